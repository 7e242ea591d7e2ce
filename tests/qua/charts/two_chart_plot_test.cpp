// The X chart above its variability chart in one graph, as the graph programs get it: the
// bands of the shared vertical scale, the frames, marks and in-graph labels, the hidden
// axes, checked field by field against a hand calculation; the band mapping and the label
// scale; a graph too large for the point buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qua/charts/two_chart_plot.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;
using chart_test::is_gap;
using chart_test::kGap;


class TwoCharts : public chart_test::ChartGraphs {
protected:
    void SetUp() override {
        ChartGraphs::SetUp();
        name_variables();
        ChartOptions& o = chart_options();
        o.sample_input = kRawInput;
        o.process_mean = 11;
        o.sigma_of_means = 1;
        o.mean_dispersion = 2.5f;
        o.dispersion_sigma = 1;
        o.average_n = 4;
        o.equal_n = kEqualN;
    }
    // Four samples: means 10, 12, 11, 14 within 8 .. 14; ranges 2, 3, 1, 4 within 0 .. 5.
    void four() {
        ChartResultTable& v = table_of({2, 3, 1, 4}, 0, 5);
        ChartResultTable& x = second_result_table();
        x = v;
        const float means[4] = {10, 12, 11, 14};
        for (int i = 1; i <= 4; ++i) {
            x.at(i, 1) = means[i - 1];
            x.at(i, 4) = 8;
            x.at(i, 5) = 14;
        }
    }
};

