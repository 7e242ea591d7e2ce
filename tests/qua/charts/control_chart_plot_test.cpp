// The single control-chart plot as the graph programs get it: after the hand-off to the
// stand-ins of the graph programs, the records of the graph description (titles, axes, scale
// tables, plot records and their points in the point buffer) against values worked out by
// hand from small sets of samples; the chart kinds' own titles and series; missing values;
// a chart too large for the point buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "qua/charts/chart_description.h"
#include "qua/charts/chart_levels.h"
#include "qua/charts/control_chart_plot.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;
using chart_test::is_gap;
using chart_test::kGap;


class SingleChart : public chart_test::ChartGraphs {
protected:
    void SetUp() override {
        ChartGraphs::SetUp();
        name_variables();
        ChartOptions& o = chart_options();
        o.process_mean = 10;
        o.sigma_of_means = 1;
        o.average_n = 4;
        o.equal_n = kEqualN;
    }
    // Seven samples of four around 10 (sample 4 above the UCL of 13).
    static ChartResultTable& seven() { return table_of({10, 11, 9, 14, 10, 8, 12}, 7, 13); }

    static void expect_record(int slot, uint8_t type, int16_t count, uint8_t style, uint8_t marker,
                              uint8_t colour) {
        const PlotRecord& p = plot(slot);
        EXPECT_EQ(p.graph_type, type) << slot;
        EXPECT_EQ(p.supplied_points, count) << slot;
        EXPECT_EQ(p.stored_points, count) << slot;
        EXPECT_EQ(p.defined_points, count) << slot;
        EXPECT_EQ(p.line_style, style) << slot;
        // The marker goes to byte 72 for scatter plots, to byte 75 for the others.
        EXPECT_EQ(p.marker, type == kScatter ? marker : 0) << slot;
        EXPECT_EQ(p.option75, type == kScatter ? 0 : marker) << slot;
        EXPECT_EQ(p.marker_colour, colour) << slot;
        EXPECT_EQ(p.line_colour, colour) << slot;
        EXPECT_EQ(p.fill_colour, 1) << slot;
        EXPECT_EQ(p.option79, 0) << slot;
        EXPECT_EQ(p.figures, 0) << slot;
        EXPECT_TRUE(in_point_buffer(p)) << slot;
        const PointBlock* b = block(slot);
        ASSERT_NE(b, nullptr) << slot;
        EXPECT_TRUE(b->next.is_null()) << slot;
        EXPECT_EQ(b->used, count) << slot;
        EXPECT_EQ(b->capacity, count) << slot;
    }
    static uint32_t block_cell(int slot) {
        return (host::to_linear(plot(slot).first_block) - host::linear_of(plot_point_buffer().cells)) / 4 + 1;
    }
};

