// Reference lines of normal probability plots, worked out by hand.
#include <gtest/gtest.h>

#include "modlib/core/graph/normal_plot_line.h"
#include "modlib/stats/missing_value.h"

namespace modlib {
namespace {

TEST(NormalPlotLine, ThreeEvenlySpacedPoints) {
    // Mean 2, sum of squares 2, s = 1: the line runs from (1, -1) to (3, 1).
    const GraphPoint pairs[] = {{2, 0}, {1, -1}, {3, 1}};
    NormalReferenceLine line = normal_plot_reference_line(3, pairs);
    EXPECT_FLOAT_EQ(line.mean, 2.0f);
    EXPECT_FLOAT_EQ(line.spread, 1.0f);
    EXPECT_FLOAT_EQ(line.slope, 1.0f);
    EXPECT_FLOAT_EQ(line.intercept, -2.0f);
    EXPECT_FLOAT_EQ(line.x_minimum, 1.0f);
    EXPECT_FLOAT_EQ(line.x_maximum, 3.0f);
    EXPECT_FLOAT_EQ(line.y_minimum, -1.0f);
    EXPECT_FLOAT_EQ(line.y_maximum, 1.0f);
}

TEST(NormalPlotLine, FourPoints) {
    // Mean 5, SS 20, s = sqrt(20/3) = 2.5819889; f = 3/s = 1.1618950; slope = 2f/6.
    const GraphPoint pairs[] = {{2, -1.0f}, {4, -0.3f}, {6, 0.3f}, {8, 1.0f}};
    NormalReferenceLine line = normal_plot_reference_line(4, pairs);
    EXPECT_NEAR(line.spread, 2.5819889, 1e-6);
    EXPECT_NEAR(line.slope, 0.3872983, 1e-6);
    EXPECT_NEAR(line.intercept, -1.9364917, 1e-6);
}

TEST(NormalPlotLine, NoSpreadGivesAFlatLine) {
    const GraphPoint same[] = {{4, 1}, {4, 2}};
    NormalReferenceLine line = normal_plot_reference_line(2, same);
    EXPECT_EQ(line.slope, 0.0f);
    EXPECT_EQ(line.intercept, 0.0f);
    EXPECT_FLOAT_EQ(line.mean, 4.0f);
    EXPECT_EQ(line.spread, 0.0f);

    NormalReferenceLine none = normal_plot_reference_line(0, nullptr);
    EXPECT_EQ(none.slope, 0.0f);
    EXPECT_FLOAT_EQ(none.x_minimum, 3.0e32f);
    EXPECT_FLOAT_EQ(none.x_maximum, -3.0e32f);
}

TEST(NormalPlotLine, ReferenceEndsSpanTheYRange) {
    // y = x - 2 over Y -2 to 2 runs from x = 0 to x = 4, beyond the points' X range 1 to 3.
    NormalReferenceLine line{};
    line.slope = 1.0f;
    line.intercept = -2.0f;
    NormalPlotRanges r{1.0f, 3.0f, 1.0f, -2.0f, 2.0f, 1.0f};
    GraphPoint ends[2] = {};
    PlotRecord plot{};
    normal_reference_plot(plot, ends, line, r);
    EXPECT_FLOAT_EQ(ends[0].x, 0.0f);
    EXPECT_FLOAT_EQ(ends[0].y, -2.0f);
    EXPECT_FLOAT_EQ(ends[1].x, 4.0f);
    EXPECT_FLOAT_EQ(ends[1].y, 2.0f);
    EXPECT_FLOAT_EQ(r.x_min, 0.0f);
    EXPECT_FLOAT_EQ(r.x_max, 4.0f);
    EXPECT_EQ(plot.graph_type, kLine);
    EXPECT_EQ(plot.supplied_points, 2);
}

TEST(NormalPlotLine, FlatReferenceSpansTheXRange) {
    NormalReferenceLine line{};
    line.intercept = 0.5f;
    NormalPlotRanges r{1.0f, 3.0f, 1.0f, -2.0f, 2.0f, 1.0f};
    GraphPoint ends[2] = {};
    PlotRecord plot{};
    normal_reference_plot(plot, ends, line, r);
    EXPECT_FLOAT_EQ(ends[0].x, 1.0f);
    EXPECT_FLOAT_EQ(ends[1].x, 3.0f);
    EXPECT_FLOAT_EQ(ends[0].y, 0.5f);
    EXPECT_FLOAT_EQ(ends[1].y, 0.5f);
    EXPECT_FLOAT_EQ(r.x_min, 1.0f);
    EXPECT_FLOAT_EQ(r.x_max, 3.0f);
}

TEST(NormalPlotLine, GridLinesStandAtTheNormalQuantiles) {
    // Published quantiles: z(.01) = -2.3263479, z(.15) = -1.0364334, z(.99) = 2.3263479.
    GraphPoint grid[kNormalGridPoints] = {};
    ASSERT_TRUE(normal_grid_points(grid));
    EXPECT_NEAR(grid[0].y, -2.3263479, 1e-5);
    EXPECT_NEAR(grid[1].y, -2.3263479, 1e-5);
    EXPECT_TRUE(is_missing_real(grid[2].x));
    EXPECT_NEAR(grid[3 * 2].y, -1.0364334, 1e-5);
    EXPECT_NEAR(grid[3 * (kNormalGridLevels - 1)].y, 2.3263479, 1e-5);

    // The Y range reaches the outer levels; the X range is the points'.
    NormalReferenceLine line{};
    line.x_minimum = 1.0f;
    line.x_maximum = 3.0f;
    line.y_minimum = -1.0f;
    line.y_maximum = 1.0f;
    NormalPlotRanges r = normal_plot_ranges(line, grid);
    EXPECT_FLOAT_EQ(r.x_min, 1.0f);
    EXPECT_FLOAT_EQ(r.x_max, 3.0f);
    EXPECT_NEAR(r.y_min, -2.3263479, 1e-5);
    EXPECT_NEAR(r.y_max, 2.3263479, 1e-5);
}

}  // namespace
}  // namespace modlib
