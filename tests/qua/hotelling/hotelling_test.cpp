// The Hotelling T² chart's computations and tables in the test's own program: the inversion
// by sweeping with its pivot test relative to the matrix, T², the pooling of the samples'
// covariances, the UCL from the F quantile, the variable list parser, the covariance,
// correlation and descriptive tables, the outlier marks and the chart as the graph programs
// get it. Expected values come from R (solve, qf, qbeta, cov) or by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "qua/charts/chart_description.h"
#include "qua/hotelling/hotelling_data.h"
#include "qua/hotelling/hotelling_limits.h"
#include "qua/hotelling/hotelling_pass.h"
#include "qua/hotelling/hotelling_tables.h"
#include "qua/hotelling/variable_list_entry.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using modlib::is_missing_real;

class Hotelling : public chart_test::ChartGraphs {
protected:
    void SetUp() override {
        ChartGraphs::SetUp();
        hotelling_definition() = HotellingDefinition{};
        hotelling_work() = HotellingWorkArea{};
    }
    // The packed lower triangle of a p×p matrix given row by row.
    static void set_packed(double* a, const std::vector<std::vector<double>>& m) {
        for (size_t i = 1; i <= m.size(); ++i)
            for (size_t j = 1; j <= i; ++j) a[packed(int(i), int(j))] = m[i - 1][j - 1];
    }
    // S of three variables, and a sample mean at m + (1, -0.5, 0.25).
    static void three_variables(double scale) {
        HotellingWorkArea& w = hotelling_work();
        set_packed(w.p, {{4, 2, 0.6}, {2, 3, 0.5}, {0.6, 0.5, 2}});
        for (double& x : w.p) x *= scale * scale;
        std::memcpy(w.q, w.p, sizeof w.q);
        const double d[3] = {1, -0.5, 0.25};
        for (int i = 0; i < 3; ++i) {
            w.m[i] = 10.0 * (i + 1) * scale;
            w.mean[i][0] = float(w.m[i] + d[i] * scale);
        }
    }
};

// ---- Inversion and T² ----

TEST_F(Hotelling, SweepingEveryPivotGivesTheInverseAndT2) {
    three_variables(1.0);
    ASSERT_EQ(invert_standards(hotelling_work(), 3), kT2Ok);
    // solve(S) in R.
    const double inverse[3][3] = {{0.3802910052910, -0.2447089947090, -0.0529100529101},
                                  {-0.2447089947090, 0.5052910052910, -0.0529100529101},
                                  {-0.0529100529101, -0.0529100529101, 0.5291005291005}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= i; ++j)
            EXPECT_NEAR(hotelling_work().p[packed(i, j)], inverse[i - 1][j - 1], 1e-12) << i << j;
    compute_t2(hotelling_work(), 1, 3, 1.0);
    EXPECT_NEAR(hotelling_work().t2[0], 0.7711640212, 2e-5);
    // Samples are scaled by the average sample size.
    compute_t2(hotelling_work(), 1, 3, 4.6);
    EXPECT_NEAR(hotelling_work().t2[0], 4.6 * 0.7711640212, 1e-4);
}

TEST_F(Hotelling, ThePivotTestIsRelativeToTheMatrix) {
    // Covariances near 1E-28 in magnitude: every pivot is below the old absolute 1E-25, yet
    // T² does not depend on the units.
    three_variables(1e-14);
    ASSERT_EQ(invert_standards(hotelling_work(), 3), kT2Ok);
    compute_t2(hotelling_work(), 1, 3, 1.0);
    EXPECT_NEAR(hotelling_work().t2[0], 0.7711640212, 1e-3);
}

TEST_F(Hotelling, ALinearlyDependentVariableIsSingular) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> s;
    };
    const Case cases[] = {
        {"a variable twice", {{4, 2, 4}, {2, 3, 2}, {4, 2, 4}}},
        // x3 = x1 + x2: var 4 + 3 + 2·2 = 11, cov with x1 4 + 2 = 6, with x2 2 + 3 = 5.
        {"a sum of two", {{4, 2, 6}, {2, 3, 5}, {6, 5, 11}}},
        // The same sum in single precision: a residual of 1E-7 of the variance.
        {"a sum, rounded", {{4, 2, 6}, {2, 3, 5}, {6, 5, 11.000001}}},
    };
    for (const Case& c : cases) {
        HotellingWorkArea& w = hotelling_work();
        set_packed(w.p, c.s);
        std::memcpy(w.q, w.p, sizeof w.q);
        EXPECT_EQ(invert_standards(w, 3), kT2Singular) << c.what;
    }
}

