// The capability analysis's charts as the graph programs get them: after the hand-off the
// graph description's records (titles, axes, scale labels, plot records and points) of the
// histogram and of the normal probability plot, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "pro/capability/capability_histogram.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_settings.h"
#include "pro/capability/frequency_table.h"
#include "pro/capability/normal_plot.h"
#include "tests/pro/process_screen.h"

namespace {

using namespace process;
using namespace modlib;

bool is_gap(const GraphPoint& p) { return is_missing_real(p.x) && is_missing_real(p.y); }

std::string x_label(int slot) { return graph_store()->tables[kLowerX].texts[slot]; }

class CapabilityCharts : public pro_test::ProcessScreen {
protected:
    // The sorted sample of the values, as the results screen leaves it.
    static void set_sample(const std::vector<float>& values) {
        CapabilitySample& s = capability_sample();
        s.n = int32_t(values.size());
        for (size_t i = 0; i < values.size(); ++i) s.sorted[i] = values[i];
        s.variable = 1;
    }
    void SetUp() override {
        ProcessScreen::SetUp();
        ASSERT_TRUE(open_data(pro_test::column_data("DIAM", {1, 2, 3, 4, 5, 6, 7})));
        CapabilitySettings& c = capability_settings();
        c = CapabilitySettings{};
        c.centre = 10.0f;
        c.sigma = 1.0f;
        c.lsl = 8.0f;
        c.nominal = 10.0f;
        c.usl = 12.5f;
    }
    // The histogram of the classes of the layout.
    void histogram(const ClassLayout& layout) {
        normality_tests(layout, kItemHistogram);
        const SpecLimits l = limits_in_use(capability_settings());
        capability_histogram(l.lsl, l.usl, layout.classes);
    }
};

TEST_F(CapabilityCharts, TheHistogramOfALowerLimitOnly) {
    // Ten values; classes with boundaries 8, 9, 10, 11, 12 (w = 1); a value on a boundary
    // counts in its class once.
    set_sample({7.5f, 8.0f, 9.0f, 9.5f, 10.0f, 10.0f, 10.5f, 11.0f, 11.5f, 13.0f});
    capability_settings().type = kLowerNominal;
    histogram({8.0f, 12.0f, 5});
    ASSERT_EQ(charts(), 1);
    // Plot 1: the bars (b_i, O_i), 2 1 3 2 2 (the last class takes 11.5 and 13), then five
    // missing points; filled bars 0.8 of a class wide.
    const PlotRecord& bars = plot(1);
    EXPECT_EQ(bars.graph_type, kBarX);
    EXPECT_EQ(bars.supplied_points, 10);
    EXPECT_EQ(bars.drawn_as, 1);
    EXPECT_FLOAT_EQ(bars.bar_width, 0.8f);
    EXPECT_EQ(bars.line_colour, 1);
    // Hatched in the plot's colour, so that they show on the screen and on paper alike.
    EXPECT_EQ(bars.fill_pattern, kFillRisingHatch);
    EXPECT_EQ(bars.fill_colour, 1);
    const GraphPoint* b = points(1);
    const float counts[5] = {2, 1, 3, 2, 2};
    float total = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(b[i].x, 8.0f + float(i)) << i;
        EXPECT_FLOAT_EQ(b[i].y, counts[i]) << i;
        total += b[i].y;
    }
    EXPECT_FLOAT_EQ(total, 10.0f);
    for (int i = 5; i < 10; ++i) EXPECT_TRUE(is_gap(b[i])) << i;
    // Plot 2: the normal curve, 100 points.
    EXPECT_EQ(plot(2).graph_type, kLine);
    EXPECT_EQ(plot(2).supplied_points, 100);
    EXPECT_EQ(plot(2).line_colour, 10);
    // Plot 3: the sigma limits 7 and 13 as outlined bars at h = ymax - ymax / 20.
    const AxesRecord& a = store().axes;
    const float ymax = a.scaling[kLeftY].maximum;
    const float h = ymax - ymax / 20.0f;
    const PlotRecord& sigma = plot(3);
    EXPECT_EQ(sigma.graph_type, kBarX);
    EXPECT_EQ(sigma.drawn_as, 0);
    EXPECT_EQ(sigma.line_style, 1);
    EXPECT_EQ(sigma.line_colour, 14);
    EXPECT_EQ(sigma.line2_colour, 14);
    const GraphPoint* s = points(3);
    EXPECT_FLOAT_EQ(s[0].x, 7.0f);
    EXPECT_FLOAT_EQ(s[1].x, 13.0f);
    EXPECT_FLOAT_EQ(s[0].y, h);
    EXPECT_TRUE(is_gap(s[2]));
    // Plot 4: the LSL and the nominal lines, three points each, then four missing ones.
    const GraphPoint* l = points(4);
    EXPECT_EQ(plot(4).supplied_points, 10);
    EXPECT_FLOAT_EQ(l[0].x, 8.0f);
    EXPECT_FLOAT_EQ(l[0].y, h);
    EXPECT_FLOAT_EQ(l[1].y, ymax / 1000.0f);
    EXPECT_TRUE(is_gap(l[2]));
    EXPECT_FLOAT_EQ(l[3].x, 10.0f);
    for (int i = 5; i < 10; ++i) EXPECT_TRUE(is_gap(l[i])) << i;
    for (int slot = 5; slot <= 10; ++slot) EXPECT_EQ(plot(slot).graph_type, kPlotNotInUse) << slot;
    // The labels on the top axis: -3σ, 3σ, LSL, NOMINAL.
    EXPECT_EQ(x_label(0), "-3\xE5");
    EXPECT_EQ(x_label(1), "3\xE5");
    EXPECT_EQ(x_label(2), "LSL");
    EXPECT_EQ(x_label(3), "NOMINAL");
    EXPECT_TRUE(is_missing_real(store().tables[kLowerX].values[4]));
    EXPECT_EQ(a.style[kTopX].scale_values, kValuesText);
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesNumeric);
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual0);
    EXPECT_EQ(a.scaling[kTopX].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kTopX].minimum, a.scaling[kLowerX].minimum);
    // X covers 7 .. 13; Y starts at 0.
    EXPECT_LE(a.scaling[kLowerX].minimum, 7.0f);
    EXPECT_GE(a.scaling[kLowerX].maximum, 13.0f);
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].minimum, 0.0f);
    EXPECT_GE(ymax, 3.0f);
    EXPECT_EQ(a.grid_lines, kGridLeftY);
    EXPECT_EQ(a.grid_style, 2);
    // Titles: the variable line, then the LSL and the nominal.
    EXPECT_EQ(title(1).substr(0, 15), "Variable: DIAM ");
    EXPECT_EQ(title(2).substr(0, 48), "Specifications: Lower Specification Limit (LSL):");
    EXPECT_EQ(title(3).substr(0, 48), "                    Nominal Specification Limit:");
    EXPECT_EQ(title(3).size(), 57u);
    EXPECT_EQ(title(4), "");
    EXPECT_EQ(title(8), "Frequency");
}

