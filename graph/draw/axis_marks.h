// Tick marks and scale values along the four axes: how much room they take (asked by the
// layout) and their drawing.
#pragma once

#include <string>
#include <vector>

#include "graph/draw/picture.h"

namespace graph_draw {

// Tick lengths in device units, by tick size index.
constexpr int16_t TickLengthTable[kSizeSteps] = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
// TickLengthTable's length, the index held to 0-9.
int tick_length(int index);
// How far the ticks of the axis reach out of the plot area.
int tick_extent(const Picture& p, int axis);
// Minor intervals of a major step; the minor step comes back in `minor_step`.
int minor_division(double step, double& minor_step);
void draw_ticks(const Picture& p, int axis);

// One scale value text as it is written: its value, text and row (0 next to the axis, 1
// the outer row of two staggered rows).
struct ScaleText {
    double value = 0;
    std::string text;
    int row = 0;
};

// The printf format of a value format byte: "%g" (kGeneralFormat), or "%W.Df" for 10 * W + D.
constexpr uint8_t kGeneralFormat = 0;
std::string format_value_spec(uint8_t format);
std::string format_scale_value(double value, uint8_t format);
// The length in characters of the value's text in the format.
int value_text_width(double value, uint8_t format);
// A value within a hundredth of a step of an integer is that integer.
double snap_value(double value, double step);
bool table_value_in_range(double value, const AxisScale& scale);

// The texts of the axis in the order they are written.
std::vector<ScaleText> scale_texts(const Picture& p, int axis);
ValueMeasure measure_scale_values(const Picture& p, int axis);
// How the values of an X axis running from `left` to `right` stand: by their count (more
// than 13 upright, 11 to 13 in two staggered rows, fewer in one row), and in two rows, or
// upright, where the texts of a row would otherwise run together.
ValueRows arrange_x_values(const Picture& p, int axis, int left, int right);
void draw_x_values(const Picture& p, int axis);
void draw_y_values(const Picture& p, int axis);

}  // namespace graph_draw
