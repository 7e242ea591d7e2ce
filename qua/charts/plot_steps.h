// Steps that the chart plots share: the " Preparing graph ... " line, the refusal of a
// graph whose series do not fit the point buffer, the sample-axis label step, the label of
// a sample on the lower axis, and points whose missing value makes them a gap.
#pragma once

#include <cstdint>

#include "qua/charts/chart_description.h"
#include "qua/charts/point_series.h"

namespace qua {

// 74 cells of the message row blanked from column 5, " Preparing graph ... " at column 6
// in the bar colour.
void show_preparing_graph_line();

// One beep and " Too many points/lines to plot; turn off some options." (no graph).
void refuse_too_many_points();

// 1 up to ten samples, else the step of a scale of 1 to k in ten intervals, rounded.
int sample_label_step(int k);

// The 8-character lower-axis label of sample i (1-based) for the chart kind.
void sample_axis_label(int16_t kind, int i, char* text8);

// The point, or a gap when its value is missing.
bool value_point(SeriesWriter& w, float x, float y);

// The value written as the report writers do, `width` characters from `column` of an
// 8-character label that starts with `prefix`.
void value_label(char* text8, const char* prefix, float value, int width);

}  // namespace qua
