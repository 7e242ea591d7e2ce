// The power of the fixed plan at chosen true values, worked out independently from the
// normal distribution; the curve of proportions with the H0 standard deviation, so that it
// agrees with the plan it draws; the neighbouring sample sizes and the plan's N.
#include <gtest/gtest.h>

#include <cmath>

#include "pro/sampling/fixed_plan.h"
#include "pro/sampling/oc_curve.h"
#include "tests/pro/sampling/plan_spec.h"

namespace {

using namespace process;
using pro_test::plan;

double z_of(const SamplingPlanOptions& o) {
    double z = 0;
    EXPECT_TRUE(upper_alpha_point(o.alpha, o.criterion, z));
    return z;
}

struct PowerCase {
    const char* what;
    SamplingPlanOptions options;
    float x;
    int n;
    double power;
};

TEST(PlanPower, AtChosenTrueValues) {
    const PowerCase cases[] = {
        // At H0 the power is alpha, split on both tails.
        {"normal at H0", plan(kNormalMeans, 0, 1, 1, kTwoTailed), 0.0f, 11, 0.05},
        // At H1 with n = 11: 1 - beta(11) = 1 - 0.0874444.
        {"normal at H1", plan(kNormalMeans, 0, 1, 1, kTwoTailed), 1.0f, 11, 0.9125556},
        // One-sided (right) at H0: alpha on the upper tail only.
        {"right at H0", plan(kNormalMeans, 0, 1, 1, kOneSidedRight), 0.0f, 9, 0.05},
        // Below H0 the right-sided test hardly rejects: Q(1.6449 + 3) = 1.7e-6.
        {"right below H0", plan(kNormalMeans, 0, 1, 1, kOneSidedRight), -1.0f, 9, 1.68e-6},
        {"left at H1", plan(kNormalMeans, 0, -1, 1, kOneSidedLeft), -1.0f, 9,
         0.5 * std::erfc(-(3 - 1.6448536) / std::sqrt(2.0))},
        // Poisson: u = (12 - 10) / (sqrt(10) / 2), Q(1.96 - 1.2649) + Phi(-1.96 - 1.2649).
        {"Poisson", plan(kPoissonFrequencies, 10, 15, std::sqrt(10.0f), kTwoTailed), 12.0f, 4,
         0.2441412},
    };
    for (const PowerCase& c : cases) {
        float power = -1;
        ASSERT_TRUE(plan_power(c.options, z_of(c.options), c.x, c.n, power)) << c.what;
        EXPECT_NEAR(power, c.power, 2e-6 + 1e-5 * c.power) << c.what;
    }
}

TEST(PlanPower, ProportionsUseTheH0StandardDeviationAsThePlanDoes) {
    // p0 = 0.1, p1 = 0.2: the plan's N of 94.57 rounds up to 95 and promises a power of 0.90
    // at p1. With sqrt(p1 (1 - p1) / n) the curve would show 0.683 there.
    SamplingPlanOptions o = plan(kBinomialProportions, 0.1f, 0.2f, 0.5f, kTwoTailed);
    const FixedPlan found = fixed_plan_sample_size(o);
    ASSERT_EQ(found.fault, kPlanOk);
    o.current_sigma() = found.sigma;
    o.computed_n = found.n;
    ASSERT_EQ(curve_sample_size(o), 95);
    float power = 0;
    ASSERT_TRUE(plan_power(o, z_of(o), 0.2f, 95, power));
    EXPECT_NEAR(power, 0.9012954, 1e-5);
}

TEST(PlanPower, NoPointForProportionsOutsideZeroAndOne) {
    const SamplingPlanOptions o = plan(kBinomialProportions, 0.1f, 0.2f, 0.3f, kTwoTailed);
    for (float x : {0.0f, 1.0f, -0.1f, 1.2f}) {
        float power = 0;
        EXPECT_FALSE(plan_power(o, z_of(o), x, 50, power)) << x;
    }
}

TEST(NeighbouringSampleSizes, NineCurvesOneToNineForSmallPlans) {
    for (int n : {1, 7, 10}) {
        const NeighbourSizes s = neighbouring_sample_sizes(n);
        ASSERT_EQ(s.count, 9) << n;
        for (int j = 0; j < 9; ++j) EXPECT_EQ(s.sizes[j], j + 1) << n;
    }
}

TEST(NeighbouringSampleSizes, LargerPlansStepAroundTheirN) {
    // N = 11: 1 to 11 scales to 0 to 12 in steps of 2; c = 5, lo = 11 - 5 = 6, hi = 16,
    // K = min(9, 10 / 1).
    const NeighbourSizes eleven = neighbouring_sample_sizes(11);
    ASSERT_EQ(eleven.count, 9);
    for (int j = 0; j < 9; ++j) EXPECT_EQ(eleven.sizes[j], 6 + 2 * j);
    // N = 95: 1 to 95 scales to -20 to 120 in steps of 20; c = 4.7, lo = 95 - 47 = 48,
    // hi = 142, K = 94 / 19 = 4.
    const NeighbourSizes large = neighbouring_sample_sizes(95);
    ASSERT_EQ(large.count, 4);
    const int expected[4] = {48, 68, 88, 108};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(large.sizes[j], expected[j]);
}

TEST(CurveSampleSize, AFractionIsRoundedUp) {
    SamplingPlanOptions o;
    o.computed_n = 10.507f;
    EXPECT_EQ(curve_sample_size(o), 11);
    o.computed_n = 11.0f;
    EXPECT_EQ(curve_sample_size(o), 11);
    o.sample_size_mode = kSizeUserDefined;
    o.user_n = 4.2f;
    EXPECT_EQ(curve_sample_size(o), 5);
}

}  // namespace
