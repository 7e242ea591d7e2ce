// The operating characteristic curves: their kernels against published tables (percentage
// points of the studentized range) and Poisson sums; the curves of the X and R charts against
// normal and range-distribution values computed once with another tool (mpmath, 30 digits);
// the Poisson curves of the C and U charts with the counts inside the limits; the sample sizes
// of the further curves, their legends and the records handed to the graph programs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/oc_curves.h"
#include "qua/charts/oc_kernels.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;

// ---- Kernels ----

TEST(IncompleteGammaQ, PoissonProbabilitiesAndItsBounds) {
    // Q(n + 1, lambda) = P(X <= n) for a Poisson count of mean lambda.
    EXPECT_NEAR(incomplete_gamma_q(11, 14), 0.175681212882, 1e-7);
    EXPECT_NEAR(incomplete_gamma_q(1, 2.5), std::exp(-2.5), 1e-7);
    EXPECT_NEAR(incomplete_gamma_q(4, 1), 0.981011843124, 1e-7);  // e^-1 (1 + 1 + 1/2 + 1/6)
    EXPECT_NEAR(incomplete_gamma_q(200, 180), 0.92514196502, 1e-6);
    EXPECT_NEAR(incomplete_gamma_q(2.5, 3.7), 0.19255043308, 1e-7);  // not a whole a
    EXPECT_FLOAT_EQ(incomplete_gamma_q(3, 0), 1);
    EXPECT_TRUE(is_missing_real(incomplete_gamma_q(0, 1)));
    EXPECT_TRUE(is_missing_real(incomplete_gamma_q(-1, 1)));
    EXPECT_TRUE(is_missing_real(incomplete_gamma_q(2, -0.5)));
}

TEST(IncompleteGammaQ, SeriesAndFractionAgreeWhereBothHold) {
    for (double x : {2.0, 5.0, 9.0}) {
        double p = 0, q = 0, lg1 = 0, lg2 = 0;
        int16_t f1 = 1, f2 = 1;
        gamma_p_series(p, 4.0, x, lg1, f1);
        gamma_q_fraction(q, 4.0, x, lg2, f2);
        EXPECT_EQ(f1, 0);
        EXPECT_EQ(f2, 0);
        // Both settle at a relative change of 3.0E-7.
        EXPECT_NEAR(p + q, 1.0, 1e-6) << x;
        EXPECT_NEAR(lg1, std::log(6.0), 1e-9);
    }
}

TEST(IncompleteGammaQ, SeriesAtZeroBelowZeroAndWhenItDoesNotSettle) {
    double p = 1, lg = 0;
    int16_t fault = 1;
    gamma_p_series(p, 3.0, 0.0, lg, fault);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(fault, 0);
    gamma_p_series(p, 3.0, -1.0, lg, fault);
    EXPECT_EQ(fault, 1);
    // A million: 300 terms of the series are far too few.
    gamma_p_series(p, 1.0e6, 1.0e6 - 10, lg, fault);
    EXPECT_EQ(fault, 1);
    EXPECT_TRUE(is_missing_real(incomplete_gamma_q(1.0e6, 1.0e6 - 10)));
}

struct RangePoint {
    double q, v;
    int r;
    double p;
};

// Upper 5 % points of the studentized range (Harter's tables), and the range itself
// (infinitely many degrees of freedom) for two observations, 2 Phi(q / sqrt 2) - 1.
TEST(StudentizedRange, PublishedPercentagePoints) {
    const RangePoint points[] = {{3.151, 10, 2, 0.95}, {3.877, 10, 3, 0.95}, {4.654, 10, 5, 0.95},
                                 {3.578, 20, 3, 0.95}, {2.772, 99999, 2, 0.95}, {3.314, 99999, 3, 0.95},
                                 {3.858, 99999, 5, 0.95}, {4.474, 99999, 10, 0.95},
                                 {4.918299913, 99999, 2, 0.999494383654}};
    for (const RangePoint& x : points) {
        int16_t fault = 1;
        EXPECT_NEAR(studentized_range_p(x.q, x.v, x.r, fault), x.p, 6e-4) << x.q << " " << x.v << " " << x.r;
        EXPECT_EQ(fault, 0);
    }
    int16_t fault = 0;
    EXPECT_EQ(studentized_range_p(3, 0.5, 3, fault), 0.0f);
    EXPECT_EQ(fault, 1);
    EXPECT_EQ(studentized_range_p(3, 10, 1, fault), 0.0f);
    EXPECT_EQ(fault, 1);
    EXPECT_EQ(studentized_range_p(0, 10, 3, fault), 0.0f);
    EXPECT_EQ(fault, 0);
}

