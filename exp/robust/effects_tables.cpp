// The level statistics and the marginal means table of a robust-design analysis, and what
// the analysis sheets share: labels, the S/N title line and the sheet call.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/robust/analysis_parts.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_texts.h"
#include "exp/robust/sn_ratios.h"
#include "exp/twolevel/sheet_texts.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using namespace modlib;

// Turns the run table into level statistics per factor and lays them out as the marginal means
// sheet. robust_effects_anova drives the work: for each interval, or once for S/N values,
// pass_over_runs gathers counts, means and squares, and factor_rows turns them into cells, sums of
// squares and a shrinking residual. The menu choice then decides whether the sheet, the optimum
// conditions, the analysis of variance or nothing is shown. The results live in one static block
// of tables, so the statistics must be computed before helpers such as factor_degrees are called.
constexpr char kMu = char(0xE6);
constexpr char kSigma = char(0xE5);
constexpr const char* kTooManyRows = " Too many factors/levels; brake design into smaller pieces ";

// Indexed by display mode; modes start at 1, so entry 0 is only a filler.
const char* const kAccumulationTitles[6] = {
    "", "Mean Raw Frequncies by Factor Levels", "Cumulative Frqequencies by Factor Levels",
    "Raw Percent by Factor Levels", "Cumululative Percent by Factor Levels",
    "Omega (Logit) Values by Factor Levels"};

bool accumulation() { return robust_request().problem_type == kAccumulation; }

int levels_of(int f) { return std::clamp<int>(robust_run_table().factor_levels[f - 1], 0, kMaxLevel); }

// Rows of the table with or without a separator after each factor.
int table_rows(int separators) {
    // Counts a separator after the last factor as well, although it is not displayed: three
    // two-level factors need 9 rows and show 8.
    int rows = 0;
    for (int f = 1; f <= factor_count_of_analysis(); ++f) rows += levels_of(f) + separators;
    return rows;
}

// Leaves previous_cumulative alone, because the raw modes need it from one interval to the next.
void clear_level_statistics() {
    RobustAnalysisTables& a = robust_analysis_tables();
    std::memset(a.level_count, 0, sizeof a.level_count);
    std::memset(a.level_mean, 0, sizeof a.level_mean);
    std::memset(a.level_spread, 0, sizeof a.level_spread);
    std::memset(a.mean_of_level_means, 0, sizeof a.mean_of_level_means);
    std::memset(a.factor_ss, 0, sizeof a.factor_ss);
}

// The value of run r for interval j in the display mode; false when the run has none.
bool run_value(int run, int interval, int16_t mode, double& x) {
    RobustAnalysisTables& a = robust_analysis_tables();
    const RobustRunTable& t = robust_run_table();
    if (!accumulation()) {
        x = t.run_sn[run - 1];
        return true;
    }
    const double cumulative = t.interval_cumulative[interval - 1][run - 1];
    const double total = t.run_sn[run - 1];
    float& previous = a.previous_cumulative[run - 1];
    // Cumulative counts 3 and 7 of a total of 10 give raw frequencies 3 and 4, raw percents 30 and
    // 40, and cumulative percents 30 and 70. The raw modes move previous forward, so a run must be
    // read once per interval and in interval order.
    switch (mode) {
    case kRawFrequencies:
        x = cumulative - previous;
        previous = float(cumulative);
        return true;
    case kCumulativeFrequencies: x = cumulative; return true;
    case kRawPercent:
        // A run with a total of zero has no percentage; false keeps it out of the level counts.
        if (total <= 0.0) return false;
        x = (cumulative - previous) * 100.0 / total;
        previous = float(cumulative);
        return true;
    // Omegas take this branch too: the percentages are averaged first, and factor_rows converts
    // the mean.
    default:
        if (total <= 0.0) return false;
        x = cumulative * 100.0 / total;
        return true;
    }
}

// One pass over the runs into the level statistics.
void pass_over_runs(int interval, int16_t mode) {
    RobustAnalysisTables& a = robust_analysis_tables();
    const int runs = orthogonal_array_catalog().runs, k = factor_count_of_analysis();
    open_progress_bar(runs);
    for (int r = 1; r <= runs; ++r) {
        double x = 0.0;
        if (run_value(r, interval, mode, x)) {
            for (int f = 1; f <= k; ++f) {
                const int level = run_level(f, r);
                if (level < 1 || level > kMaxLevel) continue;
                float& count = a.level_count[f - 1][level - 1];
                double& mean = a.level_mean[f - 1][level - 1];
                count += 1.0f;
                // The deviation is taken before the mean moves and multiplied by the one after it,
                // which sums squared deviations in a single pass. Values 2 and 6 give mean 4 and
                // spread 0 + 2 * 4 = 8.
                const double d = x - mean;
                mean += d / count;
                if (!accumulation()) a.level_spread[f - 1][level - 1] += (x - mean) * d;
            }
        }
        advance_progress_bar(r);
    }
    finish_progress_bar();
}

