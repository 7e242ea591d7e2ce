// Titles, the outer frame and the plot area's layout.
#include "graph/draw/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graph/draw/axis_map.h"
#include "graph/draw/axis_marks.h"
#include "graph/draw/grid.h"
#include "graph/draw/plots.h"

namespace graph_draw {
namespace {

// Divides the page from the outside in: the frame and titles shrink it, layout_plot_area takes
// room for values, legend, right-hand titles, axis lines and ticks, and what remains becomes the
// plot area. draw_plot_area needs a layout that returned true. The steps share the Picture: `page`
// is the room still free, `frame` the box along which the axis lines run, `plot` the area bounded
// by their centres, and `inner` the area moved in by another half line. Y grows upwards, so top is
// greater than bottom.
constexpr int kTitleRoom = 80;

int index_of(int size) { return std::clamp(size, 0, kSizeSteps - 1); }

const SizeTables& sizes() { return device_state().sizes; }

int line_width_of(const modlib::AxisStyle& style) { return sizes().line_width[index_of(style.size)]; }

int value_cell_height(const Picture& p) { return sizes().cell_height[p.value_size]; }

// Room for the values of a Y axis at the side `sign` (-1 left, +1 right) of the box.
void reserve_y_values(Picture& p, int axis, DeviceBox& box, const DeviceBox& start) {
    const ValueMeasure& m = p.values[axis];
    if (p.axes.style[axis].scale_values == modlib::kValuesOff || m.widest <= 0) return;
    const int ch = value_cell_height(p);
    // The widest value, half a text height and the gap. With a widest value of 300 and a height of
    // 100 that is 350 plus kValueGap.
    const int room = m.widest + ch / 2 + kValueGap;
    if (axis == modlib::kLeftY) box.left += room;
    else box.right -= room;
    // The values at the ends of the axis stick out by half a text height. Measuring from `start`
    // with min and max takes this room once, even when both Y axes have values.
    box.top = std::min(box.top, start.top - ch / 2);
    box.bottom = std::max(box.bottom, start.bottom + ch / 2);
}

// Room for the values of an X axis, and for the half texts at its two ends.
void reserve_x_values(Picture& p, int axis, DeviceBox& box, const DeviceBox& start) {
    ValueMeasure& m = p.values[axis];
    if (p.axes.style[axis].scale_values == modlib::kValuesOff || m.count == 0) return;
    const int ch = value_cell_height(p);
    // The arrangement depends on the width between left and right, so the Y values, legend and
    // right-hand titles must have taken their room before this call. The chosen rows are kept in
    // the measure.
    m.rows = arrange_x_values(p, axis, box.left, box.right);
    const bool upright = m.rows == ValueRows::kUpright;
    int room = 0;
    // For a text height of 100 and a widest value of 300: upright takes 350 and one gap, two rows
    // 250 and two gaps, one row 150 and one gap.
    if (upright) room = m.widest + ch / 2 + kValueGap;
    else if (m.rows == ValueRows::kTwoRows) room = int(std::trunc(2.5 * ch)) + 2 * kValueGap;
    else room = int(std::trunc(1.5 * ch)) + kValueGap;
    if (axis == modlib::kTopX) box.top -= room;
    else box.bottom += room;
    if (upright && m.widest == 0) return;
    // Half of the first and last text hangs over the ends of the axis. The limits count from
    // `start`, so room already taken for Y values or the legend serves for the overhang too, and
    // the box shrinks only if that is not enough.
    const int first = upright ? ch : m.first_width, last = upright ? ch : m.last_width;
    box.left = std::max(box.left, start.left + first / 2);
    box.right = std::min(box.right, start.right - last / 2);
}

// The legend column right of the plot area, as wide as the widest legend text.
void reserve_legend(Picture& p, DeviceBox& box) {
    int widest = 0;
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        const auto* plot = host::resolve_as<modlib::PlotRecord>(p.context->plots[i]);
        if (plot && plot->graph_type != modlib::kPlotNotInUse)
            widest = std::max(widest, legend_length(*plot));
    }
    // legend_length counts characters here; the cell width turns them into device units.
    const int w = widest * sizes().cell_width[p.value_size];
    if (w <= 0) return;
    // The five gaps are three before the symbol and two between symbol and text, matching the
    // column that draw_legend_entry computes. legend_x is fixed now, since box.right moves further
    // left afterwards.
    box.right -= 5 * TitleGap + device_state().symbol_width + w;
    p.legend_x = box.right + 3 * TitleGap;
}

// Each axis's line and ticks outside the box.
void reserve_axis_lines(const Picture& p, DeviceBox& box) {
    auto room = [&](int axis) {
        const modlib::AxisStyle& style = p.axes.style[axis];
        // An axis that is not drawn gives up its line width but still keeps the room tick_extent
        // asks for.
        return (style.drawn ? line_width_of(style) : 0) + tick_extent(p, axis);
    };
    box.left += room(modlib::kLeftY);
    box.bottom += room(modlib::kLowerX);
    box.right -= room(modlib::kRightY);
    box.top -= room(modlib::kTopX);
}

// One axis line along the frame box, inset by half its width; the plot area moves in.
void draw_axis_line(Picture& p, int axis) {
    const modlib::AxisStyle& style = p.axes.style[axis];
    if (!style.drawn) return;
    set_line_style(0, style.size, frame_ink(style.colour));
    const int hw = line_width_of(style) / 2;
    const DeviceBox& f = p.frame;
    PlotArea& a = p.plot;
    switch (axis) {
        case modlib::kLeftY:
            draw_line(f.left + hw, f.bottom + hw, f.left + hw, f.top - hw);
            a.left += hw;
            a.width -= hw;
            break;
        case modlib::kLowerX:
            draw_line(f.left + hw, f.bottom + hw, f.right - hw, f.bottom + hw);
            a.bottom += hw;
            a.height -= hw;
            break;
        case modlib::kRightY:
            draw_line(f.right - hw, f.bottom + hw, f.right - hw, f.top - hw);
            a.width -= hw;
            break;
        default:
            draw_line(f.left + hw, f.top - hw, f.right - hw, f.top - hw);
            a.height -= hw;
            break;
    }
    // Right and top are derived from the width and height, so the cases above adjust only those.
    a.right = a.left + a.width;
    a.top = a.bottom + a.height;
}

void set_inner_box(Picture& p) {
    // The plot edge lies on the centre of a drawn axis line; another half width reaches its inner
    // edge, which bounds grid and reference lines.
    auto half = [&](int axis) { return line_width_of(p.axes.style[axis]) / 2; };
    p.inner = {p.plot.left + half(modlib::kLeftY), p.plot.bottom + half(modlib::kLowerX),
               p.plot.right - half(modlib::kRightY), p.plot.top - half(modlib::kTopX)};
}

}  // namespace

