// The signal-to-noise pass over the open data file: each valid case is one observation,
// its factor variables (the first variable list) name its run, its dependent variables
// (the second list) give one S/N value by the problem type; per run the mean S/N and the
// observations, per dependent variable the mean and standard deviation, all with running
// (updating) sums in one sequential pass.
#pragma once

#include <cstdint>
#include <string>

namespace design {

enum SnResult : int16_t {
    kSnDone = 0,
    kSnTooManyRuns = 1,
    kSnNoVariance = 2,
    kSnUnequalRuns = 3,
    kSnTooFewCases = 4,
    kSnInvalidRange = 5,
    kSnRepeatedRun = 6,
    kSnTooManyReplicates = 8,
    kSnNotComputable = 9,   // a fraction defective of 0 or 1: no finite S/N for its run
    kSnTooManyFactors = 10, // the factors' degrees of freedom exceed what the runs hold
    kSnBroken = 99,
};

struct SnPass {
    int16_t invalid_codes = 0;  // 1 when a case was left out for an invalid factor code
    int16_t result = kSnDone;
    int16_t run = 0;            // kSnNotComputable: the run and the case
    int32_t case_number = 0;
    int16_t degrees = 0;        // kSnTooManyFactors: the factors' degrees of freedom
};

// The levels of factor f that some run holds.
int present_levels(int factor);

// Reads the factor and dependent variables of the design work area's lists (the counts
// from the case block and the robust request) through the case selection and the weight.
SnPass compute_sn_ratios();

// The run of the case's codes among runs 1 to `runs`, or a new one (runs then grows):
// kSnDone with the run, kSnTooManyRuns beyond 100 runs, kSnTooManyReplicates beyond 128
// observations of one run.
int16_t match_run(const uint8_t* codes, int factors, int16_t& runs, int& run);

// The panel's message of a result (empty for none).
std::string sn_result_message(const SnPass& pass);

}  // namespace design
