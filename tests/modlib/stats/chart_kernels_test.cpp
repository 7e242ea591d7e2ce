// The control-chart constants and distribution kernels against published values: the
// factors of the SPC tables (d2, d3 and those formed from them and from c4: A2, D3, D4, A3,
// B3, B4), percentage points of the chi-square and F distributions, and closed forms of the
// incomplete gamma integral.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "modlib/stats/chart_constants.h"
#include "modlib/stats/chi_square.h"
#include "modlib/stats/missing_value.h"

namespace {

using namespace modlib;

// Factors for control charts (Montgomery, Introduction to Statistical Quality Control,
// appendix table VI), to the three decimals printed there.
struct RangeFactors {
    int n;
    double d2, d3, a2, d3_factor, d4_factor;
};
const RangeFactors kRangeFactors[] = {
    {2, 1.128, 0.853, 1.880, 0.000, 3.267},  {3, 1.693, 0.888, 1.023, 0.000, 2.574},
    {4, 2.059, 0.880, 0.729, 0.000, 2.282},  {5, 2.326, 0.864, 0.577, 0.000, 2.114},
    {6, 2.534, 0.848, 0.483, 0.000, 2.004},  {7, 2.704, 0.833, 0.419, 0.076, 1.924},
    {8, 2.847, 0.820, 0.373, 0.136, 1.864},  {10, 3.078, 0.797, 0.308, 0.223, 1.777},
    {15, 3.472, 0.756, 0.223, 0.347, 1.653}, {20, 3.735, 0.729, 0.180, 0.415, 1.585},
    {25, 3.931, 0.708, 0.153, 0.459, 1.541},
};

// The published factors come from unrounded d2 and d3; formed from the table's rounded
// values they agree to within a unit in the third decimal.
TEST(ChartConstants, RangeFactorsMatchThePublishedTable) {
    for (const auto& f : kRangeFactors) {
        const double d2v = d2(f.n), d3v = d3(f.n);
        EXPECT_NEAR(d2v, f.d2, 0.0005) << f.n;
        EXPECT_NEAR(d3v, f.d3, 0.0011) << f.n;
        EXPECT_NEAR(3.0 / (d2v * std::sqrt(f.n)), f.a2, 0.001) << "A2 " << f.n;
        EXPECT_NEAR(std::max(0.0, 1.0 - 3.0 * d3v / d2v), f.d3_factor, 0.001) << "D3 " << f.n;
        EXPECT_NEAR(1.0 + 3.0 * d3v / d2v, f.d4_factor, 0.001) << "D4 " << f.n;
    }
}

TEST(ChartConstants, TableHoldsTheFourDecimalValuesWhereTheyAreGiven) {
    EXPECT_FLOAT_EQ(d3(2), 0.8525f);
    EXPECT_FLOAT_EQ(d3(5), 0.8641f);
    EXPECT_FLOAT_EQ(d3(6), 0.848f);
    EXPECT_FLOAT_EQ(d2(25), 3.931f);
    // Outside 2..25 the nearest end of the table.
    EXPECT_FLOAT_EQ(d2(1), d2(2));
    EXPECT_FLOAT_EQ(d3(40), d3(25));
}

struct SigmaFactors {
    int n;
    double c4, a3, b3, b4;
};
const SigmaFactors kSigmaFactors[] = {
    {2, 0.7979, 2.659, 0.000, 3.267}, {3, 0.8862, 1.954, 0.000, 2.568},
    {5, 0.9400, 1.427, 0.000, 2.089}, {6, 0.9515, 1.287, 0.030, 1.970},
    {8, 0.9650, 1.099, 0.185, 1.815}, {10, 0.9727, 0.975, 0.284, 1.716},
    {15, 0.9823, 0.789, 0.428, 1.572}, {25, 0.9896, 0.606, 0.565, 1.435},
};

TEST(ChartConstants, C4AndTheFactorsFromItMatchThePublishedTable) {
    for (const auto& f : kSigmaFactors) {
        const double c4 = c4_factor(float(f.n));
        EXPECT_NEAR(c4, f.c4, 0.00006) << f.n;
        const double w = 3.0 * std::sqrt(1.0 - c4 * c4) / c4;
        EXPECT_NEAR(3.0 / (c4 * std::sqrt(f.n)), f.a3, 0.0006) << "A3 " << f.n;
        EXPECT_NEAR(std::max(0.0, 1.0 - w), f.b3, 0.0006) << "B3 " << f.n;
        EXPECT_NEAR(1.0 + w, f.b4, 0.0006) << "B4 " << f.n;
    }
    // c4(2) is sqrt(2/pi).
    EXPECT_NEAR(c4_factor(2.0f), std::sqrt(2.0 / M_PI), 1e-6);
}

TEST(ChartConstants, C4OfAnAverageSizeLiesBetweenItsNeighbours) {
    const float c = c4_factor(4.5f);
    EXPECT_GT(c, c4_factor(4.0f));
    EXPECT_LT(c, c4_factor(5.0f));
    EXPECT_EQ(c4_factor(1.0f), 0.0f);
    // Large sizes do not overflow the gamma function.
    EXPECT_NEAR(c4_factor(10000.0f), 1.0 - 1.0 / (4.0 * 9999.0), 1e-6);
}

// Percentage points of the chi-square distribution (upper-tail probability, df, value) as
// the standard tables print them.
struct ChiPoint {
    float p;
    int16_t df;
    double value;
};
const ChiPoint kChiPoints[] = {
    {0.05f, 1, 3.841},    {0.001f, 1, 10.828},  {0.5f, 1, 0.455},   {0.99f, 2, 0.0201},
    {0.01f, 2, 9.210},    {0.001f, 4, 18.467},  {0.95f, 5, 1.145},  {0.05f, 10, 18.307},
    {0.999f, 10, 1.479},  {0.975f, 30, 16.791}, {0.025f, 30, 46.979}, {0.05f, 100, 124.342},
    {0.995f, 100, 67.328},
};

TEST(ChiSquare, QuantilesMatchThePublishedPercentagePoints) {
    for (const auto& c : kChiPoints)
        EXPECT_NEAR(chi_square_quantile(c.p, c.df), c.value, 0.0006 * c.value + 0.0002)
            << c.p << " " << c.df;
}

// A small upper-tail probability to the last digit of the result: AS 91 with its AS 147
// series (which stops at a term of 1.0E-6 of the sum) worked through once in double
// precision by a short script, from 1 - p of the single-precision p (0.001f is
// 0.0010000000475). 1 - p formed in single precision moves each point by 2.6E-5 or more.
TEST(ChiSquare, SmallUpperProbabilitiesKeepTheirLastDigits) {
    const ChiPoint points[] = {{0.001f, 2, 13.8161285}, {0.001f, 4, 18.4671752},
                               {0.00135f, 4, 17.8008175}, {0.00135f, 9, 27.0941118},
                               {0.99865f, 4, 0.1057665}};
    for (const auto& c : points)
        EXPECT_NEAR(chi_square_quantile(c.p, c.df), c.value, 4e-6) << c.p << " " << c.df;
}

TEST(ChiSquare, ProbabilitiesOutsideTheRangeAreHeldInsideIt) {
    const float low = chi_square_quantile(0.0f, 4);
    const float high = chi_square_quantile(1.0f, 4);
    EXPECT_TRUE(std::isfinite(low) && low > 30.0f) << low;
    EXPECT_TRUE(std::isfinite(high) && high > 0.0f && high < 0.05f) << high;
    EXPECT_EQ(chi_square_quantile(0.0f, 4), chi_square_quantile(1.0e-9f, 4));
}

TEST(ChiSquare, FaultsGiveTheirValues) {
    int16_t fault = 0;
    EXPECT_EQ(chi_square_percentage_point(0.0000001, 4, 0.0, fault), -1.0);
    EXPECT_EQ(fault, kChiFaultProbability);
    EXPECT_EQ(chi_square_percentage_point(0.5, 0.0, 0.0, fault), -1.0);
    EXPECT_EQ(fault, kChiFaultDegrees);
    // No degrees of freedom: the quantile reports 0.
    EXPECT_EQ(chi_square_quantile(0.05f, 0), 0.0f);
    EXPECT_EQ(chi_square_quantile(0.05f, -3), 0.0f);
}

TEST(ChiSquare, SmallDegreesOfFreedomTakeTheirOwnStart) {
    // v = 0.3: the start for v not above 0.32; the point must satisfy P(0.15, x/2) = p.
    int16_t fault = 0;
    const double g = std::lgamma(0.15);
    const double x = chi_square_percentage_point(0.6, 0.3, g, fault);
    ASSERT_EQ(fault, 0);
    const double p = incomplete_gamma_series(x / 2.0, 0.15, fault);
    EXPECT_NEAR(p, 0.6, 1e-5);
}

TEST(IncompleteGamma, MatchesClosedForms) {
    int16_t fault = 1;
    // P(1, x) = 1 - exp(-x); P(3, x) = 1 - exp(-x)(1 + x + x²/2); P(1/2, x) = erf(sqrt x).
    EXPECT_NEAR(incomplete_gamma_series(0.5, 1.0, fault), 1.0 - std::exp(-0.5), 1e-6);
    EXPECT_EQ(fault, 0);
    EXPECT_NEAR(incomplete_gamma_series(2.0, 3.0, fault), 1.0 - 5.0 * std::exp(-2.0), 1e-6);
    EXPECT_NEAR(incomplete_gamma_series(2.0, 0.5, fault), std::erf(std::sqrt(2.0)), 1e-6);
    EXPECT_NEAR(incomplete_gamma_series(40.0, 30.0, fault), 0.95677132, 2e-6);  // P(chi² on 60 df < 80)
}

TEST(IncompleteGamma, FaultsGiveZero) {
    int16_t fault = 0;
    EXPECT_EQ(incomplete_gamma_series(0.0, 1.0, fault), 0.0);
    EXPECT_EQ(fault, kGammaFaultArgument);
    EXPECT_EQ(incomplete_gamma_series(1.0, -1.0, fault), 0.0);
    EXPECT_EQ(fault, kGammaFaultArgument);
    EXPECT_EQ(incomplete_gamma_series(1.0e-10, 200.0, fault), 0.0);
    EXPECT_EQ(fault, kGammaFaultUnderflow);
}

// Upper percentage points of the F distribution (alpha, df1, df2, value).
struct FPoint {
    float alpha;
    int16_t df1, df2;
    double value;
};
const FPoint kFPoints[] = {
    {0.05f, 2, 20, 3.49}, {0.01f, 5, 10, 5.64}, {0.05f, 4, 30, 2.69}, {0.05f, 1, 10, 4.96},
    {0.10f, 3, 12, 2.61},
};

// A value on a limit is within it; the nearest floats beyond either limit are not; missing
// values and limits never count.
TEST(OutsideLimits, OnlyPresentValuesStrictlyBeyondPresentLimits) {
    const float m = missing_real();
    const struct {
        float value, lcl, ucl;
        int outside;
    } cases[] = {
        {13, 7, 13, 0},
        {std::nextafter(13.0f, 0.0f), 7, 13, 0},
        {std::nextafter(13.0f, 20.0f), 7, 13, 1},
        {7, 7, 13, 0},
        {std::nextafter(7.0f, 10.0f), 7, 13, 0},
        {std::nextafter(7.0f, 0.0f), 7, 13, 1},
        {14, m, 13, 1},
        {5, 7, m, 1},
        {m, 7, 13, 0},
        {100, m, m, 0},
        {-100, m, m, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outside_limits(c.value, c.lcl, c.ucl), c.outside) << c.value << " " << c.lcl << " " << c.ucl;
}

TEST(FCritical, MatchesThePublishedPoints) {
    for (const auto& f : kFPoints) {
        const float x = f_critical_value(f.alpha, f.df1, f.df2);
        ASSERT_NE(modlib::single_not_missing(x), 0) << f.df1 << " " << f.df2;
        EXPECT_NEAR(x, f.value, 0.006) << f.alpha << " " << f.df1 << " " << f.df2;
    }
}

TEST(IntegerPrintWidth, CountsDigitsAndTheSign) {
    const struct {
        int32_t n;
        int16_t width;
    } cases[] = {{0, 1},       {9, 1},      {10, 2},         {99, 2},          {100, 3},
                 {999, 3},     {1000, 4},   {10000, 5},      {99999, 5},       {100000, 6},
                 {-1, 2},      {-10, 3},    {-999, 4},       {-1000, 5},       {2147483647, 10},
                 {-2147483647 - 1, 11}};
    for (const auto& c : cases) EXPECT_EQ(integer_print_width(c.n), c.width) << c.n;
}

}  // namespace
