// The regression control chart's data pass and statistics on data files laid out by hand:
// slope, intercept, correlation, standard errors, t and p of a hand-worked set and of a
// larger set checked against R's lm; the values that are skipped (missing, beyond 1E30),
// weights, the 2500-pair cap, the refusals (too few pairs, no variance); the outliers
// against the control lines; the printed report beside the screen's statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/environment.h"
#include "modlib/core/output/display_settings.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/missing_value.h"
#include "qua/charts/chart_reports.h"
#include "qua/charts/report_inputs.h"
#include "qua/regression/regression_chart.h"
#include "qua/regression/regression_pairs.h"
#include "qua/shewhart/chart_kinds.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua;
using chart_test::ChartFile;
using chart_test::kMissing;
using chart_test::Value;

class RegressionPass : public chart_test::ChartScreen {
protected:
    void SetUp() override {
        ChartScreen::SetUp();
        regression_pairs() = RegressionPairs{};
        regression_chart_spec() = RegressionChartSpec{};
        modlib::session_block().progress_rows_requested = 13;
        chart_message_row() = 13;
    }
    // The pairs as a file of two variables, X first; the pass over it.
    int16_t pass(const std::vector<std::vector<Value>>& cases, int value_size = 8,
                 int16_t* more = nullptr) {
        ChartFile f;
        f.names = {"X", "Y"};
        f.cases = cases;
        f.value_size = value_size;
        EXPECT_TRUE(chart_test::open_chart_file("PAIRS.QRX", f));
        regression_pairs().x_variable = 1;
        regression_pairs().y_variable = 2;
        int16_t flag = 0, status = -1;
        EXPECT_EQ(read_regression_pairs(flag, status), 0);
        if (more) *more = flag;
        return status;
    }
    static std::vector<std::vector<Value>> pairs(const std::vector<double>& x,
                                                 const std::vector<double>& y) {
        std::vector<std::vector<Value>> c;
        for (size_t i = 0; i < x.size(); ++i) c.push_back({x[i], y[i]});
        return c;
    }
};

// x 1..5, y 2 4 5 4 5 by hand: S_xx 10, S_yy 6, S_xy 6; b 0.6, a 4 - 0.6·3 = 2.2,
// r 6/sqrt(60), SSE 6 - 0.6·6 = 2.4, s_e sqrt(0.8); SE(b) s_e/sqrt(10),
// SE(a) s_e·sqrt(1/5 + 9/10); p from R's lm.
TEST_F(RegressionPass, HandWorkedSet) {
    ASSERT_EQ(pass(pairs({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5})), kPairsReady);
    const RegressionPairs& p = regression_pairs();
    const RegressionResult& r = regression_result();
    EXPECT_EQ(p.n, 5);
    EXPECT_NEAR(p.mean_x, 3, 1e-12);
    EXPECT_NEAR(p.mean_y, 4, 1e-12);
    EXPECT_NEAR(p.sd_x, std::sqrt(2.5), 1e-12);
    EXPECT_NEAR(p.sd_y, std::sqrt(1.5), 1e-12);
    EXPECT_NEAR(r.slope, 0.6, 1e-12);
    EXPECT_NEAR(r.intercept, 2.2, 1e-12);
    EXPECT_NEAR(r.correlation, 6 / std::sqrt(60.0), 1e-12);
    EXPECT_NEAR(p.se, std::sqrt(0.8), 1e-12);
    const RegressionTests t = regression_tests();
    EXPECT_NEAR(t.slope.error, 0.282842712475, 1e-11);
    EXPECT_NEAR(t.intercept.error, 0.938083151965, 1e-11);
    EXPECT_NEAR(t.slope.t, 2.12132034356, 1e-10);
    EXPECT_NEAR(t.intercept.t, 2.34520787991, 1e-10);
    EXPECT_NEAR(t.slope.p, 0.124027062658, 2e-5);
    EXPECT_NEAR(t.intercept.p, 0.100743456085, 2e-5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.case_numbers[i], i + 1);
}

