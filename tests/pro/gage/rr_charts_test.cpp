// The gage study's charts as the graph programs get them: after the hand-off the graph
// description's records (titles, axes, scale labels, plot records and points) of the range
// and sigma charts, the combined measurement plot (ten operators to a graph), the
// box-and-whisker plot and the summary plot, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "pro/gage/gage_study.h"
#include "pro/gage/rr_plots.h"
#include "tests/pro/process_screen.h"

namespace {

using namespace process;
using namespace modlib;

bool is_gap(const GraphPoint& p) { return is_missing_real(p.x) && is_missing_real(p.y); }

// A title line without the blanks that pad it to the common length of the top lines.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class RRCharts : public pro_test::ProcessScreen {
protected:
    void SetUp() override {
        ProcessScreen::SetUp();
        ASSERT_TRUE(open_data(pro_test::column_data("X", {1.0}), "NAMES.QRX"));
        // Names of the four roles in the data file's variable list.
        auto& names = process_data_file_work().names;
        std::memcpy(names[0], "OPER    ", 8);
        std::memcpy(names[1], "PART    ", 8);
        std::memcpy(names[2], "TRIAL   ", 8);
        std::memcpy(names[3], "DIAM    ", 8);
    }
    // O x P x T cells with y = value(o, p, t); codes 1 .. n for each factor.
    static void study(int O, int P, int T, const std::function<float(int, int, int)>& value, bool trials = true) {
        RRStudy& s = rr_study();
        s.operators = int16_t(O);
        s.parts = int16_t(P);
        s.trials = int16_t(T);
        s.operator_variable = 1;
        s.part_variable = 2;
        s.trial_variable = 3;
        s.measure_variable = 4;
        s.operator_chosen = s.part_chosen = s.measure_chosen = 1;
        s.trial_chosen = trials ? 1 : 0;
        RRCodeTable& c = rr_codes();
        c.count[0] = int16_t(O);
        c.count[1] = int16_t(P);
        c.count[2] = int16_t(T);
        for (int k = 0; k < 300; ++k) c.code[0][k] = c.code[1][k] = c.code[2][k] = int16_t(k + 1);
        RRCellArray& cells = rr_cells();
        lay_out_rr_cells(cells, O, P, T);
        for (int o = 1; o <= O; ++o)
            for (int t = 1; t <= T; ++t)
                for (int p = 1; p <= P; ++p) cells.measurement[rr_cell_number(o, t, p, P, T) - 1] = value(o, p, t);
    }
    static std::string right_label(int slot) { return graph_store()->tables[kRightY].texts[slot]; }
    static std::string x_label(int slot) { return graph_store()->tables[kLowerX].texts[slot]; }
};

