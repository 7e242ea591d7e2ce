// Grid and reference lines.
#include "graph/draw/grid.h"

#include <algorithm>
#include <cmath>

#include "graph/draw/axis_map.h"

namespace graph_draw {
namespace {

// The lines of one axis across the inner clip box, `hw` short of its edges.
struct GridAxis {
    const Picture* p = nullptr;
    int axis = 0;
    int hw = 0;

    void line(double value) const {
        const int at = p->maps[axis].map(value);
        if (axis == modlib::kLowerX) draw_line(at, p->inner.bottom + hw, at, p->inner.top - hw);
        else draw_line(p->inner.left + hw, at, p->inner.right - hw, at);
    }

    // Lines from v in direction d, none within a tenth of a step of either end.
    void run(double v, int d) const {
        const AxisScale& s = p->scales[axis];
        const double e = s.step / 10;
        if (d > 0 && v - e < s.minimum) v += s.step;
        if (d < 0 && v + e > s.maximum) v -= s.step;
        const double start = v;
        for (int k = 0; k <= kMostSteps + 2; ++k) {
            v = start + k * d * s.step;
            if (d > 0 ? !(v + e < s.maximum) : !(v - e > s.minimum)) break;
            line(v);
        }
    }

    void draw() const {
        const AxisScale& s = p->scales[axis];
        if (!s.stepped) return;
        if (s.from_minimum) {
            run(s.minimum + s.step, 1);
            return;
        }
        if (s.minimum * s.maximum < 0) line(0);
        const double up = s.minimum > 0 ? std::floor(s.minimum / s.step) * s.step : 0;
        if (s.maximum > 0) run(up + s.step, 1);
        if (s.logarithmic) return;
        const double down = s.maximum < 0 ? std::ceil(s.maximum / s.step) * s.step : 0;
        run(down - s.step, -1);
    }
};

}  // namespace

void draw_grid(const Picture& p) {
    const modlib::AxesRecord& a = p.axes;
    const int mode = a.grid_lines;
    if (mode != modlib::kGridX && mode != modlib::kGridLeftY && mode != modlib::kGridBoth) return;
    set_line_style(a.grid_style, a.grid_size, a.grid_colour);
    const int hw = device_state().sizes.line_width[std::clamp<int>(a.grid_size, 0, kSizeSteps - 1)] / 2;
    if (mode == modlib::kGridX || mode == modlib::kGridBoth) GridAxis{&p, modlib::kLowerX, hw}.draw();
    if (mode == modlib::kGridLeftY || mode == modlib::kGridBoth) GridAxis{&p, modlib::kLeftY, hw}.draw();
}

void draw_reference_lines(const Picture& p) {
    const modlib::AxesRecord& a = p.axes;
    if (a.control_limits == 0) return;
    const bool y_ok = p.scales[modlib::kLeftY].usable, x_ok = p.scales[modlib::kLowerX].usable;
    set_clip(p.inner.left, p.inner.bottom, p.inner.right, p.inner.top);
    const modlib::ReferenceLine* r = a.reference;
    auto y_of = [&](int i) { return p.maps[modlib::kLeftY].map(r[i].value); };
    auto x_of = [&](int i) { return p.maps[modlib::kLowerX].map(r[i].value); };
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
