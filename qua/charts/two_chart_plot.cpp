// The two-chart plot: both charts' series in the point buffer in the order centre lines,
// limits, warning lines, statistics, smoothing lines, frames, marks, vertical lines and
// out-of-limit marks, within 7,950 cells; then the two-chart driver.
#include "qua/charts/two_chart_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/chart_levels.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/plot_steps.h"
#include "qua/charts/point_series.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Two control charts are drawn as one graph by mapping each to its own band of a common value
// axis: the second chart's range to 0 to 80, the X chart's to 120 to 200. run prepares labels and
// titles, finds both ranges, then lets one method after another append its series through a shared
// writer. The ranges must be settled before a value is placed, and statistics must run before
// outside_marks, which reads its flags. A method returns false when the buffer is full; this ends
// the chain and the graph is refused.
constexpr int kCellLimit = 7950;
constexpr int kTitleWidth = 72;
constexpr int kMostLabels = 11;
constexpr float kNoMinimum = 3.0e20f;

bool present(float v) { return modlib::single_not_missing(v) != 0; }

// One chart's band: where its values go and which of them are shown.
struct Band {
    const ChartResultTable* table = nullptr;
    ChartLevels levels;
    // The range starts reversed, so the first value taken sets both ends, and a minimum still
    // above the maximum shows that none came.
    float minimum = kNoMinimum, maximum = -kNoMinimum;
    float scale = 1.0f;
    float offset = 0.0f;
    float frame_low = 0, frame_high = 0;  // marks outside them are gaps
    float label_low = 0, label_high = 0;  // scale marks inside them are labelled

    // With a range of 10 to 26 the scale is 0.2, so 18 lies at 40 in the lower band and at 160 in
    // the upper one.
    float at(float v) const { return standardise_value(v, minimum, scale, offset); }
    float clipped(float v) const {
        const float y = at(v);
        return present(y) && y >= frame_low && y <= frame_high ? y : modlib::missing_real();
    }
    void take(float v) {
        // The missing marker is itself a number and would otherwise stretch the range.
        if (!present(v)) return;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
    void settle(bool at_least_zero) {
        // This drops a negative lower warning line from the range; the line itself is then placed
        // below 0 in the band.
        if (at_least_zero) minimum = std::max(minimum, 0.0f);
        // A chart without any value lies on its band's foot.
        if (minimum > maximum) minimum = maximum = 0.0f;
        // The range fills 80 of the frame's 110 units, leaving 10 below and 20 above.
        scale = (maximum - minimum) / 80.0f;
        // When all values are equal a scale of 1 avoids a division by zero and puts them at the
        // band's foot.
        if (scale == 0.0f) scale = 1.0f;
    }
};

class TwoChartPlot {
public:
    TwoChartPlot(int k, const ChartResultTable& x, const ChartResultTable& v, int16_t kind)
        : d_(chart_description()), w_(d_, kCellLimit), k_(k), kind_(kind),
          outside_x_(size_t(k) + 1, 0), outside_v_(size_t(k) + 1, 0) {
        x_.table = &x;
        v_.table = &v;
        x_.levels = chart_levels(kPlotXChart);
        v_.levels = chart_levels(kPlotChart2);
        // The X band's bounds are the second chart's moved up by 120: -6 and 96 become 114 and
        // 216. They lie 4 units inside the frame, so a clipped mark never touches its upper or
        // lower edge.
        x_.offset = 120.0f;
        x_.frame_low = 114.0f;
        x_.frame_high = 216.0f;
        x_.label_low = 110.0f;
        x_.label_high = 210.0f;
        v_.frame_low = -6.0f;
        v_.frame_high = 96.0f;
        v_.label_low = -10.0f;
        v_.label_high = 90.0f;
    }
    void run();

private:
    float cell(const Band& b, int i, int column) const { return b.table->at(i, column); }
    // Normalised levels have their centre line at 0, whatever centre is stored.
    float centre(const Band& b) const { return b.levels.normalized ? 0.0f : b.levels.centre; }
    void write_texts();
    void find_ranges();
    bool centre_lines();
    bool limits();
    bool warning_lines();
    bool statistics();
    bool smoothing_lines();
    bool frames();
    bool marks();
    bool scale_marks(const Band& b, int column, bool skip_negative);
    bool vertical_lines();
    bool outside_marks();
    void right_label(int i, int j, float at, float value, const char* prefix, int width);
    void style(int p, uint8_t type, uint8_t line, uint8_t marker);

