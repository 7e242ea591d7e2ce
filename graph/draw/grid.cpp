// Grid and reference lines.
#include "graph/draw/grid.h"

#include <algorithm>
#include <cmath>

#include "graph/draw/axis_map.h"

namespace graph_draw {
namespace {

// One line of the lower X axis (upright) or of the left Y axis (across) over the inner clip
// box, `hw` short of its edges.
void draw_grid_line(const Picture& p, int axis, int hw, double value) {
    if (axis == modlib::kLowerX) {
        const int at = map_lower_x(p, value);
        draw_line(at, p.inner.bottom + hw, at, p.inner.top - hw);
    } else {
        const int at = map_left_y(p, value);
        draw_line(p.inner.left + hw, at, p.inner.right - hw, at);
    }
}

// Lines from v in direction d (+1 up, -1 down), none within a tenth of a step of either end.
void draw_grid_run(const Picture& p, int axis, int hw, double v, int d) {
    const AxisScale& s = p.scales[axis];
    const double e = s.step / 10;
    if (d > 0 && v - e < s.minimum) v += s.step;
    if (d < 0 && v + e > s.maximum) v -= s.step;
    const double start = v;
    for (int k = 0; k <= kMostSteps + 2; ++k) {
        v = start + k * d * s.step;
        if (d > 0 ? !(v + e < s.maximum) : !(v - e > s.minimum)) break;
        draw_grid_line(p, axis, hw, v);
    }
}

// The lines at the steps of one axis: counted from its minimum, or from zero both ways with
// a line at zero inside the range.
void draw_grid_axis(const Picture& p, int axis, int hw) {
    const AxisScale& s = p.scales[axis];
    if (!s.stepped) return;
    if (s.from_minimum) {
        draw_grid_run(p, axis, hw, s.minimum + s.step, 1);
        return;
    }
    if (s.minimum * s.maximum < 0) draw_grid_line(p, axis, hw, 0);
    const double up = s.minimum > 0 ? std::floor(s.minimum / s.step) * s.step : 0;
    if (s.maximum > 0) draw_grid_run(p, axis, hw, up + s.step, 1);
    if (s.logarithmic) return;
    const double down = s.maximum < 0 ? std::ceil(s.maximum / s.step) * s.step : 0;
    draw_grid_run(p, axis, hw, down - s.step, -1);
}

}  // namespace

void draw_grid(const Picture& p) {
    const modlib::AxesRecord& a = p.axes;
    const int mode = a.grid_lines;
    if (mode != modlib::kGridX && mode != modlib::kGridLeftY && mode != modlib::kGridBoth) return;
    set_line_style(a.grid_style, a.grid_size, a.grid_colour);
    const int hw = device_state().sizes.line_width[std::clamp<int>(a.grid_size, 0, kSizeSteps - 1)] / 2;
    if (mode == modlib::kGridX || mode == modlib::kGridBoth)
        draw_grid_axis(p, modlib::kLowerX, hw);
    if (mode == modlib::kGridLeftY || mode == modlib::kGridBoth)
        draw_grid_axis(p, modlib::kLeftY, hw);
}

void draw_reference_lines(const Picture& p) {
    const modlib::AxesRecord& a = p.axes;
    if (a.control_limits == 0) return;
    const bool y_ok = p.scales[modlib::kLeftY].usable, x_ok = p.scales[modlib::kLowerX].usable;
    set_clip(p.inner.left, p.inner.bottom, p.inner.right, p.inner.top);
    const modlib::ReferenceLine* r = a.reference;
    auto y_of = [&](int i) { return map_left_y(p, r[i].value); };
    auto x_of = [&](int i) { return map_lower_x(p, r[i].value); };
    auto known = [&](int i) { return !modlib::is_missing_real(r[i].value); };
    if (a.control_limits == 1) {
        for (int i = 0; i < 4; ++i) {
            const bool horizontal = i < 2;
            if (!r[i].drawn || !known(i) || !(horizontal ? y_ok : x_ok)) continue;
            set_line_style(r[i].style, r[i].size, r[i].colour);
            if (horizontal) draw_line(p.plot.left, y_of(i), p.plot.right, y_of(i));
            else draw_line(x_of(i), p.plot.bottom, x_of(i), p.plot.top);
        }
    } else if (x_ok && y_ok && known(0) && known(1) && known(2) && known(3)) {
        set_line_style(r[0].style, r[0].size, r[0].colour);
        draw_rectangle(x_of(2), y_of(1), x_of(3), y_of(0));
    }
    clip_to_device();
}

}  // namespace graph_draw
