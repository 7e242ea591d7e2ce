// The model of a response-surface analysis: its columns (structure, linear, quadratic and
// interaction terms, the response) built from the runs into the module work array, their
// names, and the means, deviations and correlations of the columns in one pass.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/rsm/rsm_fit_parts.h"
#include "exp/rsm/sweep.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/ui/screen/status_boxes.h"

namespace design {
namespace {

// rsm_statistics lays this struct over the cells of the design work area, so a larger column limit
// must still fit within kCellBytes.
static_assert(sizeof(RsmColumnStatistics) <= kCellBytes);
// The window stack's buffer lies in the upper part of the texts while the model is built.
static_assert(sizeof(RsmFitTexts) <= kTextBytes - 16640 - 76);

// The matrix lies column after column, each runs_used values long. A reader therefore needs the
// same RsmModel that build_rsm_model returned.
float* model_matrix() { return module_work_cells().data(); }

// The field gets exactly 8 bytes, padded with blanks and without a terminating zero. Longer text
// is cut.
void set_name(char* name8, const std::string& text) {
    std::memset(name8, ' ', 8);
    std::memcpy(name8, text.data(), std::min<size_t>(text.size(), 8));
}

// Blanks inside the name go too, so "AB 1    " becomes "AB1".
std::string squeezed(const char* name8) {
    std::string s;
    for (int i = 0; i < 8; ++i)
        if (name8[i] != ' ' && name8[i] != '\0') s += name8[i];
    return s;
}

// A number outside the variable range gives an empty string, which set_name turns into eight
// blanks.
std::string variable_name(int v) {
    return v >= 1 && v <= modlib::kMaxVariables ? squeezed(design_work()->names[v - 1]) : "";
}

// The runs that the analysis uses: all, or in the cube-only analysis of a second-order
// design those outside the star block.
bool kept(int run, const RsmModel& model) {
    return model.complete || design_spec().rsm_order != 2 ||
           rsm_design_matrix().block[run] != model.cube_blocks + 1;
}

// Names and values are matched by position alone. The order here must stay that of
// structure_values followed by the terms in build_rsm_model.
void name_columns(const RsmModel& m) {
    RsmFitTexts& t = rsm_fit_texts();
    const DesignSpec& s = design_spec();
    int c = 0;
    if (m.complete) set_name(t.names[c++], "C vs. S ");
    if (m.cube_blocks == 2) {
        set_name(t.names[c++], s.blocking > 0 ? variable_name(s.blocking) : "Block");
    } else if (m.cube_blocks == 4) {
        set_name(t.names[c++], "Block_V1");
        set_name(t.names[c++], "Block_V2");
        set_name(t.names[c++], "B_1*B_2 ");
    }
    if (!m.complete) set_name(t.names[c++], "Curvatr.");
    const DesignWorkArea& area = *design_work();
    for (int f = 1; f <= m.k; ++f) set_name(t.names[c++], variable_name(area.list1[f - 1]));
    if (m.complete)
        for (int f = 1; f <= m.k; ++f) set_name(t.names[c++], std::string(1, rsm_factor_mark(f)) + "**2");
    if (m.pairs > 0)
        for (int i = 1; i <= m.k; ++i)
            for (int j = i + 1; j <= m.k; ++j)
                set_name(t.names[c++], std::string(1, rsm_factor_mark(i)) + " by " + rsm_factor_mark(j));
    // c is now columns - 1, the zero-based place of the response, which build_rsm_model also puts
    // last.
    set_name(t.names[c], variable_name(s.dependent));
    std::memset(t.blank, ' ', sizeof t.blank);
}

// The structure columns of a run: cube against star, the blocks, the curvature check.
int structure_values(const RsmModel& m, int run, float* values) {
    const DesignSpec& s = design_spec();
    const RsmDesignMatrix& d = rsm_design_matrix();
    const int block = d.block[run];
    const bool star = block == m.cube_blocks + 1;
    int c = 0;
    // With 10 cube points and 8 star points a star run gets 1.25 and a cube run -1, so 10 and 8
    // such runs sum to zero. The maximum keeps a star count of zero from dividing.
    if (m.complete) values[c++] = star ? float(s.cube_points) / float(std::max<int>(s.star_points, 1)) : -1.0f;
    if (m.cube_blocks == 2) {
        values[c++] = star ? 0.0f : block == 1 ? -1.0f : 1.0f;
    } else if (m.cube_blocks == 4) {
        // Blocks 1 to 4 become (-1,-1), (-1,1), (1,-1) and (1,1), and their products 1, -1, -1 and
        // 1. Star runs get 0 in the three columns.
        const float v1 = star ? 0.0f : block <= 2 ? -1.0f : 1.0f;
        const float v2 = star ? 0.0f : block % 2 == 1 ? -1.0f : 1.0f;
        values[c++] = v1;
        values[c++] = v2;
        values[c++] = v1 * v2;
    }
    // Marks the cube's corner runs with 1. A centre point is recognised by exact zeros in factors
    // 1 and 2.
    if (!m.complete) values[c++] = star || (d.levels[1][run] == 0.0f && d.levels[2][run] == 0.0f) ? 0.0f : 1.0f;
    return c;
}

}  // namespace

RsmColumnStatistics& rsm_statistics() { return cell_layout<RsmColumnStatistics>(*design_work()); }
RsmFitTexts& rsm_fit_texts() { return text_layout<RsmFitTexts>(*design_work()); }

// The digit form yields a single character, so it needs f from 1 to 9.
char rsm_factor_mark(int f) { return sheet_toggle_flag() ? factor_letter(f) : char('0' + f); }

// The runs are counted before the matrix is filled because their number is the column stride. Pass
// the returned model on to correlate_rsm_model, which reads the matrix by it.
RsmModel build_rsm_model(int runs, bool complete, bool interactions) {
    const DesignSpec& s = design_spec();
    const RsmDesignMatrix& d = rsm_design_matrix();
    RsmModel m;
    m.k = s.factors;
    m.cube_blocks = s.blocks;
    m.complete = complete;
    // Must equal the count structure_values returns: one column for cube against star or
    // curvature, plus one for two blocks or three for four blocks. The largest value, 4, is the
    // size of the values array below.
    m.structure = 1 + (m.cube_blocks == 2 ? 1 : m.cube_blocks == 4 ? 3 : 0);
    m.pairs = interactions ? modlib::binomial_coefficient(int16_t(m.k), 2) : 0;
    // Two blocks, three factors, quadratic terms and interactions give 2 + 3 + 3 + 3 + 1 = 12
    // columns, the last being the response.
    m.columns = m.structure + m.k + (complete ? m.k : 0) + m.pairs + 1;
    // kept reads complete and cube_blocks, so both have to be set before this count.
    for (int r = 0; r < runs; ++r) m.runs_used += kept(r, m) ? 1 : 0;
    name_columns(m);
    float* x = model_matrix();
    const int n = m.runs_used;
    // Row and column count from 1. With n = 20, at(2, 3) is x[2 * 20 + 1], element 41.
    auto at = [&](int row, int column) -> float& { return x[size_t(column - 1) * size_t(n) + size_t(row - 1)]; };
    // Two passes over the runs, the structure columns and then the terms of the factors.
    modlib::open_progress_bar(runs);
    for (int r = 0, row = 0; r < runs; ++r) {
        modlib::advance_progress_bar(r + 1);
        if (!kept(r, m)) continue;
        float values[4];
        const int c = structure_values(m, r, values);
        for (int i = 0; i < c; ++i) at(row + 1, i + 1) = values[i];
        ++row;
    }
    modlib::open_progress_bar(runs);
    // Skips the same runs as the first pass, so a row number means the same run in both.
    for (int r = 0, row = 0; r < runs; ++r) {
        modlib::advance_progress_bar(r + 1);
        if (!kept(r, m)) continue;
        ++row;
        int c = m.structure;
        for (int f = 1; f <= m.k; ++f) at(row, ++c) = d.levels[f][r];
        if (complete)
            for (int f = 1; f <= m.k; ++f) at(row, ++c) = d.levels[f][r] * d.levels[f][r];
        if (m.pairs > 0)
            for (int i = 1; i <= m.k; ++i)
                for (int j = i + 1; j <= m.k; ++j) at(row, ++c) = d.levels[i][r] * d.levels[j][r];
        at(row, m.columns) = d.levels[0][r];
    }
    DesignFlagBlock& flags = design_flag_block();
    flags.runs_used = int16_t(n);
    // With two structure columns, three factors and every term present the starts are 3, 6 and 9.
    // A group that is left out gets the same start as the next one, so equal starts mean an empty
    // group.
    flags.first_linear = int16_t(m.structure + 1);
    flags.first_quadratic = int16_t(flags.first_linear + (complete ? m.k : 0));
    flags.first_interaction = int16_t(flags.first_quadratic + (m.pairs > 0 ? m.k : 0));
    return m;
}

// Means and sums of products are updated run by run, which avoids a separate pass for the means.
// The matrix from build_rsm_model must still be in the work array.
int16_t correlate_rsm_model(const RsmModel& m) {
    RsmColumnStatistics& st = rsm_statistics();
    const float* x = model_matrix();
    const int n = m.runs_used, p = m.columns;
    double squares[kMaxModelColumns] = {};
    for (int i = 0; i < p; ++i) st.mean[i] = 0.0;
    std::fill(st.sweep, st.sweep + p * (p + 1) / 2, 0.0);
    modlib::open_progress_bar(n);
    for (int r = 1; r <= n; ++r) {
        modlib::advance_progress_bar(r);
        for (int i = 1; i <= p; ++i) {
            const double value = x[size_t(i - 1) * size_t(n) + size_t(r - 1)];
            const double delta = value - st.mean[i - 1];
            // The mean moves between the two uses: delta is taken from the old mean, the other
            // factor from the new one. Values 2 and 4 give mean 3 and a sum of squares of (4 - 3)
            // * 2 = 2.
            st.mean[i - 1] += delta / r;
            squares[i - 1] += (value - st.mean[i - 1]) * delta;
            for (int j = 1; j < i; ++j) {
                const double xj = x[size_t(j - 1) * size_t(n) + size_t(r - 1)];
                // Column j < i already has its mean for this run while delta still refers to the
                // old mean of i. The ascending column order is what makes this product correct.
                packed(st.sweep, i, j) += (xj - st.mean[j - 1]) * delta;
            }
        }
    }
    modlib::open_progress_bar(p);
    for (int i = 1; i <= p; ++i) {
        modlib::advance_progress_bar(i);
        const double ss = squares[i - 1] / n;
        // Written as a negation so that a NaN, as from zero runs, is caught as well. On this
        // return the deviations and correlations from column i on are not finished.
        if (!(ss > 0.0)) {
            modlib::finish_progress_bar();
            return kRsmNoColumnVariance;
        }
        st.sd[i - 1] = std::sqrt(ss);
        packed(st.sweep, i, i) = 1.0;
        // Turns the sums of products into correlations with divisor n, matching the deviations.
        // sd[j - 1] is ready because j < i.
        for (int j = 1; j < i; ++j) packed(st.sweep, i, j) /= n * st.sd[i - 1] * st.sd[j - 1];
    }
    return kRsmDone;
}

}  // namespace design
