// The small picture of a graph on the left of the general layout screen (columns 0 to 21,
// rows 2 to 10): scale-value glyphs, axis lines, major ticks, grid and a sketch of the
// graph type, each setting with its own cells and characters.
#pragma once

#include "graph/ui/form_menu.h"

namespace graph_lay {

// Axis groups: 0 left Y, 1 lower X, 2 right Y, 3 top X.
void draw_scale_value_glyphs(int group);
void draw_axis_line(int group);
void draw_major_ticks(int group);
// The graph area blanked, the grid and the graph-type sketch drawn again.
void redraw_graph_area();

// The whole picture: the extra drawing of the general layout screen.
void draw_general_preview(graph_ui::FormMenu& menu);

}  // namespace graph_lay
