// The tables of a response-surface fit: the parameter estimates with their standard errors,
// t and p, and the analysis of variance whose terms carry the sums of squares that taking
// them out of the full model would add (sweeps of the fitted correlation matrix).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/rsm/rsm_fit_parts.h"
#include "exp/rsm/sweep.h"
#include "modlib/core/output/box_chars.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/result_matrix.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/status_boxes.h"

namespace design {
namespace {

using namespace modlib;

// Turns the swept correlation matrix of a fitted model into its coefficient table and its analysis
// of variance. Both functions read the matrix and the column deviations from the shared
// rsm_statistics, where the last column p is the response, and write their labels into the shared
// rsm_fit_texts. They need the matrix with all effects swept in: the coefficients are read
// straight from it, while the variance table asks how much the residual grows when a term is taken
// out. The block columns are really swept out and in again, so a failure there leaves the matrix
// altered.
enum AnovaColumn { kSS, kDF, kMS, kF, kP };

// Pads with blanks, cuts longer text and writes no terminating zero, so the fields must be read by
// length.
void set_text(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

std::string squeezed(const char* text, int length) {
    std::string s;
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\0') s += text[i];
    return s;
}

// One row of the analysis of variance being filled.
struct AnovaRows {
    float* table;
    int rows = 0;
    double error_ms = 0.0;
    int error_df = 0;
    // Column-major with a fixed stride of 50, however many rows are filled.
    float& cell(int row, int column) { return table[column * kAnovaTableRows + row]; }
    void term(const std::string& label, double ss, int df) {
        // Keeps the last two rows free for the rule and the residual line that follow the terms.
        if (rows >= kAnovaTableRows - 2) return;
        set_text(rsm_fit_texts().anova_labels[rows], kAnovaLabel, label);
        const double ms = ss / df, f = ms / error_ms;
        float p = 0.0f;
        f_distribution_p(float(f), float(df), float(error_df), p);
        cell(rows, kSS) = float(ss);
        cell(rows, kDF) = float(df);
        cell(rows, kMS) = float(ms);
        cell(rows, kF) = float(f);
        cell(rows, kP) = p;
        ++rows;
    }
};

}  // namespace

void regression_coefficient_table(const RsmModel& model, int m, int df_r, float* table) {
    const RsmColumnStatistics& st = rsm_statistics();
    RsmFitTexts& t = rsm_fit_texts();
    const int p = model.columns;
    const double sdp = st.sd[p - 1];
    const double residual = packed(st.sweep, p, p);
    // Here the stride is m, the number of effects, so a reader of the table must use the same m.
    auto cell = [&](int i, int column) -> float& { return table[(column - 1) * m + (i - 1)]; };
    open_progress_bar(m);
    for (int i = 1; i <= m; ++i) {
        advance_progress_bar(i);
        const double beta = packed(st.sweep, i, p);
        // Beta is in standard deviation units; the ratio of the deviations brings it back to the
        // column's own units. Beta 0.5 with deviations 4 for the response and 2 for the column
        // gives B = 1.
        const double b = beta * sdp / st.sd[i - 1];
        cell(i, 1) = float(b);
        cell(i, 3) = float(beta);
        // Set to missing first, so that both early exits below leave proper missing values rather
        // than old contents.
        for (int c : {2, 4, 5, 6}) cell(i, c) = missing_real();
        // A saturated fit leaves no degrees of freedom for the standard errors.
        if (df_r <= 0) continue;
        // The swept diagonal holds the inverse's element for effect i. Residual 0.2, diagonal 1.25
        // and 10 degrees of freedom give sqrt(0.025), about 0.158.
        const double se_beta = std::sqrt(std::fabs(residual * packed(st.sweep, i, i)) / df_r);
        const double se_b = sdp * se_beta / st.sd[i - 1];
        cell(i, 2) = float(se_b);
        cell(i, 4) = float(se_beta);
        // A vanishing standard error leaves t and p missing instead of dividing by it.
        if (!(std::fabs(se_b) > 1.0e-30)) continue;
        const double tv = b / se_b;
        float pv = 0.0f;
        // The square of t follows F with 1 and df_r degrees of freedom, so this is the two-sided
        // p.
        f_distribution_p(float(tv * tv), 1.0f, float(std::min(df_r, 32000)), pv);
        cell(i, 5) = float(tv);
        cell(i, 6) = pv;
    }
    static const char* const kUpper[kCoefficientColumns] = {"", "Std.Err.", "", "St. Err.", "", ""};
    static const char* const kLower[kCoefficientColumns] = {"B-weight", " of B   ", "  Beta  ",
                                                            "of BETA ", "", "p-level "};
    for (int c = 0; c < kCoefficientColumns; ++c) {
        set_text(t.heading_first[c], 8, kUpper[c]);
        set_text(t.heading_second[c], 8, kLower[c]);
    }
    set_text(t.heading_second[4], 8, "t(" + std::to_string(df_r) + ")");
}

int rsm_anova_table(const RsmModel& model, int df_r, float* table, int8_t* flags) {
    RsmColumnStatistics& st = rsm_statistics();
    RsmFitTexts& t = rsm_fit_texts();
    const DesignFlagBlock& fb = design_flag_block();
    const int p = model.columns, k = model.k;
    // Gives the total sum of squares only if the deviation was formed with the divisor runs_used,
    // not runs_used - 1.
    const double sst = st.sd[p - 1] * st.sd[p - 1] * model.runs_used;
    const double sse = packed(st.sweep, p, p) * sst;
    AnovaRows rows{table};
    rows.error_df = df_r;
    // The divisor of this mean square, so the caller has to pass df_r above 0; every F of the
    // table is then divided by the result.
    rows.error_ms = sse / df_r;
    for (int c = 0; c < kAnovaTableColumns; ++c)
        for (int r = 0; r < kAnovaTableRows; ++r) rows.cell(r, c) = kEmptyMarker;
    // The partial sum of squares of model column c.
    auto partial = [&](int c, double& ss) {
        // With a total of 100, a residual share of 0.20 in the full model and 0.30 without the
        // column, the term gets 30 - 20 = 10.
        double without = 0.0;
        if (sweep_pivot(st.sweep, p, c, without) != 0) return false;
        ss = without * sst - sse;
        return true;
    };
    double ss = 0.0;
    if (model.complete) {
        if (!partial(1, ss)) return -1;
        rows.term("Cube vs. Star", ss, 1);
    }
    if (model.cube_blocks > 1) {
        // The block columns follow the cube/star column in a complete model and come first
        // otherwise, where the curvature column closes the structure. Structure 4 gives columns 2
        // to 4 or 1 to 3.
        const int first = model.complete ? 2 : 1, last = first + model.structure - 2;
        open_progress_bar(2 * (last - first + 1));
        int step = 0;
        // The block columns are taken out together because they form one term with a joint sum of
        // squares.
        for (int c = first; c <= last; ++c, advance_progress_bar(++step))
            if (sweep_out(st.sweep, p, c) != 0) return -1;
        ss = packed(st.sweep, p, p) * sst - sse;
        // Restores the full model; the partial sums of the later terms are measured against its
        // residual.
        for (int c = first; c <= last; ++c, advance_progress_bar(++step))
            if (sweep_in(st.sweep, p, c) != 0) return -1;
        rows.term("Blocks", ss, model.cube_blocks - 1);
    }
    if (!model.complete) {
        if (!partial(model.structure, ss)) return -1;
        rows.term("Curvature Check", ss, 1);
    }
    const int terms = k + (model.complete ? k : 0) + (fb.interactions_on ? model.pairs : 0);
    open_progress_bar(terms);
    int step = 0;
    for (int f = 1; f <= k; ++f, advance_progress_bar(++step)) {
        if (!partial(fb.first_linear + f - 1, ss)) return -1;
        // Columns count from 1 and names from 0, hence - 2 here against - 1 in the column number.
        rows.term("(" + std::string(1, rsm_factor_mark(f)) + ") " +
                      squeezed(t.names[fb.first_linear + f - 2], 8), ss, 1);
    }
    for (int f = 1; model.complete && f <= k; ++f, advance_progress_bar(++step)) {
        if (!partial(fb.first_quadratic + f - 1, ss)) return -1;
        char name[8];
        std::memcpy(name, t.names[fb.first_linear + f - 2], 8);
        right_justify_name(name);
        rows.term("    " + squeezed(name, 8) + "**2", ss, 1);
    }
    for (int i = 0; fb.interactions_on && i < model.pairs; ++i, advance_progress_bar(++step)) {
        if (!partial(fb.first_interaction + i, ss)) return -1;
        rows.term("    " + std::string(t.names[fb.first_interaction + i - 1], 8) + "    ", ss, 1);
    }
    finish_progress_bar();
    std::memset(t.anova_labels[rows.rows], char(box_char(kBoxHorizontal)), kAnovaLabel);
    for (int c = 0; c < kAnovaTableColumns; ++c) rows.cell(rows.rows, c) = kRuleMarker;
    ++rows.rows;
    set_text(t.anova_labels[rows.rows], kAnovaLabel, "Residual");
    // F and p of the residual row keep the empty marker from the initial fill.
    rows.cell(rows.rows, kSS) = float(sse);
    rows.cell(rows.rows, kDF) = float(df_r);
    rows.cell(rows.rows, kMS) = float(rows.error_ms);
    ++rows.rows;
    copy_result_matrix(table, table, kAnovaTableRows, kAnovaTableColumns, int16_t(rows.rows), flags);
    // Set after copy_result_matrix, which is handed the same flags.
    flags[kDF] = -8;
    return rows.rows;
}

}  // namespace design