TEST_F(RRCharts, ARangeChartOfFiveTrialsWithAverageRangeOne) {
    // Every cell's range is 1: R-bar = 1, limits 1 -+ 3 d3(5) / d2(5) = 1 -+ 3 * 0.8641 / 2.326.
    study(2, 3, 5, [](int o, int p, int t) { return float(o + p) + (t == 1 ? 0.0f : t == 5 ? 1.0f : 0.5f); });
    rr_plots(kRangeChart, kByOperators);
    ASSERT_EQ(charts(), 1);
    const double lcl = 1.0 - 3.0 * 0.8641 / 2.326, ucl = 1.0 + 3.0 * 0.8641 / 2.326;
    EXPECT_NEAR(rr_study().average_statistic, 1.0, 1e-6);
    EXPECT_NEAR(rr_study().statistic_sigma, 0.8641 / 2.326, 1e-5);
    EXPECT_EQ(rr_study().points_per_group, 3);
    // Plot 1: the centre line from 0.5 + e to M + 0.5 - e (M = 6, e = 6 / 3000).
    const GraphPoint* centre = points(1);
    EXPECT_EQ(plot(1).graph_type, kLine);
    EXPECT_FLOAT_EQ(centre[0].x, 0.5f + 0.002f);
    EXPECT_FLOAT_EQ(centre[1].x, 6.5f - 0.002f);
    EXPECT_FLOAT_EQ(centre[0].y, 1.0f);
    EXPECT_EQ(plot(1).line_colour, 12);
    // No cell outside its limits: no plot 5.
    EXPECT_EQ(plot(5).graph_type, kPlotNotInUse);
    // Plot 6: one separator between the two operators at 3.5.
    const GraphPoint* separator = points(6);
    EXPECT_FLOAT_EQ(separator[0].x, 3.5f);
    EXPECT_FLOAT_EQ(separator[1].x, 3.5f);
    EXPECT_TRUE(is_gap(separator[2]));
    // Plot 7: the limits as steps, 2 (M + groups) - 1 = 15 points.
    const PlotRecord& steps = plot(7);
    EXPECT_EQ(steps.graph_type, kStep);
    EXPECT_EQ(steps.supplied_points, 15);
    EXPECT_EQ(steps.line_style, 4);
    const GraphPoint* s = points(7);
    EXPECT_NEAR(s[0].y, lcl, 1e-5);
    EXPECT_FLOAT_EQ(s[2].x, 3.0f);
    EXPECT_TRUE(is_gap(s[3]));
    EXPECT_NEAR(s[8].y, ucl, 1e-5);
    EXPECT_FLOAT_EQ(s[14].x, 6.0f);
    // The negative LCL lies below the Y axis, cut at 0: plot 8 has only the upper point.
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, 0.0f);
    EXPECT_GE(a.scaling[kLeftY].maximum, float(ucl));
    const GraphPoint* marks = points(8);
    EXPECT_EQ(plot(8).graph_type, kScatter);
    EXPECT_NEAR(marks[0].y, ucl, 1e-5);
    EXPECT_TRUE(is_gap(marks[1]));
    // Plot 9: the cells' ranges with a gap after each operator.
    const GraphPoint* r = points(9);
    EXPECT_EQ(plot(9).graph_type, kLine);
    for (int k : {0, 1, 2, 4, 5, 6}) EXPECT_FLOAT_EQ(r[k].y, 1.0f) << k;
    EXPECT_TRUE(is_gap(r[3]));
    EXPECT_FLOAT_EQ(r[4].x, 4.0f);
    // Axes, labels and titles.
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 6.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 1.0f);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual0);
    EXPECT_EQ(x_label(0), "1");
    EXPECT_FLOAT_EQ(store().tables[kLowerX].values[0], 2.0f);
    EXPECT_FLOAT_EQ(store().tables[kLowerX].values[1], 5.0f);
    EXPECT_EQ(right_label(0), "1.000000");
    EXPECT_NEAR(store().tables[kRightY].values[1], lcl, 1e-5);
    EXPECT_NEAR(store().tables[kRightY].values[2], ucl, 1e-5);
    EXPECT_EQ(a.style[kRightY].scale_values, kValuesText);
    EXPECT_EQ(a.grid_lines, kGridBoth);
    EXPECT_EQ(a.style[kLowerX].major_ticks, kTicksInside);
    EXPECT_EQ(title(1).substr(0, 20), "Combined Range Chart");
    EXPECT_EQ(title(2).substr(0, 18), "Operators by Parts");
    EXPECT_EQ(title(3), "Average Range: 1.000000           ");  // 34 characters
    EXPECT_EQ(title(5).substr(0, 20), "No. of Trials:     5");
    EXPECT_EQ(title(6), "Operators (variable: OPER)");
    EXPECT_EQ(title(8), "Ranges (variable: DIAM)");
}

// Limits exist up to the largest number of trials with factors: 25 for the range chart
// (d2, d3), 70 for the sigma chart (c4); one trial more has none, and no limit labels.
// Every cell holds 0, 1 and 0.5s (its range 1). Factors of the limits over the average
// statistic: range chart 1 -+ 3 d3 / d2 with d2(2) 1.128, d3(2) 0.8525, d2(25) 3.931,
// d3(25) 0.709 (not cut at 0); sigma chart 1 -+ 3 sqrt(1 - c4^2) / c4 with c4(2) 0.797885,
// c4(70) 0.996383.
TEST_F(RRCharts, LimitsUpToTheLargestNumberOfTrials) {
    const struct {
        int16_t type;
        int trials;
        bool limits;
        double low, high;
    } table[] = {
        {kRangeChart, 2, true, -1.2673, 3.2673},  {kRangeChart, 25, true, 0.4589, 1.5411},
        {kRangeChart, 26, false, 0, 0},           {kSigmaChart, 2, true, -1.2665, 3.2665},
        {kSigmaChart, 70, true, 0.74416, 1.25584}, {kSigmaChart, 71, false, 0, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::to_string(c.type) + " with trials " + std::to_string(c.trials));
        study(2, 3, c.trials, [](int o, int p, int t) {
            return float(o + p) + (t == 1 ? 0.0f : t == 2 ? 1.0f : 0.5f);
        });
        const int before = charts();
        rr_plots(c.type, kByOperators);
        ASSERT_EQ(charts(), before + 1);
        const double average = rr_study().average_statistic;
        if (c.type == kRangeChart) {
            EXPECT_NEAR(average, 1.0, 1e-6);
        }
        const float low = store().tables[kRightY].values[1], high = store().tables[kRightY].values[2];
        if (!c.limits) {
            EXPECT_TRUE(is_missing_real(low));
            EXPECT_TRUE(is_missing_real(high));
            EXPECT_EQ(right_label(1), "");
            EXPECT_EQ(right_label(2), "");
            EXPECT_EQ(plot(5).graph_type, kPlotNotInUse);
            continue;
        }
        EXPECT_NEAR(low, c.low * average, 2e-4);
        EXPECT_NEAR(high, c.high * average, 2e-4);
        EXPECT_NE(right_label(2), "");
    }
}

