// The sampling plans' charts as the graph programs get them: after the hand-off to the
// stand-in of the graph programs the graph description's records (titles, axes, scale
// labels, plot records and their points) against values worked out by hand from the plans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modlib/stats/missing_value.h"
#include "pro/sampling/fixed_plan.h"
#include "pro/sampling/oc_curve.h"
#include "pro/sampling/plan_options.h"
#include "pro/sampling/plan_samples_plot.h"
#include "pro/sampling/plan_selections.h"
#include "pro/sampling/sequential_table.h"
#include "pro/sampling/wald_plan.h"
#include "tests/pro/process_screen.h"

namespace {

using namespace process;
using namespace modlib;

bool is_gap(const GraphPoint& p) { return is_missing_real(p.x) && is_missing_real(p.y); }

std::string scale_text(int axis_table, int slot) {
    return graph_store()->tables[axis_table].texts[slot];
}

class PlanCharts : public pro_test::ProcessScreen {
protected:
    // The options' plan as the results screen finds it.
    static void compute_plan() {
        SamplingPlanOptions& o = sampling_plan_options();
        const FixedPlan p = fixed_plan_sample_size(o);
        ASSERT_EQ(p.fault, kPlanOk);
        o.computed_n = p.n;
        if (o.distribution != kNormalMeans) o.current_sigma() = p.sigma;
    }
    // The sequential plan's table for N rows (the plot's input), then the plot.
    void plot_sequential(int16_t n) {
        int16_t columns = 0;
        ASSERT_EQ(sequential_plan_table(n, columns, kItemPlotPlan), 0);
        plot_plan_samples(sequential_table());
    }
};

TEST_F(PlanCharts, TheOcCurveOfTheDefaultPlan) {
    compute_plan();  // N = 10.51, drawn as 11
    plot_oc_power_curve();
    ASSERT_EQ(charts(), 1);
    EXPECT_NE(testing_support::read_file(path("log")).find("qrg_util state=3"), std::string::npos);
    const GraphContext& c = store().context;
    EXPECT_EQ(c.plot_count, 10);
    // Neighbours of 11: 6, 8, ..., 22 in slots 9 down to 1; the plan's own in slot 10.
    EXPECT_EQ(legend(10), "N=   11 ");
    EXPECT_EQ(legend(9), "N=   6  ");
    EXPECT_EQ(legend(1), "N=  22  ");
    const uint8_t patterns[9] = {1, 3, 4, 5, 6, 1, 3, 4, 5};
    for (int slot = 1; slot <= 10; ++slot) {
        const PlotRecord& p = plot(slot);
        EXPECT_EQ(p.graph_type, kLine) << slot;
        EXPECT_EQ(p.supplied_points, 200) << slot;
        EXPECT_EQ(p.stored_points, 200) << slot;
        EXPECT_EQ(p.line_style, slot == 10 ? 0 : patterns[slot - 1]) << slot;
        EXPECT_EQ(p.line_colour, slot == 10 ? 1 : 10) << slot;
        EXPECT_EQ(p.fill_colour, 10) << slot;
        EXPECT_EQ(p.marker_colour, slot == 2 ? 10 : p.line_colour) << slot;
        EXPECT_EQ(host::to_linear(c.plots[slot - 1]), host::linear_of(&store().plots[slot - 1]));
    }
    // x from 0 - 4/sqrt(11) to 0 + 4/sqrt(11), scaled to -1.5 .. 1.5 in steps of 0.5.
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, -1.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 1.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 0.5f);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual);
    EXPECT_EQ(a.scaling[kLeftY].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 1.05f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].step, 0.1f);
    EXPECT_EQ(a.scaling[kRightY].scaling, 0);
    EXPECT_EQ(a.grid_lines, 3);
    EXPECT_EQ(a.grid_style, 2);
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesText);
    // Labels -1.5, -1, ..., 1.5 with their trailing zeros blanked (and the blanks removed).
    const char* labels[7] = {"-1.5", "-1.", "-.5", "0.", ".5", "1.", "1.5"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(scale_text(kLowerX, k), labels[k]) << k;
    EXPECT_TRUE(is_missing_real(store().tables[kLowerX].values[7]));
    // The plan's curve: at x = -1.5, u = -1.5 sqrt(11): Phi(-1.96 + 4.975) = 0.998715.
    const GraphPoint* own = points(10);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own[0].x, -1.5f);
    EXPECT_NEAR(own[0].y, 0.998715, 2e-6);
    EXPECT_FLOAT_EQ(own[199].x, 1.5f);
    // The titles.
    EXPECT_EQ(title(1), " Distribution: Normal                    ");
    EXPECT_EQ(title(2).substr(0, 41), "        Means: H0=0.000000   H1= 1.000000");
    EXPECT_EQ(title(4).substr(0, 33), " \xE0 error rate: .05000 (two-sided)");
    EXPECT_EQ(title(6), "Process Mean Shift");
    EXPECT_EQ(title(8), "Probability of Rejecting H0 (Power)");
}

