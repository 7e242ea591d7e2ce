// The analysis of variance of a robust-design experiment: the table of the model's effects
// and the residual, the F1 menu that pools an effect into the error or estimates it again,
// and the two-way interaction of two factors chosen in a dialog, with its table of means.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_tables.h"
#include "exp/robust/analysis_parts.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_texts.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

constexpr const char* kMoveCursor = " First move cursor over desired effect.";
constexpr const char* kExactlyTwo = " Select exactly two effects for the interaction.";
constexpr const char* kUnequal = "WARNING: Unequal N; two-way interaction is confounded";
constexpr const char* kConfoundedEffect =
    " The interaction holds an estimated effect; pool it first.";
constexpr const char* kConfoundedInteraction =
    " The interaction holds this effect; take it out first.";

int k_factors() { return factor_count_of_analysis(); }
bool estimated(int f) { return robust_run_table().effect_state[f - 1] > 0; }

// F and p of a row into columns 4 and 5, when the error term allows them.
void test_row(int row, double ms, double df) {
    RobustAnalysisTables& a = robust_analysis_tables();
    const AnovaModel& m = anova_model();
    a.sheet_cells[3][row] = a.sheet_cells[4][row] = missing_cell();
    if (!(m.residual > 0.0) || df <= 0.0 || m.error_df <= 0.0) return;
    const float f = float(ms / (m.residual / std::max(m.error_df, 1.0)));
    float p = 0.0f;
    f_distribution_p(f, float(df), float(std::max(m.error_df, 1.0)), p);
    a.sheet_cells[3][row] = f;
    a.sheet_cells[4][row] = p;
}

