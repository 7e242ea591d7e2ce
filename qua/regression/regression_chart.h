// The regression control chart, procedure 5 of the control-chart module: a dependent
// variable Y watched against an independent variable X through the least-squares line, with
// control, warning and confidence lines on both sides of it. Its definition (the two
// variables and the data pass), its specifications screen, its chart summary with the
// outliers, and its plot.
#pragma once

#include <cstdint>

#include "qua/shewhart/chart_result_table.h"

namespace qua {

constexpr int kSummaryColumns = 6;  // observed x, observed y, predicted, difference, LCL, UCL

// The two variables chosen and the data read: 0 when the pairs and statistics are ready,
// 1 when the user left with Esc.
int define_regression_chart();

// The statistics with their tests and the chart's settings, from which the chart is
// plotted or its summary listed: 1 when the user leaves with Esc.
int regression_chart_specifications();

// The summary of every pair (at most 200) in the results sheet, F1 marking the outliers,
// then the count of outliers.
void regression_chart_table();

// Marks the six cells of every row whose observed y, LCL and UCL are present and whose y
// lies strictly outside its limits; all_within 1 when no row is marked.
void mark_regression_outliers(const ChartResultTable& t, int16_t rows, int16_t columns,
                              int16_t row_count, int16_t& all_within);

// "Number of Outliers" of the summary's rows: below the LCL, above the UCL and both, with
// their percent of the rows with an observed y; nothing without such rows.
void regression_outlier_summary(int16_t rows, const ChartResultTable& t, int16_t title_width);

// The chart handed to the graph programs; back to the specifications screen.
void plot_regression_chart();

}  // namespace qua