// An X chart of seven samples with warning lines at 1.5 sigma and a 3-point moving average.
TEST_F(SingleChart, XChartRecordsFieldByField) {
    ChartOptions& o = chart_options();
    o.warning_lines_1 = 2;
    o.smoothing_mode = kSmoothingMoving;
    o.moving_average_span = 3;
    plot_control_chart(kPlotXChart, 7, seven(), kRChart);
    ASSERT_EQ(charts(), 1);
    const GraphContext& c = store().context;
    EXPECT_EQ(c.plot_count, 10);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(host::to_linear(c.plots[slot - 1]), host::linear_of(&store().plots[slot - 1])) << slot;
    EXPECT_EQ(host::to_linear(c.axes), host::linear_of(&store().axes));
    EXPECT_EQ(host::to_linear(c.colours), host::linear_of(&session_block().colours));

    // Series: centre line, limits, warning lines (CL -+ 1.5 * 2 / 2), statistic, smoothing,
    // right-edge marks and the one sample above its UCL; 2, 6 and 10 ten missing points.
    expect_record(1, kLine, 10, 0, 0, 12);
    expect_points(1, {{0.01f, 10}, {7.99f, 10}});
    expect_record(7, kStep, 15, 4, 0, 10);
    expect_points(7, {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {0, kGap},
                      {1, 13}, {2, 13}, {3, 13}, {4, 13}, {5, 13}, {6, 13}, {7, 13}});
    expect_record(3, kLine, 10, 1, 0, 5);
    expect_points(3, {{1, 8.5f}, {7, 8.5f}, {0, kGap}, {1, 11.5f}, {7, 11.5f}});
    expect_record(9, kLine, 10, 3, 1, 14);
    expect_points(9, {{1, 10}, {2, 11}, {3, 9}, {4, 14}, {5, 10}, {6, 8}, {7, 12}});
    expect_record(5, kLine, 10, 5, 1, 15);
    expect_points(5, {{0, kGap}, {0, kGap}, {3, 10}, {4, 34.0f / 3}, {5, 11}, {6, 32.0f / 3},
                      {7, 10}});
    expect_record(8, kScatter, 10, 0, 1, 3);
    expect_points(8, {{7.995f, 13}, {7.995f, 7}, {7.995f, 11.5f}, {7.995f, 8.5f}});
    expect_record(4, kScatter, 10, 0, 3, 1);
    expect_points(4, {{4, 14}});
    const uint8_t unused_colours[3] = {10, 11, 15};
    const int unused[3] = {2, 6, 10};
    for (int u = 0; u < 3; ++u) {
        expect_record(unused[u], kLine, 10, plot(unused[u]).line_style, 0, unused_colours[u]);
        expect_points(unused[u], {});
    }
    // The padded series lie back to back from cell 2: first those that had no points, then
    // the others in the order they were written.
    const int order[10] = {2, 6, 10, 1, 7, 3, 9, 5, 8, 4};
    const uint32_t starts[10] = {2, 24, 46, 68, 90, 122, 144, 166, 188, 210};
    for (int s = 0; s < 10; ++s) EXPECT_EQ(block_cell(order[s]), starts[s]) << order[s];

    // Legends: only the smoothing line has one.
    for (int slot = 1; slot <= 10; ++slot) {
        const PlotRecord& p = plot(slot);
        EXPECT_EQ(p.legend1[8], '\0') << slot;
        EXPECT_EQ(p.legend1[9], ' ') << slot;
        EXPECT_EQ(p.legend2[10], ' ') << slot;
        if (slot != 5) {
            EXPECT_EQ(std::string(p.legend1), "") << slot;
        }
    }
    EXPECT_EQ(std::string(plot(5).legend1), " 3pt.Mvg");
    EXPECT_EQ(std::string(plot(5).legend2), "Average ");

    // Five title lines of exactly 34 characters; the axis titles.
    EXPECT_EQ(title(1), "X CHART:    Mean: 10.00000        ");
    EXPECT_EQ(title(2), "        Standard: 10.00000        ");
    EXPECT_EQ(title(3), "           Sigma: 2.000000        ");
    EXPECT_EQ(title(4), "        Standard: 2.000000        ");
    EXPECT_EQ(title(5), "    N per Sample:      4          ");
    EXPECT_EQ(title(6), "Samples");
    EXPECT_EQ(title(7), "");
    EXPECT_EQ(title(8), "DIAM ");
    for (int t : {9, 10, 11}) EXPECT_EQ(title(t), "") << t;
    for (int t = 1; t <= 11; ++t) {
        EXPECT_EQ(store().titles[t - 1].one, 1) << t;
        EXPECT_EQ(store().titles[t - 1].capacity, 79) << t;
        EXPECT_EQ(store().titles[t - 1].zero8, 0) << t;
        EXPECT_EQ(host::to_linear(c.titles[t - 1]), host::linear_of(&store().titles[t - 1])) << t;
    }

    // Axes after the hand-off: the values 7 to 14 widened and scaled to 6 .. 15 in steps
    // of 1 on both vertical axes; samples 0.005 .. 7.995 labelled 1 to 7.
    const AxesRecord& a = store().axes;
    EXPECT_EQ(a.scaling[kLeftY].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, 6);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 15);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].step, 1);
    EXPECT_EQ(a.scaling[kRightY].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kRightY].minimum, 6);
    EXPECT_FLOAT_EQ(a.scaling[kRightY].maximum, 15);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0.005f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 7.995f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 1);
    const AxisStyle& left = a.style[kLeftY];
    EXPECT_EQ(left.drawn, 1);
    EXPECT_EQ(left.scale_values, kValuesNumeric);
    EXPECT_EQ(left.major_ticks, 2);
    EXPECT_EQ(left.minor_ticks, 2);
    EXPECT_EQ(left.value_format, 0);
    const AxisStyle& lower = a.style[kLowerX];
    EXPECT_EQ(lower.drawn, 1);
    EXPECT_EQ(lower.scale_values, kValuesText);
    EXPECT_EQ(lower.major_ticks, 2);
    EXPECT_EQ(lower.minor_ticks, 0);  // the sample step is not above 1
    const AxisStyle& right = a.style[kRightY];
    EXPECT_EQ(right.drawn, 1);
    EXPECT_EQ(right.scale_values, kValuesText);
    EXPECT_EQ(right.major_ticks, 2);  // the left axis's, copied by the hand-off
    EXPECT_EQ(right.minor_ticks, 2);
    const AxisStyle& top = a.style[kTopX];
    EXPECT_EQ(top.drawn, 1);
    EXPECT_EQ(top.scale_values, kValuesOff);
    EXPECT_EQ(top.major_ticks, 2);
    EXPECT_EQ(top.minor_ticks, 0);
    EXPECT_EQ(a.grid_style, 2);
    EXPECT_EQ(a.grid_lines, 3);
    EXPECT_EQ(host::to_linear(a.tables[kLeftY]), host::linear_of(&store().tables[0]));
    EXPECT_EQ(host::to_linear(a.tables[kLowerX]), host::linear_of(&store().tables[1]));
    EXPECT_EQ(host::to_linear(a.tables[kRightY]), host::linear_of(&store().tables[2]));
    EXPECT_EQ(host::to_linear(a.tables[kTopX]), host::linear_of(&store().tables[1]));
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(table_text(kLowerX, s), std::to_string(s + 1)) << s;
        EXPECT_FLOAT_EQ(table_value(kLowerX, s), float(s + 1)) << s;
    }
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 7)));
    // Right: the centre, the last sample's LCL and UCL, the warning lines.
    const std::pair<float, const char*> right_labels[5] = {
        {10, "10.00000"}, {7, "7.000000"}, {13, "13.00000"}, {8.5f, "W:8.5000"}, {11.5f, "W:11.500"}};
    for (int s = 0; s < 5; ++s) {
        EXPECT_FLOAT_EQ(table_value(kRightY, s), right_labels[s].first) << s;
        EXPECT_EQ(table_text(kRightY, s), right_labels[s].second) << s;
    }
    EXPECT_TRUE(is_missing_real(table_value(kRightY, 5)));
    EXPECT_TRUE(is_missing_real(table_value(kLeftY, 0)));
}

