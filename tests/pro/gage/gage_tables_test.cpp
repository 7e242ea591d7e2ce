// The gage study's tables: the statistics by operator and by part, and the analysis of
// variance of a crossed study by operators, parts, trials and their interactions, checked
// against R's aov(y ~ operator * part * trial) of the same measurements, and the residual of
// aov(y ~ operator * part).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "pro/gage/gage_study.h"
#include "pro/gage/gage_tables.h"

namespace {

using namespace process;

// The demo's study: 3 operators x 10 parts x 2 trials, cells operator, trial, part fastest.
std::vector<float> demo_study() {
    const double parts[10] = {0.65, 1.00, 0.85, 0.85, 0.55, 1.00, 0.95, 0.85, 1.00, 0.60};
    const double errors[3][2][10] = {
        {{0.00, 0.00, 0.05, 0.00, -0.10, 0.00, 0.00, 0.05, 0.00, 0.00},
         {-0.05, 0.00, -0.05, -0.05, 0.00, 0.00, 0.00, 0.00, 0.00, 0.05}},
        {{-0.10, 0.05, 0.00, -0.05, 0.00, 0.00, 0.00, -0.05, 0.00, 0.05},
         {0.00, -0.05, 0.05, 0.05, 0.05, 0.00, 0.05, -0.05, 0.00, 0.00}},
        {{0.00, 0.05, -0.05, 0.00, 0.00, 0.05, -0.05, 0.00, -0.05, 0.05},
         {0.05, -0.05, 0.00, 0.10, -0.05, 0.00, 0.00, 0.05, 0.00, -0.05}}};
    const double bias[3] = {0.0, 0.02, -0.01};
    std::vector<float> y;
    for (int o = 0; o < 3; ++o)
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < 10; ++p)
                y.push_back(float(std::round((parts[p] + bias[o] + errors[o][t][p]) * 100.0) / 100.0));
    return y;
}

double mean_of(const std::vector<float>& y) {
    double m = 0;
    for (float v : y) m += v;
    return m / double(y.size());
}

double sd_of(const std::vector<float>& y) {
    const double m = mean_of(y);
    double ss = 0;
    for (float v : y) ss += (v - m) * (v - m);
    return std::sqrt(ss / double(y.size() - 1));
}

TEST(GageAnova, TheDemoStudyAgainstRsAov) {
    const std::vector<float> y = demo_study();
    const RRAnova a = rr_anova_table(y.data(), 3, 10, 2, mean_of(y), sd_of(y));
    // R, summary(aov(y ~ o * p * t)); the total from sd(y) = 0.172229891694852.
    const double ss[9] = {0.00925, 1.650208333333, 0.000375, 0.031916666667, 0.00225,
                          0.017541666667, 0.038583333333, 0, 1.750125};
    const int32_t df[9] = {2, 9, 1, 18, 2, 9, 18, 0, 59};
    for (int r = 0; r < 9; ++r) {
        if (r == 7) continue;
        EXPECT_NEAR(a.ss[r], ss[r], 2e-6) << r;
        EXPECT_EQ(a.df[r], df[r]) << r;
    }
    // R's aov(y ~ operator * part) has the trials and their interactions in its residual.
    EXPECT_NEAR(a.ss[2] + a.ss[4] + a.ss[5] + a.ss[6], 0.05875, 2e-6);
    double sum = 0;
    for (int r = 0; r < 7; ++r) sum += a.ss[r];
    EXPECT_NEAR(sum, a.ss[8], 1e-9);
}

TEST(GageAnova, TheDegreesOfFreedomOfTwoOperatorsTenPartsTwoTrials) {
    std::vector<float> y;
    for (int k = 0; k < 40; ++k) y.push_back(float((k * 37) % 11));
    const RRAnova a = rr_anova_table(y.data(), 2, 10, 2, mean_of(y), sd_of(y));
    const int32_t df[9] = {1, 9, 1, 9, 1, 9, 9, 0, 39};
    for (int r = 0; r < 9; ++r) EXPECT_EQ(a.df[r], df[r]) << r;
}

