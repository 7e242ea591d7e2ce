// The runs of a robust design: the level of every factor in every run (a generated array,
// or the combinations found in an experiment's data), the observations and S/N value of
// each run, the cumulative counts of an accumulation analysis, the statistics of the
// dependent variables, and the run order of the design sheet. Runs and factors count from 1
// in the accessors' arguments.
#pragma once

#include <cstdint>

namespace design {

constexpr int kMaxRobustFactors = 65;
constexpr int kMaxRobustRuns = 100;
constexpr int kMaxIntervals = 10;
constexpr int kMaxRobustDependents = 200;
constexpr int kMaxRunReplicates = 128;
constexpr int kMaxLevel = 9;

struct RobustRunTable {
    uint8_t run_level[kMaxRobustFactors][kMaxRobustRuns];  // [f - 1][r - 1]: 1 to 9, 0 none
    uint8_t factor_levels[kMaxRobustFactors];              // the highest level of the factor
    uint8_t run_replicates[kMaxRobustRuns];                // observations of the run
    double run_sn[kMaxRobustRuns];                         // mean ETA (type 6: total count)
    uint8_t run_order[kMaxRobustRuns];                     // the run shown at each position
    float interval_cumulative[kMaxIntervals][kMaxRobustRuns];  // counts of intervals 1 to i
    // Entry i - 1 dependent variable i, entry n the ETA of all observations.
    double dependent_mean[kMaxRobustDependents + 1];
    double dependent_sd[kMaxRobustDependents + 1];
    uint8_t case_codes[kMaxRobustFactors];                 // the case being read
    // +f while the effect of factor f is estimated, -f while it is pooled into the error
    // (excluded from the optimum); +f for every factor after each S/N pass.
    int8_t effect_state[kMaxRobustFactors];
};

RobustRunTable& robust_run_table();

inline uint8_t& run_level(int factor, int run) {
    return robust_run_table().run_level[factor - 1][run - 1];
}

// Every factor counts as estimated.
void reset_effect_states();

}  // namespace design
