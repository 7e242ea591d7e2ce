// Control limits of each chart type on small sets of samples, against hand calculations
// with the published factors (A2, D3, D4, B3, B4, E2 and chi-square points); unequal sample
// sizes with separate limits and normalized charts; the standards derived on the X-chart
// screen; the out-of-control tests and the outlier counts of a listing in pages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/missing_value.h"
#include "qua/shewhart/attribute_limits.h"
#include "qua/shewhart/attribute_screen.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/variable_limits.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua;

bool missing(float v) { return modlib::single_not_missing(v) == 0; }

struct Sample {
    float mean, spread, n;
};

class Limits : public chart_test::ChartScreen {
protected:
    void samples(const std::vector<Sample>& s) {
        auto& st = sample_statistics();
        for (size_t i = 0; i < s.size(); ++i) {
            st.sample_mean[i] = s[i].mean;
            st.sample_dispersion[i] = s[i].spread;
            st.sample_n[i] = s[i].n;
            sample_code_table().codes[i] = int16_t(i + 1);
        }
        sample_code_table().code_count = int16_t(s.size());
        auto& o = chart_options();
        o.sample_count = int16_t(s.size());
        bool equal = true;
        double n = 0;
        for (const auto& x : s) {
            equal = equal && x.n == s[0].n;
            n += x.n;
        }
        o.equal_n = equal ? kEqualN : kUnequalN;
        o.average_n = float(n / double(s.size()));
    }
    float at(int i, int j) const { return chart_result_table().at(i, j); }
};

// Four samples of four: means 10, 12, 11, 14; ranges 2, 3, 1, 4 (R-bar 2.5).
const std::vector<Sample> kFourByFour = {{10, 2, 4}, {12, 3, 4}, {11, 1, 4}, {14, 4, 4}};

TEST_F(Limits, XAndRChartsFromTheMeanRange) {
    samples(kFourByFour);
    auto& o = chart_options();
    o.process_mean = 11.75f;
    o.mean_dispersion = 2.5f;
    o.sigma_of_means = 2.5f / 2.059f / 2.0f;
    o.dispersion_sigma = 0.8798f * 2.5f / 2.059f;
    compute_x_chart(kRequestChart1, kRChart);
    // X-bar-bar +- A2(4) R-bar, A2(4) = 0.729.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(at(i, 4), 11.75 - 0.729 * 2.5, 0.002) << i;
        EXPECT_NEAR(at(i, 5), 11.75 + 0.729 * 2.5, 0.002) << i;
        EXPECT_FLOAT_EQ(at(i, 3), 4.0f);
    }
    EXPECT_FLOAT_EQ(at(4, 1), 14.0f);
    EXPECT_FLOAT_EQ(at(2, 2), 3.0f);
    compute_r_chart(kRequestChart2);
    // D3(4) R-bar = 0 and D4(4) R-bar, D4(4) = 2.282.
    EXPECT_FLOAT_EQ(at(1, 4), 0.0f);
    EXPECT_NEAR(at(1, 5), 2.282 * 2.5, 0.002);
    EXPECT_FLOAT_EQ(at(2, 1), 3.0f);   // the range
    EXPECT_FLOAT_EQ(at(2, 2), 12.0f);  // the mean beside it
}

TEST_F(Limits, ChangedMultiplesAndStandards) {
    samples(kFourByFour);
    auto& o = chart_options();
    o.process_mean = 11.75f;
    o.sigma_of_means = 0.5f;
    o.lcl_multiple_1 = -2.0f;
    o.ucl_multiple_1 = 2.5f;
    o.centre_source_1 = kFromStandard;
    o.centre_standard_1 = 12.0f;
    o.sigma_source = kFromStandard;
    o.sigma_standard_1 = 0.4f;
    compute_x_chart(kRequestChart1, kRChart);
    EXPECT_NEAR(at(1, 4), 12.0 - 2.0 * 0.4, 1e-5);
    EXPECT_NEAR(at(1, 5), 12.0 + 2.5 * 0.4, 1e-5);
}

