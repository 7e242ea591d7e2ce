// Value labels: the x value, the y value or both written beside each point (beside both
// ends of each range of a MIN-MAX plot).
#include <cstdio>
#include <string>

#include "graph/draw/plot_walk.h"
#include "graph/draw/plots.h"

namespace graph_draw {
namespace {

using host::CgiPoint;
using modlib::GraphPoint;

enum Figures : int { kFiguresX = 1, kFiguresY = 2 };

std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string pair(double x, double y) {
    char text[128];
    std::snprintf(text, sizeof text, "(%g,%g)", x, y);
    return text;
}

std::string figures_text(int mode, double x, double y) {
    return mode == kFiguresX ? number(x) : mode == kFiguresY ? number(y) : pair(x, y);
}

void label_at(long x, long y, const std::string& text) { draw_text(int(x), int(y), text.c_str()); }

void label_points(const PlotDraw& d, int mode) {
    int dx = 0, dy = kValueLabelOffset;
    switch (d.plot.graph_type) {
        case modlib::kBarLeftY:
            set_text_alignment(host::kAlignLeft, host::kAlignHalf);
            dx = kValueLabelOffset, dy = 0;
            break;
        case modlib::kBarRightY:
            set_text_alignment(host::kAlignRight, host::kAlignHalf);
            dx = -kValueLabelOffset, dy = 0;
            break;
        case modlib::kBarTop:
            set_text_alignment(host::kAlignCentre, host::kAlignTop);
            dy = -kValueLabelOffset;
            break;
        default: set_text_alignment(host::kAlignCentre, host::kAlignBottom); break;
    }
    PointWalk walk(d, d.plot, d.count);
    GraphPoint point;
    while (walk.next(point)) {
        const CgiPoint at = d.device_of(point);
        label_at(long(at.x) + dx, long(at.y) + dy, figures_text(mode, point.x, point.y));
    }
}

void label_ranges(const PlotDraw& d, int mode) {
    std::vector<RangePair> pairs;
    walk_range_pairs(d, pairs);
    const bool along_x = d.plot.graph_type == modlib::kMinMaxX;
    for (const RangePair& r : pairs) {
        // The ends in order: lower then higher (left then right).
        const bool swap = along_x ? r.low_at.y > r.high_at.y : r.low_at.x > r.high_at.x;
        const GraphPoint& lo = swap ? r.high : r.low;
        const GraphPoint& hi = swap ? r.low : r.high;
        const CgiPoint& lo_at = swap ? r.high_at : r.low_at;
        const CgiPoint& hi_at = swap ? r.low_at : r.high_at;
        if (along_x) {
            const double x = r.low.x;
            set_text_alignment(host::kAlignCentre, host::kAlignBottom);
            label_at(hi_at.x, long(hi_at.y) + kValueLabelOffset, figures_text(mode, x, hi.y));
            set_text_alignment(host::kAlignCentre, host::kAlignTop);
            label_at(lo_at.x, long(lo_at.y) - kValueLabelOffset, figures_text(mode, x, lo.y));
        } else {
            const double y = r.low.y;
            set_text_alignment(host::kAlignLeft, host::kAlignHalf);
            label_at(long(hi_at.x) + kValueLabelOffset, hi_at.y, figures_text(mode, hi.x, y));
            set_text_alignment(host::kAlignRight, host::kAlignHalf);
            label_at(long(lo_at.x) - kValueLabelOffset, lo_at.y, figures_text(mode, lo.x, y));
        }
    }
}

}  // namespace

void draw_value_labels(const PlotDraw& d) {
    set_text_style(0, d.plot.figures_size, d.plot.figures_colour);
    const int mode = d.plot.figures;
    if (d.plot.graph_type == modlib::kMinMaxX || d.plot.graph_type == modlib::kMinMaxY)
        label_ranges(d, mode);
    else
        label_points(d, mode);
}

}  // namespace graph_draw
