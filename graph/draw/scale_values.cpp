// Scale values: computed numbers at the major steps, or the texts of the axis's table.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graph/draw/axis_map.h"
#include "graph/draw/axis_marks.h"

namespace graph_draw {
namespace {

// Turns an axis's scale into value texts, measures them, decides how they stand and draws them.
// scale_texts builds the list afresh on each call, from computed numbers or from the axis's table,
// and measuring, arranging and drawing all go through it. arrange_x_values and the two draw
// functions read p.values[axis], so the result of measure_scale_values has to be stored there
// first, and the chosen rows before draw_x_values. A count of 0 there draws nothing.
constexpr int kUprightAbove = 13;  // more values than this stand upright
constexpr int kStaggeredFrom = 11;  // 11 to 13 values take two rows
constexpr int kTableTextRoom = 8;

// The axis's table; the top X axis uses the lower X axis's.
const modlib::ScaleValueTable* table_of(const Picture& p, int axis) {
    const int k = axis == modlib::kTopX ? modlib::kLowerX : axis;
    return host::resolve_as<modlib::ScaleValueTable>(p.axes.tables[k]);
}

// The rows of staggered values: each value the other row than the one before it.
struct RowTurn {
    int next = 0;
    int take() {
        int row = next;
        next = 1 - next;
        return row;
    }
};

// Appends the values from v in direction d (1 up, -1 down) until the far limit is passed;
// multiplying by d lets one comparison serve both directions. With limits 3 and 10 and step 2, an
// upward run from 2 starts below the minimum, moves on to 4 and gives 4, 6, 8 and 10.
void number_run(const Picture& p, int axis, double v, int d, int first_row,
                std::vector<ScaleText>& out) {
    const AxisScale& s = p.scales[axis];
    const uint8_t format = p.axes.style[axis].value_format;
    const double e = s.step / 100;
    const double begin = d > 0 ? s.minimum : s.maximum, end = d > 0 ? s.maximum : s.minimum;
    // A start within a hundredth of a step of the limit counts as on it. Zero has no logarithm but
    // could pass that test: with a minimum of 0.005 and step 1, the start 0 is within 0.01, hence
    // the separate condition.
    if ((begin - v) * d > e || (s.logarithmic && v == 0)) v += d * s.step;
    RowTurn rows{first_row};
    const double start = v;
    for (int k = 0; k <= kMostSteps + 2; ++k) {
        // Multiplied out from the start rather than added up, so rounding errors do not pile up
        // along the axis.
        double value = start + k * d * s.step;
        if ((value - end) * d > e) break;
        out.push_back({value, format_scale_value(snap_value(value, s.step), format), rows.take()});
    }
}

// Unless the steps count from the minimum, the values are multiples of the step: zero first, then
// upwards, then downwards. The list is therefore not in order of value.
void number_texts(const Picture& p, int axis, std::vector<ScaleText>& out) {
    const AxisScale& s = p.scales[axis];
    if (!s.stepped) return;
    if (s.from_minimum) {
        number_run(p, axis, s.minimum, 1, 0, out);
        return;
    }
    bool zero = false;
    if (s.minimum * s.maximum <= 0) {
        out.push_back({0.0, "0", 0});
        zero = true;
    }
    // Both runs start in the second row when zero stands in the first, so the rows alternate
    // across it.
    const int first_row = zero ? 1 : 0;
    if (s.maximum > 0)
        number_run(p, axis, s.minimum > 0 ? std::floor(s.minimum / s.step) * s.step : s.step, 1,
                   first_row, out);
    // For a range without negative values this run starts at -step, already past the minimum, and
    // adds nothing.
    if (!s.logarithmic)
        number_run(p, axis, s.maximum < 0 ? std::ceil(s.maximum / s.step) * s.step : -s.step, -1,
                   first_row, out);
}

void table_texts(const Picture& p, int axis, std::vector<ScaleText>& out) {
    const modlib::ScaleValueTable* table = table_of(p, axis);
    if (!table || !p.scales[axis].usable) return;
    RowTurn rows;
    for (int i = 0; i < modlib::kScaleSlots; ++i) {
        const float value = table->values[i];
        const int length = text_length(table->texts[i], kTableTextRoom);
        if (modlib::is_missing_real(value) || length == 0 ||
            !table_value_in_range(value, p.scales[axis]))
            continue;
        out.push_back({value, std::string(table->texts[i], size_t(length)), rows.take()});
    }
}

// The count of numbers that the axis's range holds.
int number_count(const AxisScale& s) {
    if (!s.stepped) return 0;
    const double step = s.step, min = s.minimum, max = s.maximum;
    if (s.from_minimum) return int(std::trunc((max - min) / step + 1));
    // Whole steps from zero to each limit, with a hundredth of a step of slack. For -4 to 10 by 2
    // that is 2 and 5, with the zero 8 values. For 3 to 10, a is 1 and goes up to 2 because 1 * 2
    // lies below the minimum, which leaves 4 values.
    double a = std::floor((std::fabs(min) + step / 100) / step);
    double b = std::floor((std::fabs(max) + step / 100) / step);
    if (min * max <= 0) return int(a + b + 1);
    if (min > 0) {
        if (a * step < min) a += 1;
        return b < a ? 0 : int(b - a + 1);
    }
    if (-b * step > max) b += 1;
    return b > a ? 0 : int(a - b + 1);
}

int cell_width(const Picture& p) { return device_state().sizes.cell_width[p.value_size]; }
int cell_height(const Picture& p) { return device_state().sizes.cell_height[p.value_size]; }

// Whether texts `apart` places from each other in the order of their positions come closer
// than half their widths and a cell.
bool texts_collide(const std::vector<std::pair<double, int>>& placed, size_t apart, int gap) {
    // Needs the list sorted by position. Widths of 40 and 60 with a gap of 10 ask for 60 units
    // between the two positions.
    for (size_t i = 0; i + apart < placed.size(); ++i) {
        const auto& [x1, w1] = placed[i];
        const auto& [x2, w2] = placed[i + apart];
        if (x2 - x1 < (w1 + w2) / 2.0 + gap) return true;
    }
    return false;
}

// The distance of the values' first row or column from the inner clip box.
int value_distance(const Picture& p, int axis) {
    const modlib::AxisStyle& style = p.axes.style[axis];
    // The size is clamped because it indexes line_width.
    const int width = device_state().sizes.line_width[std::clamp<int>(style.size, 0, kSizeSteps - 1)];
    return (style.drawn ? width : 0) + tick_extent(p, axis) + cell_height(p) / 2 + kValueGap;
}

}  // namespace

// The tens of the format are the field width and the units its decimals: 82 gives "%8.2f". Short
// numbers then get leading blanks, which the width measurements count as well.
std::string format_value_spec(uint8_t format) {
    if (format == 0) return "%g";
    char spec[16];
    std::snprintf(spec, sizeof spec, "%%%d.%df", format / 10, format % 10);
    return spec;
}

std::string format_scale_value(double value, uint8_t format) {
    char text[160];
    std::snprintf(text, sizeof text, format_value_spec(format).c_str(), value);
    return text;
}

int value_text_width(double value, uint8_t format) {
    return int(format_scale_value(value, format).size());
}

double snap_value(double value, double step) {
    const double r = std::floor(value + 0.5);
    return std::fabs(value - r) <= step / 100 ? r : value;
}

bool table_value_in_range(double value, const AxisScale& scale) {
    // The slack grows with the value, so a table value that float rounding puts just past a limit
    // still counts; 0 gets none.
    const double slack = 0.00001 * std::fabs(value);
    return scale.minimum - slack <= value && value <= scale.maximum + slack;
}

std::vector<ScaleText> scale_texts(const Picture& p, int axis) {
    std::vector<ScaleText> texts;
    const uint8_t mode = p.axes.style[axis].scale_values;
    if (mode == modlib::kValuesOff) return texts;
    if (mode == modlib::kValuesNumeric) number_texts(p, axis, texts);
    else table_texts(p, axis, texts);
    return texts;
}

ValueMeasure measure_scale_values(const Picture& p, int axis) {
    ValueMeasure m;
    const uint8_t mode = p.axes.style[axis].scale_values;
    const std::vector<ScaleText> texts = scale_texts(p, axis);
    if (mode == modlib::kValuesOff || texts.empty()) return m;
    const int cw = cell_width(p);
    auto width = [&](const std::string& text) { return int(text.size()) * cw; };
    for (const ScaleText& t : texts) m.widest = std::max(m.widest, width(t.text));
    if (mode == modlib::kValuesNumeric) {
        // The numbers do not come in order of value, so the two ends are searched for instead of
        // taken from front and back.
        auto [low, high] = std::minmax_element(texts.begin(), texts.end(),
            [](const ScaleText& a, const ScaleText& b) { return a.value < b.value; });
        m.first_width = width(low->text);
        m.last_width = width(high->text);
        m.count = number_count(p.scales[axis]);
    } else {
        const modlib::ScaleValueTable* table = table_of(p, axis);
        m.first_width = table ? text_length(table->texts[0], kTableTextRoom) * cw : 0;
        m.last_width = width(texts.back().text);
        m.count = int(texts.size());
    }
    return m;
}

// The count sets the first arrangement to try, and the widths can only push it further, from one
// row to two to upright. Ten values whose neighbours collide go to two rows, or upright if texts
// two places apart, which share a row, collide too.
ValueRows arrange_x_values(const Picture& p, int axis, int left, int right) {
    const int count = p.values[axis].count;
    if (count > kUprightAbove) return ValueRows::kUpright;
    const ValueRows by_count = count >= kStaggeredFrom ? ValueRows::kTwoRows : ValueRows::kOneRow;
    const AxisScale& s = p.scales[axis];
    if (!s.usable) return by_count;
    auto along = [&](double v) { return s.logarithmic ? std::log10(std::max(v, 1e-300)) : v; };
    const double low = along(s.minimum), span = along(s.maximum) - low;
    if (!(span > 0)) return by_count;
    // Each text at its place on the axis, with its width; in the order of the places.
    std::vector<std::pair<double, int>> placed;
    const int cw = cell_width(p);
    for (const ScaleText& t : scale_texts(p, axis))
        placed.push_back({left + (along(t.value) - low) / span * (right - left), int(t.text.size()) * cw});
    std::sort(placed.begin(), placed.end());
    if (by_count == ValueRows::kOneRow && !texts_collide(placed, 1, cw)) return ValueRows::kOneRow;
    return texts_collide(placed, 2, cw) ? ValueRows::kUpright : ValueRows::kTwoRows;
}

void draw_x_values(const Picture& p, int axis) {
    const int count = p.values[axis].count;
    if (count == 0) return;
    const std::vector<ScaleText> texts = scale_texts(p, axis);
    const bool upright = p.values[axis].rows == ValueRows::kUpright;
    const bool two_rows = p.values[axis].rows == ValueRows::kTwoRows;
    const int ch = cell_height(p), d = value_distance(p, axis);
    set_text_style(upright ? 1 : 0, p.value_size, p.value_colour);
    int row0 = 0, step = 0;
    if (axis == modlib::kLowerX) {
        set_text_alignment(upright ? host::kAlignRight : host::kAlignCentre, host::kAlignHalf);
        // An upright text is aligned by its end nearest the axis; a level one is centred on its
        // row and needs another half cell to clear the axis.
        row0 = p.inner.bottom - d - (upright ? 0 : ch / 2);
        step = -(ch + kValueGap);
    } else {
        set_text_alignment(upright ? host::kAlignLeft : host::kAlignCentre, host::kAlignHalf);
        row0 = p.inner.top + d + (upright ? 0 : ch / 2);
        step = ch + kValueGap;
    }
    auto* const map = axis == modlib::kLowerX ? map_lower_x : map_top_x;
    for (const ScaleText& t : texts)
        draw_text(map(p, t.value), two_rows && t.row == 1 ? row0 + step : row0, t.text.c_str());
}

void draw_y_values(const Picture& p, int axis) {
    if (p.values[axis].count == 0) return;
    const std::vector<ScaleText> texts = scale_texts(p, axis);
    const int d = value_distance(p, axis);
    set_text_style(0, p.value_size, p.value_colour);
    int x = 0;
    if (axis == modlib::kLeftY) {
        // Right-aligned on the left axis and left-aligned on the right one, so texts of different
        // lengths keep the same distance from their axis.
        set_text_alignment(host::kAlignRight, host::kAlignHalf);
        x = p.inner.left - d;
    } else {
        set_text_alignment(host::kAlignLeft, host::kAlignHalf);
        x = p.inner.right + d;
    }
    auto* const map = axis == modlib::kLeftY ? map_left_y : map_right_y;
    for (const ScaleText& t : texts) draw_text(x, map(p, t.value), t.text.c_str());
}

}  // namespace graph_draw
