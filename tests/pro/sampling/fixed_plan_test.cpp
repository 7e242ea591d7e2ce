// The fixed sampling plan: the sample size for the specified beta, the beta of a given
// sample size and the acceptance limits, against the normal approximation worked by hand
// (N = ((z_alpha' + z_beta) / d)^2 with d the shift in H0 standard deviations, and the exact
// root of beta(N) = beta* where the second tail matters); the faults of the search.
#include <gtest/gtest.h>

#include <cmath>

#include "pro/sampling/fixed_plan.h"
#include "tests/pro/sampling/plan_spec.h"

namespace {

using namespace process;
using pro_test::plan;

struct SizeCase {
    const char* what;
    SamplingPlanOptions options;
    double n;       // the root of beta(N) = 0.1
    double sigma;   // the standard deviation the plan uses
    double half;    // z * sigma / sqrt(N)
};

TEST(FixedPlanSampleSize, MatchesTheNormalApproximationByHand) {
    const SizeCase cases[] = {
        // (1.959964 + 1.281552)^2 = 10.5074; 1.959964 / sqrt(10.5074) = 0.60464.
        {"normal, two tailed", plan(kNormalMeans, 0, 1, 1, kTwoTailed), 10.50742, 1.0, 0.604644},
        // (1.644854 + 1.281552)^2 = 8.5638 less the far tail's share.
        {"normal, right", plan(kNormalMeans, 0, 1, 1, kOneSidedRight), 8.56377, 1.0, 0.562076},
        {"normal, left", plan(kNormalMeans, 0, -1, 1, kOneSidedLeft), 8.56377, 1.0, 0.562076},
        // d = 0.1 / sqrt(0.1 * 0.9) = 1/3: (3 * 3.241516)^2 = 94.567.
        {"binomial", plan(kBinomialProportions, 0.1f, 0.2f, 0.5f, kTwoTailed), 94.5668, 0.3,
         1.959964 * 0.3 / std::sqrt(94.5668)},
        // d = 5 / sqrt(10): (3.241516 / 1.581139)^2 = 4.2030.
        {"Poisson", plan(kPoissonFrequencies, 10, 15, 1, kTwoTailed), 4.20297, std::sqrt(10.0),
         1.959964 * std::sqrt(10.0) / std::sqrt(4.20297)},
    };
    for (const SizeCase& c : cases) {
        const FixedPlan p = fixed_plan_sample_size(c.options);
        ASSERT_EQ(p.fault, kPlanOk) << c.what;
        // beta within 1e-5 moves N by at most about 1e-3 here.
        EXPECT_NEAR(p.n, c.n, 2e-3 * c.n) << c.what;
        EXPECT_NEAR(p.sigma, c.sigma, 1e-6) << c.what;
        const double m0 = c.options.m0();
        EXPECT_NEAR(p.lower, m0 - c.half, 1e-4 * (1 + std::fabs(m0))) << c.what;
        EXPECT_NEAR(p.upper, m0 + c.half, 1e-4 * (1 + std::fabs(m0))) << c.what;
    }
}

TEST(FixedPlanSampleSize, ALargeShiftStopsAtOne) {
    // beta(1) = Phi(1.96 - 10) is far below 0.1: the search comes down to N = 1.
    const FixedPlan p = fixed_plan_sample_size(plan(kNormalMeans, 0, 10, 1, kTwoTailed));
    ASSERT_EQ(p.fault, kPlanOk);
    EXPECT_FLOAT_EQ(p.n, 1.0f);
    EXPECT_NEAR(p.lower, -1.959964, 1e-5);
    EXPECT_NEAR(p.upper, 1.959964, 1e-5);
}

TEST(FixedPlanSampleSize, EqualMeansAreRefusedInsteadOfSearchingForever) {
    const FixedPlan p = fixed_plan_sample_size(plan(kNormalMeans, 3, 3, 1, kTwoTailed));
    EXPECT_EQ(p.fault, kPlanNoSampleSize);
}

TEST(FixedPlanSampleSize, AShiftTooSmallForAnyNIsRefused) {
    // d = 1e-5 would need N of about 1e11: beyond the search's reach.
    const FixedPlan p = fixed_plan_sample_size(plan(kNormalMeans, 0, 1e-5f, 1, kTwoTailed));
    EXPECT_EQ(p.fault, kPlanNoSampleSize);
}

TEST(FixedPlanSampleSize, AnAlphaOutsideZeroAndOneHasNoQuantile) {
    for (float alpha : {0.0f, 1.0f, 2.5f}) {
        SamplingPlanOptions o = plan(kNormalMeans, 0, 1, 1, kOneSidedRight);
        o.alpha = alpha;
        EXPECT_EQ(fixed_plan_sample_size(o).fault, kPlanNoQuantile) << alpha;
        EXPECT_EQ(fixed_plan_beta(o, 10).fault, kPlanNoQuantile) << alpha;
    }
}

TEST(FixedPlanBeta, OfAGivenSampleSize) {
    // Phi(1.959964 - sqrt(11)) - Phi(-1.959964 - sqrt(11)) = 0.0874444.
    const FixedPlan p = fixed_plan_beta(plan(kNormalMeans, 0, 1, 1, kTwoTailed), 11);
    ASSERT_EQ(p.fault, kPlanOk);
    EXPECT_NEAR(p.beta, 0.0874444, 2e-6);
    EXPECT_NEAR(p.upper, 1.959964 / std::sqrt(11.0), 1e-5);
    EXPECT_NEAR(p.lower, -1.959964 / std::sqrt(11.0), 1e-5);
}

TEST(FixedPlanBeta, TheSearchedSampleSizeGivesBackTheSpecifiedBeta) {
    for (int16_t d : {kNormalMeans, kBinomialProportions, kPoissonFrequencies}) {
        SamplingPlanOptions o;
        o.distribution = d;
        const FixedPlan found = fixed_plan_sample_size(o);
        ASSERT_EQ(found.fault, kPlanOk) << d;
        EXPECT_NEAR(fixed_plan_beta(o, found.n).beta, o.beta, 1e-5) << d;
    }
}

}  // namespace
