// The response-surface analysis: the least-squares fit of the second-order model (cube and
// star portions) or of the first-order model with a curvature check (cube portion only) by
// sweeping the correlation matrix of the model's columns, with the alias matrix, the
// parameter estimates and the analysis of variance with partial sums of squares.
#pragma once

#include <cstdint>

namespace design {

// The status the analysis leaves in the caller's width word.
enum RsmStatus : int16_t {
    kRsmDone = 0,           // also after " Estimation failed ..."
    kRsmInversionError = 1,
    kRsmNoColumnVariance = 2,
    kRsmTooFewRuns = 3,
    kRsmNoErrorSquares = 4,
};

// What the summary hands over: the action (2 the three sheets; 3, 4 and 5 the fit alone),
// the runs, its column count (not used), whether interaction columns may be built, the
// title width (in) and status (out), the analysis (2 complete, 1 cube portion only) and
// the fitted intercept (out).
struct RsmAnalysisCall {
    int16_t action = 2;
    int16_t runs = 0;
    int16_t columns = 0;
    uint8_t interactions = 1;
    int16_t width_status = 0;
    int16_t analysis = 2;
    double intercept = 0.0;
};

// True when a fit was made; for the actions 3 to 5 its coefficient table (B, its standard
// error, Beta, its standard error, t and p of every model column, column-major) then stands
// at the start of the module work array, with the model's layout in the design flag block.
bool rsm_analysis(RsmAnalysisCall& call);

// The 28-character line "mu = mean    sigma = sd" into the output line; the next column.
int put_mean_sigma_line(double sigma, double mean);

}  // namespace design