// Forty pairs (x uniform on 10..50, y = 3 + 0.8x + noise) with the values R's lm gave.
TEST_F(RegressionPass, FortyPairsAsRsLmFitsThem) {
    const std::vector<double> x = {30.23, 33.79, 42.35, 39.15, 16.08, 48.25, 40.14, 44.08, 36.94, 25.49,
                                   36.32, 22.85, 34.48, 40.91, 20.65, 39.95, 41.98, 26.78, 34.89, 46.30,
                                   37.31, 45.63, 28.41, 15.55, 33.23, 49.28, 28.50, 30.69, 31.60, 34.47,
                                   25.77, 42.98, 46.43, 43.14, 27.67, 40.73, 30.79, 15.93, 41.91, 49.45};
    const std::vector<double> y = {26.60, 27.86, 38.76, 35.04, 17.34, 43.36, 36.17, 34.16, 34.52, 24.34,
                                   33.70, 22.46, 28.96, 37.77, 22.62, 36.93, 36.35, 22.00, 32.23, 39.43,
                                   33.01, 39.67, 23.87, 15.20, 27.83, 39.22, 23.50, 26.32, 26.99, 28.08,
                                   24.37, 36.99, 39.20, 37.39, 22.08, 34.11, 29.17, 15.37, 38.29, 41.36};
    ASSERT_EQ(pass(pairs(x, y)), kPairsReady);
    const RegressionPairs& p = regression_pairs();
    const RegressionResult& r = regression_result();
    EXPECT_EQ(p.n, 40);
    EXPECT_NEAR(p.mean_x, 35.027, 1e-9);
    EXPECT_NEAR(p.sd_x, 9.31096932352, 1e-9);
    EXPECT_NEAR(p.mean_y, 30.8155, 1e-9);
    EXPECT_NEAR(p.sd_y, 7.51128687462, 1e-9);
    EXPECT_NEAR(r.intercept, 3.332494331886, 1e-9);
    EXPECT_NEAR(r.slope, 0.784623452426, 1e-10);
    EXPECT_NEAR(r.correlation, 0.972616945405, 1e-10);
    EXPECT_NEAR(p.se, 1.76854933869, 1e-9);
    const RegressionTests t = regression_tests();
    EXPECT_NEAR(t.intercept.error, 1.1014390567552, 1e-9);
    EXPECT_NEAR(t.slope.error, 0.0304151512778, 1e-10);
    EXPECT_NEAR(t.intercept.t, 3.02558213407, 1e-8);
    EXPECT_NEAR(t.slope.t, 25.79712477050, 1e-7);
    EXPECT_NEAR(t.intercept.p, 4.4350797336e-03, 2e-5);
    EXPECT_NEAR(t.slope.p, 0.0, 1e-6);
}

// Three pairs on a falling line: no residual spread, r = -1, and no t without an error.
TEST_F(RegressionPass, ThreePairsOnALine) {
    ASSERT_EQ(pass(pairs({1, 2, 3}, {7, 5, 3})), kPairsReady);
    EXPECT_EQ(regression_pairs().se, 0.0);
    EXPECT_NEAR(regression_result().correlation, -1.0, 1e-12);
    EXPECT_NEAR(regression_result().slope, -2.0, 1e-12);
    const RegressionTests t = regression_tests();
    EXPECT_FALSE(t.slope.tested);
    EXPECT_FALSE(t.intercept.tested);
}

