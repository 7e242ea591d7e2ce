// The expected S/N under optimum conditions: every factor at its best level (or one set by
// hand), its effect and standard error, and the S/N expected from the factors kept in the
// model; for an accumulation analysis the effects and expected values as omegas (logits),
// one column per interval. The F1 menu excludes or includes an effect and sets a level.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_work_area.h"
#include "exp/robust/analysis_parts.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_texts.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/pick_lists.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using namespace modlib;

// Finds the best or hand-set level of each factor, its effect, and the value expected when the
// effects still in the model are added to the mean. Two loops follow one pattern: build the table,
// show it, and after F1 apply the menu's choice and build again, until the sheet is left.
// run_optimum_sheet works on S/N level means and takes its standard errors from the analysis of
// variance; optimum_conditions works on cumulative percents turned into logits. The sign of
// effect_state says whether an effect counts, and the automatic flag asks for one fresh choice of
// levels.
constexpr const char* kMoveCursor = " First move cursor over desired effect.";
constexpr const char* kExcluded = "* - effect excluded from model";

int k_factors() { return factor_count_of_analysis(); }
// Factors and levels count from 1 here while the tables are indexed from 0. The clamp keeps a
// level loop at one pass or more and inside tables of kMaxLevel entries.
int levels_of(int f) { return std::clamp<int>(robust_run_table().factor_levels[f - 1], 1, kMaxLevel); }
// A positive state is an effect in the model. Excluding it flips the sign and keeps the size, so
// including it again restores the old value.
bool estimated(int f) { return robust_run_table().effect_state[f - 1] > 0; }

// The best level of f: the highest mean among the levels with runs, the lowest level on a tie.
int best_level(int f) {
    const RobustAnalysisTables& a = robust_analysis_tables();
    int best = 0;
    for (int level = 1; level <= levels_of(f); ++level) {
        if (a.level_count[f - 1][level - 1] <= 0.0f) continue;
        // The strict comparison keeps the earlier level on a tie: means 12, 15, 15 give level 2.
        if (best == 0 || a.level_mean[f - 1][level - 1] > a.level_mean[f - 1][best - 1]) best = level;
    }
    // With no runs at any level the answer is 1, so callers can index with it.
    return best > 0 ? best : 1;
}

// 1 exclude or include, 2 set at the optimum, 3 set by hand, 0 nothing.
int optimum_effect_menu(int w, int16_t& row) {
    const int k = k_factors();
    BoxMenu box;
    box.width = 30;
    box.height = 5;
    box.items = {w <= k && estimated(w) ? "e - Exclude effect" : "i - Include effect", "o - set effect at Optimum",
                 "s - Set effect manually"};
    const int choice = choose_in_box(box);
    // On the rule or the total row there is no factor to exclude or to set by hand. Choice 2
    // passes, because it picks the levels of all factors anew.
    if ((choice == 1 || choice == 3) && w > k) {
        beep_times(1);
        show_message_wait_key(int(std::strlen(kMoveCursor)), kMoveCursor);
        // The cursor goes to the last factor, so the sheet reopens on an effect and the user can
        // press F1 again.
        row = int16_t(k);
        return 0;
    }
    return choice;
}

// The level of factor w chosen in the level list; false after Esc.
bool pick_level(int w, uint8_t& level) {
    // The labels lie back to back in cells of 8 characters, the layout handed to the pick list as
    // one block.
    static char labels[kMaxLevel][8];
    const int n = levels_of(w);
    for (int l = 1; l <= n; ++l) level_label(w, l, labels[l - 1]);
    clear_cells(1, 1, 1);
    constexpr const char* kTitle = " SELECT LEVEL FOR THIS FACTOR ";
    int16_t current = int16_t(std::clamp<int>(level, 1, n));
    // Any nonzero answer leaves the caller's level as it was.
    if (pick_name_grid(&labels[0][0], n, 1, current, kTitle, int(std::strlen(kTitle))) != 0) return false;
    level = uint8_t(std::clamp<int>(current, 1, n));
    return true;
}

// The effect of row w back in the model, with the residual as pooling changes it.
void include(int w, bool with_residual) {
    if (w < 1 || w > k_factors() || estimated(w)) return;
    int8_t& state = robust_run_table().effect_state[w - 1];
    state = int8_t(-state);
    // An excluded effect's sum of squares sits in the residual, so it is taken out again here.
    // With a residual of 30 and a factor sum of 12, excluding gives 42 and including brings back
    // 30.
    if (with_residual) anova_model().residual -= robust_analysis_tables().factor_ss[w - 1];
}

