// The parts of the response-surface summary shared by its files: the summary's state for
// one entry (display, run order, the fraction and the model description of the analyses)
// and its actions.
#pragma once

#include <cstdint>

namespace design {

enum RsmAction : int16_t {
    kRsmParameters = 2,
    kRsmNormalPlot = 3,
    kRsmContourPlot = 4,
    kRsmSurfaceData = 5,
};

struct RsmSummaryState {
    int16_t extra_columns = 0;
    int16_t run_order_state = 1;
    int16_t fraction = 1;          // 2**k / F
    int16_t generators = 0;        // fraction generators p
    int16_t model_columns = 0;
    uint8_t interactions = 1;      // two-factor interactions in the model
    int16_t plot_interactions = 2; // 1 NO, 2 YES
    int16_t analysis_order = 2;    // 1 cube only, 2 complete design
    int16_t width_status = 0;      // title width in, analysis status out
    double intercept = 0.0;
};
RsmSummaryState& rsm_summary_state();

bool rsm_summary_analysing();
// The blocks of the design with the star portion counted as one.
int rsm_blocks_with_star();

void show_rsm_design_sheet();
// False after the warning that there is nothing to show (the caller then goes back to the
// menu without drawing the summary again).
bool show_rsm_fraction_generators();
bool show_rsm_block_generators();

// An analysis action: the model, the options, the fit and its sheet, plot or file.
void run_rsm_analysis_action(int16_t action);

}  // namespace design
