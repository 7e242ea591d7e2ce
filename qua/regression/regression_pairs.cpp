// The data pass of the regression control chart and the statistics of its line.
#include "qua/regression/regression_pairs.h"

#include <cmath>

#include "modlib/stats/f_distribution.h"
#include "qua/charts/report_inputs.h"
#include "qua/shewhart/case_pass.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// The printed report reads the means from this slot of the grand accumulators (X, then Y),
// the standard deviations and s_e from the same slot of the spreads.
constexpr int kReportSlot = 10;

void clear_pass(RegressionPairs& p) {
    p.n = 0;
    p.mean_x = p.mean_y = 0;
    p.ss_x = p.ss_y = 0;
    p.sd_x = p.sd_y = 0;
    p.se = 0;
}

// The fit of the n pairs from their sums; cross is the sum of cross products.
void fit_line(RegressionPairs& p, double cross) {
    RegressionResult& r = regression_result();
    r.slope = cross / p.ss_x;
    r.intercept = p.mean_y - r.slope * p.mean_x;
    r.correlation = cross / std::sqrt(p.ss_x * p.ss_y);
    // A fit without residual spread (rounding may leave the product a hair below 0) has
    // no error of estimate.
    const double residual = p.ss_y * (1 - r.correlation * r.correlation);
    p.se = residual > 0 ? std::sqrt(residual / double(p.n - 2)) : 0.0;
    p.sd_x = std::sqrt(p.ss_x / double(p.n - 1));
    p.sd_y = std::sqrt(p.ss_y / double(p.n - 1));
}

CoefficientTest test_of(double value, double error, int32_t n) {
    CoefficientTest c;
    c.value = value;
    c.error = error;
    c.tested = error > 0 && std::isfinite(error);
    if (!c.tested) return c;
    c.t = value / error;
    modlib::f_distribution_p(float(c.t * c.t), 1.0f, float(n - 2), c.p);
    return c;
}

}  // namespace

RegressionPairs& regression_pairs() {
    static RegressionPairs p;
    return p;
}

RegressionChartSpec& regression_chart_spec() {
    static RegressionChartSpec s;
    return s;
}

int read_regression_pairs(int16_t& more_pairs, int16_t& status) {
    RegressionPairs& p = regression_pairs();
    clear_pass(p);
    regression_result() = RegressionResult{};
    status = kPairsReady;
    more_pairs = 0;
    double cross = 0;
    const PassEnd end = run_case_pass([&](int32_t case_number) {
        double x = 0, y = 0;
        if (!case_value(p.x_variable, x) || !case_value(p.y_variable, y)) return CaseUse::kSkipped;
        if (p.n >= kMaxPairs) {
            more_pairs = 1;
            return CaseUse::kEndPass;
        }
        const int32_t k = p.n + 1;
        p.x[k - 1] = x;
        p.y[k - 1] = y;
        const double dx = x - p.mean_x, dy = y - p.mean_y;
        p.mean_x += dx / double(k);
        p.mean_y += dy / double(k);
        p.ss_x += (x - p.mean_x) * dx;
        p.ss_y += (y - p.mean_y) * dy;
        cross += (x - p.mean_x) * dy;
        p.n = k;
        if (k <= kNumberedPairs) p.case_numbers[k - 1] = case_number;
        return CaseUse::kUsed;
    });
    if (end != PassEnd::kDone) {
        status = kPairsStopped;
        return 0;
    }
    if (p.n < 3) {
        status = kPairsTooFew;
        return 0;
    }
    if (!(p.ss_x > 0) || !(p.ss_y > 0)) {
        status = kPairsNoVariance;
        return 0;
    }
    fit_line(p, cross);
    return 0;
}

ChartLine chart_line() {
    const RegressionPairs& p = regression_pairs();
    const RegressionChartSpec& s = regression_chart_spec();
    const RegressionResult& r = regression_result();
    ChartLine line;
    line.a = s.intercept_source == kSourceEntered ? double(s.intercept_entered) : r.intercept;
    line.b = s.slope_source == kSourceEntered ? double(s.slope_entered) : r.slope;
    line.sigma = chart_options().sigma_source == kFromStandard ? double(s.sigma_entered) : p.se;
    return line;
}

RegressionTests regression_tests() {
    const RegressionPairs& p = regression_pairs();
    const RegressionResult& r = regression_result();
    RegressionTests t;
    if (p.n < 3 || !(p.ss_x > 0)) return t;
    const double n = double(p.n);
    t.intercept = test_of(r.intercept, p.se * std::sqrt(1.0 / n + p.mean_x * p.mean_x / p.ss_x), p.n);
    t.slope = test_of(r.slope, p.se / std::sqrt(p.ss_x), p.n);
    return t;
}

double confidence_factor(double x) {
    const RegressionPairs& p = regression_pairs();
    if (p.n < 1 || !(p.ss_x > 0)) return 0;
    const double d = x - p.mean_x;
    return std::sqrt(1.0 / double(p.n) + d * d / p.ss_x);
}

void publish_regression_report_inputs() {
    const RegressionPairs& p = regression_pairs();
    SampleStatistics& s = sample_statistics();
    s.variable_list[0] = p.x_variable;
    s.variable_list[1] = p.y_variable;
    s.grand_mean[kReportSlot] = p.mean_x;
    s.grand_mean[kReportSlot + 1] = p.mean_y;
    s.grand_spread[kReportSlot] = p.sd_x;
    s.grand_spread[kReportSlot + 1] = p.sd_y;
    s.grand_spread[kReportSlot + 2] = p.se;
    case_tally().cases_used = p.n;
}

}  // namespace qua
