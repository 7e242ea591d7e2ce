// The padding of the special charts' series.
#include "qua/special/present_series.h"

#include "qua/charts/point_series.h"

namespace qua {

bool pad_present_series(ChartDescription& d) {
    bool absent[kChartSeries];
    for (int p = 0; p < kChartSeries; ++p) absent[p] = d.start[p] <= 0;
    if (!pad_plot_series(plot_point_buffer(), d.point_count, d.start, kChartSeries)) return false;
    for (int p = 0; p < kChartSeries; ++p)
        if (absent[p]) d.start[p] = d.point_count[p] = 0;
    return true;
}

}  // namespace qua