TEST_F(SingleChart, StyleLeftInTheFirstPlotCarriesToEverySeries) {
    store().plots[0].line_size = 7;
    store().plots[0].bar_width = 0.25f;
    store().plots[0].figures = 1;
    plot_control_chart(kPlotXChart, 7, seven(), kRChart);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(plot(slot).line_size, 7) << slot;
        EXPECT_FLOAT_EQ(plot(slot).bar_width, 0.25f) << slot;
        EXPECT_EQ(plot(slot).figures, 0) << slot;
    }
}

TEST_F(SingleChart, NoSampleOutOfLimitsLeavesTheMarksEmpty) {
    plot_control_chart(kPlotXChart, 5, table_of({10, 11, 9, 12, 10}, 7, 13), kRChart);
    ASSERT_EQ(charts(), 1);
    expect_record(4, kScatter, 10, 0, 3, 1);
    expect_points(4, {});
    // No warning lines: the marks at the edge are the UCL and LCL alone.
    expect_points(8, {{5.995f, 13}, {5.995f, 7}});
    expect_points(3, {});
}

// Only a point strictly beyond a limit is marked: on the LCL of 7 and the UCL of 13, and
// just inside them, no mark; the nearest floats outside them are marked.
TEST_F(SingleChart, APointOnALimitIsNotMarked) {
    const float below = std::nextafter(7.0f, 0.0f), above = std::nextafter(13.0f, 20.0f);
    const float inside_low = std::nextafter(7.0f, 10.0f), inside_high = std::nextafter(13.0f, 10.0f);
    plot_control_chart(kPlotXChart, 6,
                       table_of({7, 13, below, above, inside_low, inside_high}, 7, 13), kRChart);
    ASSERT_EQ(charts(), 1);
    expect_points(4, {{3, below}, {4, above}}, 0);
}

// Missing values travel as gaps, stay out of the range and are never out of limits; a
// missing LCL with a value above the UCL still counts.
TEST_F(SingleChart, MissingValuesAreGaps) {
    ChartResultTable& t = table_of({10, 0, 9, 20}, 7, 13);
    t.at(2, 1) = missing_real();
    t.at(4, 4) = missing_real();
    t.at(3, 5) = missing_real();
    plot_control_chart(kPlotXChart, 4, t, kRChart);
    ASSERT_EQ(charts(), 1);
    expect_points(9, {{1, 10}, {0, kGap}, {3, 9}, {4, 20}});
    expect_points(7, {{1, 7}, {2, 7}, {3, 7}, {0, kGap}, {0, kGap}, {1, 13}, {2, 13},
                      {0, kGap}, {4, 13}});
    expect_points(4, {{4, 20}});
    // The range 7 .. 20 widened to 5.7 .. 21.3 and scaled in steps of 2.
    EXPECT_FLOAT_EQ(store().axes.scaling[kLeftY].minimum, 4);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLeftY].maximum, 22);
    // The last sample's LCL is missing: no right label for it.
    EXPECT_EQ(table_text(kRightY, 1), "13.00000");
}

