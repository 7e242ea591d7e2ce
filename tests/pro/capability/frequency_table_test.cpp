// The frequency table of the capability sample and its tests: class boundaries and their
// decimals, each value counted once in the class its boundary rule gives (a value on a
// boundary belongs to that class), the expected frequencies, the pooling of the chi-square
// test and the Kolmogorov-Smirnov p levels, checked against a calculation made once in
// Python from the same rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pro/capability/frequency_table.h"

namespace {

using namespace process;

std::string label(const FrequencyTable& t, int i) { return std::string(t.labels[i], 8); }

// 60 values with one decimal (written as 4-byte reals), sorted.
std::vector<float> sample60() {
    std::vector<float> v = {9.4,  11.4, 7.7,  8.6,  7.7,  10.6, 8.1,  11.4, 8.7,  8.4,  9.0,  11.6,
                            7.2,  9.9,  13.7, 11.4, 10.1, 7.8,  11.1, 9.6,  13.0, 9.1,  11.2, 8.1,
                            11.4, 11.3, 12.0, 12.2, 8.5,  11.3, 13.9, 12.9, 7.8,  12.3, 9.1,  12.0,
                            10.2, 7.6,  15.4, 7.8,  9.7,  10.5, 11.6, 10.3, 13.8, 11.7, 7.8,  13.2,
                            11.7, 11.2, 11.4, 9.6,  10.8, 10.1, 9.7,  10.8, 8.6,  10.2, 6.2,  9.7};
    std::sort(v.begin(), v.end());
    return v;
}

TEST(FrequencyTable, WholeBoundariesAndTheOpenLastClass) {
    // L = 10, U = 20, n = 11: w = 1, boundaries 10 ... 19 and +inf, no decimals (the
    // writer's "10."). 11 and 12
    // lie on boundaries and count in those classes; 25 falls into the last one.
    const std::vector<float> x = {9.5f, 10.0f, 11.0f, 11.5f, 12.0f, 19.5f, 25.0f};
    FrequencyTable t;
    build_frequency_table({10.0f, 20.0f, 11}, x.data(), int32_t(x.size()), 15.0f, 3.0f, t);
    EXPECT_EQ(t.classes, 11);
    EXPECT_FLOAT_EQ(t.width, 1.0f);
    EXPECT_EQ(t.decimals, 0);
    EXPECT_EQ(label(t, 0), "     10.");
    EXPECT_EQ(label(t, 9), "     19.");
    EXPECT_EQ(label(t, 10), "+\xEC      ");
    const float observed[11] = {2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 2};
    float total = 0;
    for (int i = 0; i < 11; ++i) {
        EXPECT_FLOAT_EQ(t.cells[0][i], observed[i]) << i;
        total += t.cells[0][i];
    }
    // Every value counted once.
    EXPECT_FLOAT_EQ(total, 7.0f);
    EXPECT_FLOAT_EQ(t.cells[1][10], 7.0f);
    EXPECT_FLOAT_EQ(t.cells[3][10], 100.0f);
    // The expected frequencies add up to N, the last class taking the rest.
    EXPECT_NEAR(t.cells[5][10], 7.0, 1e-5);
}

TEST(FrequencyTable, TheDecimalsOfTheBoundaries) {
    const float x[7] = {1, 2, 3, 4, 5, 6, 7};
    FrequencyTable t;
    build_frequency_table({0.0f, 1.0f, 5}, x, 7, 4.0f, 2.0f, t);  // w = 0.25
    EXPECT_EQ(t.decimals, 2);
    EXPECT_EQ(label(t, 1), "     .25");
    build_frequency_table({0.0f, 1.0f, 4}, x, 7, 4.0f, 2.0f, t);  // w = 1/3
    EXPECT_EQ(t.decimals, 8);
}

TEST(FrequencyTable, SixtyValuesAgainstTheCalculation) {
    // L = 6, U = 14, n = 9, m = 10, sigma = 2.
    const std::vector<float> x = sample60();
    FrequencyTable t;
    build_frequency_table({6.0f, 14.0f, 9}, x.data(), 60, 10.0f, 2.0f, t);
    const float observed[9] = {0, 1, 8, 8, 9, 9, 16, 4, 5};
    const double expected[9] = {1.36501, 2.64342, 5.51088, 8.99294, 11.48775,
                                11.48775, 8.99294, 5.51088, 4.00843};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(t.cells[0][i], observed[i]) << i;
        EXPECT_NEAR(t.cells[4][i], expected[i], 2e-4) << i;
        EXPECT_NEAR(t.cells[8][i], observed[i] - expected[i], 2e-4) << i;
    }
    float d = 0, p = 0;
    ks_statistic(t, 60, d, p);
    EXPECT_NEAR(d, 0.108129, 2e-5);
    EXPECT_EQ(p, kNotSignificant);  // d sqrt(60) = 0.8376
    // Classes 1 and 2 pool into 3, the last class goes back into the eighth, whose cell is
    // emptied: df = 9 - 2 - 1 - 3 = 3, chi-square 6.70349, p 0.0820.
    const ChiSquareFit fit = chi_square_fit(t, 2);
    EXPECT_EQ(fit.df, 3);
    EXPECT_NEAR(fit.chi_square, 6.703492, 1e-3);
    EXPECT_NEAR(fit.p, 0.08197, 2e-3);
    EXPECT_NEAR(t.cells[9][2], 0.0283306, 1e-4);
    EXPECT_NEAR(t.cells[9][5], 0.5387382, 1e-4);
    EXPECT_NEAR(t.cells[9][6], 5.4597214, 1e-3);
    EXPECT_NEAR(t.cells[9][8], 0.0283306, 1e-4);
    EXPECT_EQ(std::string(t.chi_texts[0], 8), "        ");
    EXPECT_EQ(std::string(t.chi_texts[7], 8), "        ");
}

TEST(FrequencyTable, ExpectedCountsThreeEightTwoOne) {
    // Class 1 pools into 2, class 2 is kept, 3 and 4 pool, and the last merges back into
    // class 2: df = 4 - 3 - 3 = -2, not significant.
    FrequencyTable t;
    t.classes = 4;
    const float o[4] = {2, 9, 3, 2}, e[4] = {3, 8, 2, 1};
    for (int i = 0; i < 4; ++i) {
        t.pooled_observed[i] = o[i];
        t.pooled_expected[i] = e[i];
    }
    const ChiSquareFit fit = chi_square_fit(t, 2);
    EXPECT_EQ(fit.df, -2);
    EXPECT_EQ(fit.p, kNotSignificant);
    // (16 - 14)^2 / 14 in the last row; row 2's contribution taken back.
    EXPECT_NEAR(fit.chi_square, 4.0 / 14.0, 1e-6);
    EXPECT_NEAR(t.cells[9][3], 4.0 / 14.0, 1e-6);
    EXPECT_EQ(std::string(t.chi_texts[1], 8), "        ");
}

TEST(KsPLevel, TheCriticalValues) {
    const std::pair<float, float> cases[] = {
        {1.0f, kNotSignificant}, {1.07f, kNotSignificant}, {1.08f, 0.20f}, {1.2f, 0.15f},
        {1.36f, 0.10f},          {1.37f, 0.05f},           {1.7f, 0.01f},
    };
    for (const auto& [statistic, p] : cases) EXPECT_EQ(ks_p_level(statistic), p) << statistic;
}

}  // namespace
