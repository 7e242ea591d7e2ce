// The parts of the response-surface analysis shared by its files: the statistics of the
// model's columns with the correlation matrix in packed storage, the effect names and sheet
// texts, the model's layout, and the tables of the fit.
#pragma once

#include <cstdint>

#include "exp/design_work_area.h"
#include "exp/rsm/rsm_analysis.h"

namespace design {

constexpr int kMaxModelColumns = 50;  // 1 + 3 + 8 + 8 + 28 + 1 at the most
constexpr int kMaxPacked = kMaxModelColumns * (kMaxModelColumns + 1) / 2;
constexpr int kAnovaTableRows = 50;
constexpr int kAnovaTableColumns = 5;
constexpr int kCoefficientColumns = 6;
constexpr int kAnovaLabel = 16;

// In the design work area's cells.
struct RsmColumnStatistics {
    double mean[kMaxModelColumns];
    double sd[kMaxModelColumns];
    double sweep[kMaxPacked];  // the SweepMatrix
    double saved[kMaxPacked];  // its unswept copy
};
RsmColumnStatistics& rsm_statistics();

// In the design work area's texts, below the place of the window stack during the analysis.
struct RsmFitTexts {
    char names[kMaxModelColumns][8];
    char blank[kMaxModelColumns][8];
    char anova_labels[kAnovaTableRows][kAnovaLabel];
    char heading_first[kCoefficientColumns][8];
    char heading_second[kCoefficientColumns][8];
    char cells[kMaxModelColumns * kMaxModelColumns * 8];
};
RsmFitTexts& rsm_fit_texts();

// The model of one analysis.
struct RsmModel {
    int k = 0;
    int cube_blocks = 1;   // B
    int structure = 0;     // s
    int columns = 0;       // p, the response last
    int pairs = 0;         // interaction columns built
    bool complete = true;  // cube and star
    int runs_used = 0;
};

// Steps of the analysis before the fit: the model matrix in the module work array, the
// means, deviations and correlations. A status other than kRsmDone when a column has no
// variance.
RsmModel build_rsm_model(int runs, bool complete, bool interactions);
int16_t correlate_rsm_model(const RsmModel& model);

// The coefficient table of the m swept effects with its headings; df_r the residual degrees
// of freedom (0: no standard errors, t or p).
void regression_coefficient_table(const RsmModel& model, int m, int df_r, float* table);

// The analysis of variance into the table (50 rows of 5 columns, column-major) with its
// labels; its rows, or -1 after a failing sweep.
int rsm_anova_table(const RsmModel& model, int df_r, float* table, int8_t* flags);

// The model's factor f (1-based) as its letter or digit, as the sheets denote it.
char rsm_factor_mark(int f);

}  // namespace design
