// The arrays in which a plot routine of the process module lays out its chart for the chart
// description: the point array (each plot a point block, used in place by the graph
// programs, so it lives in the data segment) and the parameter block (per plot its count,
// start, type and style bytes and legends; titles, axis scaling, axis labels).
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace process {

constexpr int kChartPlots = 10;
constexpr int kTopTitleLines = 5;
constexpr int kTitleLineChars = 80;
constexpr int kMaxXLabels = 36;
constexpr int kRightLabelRows = 5;
constexpr int kLeftLabelRows = 9;
// Room for the largest chart: a range chart of 1,800 cells in 500 groups (its limits, cells
// and separators, some 10,200 points), or a normal plot of 5,000 values.
constexpr int kChartPointElements = 21000;

// 4-byte elements, 1-based: a block's start index is the element of its 8-byte header, its
// x/y pairs follow.
struct ChartPointArray {
    float* elements = nullptr;  // in the data segment; nullptr when the arena had no room
    int used = 0;               // elements in use

    // Empties the array.
    void clear() { used = 0; }
    // A new block of n points after the last one (all missing, used and capacity n): its
    // start index, 0 when it does not fit.
    int16_t add_block(int n);
    modlib::PointBlock* block(int16_t start) const;
    modlib::GraphPoint* points(int16_t start) const;
};

ChartPointArray& chart_point_array();

struct AxisRange {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float step = 1.0f;
};

struct ChartPlotSpec {
    int16_t plot_count = 0;               // plots handed over (the sequential-plan chart)
    int16_t count[kChartPlots] = {};      // points of each plot
    int16_t start[kChartPlots] = {};      // start index in the point array, 0: no plot
    uint8_t pattern[kChartPlots] = {};
    uint8_t graph_type[kChartPlots] = {};
    uint8_t symbol_or_line[kChartPlots] = {};
    uint8_t colour[kChartPlots] = {};
    char legend1[kChartPlots][8] = {};
    char legend2[kChartPlots][8] = {};
    char top_titles[kTopTitleLines][kTitleLineChars] = {};
    int16_t top_count = 0;
    int16_t top_length = 0;
    char x_title[kTitleLineChars] = {};
    int16_t x_title_length = 0;
    char y_titles[2][kTitleLineChars] = {};
    int16_t y_title_length[2] = {};
    AxisRange y;
    AxisRange x;
    char x_label_text[kMaxXLabels][8] = {};
    float x_label_position[kMaxXLabels] = {};
    int16_t x_label_count = 0;
    // Entry (i, j) of the tables is [j][i].
    char right_names[2][kRightLabelRows][8] = {};
    float right_values[2][kRightLabelRows] = {};
    char left_names[2][kLeftLabelRows][8] = {};
    float left_values[2][kLeftLabelRows] = {};
};

// The module's one parameter block.
ChartPlotSpec& chart_plot_spec();

// Every plot slot empty (legends a NUL and 7 blanks, no points, LINE, symbol byte 0), the
// titles blank, no labels, the Y label tables blank with missing values.
void clear_chart_plot_spec(ChartPlotSpec& spec);

// The graph type, symbol-or-line, pattern and colour bytes of a plot.
struct PlotStyle {
    uint8_t type, symbol, pattern, colour;
};

constexpr int kLeastPlotPoints = 10;

// The n points as plot `slot` (0-based) in a new block of the array of max(n, least) points
// (the rest missing), with its style; no block (start 0) when it does not fit. The points
// of the block, nullptr then.
modlib::GraphPoint* put_plot(ChartPointArray& array, ChartPlotSpec& spec, int slot,
                             const modlib::GraphPoint* points, int n, const PlotStyle& style,
                             int least = 0);

// 8 characters of the text into the field, blank-padded.
void set_text8(char* field, const char* text);

// Pads every present plot to at least 10 points with missing points, moving the later
// blocks of the array to make room and updating the counts and start indices.
void pad_plot_series(ChartPointArray& points, ChartPlotSpec& spec);

}  // namespace process
