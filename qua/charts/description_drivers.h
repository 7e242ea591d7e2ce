// The description drivers: each turns a filled ChartDescription into the module's graph
// description (context, titles, axes, scale tables, one plot record per series with its
// point block in place in the point buffer) and hands it to the graph programs. One driver
// per graph kind; they share their steps and differ in a few bytes and title rules. The
// three label and title routines are also called directly by the special charts.
#pragma once

#include "modlib/core/graph/graph_records.h"
#include "qua/charts/chart_description.h"

namespace qua {

// Exactly `length` characters of the text (trailing blanks included, at most the 80 a title
// holds) into the title from byte 9 with a NUL behind them; a length of 0 or less leaves the
// title unchanged.
void put_title_text(const char* text, int length, modlib::TitleRecord& title);

// The right (left) Y axis shows text scale values; the value and the 8-character text (its
// trailing blanks and NULs cut, leading blanks kept) go into the first empty slot of that
// axis's scale table. With all 36 slots taken nothing is stored.
void add_right_scale_label(float value, const char* text8);
void add_left_scale_label(float value, const char* text8);

// The single control chart, the regression control chart and the X chart above its
// variability chart (sample step 1, axes hidden, no legends).
void describe_control_chart(const ChartDescription& d, const ChartFrame& f);
void describe_regression_chart(const ChartDescription& d, const ChartFrame& f);
void describe_two_charts(const ChartDescription& d, const ChartFrame& f);
// The operating characteristic curves; with no series present nothing is handed over: one
// beep and " Nothing to plot; check parameters of control chart.".
void describe_oc_chart(const ChartDescription& d, const ChartFrame& f);

}  // namespace qua
