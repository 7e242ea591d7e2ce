// The chart of one row or one column of the results sheet: a fresh graph description with
// the sheet's points as plot 1 (in the style the sheet's chart had last time), its titles,
// axes and X labels, handed to the graph programs.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace modlib {

// What the sheet hands over. The block holds the n points (x, y) and room for at least ten.
struct SheetChart {
    PointBlock* block = nullptr;
    int16_t n = 0;
    const char (*label_texts)[8] = nullptr;  // lower X labels, at label_positions
    const float* label_positions = nullptr;
    int label_count = 0;
    float x_minimum = 0, x_maximum = 1, x_step = 1;
    float y_minimum = 0, y_maximum = 1;      // the values' range, rounded here
    uint8_t graph_type = kLine;
    const char* titles = nullptr;            // three lines of 62 characters
    const char* legend = nullptr;            // the Y axis' title
    int legend_length = 0;
    const char* x_label = nullptr;           // 8 characters
};

// Fills the description and runs the graph programs; the result of run_graph_output.
int describe_sheet_graph(const SheetChart& chart);

// The X range of a sheet chart: limits moved apart when equal, and a range wider than 100
// rounded to the grid of nice_axis_step with at most 8 intervals (step 1 otherwise).
void sheet_x_scale(float& minimum, float& maximum, float& step);

}  // namespace modlib
