// The regression control chart as the graph programs get it: after the hand-off to the
// stand-ins of the graph programs, its plot records, points, titles and axes against values
// worked out by hand: the fitted line and its limits cut at the margins of the plotted
// range, the confidence band, the pairs and those beyond their limits, the warning lines,
// and lines that cannot be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qua/regression/regression_chart.h"
#include "qua/regression/regression_pairs.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;
using chart_test::kGap;

class RegressionPlot : public chart_test::ChartGraphs {
protected:
    void SetUp() override {
        ChartGraphs::SetUp();
        regression_pairs() = RegressionPairs{};
        regression_chart_spec() = RegressionChartSpec{};
    }
    // The pairs read from a file of TEMP (X) and HARDNESS (Y).
    void read_pairs(const std::vector<std::pair<double, double>>& xy) {
        chart_test::ChartFile f;
        f.names = {"TEMP", "HARDNESS"};
        f.value_size = 8;
        for (const auto& [x, y] : xy) f.cases.push_back({x, y});
        ASSERT_TRUE(chart_test::open_chart_file("PAIRS.QRX", f));
        regression_pairs().x_variable = 1;
        regression_pairs().y_variable = 2;
        int16_t more = 0, status = -1;
        read_regression_pairs(more, status);
        ASSERT_EQ(status, kPairsReady);
    }
    // The chart drawn with the line y = x and sigma 1 typed in.
    void enter_unit_line() {
        RegressionChartSpec& s = regression_chart_spec();
        s.intercept_source = s.slope_source = kSourceEntered;
        s.intercept_entered = 0;
        s.slope_entered = 1;
        s.sigma_entered = 1;
        chart_options().sigma_source = kFromStandard;
    }
    static void expect_style(int slot, uint8_t type, uint8_t marker, uint8_t pattern) {
        const PlotRecord& p = plot(slot);
        EXPECT_EQ(p.graph_type, type) << slot;
        EXPECT_EQ(p.line_style, pattern) << slot;
        EXPECT_EQ(type == kScatter ? p.marker : p.option75, marker) << slot;
        EXPECT_EQ(p.line_colour, kSeriesColours[slot - 1]) << slot;
    }
};

// x 1..5, y 2 4 5 4 5: a 2.2, b 0.6, s_e sqrt(0.8). The y axis 1.5 to 5.5 (step 0.5; the
// range 2..5 widened to 1.7..5.3), x 0.5 to 5.5; margin d = 4/200 = 0.02.
TEST_F(RegressionPlot, DefaultChartOfAHandWorkedSet) {
    read_pairs({{1, 2}, {2, 4}, {3, 5}, {4, 4}, {5, 5}});
    plot_regression_chart();
    ASSERT_EQ(charts(), 1);
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, 1.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 5.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].step, 0.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 5.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 0.5f);

    const double se = std::sqrt(0.8);
    // The line: 2.5 at x 0.5; 5.5 at x 5.5 is above 5.48, cut at x (5.48 - 2.2)/0.6.
    expect_style(1, kLine, 0, 0);
    expect_points(1, {{0.5f, 2.5f}, {float(3.28 / 0.6), 5.48f}});
    // LCL -0.18 at 0.5 is cut at 1.52, UCL 8.18 at 5.5 at 5.48.
    const double lcl = 2.2 - 3 * se, ucl = 2.2 + 3 * se;
    expect_style(7, kLine, 0, 1);
    expect_points(7, {{float((1.52 - lcl) / 0.6), 1.52f}, {5.5f, float(lcl + 3.3)}, {0, kGap},
                      {0.5f, float(ucl + 0.3)}, {float((5.48 - ucl) / 0.6), 5.48f}});
    expect_style(9, kScatter, 1, 3);
    expect_points(9, {{1, 2}, {2, 4}, {3, 5}, {4, 4}, {5, 5}});
    // The band ±2·s_e·sqrt(1/5 + (x - 3)²/10) at 100 points from 0.5 to 5.5.
    expect_style(5, kLine, 0, 5);
    const auto band = points(5);
    ASSERT_EQ(band.size(), 201u);
    const double edge = 2 * se * std::sqrt(0.2 + 0.625);
    EXPECT_FLOAT_EQ(band[0].x, 0.5f);
    EXPECT_NEAR(band[0].y, 2.5 + edge, 1e-5);
    EXPECT_FLOAT_EQ(band[99].x, 5.5f);
    EXPECT_NEAR(band[99].y, 5.5 + edge, 1e-5);
    EXPECT_TRUE(chart_test::is_gap(band[100]));
    EXPECT_NEAR(band[101].y, 2.5 - edge, 1e-5);
    // At x_50 = 0.5 + 49·5/99 the band is narrowest near the mean.
    const double x50 = 0.5 + 49 * 5.0 / 99;
    EXPECT_NEAR(band[49].y, 2.2 + 0.6 * x50 + 2 * se * std::sqrt(0.2 + (x50 - 3) * (x50 - 3) / 10), 1e-5);
    // No warning lines, no pair beyond ±3 sigma: plots 3 and 4 (and 2, 6, 8, 10) hold only gaps.
    for (int slot : {2, 3, 4, 6, 8, 10}) {
        expect_points(slot, {});
        EXPECT_EQ(plot(slot).graph_type, kLine) << slot;
    }
    EXPECT_EQ(title(1), " REGRESSION CONTROL CHART; Std. Err. of Est.: .8944272");
    EXPECT_EQ(title(2), " Regression Equation:HARDNESS = 2.2000 + .60000 * TEMP");
    EXPECT_EQ(title(3), " Correlation: .7745967        N =      5");
    EXPECT_EQ(title(6), "TEMP");
    EXPECT_EQ(title(8), "HARDNESS");
}

