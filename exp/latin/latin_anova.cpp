// The analysis of an analysed Latin design from its run means: the level statistics, the
// sheet of marginal means, the analysis of variance (the residual pools the square's
// residual with the variation between replicates) and the series of the main-effects
// graph. A level without runs is left out of the means and the degrees of freedom.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/latin/latin_results.h"
#include "exp/latin/latin_table.h"
#include "exp/latin/main_effects_graph.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/result_matrix.h"
#include "modlib/stats/settled_values.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

constexpr char kRule = char(0xC4);
constexpr char kMu = char(0xE6);
constexpr char kSigma = char(0xE5);
constexpr int kMeansRows = (kMaxOrder + 1) * kMaxLatinFactors;
constexpr int kRowLabel = 16;
constexpr const char* kEmptyLevels = " Levels without runs are left out of the means and degrees of freedom. ";

enum AnovaColumn { kSS, kDF, kMS, kF, kP };

struct LatinResultTexts {
    float cells[5][kMeansRows];
    char row_labels[kMeansRows][kRowLabel];
    char heading_first[5][8];
    char heading_second[5][8];
    char texts[5 * kMeansRows * 8];
    int8_t flags[5];
    char level_labels[kMeansRows][8];
    char factor_names[kMaxLatinFactors][8];
};

LatinResultTexts& result_texts() { return text_layout<LatinResultTexts>(*design_work()); }

void set8(char* field, const char* text) {
    std::memset(field, ' ', 8);
    std::memcpy(field, text, std::min(std::strlen(text), size_t(8)));
}

int variable_of(int f) { return design_work()->list1[f - 1]; }

void factor_name(int f, char* name8) {
    const int v = variable_of(f);
    if (v >= 1 && v <= kMaxVariables) std::memcpy(name8, design_work()->names[v - 1], 8);
    else std::memset(name8, ' ', 8);
    squeeze_name(name8);
}

void level_label(int f, int level, char* label8) {
    float value = float(level);
    if (lookup_value_label(value, label8, variable_of(f), 0) == 0) return;
    const std::string number = std::to_string(level);
    set8(label8, (std::string(8 - number.size(), ' ') + number).c_str());
}

// The dependent variable's name, its blanks removed.
void dependent_name(char* name8) {
    const int16_t dependent = design_spec().dependent;
    if (dependent >= 1 && dependent <= kMaxVariables) std::memcpy(name8, design_work()->names[dependent - 1], 8);
    else std::memset(name8, ' ', 8);
    squeeze_name(name8);
}

// Title line 3: the dependent variable, the grand mean and the standard deviation.
void dependent_title() {
    SheetTextBlock& t = sheet_text_block();
    clear_output_line();
    char name[8];
    dependent_name(name);
    put_output_text(1, 8, name);
    put_output_text(9, 1, ";");
    const char mu[4] = {kMu, ' ', '=', ' '};
    put_output_text(11, 4, mu);
    int16_t column = 15;
    put_real_auto(float(latin_grand_mean()), 8, column, ' ');
    const char sigma[8] = {' ', ' ', ' ', ' ', kSigma, ' ', '=', ' '};
    put_output_text(column, 8, sigma);
    column = int16_t(column + 8);
    put_real_auto(float(latin_grand_deviation()), 8, column, ' ');
    std::memcpy(t.titles[2], output_line().text, kTitleWidth);
    clear_output_line();
    collapse_blanks(t.titles[2], kTitleWidth);
}

int replications() { return std::max<int>(latin_square_counts().replications, 1); }

ScrollSheetCall result_call(int rows, int title_width) {
    LatinResultTexts& t = result_texts();
    ScrollSheetCall call;
    call.numbers = &t.cells[0][0];
    call.texts = t.texts;
    call.column_flags = t.flags;
    call.labels_first = &t.heading_first[0][0];
    call.labels_second = &t.heading_second[0][0];
    call.row_labels = &t.row_labels[0][0];
    call.titles = &sheet_text_block().titles[0][0];
    call.rows_declared = kMeansRows;
    call.columns_declared = 5;
    call.rows_used = int16_t(rows);
    call.rows_to_show = 16;
    call.column_width = 10;
    call.title_width = int16_t(title_width);
    call.heading_mode = 1;
    call.row_label_length = kRowLabel;
    call.text_length = 8;
    call.column_label_length = 8;
    call.options = kSheetFunctionKeys | kSheetFlagFormats | kSheetRules;
    return call;
}

