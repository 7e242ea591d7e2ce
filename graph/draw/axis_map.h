// The scales of the four axes: what the drawing takes from the axes record's scale groups,
// and the transforms from values to device coordinates over the plot area.
#pragma once

#include "graph/draw/picture.h"

namespace graph_draw {

// Steps an axis may have before its ticks, grid and values are left out.
constexpr int kMostSteps = 1000;

AxisScale axis_scale_of(const modlib::AxisScaling& group);
// The scales of all four axes from the local axes record.
void read_axis_scales(Picture& p);
// The transforms of all four axes over the current plot area.
void set_axis_scales(Picture& p);
// A logarithmic axis's transform over `length` device units: log10 of its minimum, and the
// device units per decade.
void log_axis_scale(const AxisScale& scale, double length, AxisMap& map);

// Value -> device coordinate of each axis.
int map_lower_x(const Picture& p, double value);
int map_left_y(const Picture& p, double value);
int map_top_x(const Picture& p, double value);
int map_right_y(const Picture& p, double value);

// Whether the point lies in the ranges of the lower X axis and of Y axis `y_axis`, ends
// included; a missing coordinate never does.
bool point_in_ranges(const Picture& p, int y_axis, double x, double y);

// The value-label coordinates of the labels and marks: lower X and left Y, unlimited.
int map_label_x(double value);
int map_label_y(double value);
// Device coordinate -> value on the lower X and the left Y axis.
double unmap_x(int x);
double unmap_y(int y);

}  // namespace graph_draw