int stack_titles(const modlib::GraphContext& context, const TitleRun& run, bool draw) {
    int at = run.vertical ? run.x : run.y;
    for (int n = 0; n < run.count; ++n) {
        // Backwards order puts the last title at the starting edge: the run of 9 and 10 going left
        // places 10 first, then 9 nearer the plot.
        const int i = run.order > 0 ? run.first + n : run.first + run.count - 1 - n;
        if (i < 0 || i >= modlib::kTitleCount) continue;
        const auto* title = host::resolve_as<modlib::TitleRecord>(context.titles[i]);
        if (!title) continue;
        const int length = text_length(title->text, kTitleRoom);
        // Empty titles take neither a line nor a gap.
        if (length == 0) continue;
        // The height carries the sign, so the same sums serve both directions. From 1000 downwards
        // with height 200, the text is centred at 900 and the next line starts at 800 less
        // TitleGap. Centring relies on the alignment that place_side_titles set.
        const int h = sizes().cell_height[index_of(title->size)] * run.sign;
        if (draw) {
            char text[kTitleRoom + 1];
            std::memcpy(text, title->text, size_t(length));
            text[length] = '\0';
            set_text_style(run.vertical ? 1 : 0, title->size, title->colour);
            if (run.vertical) draw_text(at + h / 2, run.y, text);
            else draw_text(run.x, at + h / 2, text);
        }
        // Advances whether or not the text is drawn, so a measuring run returns the same position
        // as a drawing run.
        at += h + TitleGap * run.sign;
    }
    return at;
}

void draw_outer_frame(Picture& p, const modlib::GraphContext& context) {
    if (!context.border_on) return;
    const int width = sizes().line_width[index_of(context.border_size)];
    set_line_style(0, context.border_size, frame_ink(context.border_colour));
    // Inset by half the line, the frame lies wholly inside the page; the page then loses the full
    // width and a gap, so titles start clear of it.
    const int hw = width / 2;
    draw_rectangle(p.page.left + hw, p.page.bottom + hw, p.page.right - hw, p.page.top - hw);
    const int shrink = width + TitleGap;
    p.page.left += shrink;
    p.page.bottom += shrink;
    p.page.right -= shrink;
    p.page.top -= shrink;
}

bool layout_plot_area(Picture& p) {
    const DeviceBox start = p.page;
    DeviceBox box = start;
    // All axes are measured first, because the reservations below read p.values.
    for (int j = 0; j < kAxes; ++j) p.values[j] = measure_scale_values(p, j);
    reserve_y_values(p, modlib::kLeftY, box, start);
    reserve_legend(p, box);
    // The middle comes from title_box, the page before the titles and margins were taken off, so
    // the right-hand titles line up with the left-hand ones.
    const int middle = (p.title_box.bottom + p.title_box.top) / 2;
    box.right = stack_titles(*p.context, {9, 2, box.right, middle, -1, true, -1}, true);
    reserve_y_values(p, modlib::kRightY, box, start);
    reserve_x_values(p, modlib::kTopX, box, start);
    reserve_x_values(p, modlib::kLowerX, box, start);
    reserve_axis_lines(p, box);
    const int width = box.right - box.left, height = box.top - box.bottom;
    // The right-hand titles are already drawn by now; the caller reports the failure and draws no
    // plot area.
    if (width <= 0 || height <= 0) return false;
    p.plot = {box.left, box.bottom, box.right, box.top, width, height};
    p.frame = box;
    // Legend entries start level with the bottom of the plot area and stack upwards.
    p.legend_y = box.bottom;
    return true;
}

void draw_plot_area(Picture& p) {
    // Axis lines come first because they move the plot edges from which the inner box is computed.
    // The scales follow, before anything is mapped through them, and the grid precedes the plots
    // so that the plots are drawn over it.
    for (int j = 0; j < kAxes; ++j) draw_axis_line(p, j);
    set_inner_box(p);
    set_axis_scales(p);
    draw_grid(p);
    for (int i = 0; i < modlib::kPlotCount; ++i) draw_plot(p, i);
    for (int j : {modlib::kLowerX, modlib::kTopX, modlib::kLeftY, modlib::kRightY}) draw_ticks(p, j);
    draw_reference_lines(p);
    draw_x_values(p, modlib::kLowerX);
    draw_x_values(p, modlib::kTopX);
    draw_y_values(p, modlib::kLeftY);
    draw_y_values(p, modlib::kRightY);
}

}  // namespace graph_draw
