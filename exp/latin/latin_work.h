// The Latin design in the family region of the design work area. Its levels, run order
// and run means use the two-level layout (the design saver reads them there): the matrix
// holds the level of every factor in every run, the run order the run shown at each
// position, the responses the run means; the data matrix is the data check's run table.
// The Latin family's own arrays follow: the cases of each run and the level statistics of
// the analysis.
#pragma once

#include <cstdint>

#include "exp/design_work_area.h"
#include "exp/latin/latin_table.h"
#include "exp/twolevel/twolevel_work.h"

namespace design {

// The level statistics of one analysis, by level (1 to 9) and factor (1 to 5), from 0.
struct LevelStatistics {
    double count[kMaxOrder][kMaxLatinFactors];
    double mean[kMaxOrder][kMaxLatinFactors];
    double spread[kMaxOrder][kMaxLatinFactors];  // sum of squares, then the standard deviation
    double level_mean[kMaxLatinFactors];         // the mean of the factor's level means
    double squares[kMaxLatinFactors];            // then the factor's sum of squares
    int16_t levels[kMaxLatinFactors];            // levels with runs, the degrees of freedom + 1
    double residual = 0.0;
    int32_t residual_df = 0;
    bool empty_levels = false;
};

struct LatinWork {
    TwoLevelWork design;
    uint8_t run_counts[kMaxRuns];
    LevelStatistics stats;
};

LatinWork& latin_work();

// Level of factor f (1-based) in run r (1-based), and the run mean.
inline int latin_level(int f, int r) { return latin_work().design.matrix[f - 1][r - 1]; }
inline double& run_mean(int r) { return latin_work().design.response[r - 1]; }
inline int16_t* latin_run_order() { return latin_work().design.run_order; }

// The grand mean and standard deviation of the dependent variable.
double& latin_grand_mean();
double& latin_grand_deviation();

}  // namespace design
