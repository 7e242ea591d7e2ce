// The layout of a picture: title lines stacked along an edge, the outer frame, and the plot
// area left when values, legend, titles, axis lines and ticks have their room.
#pragma once

#include "graph/draw/picture.h"

namespace graph_draw {

struct TitleRun {
    int first = 0, count = 0;
    int x = 0, y = 0;
    int sign = 1;           // +1 the stack grows up or rightwards, -1 down or leftwards
    bool vertical = false;  // the lines stand upright along a side edge
    int order = 1;          // +1 from first to last, -1 backwards
};
// Lays out (and draws, when asked) a run of title lines; the position after them.
int stack_titles(const modlib::GraphContext& context, const TitleRun& run, bool draw);

void draw_outer_frame(Picture& p, const modlib::GraphContext& context);
// The plot area and the legend's place; false when no room is left (error 224).
bool layout_plot_area(Picture& p);
// Axis lines, grid, plots, ticks, reference lines and scale values.
void draw_plot_area(Picture& p);

}  // namespace graph_draw
