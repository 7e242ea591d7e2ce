// The normal probability plot of the capability sample: every sorted value against its
// expected normal value (plotting positions (3r - 1) / (3n + 1), ties sharing their mean
// rank), with probability grid lines from 1 to 99 percent and the reference line of a normal
// sample, handed to the graph programs through its chart description.
#pragma once

#include <cstdint>

#include "pro/charts/chart_arrays.h"

namespace process {

// Item n of the results screen. false after a fault (its message shown).
bool capability_normal_plot();

// What the plot routine hands its chart description: the data block (n values, R points)
// and the grid block in the point array, the titles, and the reference line switched off.
struct NormalPlotData {
    int32_t n = 0;
    int16_t data_start = 0;
    int16_t grid_start = 0;
    char titles[3][62] = {};
    const char* x_title = "Value";
    const char* y_title = "Expected Normal Value";
    bool suppress_line = false;
};

// The grid lines' y values, the reference line, the Y range widened to the grid, then the
// chart description: 0 handed over, 1 when the inverse normal failed for a grid line.
int normal_probability_grid(const NormalPlotData& data);

}  // namespace process
