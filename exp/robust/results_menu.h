// The results menu of an analysed robust-design experiment.
#pragma once

namespace design {

// Runs the menu until Esc: 1 (back to the panel).
int robust_results_menu();

}  // namespace design