void rule_row(int row, int columns) {
    LatinResultTexts& t = result_texts();
    std::memset(t.row_labels[row], ' ', kRowLabel);
    std::memset(t.row_labels[row], kRule, 8);
    for (int c = 0; c < columns; ++c) t.cells[c][row] = kRuleMarker;
}

// The marginal means sheet: 1 when the user left it with Esc.
int16_t means_sheet(int title_width) {
    const LevelStatistics& s = latin_work().stats;
    LatinResultTexts& t = result_texts();
    const int n = latin_square_table().order, k = latin_square_counts().factors;
    set_title_line(1, "Means and Standard Deviations");
    static const char* const kFirst[4] = {"", "", "Paramet.", ""};
    static const char* const kSecond[4] = {" Level  ", " Means  ", "Estimate", "Std.Dev."};
    for (int c = 0; c < 4; ++c) {
        set8(t.heading_first[c], kFirst[c]);
        set8(t.heading_second[c], kSecond[c]);
    }
    t.flags[0] = -2;
    t.flags[1] = t.flags[2] = t.flags[3] = 0;
    int row = 0;
    for (int f = 1; f <= k; ++f) {
        if (f > 1) rule_row(row++, 4);
        for (int l = 1; l <= n; ++l, ++row) {
            std::memset(t.row_labels[row], ' ', kRowLabel);
            if (l == 1) factor_name(f, t.row_labels[row]);
            level_label(f, l, t.row_labels[row] + 8);
            std::memcpy(t.level_labels[(f - 1) * (n + 1) + (l - 1)], t.row_labels[row] + 8, 8);
            const bool present = s.count[l - 1][f - 1] > 0;
            t.cells[0][row] = float(l);
            t.cells[1][row] = present ? float(s.mean[l - 1][f - 1]) : kEmptyMarker;
            // A level mean equal to the grand mean deviates by 0, not by the rounding of
            // their running means (-3.6E-15 for a level of GRECO.QRX).
            t.cells[2][row] = present ? float(settled_difference(s.mean[l - 1][f - 1], latin_grand_mean()))
                                      : kEmptyMarker;
            t.cells[3][row] = present ? float(s.spread[l - 1][f - 1]) : kEmptyMarker;
        }
    }
    copy_result_matrix(&t.cells[0][0], &t.cells[0][0], kMeansRows, 4, int16_t(row), t.flags);
    t.flags[0] = -2;
    set_row_caption("Effect");
    ScrollSheetCall call = result_call(row, title_width);
    call.columns_used = 4;
    call.columns_to_show = 4;
    call.row_label_width = 18;
    return show_scrollsheet(call);
}

// F and p of a factor row, missing without a residual.
void test_factor(int row, double ms, int df, const LevelStatistics& s) {
    LatinResultTexts& t = result_texts();
    if (!(s.residual > 0.0) || df <= 0 || s.residual_df <= 0) return;
    const float f = float(ms / (s.residual / s.residual_df));
    float p = 0.0f;
    f_distribution_p(f, float(df), float(s.residual_df), p);
    if (special_code_single(p) != 0) p = 1.0f;
    t.cells[kF][row] = f;
    t.cells[kP][row] = p;
}

int16_t anova_sheet(int title_width) {
    const LevelStatistics& s = latin_work().stats;
    LatinResultTexts& t = result_texts();
    const int k = latin_square_counts().factors;
    set_title_line(1, "Analysis of Variance");
    static const char* const kHeadings[5] = {"   SS   ", "   df   ", "   MS   ", "   F    ", "   p    "};
    for (int c = 0; c < 5; ++c) {
        set8(t.heading_first[c], "");
        set8(t.heading_second[c], kHeadings[c]);
    }
    for (auto& column : t.cells)
        for (float& cell : column) cell = kNotComputable;
    for (int f = 1; f <= k; ++f) {
        const int row = f - 1, df = s.levels[f - 1] - 1;
        std::memset(t.row_labels[row], ' ', kRowLabel);
        factor_name(f, t.row_labels[row]);
        t.cells[kSS][row] = float(s.squares[f - 1]);
        t.cells[kDF][row] = float(df);
        if (df > 0) t.cells[kMS][row] = float(s.squares[f - 1] / df);
        test_factor(row, df > 0 ? s.squares[f - 1] / df : 0.0, df, s);
    }
    rule_row(k, 5);
    const int residual = k + 1;
    std::memset(t.row_labels[residual], ' ', kRowLabel);
    std::memcpy(t.row_labels[residual], "Residual", 8);
    const bool residual_known = !std::isnan(s.residual);
    t.cells[kSS][residual] = residual_known ? float(s.residual) : kNotComputable;
    t.cells[kDF][residual] = float(s.residual_df);
    t.cells[kMS][residual] = !residual_known   ? kNotComputable
                             : s.residual_df > 0 ? float(s.residual / s.residual_df)
                                                 : kEmptyMarker;
    t.cells[kF][residual] = t.cells[kP][residual] = kEmptyMarker;
    copy_result_matrix(&t.cells[0][0], &t.cells[0][0], kMeansRows, 5, int16_t(k + 2), t.flags);
    t.flags[kDF] = -8;
    set_row_caption("Effect");
    ScrollSheetCall call = result_call(k + 2, title_width);
    call.columns_used = 5;
    call.columns_to_show = 5;
    call.row_label_width = 10;
    return show_scrollsheet(call);
}

