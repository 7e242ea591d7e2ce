// GENERAL/LAYOUT: the four axes (scale type and scaling, limits and step, scale values and
// their format, ticks, axis lines), the eleven title lines, the global settings and one
// graph type for all plots, with a small picture of the graph that follows the settings.
#pragma once

#include "graph/ui/form_menu.h"

namespace graph_lay {

constexpr int kGeneralFields = 119;
constexpr int kGeneralGraphTypeField = 39;

// Once before the first screen: bindings, the protection of the automatic scales' fields.
void prepare_general_screen();
// Runs the screen once; the key hook sets the next state.
void edit_general_layout();

// The scale's Max, Step and Min fields protected while it is automatic, its Scale type
// field while it is automatic and has no data (scales 0 left Y, 1 X, 2 right Y).
void protect_scale_fields(int scale);

}  // namespace graph_lay