// X values map by (v - 8) / 0.075 + 120, ranges by v / 0.0625.
TEST_F(TwoCharts, RecordsFieldByField) {
    four();
    plot_two_charts(4, second_result_table(), chart_result_table(), kRChart);
    ASSERT_EQ(charts(), 1);
    expect_points(1, {{0.5f, 160}, {4.5f, 160}, {0, kGap}, {0.5f, 40}, {4.5f, 40}});
    expect_points(7, {{1, 120}, {2, 120}, {3, 120}, {4, 120}, {0, kGap}, {1, 200}, {2, 200}, {3, 200},
                      {4, 200}, {0, kGap}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, kGap}, {1, 80}, {2, 80},
                      {3, 80}, {4, 80}});
    expect_points(9, {{1, 146.6667f}, {2, 173.3333f}, {3, 160}, {4, 200}, {0, kGap}, {1, 32}, {2, 48},
                      {3, 16}, {4, 64}});
    expect_points(6, {{0.5f, -10}, {4.5f, -10}, {4.5f, 100}, {0.5f, 100}, {0.5f, -10}, {0, kGap},
                      {0.5f, 110}, {4.5f, 110}, {4.5f, 220}, {0.5f, 220}, {0.5f, 110}});
    // Edge marks, the foot and head marks, then the scale marks: X values 8 to 14 in steps
    // of 2 (the scale 6 .. 16), ranges 0 to 5 in steps of 1 (the scale -1 .. 6).
    expect_points(8, {{4.5f, 200}, {4.5f, 120}, {4.5f, 80}, {4.5f, 0}, {1, -10}, {2, -10}, {3, -10},
                      {4, -10}, {1, 220}, {2, 220}, {3, 220}, {4, 220}, {0.5f, 120}, {0.5f, 146.6667f},
                      {0.5f, 173.3333f}, {0.5f, 200}, {0.5f, 0}, {0.5f, 16}, {0.5f, 32}, {0.5f, 48},
                      {0.5f, 64}, {0.5f, 80}});
    // Vertical lines at -1, 1 (for 0), 1, 2, 3 and 4.
    std::vector<std::pair<float, float>> lines;
    for (float x : {-1.0f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f})
        for (float y : {-10.0f, 100.0f, kGap, 110.0f, 220.0f, kGap}) lines.push_back({x, y});
    expect_points(2, lines);
    expect_points(4, {});
    expect_points(3, {});
    expect_points(5, {});
    struct Record {
        int slot;
        uint8_t type, style, marker, colour;
        int16_t count;
    };
    const Record records[] = {{1, kLine, 0, 0, 12, 10}, {7, kStep, 4, 0, 10, 19}, {9, kLine, 3, 1, 14, 10},
                              {6, kLine, 0, 0, 3, 11},  {8, kScatter, 0, 1, 3, 22}, {2, kLine, 2, 0, 3, 36},
                              {4, kScatter, 0, 3, 1, 10}};
    for (const Record& r : records) {
        const PlotRecord& p = plot(r.slot);
        EXPECT_EQ(p.supplied_points, r.count) << r.slot;
        EXPECT_EQ(p.line_style, r.style) << r.slot;
        EXPECT_EQ(p.line_colour, r.colour) << r.slot;
        EXPECT_EQ(p.marker_colour, r.colour) << r.slot;
        EXPECT_EQ(p.marker, r.type == kScatter ? r.marker : 0) << r.slot;
        EXPECT_EQ(p.option75, r.type == kScatter ? 0 : r.marker) << r.slot;
    }
    EXPECT_EQ(plot(4).graph_type, kScatter);
    for (int slot = 1; slot <= 10; ++slot) {
        // No legends: a NUL and ten blanks.
        EXPECT_EQ(plot(slot).legend1[0], '\0') << slot;
        EXPECT_EQ(std::string(plot(slot).legend1 + 1, 10), std::string(10, ' ')) << slot;
        EXPECT_EQ(std::string(plot(slot).legend2 + 1, 10), std::string(10, ' ')) << slot;
    }

    // Five lines of 72 characters, the X chart from column 1, the range chart from 37.
    const std::string pad36(36, ' ');
    EXPECT_EQ(title(1), "X CHART:    Mean: 11.00000          " " R CHART:     Mean: 2.500000        ");
    EXPECT_EQ(title(2), "        Standard: 11.00000          " "          Standard: 2.500000        ");
    EXPECT_EQ(title(3), "           Sigma: 2.000000          " "             Sigma: 1.000000        ");
    EXPECT_EQ(title(4), "        Standard: 2.000000          " "          Standard: 1.000000        ");
    EXPECT_EQ(title(5), "    N per Sample:      4            " "      N per Sample:      4          ");
    EXPECT_EQ(title(6), "SAMPLE (of variable: DIAM )");
    EXPECT_EQ(title(8), "");
    EXPECT_EQ(title(9), "");

    // The axes hidden; one vertical scale of -11 .. 221.
    const AxesRecord& a = store().axes;
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_EQ(a.style[axis].drawn, 0) << axis;
        EXPECT_EQ(a.style[axis].major_ticks, 0) << axis;
        EXPECT_EQ(a.style[axis].minor_ticks, 0) << axis;
    }
    EXPECT_EQ(a.style[kLeftY].scale_values, kValuesText);  // from its labels
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesText);
    EXPECT_EQ(a.style[kRightY].scale_values, kValuesText);
    EXPECT_EQ(a.style[kTopX].scale_values, kValuesOff);
    EXPECT_EQ(a.grid_style, 0);
    EXPECT_EQ(a.grid_lines, 0);
    EXPECT_EQ(a.scaling[kLeftY].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, -11);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 221);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].step, 20);
    EXPECT_EQ(a.scaling[kRightY].scaling, 0);
    EXPECT_FLOAT_EQ(a.scaling[kRightY].maximum, 221);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0.2f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 4.8f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 1);

    // Lower labels at 0 (never shown) and 1 to 4.
    for (int s = 0; s < 5; ++s) EXPECT_FLOAT_EQ(table_value(kLowerX, s), float(s)) << s;
    EXPECT_EQ(table_text(kLowerX, 0), "");
    EXPECT_EQ(table_text(kLowerX, 4), "4");
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 5)));
    // Left: the chart names, then the scale values row by row.
    const std::pair<float, const char*> left[] = {
        {220, "X CHART"}, {100, "R CHART"}, {120, "8."}, {0, "0."}, {146.6667f, "10."}, {16, "1."},
        {173.3333f, "12."}, {32, "2."}, {200, "14."}, {48, "3."}, {64, "4."}, {80, "5."}};
    for (size_t s = 0; s < std::size(left); ++s) {
        EXPECT_NEAR(table_value(kLeftY, int(s)), left[s].first, 2e-4) << s;
        EXPECT_EQ(table_text(kLeftY, int(s)), left[s].second) << s;
    }
    EXPECT_TRUE(is_missing_real(table_value(kLeftY, int(std::size(left)))));
    // Right: the centres, then the last sample's LCL and UCL of each chart.
    const std::pair<float, const char*> right[] = {{160, "11.00000"}, {40, "2.500000"}, {120, "8.000000"},
                                                   {0, "0.000000"},   {200, "14.00000"}, {80, "5.000000"}};
    for (size_t s = 0; s < std::size(right); ++s) {
        EXPECT_NEAR(table_value(kRightY, int(s)), right[s].first, 2e-4) << s;
        EXPECT_EQ(table_text(kRightY, int(s)), right[s].second) << s;
    }
}

TEST_F(TwoCharts, WarningLinesOfBothChartsAndTheirLabels) {
    ChartOptions& o = chart_options();
    o.warning_lines_1 = o.warning_lines_2 = 2;
    four();
    plot_two_charts(4, second_result_table(), chart_result_table(), kRChart);
    ASSERT_EQ(charts(), 1);
    // X: 11 -+ 1.5 * 2 / 2 = 9.5 and 12.5 inside 8 .. 14; ranges 2.5 -+ 1.5 = 1 and 4.
    expect_points(3, {{1, 140}, {4, 140}, {0, kGap}, {1, 180}, {4, 180}, {0, kGap}, {1, 16}, {4, 16},
                      {0, kGap}, {1, 64}, {4, 64}});
    EXPECT_EQ(plot(3).supplied_points, 11);
    EXPECT_EQ(table_text(kRightY, 6), "W:9.5000");
    EXPECT_EQ(table_text(kRightY, 7), "W:1.0000");
    EXPECT_EQ(table_text(kRightY, 8), "W:12.500");
    EXPECT_EQ(table_text(kRightY, 9), "W:4.0000");
}