TEST_F(Limits, SeparateLimitsForUnequalSizes) {
    samples({{10, 2, 2}, {12, 3, 4}, {11, 1, 5}, {14, 4, 30}, {13, 0, 1}});
    auto& o = chart_options();
    o.process_mean = 11.75f;
    o.mean_dispersion = 2.5f;
    o.unequal_n_1 = kSeparateLimits;
    compute_x_chart(kRequestChart1, kRChart);
    // centre +- A2(n) R-bar with the computed mean range: A2(2) 1.880, A2(4) 0.729, A2(5) 0.577.
    EXPECT_NEAR(at(1, 5), 11.75 + 1.880 * 2.5, 0.005);
    EXPECT_NEAR(at(1, 4), 11.75 - 1.880 * 2.5, 0.005);
    EXPECT_NEAR(at(2, 5), 11.75 + 0.729 * 2.5, 0.002);
    EXPECT_NEAR(at(3, 5), 11.75 + 0.577 * 2.5, 0.002);
    // A sample of 30 has no d2, one of 1 no range: no limits, never out of control.
    EXPECT_TRUE(missing(at(4, 4)) && missing(at(4, 5)));
    EXPECT_TRUE(missing(at(5, 4)) && missing(at(5, 5)));
    EXPECT_EQ(beyond_one_limit(at(5, 1), at(5, 4), at(5, 5), 1), 0);
}

// Separate limits at the ends of the sizes that have factors: a range chart's d2 and d3
// from N = 2 to 25, an S chart's c4 from 2 to 70; one size beyond them has no limits.
// Published factors: A2(2) 1.880, A2(25) 0.153; D4(2) 3.267, D3(25) 0.459, D4(25) 1.541;
// B4(2) 3.267, B3(70) 0.7442 and B4(70) 1.2558 (from c4(70) = 0.996383).
struct SizeLimits {
    float n;
    bool limits;
    double lcl, ucl;
};

TEST_F(Limits, SeparateLimitsUpToTheLargestSizeWithFactors) {
    auto& o = chart_options();
    const auto run = [&](const std::vector<SizeLimits>& table, const std::function<void()>& compute) {
        std::vector<Sample> s;
        for (const SizeLimits& c : table) s.push_back({12, 1.0f, c.n});
        samples(s);
        o.process_mean = 11.75f;
        o.mean_dispersion = 2.5f;
        compute();
        for (size_t i = 0; i < table.size(); ++i) {
            const SizeLimits& c = table[i];
            const int r = int(i) + 1;
            SCOPED_TRACE(c.n);
            if (!c.limits) {
                EXPECT_TRUE(missing(at(r, 4)) && missing(at(r, 5)));
                continue;
            }
            EXPECT_NEAR(at(r, 4), c.lcl, 0.003);
            EXPECT_NEAR(at(r, 5), c.ucl, 0.003);
        }
    };
    // X chart of ranges: 11.75 -+ A2(n) 2.5.
    o.unequal_n_1 = kSeparateLimits;
    run({{1, false, 0, 0}, {2, true, 11.75 - 1.880 * 2.5, 11.75 + 1.880 * 2.5},
         {25, true, 11.75 - 0.153 * 2.5, 11.75 + 0.153 * 2.5}, {26, false, 0, 0}},
        [] { compute_x_chart(kRequestChart1, kRChart); });
    // R chart: D3(n) 2.5 (cut at 0) and D4(n) 2.5.
    o.unequal_n_2 = kSeparateLimits;
    run({{1, false, 0, 0}, {2, true, 0, 3.267 * 2.5}, {25, true, 0.459 * 2.5, 1.541 * 2.5},
         {26, false, 0, 0}},
        [] { compute_r_chart(kRequestChart2); });
    // S chart: B3(n) 2.5 (cut at 0) and B4(n) 2.5.
    run({{1, false, 0, 0}, {2, true, 0, 3.267 * 2.5}, {70, true, 0.7442 * 2.5, 1.2558 * 2.5},
         {71, false, 0, 0}},
        [] { compute_s_chart(kRequestChart2); });
}