void main_effects_plot() {
    const LevelStatistics& s = latin_work().stats;
    LatinResultTexts& t = result_texts();
    const int n = latin_square_table().order, k = latin_square_counts().factors;
    set_title_line(1, "Graph of Main Effects");
    show_computing_box(session_block().progress_rows_requested, 6);
    for (int f = 1; f <= k; ++f) {
        factor_name(f, t.factor_names[f - 1]);
        for (int l = 1; l <= n; ++l) level_label(f, l, t.level_labels[(f - 1) * (n + 1) + (l - 1)]);
    }
    bool present[kMaxOrder][kMaxLatinFactors] = {};
    for (int l = 0; l < kMaxOrder; ++l)
        for (int f = 0; f < kMaxLatinFactors; ++f) present[l][f] = s.count[l][f] > 0;
    static char y_title[8];
    dependent_name(y_title);
    MainEffectsCall call;
    call.order = n;
    call.factors = k;
    call.y_title = y_title;
    call.level_labels = t.level_labels;
    call.series_names = t.factor_names;
    call.titles = &sheet_text_block().titles[0][0];
    plot_main_effects(s.mean, present, call, latin_grand_mean());
}

}  // namespace

void compute_level_statistics() {
    LevelStatistics& s = latin_work().stats;
    s = LevelStatistics{};
    const int n = latin_square_table().order, k = latin_square_counts().factors;
    const int runs = n * n, r = replications();
    open_progress_bar(runs);
    for (int b = 1; b <= runs; ++b) {
        const double y = run_mean(b);
        for (int f = 1; f <= k; ++f) {
            const int l = latin_level(f, b);
            if (l < 1 || l > kMaxOrder) continue;
            double& count = s.count[l - 1][f - 1];
            double& mean = s.mean[l - 1][f - 1];
            count += 1.0;
            const double d = y - mean;
            mean += d / count;
            s.spread[l - 1][f - 1] += (y - mean) * d;
        }
        advance_progress_bar(b);
    }
    finish_progress_bar();
    const double total = latin_grand_deviation() * latin_grand_deviation() * (double(runs) * r - 1.0);
    double model = 0.0;
    int model_df = 0;
    for (int f = 1; f <= k; ++f) {
        int present = 0;
        for (int l = 1; l <= n; ++l) {
            double& spread = s.spread[l - 1][f - 1];
            const double count = s.count[l - 1][f - 1];
            spread = count > 1.0 && spread > 0.0 ? std::sqrt(spread / (count - 1.0)) : 0.0;
            if (count <= 0.0) {
                s.empty_levels = true;
                continue;
            }
            ++present;
            const double m = s.mean[l - 1][f - 1];
            const double d = m - s.level_mean[f - 1];
            s.level_mean[f - 1] += d / present;
            s.squares[f - 1] += (m - s.level_mean[f - 1]) * d;
        }
        s.levels[f - 1] = int16_t(present);
        s.squares[f - 1] *= double(n) * r;
        model += s.squares[f - 1];
        model_df += std::max(present - 1, 0);
    }
    // The residual is the total less the factors' sums of squares. In a complete square
    // (the data check admits no other) it cannot be below 0: a value that rounding alone
    // takes there is 0. A real negative cannot arise; were one to, it would stand as not
    // computable (NaN), never as a negative sum of squares.
    s.residual = settled_sum_of_squares(total - model, total);
    s.residual_df = runs * r - model_df - 1;
}

void latin_anova(int16_t choice) {
    compute_level_statistics();
    if (latin_work().stats.empty_levels) {
        beep_times(1);
        show_message_wait_key(int(std::strlen(kEmptyLevels)), kEmptyLevels);
    }
    dependent_title();
    const int title_width = kTitleWidth;
    if (choice == kLatinMeans && means_sheet(title_width) == 1) return;
    if (choice != kLatinPlot && anova_sheet(title_width) == 1) return;
    main_effects_plot();
}

}  // namespace design
