// Axis scales worked out by hand from the rounding rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "modlib/core/graph/axis_scale.h"

namespace modlib {
namespace {

struct ScaleCase {
    float minimum, maximum;
    int count_a, count_b;
    float lower, upper, step;
};

TEST(ScaleAxis, RoundsToReadableLimits) {
    const ScaleCase cases[] = {
        // Widened to -0.1..1.1; 0.1 gives 12 intervals (too many), 0.2 gives 6.
        {0.0f, 1.0f, 10, 10, -0.2f, 1.2f, 0.2f},
        // Widened to -10..110; 10 gives 12, 20 gives 6.
        {0.0f, 100.0f, 10, 10, -20.0f, 120.0f, 20.0f},
        // At least 5 intervals: 0.5 over -0.5..1.5 leaves 4, so the step is halved.
        {0.0f, 1.0f, 3, 20, -0.5f, 1.5f, 0.25f},
        // Equal limits are moved apart by 0.01 first: 4.988..5.012 on a grid of 0.01.
        {5.0f, 5.0f, 10, 10, 4.98f, 5.02f, 0.005f},
    };
    for (const ScaleCase& c : cases) {
        float minimum = c.minimum, maximum = c.maximum, step = 0;
        scale_axis(minimum, maximum, step, c.count_a, c.count_b);
        EXPECT_NEAR(minimum, c.lower, 1e-5) << c.minimum << ".." << c.maximum;
        EXPECT_NEAR(maximum, c.upper, 1e-5) << c.minimum << ".." << c.maximum;
        EXPECT_NEAR(step, c.step, 1e-6) << c.minimum << ".." << c.maximum;
    }
}

// Ranges that are not an ordinary minimum below a maximum: each still gives a drawable axis.
// The expected limits are worked by hand through the same rules from the range taken.
struct OddRange {
    const char* what;
    float minimum, maximum;
    float lower, upper, step;
};

TEST(ScaleAxis, EveryRangeGivesADrawableAxis) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const OddRange cases[] = {
        // Taken as 1..5: widened to 0.6..5.4 (span 4.8, base 0, grid 0.1); 0.1 and 0.2 give
        // too many intervals, 0.5 gives 9.6; the grid lines around are 0.5 and 5.5.
        {"inverted", 5.0f, 1.0f, 0.5f, 5.5f, 0.5f},
        {"in order", 1.0f, 5.0f, 0.5f, 5.5f, 0.5f},
        // Taken as 3..3: 2.99..3.01 widened to 2.988..3.012, grid 0.01 from the base 2 gives
        // 2.98..3.02, four intervals, so the step is halved.
        {"no minimum", nan, 3.0f, 2.98f, 3.02f, 0.005f},
        {"infinite maximum", 3.0f, inf, 2.98f, 3.02f, 0.005f},
        // Taken as 0..0: -0.012..0.012 from the base -1 on a grid of 0.01.
        {"nothing finite", nan, nan, -0.02f, 0.02f, 0.005f},
        {"both infinite", -inf, inf, -0.02f, 0.02f, 0.005f},
        // Held to -1E37..1E37: widened to -1.2E37..1.2E37 (span 2.4E37, k = 38, base -1E38,
        // grid 1E36); 5E36 gives 4.8 intervals, the lines around are -1.5E37 and 1.5E37.
        {"beyond 4-byte reals", -3.0e38f, 3.0e38f, -1.5e37f, 1.5e37f, 5.0e36f},
        // 1E20 plus 0.01 is 1E20 again: moved apart by a thousandth to 9.99E19..1.001E20,
        // widened by 2E16 each side (span 2.4E17, k = 18, base 9.9E19, grid 1E16); 5E16 gives
        // 4.8 intervals, the lines around are 9.985E19 and 1.0015E20.
        {"equal and large", 1.0e20f, 1.0e20f, 9.985e19f, 1.0015e20f, 5.0e16f},
    };
    for (const OddRange& c : cases) {
        float minimum = c.minimum, maximum = c.maximum, step = 0;
        scale_axis(minimum, maximum, step, 10, 10);
        const float size = std::max(std::fabs(c.lower), std::fabs(c.upper));
        EXPECT_NEAR(minimum, c.lower, 1e-6 * size) << c.what;
        EXPECT_NEAR(maximum, c.upper, 1e-6 * size) << c.what;
        EXPECT_NEAR(step, c.step, 1e-6 * size) << c.what;
        EXPECT_LT(minimum, maximum) << c.what;
        EXPECT_GT(step, 0.0f) << c.what;
    }
}

TEST(NiceAxisStep, NegativeRangeStartsFromTheLoweredBase) {
    // Span 34, k = 2, base -100; steps 1 and 2 give too many intervals, 5 gives 6.8.
    float lower = 0, upper = 0, step = 0;
    nice_axis_step(-37.0f, -3.0f, lower, upper, 10, step);
    EXPECT_FLOAT_EQ(step, 5.0f);
    EXPECT_FLOAT_EQ(lower, -40.0f);
    EXPECT_FLOAT_EQ(upper, 0.0f);
}

TEST(NiceAxisStep, LastMultiplierEndsTheSearch) {
    // Span 9: k = 1, grid 0.1; even 50 × 0.1 = 5 gives 1.8 intervals, above a count of 1.
    float lower = 0, upper = 0, step = 0;
    nice_axis_step(0.0f, 9.0f, lower, upper, 1, step);
    EXPECT_FLOAT_EQ(step, 5.0f);
    EXPECT_FLOAT_EQ(lower, 0.0f);   // no grid line above the base lies below 0
    EXPECT_FLOAT_EQ(upper, 10.0f);
}

TEST(NiceAxisStep, RangeThatIsNotFiniteComesBackAsItStands) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    float lower = 0, upper = 0, step = 0;
    nice_axis_step(nan, 1.0f, lower, upper, 10, step);
    EXPECT_TRUE(std::isnan(lower));
    EXPECT_EQ(upper, 1.0f);
    EXPECT_EQ(step, 1.0f);
    nice_axis_step(3.0f, 3.0f, lower, upper, 10, step);
    EXPECT_EQ(lower, 3.0f);
    EXPECT_EQ(upper, 3.0f);
    EXPECT_EQ(step, 1.0f);
}

}  // namespace
}  // namespace modlib