TEST_F(Limits, NormalizedChartCarriesTheMultiples) {
    samples({{10, 2, 2}, {14, 4, 4}, {13, 0, 1}});
    auto& o = chart_options();
    o.process_mean = 11.75f;
    o.mean_dispersion = 2.5f;
    o.unequal_n_1 = kNormalized;
    compute_x_chart(kRequestChart1, kRChart);
    // (mean - centre) / (R-bar / d2(n) / sqrt(n)).
    EXPECT_NEAR(at(1, 1), (10 - 11.75) / (2.5 / 1.128 / std::sqrt(2.0)), 1e-4);
    EXPECT_NEAR(at(2, 1), (14 - 11.75) / (2.5 / 2.059 / 2.0), 1e-4);
    EXPECT_TRUE(missing(at(3, 1)));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(at(i, 4), -3.0f);
        EXPECT_FLOAT_EQ(at(i, 5), 3.0f);
    }
}

TEST_F(Limits, SChartFromTheMeanDeviation) {
    samples({{10, 1.0f, 6}, {12, 1.5f, 6}, {11, 0.5f, 6}, {14, 2.0f, 6}});
    auto& o = chart_options();
    const float c4 = 0.9515f;
    o.mean_dispersion = 1.25f;
    o.dispersion_sigma = 1.25f / c4 * std::sqrt(1 - c4 * c4);
    compute_s_chart(kRequestChart2);
    // B3(6) S-bar and B4(6) S-bar: 0.030 and 1.970.
    EXPECT_NEAR(at(1, 4), 0.030 * 1.25, 0.001);
    EXPECT_NEAR(at(1, 5), 1.970 * 1.25, 0.001);
    // Separate limits with each sample's c4: B4(3) = 2.568 for a sample of 3.
    samples({{10, 1.0f, 3}, {12, 1.5f, 6}});
    o.unequal_n_2 = kSeparateLimits;
    compute_s_chart(kRequestChart2);
    EXPECT_NEAR(at(1, 5), 2.568 * 1.25, 0.002);
    EXPECT_FLOAT_EQ(at(1, 4), 0.0f);
    EXPECT_NEAR(at(2, 5), 1.970 * 1.25, 0.002);
}

TEST_F(Limits, S2ChartProbabilityLimits) {
    samples({{10, 1.5f, 5}, {12, 2.5f, 5}});
    auto& o = chart_options();
    o.mean_dispersion = 2.0f;
    compute_s2_chart(kRequestChart2);
    // The variance times the 0.001 and 0.999 points of chi-square on 4 df over 4.
    EXPECT_NEAR(at(1, 4), 2.0 * 0.09080 / 4.0, 0.0002);
    EXPECT_NEAR(at(1, 5), 2.0 * 18.467 / 4.0, 0.002);
    EXPECT_FLOAT_EQ(at(2, 1), 2.5f);
}

TEST_F(Limits, S2SeparateLimitsUseEachSamplesDegreesOfFreedom) {
    samples({{10, 1.5f, 3}, {12, 2.5f, 11}});
    auto& o = chart_options();
    o.mean_dispersion = 2.0f;
    o.unequal_n_2 = kSeparateLimits;
    compute_s2_chart(kRequestChart2);
    // n = 3: the points 0.002001 and 13.816 of 2 df; n = 11: 1.479 and 29.588 of 10 df.
    EXPECT_NEAR(at(1, 4), 2.0 * 0.002001 / 2.0, 0.00002);
    EXPECT_NEAR(at(1, 5), 2.0 * 13.816 / 2.0, 0.002);
    EXPECT_NEAR(at(2, 4), 2.0 * 1.479 / 10.0, 0.0002);
    EXPECT_NEAR(at(2, 5), 2.0 * 29.588 / 10.0, 0.001);
}

