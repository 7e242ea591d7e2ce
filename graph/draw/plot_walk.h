// What the parts of one plot's drawing share: the local copy of its record with the flags
// of its graph type, its axes, and walks over its points.
#pragma once

#include <vector>

#include "graph/base/point_store.h"
#include "graph/draw/picture.h"
#include "graph/draw/plots.h"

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

    host::CgiPoint device_of(const modlib::GraphPoint& point) const;
    bool in_ranges(const modlib::GraphPoint& point) const;
};

// The box a plot is drawn in: the inner clip box, one pixel in on every side.
DeviceBox plot_clip_box(const Picture& p);

// Value -> device coordinate on the plot's axes: the lower X axis and its Y axis.
int map_plot_x(const PlotDraw& d, double x);
int map_plot_y(const PlotDraw& d, double y);

// The cursor's next point that is not missing and lies in the ranges, as values or as device
// coordinates; false when the points run out first.
bool next_point_in_ranges(const PlotDraw& d, graph_base::PointCursor& cursor,
                          modlib::GraphPoint& point);
bool next_device_point(const PlotDraw& d, graph_base::PointCursor& cursor, host::CgiPoint& at);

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

// The device points of one batch: up to 200 of a line or 400 of a marker set, and room for
// the three points that close the area under a line.
struct PointBuffer {
    host::CgiPoint points[kMarkerBatch + 3];
    int count = 0;

    void add(const host::CgiPoint& at) { points[count++] = at; }
    const host::CgiPoint& last() const { return points[count - 1]; }
};
// The walk's next device points into the buffer, until it holds 400 or the walk ends; their
// number.
int fill_marker_batch(const PlotDraw& d, PointWalk& walk, PointBuffer& buffer);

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
