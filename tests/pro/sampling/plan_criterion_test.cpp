// The test criterion keeps the two means apart and on the side it names: the resets and
// their messages, the proportions kept inside (0, 1), and the cases where the reset used to
// leave the means equal (a plan with nothing to detect) or a Poisson rate below 1.
#include <gtest/gtest.h>

#include "pro/sampling/plan_options.h"

namespace {

using namespace process;

struct Case {
    const char* what;
    int16_t distribution;
    int16_t criterion;
    float m0, m1;
    MeansReset reset;
    float new_m0, new_m1;
};

TEST(TestCriterion, ResetsTheMeansAsTheCriterionAsks) {
    const Case cases[] = {
        {"two tailed, apart", kNormalMeans, kTwoTailed, 0, 1, MeansReset::kNone, 0, 1},
        {"two tailed, equal", kNormalMeans, kTwoTailed, 2, 2, MeansReset::kUnequal, 2, 2.2f},
        {"right, H1 below", kNormalMeans, kOneSidedRight, 5, 3, MeansReset::kLessThan, 5, 7},
        {"left, the defaults", kNormalMeans, kOneSidedLeft, 0, 1, MeansReset::kGreaterThan, 0, -1},
        {"left, H1 below already", kNormalMeans, kOneSidedLeft, 0, -2, MeansReset::kNone, 0, -2},
        // 0.1 - |0.1 - 0.2| = 0 leaves (0, 1): both proportions are set anew.
        {"binomial left, defaults", kBinomialProportions, kOneSidedLeft, 0.1f, 0.2f,
         MeansReset::kGreaterThan, 0.2f, 0.1f},
        {"binomial right beyond 1", kBinomialProportions, kOneSidedRight, 0.6f, 0.1f,
         MeansReset::kLessThan, 0.2f, 0.3f},
        {"Poisson right", kPoissonFrequencies, kOneSidedRight, 10, 8, MeansReset::kLessThan, 10, 12},
    };
    for (const Case& c : cases) {
        SamplingPlanOptions o;
        o.distribution = c.distribution;
        o.criterion = c.criterion;
        o.m0() = c.m0;
        o.m1() = c.m1;
        bool changed = false;
        EXPECT_EQ(enforce_test_criterion(o, changed), c.reset) << c.what;
        EXPECT_FLOAT_EQ(o.m0(), c.new_m0) << c.what;
        EXPECT_FLOAT_EQ(o.m1(), c.new_m1) << c.what;
        EXPECT_EQ(changed, c.new_m0 != c.m0 || c.new_m1 != c.m1) << c.what;
    }
}

TEST(TestCriterion, EqualMeansNeverStayEqual) {
    // The reset by the distance of the means moved nothing when they were equal, and H0 = 0
    // gave H1 = 0 + 0/10 under two tailed.
    for (int16_t criterion : {kTwoTailed, kOneSidedRight, kOneSidedLeft})
        for (float m : {0.0f, 4.0f, -3.0f}) {
            SamplingPlanOptions o;
            o.criterion = criterion;
            o.m0() = m;
            o.m1() = m;
            bool changed = false;
            EXPECT_NE(enforce_test_criterion(o, changed), MeansReset::kNone);
            EXPECT_NE(o.m0(), o.m1()) << criterion << " " << m;
            if (criterion == kOneSidedRight) {
                EXPECT_GT(o.m1(), o.m0());
            }
            if (criterion == kOneSidedLeft) {
                EXPECT_LT(o.m1(), o.m0());
            }
            bool again = false;
            EXPECT_EQ(enforce_test_criterion(o, again), MeansReset::kNone);
        }
}

TEST(TestCriterion, APoissonResetNeverMakesARateBelowOne) {
    // 1 - |1 - 15| would be a rate of -13.
    SamplingPlanOptions o;
    o.distribution = kPoissonFrequencies;
    o.criterion = kOneSidedLeft;
    o.m0() = 1;
    o.m1() = 15;
    bool changed = false;
    EXPECT_EQ(enforce_test_criterion(o, changed), MeansReset::kGreaterThan);
    EXPECT_GE(o.m1(), 1.0f);
    EXPECT_LT(o.m1(), o.m0());
}

TEST(TestCriterion, EachDistributionKeepsItsOwnMeans) {
    SamplingPlanOptions o;
    o.criterion = kOneSidedLeft;
    bool changed = false;
    enforce_test_criterion(o, changed);  // the normal means only
    o.distribution = kPoissonFrequencies;
    EXPECT_FLOAT_EQ(o.m0(), 10.0f);
    EXPECT_FLOAT_EQ(o.m1(), 15.0f);
    o.distribution = kNormalMeans;
    EXPECT_FLOAT_EQ(o.m1(), -1.0f);
}

}  // namespace