TEST_F(Limits, IndividualsChartHasNoFirstMovingRange) {
    samples({{5, 0, 1}, {7, 2, 1}, {6, 1, 1}, {9, 3, 1}, {8, 1, 1}});
    auto& o = chart_options();
    o.individuals = kIndividuals;
    o.process_mean = 7.0f;
    o.mean_dispersion = 1.75f;
    o.sigma_of_means = 1.75f / 1.128f;
    o.dispersion_sigma = 0.8525f * 1.75f / 1.128f;
    compute_x_chart(kRequestChart1, kRChart);
    // X +- E2 MR-bar, E2 = 2.660.
    EXPECT_NEAR(at(2, 4), 7.0 - 2.660 * 1.75, 0.002);
    EXPECT_NEAR(at(2, 5), 7.0 + 2.660 * 1.75, 0.002);
    EXPECT_TRUE(missing(at(1, 2)) && missing(at(1, 4)) && missing(at(1, 5)));
    EXPECT_FLOAT_EQ(at(1, 1), 5.0f);
    compute_r_chart(kRequestChart2);
    EXPECT_TRUE(missing(at(1, 1)) && missing(at(1, 4)) && missing(at(1, 5)));
    // D4(2) MR-bar, D4(2) = 3.267.
    EXPECT_NEAR(at(2, 5), 3.267 * 1.75, 0.002);
    EXPECT_FLOAT_EQ(at(4, 1), 3.0f);
}

class AttributeLimits : public Limits {
protected:
    // Counts 3, 5, 2, 4 in samples of 50, 50, 40, 60.
    void counts(int16_t kind) {
        samples({{3, 0, 50}, {5, 0, 50}, {2, 0, 40}, {4, 0, 60}});
        auto& st = sample_statistics();
        auto& o = chart_options();
        if (kind == kPChart || kind == kUChart)
            for (int i = 0; i < 4; ++i) st.sample_mean[i] /= st.sample_n[i];
        o.process_mean = kind == kPChart ? 0.07f : kind == kUChart ? 0.0691667f : 3.5f;
        o.sigma_of_means = attribute_standard_sigma(kind, o.process_mean, o.average_n);
    }
};

TEST_F(AttributeLimits, PChartSeparateLimitsBySampleSize) {
    counts(kPChart);
    chart_options().unequal_n_1 = kSeparateLimits;
    attribute_chart_summary(kRequestAttributePlot, kPChart);
    const double n[] = {50, 50, 40, 60};
    for (int i = 1; i <= 4; ++i) {
        const double s = std::sqrt(0.07 * 0.93 / n[i - 1]);
        EXPECT_NEAR(at(i, 5), 0.07 + 3 * s, 1e-6) << i;
        EXPECT_FLOAT_EQ(at(i, 4), 0.0f) << i;  // clamped at 0
        EXPECT_FLOAT_EQ(at(i, 2), float(n[i - 1]));
    }
}

TEST_F(AttributeLimits, PChartWithTheAverageSize) {
    counts(kPChart);
    attribute_chart_summary(kRequestAttributePlot, kPChart);
    EXPECT_NEAR(at(1, 5), 0.07 + 3 * std::sqrt(0.07 * 0.93 / 50), 1e-6);
    EXPECT_NEAR(at(3, 1), 0.05, 1e-7);
}

