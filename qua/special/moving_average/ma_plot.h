// The chart of the moving-average procedure: from its computed table the centre line, the
// chart statistic, the control limits (MA, EWMA) or the V-mask (CUSUM), the warning lines,
// the sample means and the samples out of control, with titles, axis ranges and labels,
// handed to the graph programs through the chart-description family.
#pragma once

#include <cstdint>

#include "qua/special/moving_average/ma_table.h"

namespace qua {

// kind 1 CUSUM, 2 MA, 3 EWMA; `result` the computation's (V-mask point and lead distance,
// centre and sigma of the means). Returns after the graph programs have run, or after a
// refusal with its message.
void plot_moving_average_chart(const MovingAverageTable& t, int16_t kind,
                               const MovingAverageResult& result);

}  // namespace qua