// Skipped: a missing X (its case number is not kept), a missing Y, values beyond 1E30 in
// magnitude in either variable; a value of exactly 1E30 counts.
TEST_F(RegressionPass, UnusableValuesAreSkipped) {
    ASSERT_EQ(pass({{1.0, 2.0}, {kMissing, 9.0}, {2.0, kMissing}, {2.0, 4.0}, {2e30, 1.0},
                    {5.0, -3e30}, {3.0, 5.0}, {1e30, 1.0}}),
              kPairsReady);
    const RegressionPairs& p = regression_pairs();
    ASSERT_EQ(p.n, 4);
    const int32_t cases[4] = {1, 4, 7, 8};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.case_numbers[i], cases[i]) << i;
    EXPECT_EQ(p.x[3], 1e30);
    EXPECT_EQ(case_tally().cases_read, 8);
}

// Fewer than three usable pairs, and a variable without variance, are refused before any
// division.
TEST_F(RegressionPass, TooFewPairsOrNoVariance) {
    struct Case {
        std::vector<std::vector<Value>> cases;
        int16_t status;
    } table[] = {
        {{{1.0, 2.0}, {2.0, 3.0}, {3e30, 4.0}}, kPairsTooFew},
        {{{2.0, 1.0}, {2.0, 5.0}, {2.0, 3.0}}, kPairsNoVariance},
        {{{1.0, 4.0}, {2.0, 4.0}, {3.0, 4.0}}, kPairsNoVariance},
    };
    for (const Case& c : table) {
        EXPECT_EQ(pass(c.cases), c.status);
        EXPECT_EQ(regression_result().slope, 0.0);
        modlib::close_all_units();
    }
}

// A case of weight 2.5 counts three times; a case of weight 0 not at all.
TEST_F(RegressionPass, WeightedCasesRepeat) {
    ChartFile f;
    f.names = {"X", "Y", "W"};
    f.value_size = 8;
    f.cases = {{1.0, 1.0, 1.0}, {2.0, 3.0, 2.5}, {3.0, 2.0, 1.0}, {9.0, 9.0, 0.0}};
    ASSERT_TRUE(chart_test::open_chart_file("PAIRS.QRX", f));
    modlib::weight_state().on = 1;
    modlib::weight_state().variable = 3;
    regression_pairs().x_variable = 1;
    regression_pairs().y_variable = 2;
    int16_t more = 0, status = -1;
    read_regression_pairs(more, status);
    ASSERT_EQ(status, kPairsReady);
    // The pairs (1,1), (2,3) three times, (3,2): mean x 2, S_xx 2, S_xy 1, b 0.5.
    const RegressionPairs& p = regression_pairs();
    EXPECT_EQ(p.n, 5);
    EXPECT_NEAR(p.mean_x, 2.0, 1e-12);
    EXPECT_NEAR(regression_result().slope, 0.5, 1e-12);
    EXPECT_EQ(p.case_numbers[3], 2);
    EXPECT_EQ(case_tally().cases_read, 5);
    EXPECT_EQ(case_tally().cases_distinct, 3.0);
}

// 2600 usable pairs: the first 2500 are fitted and the flag says there were more.
TEST_F(RegressionPass, OnlyTheFirst2500Pairs) {
    std::vector<std::vector<Value>> cases;
    for (int i = 1; i <= 2600; ++i) cases.push_back({double(i), i <= 2500 ? 2.0 * i + (i % 2) : 0.0});
    int16_t more = 0;
    ASSERT_EQ(pass(cases, 8, &more), kPairsReady);
    EXPECT_EQ(more, 1);
    const RegressionPairs& p = regression_pairs();
    EXPECT_EQ(p.n, 2500);
    EXPECT_EQ(p.x[2499], 2500.0);
    EXPECT_NEAR(p.mean_x, 1250.5, 1e-9);
    // y = 2x + (x mod 2): the fit is near 2x + 0.5 with a slope a hair off 2.
    EXPECT_NEAR(regression_result().slope, 2.0, 1e-5);
    EXPECT_EQ(p.case_numbers[199], 200);
}

