// The X chart above its variability chart (R, S or S²) in one graph. Each chart's values
// are mapped into a band of one shared vertical scale (the X chart into 120 to 200, the
// variability chart into 0 to 80), each band framed, with its own scale marks and labels
// drawn as series and side labels, since the graph's axes are hidden.
#pragma once

#include <cstdint>

#include "qua/shewhart/chart_result_table.h"

namespace qua {

// k samples: the X chart's table and the variability chart's (kind 1 R, 2 S, 3 S²).
void plot_two_charts(int k, const ChartResultTable& x_table, const ChartResultTable& v_table,
                     int16_t kind);

// The missing value for a missing x, else (x - low) / scale + offset.
float standardise_value(float x, float low, float scale, float offset);

// The scale of the in-graph value labels: minimum and maximum moved onto a step of two
// significant digits with fewer than `limit` steps, about `wanted` of them.
void snap_axis_range(float& minimum, float& maximum, float& step, int limit, int wanted);

}  // namespace qua