TEST(GageAnova, OneTrialLeavesTheResidualToOperatorsByParts) {
    // 3 x 4 x 1: y = o + p^2 + (o p mod 3).
    std::vector<float> y;
    for (int o = 1; o <= 3; ++o)
        for (int p = 1; p <= 4; ++p) y.push_back(float(o + p * p + (o * p) % 3));
    const RRAnova a = rr_anova_table(y.data(), 3, 4, 1, mean_of(y), sd_of(y));
    for (int r : {2, 4, 5, 6}) {
        EXPECT_DOUBLE_EQ(a.ss[r], 0.0) << r;
        EXPECT_EQ(a.df[r], 0) << r;
    }
    EXPECT_NEAR(a.ss[0] + a.ss[1] + a.ss[3], a.ss[8], 1e-9);
    EXPECT_EQ(a.df[3], 6);
}

TEST(GageAnova, OperatorsWhoMeasureAlikeHaveNoShare) {
    // Every operator measures the same values: operators and all operator interactions 0.
    std::vector<float> y;
    for (int o = 1; o <= 3; ++o)
        for (int t = 1; t <= 2; ++t)
            for (int p = 1; p <= 5; ++p) y.push_back(float(p * 1.5 + t * 0.25 + (p * t) % 2));
    const RRAnova a = rr_anova_table(y.data(), 3, 5, 2, mean_of(y), sd_of(y));
    // The subtractions leave rounding at most, and a rounding below 0 is 0: no sum of squares
    // is negative.
    for (int r : {0, 3, 4, 6}) {
        EXPECT_GE(a.ss[r], 0.0) << r;
        EXPECT_LT(a.ss[r], 1e-9) << r;
    }
    EXPECT_GT(a.ss[1], 1.0);
}

TEST(GageLevels, ByOperatorsAndByParts) {
    // The demo study (see the ANOVA test) by R: operator 2 and parts 1 and 5.
    const std::vector<float> y = demo_study();
    const double m = mean_of(y);
    const auto operators = rr_level_statistics(y.data(), kOperatorFactor, 3, 10, 2, m);
    ASSERT_EQ(operators.size(), 3u);
    EXPECT_NEAR(operators[1].mean, 0.850000003, 1e-6);
    EXPECT_NEAR(operators[1].deviation, 0.017500004, 1e-6);
    EXPECT_FLOAT_EQ(operators[1].minimum, 0.57f);
    EXPECT_FLOAT_EQ(operators[1].maximum, 1.07f);
    EXPECT_NEAR(operators[1].sd, 0.171985312, 1e-6);
    const auto parts = rr_level_statistics(y.data(), kPartFactor, 3, 10, 2, m);
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_NEAR(parts[0].mean, 0.636666665, 1e-6);
    EXPECT_NEAR(parts[0].sd, 0.044572038, 1e-6);
    EXPECT_NEAR(parts[4].deviation, -0.295833327, 1e-6);
    EXPECT_FLOAT_EQ(parts[4].minimum, 0.45f);
    // The deviations weighted by the group sizes add up to zero.
    double sum = 0;
    for (const auto& l : operators) sum += 20.0 * l.deviation;
    EXPECT_NEAR(sum, 0.0, 1e-5);
    sum = 0;
    for (const auto& l : parts) sum += 6.0 * l.deviation;
    EXPECT_NEAR(sum, 0.0, 1e-5);
}

TEST(GageLevels, ALevelOfOneCellHasNoStandardDeviation) {
    const std::vector<float> y = {1.0f, 2.0f, 4.0f, 8.0f};  // 2 operators x 2 parts x 1 trial
    const auto parts = rr_level_statistics(y.data(), kPartFactor, 2, 2, 1, 3.75);
    EXPECT_FLOAT_EQ(parts[0].mean, 2.5f);  // cells 1 and 3
    const auto one = rr_level_statistics(y.data(), kOperatorFactor, 4, 1, 1, 3.75);
    EXPECT_TRUE(modlib::is_missing_real(one[0].sd));
}

}  // namespace