TEST_F(AttributeLimits, NpChartKeepsItsCentreAndNormalizes) {
    counts(kNpChart);
    auto& o = chart_options();
    o.unequal_n_1 = kSeparateLimits;
    attribute_chart_summary(kRequestAttributePlot, kNpChart);
    // p = 3.5 / 50; the centre is 3.5 for every sample, the width by each N.
    EXPECT_NEAR(at(3, 5), 3.5 + 3 * std::sqrt(40 * 0.07 * 0.93), 1e-5);
    EXPECT_NEAR(at(4, 5), 3.5 + 3 * std::sqrt(60 * 0.07 * 0.93), 1e-5);
    o.unequal_n_1 = kNormalized;
    attribute_chart_summary(kRequestAttributePlot, kNpChart);
    EXPECT_NEAR(at(3, 1), (2 - 40 * 0.07) / std::sqrt(40 * 0.07 * 0.93), 1e-5);
    EXPECT_FLOAT_EQ(at(3, 4), -3.0f);
    EXPECT_FLOAT_EQ(at(3, 5), 3.0f);
}

TEST_F(AttributeLimits, CChartHasThreeColumnsAndPlotsFromFourAndFive) {
    counts(kCChart);
    attribute_chart_summary(kRequestAttributePlot, kCChart);
    const ChartResultTable& t = chart_result_table();
    EXPECT_FLOAT_EQ(t.at(1, 2), 0.0f);  // the LCL, clamped
    EXPECT_NEAR(t.at(1, 3), 3.5 + 3 * std::sqrt(3.5), 1e-5);
    EXPECT_FLOAT_EQ(t.at(1, 4), 0.0f);
    EXPECT_NEAR(t.at(1, 5), 3.5 + 3 * std::sqrt(3.5), 1e-5);
}

TEST_F(AttributeLimits, UChartFromTheRate) {
    counts(kUChart);
    attribute_chart_summary(kRequestAttributePlot, kUChart);
    EXPECT_NEAR(at(1, 5), 0.0691667 + 3 * std::sqrt(0.0691667 / 50), 1e-6);
}

TEST_F(AttributeLimits, StandardSigmaFromAStandardCentre) {
    EXPECT_NEAR(attribute_standard_sigma(kPChart, 0.1f, 50), 0.04243, 1e-5);
    EXPECT_NEAR(attribute_standard_sigma(kNpChart, 39.9f, 40),
                std::sqrt((1 - 39.9 / 40) * 40 * 39.9 / 40), 1e-5);
    EXPECT_NEAR(attribute_standard_sigma(kCChart, 4.0f, 0), 2.0, 1e-6);
    EXPECT_NEAR(attribute_standard_sigma(kUChart, 0.5f, 8), 0.25, 1e-6);
}

TEST_F(Limits, StandardsDerivedFromASigma) {
    auto& o = chart_options();
    o.average_n = 5.0f;
    o.sigma_standard = 2.0f;
    standards_from_sigma(kRChart);
    EXPECT_NEAR(o.centre_standard_2, 2.326 * 2.0, 1e-5);
    EXPECT_NEAR(o.sigma_standard_2, 0.8641 * 2.0, 1e-5);
    EXPECT_NEAR(o.sigma_standard_1, 2.0 / std::sqrt(5.0), 1e-6);
    // From a standard mean range back to the same sigma.
    o.centre_standard_2 = 4.652f;
    standards_from_centre2(kRChart);
    EXPECT_NEAR(o.sigma_standard, 2.0, 1e-5);
    // The constants of n = 4 for an average of 3.5 (halves away from zero), of 2 below 1.5.
    o.average_n = 3.5f;
    EXPECT_EQ(range_table_n(), 4);
    o.average_n = 1.2f;
    EXPECT_EQ(range_table_n(), 2);
    // The S² chart keeps chart 2 on the data.
    o.chart2_standards = kFromStandard;
    o.average_n = 4.0f;
    standards_from_sigma(kS2Chart);
    EXPECT_NEAR(o.centre_standard_2, 4.0, 1e-6);
    EXPECT_EQ(o.chart2_standards, kFromData);
}