TEST_F(CapabilityCharts, TheCurveFollowsTheNormalFrequencies) {
    // Each curve point is N (Phi(x_b) - Phi(x_a)) 100 w / (hi - lo) over its step.
    set_sample({7.5f, 8.0f, 9.0f, 9.5f, 10.0f, 10.0f, 10.5f, 11.0f, 11.5f, 13.0f});
    capability_settings().type = kLowerNominalUpper;
    histogram({8.0f, 12.0f, 5});
    const AxesRecord& a = store().axes;
    const double lo = a.scaling[kLowerX].minimum, hi = a.scaling[kLowerX].maximum;
    const double step = (hi - lo) / 99.0;
    const GraphPoint* c = points(2);
    for (int i : {0, 49, 99}) {
        const double xa = lo + i * step, xb = xa + step;
        const double phi_a = 0.5 * std::erfc(-(xa - 10.0) / std::sqrt(2.0));
        const double phi_b = 0.5 * std::erfc(-(xb - 10.0) / std::sqrt(2.0));
        EXPECT_NEAR(c[i].x, xa + step / 2, 1e-4) << i;
        EXPECT_NEAR(c[i].y, 10.0 * (phi_b - phi_a) * 100.0 / (hi - lo), 1e-4) << i;
    }
    // The LSL, nominal and USL lines and labels; the USL at 12.5.
    EXPECT_FLOAT_EQ(points(4)[6].x, 12.5f);
    EXPECT_EQ(x_label(4), "USL");
}

TEST_F(CapabilityCharts, SigmaLimitsOfFiveSigmas) {
    set_sample({7.5f, 8.0f, 9.0f, 9.5f, 10.0f, 10.0f, 10.5f, 11.0f, 11.5f, 13.0f});
    capability_settings().width = 5.0f;
    histogram({8.0f, 12.0f, 5});
    EXPECT_EQ(x_label(0), "-2.5\xE5");
    EXPECT_EQ(x_label(1), "2.5\xE5");
}