TEST_F(RRCharts, ACellBeyondItsLimitIsMarked) {
    // By parts: 2 operators x 4 parts x 2 trials; one cell's range 3, the others 0.5.
    study(2, 4, 2, [](int o, int p, int t) { return t == 1 ? 0.0f : (o == 2 && p == 3 ? 3.0f : 0.5f); });
    rr_plots(kRangeChart, kByParts);
    ASSERT_EQ(charts(), 1);
    // R-bar = (7 * 0.5 + 3) / 8 = 0.8125, UCL = 3.267 R-bar = 2.655 (d2(2) = 1.128,
    // d3(2) = 0.853): the cell of part 3, operator 2 is point 6 of the chart by parts.
    EXPECT_NEAR(rr_study().average_statistic, 0.8125, 1e-6);
    const PlotRecord& marked = plot(5);
    EXPECT_EQ(marked.graph_type, kScatter);
    EXPECT_EQ(marked.marker, 3);
    const GraphPoint* m = points(5);
    EXPECT_FLOAT_EQ(m[0].x, 6.0f);
    EXPECT_FLOAT_EQ(m[0].y, 3.0f);
    EXPECT_TRUE(is_gap(m[1]));
    EXPECT_EQ(title(2).substr(0, 18), "Parts by Operators");
    EXPECT_EQ(title(6), "Parts (variable: PART)");
    EXPECT_EQ(rr_study().points_per_group, 2);
}

TEST_F(RRCharts, TheSigmaChartOfTwoTrials) {
    // Each cell's standard deviation |y1 - y2| / sqrt(2) = 1 / sqrt(2); c4(2) = 0.797885:
    // UCL = s-bar (1 + 3 sqrt(1 - c4^2) / c4) = 3.266533 s-bar.
    study(3, 2, 2, [](int o, int p, int t) { return float(o * p) + (t == 2 ? 1.0f : 0.0f); });
    rr_plots(kSigmaChart, kByOperators);
    ASSERT_EQ(charts(), 1);
    const double s_bar = 1.0 / std::sqrt(2.0);
    EXPECT_NEAR(rr_study().average_statistic, s_bar, 1e-6);
    EXPECT_NEAR(store().tables[kRightY].values[2], 3.266533 * s_bar, 1e-4);
    EXPECT_EQ(title(1).substr(0, 20), "Combined Sigma Chart");
    EXPECT_EQ(title(3).substr(0, 14), "Average St.Dv:");
    EXPECT_EQ(title(8), "Standard Deviations (variable: DIAM)");
}

TEST_F(RRCharts, ManyCellsAndManyOperators) {
    // 37 operators: every second one labelled; 74 cells: no X grid (the labels bring their
    // own ticks).
    study(37, 2, 2, [](int o, int p, int t) { return float(o + p) + (t == 2 ? 0.5f : 0.0f); });
    rr_plots(kRangeChart, kByOperators);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(rr_label_step(37), 2);
    EXPECT_EQ(x_label(0), "2");
    EXPECT_FLOAT_EQ(store().tables[kLowerX].values[0], 2.0f * 1 + 1.5f);
    EXPECT_EQ(x_label(17), "36");
    EXPECT_TRUE(is_missing_real(store().tables[kLowerX].values[18]));
    const AxesRecord& a = store().axes;
    EXPECT_EQ(a.grid_lines, kGridLeftY);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].step, 2.0f);  // trunc(74 / 50) + 1
}