TEST_F(PlanCharts, TheBinomialCurveAgreesWithItsPlan) {
    SamplingPlanOptions& o = sampling_plan_options();
    o.distribution = kBinomialProportions;  // p0 = 0.1, p1 = 0.2
    compute_plan();                          // N = 94.6, drawn as 95
    plot_oc_power_curve();
    ASSERT_EQ(charts(), 1);
    const GraphPoint* own = nullptr;
    for (int slot = 1; slot <= 10; ++slot)
        if (legend(slot) == "N=   95 ") own = points(slot);
    ASSERT_NE(own, nullptr);
    // The point nearest to p1 = 0.2 shows the power that the plan promises there (0.90),
    // not the 0.68 of a curve with the standard deviation at p1.
    int nearest = 100;
    for (int k = 0; k < 200; ++k)
        if (!is_missing_real(own[k].x) && std::fabs(own[k].x - 0.2f) < std::fabs(own[nearest].x - 0.2f))
            nearest = k;
    ASSERT_LT(std::fabs(own[nearest].x - 0.2f), 0.003f);
    EXPECT_NEAR(own[nearest].y, 0.90, 0.03);
    // The x range stays inside 0 .. 1, and a point at 0 has no power.
    EXPECT_GE(store().axes.scaling[kLowerX].minimum, 0.0f);
    EXPECT_LE(store().axes.scaling[kLowerX].maximum, 1.0f);
    if (own[0].x == 0.0f) {
        EXPECT_TRUE(is_missing_real(own[0].y));
    }
    EXPECT_EQ(title(6), "Process Shift in Percent Defective");
}

TEST_F(PlanCharts, ARightSidedCurveStartsAtH0WithThePowerAlpha) {
    SamplingPlanOptions& o = sampling_plan_options();
    o.criterion = kOneSidedRight;
    compute_plan();
    plot_oc_power_curve();
    const GraphPoint* own = points(10);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].minimum, 0.0f);
    EXPECT_FLOAT_EQ(own[0].x, 0.0f);
    EXPECT_NEAR(own[0].y, 0.05, 1e-6);
}

TEST_F(PlanCharts, PoissonCurvesRunOverWholeNumbers) {
    SamplingPlanOptions& o = sampling_plan_options();
    o.distribution = kPoissonFrequencies;  // 10 and 15
    compute_plan();
    plot_oc_power_curve();
    const AxisScaling& x = store().axes.scaling[kLowerX];
    EXPECT_GE(x.minimum, 1.0f);
    EXPECT_FLOAT_EQ(x.minimum, std::trunc(x.minimum));
    EXPECT_FLOAT_EQ(x.maximum, std::trunc(x.maximum));
    EXPECT_FLOAT_EQ(x.step, std::trunc(x.step));
    EXPECT_EQ(title(6), "Process Shift in No. Defect (Lambda)");
}

