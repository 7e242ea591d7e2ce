// The sums of squares of a robust design's analysis of variance for the current model (the
// estimated factors, and the interaction while one is in). Where the runs are orthogonal
// (every factor's levels equally often, every two factors in proportion, the interaction's
// cells equally filled and in proportion to every other factor) the level means' squares add
// up and the residual is what they leave of the total. Otherwise (a run missing, unequal
// replication of levels) each row's sum of squares is what its columns add, by least squares,
// after all other terms of the model, and the residual is what the whole model leaves.
#include <algorithm>
#include <cstring>
#include <vector>

#include "exp/model_fit.h"
#include "exp/robust/analysis_parts.h"
#include "exp/robust/robust_catalog.h"

namespace design {
namespace {

int runs_of_analysis() { return std::clamp<int>(orthogonal_array_catalog().runs, 0, kMaxRobustRuns); }
int levels_of(int f) { return std::clamp<int>(robust_run_table().factor_levels[f - 1], 0, kMaxLevel); }
int level_in(int f, int run) {
    const int level = run_level(f, run);
    return level >= 1 && level <= kMaxLevel ? level : 0;
}

// Run counts of one classification of the runs (a factor's levels, an interaction's cells)
// against another: counts[i][j], with the margins.
struct CrossCounts {
    std::vector<std::vector<int>> cell;
    std::vector<int> first, second;
};

template <class First, class Second>
CrossCounts cross_counts(int first_classes, int second_classes, First first, Second second) {
    CrossCounts c;
    c.cell.assign(size_t(first_classes), std::vector<int>(size_t(second_classes), 0));
    c.first.assign(size_t(first_classes), 0);
    c.second.assign(size_t(second_classes), 0);
    for (int run = 1; run <= runs_of_analysis(); ++run) {
        const int i = first(run), j = second(run);
        ++c.cell[size_t(i)][size_t(j)];
        ++c.first[size_t(i)];
        ++c.second[size_t(j)];
    }
    return c;
}

// Every cell as the margins predict it: R n(i, j) = n(i) n(j).
bool proportional(const CrossCounts& c) {
    const int runs = runs_of_analysis();
    for (size_t i = 0; i < c.first.size(); ++i)
        for (size_t j = 0; j < c.second.size(); ++j)
            if (runs * c.cell[i][j] != c.first[i] * c.second[j]) return false;
    return true;
}

// The present classes (count above 0) all with the same count, and no run without one.
bool equally_filled(const std::vector<int>& counts) {
    if (!counts.empty() && counts[0] > 0) return false;  // class 0: runs without a level
    int common = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        if (common == 0) common = counts[i];
        else if (counts[i] != common) return false;
    }
    return true;
}

int cell_of(const AnovaModel& m, int run) {
    return level_in(m.first, run) * (kMaxLevel + 1) + level_in(m.second, run);
}

bool orthogonal_runs(const AnovaModel& m) {
    const int k = factor_count_of_analysis();
    constexpr int kClasses = kMaxLevel + 1;
    auto levels = [](int f) { return [f](int run) { return level_in(f, run); }; };
    auto none = [](int) { return 0; };
    for (int f = 1; f <= k; ++f) {
        if (!equally_filled(cross_counts(kClasses, 1, levels(f), none).first)) return false;
        for (int g = f + 1; g <= k; ++g)
            if (!proportional(cross_counts(kClasses, kClasses, levels(f), levels(g)))) return false;
    }
    if (!m.interaction) return true;
    // Every combination of the two factors' present levels equally often.
    const CrossCounts pairs = cross_counts(kClasses, kClasses, levels(m.first), levels(m.second));
    int common = -1;
    for (int a = 1; a < kClasses; ++a)
        for (int b = 1; b < kClasses; ++b) {
            if (pairs.first[size_t(a)] == 0 || pairs.second[size_t(b)] == 0) continue;
            const int n = pairs.cell[size_t(a)][size_t(b)];
            if (common < 0) common = n;
            else if (n != common) return false;
        }
    constexpr int kCells = kClasses * kClasses;
    auto cells = [&m](int run) { return cell_of(m, run); };
    for (int c = 1; c <= k; ++c)
        if (c != m.first && c != m.second && !proportional(cross_counts(kCells, kClasses, cells, levels(c))))
            return false;
    return true;
}

// Term f (1 to k): the indicators of the factor's levels. Term k + 1: the interaction, as
// the products of the two factors' contrasts (level i against their last level), so that
// it holds neither factor's main effect.
ModelColumns model_columns(const AnovaModel& m) {
    const int k = factor_count_of_analysis(), runs = runs_of_analysis();
    ModelColumns columns;
    columns.runs = runs;
    for (int f = 1; f <= k; ++f)
        for (int level = 1; level <= levels_of(f); ++level) {
            std::vector<double> x;
            for (int run = 1; run <= runs; ++run) x.push_back(level_in(f, run) == level ? 1.0 : 0.0);
            columns.columns.push_back(std::move(x));
            columns.term.push_back(f);
        }
    if (!m.interaction) return columns;
    const int la = levels_of(m.first), lb = levels_of(m.second);
    auto contrast = [](int level, int i, int last) { return level == i ? 1.0 : level == last ? -1.0 : 0.0; };
    for (int i = 1; i < la; ++i)
        for (int j = 1; j < lb; ++j) {
            std::vector<double> x;
            for (int run = 1; run <= runs; ++run)
                x.push_back(contrast(level_in(m.first, run), i, la) * contrast(level_in(m.second, run), j, lb));
            columns.columns.push_back(std::move(x));
            columns.term.push_back(k + 1);
        }
    return columns;
}

double total_squares() { return eta_sd() * eta_sd() * double(valid_observations() - 1); }

// The level means' squares (each factor's table value) and the residual they leave.
ModelSquares orthogonal_squares(const AnovaModel& m) {
    const RobustAnalysisTables& a = robust_analysis_tables();
    const int k = factor_count_of_analysis();
    ModelSquares s;
    s.residual = total_squares();
    s.error_df = double(valid_observations()) - 1.0;
    for (int f = 1; f <= k; ++f) {
        s.factor_ss[f - 1] = a.factor_ss[f - 1];
        s.factor_df[f - 1] = factor_degrees(f);
        if (robust_run_table().effect_state[f - 1] <= 0) continue;
        s.residual -= s.factor_ss[f - 1];
        s.error_df -= s.factor_df[f - 1];
    }
    if (m.interaction) {
        s.interaction_ss = m.interaction_ss;
        s.interaction_df = factor_degrees(m.first) * factor_degrees(m.second);
        s.residual -= s.interaction_ss;
        s.error_df -= s.interaction_df;
    }
    return s;
}

// Least squares on the runs' S/N values: every run stands for `replicates` observations, so
// each sum of squares is that many times the runs' one, and the residual is the model's
// residual over the runs plus the squares within the runs.
ModelSquares fitted_squares(const AnovaModel& m) {
    const int k = factor_count_of_analysis(), runs = runs_of_analysis();
    const double replicates = std::max<int>(robust_request().replicates, 1);
    const ModelColumns columns = model_columns(m);
    const std::vector<double> sn(robust_run_table().run_sn, robust_run_table().run_sn + runs);
    std::vector<int> model;
    for (int f = 1; f <= k; ++f)
        if (robust_run_table().effect_state[f - 1] > 0) model.push_back(f);
    if (m.interaction) model.push_back(k + 1);
    const TermFit all = fit_terms(columns, sn, model);
    // Between the runs' values: what the mean alone leaves of them.
    const double between = fit_terms(columns, sn, {}).residual;
    // Within the runs: a sum of squares (zero with one observation a run), whatever rounding
    // leaves of it when every replicate agrees.
    const double within = replicates > 1.0 ? std::max(0.0, total_squares() - replicates * between) : 0.0;
    ModelSquares s;
    s.adjusted = true;
    s.error_df = double(valid_observations()) - double(all.rank);
    s.residual = s.error_df > 0.0 ? replicates * all.residual + within : 0.0;
    for (int f = 1; f <= k; ++f) {
        int df = 0;
        s.factor_ss[f - 1] = replicates * adjusted_squares(columns, sn, model, f, df);
        s.factor_df[f - 1] = df;
    }
    if (m.interaction) {
        int df = 0;
        s.interaction_ss = replicates * adjusted_squares(columns, sn, model, k + 1, df);
        s.interaction_df = df;
    }
    return s;
}

}  // namespace

ModelSquares model_squares(const AnovaModel& m) {
    if (!orthogonal_runs(m)) return fitted_squares(m);
    ModelSquares s = orthogonal_squares(m);
    // Orthogonal runs leave a residual below zero only by rounding (a model that fits every
    // run): the fit's residual, a sum of squares, stands for it.
    if (s.residual < 0.0) s.residual = fitted_squares(m).residual;
    return s;
}

}  // namespace design
