// The padding of the special charts' series: every present series padded to ten points as
// the chart-description family wants them, while the series that were never written stay
// absent (no plot record of their own).
#pragma once

#include "qua/charts/chart_description.h"

namespace qua {

// False, with nothing handed on, when the padded series would not fit the point buffer.
bool pad_present_series(ChartDescription& d);

}  // namespace qua