TEST_F(RRCharts, TenOperatorsAreOneGraphOfTenPlots) {
    study(10, 3, 2, [](int o, int p, int t) { return float(o + p + t); });
    rr_plots(kSigmaChart, kCombinedPlot);
    ASSERT_EQ(charts(), 1);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(plot(slot).graph_type, kLine) << slot;
        EXPECT_EQ(legend(slot), (slot < 10 ? "    " : "   ") + std::to_string(slot) + "   ") << slot;
    }
    // Pattern (j mod 6) - 1 and symbol 5 - pattern, the pattern itself from plot 6.
    EXPECT_EQ(plot(1).line_style, 0);
    EXPECT_EQ(plot(1).marker, 5);
    EXPECT_EQ(plot(5).line_style, 4);
    EXPECT_EQ(plot(5).marker, 1);
    EXPECT_EQ(plot(6).line_style, 255);
    EXPECT_EQ(plot(6).marker, 255);
    EXPECT_EQ(plot(7).line_style, 0);
    EXPECT_EQ(plot(1).option75, 1);
    // A blank second legend line: a NUL and blanks.
    EXPECT_EQ(plot(1).legend2[0], '\0');
    // Operator 1: the cell means (1 + p + 1.5) over the parts, then a gap.
    const GraphPoint* p = points(1);
    EXPECT_FLOAT_EQ(p[0].x, 1.0f);
    EXPECT_FLOAT_EQ(p[0].y, 3.5f);
    EXPECT_FLOAT_EQ(p[2].y, 5.5f);
    EXPECT_TRUE(is_gap(p[3]));
    EXPECT_EQ(title(1), "Plot of Average Measurements by Operator and Part");
    EXPECT_EQ(title(6), "Parts (variable: PART)");
    EXPECT_EQ(title(8), "Average Measure");
    EXPECT_EQ(title(2).substr(0, 22), "No. of Operators:   10");
}

TEST_F(RRCharts, ElevenOperatorsAreTwoGraphsOfAtMostTenPlots) {
    for (int operators : {11, 25}) {
        study(operators, 3, 1, [](int o, int p, int) { return float(o * p); }, false);
        const int before = charts();
        rr_plots(kSigmaChart, kCombinedPlot);
        const int graphs = (operators + 9) / 10;
        EXPECT_EQ(charts() - before, graphs) << operators;
        // The last graph: the remaining operators, one plot each, and which they are.
        const int last = operators - 10 * (graphs - 1);
        for (int slot = 1; slot <= 10; ++slot)
            EXPECT_EQ(plot(slot).graph_type, slot <= last ? kLine : kPlotNotInUse) << operators << " " << slot;
        EXPECT_EQ(trimmed(title(5)), "Operators " + std::to_string(10 * (graphs - 1) + 1) + " to " +
                                std::to_string(operators) + " of " + std::to_string(operators))
            << operators;
        EXPECT_EQ(trimmed(title(1)), "Plot of Measurements by Operator and Part");
        EXPECT_EQ(title(8), "Measure");
    }
}

TEST_F(RRCharts, BoxesAndWhiskersOfEachOperator) {
    // Operator 1's cells 1 2 3 4, operator 2's 4 3 2 1 (the same statistics), operator 3's
    // 5 5 5 5.
    study(3, 4, 1, [](int o, int p, int) { return o == 3 ? 5.0f : float(o == 1 ? p : 5 - p); }, false);
    rr_plots(kSigmaChart, kBoxPlot);
    ASSERT_EQ(charts(), 1);
    const float expected[5][3] = {{1, 1, 5}, {4, 4, 5}, {1.5f, 1.5f, 5}, {3.5f, 3.5f, 5}, {2.5f, 2.5f, 5}};
    for (int slot = 1; slot <= 5; ++slot) {
        const GraphPoint* p = points(slot);
        for (int o = 0; o < 3; ++o) {
            EXPECT_FLOAT_EQ(p[o].x, float(o + 1)) << slot;
            EXPECT_FLOAT_EQ(p[o].y, expected[slot - 1][o]) << slot << " " << o;
        }
    }
    EXPECT_EQ(plot(1).graph_type, kMinMaxX);
    EXPECT_EQ(plot(1).partner_slot, 1);
    EXPECT_FLOAT_EQ(plot(1).bar_width, 0.15f);
    EXPECT_EQ(plot(1).fill_pattern, 4);
    EXPECT_EQ(plot(2).graph_type, kPlotNotInUse);
    EXPECT_EQ(plot(3).graph_type, kMinMaxX);
    EXPECT_EQ(plot(3).partner_slot, 3);
    EXPECT_FLOAT_EQ(plot(3).bar_width, 0.25f);
    EXPECT_EQ(plot(5).graph_type, kScatter);
    EXPECT_EQ(plot(5).marker, 1);
    EXPECT_EQ(legend(1), "Min/Max ");
    EXPECT_EQ(legend(3), "25/75%  ");
    EXPECT_EQ(legend(5), "Median  ");
    EXPECT_EQ(trimmed(title(1)), "Box-and-Whisker Plot of Gage Measurements");
    EXPECT_EQ(title(6), "Operators (variable: OPER)");
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0.5f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 3.5f);
}

