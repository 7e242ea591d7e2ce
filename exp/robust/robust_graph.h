// The graphs of the robust-design results: the plots of the level means with their mean
// lines and the +-2 standard-error band, and the accumulation-analysis bar and line plots,
// each a filled graph description handed to the graph programs; and what they share (the
// series in the module work array, the titles and axes, the scale labels).
#pragma once

#include <cstdint>
#include <vector>

#include "modlib/core/graph/graph_records.h"

namespace design {

// The level means of every factor (problem types 0 to 5), from the level statistics just
// computed; the error term takes the effects pooled in the last analysis of variance.
void plot_level_means(uint8_t separators);
// The accumulation analysis: bars of the cumulative percent of every level and interval,
// or the lines of one factor's levels across the intervals (factor 1 to k; any other
// number draws nothing).
void plot_factor_bars(uint8_t separators);
void plot_cumulative_lines(int factor, uint8_t separators);

// The name without blanks, centred in its 8 characters.
void centre_name(char* name8);
// Exactly 72 characters of the text into the title's text and a NUL after them.
void copy_title_72(modlib::TitleRecord& title, const char* text);

// A series of points in the module work array with its block header in front.
struct Series {
    std::vector<modlib::GraphPoint> points;
};
// A scale label of the lower axis: position and 8-character text.
struct ScaleLabel {
    float position;
    char text[8];
};

// The plot's look: graph type and the style bytes the plot routines set.
struct PlotLook {
    uint8_t graph_type = modlib::kLine;
    uint8_t option75 = 0;
    uint8_t option79 = 0;
    uint8_t line_colour = 1;     // also the marker colour
    uint8_t line_style = 0;
    bool bars = false;           // bar plots: bar width 0.8, the fill and drawn as a box
    uint8_t fill_colour = 0;
    uint8_t fill_pattern = 0;
};

// Everything one robust graph needs: titles and axes, the plots with their series and
// legends, and the scale labels. Returns false (nothing drawn) when the series do not fit
// the module work array.
struct RobustGraph {
    const char* title_lines = nullptr;  // three lines of 62 characters
    const char* y_title = "";
    int y_length = 0;
    const char* x_title = "";
    int x_length = 0;
    float y_minimum = 0, y_maximum = 1, y_step = 1;
    float x_minimum = 0, x_maximum = 1;
    bool bar_axes = false;               // the lower axis without ticks, as the bar plots want
    std::vector<Series> series;
    std::vector<PlotLook> looks;
    std::vector<const char*> legends;    // 8 characters each, two lines per plot
    std::vector<ScaleLabel> labels;
};
bool draw_robust_graph(const RobustGraph& graph);

}  // namespace design
