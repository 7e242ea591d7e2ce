// The robust (Taguchi) design family of the design module as the main program runs it: the
// robust design panel, then by the request's mode the design summary of a generated array
// or the results menu of an analysed experiment.
#pragma once

namespace design {

// 0 to go on, 1 back to the design start panel.
int robust_design_panel();

// What follows the panel: robust_design_summary in generate mode, robust_results_menu in
// analysis mode; 1 (back to the panel).
int robust_design_screen();

}  // namespace design
