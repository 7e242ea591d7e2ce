// The single control-chart plot: the X chart, the variability chart (R, moving R, S or S²),
// an attribute chart (C, U, Np or P) or the Hotelling T² chart, drawn from the chart's
// result table with its centre line, control limits, warning lines, smoothing line and
// out-of-limit marks, and handed to the graph programs.
#pragma once

#include <cstdint>

#include "qua/shewhart/chart_result_table.h"

namespace qua {

// kind: kPlotXChart, kPlotChart2 (sub-kind 1 R, 2 S, 3 S²), kPlotAttribute (sub-kind 1 C,
// 2 U, 3 Np, 4 P) or kPlotHotelling (its titles left in the description's Hotelling lines,
// T² in column 1 and the UCL in column 5 of the table). k samples, the table's first k rows.
void plot_control_chart(int16_t kind, int k, const ChartResultTable& table, int16_t sub_kind);

}  // namespace qua