double omega(double percent) {
    const double p = percent / 100.0;
    // At 0 or 100 percent the logarithm has no finite value, so the cell is missing; 50 percent
    // gives 0 and 90 percent about 9.54.
    return p > 0.0 && p < 1.0 ? 10.0 * std::log10(p / (1.0 - p)) : double(missing_cell());
}

// The rows of factor f from row r (1-based); the row after them.
int factor_rows(int f, int r, int column, int16_t mode, uint8_t separators, double& residual) {
    RobustAnalysisTables& a = robust_analysis_tables();
    // The 12-character field is reset first, since factor_name writes only 8 characters.
    set_field_text(a.group_labels[r - 1], kGroupLabel, "");
    factor_name(f, a.group_labels[r - 1]);
    double present = 0.0, mean_of_means = 0.0, squares = 0.0, runs = 0.0;
    for (int level = 1; level <= levels_of(f); ++level, ++r) {
        const float count = a.level_count[f - 1][level - 1];
        double& spread = a.level_spread[f - 1][level - 1];
        const double mean = a.level_mean[f - 1][level - 1];
        if (level > 1) set_field_text(a.group_labels[r - 1], kGroupLabel, "");
        level_label(f, level, a.row_labels[r - 1]);
        a.sheet_cells[0][r - 1] = float(level);
        if (accumulation()) {
            float& cell = a.sheet_cells[column - 1][r - 1];
            cell = count <= 0.0f ? missing_cell() : float(mode == kOmegas ? omega(mean) : mean);
            continue;
        }
        // Replaces the sum of squares by the standard deviation in the same field, so this must
        // run only once per pass over the runs. A single run gives 0.
        spread = count > 1.0f && spread > 0.0 ? std::sqrt(spread / (count - 1.0f)) : 0.0;
        if (count <= 0.0f) {
            // A level without runs: left out of the means and the degrees of freedom.
            for (int c = 2; c <= 5; ++c) a.sheet_cells[c - 1][r - 1] = missing_cell();
            continue;
        }
        present += 1.0;
        runs += count;
        // Running mean and squares over the level means, each level weighing the same however many
        // runs it has.
        const double d = mean - mean_of_means;
        mean_of_means += d / present;
        squares += (mean - mean_of_means) * d;
        a.sheet_cells[1][r - 1] = float(mean);
        a.sheet_cells[2][r - 1] = float(mean - eta_mean());
        a.sheet_cells[3][r - 1] = float(spread);
        a.sheet_cells[4][r - 1] = float(spread / std::sqrt(double(count)));
    }
    if (separators) {
        // combine_labels recognises a separator row by the rule character at the start of its row
        // label.
        std::memset(a.group_labels[r - 1], kRuleChar, kGroupLabel);
        std::memset(a.row_labels[r - 1], kRuleChar, 8);
        for (int c = 0; c < kSheetColumns; ++c) a.sheet_cells[c][r - 1] = rule_cell();
        ++r;
    }
    if (!accumulation() && present > 0.0) {
        a.mean_of_level_means[f - 1] = mean_of_means;
        // Squares of the level means times observations per level. Two levels with 4 runs each,
        // means 10 and 14 and one replicate give 8 * 1 * 4 = 32; with uneven levels the average
        // run count is used.
        a.factor_ss[f - 1] = squares * robust_request().replicates * (runs / present);
        residual -= a.factor_ss[f - 1];
    }
    return r;
}

void heading(int column, const char* first, const char* second) {
    RobustAnalysisTables& a = robust_analysis_tables();
    set_field_text(a.heading_first[column - 1], 8, first);
    set_field_text(a.heading_second[column - 1], 8, second);
}