TEST_F(PlanCharts, TheSequentialPlanAloneIsItsLinesAndTheZeroLine) {
    SamplingPlanOptions& o = sampling_plan_options();
    o.criterion = kOneSidedRight;
    plot_sequential(5);
    ASSERT_EQ(charts(), 1);
    const WaldPlan p = wald_plan(o);
    // Slot 1: (1, accept(1)), (5, accept(5)), a gap, the same for the rejection line, a gap,
    // and four missing points to make ten.
    const PlotRecord& lines = plot(1);
    EXPECT_EQ(lines.graph_type, kLine);
    EXPECT_EQ(lines.supplied_points, 10);
    EXPECT_EQ(lines.line_colour, 10);
    EXPECT_EQ(lines.line_style, 1);
    const GraphPoint* l = points(1);
    EXPECT_FLOAT_EQ(l[0].x, 1.0f);
    EXPECT_NEAR(l[0].y, -1.75129, 1e-4);
    EXPECT_FLOAT_EQ(l[1].x, 5.0f);
    EXPECT_NEAR(l[1].y, p.accept_right(5), 1e-6);
    EXPECT_NEAR(l[1].y, 0.24871, 1e-4);
    EXPECT_TRUE(is_gap(l[2]));
    EXPECT_NEAR(l[3].y, 3.39037, 1e-4);
    EXPECT_NEAR(l[4].y, 5.39037, 1e-4);
    for (int k = 5; k < 10; ++k) EXPECT_TRUE(is_gap(l[k])) << k;
    // Slot 2: the zero line from 0.995 to 5.005.
    const GraphPoint* z = points(2);
    EXPECT_EQ(plot(2).line_colour, 12);
    EXPECT_FLOAT_EQ(z[0].x, 0.995f);
    EXPECT_FLOAT_EQ(z[0].y, 0.0f);
    EXPECT_FLOAT_EQ(z[1].x, 5.005f);
    EXPECT_TRUE(is_gap(z[2]));
    // Only two plots are handed over; the others stay unused.
    for (int slot = 3; slot <= 10; ++slot) EXPECT_EQ(plot(slot).graph_type, kPlotNotInUse) << slot;
    // Axes: samples 0.995 .. 5.005 labelled 1 to 5; deviations -1.75 .. 5.39 scaled to -3 .. 7.
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0.995f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 5.005f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 1.0f);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, -3.0f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 7.0f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].step, 1.0f);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(scale_text(kLowerX, k), std::to_string(k + 1)) << k;
    EXPECT_TRUE(is_missing_real(store().tables[kLowerX].values[5]));
    EXPECT_EQ(a.grid_lines, 3);
    EXPECT_EQ(title(6), "Samples");
    EXPECT_EQ(title(8), "Cumulative Deviations from H0 Mean");
    EXPECT_EQ(title(5).substr(0, 21), " \xE1 error rate: .10000");
}

TEST_F(PlanCharts, SamplesBeyondARejectionLineAreMarked) {
    // Two tailed: four plan lines; a deviation exactly on the right rejection line is not
    // beyond it, the next one is.
    SamplingPlanOptions& o = sampling_plan_options();
    const WaldPlan p = wald_plan(o);
    const float on_line = p.reject_right(1);
    ASSERT_TRUE(open_data(pro_test::column_data("WEIGHT", {double(on_line), 10.0, 0.0})));
    sampling_plan_selections().variable = 1;
    sampling_plan_selections().variable_chosen = 1;
    plot_sequential(10);
    ASSERT_EQ(charts(), 1);
    // Slot 2: the three cumulative deviations.
    EXPECT_EQ(plot(2).graph_type, kLine);
    EXPECT_EQ(plot(2).line_colour, 14);
    const GraphPoint* d = points(2);
    EXPECT_FLOAT_EQ(d[0].y, on_line);
    EXPECT_FLOAT_EQ(d[1].y, on_line + 10.0f);
    EXPECT_FLOAT_EQ(d[2].x, 3.0f);
    EXPECT_TRUE(is_gap(d[3]));
    // Slot 1: only samples 2 and 3 lie beyond (above reject right of rows 2 and 3).
    EXPECT_EQ(plot(1).graph_type, kScatter);
    EXPECT_EQ(plot(1).marker, 3);
    const GraphPoint* m = points(1);
    EXPECT_FLOAT_EQ(m[0].x, 2.0f);
    EXPECT_FLOAT_EQ(m[1].x, 3.0f);
    EXPECT_TRUE(is_gap(m[2]));
    // Slot 3: four lines of three points each; slot 4 the zero line.
    const GraphPoint* l = points(3);
    EXPECT_EQ(plot(3).supplied_points, 12);
    EXPECT_NEAR(l[9].y, p.reject_left(1), 1e-6);
    EXPECT_NEAR(l[10].y, p.reject_left(10), 1e-6);
    EXPECT_TRUE(is_gap(l[11]));
    EXPECT_FLOAT_EQ(points(4)[1].x, 10.005f);
    EXPECT_EQ(title(6), "Samples (variable: WEIGHT)");
}

TEST_F(PlanCharts, PoissonDeviationsHaveTheirShortTitle) {
    sampling_plan_options().distribution = kPoissonFrequencies;
    compute_plan();
    plot_sequential(5);
    EXPECT_EQ(title(8), "Cumulative Deviations");
}

TEST(SampleAxisStep, FromThePlansLargestSampleSize) {
    const std::pair<int, int> cases[] = {{5, 1}, {10, 1}, {20, 2}, {50, 5}, {100, 10},
                                         {101, 20}, {150, 20}, {400, 80}};
    for (const auto& [n, step] : cases) EXPECT_EQ(sample_axis_step(n), step) << n;
}

}  // namespace