// ---- The curves ----

class OcCurves : public chart_test::ChartGraphs {
protected:
    void SetUp() override {
        ChartGraphs::SetUp();
        name_variables();
    }
    // The chart's level values, sigma of its statistic, the average N.
    static void chart(float centre, float sigma, float n) {
        ChartOptions& o = chart_options();
        o.process_mean = centre;
        o.sigma_of_means = sigma;
        o.average_n = n;
        o.equal_n = kEqualN;
    }
    // Point k of the slot's curve.
    static GraphPoint at(int slot, int k) { return points(slot).at(size_t(k)); }
    static std::string legend(int slot) { return std::string(plot(slot).legend1); }
};

TEST_F(OcCurves, XChartOfSamplesOfFive) {
    chart(10, 1, 5);
    plot_oc_curve(kOcXChart);
    ASSERT_EQ(charts(), 1);
    // Further sizes 2 to 9 in series 8 down to 1, the chart's own size 5 in series 9.
    for (int slot = 1; slot <= 9; ++slot) {
        const PlotRecord& p = plot(slot);
        EXPECT_EQ(p.graph_type, kLine) << slot;
        EXPECT_EQ(p.supplied_points, 200) << slot;
        EXPECT_EQ(block(slot)->capacity, 200) << slot;
        EXPECT_EQ(p.line_colour, slot == 9 ? 1 : 10) << slot;
        EXPECT_TRUE(in_point_buffer(p)) << slot;
    }
    const uint8_t styles[8] = {1, 3, 4, 5, 6, 1, 3, 4};
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(plot(slot).line_style, styles[slot - 1]) << slot;
    EXPECT_EQ(plot(9).line_style, 0);
    EXPECT_EQ(plot(10).supplied_points, 10);
    EXPECT_EQ(legend(9), "N=    5");
    EXPECT_EQ(std::string(plot(9).legend2), " ");
    EXPECT_EQ(legend(1), "N=   9");
    EXPECT_EQ(legend(8), "N=   2");
    EXPECT_EQ(legend(5), "");  // the further curve of the chart's own size
    // x from -4 to 4 in 199 steps; at point 120 a shift of 0.82412 sigma.
    EXPECT_FLOAT_EQ(at(9, 0).x, -4);
    EXPECT_FLOAT_EQ(at(9, 199).x, 4);
    EXPECT_NEAR(at(9, 100).y, 0.997273317796, 1e-6);
    EXPECT_NEAR(at(9, 120).y, 0.87640613661, 1e-6);
    EXPECT_NEAR(at(9, 150).y, 0.0618344198256, 1e-6);
    EXPECT_NEAR(at(8, 120).y, 0.966695856504, 1e-6);
    EXPECT_NEAR(at(8, 150).y, 0.551294772615, 1e-6);
    // Titles, axes and the labels at whole shifts, as process means.
    EXPECT_EQ(title(1), "Operating Characteristic Curve for X-CHART ");
    EXPECT_EQ(title(2), "Control Limits: UCL = 3.0000 * Sigma     LCL = -3.000 * Sigma ");
    EXPECT_EQ(title(3), "");
    EXPECT_EQ(title(6), "Process Mean Shift in Multiples of Sigma (variable DIAM )");
    EXPECT_EQ(title(8), "Probability of Acceptance (\xE1 Error)");
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, 0);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 1.05f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].step, 0.1f);
    EXPECT_EQ(a.scaling[kRightY].scaling, 0);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, -4);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 4);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 0.5f);
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesText);
    EXPECT_EQ(a.grid_lines, 3);
    const char* labels[9] = {"1.0557", "3.2918", "5.5279", "7.7639", "10.000",
                             "12.236", "14.472", "16.708", "18.944"};
    for (int s = 0; s < 9; ++s) {
        EXPECT_FLOAT_EQ(table_value(kLowerX, s), float(s - 4)) << s;
        EXPECT_EQ(table_text(kLowerX, s), labels[s]) << s;
    }
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 9)));
    EXPECT_TRUE(is_missing_real(table_value(kRightY, 0)));
    EXPECT_EQ(window_depth(), 1);
}

