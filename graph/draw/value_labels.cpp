// Value labels: the x value, the y value or both written beside each point (beside both
// ends of each range of a MIN-MAX plot), each only where it keeps clear of those before it.
#include <algorithm>
#include <vector>

#include "graph/draw/axis_marks.h"
#include "graph/draw/plot_walk.h"
#include "graph/draw/plots.h"

namespace graph_draw {
namespace {

using host::CgiPoint;
using modlib::GraphPoint;

enum FiguresMode : int { kFiguresX = 1, kFiguresY = 2 };

// What one label shows: the x value or the y value ("%g"), or both as "(x,y)".
struct Figures {
    int mode = 0;
    double x = 0, y = 0;

    int length() const {
        if (mode == kFiguresX) return value_text_width(x, kGeneralFormat);
        if (mode == kFiguresY) return value_text_width(y, kGeneralFormat);
        return value_text_width(x, kGeneralFormat) + value_text_width(y, kGeneralFormat) + 3;
    }
    void draw_at(int at_x, int at_y) const {
        if (mode == kFiguresX) draw_text_format(at_x, at_y, "%g", x);
        else if (mode == kFiguresY) draw_text_format(at_x, at_y, "%g", y);
        else draw_text_format(at_x, at_y, "(%g,%g)", x, y);
    }
};

// Where the labels of one plot go. A label that would reach over the plot's left or right
// edge is moved in along the X axis until it stands inside, so that the edge neither cuts it
// nor has it written over the axis line and the scale values. A label that would run into
// one written before is left out, so that the labels of crowded points never run together.
class LabelRoom {
public:
    LabelRoom(int size, const DeviceBox& plot) : low_(plot.left), high_(plot.right) {
        const SizeTables& t = device_state().sizes;
        cell_width_ = t.cell_width[std::clamp(size, 0, kSizeSteps - 1)];
        cell_height_ = t.cell_height[std::clamp(size, 0, kSizeSteps - 1)];
    }
    void align(int horizontal, int vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
        set_text_alignment(horizontal, vertical);
    }
    void label_at(long x, long y, const Figures& figures) {
        const long w = long(figures.length()) * cell_width_, h = cell_height_;
        long left = x;
        if (horizontal_ == host::kAlignCentre) left -= w / 2;
        else if (horizontal_ == host::kAlignRight) left -= w;
        const long shift = shift_inside(left, w);
        x += shift;
        left += shift;
        long bottom = y;
        if (vertical_ == host::kAlignTop) bottom -= h;
        else if (vertical_ != host::kAlignBottom) bottom -= h / 2;
        const Box box{left - cell_width_ / 2, bottom, left + w + cell_width_ / 2, bottom + h};
        for (const Box& b : taken_)
            if (box.overlaps(b)) return;
        taken_.push_back(box);
        figures.draw_at(int(x), int(y));
    }

private:
    // How far a text from `left`, `w` wide, moves to stand between the plot's edges (against
    // its left edge when the text is wider than the plot).
    long shift_inside(long left, long w) const {
        long shift = 0;
        if (left + w > high_) shift = high_ - (left + w);
        if (left + shift < low_) shift = low_ - left;
        return shift;
    }

    struct Box {
        long left, bottom, right, top;
        bool overlaps(const Box& b) const {
            return left < b.right && b.left < right && bottom < b.top && b.bottom < top;
        }
    };
    long low_ = 0, high_ = 0;  // the plot's left and right edge
    int cell_width_ = 0, cell_height_ = 0;
    int horizontal_ = host::kAlignLeft, vertical_ = host::kAlignBase;
    std::vector<Box> taken_;
};

void label_points(const PlotDraw& d, int mode, LabelRoom& room) {
    int dx = 0, dy = ValueLabelOffset;
    switch (d.plot.graph_type) {
        case modlib::kBarLeftY:
            room.align(host::kAlignLeft, host::kAlignHalf);
            dx = ValueLabelOffset, dy = 0;
            break;
        case modlib::kBarRightY:
            room.align(host::kAlignRight, host::kAlignHalf);
            dx = -ValueLabelOffset, dy = 0;
            break;
        case modlib::kBarTop:
            room.align(host::kAlignCentre, host::kAlignTop);
            dy = -ValueLabelOffset;
            break;
        default: room.align(host::kAlignCentre, host::kAlignBottom); break;
    }
    PointWalk walk(d, d.plot, d.count);
    GraphPoint point;
    while (walk.next(point)) {
        const CgiPoint at = d.device_of(point);
        room.label_at(long(at.x) + dx, long(at.y) + dy, {mode, point.x, point.y});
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
            room.label_at(hi_at.x, long(hi_at.y) + ValueLabelOffset, {mode, x, hi.y});
            room.align(host::kAlignCentre, host::kAlignTop);
            room.label_at(lo_at.x, long(lo_at.y) - ValueLabelOffset, {mode, x, lo.y});
        } else {
            const double y = r.low.y;
            room.align(host::kAlignLeft, host::kAlignHalf);
            room.label_at(long(hi_at.x) + ValueLabelOffset, hi_at.y, {mode, hi.x, y});
            room.align(host::kAlignRight, host::kAlignHalf);
            room.label_at(long(lo_at.x) - ValueLabelOffset, lo_at.y, {mode, lo.x, y});
        }
    }
}

}  // namespace

void draw_value_labels(const PlotDraw& d) {
    set_text_style(0, d.plot.figures_size, d.plot.figures_colour);
    const int mode = d.plot.figures;
    LabelRoom room(d.plot.figures_size, plot_clip_box(*d.p));
    if (d.plot.graph_type == modlib::kMinMaxX || d.plot.graph_type == modlib::kMinMaxY)
        label_ranges(d, mode, room);
    else
        label_points(d, mode, room);
}

}  // namespace graph_draw