// The line y = x with sigma 1: a y on its UCL (x + 3) is inside; the pairs above and below
// their limits are drawn again in plot 4, in pair order.
TEST_F(RegressionPlot, PairsBeyondTheirLimitsDrawnAgain) {
    read_pairs({{0, 0}, {1, 4}, {2, 5.5}, {3, 3}, {4, -2}});
    enter_unit_line();
    plot_regression_chart();
    ASSERT_EQ(charts(), 1);
    expect_style(4, kScatter, 3, 0);
    expect_points(4, {{2, 5.5f}, {4, -2}});
}

// Warning lines at -1 and 2 sigmas; an LCL of -10 sigmas lies wholly below the plotted
// range (y -3 to 7, x -0.5 to 4.5, margin 0.05): both of its ends move along it to
// y = -2.95, at x = -2.95 + 10.
TEST_F(RegressionPlot, WarningLinesAndALimitBelowTheRange) {
    read_pairs({{0, 0}, {1, 4}, {2, 5.5}, {3, 3}, {4, -2}});
    enter_unit_line();
    ChartOptions& o = chart_options();
    o.warning_lines_1 = kSwitchOn;
    o.lwl_multiple_1 = -1;
    o.uwl_multiple_1 = 2;
    o.lcl_multiple_1 = -10;
    regression_chart_spec().confidence_lines = kSwitchOff;
    plot_regression_chart();
    ASSERT_EQ(charts(), 1);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLeftY].minimum, -3);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLeftY].maximum, 7);
    expect_style(3, kLine, 0, 4);
    expect_points(3, {{-0.5f, -1.5f}, {4.5f, 3.5f}, {0, kGap}, {-0.5f, 1.5f}, {4.5f, 6.5f}});
    expect_points(7, {{7.05f, -2.95f}, {7.05f, -2.95f}, {0, kGap}, {-0.5f, 2.5f}, {3.95f, 6.95f}});
    // Without the band plot 5 holds only gaps; the pair below its LCL (4, -2) is now inside.
    expect_points(5, {});
    expect_points(4, {{2, 5.5f}});
}

// A flat line outside the plotted range crosses no margin: it is left out, and a plot left
// without lines holds only gaps.
TEST_F(RegressionPlot, AFlatLimitOutsideTheRangeIsLeftOut) {
    read_pairs({{0, 0}, {1, 4}, {2, 5.5}, {3, 3}, {4, -2}});
    enter_unit_line();
    regression_chart_spec().slope_entered = 0;
    regression_chart_spec().sigma_entered = 100;
    plot_regression_chart();
    ASSERT_EQ(charts(), 1);
    expect_points(1, {{-0.5f, 0}, {4.5f, 0}});
    expect_points(7, {});
}

}  // namespace
