// Value labels: the x value, the y value or both written beside each point (beside both
// ends of each range of a MIN-MAX plot), each only where it keeps clear of those before it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// The boxes of the labels of one plot written so far: a label that would run into one of
// them is left out, so that the labels of crowded points never run together.
class LabelRoom {
public:
    explicit LabelRoom(int size) {
        const SizeTables& t = device_state().sizes;
        cell_width_ = t.cell_width[std::clamp(size, 0, kSizeSteps - 1)];
        cell_height_ = t.cell_height[std::clamp(size, 0, kSizeSteps - 1)];
    }
    void align(int horizontal, int vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
        set_text_alignment(horizontal, vertical);
    }
    void label_at(long x, long y, const std::string& text) {
        const long w = long(text.size()) * cell_width_, h = cell_height_;
        const long left = horizontal_ == host::kAlignCentre ? x - w / 2 : horizontal_ == host::kAlignRight ? x - w : x;
        const long bottom = vertical_ == host::kAlignBottom ? y : vertical_ == host::kAlignTop ? y - h : y - h / 2;
        const Box box{left - cell_width_ / 2, bottom, left + w + cell_width_ / 2, bottom + h};
        for (const Box& b : taken_)
            if (box.left < b.right && b.left < box.right && box.bottom < b.top && b.bottom < box.top) return;
        taken_.push_back(box);
        draw_text(int(x), int(y), text.c_str());
    }

private:
    struct Box {
        long left, bottom, right, top;
    };
    int cell_width_ = 0, cell_height_ = 0;
    int horizontal_ = host::kAlignLeft, vertical_ = host::kAlignBase;
    std::vector<Box> taken_;
};

void label_points(const PlotDraw& d, int mode, LabelRoom& room) {
    int dx = 0, dy = kValueLabelOffset;
    switch (d.plot.graph_type) {
        case modlib::kBarLeftY:
            room.align(host::kAlignLeft, host::kAlignHalf);
            dx = kValueLabelOffset, dy = 0;
            break;
        case modlib::kBarRightY:
            room.align(host::kAlignRight, host::kAlignHalf);
            dx = -kValueLabelOffset, dy = 0;
            break;
        case modlib::kBarTop:
            room.align(host::kAlignCentre, host::kAlignTop);
            dy = -kValueLabelOffset;
            break;
        default: room.align(host::kAlignCentre, host::kAlignBottom); break;
    }
    PointWalk walk(d, d.plot, d.count);
    GraphPoint point;
    while (walk.next(point)) {
        const CgiPoint at = d.device_of(point);
        room.label_at(long(at.x) + dx, long(at.y) + dy, figures_text(mode, point.x, point.y));
    }
}

void label_ranges(const PlotDraw& d, int mode, LabelRoom& room) {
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
            room.align(host::kAlignCentre, host::kAlignBottom);
            room.label_at(hi_at.x, long(hi_at.y) + kValueLabelOffset, figures_text(mode, x, hi.y));
            room.align(host::kAlignCentre, host::kAlignTop);
            room.label_at(lo_at.x, long(lo_at.y) - kValueLabelOffset, figures_text(mode, x, lo.y));
        } else {
            const double y = r.low.y;
            room.align(host::kAlignLeft, host::kAlignHalf);
            room.label_at(long(hi_at.x) + kValueLabelOffset, hi_at.y, figures_text(mode, hi.x, y));
            room.align(host::kAlignRight, host::kAlignHalf);
            room.label_at(long(lo_at.x) - kValueLabelOffset, lo_at.y, figures_text(mode, lo.x, y));
        }
    }
}

}  // namespace

void draw_value_labels(const PlotDraw& d) {
    set_text_style(0, d.plot.figures_size, d.plot.figures_colour);
    const int mode = d.plot.figures;
    LabelRoom room(d.plot.figures_size);
    if (d.plot.graph_type == modlib::kMinMaxX || d.plot.graph_type == modlib::kMinMaxY)
        label_ranges(d, mode, room);
    else
        label_points(d, mode, room);
}

}  // namespace graph_draw
