// Log-gamma, the incomplete beta function and the F and chi-square tails against values
// worked out from first principles in Python (fractions and decimal, 60 digits):
// ln Γ(n) = ln (n - 1)!, Γ(n + 1/2) = (2n)! √π / (4^n n!); I_x(a, b) for whole a, b as the
// binomial sum Σ_{j=a}^{a+b-1} C(a+b-1, j) x^j (1-x)^(a+b-1-j), I_x(1/2, 1/2) = (2/π) asin √x;
// the F tail P(F > f) = I_x(df2/2, df1/2), x = df2 / (df2 + df1 f), evaluated with f the
// single-precision argument, and for df1 = 1 the closed forms of Student's t with 1 and 3
// degrees of freedom.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "modlib/stats/f_distribution.h"
#include "modlib/stats/incomplete_beta.h"
#include "modlib/stats/log_gamma.h"
#include "modlib/stats/result_markers.h"

namespace {

using namespace modlib;

// Checks the chain from log-gamma through the incomplete beta function to the F and chi-square
// tails, first against tables of exact values and then at the edges of each argument range.
// Results come back through the last reference argument, so the variable is often seeded with -1,
// which no tail can be, to expose a call that writes nothing. Markers are compared through bits(),
// because == fails on a NaN and cannot tell one NaN pattern from another. Two refusals must be
// kept apart: some bad input gives a marker, other bad input gives a plain 1.
uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

TEST(LogGamma, MatchesFactorialsWithinTheSeriesAccuracy) {
    struct Case {
        double x, ln_gamma;
    };
    // At 1 and 2 the logarithm is 0, so a purely relative tolerance would vanish there; the
    // absolute term carries those cases. At 1000 the relative term adds about 6e-11.
    const Case cases[] = {
        {0.5, 0.57236494292470008},  {1.0, 0.0},
        {1.5, -0.12078223763524522}, {2.0, 0.0},
        {2.5, 0.28468287047291918},  {3.0, 0.69314718055994529},
        {4.5, 2.4537365708424423},   {7.0, 6.5792512120101012},
        {10.5, 13.940625219403763},  {15.0, 25.19122118273868},
        {20.0, 39.339884187199495},  {50.5, 146.51925549072064},
        {100.0, 359.1342053695754},  {1000.0, 5905.2204232091808},
    };
    for (const Case& c : cases) {
        double r = 0.0;
        log_gamma(c.x, r);
        // The six-term series: absolute error about 2e-10; large x add rounding of ln.
        EXPECT_NEAR(r, c.ln_gamma, 2.5e-10 + 1e-14 * std::fabs(c.ln_gamma)) << "x = " << c.x;
    }
}

TEST(LogGamma, ArgumentNotAboveZeroIsInfinite) {
    // NaN belongs with the refused values because it fails every comparison, including x > 0.
    for (double x : {0.0, -1.0, -2.5, std::numeric_limits<double>::quiet_NaN()}) {
        double r = 0.0;
        log_gamma(x, r);
        EXPECT_TRUE(std::isinf(r) && r > 0) << "x = " << x;
    }
}

TEST(IncompleteBeta, MatchesExactValues) {
    struct Case {
        double a, b, x, value;
    };
    // The first case by hand: with a + b - 1 = 4 trials at 0.4, two or more successes have
    // probability 0.3456 + 0.1536 + 0.0256 = 0.5248.
    const Case cases[] = {
        {2, 3, 0.4, 0.5248},
        {5, 5, 0.5, 0.5},
        {10, 2, 0.9, 0.6973568802},
        {3, 7, 0.1, 0.052972138},
        {50, 60, 0.45, 0.46423529143060355},
        {1, 4, 0.3, 0.7599},
        {20, 1, 0.95, 0.35848592240854221},
        {0.5, 0.5, 0.1, 0.20483276469913345},
        {0.5, 0.5, 0.5, 0.5},
        {0.5, 0.5, 0.9, 0.79516723530086664},
    };
    for (const Case& c : cases) {
        double r = -1.0;
        incomplete_beta(c.a, c.b, c.x, r);
        EXPECT_NEAR(r, c.value, 1e-6) << c.a << ", " << c.b << ", " << c.x;
    }
}

TEST(IncompleteBeta, EndsAndBadArguments) {
    double r = -1.0;
    // The ends are compared exactly, with no tolerance for a series or fraction that merely comes
    // close.
    incomplete_beta(2, 3, 0.0, r);
    EXPECT_EQ(r, 0.0);
    incomplete_beta(2, 3, 1.0, r);
    EXPECT_EQ(r, 1.0);
    // Bad input gives the same 1 as x = 1, so a caller cannot recognise a refused argument from
    // the result.
    for (double x : {-0.1, 1.1, std::numeric_limits<double>::quiet_NaN()}) {
        r = -1.0;
        incomplete_beta(2, 3, x, r);
        EXPECT_EQ(r, 1.0) << "x = " << x;
    }
    for (double a : {0.0, -1.0}) {
        r = -1.0;
        incomplete_beta(a, 3, 0.5, r);
        EXPECT_EQ(r, 1.0);
        incomplete_beta(3, a, 0.5, r);
        EXPECT_EQ(r, 1.0);
    }
}

TEST(IncompleteBeta, FractionThatDoesNotConvergeIsMissing) {
    // Parameters so large that 5000 steps do not reach the tolerance.
    double r = 0.0;
    beta_fraction(1e12, 1e12, 0.5, r);
    EXPECT_EQ(std::bit_cast<uint64_t>(r), kMissingBits8);
    // By symmetry the true value here is 0.5. The 1 is the fallback for a failed fraction: the
    // missing marker written by beta_fraction does not reach the caller of incomplete_beta.
    incomplete_beta(1e12, 1e12, 0.5, r);
    EXPECT_EQ(r, 1.0);
}

// f is a float because p was computed at the rounded argument: 4.1f is not exactly 4.1, and the
// tail belongs to the value really passed.
struct FCase {
    float f;
    float df1, df2;
    double p;
};

TEST(FDistribution, MatchesExactTails) {
    // The case F = 0.25 with 8 and 2 degrees of freedom by hand: x = 2 / (2 + 8 * 0.25) = 0.5, and
    // I_0.5(1, 4) = 1 - 0.5^4 = 0.9375.
    const FCase cases[] = {
        {1.0f, 2, 2, 0.5},
        {2.5f, 4, 6, 0.151611328125},
        {4.1f, 2, 10, 0.05007755111},
        {3.58f, 6, 8, 0.05002040112},
        {2.866f, 4, 20, 0.05000446963},
        {0.5f, 10, 10, 0.855154194},
        {19.0f, 2, 4, 0.009070294785},
        {0.25f, 8, 2, 0.9375},
        {2.18f, 12, 24, 0.05033238626},
        {4.0f, 1, 1, 0.2951672353},
        {161.4476f, 1, 1, 0.05000000578},
        {1.0f, 1, 3, 0.391002219},
        {10.127964f, 1, 3, 0.05000000281},
    };
    for (const FCase& c : cases) {
        float p = -1.0f;
        f_distribution_p(c.f, c.df1, c.df2, p);
        EXPECT_NEAR(p, c.p, 1e-6) << "F " << c.f << " (" << c.df1 << ", " << c.df2 << ")";
        int32_t d1 = static_cast<int32_t>(c.df1), d2 = static_cast<int32_t>(c.df2);
        float q = -1.0f;
        // The long form takes the degrees of freedom before F. They are whole numbers in this
        // table, so the casts lose nothing and both forms must agree exactly.
        f_distribution_p_long(d1, d2, c.f, q);
        EXPECT_EQ(q, p);
    }
}

TEST(FDistribution, ZeroFIsOneAndNegativeFIsNotComputable) {
    float p = -1.0f;
    f_distribution_p(0.0f, 3, 10, p);
    EXPECT_EQ(p, 1.0f);
    f_distribution_p(-0.5f, 3, 10, p);
    EXPECT_EQ(bits(p), bits(kNotComputable));
}

TEST(FDistribution, DegreesOfFreedomBelowOneAreNotComputable) {
    // 0.49 is the telling value: it rounds to 0 and is refused, while 0.5 below gets past this
    // check.
    for (float df : {0.0f, 0.49f, -3.0f}) {
        float p = -1.0f;
        f_distribution_p(2.0f, df, 10, p);
        EXPECT_EQ(bits(p), bits(kNotComputable)) << "df1 " << df;
        f_distribution_p(2.0f, 10, df, p);
        EXPECT_EQ(bits(p), bits(kNotComputable)) << "df2 " << df;
    }
    // 0.5 rounds to 1 but truncates to 0: the long form then gives 1.
    float p = -1.0f;
    f_distribution_p(2.0f, 0.5f, 10, p);
    EXPECT_EQ(p, 1.0f);
}

TEST(FDistribution, FractionalDegreesOfFreedomAreTruncated) {
    float p = -1.0f, q = -1.0f;
    // Rounding would turn these into 5 and 7; equality with the call for 4 and 6 shows that the
    // fraction is dropped.
    f_distribution_p(2.5f, 4.9f, 6.7f, p);
    f_distribution_p(2.5f, 4, 6, q);
    EXPECT_EQ(p, q);
}

TEST(FDistribution, DenominatorIsCappedAt32000) {
    float p = -1.0f, q = -1.0f;
    f_distribution_p(2.5f, 4, 100000, p);
    f_distribution_p(2.5f, 4, 32000, q);
    // Exact equality shows that both calls work with the same denominator, not just with two
    // nearby tails.
    EXPECT_EQ(p, q);
    EXPECT_NEAR(p, 0.0404487389, 1e-6);  // exact F(4, 32000) tail at 2.5
}

TEST(FDistribution, MissingArgumentGivesMissing) {
    const float missing = missing_single();
    float p = 0.0f;
    f_distribution_p(missing, 3, 10, p);
    EXPECT_EQ(bits(p), kMissingBits);
    f_distribution_p(2.0f, missing, 10, p);
    EXPECT_EQ(bits(p), kMissingBits);
    f_distribution_p(2.0f, 3, missing, p);
    EXPECT_EQ(bits(p), kMissingBits);
}

// Unlike f_distribution_p, which marks a negative F as not computable, the long form answers 1 for
// every refused argument.
TEST(FDistribution, LongFormRefusesNonPositiveArguments) {
    const struct {
        int32_t df1, df2;
        float f;
    } cases[] = {{0, 10, 2.0f}, {-1, 10, 2.0f}, {3, 0, 2.0f}, {3, -5, 2.0f}, {3, 10, 0.0f},
                 {3, 10, -1.0f}};
    for (const auto& c : cases) {
        float p = -1.0f;
        f_distribution_p_long(c.df1, c.df2, c.f, p);
        EXPECT_EQ(p, 1.0f);
    }
}

TEST(FDistribution, HugeArgumentsGiveDefinedTails) {
    float p = -1.0f;
    f_distribution_p(std::numeric_limits<float>::infinity(), 3, 10, p);
    EXPECT_EQ(p, 0.0f);
    p = -1.0f;
    // 1e30 does not fit an int32_t, and converting it directly would be undefined behaviour. Only
    // the range is asserted; a NaN would fail both comparisons.
    f_distribution_p(2.0f, 1e30f, 10, p);
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
}

// The tail is taken at F = chi / df. For chi 2 with 2 degrees F is 1 and the result is (1 +
// 1/16000)^-16000 = 0.3678909, whereas the limiting chi-square tail is e^-1 = 0.3678794. The
// expected values therefore contain this small difference and must not be replaced by figures from
// a chi-square table.
TEST(ChiSquare, IsTheFTailWith32000DenominatorDegrees) {
    const struct {
        float chi;
        int16_t df;
        double p;
    } cases[] = {
        {2.0f, 2, 0.3678909371},       {5.991464f, 2, 0.05001403296}, {9.5f, 4, 0.04977012331},
        {3.0f, 6, 0.8088409479},       {20.0f, 10, 0.02928816145},    {0.5f, 2, 0.7788023042},
    };
    for (const auto& c : cases) {
        float p = -1.0f;
        chi_square_p(c.chi, c.df, p);
        EXPECT_NEAR(p, c.p, 1e-6) << c.chi << " with " << c.df;
    }
}

TEST(ChiSquare, BadArguments) {
    float p = -1.0f;
    chi_square_p(3.0f, 0, p);
    EXPECT_EQ(p, 1.0f);
    chi_square_p(3.0f, -2, p);
    EXPECT_EQ(p, 1.0f);
    chi_square_p(-1.0f, 3, p);  // a negative chi-square has no tail: not computable -> 1
    EXPECT_EQ(p, 1.0f);
    chi_square_p(0.0f, 3, p);
    EXPECT_EQ(p, 1.0f);
    // A missing chi-square stays missing and is not folded into the 1 used for the other bad
    // arguments.
    chi_square_p(missing_single(), 3, p);
    EXPECT_EQ(bits(p), kMissingBits);
}

}  // namespace
