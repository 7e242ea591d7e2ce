// The whole picture of a graph on one device: page, frame, titles, plot area with axes,
// grid, plots, ticks, reference lines and scale values, then marks and labels.
#pragma once

#include "modlib/core/graph/graph_records.h"

namespace graph_draw {

constexpr int kFloatingPointFault = 1000;

// Draws the graph on device 0-3 (a hard-copy device is closed afterwards, which writes its
// file); 0, or the first failure: a kit error code (negative), 224 (no room for the plot
// area), 231 (a spline through more than 200 points), 998 (unusable output options) or 1000
// (a floating-point fault). On the display the label that context byte 70 names is left
// out: the viewer puts it into editing.
int draw_graph(const modlib::GraphContext& context, int device);

}  // namespace graph_draw
