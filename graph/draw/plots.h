// The plots of a graph: each plot's points drawn in the manner of its graph type, its
// fitted function, value labels and legend entry.
#pragma once

#include "graph/draw/picture.h"

namespace graph_draw {

constexpr int kLineBatch = 200;    // device points of one polyline
constexpr int kMarkerBatch = 400;  // device points of one marker set or bar line
constexpr int ValueLabelOffset = 300;  // between a point and its value label

// Plot slot i (0-9): nothing for a slot not in use or without points.
void draw_plot(Picture& p, int index);

}  // namespace graph_draw
