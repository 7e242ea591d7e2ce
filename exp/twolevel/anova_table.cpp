// The analysis-of-variance table of a two-level experiment. Where the model's columns are
// orthogonal each sum of squares comes from its own contrast and the error is what they leave
// of the total; where unbalanced runs make them not orthogonal, the sums of squares come
// from a least-squares fit of the model. An effect whose column the blocks already measure is
// listed as such and not counted again.
#include "exp/twolevel/anova_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "exp/model_fit.h"
#include "exp/twolevel/sheet_texts.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/result_matrix.h"

namespace design {
namespace {

using namespace modlib;

enum AnovaColumn { kSS, kDF, kMS, kF, kP };

constexpr char kRule = char(0xC4);

void set_label(char* label, const std::string& text) {
    std::memset(label, ' ', kLabelLength);
    std::memcpy(label, text.data(), std::min(text.size(), size_t(kLabelLength)));
}

std::string trimmed(const char* text, int n) {
    std::string s(text, size_t(n));
    const size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// F and p of a row with df degrees of freedom.
void test_row(float (&a)[kAnovaColumns][kAnovaRows], int row, float ms, int df, const AnovaSheet& s) {
    if (!(s.error_squares > 0.0) || s.error_df <= 0) return;
    const float f = float(ms / (s.error_squares / s.error_df));
    float p = 0.0f;
    f_distribution_p(f, float(df), float(s.error_df), p);
    if (special_code_single(p) != 0) p = 1.0f;
    a[kF][row] = f;
    a[kP][row] = p;
}

// The model's effects that have a row with values: neither without an estimate nor measured
// by the blocks.
std::vector<int> estimable_effects(const EffectSummary& e, int model) {
    const AnalysisCells& c = analysis_cells();
    std::vector<int> effects;
    for (int i = 0; i < model && i < e.count; ++i)
        if (!c.confounded[i] && double_not_missing(c.sum_of_squares[i])) effects.push_back(i);
    return effects;
}

// Each listed effect's column of signs by run.
std::vector<std::vector<int>> sign_columns(const EffectSummary& e, const std::vector<int>& effects) {
    const TwoLevelWork& w = twolevel_work();
    std::vector<std::vector<int>> columns;
    for (int i : effects) {
        const EffectList list = model_effect(i, e.k);
        std::vector<int> signs;
        for (int run = 1; run <= e.runs; ++run) signs.push_back(effect_sign(w, list, run));
        columns.push_back(std::move(signs));
    }
    return columns;
}

// Whether the effects' columns and the blocks are orthogonal once the mean is taken out
// (N sum(x y) = sum(x) sum(y) for every two columns, N sum(x in block b) = n(b) sum(x)):
// only then do the contrasts' sums of squares add up, and the error is what they leave.
bool orthogonal_columns(const EffectSummary& e, const std::vector<std::vector<int>>& columns) {
    const TwoLevelWork& w = twolevel_work();
    const int64_t n = e.runs;
    std::vector<int64_t> total;
    for (const auto& x : columns) {
        int64_t sum = 0;
        for (int v : x) sum += v;
        total.push_back(sum);
    }
    for (size_t a = 0; a < columns.size(); ++a) {
        for (size_t b = a + 1; b < columns.size(); ++b) {
            int64_t cross = 0;
            for (int run = 0; run < e.runs; ++run) cross += columns[a][size_t(run)] * columns[b][size_t(run)];
            if (n * cross != total[a] * total[b]) return false;
        }
        if (e.blocks <= 1) continue;
        int64_t in_block[kMaxBlocks + 1] = {}, runs_in[kMaxBlocks + 1] = {};
        for (int run = 0; run < e.runs; ++run) {
            const int block = std::clamp<int>(w.block[run], 0, kMaxBlocks);
            in_block[block] += columns[a][size_t(run)];
            ++runs_in[block];
        }
        for (int block = 0; block <= kMaxBlocks; ++block)
            if (n * in_block[block] != runs_in[block] * total[a]) return false;
    }
    return true;
}

// The blocks (term 0, one indicator column per block) and the effects (terms 1, 2, ...).
ModelColumns model_columns(const EffectSummary& e, const std::vector<std::vector<int>>& signs) {
    const TwoLevelWork& w = twolevel_work();
    ModelColumns m;
    m.runs = e.runs;
    if (e.blocks > 1)
        for (int block = 1; block <= kMaxBlocks; ++block) {
            std::vector<double> column;
            for (int run = 0; run < e.runs; ++run) column.push_back(w.block[run] == block ? 1.0 : 0.0);
            m.columns.push_back(std::move(column));
            m.term.push_back(0);
        }
    for (size_t i = 0; i < signs.size(); ++i) {
        m.columns.emplace_back(signs[i].begin(), signs[i].end());
        m.term.push_back(int(i) + 1);
    }
    return m;
}

std::vector<double> responses(int runs) {
    const TwoLevelWork& w = twolevel_work();
    return std::vector<double>(w.response, w.response + runs);
}

// The rows' sums of squares and degrees of freedom: the blocks, each listed effect, and the
// error.
struct RowSquares {
    double blocks = 0.0;
    int block_df = 0;
    std::vector<double> effect;
    std::vector<int> effect_df;
    double error = 0.0;
    int error_df = 0;
    bool adjusted = false;
};

// Least squares on the blocks and the effects' columns: each row's sum of squares is what it
// adds after all the others, the error what the whole model leaves.
RowSquares fitted_rows(const EffectSummary& e, const std::vector<std::vector<int>>& signs) {
    const ModelColumns m = model_columns(e, signs);
    const std::vector<double> y = responses(e.runs);
    std::vector<int> terms;
    if (e.blocks > 1) terms.push_back(0);
    for (size_t i = 0; i < signs.size(); ++i) terms.push_back(int(i) + 1);
    const TermFit all = fit_terms(m, y, terms);
    RowSquares r;
    r.adjusted = true;
    r.error = all.residual;
    r.error_df = e.runs - all.rank;
    if (r.error_df <= 0) r.error = 0.0;  // a model with as many columns as runs fits them all
    if (e.blocks > 1) r.blocks = adjusted_squares(m, y, terms, 0, r.block_df);
    for (size_t i = 0; i < signs.size(); ++i) {
        int df = 0;
        r.effect.push_back(adjusted_squares(m, y, terms, int(i) + 1, df));
        r.effect_df.push_back(df);
    }
    return r;
}

// Orthogonal columns: each effect's own contrast, the blocks' between-block squares, and the
// error by subtraction; where rounding takes that below zero the fit's error stands.
RowSquares contrast_rows(const EffectSummary& e, const std::vector<int>& effects,
                         const std::vector<std::vector<int>>& signs) {
    const AnalysisCells& c = analysis_cells();
    RowSquares r;
    r.blocks = e.block_squares;
    r.block_df = e.blocks - 1;
    r.error = e.total_squares - e.block_squares;
    r.error_df = e.runs - e.blocks;
    for (int i : effects) {
        r.effect.push_back(c.sum_of_squares[i]);
        r.effect_df.push_back(1);
        r.error -= c.sum_of_squares[i];
        --r.error_df;
    }
    if (r.error < 0.0) r.error = fitted_rows(e, signs).error;
    return r;
}

}  // namespace

AnovaSheet build_anova_table(const EffectSummary& e, bool two_way) {
    AnalysisCells& c = analysis_cells();
    AnalysisTexts& t = analysis_texts();
    auto& a = c.anova;
    const int model = e.k + (two_way ? binomial_coefficient(int16_t(e.k), 2) : 0);
    const std::vector<int> effects = estimable_effects(e, model);
    const std::vector<std::vector<int>> signs = sign_columns(e, effects);
    const RowSquares squares = orthogonal_columns(e, signs) ? contrast_rows(e, effects, signs) : fitted_rows(e, signs);
    AnovaSheet s;
    s.error_squares = squares.error;
    s.error_df = squares.error_df;
    s.adjusted = squares.adjusted;
    for (auto& column : a)
        for (float& cell : column) cell = kNotComputable;
    int row = 0;
    if (e.blocks > 1) {
        set_label(t.anova_labels[row], "Blocks");
        a[kSS][row] = float(squares.blocks);
        a[kDF][row] = float(squares.block_df);
        if (squares.block_df > 0) {
            a[kMS][row] = float(squares.blocks / squares.block_df);
            test_row(a, row, a[kMS][row], squares.block_df, s);
        }
        ++row;
    }
    size_t listed = 0;
    for (int i = 0; i < model && i < e.count; ++i) {
        if (c.confounded[i]) continue;
        std::memcpy(t.anova_labels[row], t.labels[i], kLabelLength);
        // An effect without an estimate, or (unbalanced runs) one whose column the others
        // span, keeps its row without values.
        if (listed < effects.size() && effects[listed] == i) {
            const double ss = squares.effect[listed];
            if (squares.effect_df[listed] > 0) {
                a[kSS][row] = float(ss);
                a[kDF][row] = 1.0f;
                a[kMS][row] = a[kSS][row];
                test_row(a, row, a[kMS][row], 1, s);
            }
            ++listed;
        }
        ++row;
    }
    std::memset(t.anova_labels[row], kRule, kLabelLength);
    for (auto& column : a) column[row] = kRuleMarker;
    ++row;
    set_label(t.anova_labels[row], "Residual");
    a[kSS][row] = float(s.error_squares);
    a[kDF][row] = float(s.error_df);
    if (s.error_df > 0) a[kMS][row] = float(s.error_squares / s.error_df);
    a[kF][row] = a[kP][row] = kEmptyMarker;
    ++row;
    // The model's effects that the blocks measure: named, without a value of their own.
    for (int i = 0; i < model && i < e.count && row < kAnovaRows; ++i) {
        if (!c.confounded[i]) continue;
        set_label(t.anova_labels[row], trimmed(t.labels[i], kLabelLength) + "=Blocks");
        for (auto& column : a) column[row] = kEmptyMarker;
        ++row;
    }
    s.rows = row;
    copy_result_matrix(&a[0][0], &a[0][0], kAnovaRows, kAnovaColumns, int16_t(row), s.flags);
    s.flags[kDF] = -8;
    return s;
}

ScrollSheetCall anova_sheet_call(AnovaSheet& s, int title_width) {
    AnalysisCells& c = analysis_cells();
    AnalysisTexts& t = analysis_texts();
    static const char* const kHeadings[kAnovaColumns] = {"   SS   ", "   df   ", "   MS   ",
                                                         "   F    ", "   p    "};
    for (int i = 0; i < kAnovaColumns; ++i) {
        std::memset(t.heading_first[i], ' ', 8);
        std::memcpy(t.heading_second[i], kHeadings[i], 8);
    }
    // Without degrees of freedom for the error there is no F to give: the F column says so.
    if (s.error_df <= 0) std::memcpy(t.heading_first[kF], " no dfE ", 8);
    // Unbalanced runs: each sum of squares is adjusted for the other rows by least squares.
    if (s.adjusted) std::memcpy(t.heading_first[kSS], "adjusted", 8);
    ScrollSheetCall call;
    call.numbers = &c.anova[0][0];
    call.texts = t.cells;
    call.column_flags = s.flags;
    call.labels_first = &t.heading_first[0][0];
    call.labels_second = &t.heading_second[0][0];
    call.row_labels = &t.anova_labels[0][0];
    call.titles = &sheet_text_block().titles[0][0];
    call.rows_declared = kAnovaRows;
    call.columns_declared = kAnovaColumns;
    call.rows_used = int16_t(s.rows);
    call.columns_used = kAnovaColumns;
    call.rows_to_show = 16;
    call.columns_to_show = kAnovaColumns;
    call.row_label_width = 12;
    call.column_width = 10;
    call.title_width = int16_t(title_width);
    call.heading_mode = 1;
    call.row_label_length = kLabelLength;
    call.text_length = 8;
    call.column_label_length = 8;
    return call;
}

}  // namespace design
