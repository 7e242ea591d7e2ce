// Wald's sequential plan against the textbook formulas worked by hand: boundaries
// a = ln((1 - beta) / alpha'), b = ln((1 - alpha') / beta), intercepts sigma^2 b / delta and
// sigma^2 a / delta, slope delta / 2, the average sample numbers under H0 and H1; and the
// decision rule with its strict comparisons.
#include <gtest/gtest.h>

#include <cmath>

#include "pro/sampling/wald_plan.h"
#include "tests/pro/sampling/plan_spec.h"

namespace {

using namespace process;
using pro_test::plan;

// ln is formed as 2.3026 log10: a relative difference of 6.5e-6 from the natural logarithm.
constexpr double kLn = 2e-5;

struct Case {
    const char* what;
    SamplingPlanOptions options;
    double a, b, accept_h, reject_h, slope, e0, e1;
};

TEST(WaldPlan, BoundariesAndExpectedSampleSizes) {
    const double ln18 = std::log(18.0), ln9_5 = std::log(9.5);
    const double ln36 = std::log(36.0), ln9_75 = std::log(9.75);
    const Case cases[] = {
        // alpha' = 0.05: a = ln 18, b = ln 9.5; E0 = (0.95 b - 0.05 a) 2, E1 = (0.9 a - 0.1 b) 2.
        {"normal, right", plan(kNormalMeans, 0, 1, 1, kOneSidedRight), ln18, ln9_5, ln9_5, ln18,
         0.5, 3.9884172, 4.7524108},
        // alpha' = 0.025.
        {"normal, two tailed", plan(kNormalMeans, 0, 1, 1, kTwoTailed), ln36, ln9_75, ln9_75,
         ln36, 0.5, 4.2614953, 5.9948806},
        // sigma^2 / delta^2 = 0.09 / 0.01 = 9.
        {"binomial", plan(kBinomialProportions, 0.1f, 0.2f, 0.3f, kTwoTailed), ln36, ln9_75,
         0.09 * ln9_75 / 0.1, 0.09 * ln36 / 0.1, 0.05, 38.353457, 53.953926},
        // Poisson: E0 = h_A / s and E1 = h_R / (delta - s), here 0.8 b and 0.8 a.
        {"Poisson", plan(kPoissonFrequencies, 10, 15, std::sqrt(10.0f), kTwoTailed), ln36, ln9_75,
         2 * ln9_75, 2 * ln36, 2.5, 0.8 * ln9_75, 0.8 * ln36},
    };
    for (const Case& c : cases) {
        const WaldPlan p = wald_plan(c.options);
        EXPECT_NEAR(p.a, c.a, kLn * c.a) << c.what;
        EXPECT_NEAR(p.b, c.b, kLn * c.b) << c.what;
        EXPECT_NEAR(p.accept_h, c.accept_h, kLn * c.accept_h + 1e-6) << c.what;
        EXPECT_NEAR(p.reject_h, c.reject_h, kLn * c.reject_h + 1e-6) << c.what;
        EXPECT_NEAR(p.slope, c.slope, 1e-6) << c.what;
        EXPECT_NEAR(p.expected_h0, c.e0, 1e-4 * c.e0) << c.what;
        EXPECT_NEAR(p.expected_h1, c.e1, 1e-4 * c.e1) << c.what;
    }
}

TEST(WaldPlan, TheLinesAfterOneSample) {
    // One-sided (right): accept 0.5 - ln 9.5 = -1.751, reject 0.5 + ln 18 = 3.390.
    const WaldPlan right = wald_plan(plan(kNormalMeans, 0, 1, 1, kOneSidedRight));
    EXPECT_NEAR(right.accept_right(1), -1.75129, 1e-4);
    EXPECT_NEAR(right.reject_right(1), 3.39037, 1e-4);
    // Two tailed: the acceptance lines have not crossed yet (1.777 above -1.777).
    const WaldPlan two = wald_plan(plan(kNormalMeans, 0, 1, 1, kTwoTailed));
    EXPECT_NEAR(two.accept_left(1), 1.77727, 1e-4);
    EXPECT_NEAR(two.accept_right(1), -1.77727, 1e-4);
    EXPECT_NEAR(two.reject_left(1), -4.08352, 1e-4);
}

struct Decision {
    int16_t criterion;
    int n;
    float s;
    PlanAction action;
};

TEST(WaldPlan, TheRecommendationOfEachRow) {
    const Decision cases[] = {
        // Right, n = 1: accept below -1.751, reject above 3.390, else continue.
        {kOneSidedRight, 1, -2.0f, PlanAction::kAccept},
        {kOneSidedRight, 1, 0.0f, PlanAction::kContinue},
        {kOneSidedRight, 1, 3.5f, PlanAction::kReject},
        // Left mirrors it.
        {kOneSidedLeft, 1, 2.0f, PlanAction::kAccept},
        {kOneSidedLeft, 1, -3.5f, PlanAction::kReject},
        // Two tailed, n = 1: no acceptance while n s <= h_A, whatever the deviation.
        {kTwoTailed, 1, 0.0f, PlanAction::kContinue},
        {kTwoTailed, 1, 4.1f, PlanAction::kReject},
        {kTwoTailed, 1, -4.1f, PlanAction::kReject},
        // n = 10: accept between -2.723 and 2.723.
        {kTwoTailed, 10, 0.0f, PlanAction::kAccept},
        {kTwoTailed, 10, 3.0f, PlanAction::kContinue},
    };
    for (const Decision& d : cases) {
        const SamplingPlanOptions o = plan(kNormalMeans, 0, d.criterion == kOneSidedLeft ? -1.0f : 1.0f,
                                          1, d.criterion);
        EXPECT_EQ(plan_action(wald_plan(o), d.criterion, d.n, d.s), d.action)
            << d.criterion << " " << d.n << " " << d.s;
    }
}

TEST(WaldPlan, ADeviationOnALineIsNotBeyondIt) {
    const SamplingPlanOptions o = plan(kNormalMeans, 0, 1, 1, kOneSidedRight);
    const WaldPlan p = wald_plan(o);
    EXPECT_EQ(plan_action(p, kOneSidedRight, 3, p.reject_right(3)), PlanAction::kContinue);
    EXPECT_EQ(plan_action(p, kOneSidedRight, 3, p.accept_right(3)), PlanAction::kContinue);
}

}  // namespace
