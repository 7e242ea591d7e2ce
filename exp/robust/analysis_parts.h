// The parts of the robust-design analysis shared by its files: the cell codes, the labels
// of effects and levels, the title line of the S/N statistics, the sheet call of the
// analysis tables, and the analysis of variance and optimum steps that the marginal means
// hand over to.
#pragma once

#include <bit>
#include <cstdint>

#include "exp/robust/effects_anova.h"
#include "modlib/stats/result_markers.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {

inline float missing_cell() { return std::bit_cast<float>(modlib::kMissingBits); }
inline float empty_cell() { return std::bit_cast<float>(modlib::kEmptyBits); }
inline float rule_cell() { return std::bit_cast<float>(modlib::kRuleBits); }
constexpr char kRuleChar = char(0xC4);

int factor_count_of_analysis();
int dependent_count_of_analysis();
// ETA of all observations: its mean and standard deviation (entry n of the run table).
double eta_mean();
double eta_sd();
int32_t valid_observations();

// "{f}NAME" for an estimated effect, "  *NAME" for a pooled one, 12 characters.
void effect_label(int factor, char* label12);

// "µ = mean    σ = sd" into the title line (62 characters); the column after it.
int mu_sigma_line(char* line62);

// The sheet of the analysis cells with `rows` rows and `columns` columns, the row labels
// `label_length` wide; the caller sets the options and hints.
modlib::ScrollSheetCall analysis_sheet_call(float* cells, int rows_declared, int rows, int columns,
                                            char* labels, int label_length, int title_width);

// The combined row labels of the analysis sheets: the group label and the row label.
constexpr int kCombinedLabel = kGroupLabel + 8;
char* combined_labels();
void combine_labels(int rows, int group_width);

// The rows' sums of squares and degrees of freedom and the residual of the model that the
// effect states and `model`'s interaction hold; `adjusted` when unbalanced runs made them
// come from a least-squares fit.
struct ModelSquares {
    double factor_ss[kMaxRobustFactors] = {};
    double factor_df[kMaxRobustFactors] = {};
    double interaction_ss = 0.0;
    double interaction_df = 0.0;
    double residual = 0.0;
    double error_df = 0.0;
    bool adjusted = false;
};
ModelSquares model_squares(const AnovaModel& model);

// The analysis of variance of choices 5 and 6 (steps after the marginal means).
void run_analysis_of_variance(int16_t choice, int16_t& title_width);
// Rebuilds the analysis-of-variance table from the current model; its row count.
int build_anova_table();
// The expected S/N table of problem types 0 to 5; its row count. `automatic` chooses every
// factor's best level.
int build_optimum_table(bool& automatic);
// The optimum sheet until it is left: F1 changes the model (and builds again).
void run_optimum_sheet(int16_t& title_width, bool& automatic);

}  // namespace design
