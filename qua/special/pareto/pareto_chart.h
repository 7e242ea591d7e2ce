// The Pareto chart: bars of the category values in ranked order and the line of their
// running totals, the left axis in the variable's units up to 105 % of the total and the
// right axis in percent, so that the line reads as the cumulative percentage; and its own
// chart description, which differs from the control charts' in its bars, its own right-axis
// range and its up to 36 category labels.
#pragma once

#include <cstdint>

#include "qua/charts/chart_description.h"
#include "qua/special/pareto/pareto_table.h"

namespace qua {

constexpr int kParetoLabels = 36;

// The lower-axis labels of the categories, beside the ChartDescription.
struct ParetoLabels {
    char texts[kParetoLabels][kLabelChars] = {};
    float positions[kParetoLabels] = {};
    int16_t count = 0;
};

// The plot of the ranked table's n rows; returns after the graph programs have run.
void plot_pareto_chart(const ParetoTable& t, int n);

// The graph description of the two series from the description and the frame (three title
// lines, the value and percent titles, the three ranges) and the labels; handed to the graph
// programs.
void describe_pareto_chart(const ChartDescription& d, const ChartFrame& f, const AxisRange& percent,
                           const ParetoLabels& labels);

}  // namespace qua