TEST_F(SingleChart, ATableWithoutAnyValueIsStillDrawable) {
    std::vector<float> none(3, 0);
    ChartResultTable& t = table_of(none, 0, 0);
    for (int i = 1; i <= 3; ++i)
        for (int j : {1, 4, 5}) t.at(i, j) = missing_real();
    plot_control_chart(kPlotXChart, 3, t, kRChart);
    ASSERT_EQ(charts(), 1);
    const AxisScaling& y = store().axes.scaling[kLeftY];
    EXPECT_LT(y.minimum, y.maximum);
    EXPECT_GT(y.step, 0);
    expect_points(9, {{0, kGap}, {0, kGap}, {0, kGap}});
}

TEST_F(SingleChart, NormalizedXChartHasItsCentreAtZeroAndWarningsAtTheMultiples) {
    ChartOptions& o = chart_options();
    o.equal_n = kUnequalN;
    o.unequal_n_1 = kNormalized;
    o.warning_lines_1 = 2;
    plot_control_chart(kPlotXChart, 4, table_of({0.5f, -1, 3.5f, 0}, -3, 3), kRChart);
    ASSERT_EQ(charts(), 1);
    expect_points(1, {{0.01f, 0}, {4.99f, 0}});
    expect_points(3, {{1, -1.5f}, {4, -1.5f}, {0, kGap}, {1, 1.5f}, {4, 1.5f}});
    expect_points(4, {{3, 3.5f}});
    EXPECT_EQ(title(5), "         Comment: Normalized Chart");
    EXPECT_EQ(title(8), "DIAM (Normalized) ");
}

// The value-axis title keeps what its first 31 columns hold after their runs of blanks are
// made one: the longer attribute titles lose their end.
struct TitleCase {
    const char* name;
    int16_t kind, sub_kind, unequal;
    const char* line1;
    const char* value_title;
};

class ChartTitles : public SingleChart, public testing::WithParamInterface<TitleCase> {};

