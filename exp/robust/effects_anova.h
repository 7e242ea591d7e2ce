// The analysis of a robust-design experiment from its run table: per factor and level the
// runs, the mean S/N and the spread of the run S/N values (for an accumulation analysis per
// interval the frequencies, percentages or omegas); the marginal means table; the analysis
// of variance with effects pooled into the error by the user and one two-way interaction;
// the expected S/N under optimum conditions; and the level statistics for the plots.
#pragma once

#include <cstdint>

#include "exp/robust/run_table.h"

namespace design {

constexpr int kSheetRows = 128;
constexpr int kSheetColumns = 27;
constexpr int kOptimumRows = 80;
constexpr int kGroupLabel = 12;

// The items of the results menu that the routine serves.
enum AnalysisChoice : int16_t {
    kMarginalMeans = 4,
    kAnalysisOfVariance = 5,
    kOptimumConditions = 6,
    kPlotStatistics = 7,
};

// The display modes of an accumulation analysis.
enum DisplayMode : int16_t {
    kRawFrequencies = 1,
    kCumulativeFrequencies = 2,
    kRawPercent = 3,
    kCumulativePercent = 4,
    kOmegas = 5,
};

struct RobustAnalysisTables {
    float level_count[kMaxRobustFactors][kMaxLevel];
    double level_mean[kMaxRobustFactors][kMaxLevel];
    double level_spread[kMaxRobustFactors][kMaxLevel];
    double mean_of_level_means[kMaxRobustFactors];
    double factor_ss[kMaxRobustFactors];
    float previous_cumulative[kMaxRobustRuns];
    uint8_t chosen_level[kMaxRobustFactors];
    float pair_count[kMaxLevel][kMaxLevel];
    double pair_mean[kMaxLevel][kMaxLevel];   // column-major: [b - 1][a - 1]
    double pair_spread[kMaxLevel][kMaxLevel];
    float sheet_cells[kSheetColumns][kSheetRows];
    float optimum_cells[kSheetColumns][kOptimumRows];
    char row_labels[kSheetRows][8];
    char group_labels[kSheetRows][kGroupLabel];
    int8_t column_formats[kSheetColumns];
    char heading_first[kSheetColumns][8];
    char heading_second[kSheetColumns][8];
    char pair_titles[3][62];
    char pair_headings[2][kMaxLevel][8];
    char pair_rows[kMaxLevel][8];
    char cell_texts[kSheetColumns * kSheetRows * 8];
    // False until a computation has filled the tables, and after one that refused the
    // design: nothing stale is shown or plotted.
    bool valid;
};
RobustAnalysisTables& robust_analysis_tables();

// The analysis of variance's error term, kept between the steps of one call.
struct AnovaModel {
    double residual = 0.0;
    double error_df = 0.0;
    int16_t first = 0;          // the interaction's factors, 0 none
    int16_t second = 0;
    double interaction_ss = 0.0;
    bool interaction = false;
    bool some_pooled = false;
    bool adjusted = false;      // the sums of squares come from a least-squares fit
    int16_t row = 1;
    int16_t column = 1;
};
AnovaModel& anova_model();

// All by reference: the menu item, the title width carried from table to table, the
// display mode of an accumulation analysis (others ignore it), and the separators flag
// (1 when the marginal means table has a separator row after each factor). False when the
// design was refused (too many rows): the tables are then not valid.
bool robust_effects_anova(int16_t choice, int16_t& title_width, int16_t display_mode, uint8_t& separators);

// The levels of factor f with runs, and its degrees of freedom (present levels - 1).
int factor_degrees(int factor);

// The 8-character label of level L of factor f: its value label, else the number from
// column 4.
void level_label(int factor, int level, char* label8);
// The factor variable's name without blanks, 8 characters.
void factor_name(int factor, char* name8);

// The key hint " F1-options " of the analysis-of-variance and optimum sheets.
int hint_options_effects(uint8_t show);

// The expected S/N table of an accumulation analysis, from the cumulative-percent marginal
// means just computed.
void optimum_conditions(uint8_t separators);

}  // namespace design