// Toggles row w between in and out of the model. Rows that are not factors are ignored, so the
// cursor may stand on the rule or the total row.
void exclude_or_include(int w, bool with_residual) {
    if (w < 1 || w > k_factors()) return;
    if (!estimated(w)) {
        include(w, with_residual);
        return;
    }
    int8_t& state = robust_run_table().effect_state[w - 1];
    state = int8_t(-state);
    if (with_residual) anova_model().residual += robust_analysis_tables().factor_ss[w - 1];
}

// The menu's change of the model for row w; `chosen` is the table of chosen levels.
void apply_menu(int item, int w, bool& automatic, uint8_t* chosen, bool with_residual) {
    if (item == 1) {
        exclude_or_include(w, with_residual);
    } else if (item == 2) {
        // This asks the next table build to choose every factor's level again, so levels set by
        // hand for other factors are replaced too. The row's own effect also returns to the model
        // if it was excluded.
        automatic = true;
        include(w, with_residual);
    } else if (item == 3 && w >= 1 && w <= k_factors()) {
        // After Esc an excluded effect stays excluded, because the return comes before include.
        if (!pick_level(w, chosen[w - 1])) return;
        include(w, with_residual);
    }
}

void optimum_headings() {
    RobustAnalysisTables& a = robust_analysis_tables();
    set_field_text(a.heading_first[0], 8, "");
    set_field_text(a.heading_second[0], 8, " Level  ");
    set_field_text(a.heading_first[1], 8, "Effect  ");
    set_field_text(a.heading_second[1], 8, "Size    ");
    set_field_text(a.heading_first[2], 8, "Standard");
    set_field_text(a.heading_second[2], 8, " Error  ");
    set_title_line(1, "Expected S/N Ratio under Optimum Conditions");
    mu_sigma_line(sheet_text_block().titles[1]);
    set_row_caption("Factor");
}

// Draws a rule through the sheet by filling both label parts with the rule character and the
// numeric cells with the special rule value.
void separator_row(int row, int columns) {
    RobustAnalysisTables& a = robust_analysis_tables();
    std::memset(a.group_labels[row], kRuleChar, kGroupLabel);
    std::memset(a.row_labels[row], kRuleChar, 8);
    for (int c = 0; c < columns; ++c) a.sheet_cells[c][row] = rule_cell();
}

// Shows the sheet of the cells (rows of `rows_declared`) until it is left (false) or F1
// was pressed (true); the labels are the group and row labels together.
bool optimum_sheet(float* cells, int rows_declared, int rows, int columns, int width, int16_t& row, int16_t& column) {
    combine_labels(rows, kGroupLabel);
    ScrollSheetCall call = analysis_sheet_call(cells, rows_declared, rows, columns, combined_labels(),
                                               kCombinedLabel + 1, width);
    call.options = kSheetFunctionKeys | kSheetFlagFormats | kSheetRules;
    call.key_hint = hint_options_effects;
    call.row = row;
    call.column = column;
    for (;;) {
        if (show_scrollsheet(call) == 1) return false;
        row = call.row;
        // The column can come back negative; its size is the position, so the sign is dropped
        // before it is used again.
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out == host::kScanF1) return true;
        // Any other key that ends the display reopens the same sheet at the same place.
        call.row = row;
        call.column = column;
    }
}

}  // namespace

