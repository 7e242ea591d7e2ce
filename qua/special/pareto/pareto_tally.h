// The Pareto analysis's categories: for raw data the cases counted by their category code
// (the codes typed, in the sample-code table), for aggregated data one category per case
// with its value; their mean and standard deviation, and the ranked order that the results
// screen sorts. The analysed variable is the sample statistics' measurement variable, and
// the mean and standard deviation are also left in its grand slots for the printed report.
#pragma once

#include <cstdint>

namespace qua {

constexpr int kParetoCategories = 500;

struct ParetoTally {
    double values[kParetoCategories] = {};       // place k: the k-th category
    int32_t case_numbers[kParetoCategories] = {};  // aggregated data: each category's case
    int32_t tabulated = 0;   // raw: observations matched to a code; aggregated: categories
    int16_t categories = 0;  // n
    double mean = 0;
    double deviation = 0;    // divisor n
    int16_t order[kParetoCategories] = {};       // position r: the category ranked r (1-based)
};

ParetoTally& pareto_tally();

// Outcomes of a tabulation.
constexpr int16_t kParetoTooMany = 1;       // warning: aggregated data, the first 500 kept
constexpr int16_t kParetoNegative = 2;      // warning: negative values ignored
constexpr int16_t kParetoAllEqual = 1;      // error
constexpr int16_t kParetoTooFew = 2;        // error
constexpr int16_t kParetoMeanNotAbove0 = 3; // error
constexpr int16_t kParetoReadFailed = 99;   // error: read error or user break

// One pass over the data file for the chart options' Pareto input mode. Returns 0.
int tabulate_pareto_categories(int16_t& warning, int16_t& error);

}  // namespace qua
