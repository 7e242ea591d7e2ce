// Automatic scaling: ranges rounded to scales (each expected minimum, maximum and step worked
// out by hand from the rule), the data range over the plots, and the rescale of a graph.
#include <gtest/gtest.h>

#include <initializer_list>

#include "graph/base/auto_scale.h"
#include "tests/modlib/support/graph_set.h"

namespace graph_base {
namespace {

using modlib::GraphPoint;
using modlib::PlotRecord;
using testing_support::GraphSet;
using testing_support::make_graph_set;

constexpr uint8_t kLinear = 0, kLog = 1;

TEST(FitScale, RangesRoundToTheHandWorkedScales) {
    struct Case {
        float lo, hi;
        uint8_t type;
        float minimum, maximum, step;
    };
    // d = 1.2 w; k = 2 - ceil(log10 d); e = floor(d 10^k + 0.5); step = ceil(e / 5) 10^-k.
    const Case cases[] = {
        {3, 97, kLinear, 0, 120, 30},             // d 112.8, k -1, e 11: step 30; 0 + 4 steps
        {-5, 5, kLinear, -6, 6, 3},               // d 12, k 0, e 12: step 3; multiples beyond
        {0, 97, kLinear, -30, 120, 30},           // a minimum of 0 gives -step
        {0, 1, kLinear, -0.3f, 1.2f, 0.3f},       // d 1.2, k 1, e 12: step 0.3
        {10, 1000, kLinear, 0, 1200, 300},        // d 1188, k -2, e 12: step 300
        {101, 105, kLinear, 100, 106, 1},         // d 4.8, k 1, e 48, f 10; 101 is a multiple;
                                                  // 104 and 105 not above 105: two more steps
        {-97, -3, kLinear, -120, 0, 30},          // ceil(-0.1) 30 = 0; 0 - 4 steps
        {-105, -101, kLinear, -106, -100, 1},     // -101 not above -101: -100; then two lower
        {0.001f, 0.002f, kLinear, 0.0009f, 0.0021f, 0.0003f},  // d 0.0012, k 4, e 12
        {4, 4, kLinear, 0, 8, 8},                 // width 0: v -+ |v|, step 2|v|
        {-4, -4, kLinear, -8, 0, 8},
        {0, 0, kLinear, -1, 1, 2},
        {0.5f, 20, kLog, 0.1f, 25, 5},            // linear minimum 0; 1 is not below 0.5
        {1, 1000, kLog, 0.1f, 1200, 300},
        {4, 4, kLog, 1, 8, 8},                    // 1 is not above 8 and below 4
        {200, 300, kLog, 180, 330, 30},           // positive minimum: kept
    };
    for (const Case& c : cases) {
        modlib::AxisScaling scale{c.type, 0, 0, 0, 0};
        ASSERT_EQ(fit_scale_to_range(scale, DataRange{true, c.lo, c.hi}), 0) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(scale.minimum, c.minimum) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(scale.maximum, c.maximum) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(scale.step, c.step) << c.lo << " " << c.hi;
    }
}

// Data that starts or ends exactly at 0 takes a step beyond it (the multiples strictly
// beyond the data); data just inside starts or ends on 0 itself. Step 30 throughout (d from
// 116.4 to 117.6: k -1, e 12, f 3).
TEST(FitScale, DataStartingOrEndingAtZero) {
    struct Case {
        float lo, hi;
        float minimum, maximum;
    };
    const Case cases[] = {
        {0, 97, -30, 120},       // min x max = 0: the multiple below 0 is -30
        {0.001f, 97, 0, 120},    // min above 0: floor(0.001 / 30) 30 = 0, four steps
        {-0.001f, 97, -30, 120}, // min x max below 0: -30
        {-97, 0, -120, 30},      // the multiple above 0 is 30
        {-97, -0.001f, -120, 0}, // max below 0: ceil(-0.001 / 30) 30 = 0
        {-97, 0.001f, -120, 30},
    };
    for (const Case& c : cases) {
        modlib::AxisScaling scale{kLinear, 0, 0, 0, 0};
        ASSERT_EQ(fit_scale_to_range(scale, DataRange{true, c.lo, c.hi}), 0) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(scale.minimum, c.minimum) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(scale.maximum, c.maximum) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(scale.step, 30) << c.lo << " " << c.hi;
    }
}

TEST(FitScale, ALogarithmicScaleOverValuesNotAllPositiveIsRefused) {
    const float ranges[][2] = {{-1, 10}, {0, 10}, {0, 0}, {-4, -4}, {-10, -1}};
    for (const auto& r : ranges) {
        modlib::AxisScaling scale{kLog, 1, 7, 8, 9};
        EXPECT_EQ(fit_scale_to_range(scale, DataRange{true, r[0], r[1]}), kErrorNotPositiveForLog) << r[0];
        EXPECT_EQ(scale.minimum, 7.0f);
        EXPECT_EQ(scale.step, 9.0f);
    }
}

// Plot i of the graph with the given points, on the given side.
void give_points(GraphSet& g, int i, std::initializer_list<GraphPoint> points, uint8_t y_scale = 0,
                 uint8_t type = modlib::kLine) {
    PlotRecord& plot = g.plot(i);
    const int n = int(points.size());
    plot.first_block = testing_support::make_chain({n});
    auto* block = host::resolve_as<modlib::PointBlock>(plot.first_block);
    int k = 0;
    for (const GraphPoint& p : points) modlib::block_points(block)[k++] = p;
    plot.supplied_points = plot.stored_points = plot.defined_points = int16_t(n);
    plot.y_scale = y_scale;
    plot.graph_type = type;
}

class ScaleData : public ::testing::Test {
protected:
    void SetUp() override {
        g = make_graph_set(16);
        g->context.plot_count = 4;
        for (int i = 0; i < 4; ++i) g->plot(i).graph_type = modlib::kPlotNotInUse;
    }
    GraphSet* g = nullptr;
    const float m = modlib::missing_real();
};

TEST_F(ScaleData, EachScaleTakesItsPlotsAndSkipsMissingPoints) {
    give_points(*g, 0, {{1, 10}, {m, 99}, {3, 30}});
    give_points(*g, 1, {{-2, 5}, {8, m}}, 1);
    DataRange left = scale_data_range(g->context, kScaleLeftY);
    ASSERT_TRUE(left.found);
    EXPECT_EQ(left.minimum, 10.0f);
    EXPECT_EQ(left.maximum, 30.0f);
    DataRange right = scale_data_range(g->context, kScaleRightY);
    EXPECT_EQ(right.minimum, 5.0f);
    EXPECT_EQ(right.maximum, 5.0f);
    DataRange x = scale_data_range(g->context, kScaleX);
    EXPECT_EQ(x.minimum, -2.0f);
    EXPECT_EQ(x.maximum, 3.0f);
}

TEST_F(ScaleData, AtMostThePlotsValidPointsCount) {
    give_points(*g, 0, {{m, m}, {1, 1}, {2, 2}, {3, 300}});
    g->plot(0).supplied_points = 2;
    EXPECT_EQ(scale_data_range(g->context, kScaleLeftY).maximum, 2.0f);
}

TEST_F(ScaleData, AnUnusedSlotCountsOnlyAsTheMaximaOfAMinMaxPlot) {
    give_points(*g, 0, {{0, 1}}, 0, modlib::kMinMaxY);
    give_points(*g, 2, {{0, 50}}, 0, modlib::kPlotNotInUse);
    give_points(*g, 3, {{0, 70}}, 0, modlib::kPlotNotInUse);
    g->plot(0).partner_slot = 2;
    EXPECT_EQ(scale_data_range(g->context, kScaleLeftY).maximum, 50.0f);
    g->plot(0).graph_type = modlib::kLine;
    EXPECT_EQ(scale_data_range(g->context, kScaleLeftY).maximum, 1.0f);
    g->context.plot_count = 0;
    EXPECT_FALSE(scale_data_range(g->context, kScaleLeftY).found);
}

TEST_F(ScaleData, AutomaticScalesAreFittedAndAYScaleWithoutDataFollowsTheOther) {
    give_points(*g, 0, {{5, 3}, {6, 97}});
    modlib::AxesRecord& a = g->axes;
    a.scaling[modlib::kLeftY] = modlib::AxisScaling{kLinear, modlib::kAuto, 0, 0, 0};
    a.scaling[modlib::kLowerX] = modlib::AxisScaling{kLinear, modlib::kManual, 0, 50, 10};
    a.scaling[modlib::kRightY] = modlib::AxisScaling{kLog, modlib::kAuto0, 0, 0, 0};
    ASSERT_EQ(rescale_automatic_scales(g->context), 0);
    const modlib::AxisScaling& left = a.scaling[modlib::kLeftY];
    EXPECT_EQ(left.minimum, 0.0f);
    EXPECT_EQ(left.maximum, 120.0f);
    EXPECT_EQ(left.step, 30.0f);
    EXPECT_EQ(a.scaling[modlib::kLowerX].maximum, 50.0f);
    const modlib::AxisScaling& right = a.scaling[modlib::kRightY];
    EXPECT_EQ(right.type, kLinear);
    EXPECT_EQ(right.scaling, modlib::kAuto0);
    EXPECT_EQ(right.maximum, 120.0f);
    EXPECT_EQ(right.step, 30.0f);
}

TEST_F(ScaleData, WithoutAnyDataTheScalesGetTheirDefaults) {
    modlib::AxesRecord& a = g->axes;
    a.scaling[modlib::kLeftY] = modlib::AxisScaling{kLog, modlib::kAuto, 0, 0, 0};
    a.scaling[modlib::kLowerX] = modlib::AxisScaling{kLinear, modlib::kAuto, 0, 0, 0};
    a.scaling[modlib::kRightY] = modlib::AxisScaling{kLinear, modlib::kAuto, 0, 0, 0};
    ASSERT_EQ(rescale_automatic_scales(g->context), 0);
    EXPECT_EQ(a.scaling[modlib::kLeftY].minimum, 1.0f);
    EXPECT_EQ(a.scaling[modlib::kLeftY].maximum, 100.0f);
    EXPECT_EQ(a.scaling[modlib::kLeftY].step, 25.0f);
    EXPECT_EQ(a.scaling[modlib::kLowerX].minimum, 0.0f);
    // The right scale took the left one's, the left then the right one's: both logarithmic.
    EXPECT_EQ(a.scaling[modlib::kRightY].type, kLog);
    EXPECT_EQ(a.scaling[modlib::kRightY].minimum, 1.0f);
}

TEST_F(ScaleData, ALogarithmicAutomaticScaleOverNegativeDataFails) {
    give_points(*g, 0, {{1, -1}, {2, 10}});
    g->axes.scaling[modlib::kLeftY] = modlib::AxisScaling{kLog, modlib::kAuto, 5, 6, 7};
    EXPECT_EQ(rescale_automatic_scales(g->context), kErrorNotPositiveForLog);
    EXPECT_EQ(g->axes.scaling[modlib::kLeftY].minimum, 5.0f);
}

}  // namespace
}  // namespace graph_base