TEST_F(TwoCharts, OutOfLimitMarksOfBothChartsAndASmoothingLine) {
    chart_options().smoothing_mode = kSmoothingMoving;
    chart_options().moving_average_span = 2;
    four();
    second_result_table().at(2, 1) = 15;  // above the X chart's UCL
    chart_result_table().at(3, 1) = 6;    // above the range chart's UCL
    plot_two_charts(4, second_result_table(), chart_result_table(), kRChart);
    ASSERT_EQ(charts(), 1);
    // X range now 8 .. 15 (scale 7/80), ranges 0 .. 6 (6/80).
    expect_points(4, {{2, 200}, {3, 80}});
    // Means of two: X 12.5, 13, 12.5; ranges 2.5, 4.5, 5.
    expect_points(5, {{0, kGap}, {2, 120 + 4.5f / 0.0875f}, {3, 120 + 5 / 0.0875f}, {4, 120 + 4.5f / 0.0875f},
                      {0, kGap}, {0, kGap}, {2, 2.5f / 0.075f}, {3, 4.5f / 0.075f}, {4, 5 / 0.075f}});
}

TEST_F(TwoCharts, AFlatXChartLiesOnItsBandFoot) {
    ChartResultTable& v = table_of({2, 3, 1}, 0, 5);
    ChartResultTable& x = second_result_table();
    x = v;
    for (int i = 1; i <= 3; ++i) x.at(i, 1) = x.at(i, 4) = x.at(i, 5) = 11;
    plot_two_charts(3, x, v, kSChart);
    ASSERT_EQ(charts(), 1);
    expect_points(9, {{1, 120}, {2, 120}, {3, 120}, {0, kGap}, {1, 32}, {2, 48}, {3, 16}});
    EXPECT_EQ(table_text(kLeftY, 1), "S CHART");
}

TEST_F(TwoCharts, MoreThanThirtySamplesWidenTheSampleAxis) {
    std::vector<float> r(31, 2);
    ChartResultTable& v = table_of(r, 0, 5);
    second_result_table() = v;
    plot_two_charts(31, second_result_table(), v, kRChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].minimum, 0.01f);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].maximum, 31.99f);
}

TEST_F(TwoCharts, ALabelStepOfTwoPutsTheLinesOnEvenSamples) {
    std::vector<float> r(15, 2);
    ChartResultTable& v = table_of(r, 0, 5);
    second_result_table() = v;
    plot_two_charts(15, second_result_table(), v, kRChart);
    ASSERT_EQ(charts(), 1);
    // A scale of 1 to 15 in ten intervals steps by 2: lines at -2, 0, 2, .., 14.
    const auto p = points(2);
    ASSERT_EQ(p.size(), 54u);
    for (int n = 0; n < 9; ++n) EXPECT_FLOAT_EQ(p[size_t(6 * n)].x, float(2 * (n - 1))) << n;
}

TEST_F(TwoCharts, TooManyPointsAreRefused) {
    ChartOptions& o = chart_options();
    o.smoothing_mode = kSmoothingMoving;
    o.warning_lines_1 = o.warning_lines_2 = 2;
    std::vector<float> r(400, 2);
    ChartResultTable& v = table_of(r, 0, 5);
    second_result_table() = v;
    keys(" ");
    plot_two_charts(400, second_result_table(), v, kRChart);
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
    EXPECT_NE(dump().find(" Too many points/lines to plot; turn off some options."), std::string::npos);
}

TEST(StandardiseValue, MapsIntoTheBand) {
    EXPECT_TRUE(is_missing_real(standardise_value(missing_real(), 0, 1, 120)));
    EXPECT_FLOAT_EQ(standardise_value(8, 8, 0.075f, 120), 120);
    EXPECT_FLOAT_EQ(standardise_value(14, 8, 0.075f, 120), 200);
}

struct SnapCase {
    float minimum, maximum;
    float low, high, step;
};

TEST(SnapAxisRange, StepsOfTwoSignificantDigits) {
    // Worked by hand: 8 .. 14 gives the step 0.7 (too many), 1.4 read as 1 (too many), then 2.
    const SnapCase cases[] = {{8, 14, 6, 16, 2}, {0, 5, -1, 6, 1}, {0, 0.8f, -0.1f, 0.9f, 0.2f},
                              {100, 900, 0, 1000, 200}};
    for (const SnapCase& c : cases) {
        float lo = c.minimum, hi = c.maximum, step = 0;
        snap_axis_range(lo, hi, step, 9, 8);
        EXPECT_NEAR(step, c.step, 1e-5) << c.minimum << " " << c.maximum;
        EXPECT_NEAR(lo, c.low, 1e-5) << c.minimum << " " << c.maximum;
        EXPECT_NEAR(hi, c.high, 1e-4) << c.minimum << " " << c.maximum;
    }
    float lo = 5, hi = 5, step = 0;
    snap_axis_range(lo, hi, step, 9, 8);
    EXPECT_FLOAT_EQ(step, 0.01f);
}

}  // namespace