TEST_F(Hotelling, OneVariableGivesTheSquaredStandardisedDeviation) {
    HotellingWorkArea& w = hotelling_work();
    w.p[0] = w.q[0] = 2.5;
    w.m[0] = 7;
    w.mean[0][0] = 10;
    ASSERT_EQ(invert_standards(w, 1), kT2Ok);
    compute_t2(w, 1, 1, 1.0);
    EXPECT_NEAR(w.t2[0], 9.0 / 2.5, 1e-6);
}

// ---- Pooling ----

TEST_F(Hotelling, ASampleWithoutSpreadIsReportedAndPooled) {
    // Sample 1: (1,2) (3,2) (2,2), no spread in x2; sample 2: (1,1) (2,3) (6,2). The
    // average of cov() of the two in R: 4, 0.25, 0.5.
    HotellingWorkArea& w = hotelling_work();
    const double data[2][3][2] = {{{1, 2}, {3, 2}, {2, 2}}, {{1, 1}, {2, 3}, {6, 2}}};
    for (int k = 0; k < 2; ++k) {
        w.n[k] = 3;
        for (int i = 0; i < 2; ++i) {
            double mean = 0, ss = 0;
            for (int r = 0; r < 3; ++r) mean += data[k][r][i] / 3;
            for (int r = 0; r < 3; ++r) ss += (data[k][r][i] - mean) * (data[k][r][i] - mean);
            w.mean[i][k] = float(mean);
            w.ss[i][k] = float(ss);
        }
        double cp = 0;
        for (int r = 0; r < 3; ++r)
            cp += (data[k][r][0] - w.mean[0][k]) * (data[k][r][1] - w.mean[1][k]);
        w.cp[packed(1, 1)][k] = w.ss[0][k];
        w.cp[packed(2, 2)][k] = w.ss[1][k];
        w.cp[packed(2, 1)][k] = float(cp);
    }
    int16_t warning = 0;
    EXPECT_EQ(pool_sample_standards(w, 2, 2, warning), kT2Ok);
    EXPECT_EQ(warning, kT2NoSpread);
    EXPECT_NEAR(w.p[packed(1, 1)], 4.0, 1e-6);
    EXPECT_NEAR(w.p[packed(2, 1)], 0.25, 1e-6);
    EXPECT_NEAR(w.p[packed(2, 2)], 0.5, 1e-6);
    EXPECT_NEAR(w.m[0], (2.0 + 3.0) / 2, 1e-6);
    EXPECT_NEAR(w.m[1], (2.0 + 2.0) / 2, 1e-6);
}

TEST_F(Hotelling, ASampleOfOneCannotBePooled) {
    HotellingWorkArea& w = hotelling_work();
    w.n[0] = 3;
    w.n[1] = 1;
    int16_t warning = 0;
    EXPECT_EQ(pool_sample_standards(w, 2, 2, warning), kT2SampleBelow2);
}

// ---- The UCL ----

TEST_F(Hotelling, UclFromTheFQuantile) {
    struct Case {
        float alpha;
        int p;
        float n;
        int16_t df2;
        double f, ucl;  // qf(1 - alpha, p, df2), also df2/p · b/(1 − b) with b = qbeta(...)
    };
    const Case cases[] = {
        // df2 from the rounded difference, the factor from the real size: 3.6 · 2 / 2.6.
        {0.05f, 2, 4.6f, 3, 9.552094, 26.451954},
        {0.05f, 3, 40, 37, 2.858796, 9.039977},
        {0.0027f, 2, 25, 23, 7.733464, 16.139404},
        {0.01f, 4, 12, 8, 7.006077, 38.533421},
        {0.1f, 1, 10, 9, 3.360303, 3.360303},
    };
    for (const Case& c : cases) {
        const HotellingLimits l = hotelling_limits(c.alpha, c.p, c.n);
        EXPECT_EQ(l.df2, c.df2) << c.n;
        EXPECT_NEAR(l.f, c.f, 2e-4 * c.f) << c.n;
        EXPECT_NEAR(l.ucl, c.ucl, 2e-4 * c.ucl) << c.n;
    }
}

TEST_F(Hotelling, WithoutAnFValueTheUclIsNotComputable) {
    // n̄ = p: no degrees of freedom are left.
    const HotellingLimits l = hotelling_limits(0.05f, 3, 3.0f);
    EXPECT_TRUE(is_missing_real(l.f));
    EXPECT_TRUE(is_missing_real(l.ucl));
    EXPECT_TRUE(is_missing_real(t2_f_value(5.0f, 3, 3.0f)));
    // F(k) = (n̄ − p) T² / ((n̄ − 1) p).
    EXPECT_NEAR(t2_f_value(9.0f, 3, 40.0f), 37.0 * 9 / (39.0 * 3), 1e-5);
}