// Fills one row per factor, then a rule and the expected S/N, and returns the number of rows. With
// a mean of 20 and effects of 3 and -1, the second excluded, the expected value is 23. It reads
// the residual and its degrees of freedom, so the model must be up to date before the call.
int build_optimum_table(bool& automatic) {
    RobustAnalysisTables& a = robust_analysis_tables();
    const AnovaModel& m = anova_model();
    const int k = k_factors();
    const double mean = eta_mean();
    double expected = mean;
    bool excluded = false;
    for (int f = 1; f <= k; ++f) {
        const int row = f - 1;
        if (automatic) a.chosen_level[f - 1] = uint8_t(best_level(f));
        // A level kept from an earlier choice is forced into this factor's range before it indexes
        // the tables.
        const int level = std::clamp<int>(a.chosen_level[f - 1], 1, levels_of(f));
        const float count = a.level_count[f - 1][level - 1];
        level_label(f, level, a.row_labels[row]);
        effect_label(f, a.group_labels[row]);
        a.sheet_cells[0][row] = float(level);
        const double effect = a.level_mean[f - 1][level - 1] - mean;
        a.sheet_cells[1][row] = count > 0.0f ? float(effect) : missing_cell();
        if (!estimated(f)) {
            // An excluded effect still shows its level and size, but has no standard error and
            // adds nothing to the expected value.
            a.sheet_cells[2][row] = empty_cell();
            excluded = true;
            continue;
        }
        // The level mean is a mean over its runs' replicated observations.
        const double observations = double(count) * std::max<int>(robust_request().replicates, 1);
        // The error variance is divided by the observations behind the level mean. Residual 12 on
        // 6 degrees of freedom gives 2; 4 runs with 2 replicates give 8 observations, so the error
        // is the root of 0.25, or 0.5. Without error degrees of freedom or runs the cell is
        // missing.
        a.sheet_cells[2][row] = m.residual > 0.0 && m.error_df > 0.0 && count > 0.0f
                                    ? float(std::sqrt((m.residual / m.error_df) / observations))
                                    : missing_cell();
        if (count > 0.0f) expected += effect;
    }
    // Cleared after one use, otherwise the next build would overwrite a level the user has just
    // set by hand.
    automatic = false;
    std::memset(a.column_formats, 0, sizeof a.column_formats);
    a.column_formats[0] = -8;  // whole numbers
    separator_row(k, 3);
    set_field_text(a.group_labels[k + 1], kGroupLabel, "Expected S/N");
    set_field_text(a.row_labels[k + 1], 8, "");
    a.sheet_cells[0][k + 1] = a.sheet_cells[2][k + 1] = empty_cell();
    a.sheet_cells[1][k + 1] = float(expected);
    optimum_headings();
    set_title_line(3, excluded ? kExcluded : "");
    return k + 2;
}

void run_optimum_sheet(int16_t& title_width, bool& automatic) {
    AnovaModel& m = anova_model();
    RobustAnalysisTables& a = robust_analysis_tables();
    const int width = std::max<int>(title_width, 43);
    for (;;) {
        // Runs on each pass because the menu may have changed the model, and before the optimum
        // table, which reads the residual.
        build_anova_table();
        const int rows = build_optimum_table(automatic);
        if (!optimum_sheet(&a.sheet_cells[0][0], kSheetRows, rows, 3, width, m.row, m.column)) return;
        // The row is copied first, since the menu may move m.row while the choice still belongs to
        // the old row.
        const int w = m.row;
        const int item = optimum_effect_menu(w, m.row);
        apply_menu(item, w, automatic, a.chosen_level, true);
    }
}