TEST(ReferenceLabels, LabelsAtOneXArePushedApart) {
    char texts[2][8] = {{'N', 'O', 'M', 'I', 'N', 'A', 'L', ' '}, {'3', '\xE5', ' ', ' ', ' ', ' ', ' ', ' '}};
    float x[2] = {10.0f, 10.0f};
    place_reference_labels(texts, x, 2, 0.0f, 20.0f);
    // c = 20 * 0.06385417 / 4; one pass moves the first left by 7c/2 and the second right by
    // c; further passes go on until they no longer overlap.
    EXPECT_LT(x[0], 10.0f);
    EXPECT_GT(x[1], 10.0f);
    const float c = 20.0f * 0.06385417f / 4.0f;
    EXPECT_GE(x[1] - x[0], (7.0f + 2.0f) * c / 2.0f - 1e-4f);
}

// ---- The normal probability plot ----

TEST_F(CapabilityCharts, SevenValuesAndTheirExpectedNormalValues) {
    set_sample({1.0f, 2.0f, 3.0f, 3.0f, 5.0f, 6.0f, 7.0f});
    ASSERT_TRUE(capability_normal_plot());
    ASSERT_EQ(charts(), 1);
    const PlotRecord& values = plot(1);
    EXPECT_EQ(values.graph_type, kScatter);
    EXPECT_EQ(values.supplied_points, 10);
    EXPECT_EQ(values.marker_colour, 1);
    EXPECT_EQ(values.option75, 1);
    const GraphPoint* p = points(1);
    // p_1 = 2/22, p_7 = 20/22; the tied 3s ranked 3.5: p = 9.5 / 22.
    EXPECT_NEAR(p[0].y, -1.3351777, 1e-5);
    EXPECT_NEAR(p[6].y, 1.3351777, 1e-5);
    EXPECT_NEAR(p[2].y, -0.1717471, 1e-5);
    EXPECT_FLOAT_EQ(p[3].y, p[2].y);
    EXPECT_FLOAT_EQ(p[6].x, 7.0f);
    for (int i = 7; i < 10; ++i) EXPECT_TRUE(is_gap(p[i])) << i;
    // The reference line and the grid: twelve lines of three points across the X axis.
    EXPECT_EQ(plot(2).graph_type, kLine);
    EXPECT_EQ(legend(2), "Normal  ");
    const PlotRecord& grid = plot(3);
    EXPECT_EQ(grid.graph_type, kLine);
    EXPECT_EQ(grid.supplied_points, 36);
    EXPECT_EQ(grid.line_style, 2);
    EXPECT_EQ(grid.marker, 1);
    EXPECT_EQ(grid.option75, 1);
    const GraphPoint* g = points(3);
    const AxesRecord& a = store().axes;
    EXPECT_FLOAT_EQ(g[0].x, a.scaling[kLowerX].minimum);
    EXPECT_FLOAT_EQ(g[1].x, a.scaling[kLowerX].maximum);
    EXPECT_NEAR(g[0].y, -2.3263479, 1e-5);
    EXPECT_NEAR(g[33].y, 2.3263479, 1e-5);
    EXPECT_TRUE(is_gap(g[2]));
    // The Y range covers the grid; the probabilities label the right axis.
    EXPECT_LE(a.scaling[kLeftY].minimum, -2.3263f);
    EXPECT_GE(a.scaling[kLeftY].maximum, 2.3263f);
    EXPECT_EQ(a.grid_lines, kGridNone);
    EXPECT_EQ(std::string(store().tables[kRightY].texts[0]), " .01");
    EXPECT_EQ(std::string(store().tables[kRightY].texts[11]), " .99");
    EXPECT_EQ(title(1), "Normal Probability Plot for Variable: DIAM");
    EXPECT_EQ(title(6), "Value");
    EXPECT_EQ(title(8), "Expected Normal Value");
}

TEST_F(CapabilityCharts, MoreThan3000ValuesAreAllPlotted) {
    // Every value is drawn (nothing is cut off or left out unsaid): 3500 points, the largest
    // with p = (3 * 3500 - 1) / (3 * 3500 + 1).
    std::vector<float> values;
    for (int k = 1; k <= 3500; ++k) values.push_back(float(k));
    set_sample(values);
    ASSERT_TRUE(capability_normal_plot());
    EXPECT_EQ(plot(1).supplied_points, 3500);
    const GraphPoint* p = points(1);
    for (int i = 0; i < 3500; ++i) ASSERT_FALSE(is_gap(p[i])) << i;
    EXPECT_FLOAT_EQ(p[3499].x, 3500.0f);
    EXPECT_NEAR(p[3499].y, 3.5529643, 1e-4);
    EXPECT_EQ(screen_test::beeps_in(dump()), 0);
}

}  // namespace