// One beep and a message that waits for a key.
void refuse(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

void anova_headings(int16_t choice) {
    RobustAnalysisTables& a = robust_analysis_tables();
    static const char* const kHeadings[5] = {"   SS   ", "   df   ", "   MS   ", "   F    ", "   p    "};
    for (int c = 0; c < 5; ++c) {
        set_field_text(a.heading_first[c], 8, "");
        set_field_text(a.heading_second[c], 8, kHeadings[c]);
    }
    // Unbalanced runs: each sum of squares is adjusted for the model's other terms.
    if (anova_model().adjusted) set_field_text(a.heading_first[0], 8, "adjusted");
    set_title_line(1, "Analysis of Variance");
    mu_sigma_line(sheet_text_block().titles[1]);
    const char* note = choice == kAnalysisOfVariance ? "* - effect pooled into error term" : "* - effect excluded from model";
    set_title_line(3, anova_model().some_pooled ? note : "");
    set_row_caption("Effect");
}

// The effect menu of the analysis-of-variance sheet on row w: 1 pool or estimate, 2 two-way
// interaction, 0 nothing.
int anova_effect_menu(int w) {
    AnovaModel& m = anova_model();
    const int k = k_factors();
    const bool pool = (w <= k && estimated(w)) || w > k || (w == k && m.interaction);
    BoxMenu box;
    box.width = 30;
    box.height = 4;
    box.items = {pool ? "p - Pool effect into error" : "e - Estimate effect", "t - Two-way interaction"};
    const int choice = choose_in_box(box);
    if (choice == 1 && w > k + (m.interaction ? 1 : 0)) {
        refuse(kMoveCursor);
        m.row = int16_t(k);
        return 0;
    }
    return choice;
}

// Whether factor c keeps one level within every cell of factors a and b: its effect then lies
// inside the interaction's cell means, and taking both off the residual would count it twice.
bool nested_in_cells(int c, int fa, int fb) {
    uint8_t seen[kMaxLevel][kMaxLevel] = {};
    for (int r = 1; r <= orthogonal_array_catalog().runs; ++r) {
        const int la = run_level(fa, r), lb = run_level(fb, r), lc = run_level(c, r);
        if (la < 1 || la > kMaxLevel || lb < 1 || lb > kMaxLevel || lc < 1) continue;
        uint8_t& cell = seen[la - 1][lb - 1];
        if (cell == 0) cell = uint8_t(lc);
        else if (cell != lc) return false;
    }
    return true;
}

// The first estimated factor, other than a and b, that the cells of a by b contain; 0 none.
int confounded_effect(int fa, int fb) {
    for (int c = 1; c <= k_factors(); ++c)
        if (c != fa && c != fb && estimated(c) && nested_in_cells(c, fa, fb)) return c;
    return 0;
}

// Pooling or estimating the effect of row w (the interaction row takes the interaction out).
void pool_or_estimate(int w) {
    AnovaModel& m = anova_model();
    const int k = k_factors();
    if (m.interaction && w == k + 1) {
        m.residual += m.interaction_ss;
        m.interaction_ss = 0.0;
        m.interaction = false;
        m.first = m.second = 0;
        return;
    }
    if (w < 1 || w > k) return;
    int8_t& state = robust_run_table().effect_state[w - 1];
    if (state < 0 && m.interaction && w != m.first && w != m.second && nested_in_cells(w, m.first, m.second)) {
        refuse(kConfoundedInteraction);
        return;
    }
    state = int8_t(-state);
    const double ss = robust_analysis_tables().factor_ss[w - 1];
    m.residual += state > 0 ? -ss : ss;
}

// The names of the factors, and the dialog that chooses two of them.
struct TwoEffectsDialog {
    const char (*names)[8];
    int count;
    int8_t* selection;
    int top;
    int rows;
};

void draw_two_effects(const TwoEffectsDialog& d, int cursor) {
    for (int i = 0; i < d.count; ++i) {
        if (i == cursor) set_colour_bar();
        else if (d.selection[i] > 0) set_colour_field();
        else set_colour_normal();
        write_text_at(d.top + 1 + i / 8, 6 + 9 * (i % 8), 8, d.names[i]);
    }
    std::string state = trimmed_text(d.names[cursor], 8) + (d.selection[cursor] > 0 ? " - selected" : " - not selected");
    state.resize(24, ' ');
    set_colour_bar();
    write_text_at(d.top, 2 + 42, 24, state.c_str());
    set_colour_normal();
}

// 0 with first < second (1-based), 1 Esc.
int choose_two_effects(const TwoEffectsDialog& d, int16_t& first, int16_t& second) {
    constexpr const char* kTitle = "  Select the two effects for interaction:  ";
    constexpr const char* kHint = " <space> or <ins> to de/select    <cr>-cont.  <esc>-prev.  ";
    const int height = 2 + d.rows;
    push_window(d.top, 2, 78, height);
    clear_rect(d.top, 2, 78, height);
    set_colour_frame();
    draw_frame(d.top, 2, 78, height, 1);
    set_colour_bar();
    write_text_at(d.top, 2, int(std::strlen(kTitle)), kTitle);
    write_text_at(d.top + height - 1, 3, int(std::strlen(kHint)), kHint);
    set_colour_normal();
    int cursor = 0;
    for (;;) {
        draw_two_effects(d, cursor);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) {
            pop_window();
            return 1;
        }
        const int row = cursor / 8, column = cursor % 8, last_row = (d.count - 1) / 8;
        auto place = [&](int r, int c) {
            r = std::clamp(r, 0, last_row);
            c = std::clamp(c, 0, 7);
            cursor = std::min(r * 8 + c, d.count - 1);
        };
        if (kind == 1) {
            if (key == host::kScanLeft) place(row, column - 1);
            else if (key == host::kScanRight) place(row, column + 1);
            else if (key == host::kScanUp) place(row - 1, column);
            else if (key == host::kScanDown) place(row + 1, column);
            else if (key == host::kScanHome) place(0, 0);
            else if (key == host::kScanPgUp) place(0, column);
            else if (key == host::kScanEnd) place(last_row, 7);
            else if (key == host::kScanPgDn) place(last_row, column);
            else if (key == host::kScanIns) d.selection[cursor] = int8_t(-d.selection[cursor]);
            continue;
        }
        if (key == ' ') {
            d.selection[cursor] = int8_t(-d.selection[cursor]);
        } else if (key == 13) {
            std::vector<int> chosen;
            for (int i = 0; i < d.count; ++i)
                if (d.selection[i] > 0) chosen.push_back(i + 1);
            if (chosen.size() == 2) {
                first = int16_t(chosen[0]);
                second = int16_t(chosen[1]);
                pop_window();
                return 0;
            }
            refuse(kExactlyTwo);
        }
    }
}

