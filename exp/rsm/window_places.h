// The two places of the window stack's save buffer while the response-surface procedures
// run: its usual place at the top of the module work array, and the upper part of the
// design work area while the analysis and the contour plot need the whole module work array.
#pragma once

namespace design {

void window_stack_into_design_area();
void window_stack_to_module_array();

}  // namespace design
