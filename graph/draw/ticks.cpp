// Major and minor tick marks of an axis.
#include <algorithm>
#include <cmath>

#include "graph/draw/axis_map.h"
#include "graph/draw/axis_marks.h"

namespace graph_draw {
namespace {

using modlib::kTicksCrossed;
using modlib::kTicksInside;
using modlib::kTicksOff;
using modlib::kTicksOutside;

bool reaches_out(uint8_t mode) { return mode == kTicksOutside || mode == kTicksCrossed; }

// What the ticks of one axis are drawn with: the line widths of the axis and the lengths
// and modes of its major and minor ticks.
struct TickFrame {
    const Picture* p = nullptr;
    int axis = 0;
    int drawn_width = 0, half_width = 0;
    int major_length = 0, minor_length = 0;
    uint8_t major_mode = 0, minor_mode = 0;
    int minor_count = 0;
    double minor_step = 0;
};

TickFrame frame_of(const Picture& p, int axis) {
    const modlib::AxisStyle& style = p.axes.style[axis];
    const int width = device_state().sizes.line_width[std::clamp<int>(style.size, 0, kSizeSteps - 1)];
    TickFrame f;
    f.p = &p;
    f.axis = axis;
    f.drawn_width = style.drawn ? width : 0;
    f.half_width = width / 2;
    f.major_mode = style.major_ticks;
    f.minor_mode = style.minor_ticks;
    f.major_length = tick_length(style.major_tick_size);
    f.minor_length = tick_length(style.minor_tick_size) / 2;
    const AxisScale& s = p.scales[axis];
    if (f.minor_mode != kTicksOff && !s.logarithmic)
        f.minor_count = minor_division(s.step, f.minor_step);
    return f;
}

// The two ends of a tick across its axis.
struct TickEnds {
    int from = 0, to = 0;
};

// A tick's ends from the inner clip box's `edge`, `outward` (+1 or -1) pointing away from
// the plot area: outside, inside, or across the axis line.
TickEnds tick_ends(const TickFrame& f, int edge, int outward, bool major) {
    const int length = major ? f.major_length : f.minor_length;
    const int e = edge, o = outward, w = f.drawn_width, h = f.half_width;
    switch (major ? f.major_mode : f.minor_mode) {
        case kTicksOutside: return {e + o * (w + length), e + o * (w - h)};
        case kTicksInside: return {e - o * length, e + o * h};
        default: return {e + o * (w + length), e - o * length};
    }
}

TickEnds tick_ends_lower_x(const TickFrame& f, bool major) {
    return tick_ends(f, f.p->inner.bottom, -1, major);
}
TickEnds tick_ends_top_x(const TickFrame& f, bool major) {
    return tick_ends(f, f.p->inner.top, 1, major);
}
TickEnds tick_ends_left_y(const TickFrame& f, bool major) {
    return tick_ends(f, f.p->inner.left, -1, major);
}
TickEnds tick_ends_right_y(const TickFrame& f, bool major) {
    return tick_ends(f, f.p->inner.right, 1, major);
}

void tick(const TickFrame& f, double value, bool major) {
    if ((major ? f.major_mode : f.minor_mode) == kTicksOff) return;
    const Picture& p = *f.p;
    switch (f.axis) {
        case modlib::kLeftY: {
            const TickEnds e = tick_ends_left_y(f, major);
            const int at = map_left_y(p, value);
            draw_line(e.from, at, e.to, at);
            break;
        }
        case modlib::kLowerX: {
            const TickEnds e = tick_ends_lower_x(f, major);
            const int at = map_lower_x(p, value);
            draw_line(at, e.from, at, e.to);
            break;
        }
        case modlib::kRightY: {
            const TickEnds e = tick_ends_right_y(f, major);
            const int at = map_right_y(p, value);
            draw_line(e.from, at, e.to, at);
            break;
        }
        default: {
            const TickEnds e = tick_ends_top_x(f, major);
            const int at = map_top_x(p, value);
            draw_line(at, e.from, at, e.to);
            break;
        }
    }
}

// The minor ticks i = 1 .. count - 1 minor steps from v in direction d, inside the axis.
void minor_ticks(const TickFrame& f, double v, int d) {
    const AxisScale& s = f.p->scales[f.axis];
    for (int i = 1; i < f.minor_count; ++i) {
        double m = v + i * d * f.minor_step;
        if (m >= s.minimum && m <= s.maximum) tick(f, m, false);
    }
}

// One run of ticks from v in direction d (+1 up, -1 down); `first_drawn` when the major
// tick at its start is drawn already.
void tick_run(const TickFrame& f, double v, int d, bool first_drawn) {
    const AxisScale& s = f.p->scales[f.axis];
    const double e = s.step / 100;
    const double begin = d > 0 ? s.minimum : s.maximum, end = d > 0 ? s.maximum : s.minimum;
    auto past_end = [&](double value) { return (value - end) * d > e; };
    if ((begin - v) * d > e) {
        v += d * s.step;
        minor_ticks(f, v, -d);
        first_drawn = false;
        if (past_end(v)) return;
    }
    if (v != 0 && !first_drawn) tick(f, v, true);
    const double start = v;
    for (int k = 1; !past_end(v) && k <= kMostSteps + 2; ++k) {
        minor_ticks(f, v, d);
        v = start + k * d * s.step;
        if (past_end(v)) break;
        tick(f, v, true);
    }
}

}  // namespace

int tick_length(int index) { return TickLengthTable[std::clamp(index, 0, kSizeSteps - 1)]; }

int tick_extent(const Picture& p, int axis) {
    const modlib::AxisStyle& style = p.axes.style[axis];
    const int major = reaches_out(style.major_ticks) ? tick_length(style.major_tick_size) : 0;
    const int minor = reaches_out(style.minor_ticks) ? tick_length(style.minor_tick_size) / 2 : 0;
    return std::max(major, minor);
}

int minor_division(double step, double& minor_step) {
    int count = 5;
    if (std::fmod(step, 3) == 0) count = 3;
    else if (std::fmod(step, 4) == 0) count = 4;
    else if (std::fmod(step, 2) == 0) count = std::fmod(step, 5) == 0 ? 5 : 4;
    minor_step = step / count;
    return count;
}

void draw_ticks(const Picture& p, int axis) {
    const modlib::AxisStyle& style = p.axes.style[axis];
    const AxisScale& s = p.scales[axis];
    if ((style.major_ticks == kTicksOff && style.minor_ticks == kTicksOff) || !s.stepped) return;
    set_line_style(0, style.size, frame_ink(style.colour));
    const TickFrame f = frame_of(p, axis);
    if (s.from_minimum) {
        tick(f, s.minimum, true);
        tick_run(f, s.minimum, 1, true);
        return;
    }
    if (s.minimum * s.maximum <= 0) tick(f, 0, true);
    if (s.maximum > 0) tick_run(f, s.minimum > 0 ? std::floor(s.minimum / s.step) * s.step : 0, 1, false);
    if (s.logarithmic) return;
    tick_run(f, s.maximum < 0 ? std::ceil(s.maximum / s.step) * s.step : 0, -1, false);
}

}  // namespace graph_draw