// The cells of the two-way table from the runs; true when their counts differ.
bool pass_two_way(int fa, int fb) {
    RobustAnalysisTables& t = robust_analysis_tables();
    std::memset(t.pair_count, 0, sizeof t.pair_count);
    std::memset(t.pair_mean, 0, sizeof t.pair_mean);
    std::memset(t.pair_spread, 0, sizeof t.pair_spread);
    const int runs = orthogonal_array_catalog().runs;
    open_progress_bar(runs);
    for (int r = 1; r <= runs; ++r) {
        const int la = run_level(fa, r), lb = run_level(fb, r);
        if (la >= 1 && la <= kMaxLevel && lb >= 1 && lb <= kMaxLevel) {
            const double x = robust_run_table().run_sn[r - 1];
            float& count = t.pair_count[lb - 1][la - 1];
            double& mean = t.pair_mean[lb - 1][la - 1];
            count += 1.0f;
            const double d = x - mean;
            mean += d / count;
            t.pair_spread[lb - 1][la - 1] += (x - mean) * d;
        }
        advance_progress_bar(r);
    }
    finish_progress_bar();
    bool unequal = false;
    const int last_a = run_level(fa, runs), last_b = run_level(fb, runs);
    const float last = t.pair_count[std::clamp(last_b, 1, kMaxLevel) - 1][std::clamp(last_a, 1, kMaxLevel) - 1];
    for (int b = 1; b <= robust_run_table().factor_levels[fb - 1]; ++b)
        for (int a = 1; a <= robust_run_table().factor_levels[fa - 1]; ++a)
            if (t.pair_count[b - 1][a - 1] != last) unequal = true;
    return unequal;
}

void show_two_way_sheet(int fa, int fb, bool unequal) {
    RobustAnalysisTables& t = robust_analysis_tables();
    const int la = robust_run_table().factor_levels[fa - 1], lb = robust_run_table().factor_levels[fb - 1];
    char name_a[8], name_b[8];
    factor_name(fa, name_a);
    factor_name(fb, name_b);
    for (int j = 1; j <= lb; ++j) {
        std::memcpy(t.pair_headings[0][j - 1], name_b, 8);
        level_label(fb, j, t.pair_headings[1][j - 1]);
    }
    for (int i = 1; i <= la; ++i) level_label(fa, i, t.pair_rows[i - 1]);
    char title[62];
    set_field_text(title, 62, "Marginal Means for " + trimmed_text(name_a, 8) + " by " + trimmed_text(name_b, 8));
    collapse_blanks(title, 60);
    std::memcpy(t.pair_titles[0], title, 62);
    std::memcpy(t.pair_titles[1], sheet_text_block().titles[1], 62);
    set_field_text(t.pair_titles[2], 62, unequal ? kUnequal : "");
    int width = std::max<int>(trimmed_text(t.pair_titles[0], 62).size(), trimmed_text(t.pair_titles[1], 62).size());
    if (unequal) width = std::max(width, 53);
    set_row_caption(trimmed_text(name_a, 8).c_str());
    static int8_t formats[kMaxLevel] = {};
    ScrollSheetCall call;
    call.numbers = &t.pair_mean[0][0];
    call.texts = t.cell_texts;
    call.column_flags = formats;
    call.labels_first = &t.pair_headings[0][0][0];
    call.labels_second = &t.pair_headings[1][0][0];
    call.row_labels = &t.pair_rows[0][0];
    call.titles = &t.pair_titles[0][0];
    call.rows_declared = kMaxLevel;
    call.columns_declared = kMaxLevel;
    call.rows_used = int16_t(la);
    call.columns_used = int16_t(lb);
    call.rows_to_show = 9;
    call.columns_to_show = 6;
    call.row_label_width = 10;
    call.column_width = 10;
    call.title_width = int16_t(width);
    call.heading_mode = 1;
    call.row_label_length = 8;
    call.text_length = 8;
    call.column_label_length = 8;
    call.options = kSheetDoubleCells;
    call.row = call.column = 1;
    show_scrollsheet(call);
}

// The interaction's sum of squares from the means of its cells.
double interaction_squares(int fa, int fb) {
    const RobustAnalysisTables& t = robust_analysis_tables();
    double mean = 0.0, squares = 0.0, counts = 0.0, cells = 0.0;
    for (int a = 1; a <= robust_run_table().factor_levels[fa - 1]; ++a)
        for (int b = 1; b <= robust_run_table().factor_levels[fb - 1]; ++b) {
            const float n = t.pair_count[b - 1][a - 1];
            if (n <= 0.0f) continue;
            cells += 1.0;
            counts += n;
            const double x = t.pair_mean[b - 1][a - 1];
            const double d = x - mean;
            mean += d / cells;
            squares += (x - mean) * d;
        }
    if (cells <= 0.0) return 0.0;
    const double cells_ss = squares * robust_request().replicates * (counts / cells);
    return cells_ss - t.factor_ss[fa - 1] - t.factor_ss[fb - 1];
}

