// The charts of a gage study: the dispatcher that reduces the measurements to one statistic
// per operator and part cell (ChartCellMatrix) with the range or sigma limits, the range and
// sigma charts by operators or by parts, the combined measurement plot, the box-and-whisker
// plot and the summary plot; what they share (the labels of the groups, the title lines of
// the study's counts); and their members of the chart descriptions.
#pragma once

#include <cstdint>
#include <functional>

#include "pro/charts/chart_arrays.h"

namespace process {

constexpr int16_t kRangeChart = 1;
constexpr int16_t kSigmaChart = 2;
// The results menu's items that reach the dispatcher.
constexpr int kCombinedPlot = 5;
constexpr int kByOperators = 6;
constexpr int kByParts = 7;
constexpr int kBoxPlot = 8;
constexpr int32_t kMostMatrixCells = 1800;

// M rows by 3 columns: during the pass (unused, smallest, largest) of a range chart or
// (count, mean, sum of squares); for the control charts then (statistic, LCL, UCL).
struct ChartCellMatrix {
    int32_t rows = 0;
    float cells[kMostMatrixCells][3] = {};
};
ChartCellMatrix& chart_cell_matrix();

// The cells, their limits, and the chart of the item.
void rr_plots(int16_t chart_type, int item);

// Operator-major cells (operator - 1) P + part with their counts and means (column 2).
void plot_rr_measurements(const ChartCellMatrix& m);
void plot_rr_box_whiskers(ChartCellMatrix& m);
void plot_rr_control_charts(int item, ChartCellMatrix& m, int16_t chart_type);
void rr_summary_plot();

// Lower-X labels of the groups of a factor: every s-th (s = 1 up to 36 groups, else
// groups / 37 + 1), each its code's text at position(g).
void rr_group_labels(ChartPlotSpec& spec, int factor, int groups, const std::function<float(int)>& position);
// The label step of that rule.
int rr_label_step(int groups);
// "No. of Operators: ", "No. of     Parts: " and "No. of    Trials: " with the counts and
// the variables, as top title lines from `first` (0-based).
void rr_count_titles(ChartPlotSpec& spec, int first);

// The members of the chart descriptions.
void describe_rr_summary_chart(const ChartPointArray& points, ChartPlotSpec& spec);
void describe_rr_control_chart(const ChartPointArray& points, ChartPlotSpec& spec, float x_maximum);
void describe_rr_measurement_chart(const ChartPointArray& points, ChartPlotSpec& spec);
void describe_rr_box_chart(const ChartPointArray& points, ChartPlotSpec& spec);

}  // namespace process
