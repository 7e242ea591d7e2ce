// The record through which a chart plot hands its series, titles, axis ranges and axis
// labels to a description driver, and the point buffer that holds the series' point blocks.
// Both are the module's own for the whole run; every plot routine overwrites them.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace qua {

constexpr int kChartSeries = 10;
constexpr int kLowerLabelValues = 20;
constexpr int kLowerLabelTexts = 19;
constexpr int kLeftLabelRows = 9;
constexpr int kRightLabelRows = 5;
constexpr int kChartTitleLines = 5;
constexpr int kChartLineChars = 80;
constexpr int kHotellingTitleChars = 62;
constexpr int kLabelChars = 8;

// The series colours of the charts, series 1 first (colour indices of the graph programs).
inline constexpr uint8_t kSeriesColours[kChartSeries] = {12, 10, 5, 1, 15, 11, 10, 13, 14, 15};

// Arrays of two columns are kept column by column: element (i, j) is [j - 1][i - 1].
struct ChartDescription {
    char hotelling_titles[3][kHotellingTitleChars];
    char legend_1[kChartSeries][kLabelChars];  // blank: no legend
    uint8_t marker[kChartSeries];
    uint8_t graph_type[kChartSeries];
    uint8_t line_style[kChartSeries];
    int16_t start[kChartSeries];               // 1-based cell of the series' block; 0: absent
    float lower_label_value[kLowerLabelValues];
    float left_label_value[2][kLeftLabelRows];  // missing: no label
    char lower_label_text[kLowerLabelTexts][kLabelChars];
    char left_label_text[2][kLeftLabelRows][kLabelChars];
    char value_axis_title[2][kChartLineChars];
    char legend_2[kChartSeries][kLabelChars];
    char sample_axis_title[kChartLineChars];
    char title_lines[kChartTitleLines][kChartLineChars];
    int16_t point_count[kChartSeries];         // a missing point counts
    float right_label_value[2][kRightLabelRows];
    char right_label_text[2][kRightLabelRows][kLabelChars];
};

ChartDescription& chart_description();

// Legends a NUL and seven blanks, no points, no start, LINE, marker 0; the left and right
// labels blank with missing values. Line styles, titles and lower labels stay.
void reset_chart_series(ChartDescription& d);

// A value range of an axis.
struct AxisRange {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float step = 1.0f;
};

// What a plot hands a driver beside the description: the title lines in use and their
// width, the lengths of the axis titles, the ranges, the lower labels in use, the colours
// and the OC chart's sample-axis scaling switch (1: scaled from its minimum).
struct ChartFrame {
    ChartFrame();
    int16_t title_count = 0;
    int16_t title_width = 0;
    int16_t sample_title_length = 0;
    int16_t value_title_lengths[2] = {0, 0};
    AxisRange value_axis;
    AxisRange sample_axis;
    int16_t lower_label_count = 0;
    uint8_t colours[kChartSeries];  // kSeriesColours at first
    int16_t sample_scaling = 1;
};

// 8,000 cells of 4 bytes numbered from 1, in the data segment so that the graph programs
// reach the point blocks in it. A series occupies consecutive cells from its start: the
// block header (a null next pointer, then the points used and the capacity as two 16-bit
// words), then x and y of each point.
constexpr int kPointCells = 8000;
constexpr int kPointBufferBytes = kPointCells * 4;

struct PlotPointBuffer {
    float* cells = nullptr;  // nullptr when the arena has no room

    float& cell(int i) { return cells[i - 1]; }
    modlib::PointBlock* block(int start) const;
    modlib::GraphPoint* points(int start) const;
};

// Placed on first use; the module's main program places it at start.
PlotPointBuffer& plot_point_buffer();

}  // namespace qua