void two_way_interaction() {
    AnovaModel& m = anova_model();
    const int k = k_factors();
    static char names[kMaxRobustFactors][8];
    static int8_t selection[kMaxRobustFactors];
    for (int f = 1; f <= k; ++f) {
        factor_name(f, names[f - 1]);
        selection[f - 1] = int8_t(-f);
    }
    int rows = (k + 7) / 8, top = 1;
    while (top > 1 && top + 2 + rows > 23) --top;
    int16_t a = 0, b = 0;
    if (choose_two_effects({names, k, selection, top, rows}, a, b) != 0) return;
    if (confounded_effect(a, b) != 0) {
        refuse(kConfoundedEffect);
        return;
    }
    if (m.interaction) m.residual += m.interaction_ss;
    const bool unequal = pass_two_way(a, b);
    show_two_way_sheet(a, b, unequal);
    m.interaction_ss = interaction_squares(a, b);
    m.first = a;
    m.second = b;
    m.interaction = true;
    m.residual -= m.interaction_ss;
}

}  // namespace

int hint_options_effects(uint8_t show) {
    if (!show) return 12;
    set_colour_bar();
    write_text_at(1, 1, 12, " F1-options ");
    set_colour_normal();
    return 12;
}

int build_anova_table() {
    RobustAnalysisTables& a = robust_analysis_tables();
    AnovaModel& m = anova_model();
    const int k = k_factors();
    const ModelSquares squares = model_squares(m);
    m.residual = squares.residual;
    m.error_df = squares.error_df;
    m.adjusted = squares.adjusted;
    if (m.interaction) m.interaction_ss = squares.interaction_ss;
    std::memset(a.column_formats, 0, sizeof a.column_formats);
    m.some_pooled = false;
    for (int f = 1; f <= k; ++f) {
        const int row = f - 1;
        const double ss = squares.factor_ss[f - 1];
        const double df = squares.factor_df[f - 1];
        a.sheet_cells[0][row] = float(ss);
        a.sheet_cells[1][row] = float(df);
        effect_label(f, a.group_labels[row]);
        if (estimated(f)) {
            const double ms = df > 0.0 ? ss / df : 0.0;
            a.sheet_cells[2][row] = df > 0.0 ? float(ms) : missing_cell();
            test_row(row, ms, df);
        } else {
            m.some_pooled = true;
            for (int c = 2; c <= 4; ++c) a.sheet_cells[c][row] = empty_cell();
        }
    }
    int row = k;
    if (m.interaction) {
        set_field_text(a.group_labels[row], kGroupLabel,
                       "   " + std::to_string(m.first) + " by " + std::to_string(m.second));
        const double df = squares.interaction_df;
        a.sheet_cells[0][row] = float(m.interaction_ss);
        a.sheet_cells[1][row] = float(df);
        a.sheet_cells[2][row] = df > 0.0 ? float(m.interaction_ss / df) : missing_cell();
        test_row(row, df > 0.0 ? m.interaction_ss / df : 0.0, df);
        ++row;
    }
    a.column_formats[1] = -8;
    std::memset(a.group_labels[row], kRuleChar, kGroupLabel);
    for (int c = 0; c < 5; ++c) a.sheet_cells[c][row] = rule_cell();
    ++row;
    set_field_text(a.group_labels[row], kGroupLabel, "Residual");
    a.sheet_cells[0][row] = float(m.residual);
    a.sheet_cells[1][row] = float(m.error_df);
    a.sheet_cells[2][row] = m.error_df > 0.0 && m.residual > 0.0 ? float(m.residual / m.error_df) : empty_cell();
    a.sheet_cells[3][row] = a.sheet_cells[4][row] = empty_cell();
    return row + 1;
}

void run_analysis_of_variance(int16_t choice, int16_t& title_width) {
    AnovaModel& m = anova_model();
    RobustAnalysisTables& a = robust_analysis_tables();
    m.first = m.second = 0;
    m.interaction_ss = 0.0;
    m.interaction = false;
    reset_effect_states();
    m.row = m.column = 1;
    bool automatic = true;
    if (choice == kOptimumConditions) {
        run_optimum_sheet(title_width, automatic);
        return;
    }
    for (;;) {
        const int rows = build_anova_table();
        anova_headings(choice);
        const int width = std::max<int>(title_width, 33);
        ScrollSheetCall call = analysis_sheet_call(&a.sheet_cells[0][0], kSheetRows, rows, 5,
                                                   &a.group_labels[0][0], kGroupLabel, width);
        call.options = kSheetFunctionKeys | kSheetFlagFormats | kSheetRules;
        call.key_hint = hint_options_effects;
        call.row = m.row;
        call.column = m.column;
        if (show_scrollsheet(call) == 1) return;
        m.row = call.row;
        m.column = int16_t(std::abs(int(call.column)));
        if (call.key_out != host::kScanF1) continue;
        const int item = anova_effect_menu(m.row);
        if (item == 1) pool_or_estimate(m.row);
        else if (item == 2) two_way_interaction();
    }
}

}  // namespace design
