// The bar and range types: MIN-MAX (X) and (Y) with their partner plots, bars from a base
// line, and the second line through the points.
#include <algorithm>
#include <cmath>

#include "graph/draw/plot_walk.h"
#include "graph/draw/plots.h"

namespace graph_draw {
namespace {

using host::CgiPoint;
using modlib::GraphPoint;

// Half a bar's width in device units: the bar width in axis units over an axis of `length`.
int half_width(double length, const AxisScale& s, float bar_width) {
    if (!s.usable || !std::isfinite(bar_width)) return 0;
    const double hw = length / (s.maximum - s.minimum) * bar_width * 0.5;
    if (!std::isfinite(hw)) return 0;
    return int(std::clamp(std::trunc(hw), -32767.0, 32767.0));
}

int bar_half_width(const PlotDraw& d) {
    const Picture& p = *d.p;
    switch (d.plot.graph_type) {
        case modlib::kMinMaxY:
            return half_width(p.plot.height, p.scales[d.y_axis], d.plot.bar_width);
        case modlib::kBarLeftY:
            return half_width(p.plot.height, p.scales[modlib::kLeftY], d.plot.bar_width);
        case modlib::kBarRightY:
            return half_width(p.plot.height, p.scales[modlib::kRightY], d.plot.bar_width);
        default:
            return half_width(p.plot.width, p.scales[modlib::kLowerX], d.plot.bar_width);
    }
}

// A second line through all points in range, in pieces of at most 400 points that join.
void draw_second_line(const PlotDraw& d) {
    const modlib::PlotRecord& r = d.plot;
    set_line_style(r.line2_style, r.line2_size, r.line2_colour);
    const std::vector<CgiPoint> points = device_points(d);
    for (size_t at = 0; at + 1 < points.size(); at += kMarkerBatch - 1)
        draw_polyline(int(std::min(points.size() - at, size_t(kMarkerBatch))), points.data() + at);
}

void draw_ranges(const PlotDraw& d, int hw) {
    std::vector<RangePair> pairs;
    walk_range_pairs(d, pairs);
    const bool along_x = d.plot.graph_type == modlib::kMinMaxX;
    for (const RangePair& r : pairs) {
        const CgiPoint a = r.low_at, b = r.high_at;
        if (along_x) {
            if (d.filled_bars) {
                draw_bar(a.x - hw, a.y, a.x + hw, b.y);
            } else {
                draw_line(a.x - hw, a.y, a.x + hw, a.y);
                draw_line(a.x, a.y, a.x, b.y);
                draw_line(a.x - hw, b.y, a.x + hw, b.y);
            }
        } else if (d.filled_bars) {
            draw_bar(a.x, a.y - hw, b.x, a.y + hw);
        } else {
            draw_line(a.x, a.y - hw, a.x, a.y + hw);
            draw_line(a.x, a.y, b.x, a.y);
            draw_line(b.x, a.y - hw, b.x, a.y + hw);
        }
    }
}

// Bars up or down from a base line: the plot's bottom, top, or its base value.
void draw_vertical_bars(const PlotDraw& d, int hw) {
    const Picture& p = *d.p;
    int base = p.plot.bottom;
    if (d.plot.graph_type == modlib::kBarTop) base = p.plot.top;
    if (d.plot.graph_type == modlib::kBarDev) base = map_plot_y(d, d.plot.base_value);
    for (const CgiPoint& at : device_points(d)) {
        if (!d.filled_bars) {
            draw_line(at.x, at.y, at.x, base);
            continue;
        }
        // An edge beyond the largest coordinate (a negative one in 16-bit words) stops at
        // the device's edge.
        const int right = at.x + hw > 32767 ? device_state().largest_x : at.x + hw;
        draw_bar(at.x - hw, at.y, right, base);
    }
}

// Bars across from the plot's left or right edge.
void draw_horizontal_bars(const PlotDraw& d, int hw) {
    const Picture& p = *d.p;
    const int base = d.plot.graph_type == modlib::kBarLeftY ? p.plot.left : p.plot.right;
    for (const CgiPoint& at : device_points(d)) {
        if (!d.filled_bars) {
            draw_line(base, at.y, at.x, at.y);
            continue;
        }
        const int top = at.y + hw > 32767 ? device_state().largest_y : at.y + hw;
        draw_bar(base, top, at.x, at.y - hw);
    }
}

}  // namespace

void walk_range_pairs(const PlotDraw& d, std::vector<RangePair>& pairs) {
    const int slot = d.plot.partner_slot;
    if (slot >= modlib::kPlotCount) return;
    const auto* partner = host::resolve_as<modlib::PlotRecord>(d.p->context->plots[slot]);
    if (!partner) return;
    const bool along_x = d.plot.graph_type == modlib::kMinMaxX;
    PointWalk mine(d, d.plot, d.count), theirs(d, *partner, partner->supplied_points);
    GraphPoint a, b;
    bool have_a = mine.next(a), have_b = theirs.next(b);
    while (have_a && have_b) {
        const CgiPoint at_a = d.device_of(a), at_b = d.device_of(b);
        const int ka = along_x ? at_a.x : at_a.y, kb = along_x ? at_b.x : at_b.y;
        if (ka == kb) {
            pairs.push_back({a, b, at_a, at_b});
            have_a = mine.next(a);
            have_b = theirs.next(b);
        } else if (ka < kb) {
            have_a = mine.next(a);
        } else {
            have_b = theirs.next(b);
        }
    }
}

void draw_bars(const PlotDraw& d) {
    const modlib::PlotRecord& r = d.plot;
    if (r.option87) draw_second_line(d);
    set_line_style(r.line_style, r.line_size, r.line_colour);
    const int hw = bar_half_width(d);
    switch (r.graph_type) {
        case modlib::kMinMaxX:
        case modlib::kMinMaxY: draw_ranges(d, hw); break;
        case modlib::kBarLeftY:
        case modlib::kBarRightY: draw_horizontal_bars(d, hw); break;
        default: draw_vertical_bars(d, hw); break;
    }
    const bool own_markers = r.graph_type != modlib::kMinMaxX &&
                             r.graph_type != modlib::kMinMaxY && r.graph_type != modlib::kBarDev;
    if (own_markers && r.option75 == 1) draw_plot_markers(d);
}

}  // namespace graph_draw
