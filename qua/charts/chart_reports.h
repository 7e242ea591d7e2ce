// The printed reports of the chart procedures: the data file, the variables with their
// missing-data codes, the case selection, the kind of chart, the sample structure and the
// summary statistics behind the limits, on a new page. Nothing is printed while the output
// device is OFF or the report style is BRIEF; the sample codes are listed in the MEDIUM and
// LONG styles only.
#pragma once

#include <cstdint>

namespace qua {

// chart_kind 1 R (moving R for individual observations), 2 S, 3 S².
void print_variable_chart_report(int16_t chart_kind);
// attribute_kind 1 C, 2 U, 3 Np, 4 P.
void print_attribute_chart_report(int16_t attribute_kind);
void print_hotelling_report();
// chart_type 1 CUSUM, 2 moving average, 3 EWMA.
void print_moving_average_report(int16_t chart_type);
void print_regression_report();
void print_pareto_report();

}  // namespace qua
