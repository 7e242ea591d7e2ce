// The normal tail (AS 66) and its inverse (AS 111). References: upper tails 0.5 erfc(z/√2)
// from Python's math module at the single-precision z, which agree with the published
// seven-figure tables (Φ(1.96) = 0.9750021, Φ(1) = 0.8413447); quantiles by bisection of
// that same erfc to full double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/normal_tail.h"

namespace {

using modlib::inverse_normal;
using modlib::normal_tail_p;

const struct {
    float z;
    double upper;
} kTails[] = {
    {0.0f, 0.5},
    {0.5f, 0.3085375387},
    {1.0f, 0.1586552539},
    {1.28f, 0.100272573},  // at the split between the two approximations
    {1.5f, 0.06680720127},
    {1.96f, 0.02499789292},
    {2.5f, 0.006209665326},
    {3.0f, 0.001349898032},
    {5.0f, 2.866515719e-07},
    {7.5f, 3.190891673e-14},
    {10.0f, 7.619853024e-24},
    {18.0f, 9.740948919e-73},  // below the smallest float: 0
};

TEST(NormalTail, UpperAndLowerTailsAndReflection) {
    for (const auto& c : kTails) {
        // Absolute 1e-7, and relative 2e-7 in the far tail down to the smallest float.
        const double tol = std::fmax(std::fmin(1e-7, 2e-7 * c.upper), 1.2e-38);
        float r = -1.0f;
        normal_tail_p(c.z, 1, r);
        EXPECT_NEAR(r, c.upper, tol) << "upper tail of " << c.z;
        normal_tail_p(-c.z, 0, r);
        EXPECT_NEAR(r, c.upper, tol) << "lower tail of " << -c.z;
        normal_tail_p(c.z, 0, r);
        EXPECT_NEAR(r, 1.0 - c.upper, 1e-7) << "lower tail of " << c.z;
        normal_tail_p(-c.z, 1, r);
        EXPECT_NEAR(r, 1.0 - c.upper, 1e-7) << "upper tail of " << -c.z;
    }
}

TEST(NormalTail, BeyondTheLimitsTheTailIsZero) {
    float r = -1.0f;
    normal_tail_p(-8.0f, 1, r);  // lower limit 7: the upper tail of -8 is 1
    EXPECT_EQ(r, 1.0f);
    normal_tail_p(8.0f, 0, r);
    EXPECT_EQ(r, 1.0f);
    normal_tail_p(19.0f, 1, r);  // above 18.66 the upper tail is 0
    EXPECT_EQ(r, 0.0f);
    normal_tail_p(-19.0f, 0, r);
    EXPECT_EQ(r, 0.0f);
    normal_tail_p(std::numeric_limits<float>::infinity(), 1, r);
    EXPECT_EQ(r, 0.0f);
}

TEST(NormalTail, AnyNonZeroFlagMeansUpper) {
    float a = -1.0f, b = -1.0f;
    normal_tail_p(1.0f, 1, a);
    normal_tail_p(1.0f, 255, b);
    EXPECT_EQ(a, b);
}

TEST(InverseNormal, MatchesQuantiles) {
    const struct {
        double p, z, rel;
    } cases[] = {
        // The published accuracy: about 1e-7 relative for p in [0.001, 0.999]; the rational
        // function in the far tails is coarser.
        {1e-6, -4.75342430882, 5e-6},    {0.0001, -3.71901648546, 3e-7},
        {0.001, -3.09023230617, 1e-7},   {0.01, -2.32634787404, 1e-7},
        {0.025, -1.95996398454, 1e-7},   {0.05, -1.64485362695, 1e-7},
        {0.1, -1.28155156554, 1e-7},     {0.3, -0.524400512708, 1e-7},
        {0.42, -0.201893479142, 1e-7},   {0.45, -0.125661346855, 1e-7},
        {0.6, 0.253347103136, 1e-7},     {0.9, 1.28155156554, 1e-7},
        {0.92, 1.40507156031, 1e-7},     {0.975, 1.95996398454, 1e-7},
        {0.99, 2.32634787404, 1e-7},     {0.999, 3.09023230617, 1e-7},
        {0.9999, 3.71901648546, 3e-7},
    };
    for (const auto& c : cases) {
        int16_t fault = -1;
        double z = 0.0;
        inverse_normal(c.p, fault, z);
        EXPECT_EQ(fault, 0);
        EXPECT_NEAR(z, c.z, c.rel * std::fabs(c.z)) << "p = " << c.p;
    }
    int16_t fault = -1;
    double z = 1.0;
    inverse_normal(0.5, fault, z);
    EXPECT_EQ(fault, 0);
    EXPECT_EQ(z, 0.0);
}

TEST(InverseNormal, ProbabilityOutsideTheOpenIntervalFaults) {
    for (double p : {0.0, 1.0, -0.5, 1.5, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        int16_t fault = 0;
        double z = 7.0;
        inverse_normal(p, fault, z);
        EXPECT_EQ(fault, 1) << "p = " << p;
        EXPECT_EQ(z, 0.0) << "p = " << p;
    }
}

}  // namespace
