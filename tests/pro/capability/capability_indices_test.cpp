// The capability indices and the counts beyond the specifications against hand values, and
// the tolerance factors against published tables (the normal factors of the approximations
// the analysis uses, the sample sizes of distribution-free limits), including the confidence
// too high for a small one-sided sample, which has no factor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "pro/capability/capability_indices.h"
#include "pro/capability/capability_settings.h"
#include "pro/capability/tolerance_limits.h"

namespace {

using namespace process;
using modlib::is_missing_real;

// Centre 10, sigma 2, width 6, nominal 10.
CapabilitySettings settings(int16_t type) {
    CapabilitySettings s;
    s.type = type;
    s.centre = 10.0f;
    s.sigma = 2.0f;
    s.width = 6.0f;
    s.nominal = 10.0f;
    s.lsl = 4.0f;
    s.usl = 16.0f;
    s.delta = 6.0f;
    return s;
}

const std::vector<float> kValues = {3.0f, 9.0f, 10.0f, 11.0f, 16.0f, 17.0f, 4.0f};

TEST(CapabilityIndices, LimitsAtThreeSigmaGiveOne) {
    for (int16_t type : {kNominalDelta, kLowerNominalUpper}) {
        const CapabilitySettings s = settings(type);
        const CapabilityIndices x = compute_capability_indices(s, limits_in_use(s), kValues.data(), 7);
        EXPECT_FLOAT_EQ(x.cp, 1.0f) << type;
        EXPECT_FLOAT_EQ(x.cr, 1.0f) << type;
        EXPECT_FLOAT_EQ(x.cpk, 1.0f) << type;
        EXPECT_FLOAT_EQ(x.zl, -3.0f) << type;
        EXPECT_FLOAT_EQ(x.zu, 3.0f) << type;
        EXPECT_FLOAT_EQ(x.k, 0.0f) << type;
    }
}

TEST(CapabilityIndices, AnOffCentreProcess) {
    // m = nominal + (USL - LSL) / 4 = 13: K = 0.5; ZU = 1.5, zl = 4.5, CPK = 1.5 / 3.
    CapabilitySettings s = settings(kLowerNominalUpper);
    s.centre = 13.0f;
    const CapabilityIndices x = compute_capability_indices(s, limits_in_use(s), kValues.data(), 7);
    EXPECT_FLOAT_EQ(x.k, 0.5f);
    EXPECT_FLOAT_EQ(x.zu, 1.5f);
    EXPECT_FLOAT_EQ(x.zl, -4.5f);
    EXPECT_FLOAT_EQ(x.cpk, 0.5f);
    EXPECT_FLOAT_EQ(x.cp, 1.0f);
}

TEST(CapabilityIndices, CpmComesFromTheSampleNotTheCentre) {
    // All values at the nominal but two at 10 -+ 3: q = 18 / 7, s_T = sqrt(7 q / 6) = sqrt(3),
    // CPM = 12 / (6 sqrt(3)).
    CapabilitySettings s = settings(kLowerNominalUpper);
    s.centre = 12.0f;
    const float values[7] = {10, 10, 7, 10, 13, 10, 10};
    const CapabilityIndices x = compute_capability_indices(s, limits_in_use(s), values, 7);
    EXPECT_NEAR(x.cpm, 12.0 / (6.0 * std::sqrt(3.0)), 1e-6);
}

TEST(CapabilityIndices, OneSidedTypesHaveOnlyTheirIndices) {
    const CapabilitySettings lower = settings(kLowerNominal);
    CapabilityIndices x = compute_capability_indices(lower, limits_in_use(lower), kValues.data(), 7);
    EXPECT_FLOAT_EQ(x.cpk, 1.0f);
    EXPECT_FLOAT_EQ(x.zl, -3.0f);
    for (float v : {x.cp, x.cr, x.zu, x.k, x.cpm}) EXPECT_TRUE(is_missing_real(v));
    CapabilitySettings upper = settings(kNominalUpper);
    upper.usl = 14.0f;
    x = compute_capability_indices(upper, limits_in_use(upper), kValues.data(), 7);
    EXPECT_FLOAT_EQ(x.zu, 2.0f);
    EXPECT_FLOAT_EQ(x.cpk, 2.0f / 3.0f);
    for (float v : {x.cp, x.cr, x.zl, x.k, x.cpm}) EXPECT_TRUE(is_missing_real(v));
}

TEST(BeyondSpecs, ObservedAndExpectedCounts) {
    // Values 3 and 17 lie beyond 4 and 16; 4 and 16 themselves are within. Expected:
    // 7 P(Z > 3) = 7 * 0.0013499 on each side.
    const CapabilitySettings s = settings(kLowerNominalUpper);
    const BeyondCounts c = count_beyond_specs(s, limits_in_use(s), kValues.data(), 7);
    EXPECT_FLOAT_EQ(c.observed_above, 1.0f);
    EXPECT_FLOAT_EQ(c.observed_below, 1.0f);
    EXPECT_NEAR(c.expected_above, 7 * 0.0013499, 2e-6);
    EXPECT_NEAR(c.expected_below, 7 * 0.0013499, 2e-6);
}

TEST(BeyondSpecs, OneSidedTypesCountOneSide) {
    CapabilitySettings s = settings(kLowerNominal);
    BeyondCounts c = count_beyond_specs(s, limits_in_use(s), kValues.data(), 7);
    EXPECT_FLOAT_EQ(c.observed_below, 1.0f);
    EXPECT_FLOAT_EQ(c.observed_above, 0.0f);
    EXPECT_FLOAT_EQ(c.expected_above, 0.0f);
    s = settings(kNominalUpper);
    c = count_beyond_specs(s, limits_in_use(s), kValues.data(), 7);
    EXPECT_FLOAT_EQ(c.observed_above, 1.0f);
    EXPECT_FLOAT_EQ(c.observed_below, 0.0f);
    EXPECT_FLOAT_EQ(c.expected_below, 0.0f);
}

TEST(BeyondSpecs, TypeOneUsesNominalPlusMinusDelta) {
    CapabilitySettings s = settings(kNominalDelta);
    s.delta = 6.5f;  // 3.5 .. 16.5
    const BeyondCounts c = count_beyond_specs(s, limits_in_use(s), kValues.data(), 7);
    EXPECT_FLOAT_EQ(c.observed_below, 1.0f);
    EXPECT_FLOAT_EQ(c.observed_above, 1.0f);
    EXPECT_TRUE(specifications_valid(s));
}

// ---- Tolerance factors ----

TEST(ToleranceFactor, TwoSidedAgainstTheHandValue) {
    // n = 21, 95 % / 95 %: 1.959964 (1 + 1/42) sqrt(20 / 10.851) = 2.7243; the exact factor of
    // the published tables is 2.760, which the approximation meets within 1.5 %.
    double k = 0;
    ASSERT_TRUE(normal_tolerance_factor(true, 21, 0.95f, 0.95f, k));
    EXPECT_NEAR(k, 2.7243, 2e-3);
    EXPECT_NEAR(k, 2.760, 0.015 * 2.760);
}

TEST(ToleranceFactor, OneSidedAgainstAPublishedExample) {
    // The one-sided normal factor for n = 43, 90 % of the population, 99 % confidence, by the
    // approximation of the published example: 1.8752.
    double k = 0;
    ASSERT_TRUE(normal_tolerance_factor(false, 43, 0.99f, 0.90f, k));
    EXPECT_NEAR(k, 1.8752, 5e-4);
    // n = 20, 95 % / 95 %: 2.3785 (published exact 2.396).
    ASSERT_TRUE(normal_tolerance_factor(false, 20, 0.95f, 0.95f, k));
    EXPECT_NEAR(k, 2.3785, 2e-3);
}

TEST(ToleranceFactor, AConfidenceTooHighForFewValuesHasNoFactor) {
    // At 99.9 % confidence a = 1 - 3.0902^2 / (2 (n - 1)) is not above 0 up to n = 5: the
    // factor would come out negative; it is refused instead. From n = 6 on it is positive.
    double k = 0;
    for (int n = 3; n <= 5; ++n) EXPECT_FALSE(normal_tolerance_factor(false, n, 0.999f, 0.95f, k)) << n;
    for (float confidence : {0.90f, 0.95f, 0.99f, 0.999f})
        for (int n = 3; n <= 200; ++n) {
            if (!normal_tolerance_factor(false, n, confidence, 0.95f, k)) continue;
            EXPECT_GT(k, 1.6448) << n << " " << confidence;
        }
    EXPECT_TRUE(normal_tolerance_factor(false, 6, 0.999f, 0.95f, k));
}

TEST(DistributionFree, TheSampleSizesOfThePublishedTables) {
    // 93 values cover 95 % with 95 % confidence between the extremes; 59 beyond one extreme.
    EXPECT_NEAR(distribution_free_confidence(true, 93, 0.95f), 0.95, 2e-3);
    EXPECT_NEAR(distribution_free_confidence(false, 59, 0.95f), 1.0 - std::pow(0.95, 59), 1e-6);
    EXPECT_NEAR(distribution_free_confidence(false, 59, 0.95f), 0.9515, 1e-4);
    // And back: the proportion at 95 % confidence.
    EXPECT_NEAR(distribution_free_proportion(true, 93, 0.95f), 0.95, 2e-3);
    EXPECT_NEAR(distribution_free_proportion(false, 59, 0.95f), std::pow(0.05, 1.0 / 59), 1e-6);
    // n = 40, two-sided, 95 %: 1 - 40 (.95)^39 + 39 (.95)^40 = 0.6010 exactly; the chi-square
    // approximation gives 0.601.
    EXPECT_NEAR(distribution_free_confidence(true, 40, 0.95f), 0.6010, 3e-3);
}

}  // namespace
