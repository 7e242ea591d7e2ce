// The "Graph of Main Effects" of a Latin design: for every design factor a line through its
// level means side by side along one X axis, the grand mean as a segment over each
// factor's block and separators between the blocks, filled into the graph description and
// handed to the graph programs.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace design {

// Where the series lie: k factor series, then the grand-mean and the separator series, one
// point block each in the module work array.
struct MainEffectsSeries {
    modlib::PointBlock* blocks[7] = {};
    int points[7] = {};   // the points to draw of each series
    int series = 0;       // k + 2
};

// What the graph shows besides the series.
struct MainEffectsCall {
    int order = 0;
    int factors = 0;
    const char* y_title = "";   // the dependent variable's name, 8 characters
    int y_length = 8;
    const char* x_title = "Level";
    int x_length = 5;
    float y_min = 0, y_max = 0, y_step = 1;
    float x_min = 0.5f, x_max = 0;
    const char (*level_labels)[8] = nullptr;  // by factor and level, a separator after each factor
    const char (*series_names)[8] = nullptr;  // the factors' names
    const char* titles = nullptr;             // three lines of 62 characters
};

// The series of the level means (the factor's level means by level; a missing mean breaks
// the line) with the scaled Y range; then the graph.
void plot_main_effects(const double (*level_means)[5], const bool (*present)[5], MainEffectsCall& call,
                       double grand_mean);

// Fills the description and runs the graph programs.
void main_effects_graph(const MainEffectsSeries& series, const MainEffectsCall& call);

// The titles and the axes record of the graph.
void main_effects_titles(const MainEffectsCall& call);

}  // namespace design
