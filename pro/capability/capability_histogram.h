// The capability histogram: the class frequencies as bars, a normal curve scaled to them,
// the sigma limits m -+ (L/2) sigma and the specification lines with their labels, handed to
// the graph programs through the histogram's chart description.
#pragma once

#include <cstdint>

#include "pro/charts/chart_arrays.h"

namespace process {

// The classes of the frequency table last built (its boundaries and observed counts).
void capability_histogram(float lsl, float usl, int16_t classes);

// Phi((x - m) / sigma), or 0 when sigma is not above 0.
float normal_curve_point(float sigma, float m, float x);

// Spreads labels that overlap on an axis from x_minimum to x_maximum: texts of 8
// characters, their positions changed in place (at most 20 passes).
void place_reference_labels(const char (*texts)[8], float* positions, int count, float x_minimum,
                            float x_maximum);

// The histogram's member of the chart descriptions.
void describe_histogram_chart(const ChartPointArray& points, ChartPlotSpec& spec);

}  // namespace process