void optimum_conditions(uint8_t separators) {
    RobustAnalysisTables& a = robust_analysis_tables();
    const int k = k_factors(), n = dependent_count_of_analysis();
    static uint8_t chosen[kMaxRobustFactors];
    static double grand[kMaxIntervals];
    reset_effect_states();
    for (int f = 0; f < kMaxRobustFactors; ++f) chosen[f] = 1;
    bool automatic = true;
    int16_t row = 1, column = 1;
    // The first table row of each factor in the marginal means table.
    int first_row[kMaxRobustFactors];
    for (int f = 1, r = 0; f <= k; ++f) {
        // With separators each factor takes one extra row: a first factor of 3 levels puts the
        // second at row 4, without them at row 3.
        first_row[f - 1] = r;
        r += levels_of(f) + (separators ? 1 : 0);
    }
    // The cumulative-percent means, kept while the cells take the table of this sheet.
    static float kept[kSheetColumns][kSheetRows];
    std::memcpy(kept, a.sheet_cells, sizeof kept);
    for (;;) {
        if (automatic) {
            double q[kMaxIntervals] = {};
            for (int j = 0; j < n; ++j) grand[j] = 0.0;
            for (int f = 1; f <= k; ++f) {
                // Lower than any percent, so the first level is taken at once, even one whose
                // cells are all missing and whose mean stays 0.
                double best = -9.0e30;
                for (int level = 1; level <= levels_of(f); ++level) {
                    const int r = first_row[f - 1] + level - 1;
                    double mu = 0.0, count = 0.0;
                    for (int j = 1; j <= n; ++j) {
                        const float v = kept[j][r];
                        if (!single_not_missing(v)) continue;
                        count += 1.0;
                        // A running mean over the intervals that are present: 20, 50, 80 gives 20,
                        // 35, 50. The level with the highest average cumulative percent wins, and
                        // the lower level on a tie.
                        mu += (v - mu) / count;
                        q[j - 1] += 1.0;
                        // The same method gives each interval's mean over all level rows of all
                        // factors, each row counting once whatever its number of runs.
                        grand[j - 1] += (v - grand[j - 1]) / q[j - 1];
                    }
                    if (mu > best) {
                        best = mu;
                        chosen[f - 1] = uint8_t(level);
                    }
                }
            }
            for (int j = 0; j < n; ++j) {
                const double g = grand[j] / 100.0;
                // Percent to logit: 80 gives 10 log10(4), about 6.02, and 50 gives 0. At 0 or 100
                // the logit is infinite, so NaN marks the interval and later shows as missing.
                grand[j] = g > 0.0 && g < 1.0 ? 10.0 * std::log10(g / (1.0 - g)) : std::nan("");
            }
        }
        bool excluded = false;
        double expected[kMaxIntervals];
        for (int j = 0; j < n; ++j) expected[j] = grand[j];
        for (int f = 1; f <= k; ++f) {
            const int level = chosen[f - 1];
            const int r = first_row[f - 1] + level - 1;
            effect_label(f, a.group_labels[f - 1]);
            if (!estimated(f)) excluded = true;
            level_label(f, level, a.row_labels[f - 1]);
            a.optimum_cells[0][f - 1] = float(level);
            for (int j = 1; j <= n; ++j) {
                const float v = kept[j][r];
                const double p = double(v) / 100.0;
                float omega = missing_cell();
                if (single_not_missing(v) && p > 0.0 && p < 1.0) omega = float(10.0 * std::log10(p / (1.0 - p)));
                a.optimum_cells[j][f - 1] = omega;
                // Each kept effect adds its distance from the mean: mean 2 with omegas 6 and 3
                // gives 2 + 4 + 1 = 7. Where either value is missing the factor is left out of
                // that interval.
                if (estimated(f) && single_not_missing(omega) && !std::isnan(grand[j - 1]))
                    expected[j - 1] += omega - grand[j - 1];
            }
        }
        auto blank_row = [&](int r, const char* label, const double* values) {
            set_field_text(a.group_labels[r], kGroupLabel, label);
            set_field_text(a.row_labels[r], 8, "");
            a.optimum_cells[0][r] = empty_cell();
            for (int j = 1; j <= n; ++j)
                a.optimum_cells[j][r] = std::isnan(values[j - 1]) ? missing_cell() : float(values[j - 1]);
        };
        // Below the k factors come a rule, the mean, a second rule and the expected value, hence
        // the k + 4 rows passed to the sheet.
        for (int j = 0; j <= n; ++j) a.optimum_cells[j][k] = a.optimum_cells[j][k + 2] = rule_cell();
        std::memset(a.group_labels[k], kRuleChar, kGroupLabel);
        std::memset(a.row_labels[k], kRuleChar, 8);
        blank_row(k + 1, "Mean S/N", grand);
        std::memset(a.group_labels[k + 2], kRuleChar, kGroupLabel);
        std::memset(a.row_labels[k + 2], kRuleChar, 8);
        blank_row(k + 3, "Expected S/N", expected);
        automatic = false;
        std::memset(a.column_formats, 0, sizeof a.column_formats);
        a.column_formats[0] = -8;  // whole numbers
        set_title_line(1, "Effect Sizes and Expected S/N Ratios (Logits/Omegas)");
        set_title_line(2, "(Mean Logit/Omega are shown)");
        set_title_line(3, excluded ? kExcluded : "");
        if (!optimum_sheet(&a.optimum_cells[0][0], kOptimumRows, k + 4, n + 1, 52, row, column)) return;
        const int w = row;
        // The last argument is false because this sheet shows no standard errors, so the residual
        // is left alone.
        apply_menu(optimum_effect_menu(w, row), w, automatic, chosen, false);
    }
}

}  // namespace design