// The chart values: computed, or the entered intercept, slope and sigma.
TEST_F(RegressionPass, ChartLineFromItsSources) {
    ASSERT_EQ(pass(pairs({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5})), kPairsReady);
    ChartLine l = chart_line();
    EXPECT_NEAR(l.a, 2.2, 1e-12);
    EXPECT_NEAR(l.b, 0.6, 1e-12);
    EXPECT_NEAR(l.sigma, std::sqrt(0.8), 1e-12);
    RegressionChartSpec& s = regression_chart_spec();
    s.intercept_source = s.slope_source = kSourceEntered;
    s.intercept_entered = 1.5f;
    s.slope_entered = -0.25f;
    s.sigma_entered = 2.0f;
    chart_options().sigma_source = kFromStandard;
    l = chart_line();
    EXPECT_EQ(l.a, 1.5);
    EXPECT_EQ(l.b, -0.25);
    EXPECT_EQ(l.sigma, 2.0);
    // The band of the line: sqrt(1/n + (x - 3)²/10).
    EXPECT_NEAR(confidence_factor(3), std::sqrt(0.2), 1e-12);
    EXPECT_NEAR(confidence_factor(5), std::sqrt(0.6), 1e-12);
}

// Rows outside their limits are marked, all six cells; a y on its limit is inside, and a
// missing y or limit never counts.
TEST_F(RegressionPass, OutliersAgainstTheControlLines) {
    ChartResultTable& t = chart_result_table();
    t.reset(5, kSummaryColumns);
    const float m = modlib::missing_real();
    const float rows[5][3] = {{10, 7, 13}, {13, 7, 13}, {13.01f, 7, 13}, {6.5f, 7, 13}, {m, 7, 13}};
    for (int i = 1; i <= 5; ++i) {
        t.at(i, 2) = rows[i - 1][0];
        t.at(i, 5) = rows[i - 1][1];
        t.at(i, 6) = rows[i - 1][2];
    }
    modlib::clear_bit_matrix(t.rows, t.columns);
    int16_t all_within = -1;
    mark_regression_outliers(t, t.rows, t.columns, 5, all_within);
    EXPECT_EQ(all_within, 0);
    const bool outside[5] = {false, false, true, true, false};
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(modlib::matrix_bit_is_set(int16_t(i), int16_t(j)), outside[i - 1]) << i;
    modlib::clear_bit_matrix(t.rows, t.columns);
    mark_regression_outliers(t, t.rows, t.columns, 2, all_within);
    EXPECT_EQ(all_within, 1);
}

// The printed report takes the pass's values: the intercept's standard error with 1/n, as
// on the screen.
TEST_F(RegressionPass, ReportPrintsThePassStatistics) {
    ASSERT_EQ(pass(pairs({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5})), kPairsReady);
    publish_regression_report_inputs();
    case_tally().code_list_count = 2;
    host::env_set("QRX_CLOCK", "2026-03-05T14:07:09");
    modlib::set_output_device_defaults();
    modlib::output_device().character_set = modlib::kCharSetPlain;
    modlib::reset_page_run_state();
    modlib::clear_output_line();
    auto& s = modlib::session_block();
    s.report_style = modlib::kStyleShort;
    s.output_device = modlib::kOutputDisk;
    modlib::apply_display_settings();
    char name[40];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "report.txt", 10);
    ASSERT_EQ(modlib::open_disk_output(name), 0);
    print_regression_report();
    modlib::close_unit(modlib::kDiskOutputUnit);
    const std::string text = testing_support::read_file(path("report.txt"));
    EXPECT_NE(text.find("X (independent) variable: X          Mean: 3.000000   Std.Dv.: 1.581139"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Number of valid cases:      5"), std::string::npos) << text;
    EXPECT_NE(text.find("      Intercept      2.200000      .9380832      2.345208      .10074"),
              std::string::npos) << text;
    EXPECT_NE(text.find("      Slope          .6000000      .2828427      2.121320      .12403"),
              std::string::npos) << text;
    EXPECT_NE(text.find("      Correlation    .7745967"), std::string::npos) << text;
}

}  // namespace