TEST_F(OcCurves, RChartAgainstTheRangeDistribution) {
    ChartOptions& o = chart_options();
    chart(10, 1, 5);
    o.mean_dispersion = 2.326f;   // R-bar = d2(5): sigma 1
    o.dispersion_sigma = 0.8641f; // d3(5) sigma
    plot_oc_curve(kOcRChart);
    ASSERT_EQ(charts(), 1);
    // UCL = 3 * 0.8641 + 2.326 = 4.9183; the probability that the range stays below it
    // when sigma grows by x.
    EXPECT_FLOAT_EQ(at(9, 0).x, 1);
    EXPECT_NEAR(at(9, 0).y, 0.995398418557, 2e-5);
    EXPECT_NEAR(at(9, 40).y, 0.587379538339, 2e-5);
    EXPECT_NEAR(at(9, 199).y, 0.0219042505659, 2e-5);
    EXPECT_NEAR(at(8, 40).y, 0.917174762155, 2e-5);  // N = 2
    EXPECT_NEAR(at(1, 0).y, 0.985116257475, 2e-5);   // N = 9
    EXPECT_NEAR(at(1, 40).y, 0.274856791067, 2e-5);
    EXPECT_EQ(title(1), "Operating Characteristic Curve for R-CHART ");
    EXPECT_EQ(title(6), "Ratio of New to Old Process Standard Deviation (variable DIAM )");
    // The axis starts half a unit before the first point.
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].minimum, 0.5f);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].maximum, 6);
}

// A count of 0 lies inside limits whose lower one is below 0: with CL 4 the curve at lambda 1
// is the probability of at most 10 counts, not that less the probability of none (0.632).
TEST_F(OcCurves, CChartCountsZeroInsideALowerLimitBelowZero) {
    chart(4, 2, 1);
    plot_oc_curve(kOcCChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_FLOAT_EQ(at(1, 0).x, 1);
    EXPECT_NEAR(at(1, 0).y, 0.999999989952, 1e-6);
    EXPECT_FLOAT_EQ(at(1, 199).x, 14);
    EXPECT_NEAR(at(1, 199).y, 0.175681212882, 1e-6);
    // A single curve without legend, no labels (numeric scale values).
    EXPECT_EQ(legend(1), "");
    EXPECT_EQ(plot(2).supplied_points, 10);
    EXPECT_EQ(plot(1).line_colour, 1);
    EXPECT_EQ(store().axes.style[kLowerX].scale_values, kValuesNumeric);
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 0)));
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].step, 2);
    EXPECT_EQ(title(6), "Process Shift in No. Defect (variable DIAM )");
}

// A count equal to the lower limit is inside: CL 16, sigma 4, limits 4 and 28.
TEST_F(OcCurves, CChartLowerLimitAboveZero) {
    chart(16, 4, 1);
    plot_oc_curve(kOcCChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_NEAR(at(1, 0).y, 0.0189881568762, 1e-6);
    EXPECT_NEAR(at(1, 50).y, 0.998019377241, 1e-6);
}

// The U chart's curves count the defects inside the limits of each sample size, whose sigma
// falls with the root of the size: for N = 9 the counts 6 to 30.
TEST_F(OcCurves, UChartCurvesForTheirOwnSampleSizes) {
    chart(2, std::sqrt(2.0f / 4), 4);
    plot_oc_curve(kOcUChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(legend(9), "N=    4");
    EXPECT_EQ(legend(1), "N=   9");
    EXPECT_NEAR(at(9, 100).y, 0.988391017678, 1e-6);
    EXPECT_NEAR(at(1, 100).y, 0.983266701378, 1e-6);
    EXPECT_FLOAT_EQ(at(1, 0).y, 0);  // rate 0: never six defects
    EXPECT_FLOAT_EQ(at(9, 0).y, 1);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].maximum, 4.5f);
}

TEST_F(OcCurves, PChartClippedToProportions) {
    chart(0.1f, std::sqrt(0.1f * 0.9f / 50), 50);
    plot_oc_curve(kOcPChart);
    ASSERT_EQ(charts(), 1);
    // Further sizes 26 to 66 in steps of 10 (series 5 down to 1), the own size 50 in 6.
    EXPECT_EQ(legend(6), "N=   50");
    EXPECT_EQ(legend(5), "N=  26");
    EXPECT_EQ(legend(1), "N=  66");
    EXPECT_EQ(plot(7).supplied_points, 10);
    EXPECT_TRUE(is_missing_real(at(6, 0).y));  // p = 0
    // The LCL (-.0273) is out of reach: only the tail above the UCL .2273 counts.
    EXPECT_NEAR(at(6, 50).y, 0.934772141558, 2e-6);
    EXPECT_NEAR(at(6, 20).y, 0.999999647606, 2e-6);
    const AxisScaling& x = store().axes.scaling[kLowerX];
    EXPECT_FLOAT_EQ(x.minimum, 0);
    EXPECT_FLOAT_EQ(x.maximum, 0.6f);
    EXPECT_FLOAT_EQ(x.step, 0.1f);
    EXPECT_EQ(table_text(kLowerX, 0), "0.00");
    EXPECT_EQ(table_text(kLowerX, 6), ".600");
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 7)));
    EXPECT_EQ(title(6), "Process Shift in Percent Defective (variable DIAM )");
}

