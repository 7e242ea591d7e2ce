// The tables of a gage study: the statistics of each operator's and each part's cells
// (mean, deviation from the grand mean, minimum, maximum, standard deviation) and the
// analysis of variance of the balanced study by operators, parts, trials and their
// interactions; their computation and their results sheets.
#pragma once

#include <cstdint>
#include <vector>

namespace process {

struct LevelStatistics {
    float mean, deviation, minimum, maximum, sd;  // sd missing for a level of one cell
};

// By operators (factor 0: the P T consecutive cells of each) or by parts (factor 1: the
// cells (m - 1) P + g, m = 1 .. O T), from cells numbered operator, trial, part fastest.
std::vector<LevelStatistics> rr_level_statistics(const float* measurements, int factor, int operators,
                                                 int parts, int trials, double grand_mean);

// Rows 1 to 7: operators, parts, trials, operators by parts, operators by trials, parts by
// trials, the three-way interaction; row 9 the total (row 8 the separator).
constexpr int kAnovaRows = 9;
struct RRAnova {
    double ss[kAnovaRows] = {};
    int32_t df[kAnovaRows] = {};
};

// The partition of SS_total = s^2 (N - 1) by the means of the levels and combinations.
RRAnova rr_anova_table(const float* measurements, int operators, int parts, int trials,
                       double grand_mean, double sd);

// The two sheets by operator and by part; the analysis of variance sheet.
void rr_descriptives();
void rr_anova();

}  // namespace process