TEST_F(RRCharts, QuartilesOfFiveAndOfOneCell) {
    study(1, 5, 1, [](int, int p, int) { return float(p); }, false);
    rr_plots(kSigmaChart, kBoxPlot);
    EXPECT_FLOAT_EQ(points(3)[0].y, 2.0f);
    EXPECT_FLOAT_EQ(points(5)[0].y, 3.0f);
    EXPECT_FLOAT_EQ(points(4)[0].y, 4.0f);
    study(2, 1, 1, [](int o, int, int) { return float(7 * o); }, false);
    rr_plots(kSigmaChart, kBoxPlot);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_FLOAT_EQ(points(slot)[1].y, 14.0f) << slot;
}

TEST_F(RRCharts, TheSummaryPlotOfDeviationsFromThePartAverages) {
    // 2 operators x 3 parts x 2 trials: operator 2 reads 1 higher; trials 0 and 0.5 apart.
    study(2, 3, 2, [](int o, int p, int t) { return float(10 * p + (o - 1) + (t - 1) * 0.5f); });
    rr_summary_plot();
    ASSERT_EQ(charts(), 1);
    // Each part's average is 10 p + 0.75: operator 1 deviates by -0.75 and -0.25, operator 2
    // by 0.25 and 0.75; their mean deviations -0.5 and 0.5.
    const GraphPoint* means = points(1);
    EXPECT_FLOAT_EQ(means[0].x, 1.0f);
    EXPECT_FLOAT_EQ(means[1].x, 3.0f);
    EXPECT_FLOAT_EQ(means[0].y, -0.5f);
    EXPECT_TRUE(is_gap(means[2]));
    EXPECT_FLOAT_EQ(means[3].x, 4.0f);
    EXPECT_FLOAT_EQ(means[4].y, 0.5f);
    EXPECT_EQ(plot(1).line_style, 4);
    EXPECT_EQ(plot(1).line_colour, 12);
    // Plot 2: (T + 1) P O = 18 points, the trials of a part at its x, then a gap.
    const GraphPoint* d = points(2);
    EXPECT_EQ(plot(2).supplied_points, 18);
    EXPECT_FLOAT_EQ(d[0].x, 1.0f);
    EXPECT_FLOAT_EQ(d[0].y, -0.75f);
    EXPECT_FLOAT_EQ(d[1].y, -0.25f);
    EXPECT_TRUE(is_gap(d[2]));
    EXPECT_FLOAT_EQ(d[15].x, 6.0f);
    // Plot 3: 12 points an operator, the box from x0 = 0.75 to x1 = 3.25.
    const GraphPoint* box = points(3);
    EXPECT_EQ(plot(3).supplied_points, 24);
    EXPECT_FLOAT_EQ(box[0].x, 0.75f);
    EXPECT_FLOAT_EQ(box[1].x, 3.25f);
    EXPECT_FLOAT_EQ(box[6].x, 2.0f);  // the centre line
    for (int slot = 4; slot <= 10; ++slot) EXPECT_EQ(plot(slot).graph_type, kPlotNotInUse) << slot;
    EXPECT_EQ(store().axes.scaling[kLowerX].scaling, kManual);
    EXPECT_FLOAT_EQ(store().tables[kLowerX].values[0], 2.0f);
    EXPECT_FLOAT_EQ(store().tables[kLowerX].values[1], 5.0f);
    EXPECT_EQ(trimmed(title(1)), "Repeatability & Reproducibility Summary Plot");
    EXPECT_EQ(title(2).substr(0, 39), "No. of Operators:    2 (variable: OPER)");
    EXPECT_EQ(title(8), "Deviation from Average Measurement");
    EXPECT_EQ(store().axes.grid_lines, kGridLeftY);
}

}  // namespace