// ---- The variable list ----

TEST_F(Hotelling, VariableListParser) {
    struct Case {
        const char* line;
        int max, variables;
        int result;
        std::vector<int16_t> list;
        int position;  // of the error
    };
    const Case cases[] = {
        {"5 7-9 2", 10, 12, kListOk, {5, 7, 8, 9, 2}, 0},
        {"5 5", 10, 12, kListOk, {5, 5}, 0},
        {"  3 - 5 ", 10, 12, kListOk, {3, 4, 5}, 0},
        {"", 10, 12, kListOk, {}, 0},
        {"9-7", 10, 12, kRangeNotRising, {}, 3},
        {"5--7", 10, 12, kDashAfterDash, {}, 3},
        {"-3", 10, 12, kDashMisplaced, {}, 1},
        {"1-3-5", 10, 12, kDashMisplaced, {}, 4},
        {"05", 10, 12, kNumberTooSmall, {}, 2},
        {"0", 10, 12, kNumberTooSmall, {}, 1},
        {"13", 10, 12, kNumberTooLarge, {}, 2},
        {"1-12", 10, 12, kTooManyNumbers, {}, 4},
        {"1-10 3", 10, 12, kTooManyNumbers, {}, 6},
        {"1-10 -", 10, 12, kTooManyNumbers, {}, 6},
        {"3a", 10, 12, kBadCharacter, {}, 2},
        {"2 *", 4, 4, kListStar, {}, 0},
    };
    for (const Case& c : cases) {
        int16_t list[20] = {};
        int16_t count = -1;
        int at = 0;
        const int rc = parse_variable_list(c.line, int(std::strlen(c.line)), c.max, c.variables, list, count, at);
        EXPECT_EQ(rc, c.result) << c.line;
        if (rc == kListOk) {
            EXPECT_EQ(std::vector<int16_t>(list, list + count), c.list) << c.line;
        } else if (rc != kListStar) {
            EXPECT_EQ(at, c.position) << c.line;
        }
    }
    EXPECT_STREQ(list_error_text(kRangeNotRising), "b\xF3" "a IN: a-b");
    EXPECT_STREQ(list_error_text(kDashMisplaced), " UNEXP. \"-\"");
}

// ---- Tables ----

TEST_F(Hotelling, CorrelationsOfAVariableWithoutVarianceAreMissing) {
    double q[kT2Pairs] = {};
    set_packed(q, {{4, 0, 1.2}, {0, 0, 0}, {1.2, 0, 9}});
    static HotellingTable t;
    t.reset(3, 3);
    covariance_to_matrix(q, t, 3, false);
    EXPECT_FLOAT_EQ(t.at(1, 3), 1.2f);
    EXPECT_FLOAT_EQ(t.at(3, 1), 1.2f);
    covariance_to_matrix(q, t, 3, true);
    EXPECT_FLOAT_EQ(t.at(1, 3), 0.2f);  // 1.2 / (2 · 3)
    EXPECT_FLOAT_EQ(t.at(3, 1), 0.2f);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(t.at(i, i), 1.0f);
    for (int i : {1, 3}) {
        EXPECT_TRUE(is_missing_real(t.at(i, 2)));
        EXPECT_TRUE(is_missing_real(t.at(2, i)));
    }
}

