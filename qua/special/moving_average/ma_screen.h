// The moving-average procedure's specifications screen: the data summary of the reduced
// samples, the parameters of the CUSUM, MA or EWMA chart edited in place (kept in the chart
// options for the run), and its two outputs, the chart and the chart summary.
#pragma once

#include <cstdint>

namespace qua {

// chart_kind 1 CUSUM, 2 MA, 3 EWMA. Result 1 when the user leaves with Esc (the smoothing
// mode found on entry restored).
int moving_average_chart_specifications(int16_t chart_kind);

}  // namespace qua
