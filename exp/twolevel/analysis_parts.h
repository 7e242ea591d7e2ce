// The work data of one two-level analysis, shared by its files: the effect table with the
// effect labels and order, the analysis-of-variance table, and the computation of every
// effect's estimate and sum of squares.
#pragma once

#include <cstdint>

#include "exp/design_work_area.h"
#include "exp/twolevel/twolevel_work.h"

namespace design {

constexpr int kMaxEffects = 561;   // 11 + 55 + 165 + 330
constexpr int kLabelLength = 11;
constexpr int kAnovaRows = 69;
constexpr int kAnovaColumns = 5;

struct AnalysisCells {
    double estimate[kMaxEffects];        // the effect table: estimates, then
    double sum_of_squares[kMaxEffects];  // sums of squares (column 2 of 561 rows)
    double work[kMaxEffects];
    float anova[kAnovaColumns][kAnovaRows];
    float sorted[kMaxEffects];
    float companion[kMaxEffects];
    int16_t order[kMaxEffects];          // EffectOrder
    uint8_t confounded[kMaxEffects];     // the effect's column is constant within each block
};
static_assert(offsetof(AnalysisCells, sum_of_squares) == sizeof(double) * kMaxEffects);

struct AnalysisTexts {
    char labels[kMaxEffects][kLabelLength];
    char saved_labels[kMaxEffects][kLabelLength];
    char anova_labels[kAnovaRows][kLabelLength];
    char heading_first[kAnovaColumns][8];
    char heading_second[kAnovaColumns][8];
    char cells[kMaxEffects * 2 * 16];
};

AnalysisCells& analysis_cells();
AnalysisTexts& analysis_texts();

// What the computation found.
struct EffectSummary {
    int count = 0;            // effects computed (all orders up to the maximum)
    int k = 0;
    int runs = 0;
    int blocks = 1;
    double total_squares = 0; // s**2 (N - 1)
    double block_squares = 0; // between the blocks
    uint8_t balanced = 1;
};

// The largest interaction order: k up to 9 factors, 4 beyond.
int maximum_order(int k);
int effect_count(int k);

// The sign of the effect's column in the run (1-based).
int effect_sign(const TwoLevelWork& work, const EffectList& effect, int run);

// The factors of effect `index` (0-based) of the analysis of variance's model: the main
// effects, then the two-factor interactions in the order of the effect table.
EffectList model_effect(int index, int k);

// Every effect's estimate and sum of squares from the runs in the work area, its label and
// its confounding with blocks; the progress bar counts the effects.
EffectSummary compute_effects();

// The effect's label (letters or numbers, a main effect of an analysed file with ":" and
// its variable's name), 11 characters.
void make_effect_label(const EffectList& effect, bool letters, char* label11);

}  // namespace design