TEST(BeyondOneLimit, StrictlyOutsideAPresentLimit) {
    const float m = modlib::missing_single();
    EXPECT_EQ(beyond_one_limit(5, 4, 6, 0), 0);
    EXPECT_EQ(beyond_one_limit(3.9f, 4, 6, 0), 1);
    EXPECT_EQ(beyond_one_limit(4, 4, 6, 0), 0);  // on the limit
    EXPECT_EQ(beyond_one_limit(6, 4, 6, 1), 0);
    EXPECT_EQ(beyond_one_limit(6.1f, 4, 6, 1), 1);
    EXPECT_EQ(beyond_one_limit(6.1f, 4, 6, 0), 0);  // the other side
    EXPECT_EQ(beyond_one_limit(m, 4, 6, 0), 0);
    EXPECT_EQ(beyond_one_limit(1, m, 6, 0), 0);
    EXPECT_EQ(beyond_one_limit(9, 4, m, 1), 0);
}

// Rows on a limit, just inside it and just beyond it (the nearest floats), with LCL 4 and
// UCL 6: only the rows beyond are marked (all their cells) and counted, for the variable
// charts' limit columns (4 and 5) and the attribute charts' (the last two).
TEST(OutOfControl, OnlyRowsStrictlyBeyondALimitAreMarkedAndCounted) {
    const float values[6] = {4, 6, std::nextafter(4.0f, 5.0f), std::nextafter(6.0f, 5.0f),
                             std::nextafter(4.0f, 0.0f), std::nextafter(6.0f, 9.0f)};
    const bool beyond[6] = {false, false, false, false, true, true};
    for (int columns : {5, 3}) {
        SCOPED_TRACE(columns);
        ChartResultTable& t = second_result_table();
        t.reset(6, int16_t(columns));
        const int lcl = columns == 5 ? kLclColumn : columns - 1;
        const int ucl = columns == 5 ? kUclColumn : columns;
        for (int i = 1; i <= 6; ++i) {
            for (int j = 1; j <= columns; ++j) t.at(i, j) = 1;
            t.at(i, 1) = values[i - 1];
            t.at(i, lcl) = 4;
            t.at(i, ucl) = 6;
        }
        modlib::clear_bit_matrix(6, int16_t(columns));
        int16_t all_within = 0;
        if (columns == 5) mark_out_of_limit_rows(t, 6, all_within);
        else mark_attribute_outliers(t, 6, all_within);
        EXPECT_EQ(all_within, 0);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= columns; ++j)
                EXPECT_EQ(modlib::matrix_bit_is_set(int16_t(i), int16_t(j)), beyond[i - 1]) << i << " " << j;
        OutlierCounts c;
        c.add(t, 1, 6, lcl, ucl);
        EXPECT_EQ(c.valid, 6);
        EXPECT_EQ(c.below, 1);
        EXPECT_EQ(c.above, 1);

        // The four rows on or inside the limits alone: nothing to mark.
        modlib::clear_bit_matrix(4, int16_t(columns));
        if (columns == 5) mark_out_of_limit_rows(t, 4, all_within);
        else mark_attribute_outliers(t, 4, all_within);
        EXPECT_EQ(all_within, 1);
        OutlierCounts inside;
        inside.add(t, 1, 4, lcl, ucl);
        EXPECT_EQ(inside.below + inside.above, 0);
    }
}

TEST(OutlierCounts, ValidSamplesAndBothSides) {
    ChartResultTable& t = second_result_table();
    t.reset(5, 5);
    const float m = modlib::missing_single();
    const float rows[5][3] = {{5, 4, 6}, {3, 4, 6}, {7, 4, 6}, {m, 4, 6}, {9, m, m}};
    for (int i = 1; i <= 5; ++i) {
        t.at(i, 1) = rows[i - 1][0];
        t.at(i, 4) = rows[i - 1][1];
        t.at(i, 5) = rows[i - 1][2];
    }
    OutlierCounts c;
    c.add(t, 1, 5, kLclColumn, kUclColumn);
    // The sample without limits counts as valid; the one without a value does not.
    EXPECT_EQ(c.valid, 4);
    EXPECT_EQ(c.below, 1);
    EXPECT_EQ(c.above, 1);
}

}  // namespace