// Headings and titles of the marginal means table; its columns.
int means_headings(int16_t mode, int16_t& title_width) {
    RobustAnalysisTables& a = robust_analysis_tables();
    std::memset(a.column_formats, 0, sizeof a.column_formats);
    a.column_formats[0] = -8;  // whole numbers
    set_row_caption("Effect");
    if (accumulation()) {
        const int n = dependent_count_of_analysis();
        heading(1, "", " Level  ");
        for (int j = 1; j <= n; ++j) {
            char name[8];
            std::memcpy(name, design_work()->names[design_work()->list2[j - 1] - 1], 8);
            squeeze_name(name);
            heading(j + 1, "", std::string(name, 8).c_str());
        }
        const char* title = kAccumulationTitles[std::clamp<int>(mode, 1, 5)];
        set_title_line(1, title);
        set_title_line(2, "");
        set_title_line(3, "");
        title_width = int16_t(std::strlen(title));
        return n + 1;
    }
    heading(1, "", " Level  ");
    heading(2, "", " Means  ");
    heading(3, "Paramet.", "Estimate");
    heading(4, "", "St.Dev. ");
    heading(5, "", "St.Error");
    set_title_line(1, "Average Eta by Factor Levels");
    const int after = mu_sigma_line(sheet_text_block().titles[1]);
    set_title_line(3, "");
    // 28 is the length of the first title; the line with mean and sigma can be longer.
    title_width = int16_t(std::max(28, after));
    return 5;
}

void show_means_table(int rows, int columns, int16_t title_width) {
    RobustAnalysisTables& a = robust_analysis_tables();
    // The group width 8 makes labels 8 + 1 + 8 = 17 characters long, and the sheet call has to be
    // given the same length because the labels lie packed one after another.
    combine_labels(rows, 8);
    int16_t row = 1, column = 1;
    for (;;) {
        ScrollSheetCall call = analysis_sheet_call(&a.sheet_cells[0][0], kSheetRows, rows, columns,
                                                   combined_labels(), 8 + 1 + 8, title_width);
        call.options = kSheetRules | kSheetFlagFormats;
        call.columns_to_show = int16_t(std::min(columns, 6));
        call.row = row;
        call.column = column;
        // A result of 1 ends the display. After any other result the sheet opens again at the row
        // and column it reported, the column without its sign.
        if (show_scrollsheet(call) == 1) return;
        row = call.row;
        column = int16_t(std::abs(int(call.column)));
    }
}

}  // namespace

RobustAnalysisTables& robust_analysis_tables() {
    static RobustAnalysisTables tables{};
    return tables;
}

AnovaModel& anova_model() {
    static AnovaModel model;
    return model;
}

int factor_count_of_analysis() { return std::clamp<int>(orthogonal_array_catalog().factors, 0, kMaxRobustFactors); }
int dependent_count_of_analysis() { return std::clamp<int>(robust_request().dependents, 0, kMaxRobustDependents); }
// The slot right after the last dependent holds the mean of the S/N values; eta_sd reads the same
// slot for their spread.
double eta_mean() { return robust_run_table().dependent_mean[dependent_count_of_analysis()]; }
double eta_sd() { return robust_run_table().dependent_sd[dependent_count_of_analysis()]; }
int32_t valid_observations() { return design_case_block().valid_cases; }

int factor_degrees(int factor) {
    const RobustAnalysisTables& a = robust_analysis_tables();
    int present = 0;
    // Relies on the counts of the latest pass. Three levels of which two have runs give 1 degree
    // of freedom.
    for (int level = 1; level <= levels_of(factor); ++level) present += a.level_count[factor - 1][level - 1] > 0.0f ? 1 : 0;
    return std::max(present - 1, 0);
}

void factor_name(int factor, char* name8) {
    const int v = design_work()->list1[factor - 1];
    if (v >= 1 && v <= kMaxVariables) std::memcpy(name8, design_work()->names[v - 1], 8);
    else std::memset(name8, ' ', 8);
    squeeze_name(name8);
}

void level_label(int factor, int level, char* label8) {
    float value = float(level);
    char label[8];
    if (lookup_value_label(value, label, design_work()->list1[factor - 1], 0) == 0) {
        std::memcpy(label8, label, 8);
        return;
    }
    set_field_text(label8, 8, "   " + std::to_string(level));
}

void effect_label(int factor, char* label12) {
    char name[8];
    factor_name(factor, name);
    // An estimated factor gets its number, as in {3}, the others a star after two blanks; for
    // numbers below 10 both prefixes take three cells and the names line up.
    const bool estimated = robust_run_table().effect_state[factor - 1] > 0;
    const std::string text = estimated ? "{" + std::to_string(factor) + "}" + trimmed_text(name, 8)
                                       : "  *" + trimmed_text(name, 8);
    set_field_text(label12, kGroupLabel, text);
}