TEST_F(Hotelling, StandardDeviationsOfASampleOfOneAreMissingAndTheAverageSkipsThem) {
    HotellingDefinition& d = hotelling_definition();
    d.measurement_count = 1;
    d.measurements[0] = 1;
    ChartOptions& o = chart_options();
    o.sample_count = 3;
    o.average_n = 7.0f / 3;
    HotellingWorkArea& w = hotelling_work();
    // Sample 1 a single observation; samples 2 and 3 have variances 2 and 8.
    const float n[3] = {1, 3, 3}, ss[3] = {0, 4, 16}, mean[3] = {5, 6, 10};
    for (int k = 0; k < 3; ++k) {
        w.n[k] = n[k];
        w.ss[0][k] = ss[k];
        w.mean[0][k] = mean[k];
        sample_code_table().codes[k] = int16_t(k + 1);
    }
    static HotellingTable t;
    fill_sample_statistics_table(t, 2);
    EXPECT_TRUE(is_missing_real(t.at(1, 1)));
    EXPECT_NEAR(t.at(2, 1), std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(t.at(3, 1), std::sqrt(8.0), 1e-6);
    EXPECT_EQ(std::bit_cast<uint32_t>(t.at(4, 1)), modlib::kRuleBits);
    // √((2 + 8) / 2): the two samples with a value, each once.
    EXPECT_NEAR(t.at(5, 1), std::sqrt(5.0), 1e-6);
    EXPECT_FLOAT_EQ(t.at(5, 2), 2.0f);  // the average size rounded
    fill_sample_statistics_table(t, 1);
    EXPECT_NEAR(t.at(5, 1), 7.0, 1e-6);
    EXPECT_FLOAT_EQ(t.at(1, 2), 1.0f);
}

TEST_F(Hotelling, OnlyAT2AboveThePresentUclIsMarked) {
    ChartResultTable& t = table_of({3, 5, 7, modlib::missing_real()}, 0, 0);
    modlib::clear_bit_matrix(t.rows, t.columns);
    int16_t none = 0;
    mark_t2_outliers(5.0f, t, 4, none);
    EXPECT_EQ(none, 0);
    EXPECT_FALSE(modlib::matrix_bit_is_set(2, 1));  // equal to the UCL
    EXPECT_TRUE(modlib::matrix_bit_is_set(3, 1));
    EXPECT_TRUE(modlib::matrix_bit_is_set(3, 5));
    EXPECT_FALSE(modlib::matrix_bit_is_set(4, 1));
    modlib::clear_bit_matrix(t.rows, t.columns);
    mark_t2_outliers(modlib::missing_real(), t, 4, none);
    EXPECT_EQ(none, 1);
}

// ---- The chart handed over ----

TEST_F(Hotelling, TheChartCarriesItsTitlesUclAndOutliers) {
    HotellingDefinition& d = hotelling_definition();
    d.measurement_count = 2;
    d.measurements[0] = 1;
    d.measurements[1] = 2;
    ChartOptions& o = chart_options();
    o.hotelling_input = kT2Samples1;
    o.hotelling_p = 0.05f;
    o.average_n = 4.6f;
    o.equal_n = kUnequalN;
    HotellingWorkArea& w = hotelling_work();
    const float t2[3] = {1.5f, 30.0f, 12.0f}, n[3] = {4, 5, 5};
    for (int k = 0; k < 3; ++k) {
        w.t2[k] = t2[k];
        w.n[k] = n[k];
    }
    table_of({0, 0, 0}, 0, 0);
    const HotellingLimits l = hotelling_limits(0.05f, 2, 4.6f);
    plot_hotelling_chart(l);
    ASSERT_EQ(charts(), 1);
    // F(.05; 2, 3) = 9.552094 and UCL 26.451954 (R), in six places each (the F search
    // stops within 1E-6 of the p level, so its last place may differ).
    const std::string line = title(1);
    EXPECT_EQ(line.substr(0, 42), "T\xFD Chart: UCL: p=.05000 F(  2,    3)=9.552");
    EXPECT_EQ(line.substr(43), " T\xFD=26.452");
    EXPECT_NEAR(l.f, 9.552094, 2e-4);
    EXPECT_EQ(title(2), "Average N: 4.6000");
    EXPECT_EQ(title(8), "Hotelling T\xFD");
    const float ucl = l.ucl;
    expect_points(7, {{1, ucl}, {2, ucl}, {3, ucl}});
    expect_points(9, {{1, 1.5f}, {2, 30}, {3, 12}});
    expect_points(4, {{2, 30}});
    // The table of the plot: F and its p level with 2 and 2.6 degrees of freedom.
    const ChartResultTable& t = chart_result_table();
    EXPECT_NEAR(t.at(2, 3), 2.6 * 30 / (3.6 * 2), 1e-4);
    EXPECT_FLOAT_EQ(t.at(1, 4), -1.0f);
    EXPECT_FLOAT_EQ(t.at(3, 5), ucl);
    EXPECT_EQ(std::string(t.headings_second[2], 8), "F(2,3)  ");
}

TEST_F(Hotelling, AnFHeadingBeyondEightCharactersIsF) {
    HotellingDefinition& d = hotelling_definition();
    d.measurement_count = 10;
    for (int i = 0; i < 10; ++i) d.measurements[i] = int16_t(i + 1);
    chart_options().average_n = 200;
    table_of({0}, 0, 0);
    hotelling_work().n[0] = 200;
    hotelling_chart_table(kT2PlotForm, hotelling_limits(0.05f, 10, 200));
    EXPECT_EQ(std::string(chart_result_table().headings_second[2], 8), "   F    ");
}

}  // namespace