TEST_P(ChartTitles, CaptionAndValueAxisTitle) {
    const TitleCase& c = GetParam();
    ChartOptions& o = chart_options();
    o.mean_dispersion = 2.5f;
    o.process_mean = 0.25f;
    if (c.unequal != kAverageN) {
        o.equal_n = kUnequalN;
        o.unequal_n_1 = o.unequal_n_2 = c.unequal;
    }
    plot_control_chart(c.kind, 4, table_of({0.2f, 0.3f, 0.25f, 0.1f}, 0, 1), c.sub_kind);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(title(1), c.line1);
    EXPECT_EQ(title(8), c.value_title);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChartTitles,
    testing::Values(
        TitleCase{"R", kPlotChart2, kRChart, kAverageN, "R CHART:    Mean: 2.500000        ", "Ranges (DIAM) "},
        TitleCase{"S", kPlotChart2, kSChart, kAverageN, "S CHART:    Mean: 2.500000        ",
                  "Standard Deviations (DIAM) "},
        TitleCase{"S2", kPlotChart2, kS2Chart, kAverageN, "S\xFD CHART:   Mean: 2.500000        ",
                  "Variances (DIAM) "},
        TitleCase{"NormalizedR", kPlotChart2, kRChart, kNormalized, "R CHART:    Mean: 2.500000        ",
                  "DIAM (Normalized) "},
        TitleCase{"C", kPlotAttribute, kCChart, kAverageN, "C CHART:    Mean: .2500000        ", "DIAM "},
        TitleCase{"U", kPlotAttribute, kUChart, kAverageN, "U CHART:    Mean: .2500000        ",
                  "DIAM (Per Sample; Rate) "},
        TitleCase{"Np", kPlotAttribute, kNpChart, kAverageN, "Np CHART:   Mean: .2500000        ", "DIAM "},
        TitleCase{"P", kPlotAttribute, kPChart, kAverageN, "P CHART:    Mean: .2500000        ",
                  "DIAM (Proportion per Sample "},
        TitleCase{"NormalizedP", kPlotAttribute, kPChart, kNormalized, "P CHART:    Mean: .2500000        ",
                  "DIAM (Normalized Proportion "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleChart, CChartHasABlankFifthLineAndAValueAxisFromZero) {
    chart_options().process_mean = 4;
    chart_options().sigma_of_means = 2;
    plot_control_chart(kPlotAttribute, 4, table_of({3, 5, 12, 4}, 0, 10), kCChart);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(title(3), "           Sigma: 2.000000        ");
    EXPECT_EQ(title(5), std::string(34, ' '));
    EXPECT_FLOAT_EQ(store().axes.scaling[kLeftY].minimum, 0);
    expect_points(4, {{3, 12}});
}

TEST_F(SingleChart, HotellingChartHasThreeTitlesNoCentreLineAndOnlyItsUcl) {
    ChartDescription& d = chart_description();
    const char* lines[3] = {"Hotelling T\xFD Chart", "p = .0500", ""};
    for (int t = 0; t < 3; ++t) {
        std::memset(d.hotelling_titles[t], ' ', kHotellingTitleChars);
        std::memcpy(d.hotelling_titles[t], lines[t], std::strlen(lines[t]));
    }
    ChartResultTable& t = table_of({2, 9, 4}, 0, 8);
    for (int i = 1; i <= 3; ++i) t.at(i, 4) = missing_real();
    plot_control_chart(kPlotHotelling, 3, t, 0);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(title(1), "Hotelling T\xFD Chart");
    EXPECT_EQ(title(2), "p = .0500");
    EXPECT_EQ(title(3), "");
    EXPECT_EQ(title(8), "Hotelling T\xFD");
    EXPECT_EQ(plot(1).graph_type, kPlotNotInUse);
    expect_points(7, {{1, 8}, {2, 8}, {3, 8}});
    expect_points(8, {{3.995f, 8}});
    expect_points(4, {{2, 9}});
    // Only the UCL is labelled on the right.
    EXPECT_EQ(table_text(kRightY, 0), "8.000000");
    EXPECT_TRUE(is_missing_real(table_value(kRightY, 1)));
    EXPECT_GE(store().axes.scaling[kLeftY].minimum, 0);
}

TEST_F(SingleChart, EwmaLegendAndItsStartFromTheMeanOfAllSamples) {
    ChartOptions& o = chart_options();
    o.smoothing_mode = kSmoothingEwma;
    o.ewma_lambda = 0.1f;
    plot_control_chart(kPlotXChart, 4, table_of({10, 12, 8, 14}, 7, 13), kRChart);
    // Mean 11: z1 = 0.1 * 10 + 0.9 * 11 = 10.9, then 11.01, 10.709, 11.0381.
    expect_points(5, {{1, 10.9f}, {2, 11.01f}, {3, 10.709f}, {4, 11.0381f}});
    EXPECT_EQ(std::string(plot(5).legend1), "Exp.Smth");
    EXPECT_EQ(std::string(plot(5).legend2), "l=.10000");
}

TEST_F(SingleChart, LabelStepOfALongChart) {
    // 40 samples: a scale of 1 to 40 in ten intervals has the step 5, so labels 5, 10, .. 40.
    std::vector<float> values(40, 10);
    plot_control_chart(kPlotXChart, 40, table_of(values, 7, 13), kRChart);
    ASSERT_EQ(charts(), 1);
    for (int s = 0; s < 8; ++s) {
        EXPECT_FLOAT_EQ(table_value(kLowerX, s), float(5 * (s + 1))) << s;
        EXPECT_EQ(table_text(kLowerX, s), std::to_string(5 * (s + 1))) << s;
    }
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 8)));
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].step, 5);
    EXPECT_EQ(store().axes.style[kLowerX].minor_ticks, 2);
}

TEST_F(SingleChart, AChartThatDoesNotFitThePointBufferIsRefused) {
    // 790 samples all out of limits with a smoothing line: 10 k + 143 cells are too many.
    chart_options().smoothing_mode = kSmoothingMoving;
    std::vector<float> values(790, 20);
    keys(" ");
    plot_control_chart(kPlotXChart, 790, table_of(values, 7, 13), kRChart);
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
    EXPECT_NE(dump().find(" Too many points/lines to plot; turn off some options."), std::string::npos);
}

TEST_F(SingleChart, The785SamplesOfTheLargestChartFit) {
    chart_options().smoothing_mode = kSmoothingMoving;
    std::vector<float> values(785, 20);
    plot_control_chart(kPlotXChart, 785, table_of(values, 7, 13), kRChart);
    EXPECT_EQ(charts(), 1);
    EXPECT_EQ(plot(4).supplied_points, 785);
}

}  // namespace