int mu_sigma_line(char* line62) {
    clear_output_line();
    const char mu[2] = {kMu, ' '};
    put_output_text(1, 2, mu);
    put_output_text(3, 1, "=");
    int16_t column = 5;
    // column is passed by reference and moves on behind the number; its value after the second
    // number is returned so that the title width can follow it.
    put_real_auto(float(eta_mean()), 8, column, ' ');
    const char sigma[1] = {kSigma};
    put_output_text(17, 1, sigma);
    put_output_text(19, 1, "=");
    column = 21;
    put_real_auto(float(eta_sd()), 8, column, ' ');
    std::memcpy(line62, output_line().text, kTitleWidth);
    clear_output_line();
    return column;
}

char* combined_labels() {
    // One shared buffer: each combine_labels call overwrites the labels of the sheet before.
    static char labels[kSheetRows * kCombinedLabel];
    return labels;
}

void combine_labels(int rows, int group_width) {
    const RobustAnalysisTables& a = robust_analysis_tables();
    char* out = combined_labels();
    const int width = group_width + 1 + 8;
    for (int r = 0; r < rows; ++r) {
        char* label = out + r * width;
        std::memcpy(label, a.group_labels[r], size_t(group_width));
        const bool rule = a.row_labels[r][0] == kRuleChar;
        label[group_width] = rule ? kRuleChar : ' ';
        std::memcpy(label + group_width + 1, a.row_labels[r], 8);
    }
}

ScrollSheetCall analysis_sheet_call(float* cells, int rows_declared, int rows, int columns, char* labels,
                                    int label_length, int title_width) {
    RobustAnalysisTables& a = robust_analysis_tables();
    ScrollSheetCall call;
    call.numbers = cells;
    call.texts = a.cell_texts;
    call.column_flags = a.column_formats;
    call.labels_first = &a.heading_first[0][0];
    call.labels_second = &a.heading_second[0][0];
    call.row_labels = labels;
    call.titles = &sheet_text_block().titles[0][0];
    // The cells lie column by column, so the declared row count is the distance between columns
    // and has to be the array's size, not the rows in use.
    call.rows_declared = int16_t(rows_declared);
    call.columns_declared = kSheetColumns;
    call.rows_used = int16_t(rows);
    call.columns_used = int16_t(columns);
    call.rows_to_show = 16;
    call.columns_to_show = int16_t(columns);
    call.row_label_width = int16_t(label_length + 2);
    call.column_width = 10;
    call.title_width = int16_t(title_width);
    call.heading_mode = 1;
    call.row_label_length = int16_t(label_length);
    call.text_length = 8;
    call.column_label_length = 8;
    return call;
}

bool robust_effects_anova(int16_t choice, int16_t& title_width, int16_t display_mode, uint8_t& separators) {
    RobustAnalysisTables& a = robust_analysis_tables();
    a.valid = false;
    separators = 1;
    const int k = factor_count_of_analysis();
    const int intervals = accumulation() ? dependent_count_of_analysis() : 1;
    for (auto& column : a.sheet_cells)
        for (float& cell : column) cell = empty_cell();
    double residual = 0.0;
    int rows = 0;
    for (int j = 1; j <= intervals; ++j) {
        // Separators are given up first, and the design is refused only if it still does not fit.
        // Thirty four-level factors need 150 rows with separators, above 128, but 120 without.
        if (table_rows(separators) > kSheetRows) separators = 0;
        if (table_rows(separators) > kSheetRows) {
            beep_times(1);
            show_message_wait_key(int(std::strlen(kTooManyRows)), kTooManyRows);
            return false;
        }
        clear_level_statistics();
        if (j == 1) std::memset(a.previous_cumulative, 0, sizeof a.previous_cumulative);
        pass_over_runs(j, display_mode);
        // Total sum of squares from the S/N standard deviation; factor_rows then takes each
        // factor's share off it.
        residual = eta_sd() * eta_sd() * double(valid_observations() - 1);
        int r = 1;
        for (int f = 1; f <= k; ++f) r = factor_rows(f, r, j + 1, display_mode, separators, residual);
        rows = r - 1 - (separators ? 1 : 0);
    }
    // Reached only when the table fitted, so a refused design leaves the flag false.
    a.valid = true;
    const int columns = means_headings(display_mode, title_width);
    AnovaModel& m = anova_model();
    m.residual = residual;
    if (choice == kPlotStatistics) return true;
    if (choice == kMarginalMeans) {
        show_means_table(rows, columns, title_width);
        return true;
    }
    // Accumulation data goes no further: it gets the optimum table or nothing, and the analysis of
    // variance below sees S/N values only.
    if (accumulation()) {
        if (choice == kOptimumConditions) optimum_conditions(separators);
        return true;
    }
    run_analysis_of_variance(choice, title_width);
    return true;
}

}  // namespace design