    // Members are initialised in this order, and the writer below is built with d_, so d_ has to
    // come first.
    ChartDescription& d_;
    ChartFrame f_;
    SeriesWriter w_;
    int k_;
    int16_t kind_;
    int step_ = 1;
    Band x_, v_;
    // One flag per sample, indexed from 1, hence the extra element.
    std::vector<uint8_t> outside_x_, outside_v_;
};

void TwoChartPlot::style(int p, uint8_t type, uint8_t line, uint8_t marker) {
    d_.graph_type[p - 1] = type;
    d_.line_style[p - 1] = line;
    d_.marker[p - 1] = marker;
}

void TwoChartPlot::right_label(int i, int j, float at, float value, const char* prefix, int width) {
    // i is the line's label slot (1 centre, 2 and 3 limits, 4 and 5 warnings) and j the chart; the
    // arrays take the chart first.
    d_.right_label_value[j - 1][i - 1] = at;
    value_label(d_.right_label_text[j - 1][i - 1], prefix, value, width);
}

const char* chart2_caption(int16_t kind) {
    // The captions all have 8 characters and fill columns 37 to 44, before the colon at 45.
    // Character FD is the raised 2 of the DOS code page.
    return kind == kSChart ? " S CHART" : kind == kS2Chart ? "S\xFD CHART" : " R CHART";
}

void TwoChartPlot::write_texts() {
    for (auto& line : d_.title_lines) std::memset(line, ' ', kChartLineChars);
    {
        LineText line;
        line.text(1, "X CHART:    Mean:").real(19, x_.levels.mean);
        line.text(37, chart2_caption(kind_)).text(45, ":").text(46, "     Mean: ").real(57, v_.levels.mean);
        line.copy_to(d_.title_lines[0], kChartLineChars);
    }
    for (int n = 2; n <= kChartTitleLines; ++n) {
        LineText line;
        // Both charts share each title line, the second starting 38 columns further right.
        put_level_title(line, n, x_.levels, false, 0);
        put_level_title(line, n, v_.levels, false, 38);
        line.copy_to(d_.title_lines[n - 1], kChartLineChars);
    }
    f_.title_count = kChartTitleLines;
    f_.title_width = kTitleWidth;
    for (auto& line : d_.value_axis_title) std::memset(line, ' ', kChartLineChars);
    // "Samples" or the code variable's name, and the measured variable.
    const ChartOptions& o = chart_options();
    const SampleStatistics& s = sample_statistics();
    char word[kLabelChars];
    std::memcpy(word, o.sample_input == kRawInput ? variable_name(s.code_variable) : "Samples ",
                kLabelChars);
    modlib::squeeze_name(word);
    const int n = modlib::trimmed_length(word, kLabelChars) - 1;
    LineText line;
    modlib::put_output_text(1, int16_t(n), word);
    // The text has 15 characters: with n = 6 it fills columns 7 to 21, the variable's name 22 to
    // 29 and the bracket 30.
    line.text(n + 1, " (of variable: ");
    modlib::put_output_text(int16_t(n + 16), kLabelChars, variable_name(s.measurement_variable));
    line.text(n + 24, ")");
    line.copy_to(d_.sample_axis_title, kChartLineChars);
    modlib::collapse_blanks(d_.sample_axis_title, 33);
    f_.sample_title_length = int16_t(modlib::trimmed_length(d_.sample_axis_title, 60));
    static const char* const kNames[3] = {"R CHART ", "S CHART ", "S\xFD CHART"};
    std::memcpy(d_.left_label_text[0][0], "X CHART ", kLabelChars);
    // Each chart's name stands at the top edge of its frame, 220 and 100, in slot 0; the scale
    // values use the slots from 1.
    d_.left_label_value[0][0] = 220.0f;
    std::memcpy(d_.left_label_text[1][0], kNames[std::clamp<int>(kind_, 1, 3) - 1], kLabelChars);
    d_.left_label_value[1][0] = 100.0f;
}

void TwoChartPlot::find_ranges() {
    for (Band* b : {&x_, &v_})
        if (b->levels.warnings) {
            b->take(b->levels.lower_warning);
            b->take(b->levels.upper_warning);
        }
    // The limits count as well as the statistics, so that the limit lines stay within the band
    // even when all samples lie well inside them.
    for (int i = 1; i <= k_; ++i)
        for (int column : {kValueColumn, kLclColumn, kUclColumn}) {
            // A sample's cell that the X chart lacks counts for neither chart.
            if (!present(cell(x_, i, column))) continue;
            x_.take(cell(x_, i, column));
            v_.take(cell(v_, i, column));
        }
    // Only now are minimum and scale final; a position computed earlier would not match the later
    // series.
    x_.settle(false);
    v_.settle(true);
}

bool TwoChartPlot::centre_lines() {
    const float kx = float(k_);
    const float cx = x_.at(centre(x_)), cv = v_.at(centre(v_));
    // Two lines of two points and the gap between them make the 5 points expected. They run half a
    // sample past the first and last sample, to the frame's sides.
    const bool ok = w_.begin(1, 5) && w_.point(0.5f, cx) && w_.point(kx + 0.5f, cx) && w_.gap() &&
                    w_.point(0.5f, cv) && w_.point(kx + 0.5f, cv);
    // After a refused begin no series is open and end does nothing, so it can be called without
    // looking at ok.
    w_.end();
    style(1, modlib::kLine, 0, 0);
    right_label(1, 1, cx, centre(x_), "", 8);
    right_label(1, 2, cv, centre(v_), "", 8);
    return ok;
}

bool TwoChartPlot::limits() {
    // Four lines of k points and three gaps between them.
    bool ok = w_.begin(7, 4 * k_ + 3);
    int part = 0;
    for (const Band* b : {&x_, &v_})
        for (int column : {kLclColumn, kUclColumn}) {
            if (part++ > 0) ok = ok && w_.gap();
            for (int i = 1; ok && i <= k_; ++i) ok = value_point(w_, float(i), b->at(cell(*b, i, column)));
        }
    w_.end();
    style(7, modlib::kStep, 4, 0);
    // Limits can differ from sample to sample, so the labels show those of the last one; without
    // samples there is no row to read.
    if (k_ >= 1) {
        int j = 1;
        for (const Band* b : {&x_, &v_}) {
            const float lcl = cell(*b, k_, kLclColumn), ucl = cell(*b, k_, kUclColumn);
            right_label(2, j, b->at(lcl), lcl, "", 8);
            right_label(3, j, b->at(ucl), ucl, "", 8);
            ++j;
        }
    }
    return ok;
}

bool TwoChartPlot::warning_lines() {
    const bool wx = x_.levels.warnings, wv = v_.levels.warnings;
    if (!wx && !wv) return true;
    // Each chart takes 5 points, and both together need one more for the gap.
    bool ok = w_.begin(3, wx && wv ? 11 : 5);
    int j = 1;
    for (const Band* b : {&x_, &v_}) {
        if (b->levels.warnings) {
            // The gap belongs between the charts only, so it is left out when the second chart
            // alone has warning lines.
            if (j == 2 && wx) ok = ok && w_.gap();
            const float low = b->at(b->levels.lower_warning), high = b->at(b->levels.upper_warning);
            ok = ok && w_.point(1, low) && w_.point(float(k_), low) && w_.gap() && w_.point(1, high) &&
                 w_.point(float(k_), high);
            right_label(4, j, low, b->levels.lower_warning, "W:", 6);
            right_label(5, j, high, b->levels.upper_warning, "W:", 6);
        }
        ++j;
    }
    w_.end();
    style(3, modlib::kLine, 1, 0);
    return ok;
}

bool TwoChartPlot::statistics() {
    bool ok = w_.begin(9, 2 * k_ + 1);
    for (int i = 1; ok && i <= k_; ++i) {
        ok = value_point(w_, float(i), x_.at(cell(x_, i, kValueColumn)));
        // The flags come from the raw values, not from the positions. If the loop stops early they
        // are incomplete, but then outside_marks is not reached.
        outside_x_[size_t(i)] = uint8_t(modlib::outside_limits(cell(x_, i, kValueColumn), cell(x_, i, kLclColumn),
                                                       cell(x_, i, kUclColumn)));
    }
    ok = ok && w_.gap();
    for (int i = 1; ok && i <= k_; ++i) {
        ok = value_point(w_, float(i), v_.at(cell(v_, i, kValueColumn)));
        outside_v_[size_t(i)] = uint8_t(modlib::outside_limits(cell(v_, i, kValueColumn), cell(v_, i, kLclColumn),
                                                       cell(v_, i, kUclColumn)));
    }
    w_.end();
    style(9, modlib::kLine, 3, 1);
    return ok;
}

bool TwoChartPlot::smoothing_lines() {
    if (chart_options().smoothing_mode == kSmoothingNone) return true;
    bool ok = w_.begin(5, 2 * k_ + 1);
    for (const Band* b : {&x_, &v_}) {
        if (b == &v_) ok = ok && w_.gap();
        // smoothing_line keeps its state between calls, so one chart must be finished, in sample
        // order, before the other begins; i = 1 restarts it.
        for (int i = 1; ok && i <= k_; ++i)
            ok = value_point(w_, float(i), b->at(smoothing_line(*b->table, k_, i)));
    }
    w_.end();
    style(5, modlib::kLine, 5, 1);
    return ok;
}

bool TwoChartPlot::frames() {
    const float right = float(k_) + 0.5f;
    // Each rectangle repeats its first corner to close, giving 5 points each and a gap, 11 in all.
    // The strip from 100 to 110 separates the charts.
    const bool ok = w_.begin(6, 11) && w_.point(0.5f, -10) && w_.point(right, -10) &&
                    w_.point(right, 100) && w_.point(0.5f, 100) && w_.point(0.5f, -10) && w_.gap() &&
                    w_.point(0.5f, 110) && w_.point(right, 110) && w_.point(right, 220) &&
                    w_.point(0.5f, 220) && w_.point(0.5f, 110);
    w_.end();
    style(6, modlib::kLine, 0, 0);
    return ok;
}

// Scale marks at the snapped steps of the band's range: a labelled value and a mark on the
// band's left edge.
bool TwoChartPlot::scale_marks(const Band& b, int column, bool skip_negative) {
    float low = b.minimum, high = b.maximum, step = 1.0f;
    // low and high are copies, so snapping them leaves the band's own mapping untouched.
    snap_axis_range(low, high, step, 9, 8);
    bool ok = true;
    // low lies below the range, so the first mark is one step up; this also keeps slot 0 for the
    // chart's name.
    for (int j = 1; ok && j <= 8; ++j) {
        const float value = low + float(j) * step;
        if (value >= high) break;
        if (skip_negative && value < 0.0f) continue;
        const float y = b.at(value);
        // Written as a negated test so that a NaN is skipped too.
        if (!(y > b.label_low && y < b.label_high)) continue;
        char text[kLabelChars];
        std::memset(text, ' ', sizeof text);
        // The number takes 7 characters and the eighth stays blank, which completes the
        // 8-character label.
        LineText().real(1, value, 7).copy_to(text, 7);
        blank_trailing_zeros(text);
        modlib::squeeze_name(text);
        std::memcpy(d_.left_label_text[column - 1][j], text, kLabelChars);
        d_.left_label_value[column - 1][j] = y;
        // Label bounds reach further down than mark bounds: in the lower band a value at -8 is
        // labelled, but its mark is a gap.
        ok = value_point(w_, 0.5f, b.clipped(value));
    }
    return ok;
}

bool TwoChartPlot::marks() {
    const float edge = float(k_) + 0.5f;
    // Room is asked for the four limit marks and the k ticks on each outer edge; warning and scale
    // marks come on top and are checked by point itself.
    bool ok = w_.begin(8, 4 + 2 * k_);
    for (const Band* b : {&x_, &v_})
        if (k_ >= 1) {
            ok = ok && value_point(w_, edge, b->clipped(cell(*b, k_, kUclColumn)));
            ok = ok && value_point(w_, edge, b->clipped(cell(*b, k_, kLclColumn)));
        }
    for (const Band* b : {&x_, &v_})
        if (b->levels.warnings) {
            ok = ok && value_point(w_, edge, b->clipped(b->levels.upper_warning));
            ok = ok && value_point(w_, edge, b->clipped(b->levels.lower_warning));
        }
    for (float y : {-10.0f, 220.0f})
        for (int i = 1; ok && i <= k_; ++i) ok = w_.point(float(i), y);
    // The second chart's range starts at 0 or above, but its snapped scale can start below, so its
    // negative marks are skipped.
    ok = ok && scale_marks(x_, 1, false) && scale_marks(v_, 2, true);
    w_.end();
    style(8, modlib::kScatter, 0, 1);
    return ok;
}

bool TwoChartPlot::vertical_lines() {
    // With k = 25 and a step of 5 there are 7 positions, -5, 0, 5 and so on to 25. Each takes 6
    // points: a stroke through either frame, each followed by a gap.
    const int lines = (k_ + 2 * step_) / step_;
    bool ok = w_.begin(2, 6 * lines);
    for (int n = 0; ok && n < lines; ++n) {
        const int t = (n - 1) * step_;
        // Position 0 is drawn at sample 1, except with a step of 2, where it stays at 0.
        const float x = t == 0 && step_ != 2 ? 1.0f : float(t);
        ok = w_.point(x, -10) && w_.point(x, 100) && w_.gap() && w_.point(x, 110) && w_.point(x, 220) &&
             w_.gap();
    }
    w_.end();
    style(2, modlib::kLine, 2, 0);
    return ok;
}

bool TwoChartPlot::outside_marks() {
    // The number of marks is not known yet, so only the header is asked for; without any mark, end
    // drops the series.
    bool ok = w_.begin(4, 0);
    for (int i = 1; ok && i <= k_; ++i) {
        if (outside_x_[size_t(i)]) ok = w_.point(float(i), x_.at(cell(x_, i, kValueColumn)));
        if (ok && outside_v_[size_t(i)]) ok = w_.point(float(i), v_.at(cell(v_, i, kValueColumn)));
    }
    w_.end(true);
    style(4, modlib::kScatter, 0, 3);
    return ok;
}

void TwoChartPlot::run() {
    show_preparing_graph_line();
    // The writer already exists, but it stores nothing in the description before its first begin,
    // so the reset loses no series.
    reset_chart_series(d_);
    step_ = sample_label_step(k_);
    // With k = 25 and a step of 5 this gives 6 labels, at 0 to 25; the last position never passes
    // k.
    const int labels = std::min((k_ + step_) / step_, kMostLabels);
    for (int n = 0; n < labels; ++n) {
        const int at = n * step_;
        std::memset(d_.lower_label_text[n], ' ', kLabelChars);
        // Position 0 lies left of the sample axis and is never shown.
        if (at >= 1) make_sample_label(sample_code_table().codes[at - 1], d_.lower_label_text[n], kLabelChars);
        d_.lower_label_value[n] = float(at);
    }
    f_.lower_label_count = int16_t(labels);
    write_texts();
    find_ranges();
    // Series follow each other in the buffer in this order; the optional ones return true when
    // they have nothing to draw, so the chain goes on.
    const bool ok = centre_lines() && limits() && warning_lines() && statistics() && smoothing_lines() &&
                    frames() && marks() && vertical_lines() && outside_marks();
    const uint8_t frame_colour = modlib::plot_style_defaults().colours[2];
    // Indexes 5, 7 and 1 belong to series 6, 8 and 2: frames, marks and vertical lines.
    f_.colours[5] = f_.colours[7] = f_.colours[1] = frame_colour;
    // Series that fitted as written can still be too large here, because each short or absent one
    // grows to ten points, 22 cells with its header.
    if (!ok || padded_cells(d_.point_count, kChartSeries) > kCellLimit ||
        !pad_plot_series(plot_point_buffer(), d_.point_count, d_.start, kChartSeries)) {
        refuse_too_many_points();
        return;
    }
    f_.value_axis = AxisRange{-11.0f, 221.0f, 20.0f};
    // Both ranges contain the frame's sides at 0.5 and k + 0.5.
    f_.sample_axis = k_ <= 30 ? AxisRange{0.2f, float(k_) + 0.8f, 1.0f}
                              : AxisRange{0.01f, float(k_) + 0.99f, 1.0f};
    describe_two_charts(d_, f_);
}

}  // namespace

