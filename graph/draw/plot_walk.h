// What the parts of one plot's drawing share: the local copy of its record with the flags
// of its graph type, its axes, and walks over its points.
#pragma once

#include <vector>

#include "graph/base/point_store.h"
#include "graph/draw/picture.h"

namespace graph_draw {

struct PlotDraw {
    Picture* p = nullptr;
    int index = 0;
    modlib::PlotRecord plot{};
    int y_axis = modlib::kLeftY;
    int count = 0;            // the points to draw (in range), byte 28
    bool fill_under = false;  // after the graph type's rules
    bool marker_flag = false;
    bool filled_bars = false;
    bool drawable = false;    // both axes can place points

    const AxisMap& map_x() const { return p->maps[modlib::kLowerX]; }
    const AxisMap& map_y() const { return p->maps[y_axis]; }
    host::CgiPoint device_of(const modlib::GraphPoint& point) const;
    bool in_ranges(const modlib::GraphPoint& point) const;
};

// The points of a plot that are not missing and lie in the ranges, at most the plot's count
// of them, from its first point.
class PointWalk {
public:
    PointWalk(const PlotDraw& d, const modlib::PlotRecord& plot, int count);
    bool next(modlib::GraphPoint& point);

private:
    const PlotDraw* d_;
    graph_base::PointCursor cursor_;
    int count_ = 0, taken_ = 0;
};

// Every point in range as device points.
std::vector<host::CgiPoint> device_points(const PlotDraw& d);

// The parts of a plot, in the order draw_plot calls them.
void draw_plot_markers(const PlotDraw& d);
void draw_marker_backgrounds(const PlotDraw& d);
void draw_bars(const PlotDraw& d);
void draw_value_labels(const PlotDraw& d);
void draw_legend_entry(const PlotDraw& d);
// Kind 1-4 (LIN, LOG, EXP, SPLINE); the fit's line attributes are in force.
void draw_fitted_function(const PlotDraw& d, int kind);

// A MIN-MAX plot and its partner walked together: each pair of points at the same device x
// (MIN-MAX (X)) or y (MIN-MAX (Y)).
struct RangePair {
    modlib::GraphPoint low, high;  // the plot's point and the partner's
    host::CgiPoint low_at, high_at;
};
void walk_range_pairs(const PlotDraw& d, std::vector<RangePair>& pairs);

}  // namespace graph_draw