TEST_F(OcCurves, NpChartIsThePChartInNumbers) {
    chart(5, std::sqrt(50 * 0.1f * 0.9f), 50);
    plot_oc_curve(kOcNpChart);
    ASSERT_EQ(charts(), 1);
    // x 0 .. 30 with p = x / 50: point 50 is p = 0.15075 as above.
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].maximum, 30);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].step, 5);
    EXPECT_NEAR(at(6, 50).y, 0.934772141558, 2e-6);
}

TEST_F(OcCurves, IndividualObservationsAndTheirNote) {
    chart(10, 1, 1);
    chart_options().individuals = kIndividuals;
    plot_oc_curve(kOcXChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(legend(9), "N=    2");
    EXPECT_EQ(legend(8), "");  // the further curve of size 2
    EXPECT_EQ(title(3), "NOTE: Sigma estimated from moving ranges (adjacent samples) ");
    // Own curve: a shift of x sigma moves a single value by x; size 4 by x sqrt(4 / 2).
    const double x = at(9, 120).x;
    auto beta = [](double d) { return std::erfc((d - 3) / std::sqrt(2.0)) / 2 - std::erfc((d + 3) / std::sqrt(2.0)) / 2; };
    EXPECT_NEAR(at(9, 120).y, beta(x), 1e-6);
    EXPECT_NEAR(at(6, 120).y, beta(x * std::sqrt(2.0)), 1e-6);
}

TEST_F(OcCurves, AnAverageSampleSizeWithDecimals) {
    chart(10, 1, 4.6f);
    chart_options().equal_n = kUnequalN;
    plot_oc_curve(kOcXChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(legend(9), "N=4.6000");
}

TEST_F(OcCurves, ABreakEndsWithoutAChart) {
    chart(10, 1, 5);
    keys("<C-c>y");
    plot_oc_curve(kOcXChart);
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(window_depth(), 1);
    EXPECT_FALSE(progress_bar_open());
}

// ---- Lower limits near 0 ----

// The packaging lots as a P chart: LCL .0777778 - 3 * .0262117 = -.000857. No proportion lies
// below it, so at p = .003 every lot is inside: 1 - P(above UCL .156413) = 1.0, where the
// normal tail below the LCL would have taken .2357 off (.7643).
TEST_F(OcCurves, PChartCountsNothingBelowALowerLimitUnderZero) {
    chart(0.0777778f, 0.0262117f, 104.4f);
    chart_options().equal_n = kUnequalN;
    plot_oc_curve(kOcPChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_NEAR(at(6, 1).x, 0.00301508, 1e-7);
    EXPECT_NEAR(at(6, 1).y, 1.0, 1e-6);
    EXPECT_NEAR(at(1, 1).y, 1.0, 1e-6);  // N = 133 as well
}

TEST_F(OcCurves, NpChartCountsNothingBelowALowerLimitUnderZero) {
    // 203 defectives in 25 lots of 104.4: CL 8.12, sigma 2.736502, LCL -.0895.
    chart(8.12f, 2.736502f, 104.4f);
    chart_options().equal_n = kUnequalN;
    plot_oc_curve(kOcNpChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_NEAR(at(6, 1).x, 0.301508, 1e-6);  // p = .002888; the lower tail would be .2383
    EXPECT_NEAR(at(6, 1).y, 1.0, 1e-6);
}

struct LimitCase {
    const char* name;
    int16_t kind;
    float centre, sigma, n;
    int point;
    double x, beta;
};

class OcLimits : public OcCurves, public testing::WithParamInterface<LimitCase> {};

// Each chart's own curve with the lower limit on a bound (0, and for the counts 1), just below
// and just above it. A value on a limit is inside; nothing lies below 0. Values by hand: the
// normal areas of the proportion (N = 15, sigma of p-hat sqrt(p (1 - p) / 15)) and Poisson
// sums of the counts ceil(LCL) to floor(UCL).
TEST_P(OcLimits, OwnCurveNearTheLowerBound) {
    const LimitCase& c = GetParam();
    chart(c.centre, c.sigma, c.n);
    plot_oc_curve(c.kind);
    ASSERT_EQ(charts(), 1);
    // The chart's own curve follows the further ones.
    const int own = oc_sample_sizes(c.kind).count + 1;
    const GraphPoint p = points(own).at(size_t(c.point));
    EXPECT_NEAR(p.x, c.x, 1e-6);
    EXPECT_NEAR(p.y, c.beta, 2e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, OcLimits,
    testing::Values(
        // P chart, CL .375, N 15: LCL 0, -.003 and .003; the UCL .75 out of reach at p = .0201.
        LimitCase{"PAtZero", kOcPChart, 0.375f, 0.125f, 15, 5, 0.0226131, 1.0},
        LimitCase{"PJustBelowZero", kOcPChart, 0.375f, 0.126f, 15, 5, 0.0226131, 1.0},
        LimitCase{"PJustAboveZero", kOcPChart, 0.375f, 0.124f, 15, 5, 0.0226131, 0.695306794},
        // And the UCL at 1 (CL .625): no proportion above it.
        LimitCase{"PUpperAtOne", kOcPChart, 0.625f, 0.125f, 15, 180, 0.914070, 1.0},
        // C chart at lambda 1, sigma 1, LCL CL - 3: below 0 and on 0 a count of 0 is inside,
        // above 0 and on 1 the counts from 1, above 1 those from 2 (up to floor(CL + 3)).
        LimitCase{"CJustBelowZero", kOcCChart, 2.99f, 1, 1, 0, 1, 0.999405815182},
        LimitCase{"CAtZero", kOcCChart, 3, 1, 1, 0, 1, 0.999916758851},
        LimitCase{"CJustAboveZero", kOcCChart, 3.01f, 1, 1, 0, 1, 0.632037317679},
        LimitCase{"CHalf", kOcCChart, 3.5f, 1, 1, 0, 1, 0.632037317679},
        LimitCase{"CJustBelowOne", kOcCChart, 3.99f, 1, 1, 0, 1, 0.632037317679},
        LimitCase{"CAtOne", kOcCChart, 4, 1, 1, 0, 1, 0.632110309632},
        LimitCase{"CJustAboveOne", kOcCChart, 4.01f, 1, 1, 0, 1, 0.264230868460},
        // U chart of 4 units at lambda 4x: the LCL in defects of a sample (CL - 3 sigma) 4,
        // below 0 (clipped), 0, .4, .88, 1 and 1.12.
        LimitCase{"UJustBelowZero", kOcUChart, 1, 0.34f, 4, 50, 0.628141, 0.998820178741},
        LimitCase{"UAtZero", kOcUChart, 0.75f, 0.25f, 4, 50, 0.452261, 0.997359171370},
        LimitCase{"UBetween", kOcUChart, 1, 0.3f, 4, 50, 0.628141, 0.914566768511},
        LimitCase{"UJustBelowOne", kOcUChart, 1, 0.26f, 4, 50, 0.628141, 0.914566768511},
        LimitCase{"UAtOne", kOcUChart, 1, 0.25f, 4, 50, 0.628141, 0.914566768511},
        LimitCase{"UJustAboveOne", kOcUChart, 1, 0.24f, 4, 50, 0.628141, 0.700730771594}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizesCase {
    const char* name;
    int16_t kind;
    float n;
    int count;
    int first, last, own;
};

class OcSizes : public testing::TestWithParam<SizesCase> {};

TEST_P(OcSizes, FurtherSampleSizes) {
    const SizesCase& c = GetParam();
    chart_options().average_n = c.n;
    const OcSampleSizes s = oc_sample_sizes(c.kind);
    EXPECT_EQ(s.count, c.count);
    EXPECT_EQ(s.own, c.own);
    if (c.count > 0) {
        EXPECT_EQ(s.sizes[0], c.first);
        EXPECT_EQ(s.sizes[c.count - 1], c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Charts, OcSizes,
    testing::Values(SizesCase{"Five", kOcXChart, 5, 8, 2, 9, 5}, SizesCase{"One", kOcXChart, 1, 8, 2, 9, 2},
                    SizesCase{"Fifty", kOcPChart, 50, 5, 26, 66, 50},
                    SizesCase{"RangeCapped", kOcRChart, 25, 5, 13, 33, 25},
                    SizesCase{"XNotCapped", kOcXChart, 25, 6, 13, 38, 25},
                    SizesCase{"CChartHasNone", kOcCChart, 5, 0, 0, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