float standardise_value(float x, float low, float scale, float offset) {
    // Tested before the arithmetic, which would turn the missing marker into an ordinary position.
    if (modlib::single_not_missing(x) == 0) return modlib::missing_real();
    return (x - low) / scale + offset;
}

namespace {

// The integer part of a quotient that should have come out whole, kept from the digit below
// by the rounding of the reals it was formed from.
double integer_part(double q) { return std::trunc(q + (q >= 0 ? 1.0e-6 : -1.0e-6)); }

}  // namespace

void snap_axis_range(float& minimum, float& maximum, float& step, int limit, int wanted) {
    const float given = minimum;
    step = (maximum - minimum) / float(std::max(wanted, 1));
    // Equal ends give a step of 0, whose logarithm below is not finite; the negated test also
    // catches a NaN.
    if (!(step >= 1.0e-30f)) step = 0.01f;
    float running = minimum;
    // The doubling ends long before this bound for any finite range.
    for (int round = 0; round < 64; ++round) {
        const double power = std::pow(10.0, std::trunc(std::log10(double(step)) - 1.0));
        // Keeps the leading digits of the step: 157 has power 10 and becomes 150, 0.037 has power
        // 0.01 and becomes 0.03.
        step = float(integer_part(double(step) / power) * power);
        minimum = float(integer_part(double(minimum) / power) * power) - step;
        int count = 0;
        running = minimum;
        // The count bound ends the loop even when the step is too small to change a float of this
        // size.
        while (running <= maximum + step && count < 10000) {
            running += step;
            ++count;
        }
        if (count < limit) break;
        step *= 2.0f;
    }
    float top = running;
    // The scale was built with spare steps at both ends, which are taken off here. For 0 to 80
    // with limit 9 and 8 wanted, step 10 needs 11 values and is doubled; step 20 runs from -30 to
    // 110 and is cut to -10 to 90, so the marks are 10, 30, 50 and 70.
    for (int n = 0; n < 10000 && top - step > maximum; ++n) top -= step;
    for (int n = 0; n < 10000 && minimum + step < given; ++n) minimum += step;
    maximum = top;
}

void plot_two_charts(int k, const ChartResultTable& x_table, const ChartResultTable& v_table,
                     int16_t kind) {
    // Samples are read from both tables by the same number, so k may not pass the shorter one.
    k = std::clamp<int>(k, 0, std::min(x_table.rows, v_table.rows));
    TwoChartPlot(k, x_table, v_table, kind).run();
}

}  // namespace qua
