// The data reduction of small files against hand calculations: raw observations grouped by
// their codes (means, ranges, standard deviations, pooled variances, the sigma estimates),
// one case per sample, individual observations with their moving ranges, weights, and the
// attribute charts; with the warnings and errors of the reduction.
#include <gtest/gtest.h>

#include <cmath>

#include "modlib/core/data/file_layout.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_reduction.h"
#include "qua/shewhart/sample_statistics.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua;
using chart_test::ChartFile;
using chart_test::kMissing;

class Reduction : public chart_test::ChartScreen {
protected:
    // Raw input: samples by code, the codes in the order given.
    void raw(const ChartFile& f, std::vector<int16_t> codes, int16_t measurement = 2,
             int16_t code_variable = 1) {
        ASSERT_TRUE(chart_test::open_chart_file("T.QRX", f));
        chart_options().sample_input = kRawInput;
        sample_statistics().measurement_variable = measurement;
        sample_statistics().code_variable = code_variable;
        auto& t = sample_code_table();
        t.code_count = int16_t(codes.size());
        for (size_t i = 0; i < codes.size(); ++i) t.codes[i] = codes[i];
    }
    void summary(const ChartFile& f) {
        ASSERT_TRUE(chart_test::open_chart_file("T.QRX", f));
        chart_options().sample_input = kSummaryInput;
        sample_statistics().measurement_variable = 1;
        sample_statistics().dispersion_variable = 2;
        sample_statistics().size_variable = 3;
    }
    void reduce(int16_t kind, int16_t procedure = kProcedureVariables) {
        kind_ = kind;
        reduce_variable_samples(kind_, warning_, error_, procedure);
    }
    float n(int i) const { return sample_statistics().sample_n[i - 1]; }
    float mean(int i) const { return sample_statistics().sample_mean[i - 1]; }
    float spread(int i) const { return sample_statistics().sample_dispersion[i - 1]; }
    int16_t kind_ = 0, warning_ = 0, error_ = 0;
};

// Three samples of four, the cases in mixed order, with a case of an unlisted code and one
// with a missing measurement:
//   code 3: 14 12 13 15 (mean 13.5, range 3, sum of squares 5)
//   code 1: 10 12 11 13 (mean 11.5, range 3, sum of squares 5)
//   code 2:  9 11 10 10 (mean 10,   range 2, sum of squares 2)
ChartFile three_samples() {
    ChartFile f;
    f.names = {"CODE", "X"};
    f.cases = {{1.0, 10.0}, {2.0, 9.0}, {3.0, 14.0}, {1.0, 12.0}, {4.0, 99.0}, {2.0, 11.0},
               {3.0, 12.0}, {1.0, 11.0}, {2.0, kMissing}, {2.0, 10.0}, {3.0, 13.0},
               {1.0, 13.0}, {3.0, 15.0}, {2.0, 10.0}};
    return f;
}

TEST_F(Reduction, RawSamplesGiveMeansAndRangesInTheOrderOfTheCodes) {
    raw(three_samples(), {3, 1, 2});
    reduce(kRChart);
    ASSERT_EQ(error_, 0);
    EXPECT_EQ(warning_, 0);
    const ChartOptions& o = chart_options();
    EXPECT_EQ(o.sample_count, 3);
    EXPECT_EQ(o.equal_n, kEqualN);
    EXPECT_EQ(o.individuals, kGroups);
    EXPECT_FLOAT_EQ(o.average_n, 4.0f);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(n(i), 4.0f) << i;
    EXPECT_FLOAT_EQ(mean(1), 13.5f);
    EXPECT_FLOAT_EQ(mean(2), 11.5f);
    EXPECT_FLOAT_EQ(mean(3), 10.0f);
    EXPECT_FLOAT_EQ(spread(1), 3.0f);
    EXPECT_FLOAT_EQ(spread(3), 2.0f);
    EXPECT_NEAR(o.process_mean, 140.0 / 12.0, 1e-5);
    EXPECT_NEAR(o.mean_dispersion, 8.0 / 3.0, 1e-5);
    // R-bar / d2(4) / sqrt(4) and d3(4) R-bar / d2(4).
    EXPECT_NEAR(o.sigma_of_means, (8.0 / 3.0) / 2.059 / 2.0, 1e-5);
    EXPECT_NEAR(o.dispersion_sigma, 0.8798 * (8.0 / 3.0) / 2.059, 1e-5);
    // The standard deviation of all twelve observations: sum of squares 36.667 on 11 df.
    EXPECT_NEAR(sample_statistics().grand_spread[0], std::sqrt((1670.0 - 140.0 * 140.0 / 12.0) / 11.0), 1e-6);
    const CaseTally& t = case_tally();
    EXPECT_EQ(t.cases_read, 14);
    EXPECT_EQ(t.cases_used, 12);
    EXPECT_DOUBLE_EQ(t.cases_distinct, 14.0);
}

// Codes the code window cannot list (above 999, below -99, beyond 32,000) leave their
// measured cases out; they are counted. The unlisted code 4 (in range), a missing code and
// the missing measurement are not.
TEST_F(Reduction, CasesWithCodesOutsideTheRangeAreCounted) {
    ChartFile f = three_samples();
    for (double code : {1000.0, 1000.0, 1001.0, 40000.0, -100.0, 999.5})
        f.cases.push_back({code, 12.0});
    f.cases.push_back({kMissing, 12.0});
    f.cases.push_back({1002.0, kMissing});
    raw(f, {3, 1, 2});
    reduce(kRChart);
    ASSERT_EQ(error_, 0);
    EXPECT_EQ(chart_options().sample_count, 3);
    EXPECT_EQ(case_tally().cases_used, 12);
    EXPECT_EQ(case_tally().codes_out_of_range, 6);
    // A code below -99 typed in the list is a sample's code: its cases are taken.
    raw(f, {3, 1, 2, -100});
    reduce(kRChart);
    EXPECT_EQ(case_tally().codes_out_of_range, 5);
}

// Samples of four equal values each: every range is 0, and so is the sigma from them; the
// reduction leaves it to the screen to say so.
TEST_F(Reduction, ConstantSamplesGiveARangeOfZero) {
    ChartFile f;
    f.names = {"CODE", "X"};
    for (int code = 1; code <= 3; ++code)
        for (int k = 0; k < 4; ++k) f.cases.push_back({double(code), 10.0 + code});
    raw(f, {1, 2, 3});
    reduce(kRChart);
    ASSERT_EQ(error_, 0);
    EXPECT_EQ(warning_, 0);
    const ChartOptions& o = chart_options();
    EXPECT_FLOAT_EQ(o.process_mean, 12.0f);
    EXPECT_EQ(o.mean_dispersion, 0.0f);
    EXPECT_EQ(o.sigma_of_means, 0.0f);
    EXPECT_EQ(o.dispersion_sigma, 0.0f);
}

TEST_F(Reduction, RawSamplesGiveStandardDeviationsAndTheirSigmas) {
    raw(three_samples(), {1, 2, 3});
    reduce(kSChart);
    ASSERT_EQ(error_, 0);
    const ChartOptions& o = chart_options();
    const double s13 = std::sqrt(5.0 / 3.0), s2 = std::sqrt(2.0 / 3.0);
    EXPECT_NEAR(spread(1), s13, 1e-6);
    EXPECT_NEAR(spread(2), s2, 1e-6);
    const double s_bar = (2 * s13 + s2) / 3.0;
    EXPECT_NEAR(o.mean_dispersion, s_bar, 1e-6);
    const double c4 = 0.921318;  // c4(4)
    EXPECT_NEAR(o.sigma_of_means, s_bar / (c4 * 2.0), 1e-5);
    EXPECT_NEAR(o.dispersion_sigma, s_bar / c4 * std::sqrt(1 - c4 * c4), 1e-5);
}

TEST_F(Reduction, RawSamplesGiveThePooledVariance) {
    raw(three_samples(), {1, 2, 3});
    reduce(kS2Chart);
    ASSERT_EQ(error_, 0);
    const ChartOptions& o = chart_options();
    EXPECT_NEAR(spread(1), 5.0 / 3.0, 1e-6);
    EXPECT_NEAR(spread(2), 2.0 / 3.0, 1e-6);
    // (5 + 2 + 5) / (12 - 3).
    EXPECT_NEAR(o.mean_dispersion, 12.0 / 9.0, 1e-6);
    EXPECT_NEAR(o.sigma_of_means, std::sqrt(12.0 / 9.0) / 2.0, 1e-6);
    // The variance times the upper 0.001 point of chi-square on 3 df (16.266), over 3.
    EXPECT_NEAR(o.dispersion_sigma, 12.0 / 9.0 / 3.0 * 16.266, 0.002);
}

TEST_F(Reduction, WeightsRepeatCasesByTheirCeiling) {
    ChartFile f;
    f.names = {"CODE", "X", "W"};
    // Sample 1: 5 (weight 2.5: three times), 8 (1.5: once), 100 (0: never), 6 (2: twice).
    f.cases = {{1.0, 5.0, 2.5}, {1.0, 8.0, 1.5}, {1.0, 100.0, 0.0}, {1.0, 6.0, 2.0},
               {2.0, 4.0, 1.0}, {2.0, 6.0, 1.0}};
    raw(f, {1, 2});
    auto& w = modlib::weight_state();
    w.on = 1;
    w.variable = 3;
    reduce(kRChart);
    w.on = 0;
    ASSERT_EQ(error_, 0);
    EXPECT_FLOAT_EQ(n(1), 6.0f);
    EXPECT_NEAR(mean(1), (3 * 5.0 + 8.0 + 2 * 6.0) / 6.0, 1e-6);
    EXPECT_FLOAT_EQ(spread(1), 3.0f);
    EXPECT_EQ(case_tally().cases_read, 8);
    EXPECT_DOUBLE_EQ(case_tally().cases_distinct, 5.0);
    EXPECT_EQ(chart_options().equal_n, kUnequalN);
}

TEST_F(Reduction, IndividualObservationsGiveMovingRanges) {
    ChartFile f;
    f.names = {"CODE", "X"};
    f.cases = {{1.0, 5.0}, {2.0, 7.0}, {3.0, 6.0}, {4.0, 9.0}, {5.0, 8.0}};
    raw(f, {1, 2, 3, 4, 5});
    reduce(kSChart);
    ASSERT_EQ(error_, 0);
    EXPECT_EQ(warning_, 5);
    EXPECT_EQ(kind_, kRChart);
    const ChartOptions& o = chart_options();
    EXPECT_EQ(o.individuals, kIndividuals);
    EXPECT_FLOAT_EQ(spread(1), 0.0f);
    EXPECT_FLOAT_EQ(spread(2), 2.0f);
    EXPECT_FLOAT_EQ(spread(4), 3.0f);
    // Moving ranges 2, 1, 3, 1; the first (0) is left out; d2 and d3 of n = 2.
    EXPECT_NEAR(o.mean_dispersion, 1.75, 1e-6);
    EXPECT_NEAR(o.sigma_of_means, 1.75 / 1.128, 1e-5);
    EXPECT_NEAR(o.dispersion_sigma, 0.8525 * 1.75 / 1.128, 1e-5);
    EXPECT_NEAR(o.process_mean, 7.0, 1e-6);
}

TEST_F(Reduction, IndividualObservationsOnAnRChartNeedNoWarning) {
    ChartFile f;
    f.names = {"CODE", "X"};
    f.cases = {{1.0, 5.0}, {2.0, 7.0}, {3.0, 6.0}};
    raw(f, {1, 2, 3});
    reduce(kRChart);
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(warning_, 0);
    EXPECT_EQ(chart_options().individuals, kIndividuals);
    EXPECT_NEAR(chart_options().mean_dispersion, 1.5, 1e-6);
}

TEST_F(Reduction, RawErrors) {
    ChartFile f;
    f.names = {"CODE", "X"};
    f.cases = {{1.0, 5.0}, {1.0, 5.0}, {2.0, 5.0}, {2.0, 5.0}};
    {
        raw(f, {1, 2, 7});  // code 7 never occurs
        reduce(kRChart);
        EXPECT_EQ(error_, 1);
    }
    {
        raw(f, {1, 2});  // no spread at all
        reduce(kRChart);
        EXPECT_EQ(error_, 2);
    }
    ChartFile big;
    big.names = {"CODE", "X"};
    for (int i = 0; i < 26; ++i) big.cases.push_back({1.0, double(i)});
    big.cases.push_back({2.0, 1.0});
    big.cases.push_back({2.0, 2.0});
    {
        raw(big, {1, 2});
        reduce(kRChart);
        EXPECT_EQ(error_, 4);
    }
}

// (mean, spread, size) per case.
ChartFile summaries(const std::vector<std::vector<chart_test::Value>>& rows) {
    ChartFile f;
    f.names = {"MEAN", "SPREAD", "N"};
    f.cases = rows;
    return f;
}

TEST_F(Reduction, SummaryInputTakesOneSamplePerCase) {
    summary(summaries({{10.0, 2.0, 4.0}, {12.0, 3.0, 5.0}, {11.0, -1.0, 5.0}, {11.0, 0.0, 5.0},
                       {9.0, 1.0, 0.0}}));
    reduce(kRChart);
    ASSERT_EQ(error_, 0);
    const ChartOptions& o = chart_options();
    EXPECT_EQ(o.sample_count, 3);
    // The negative spread and the size 0 are ignored; the last warning set is kept.
    EXPECT_EQ(warning_, 2);
    EXPECT_EQ(o.equal_n, kUnequalN);
    EXPECT_NEAR(o.average_n, 14.0 / 3.0, 1e-6);
    EXPECT_NEAR(o.process_mean, (40.0 + 60.0 + 55.0) / 14.0, 1e-5);
    EXPECT_NEAR(o.mean_dispersion, 5.0 / 3.0, 1e-6);
    // n = 4 (the average truncated) for d2.
    EXPECT_NEAR(o.sigma_of_means, (5.0 / 3.0) / 2.059 / std::sqrt(14.0 / 3.0), 1e-5);
    // The samples are named by their case numbers.
    EXPECT_EQ(sample_code_table().codes[0], 1);
    EXPECT_EQ(sample_code_table().codes[1], 2);
    EXPECT_EQ(sample_code_table().codes[2], 4);
}

// The largest sample a range chart takes is 25, an S chart's 70 (summary input, two
// samples of the size): one more is refused with its error.
TEST_F(Reduction, TheLargestSampleSizesOfTheRangeAndSCharts) {
    const struct {
        int16_t kind;
        double n;
        int16_t error;
    } table[] = {
        {kRChart, 2, 0}, {kRChart, 25, 0}, {kRChart, 26, 4},
        {kSChart, 2, 0}, {kSChart, 70, 0}, {kSChart, 71, 6},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::to_string(c.kind) + " n " + std::to_string(c.n));
        summary(summaries({{10.0, 2.0, c.n}, {12.0, 3.0, c.n}}));
        reduce(c.kind);
        EXPECT_EQ(error_, c.error);
        if (c.error != 0) continue;
        EXPECT_FLOAT_EQ(chart_options().average_n, float(c.n));
        if (c.kind == kRChart && c.n == 25) {
            // R-bar 2.5 over d2(25) = 3.931 and sqrt(25).
            EXPECT_NEAR(chart_options().sigma_of_means, 2.5 / 3.931 / 5.0, 1e-5);
        }
    }
}

TEST_F(Reduction, SummaryVariancesArePooledBySize) {
    summary(summaries({{10.0, 2.0, 5.0}, {12.0, 4.0, 3.0}}));
    reduce(kS2Chart);
    ASSERT_EQ(error_, 0);
    // (2 * 4 + 4 * 2) / (8 - 2).
    EXPECT_NEAR(chart_options().mean_dispersion, 16.0 / 6.0, 1e-6);
}

TEST_F(Reduction, SummaryOfIndividualsTakesMovingRanges) {
    summary(summaries({{5.0, 0.0, 1.0}, {7.0, 0.0, 1.0}, {6.0, 0.0, 1.0}}));
    reduce(kRChart);
    ASSERT_EQ(error_, 0);
    EXPECT_EQ(chart_options().individuals, kIndividuals);
    EXPECT_NEAR(chart_options().mean_dispersion, 1.5, 1e-6);
    EXPECT_NEAR(chart_options().sigma_of_means, 1.5 / 1.128, 1e-5);
}

TEST_F(Reduction, SummaryStopsAfter500Samples) {
    std::vector<std::vector<chart_test::Value>> rows;
    for (int i = 0; i < 501; ++i) rows.push_back({double(i % 7), 1.0 + i % 3, 5.0});
    summary(summaries(rows));
    reduce(kRChart);
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(warning_, 3);
    EXPECT_EQ(chart_options().sample_count, 500);
}

TEST_F(Reduction, SummaryWithoutUsableCasesIsAnError) {
    summary(summaries({{kMissing, 1.0, 5.0}, {3.0, kMissing, 5.0}}));
    reduce(kSChart);
    EXPECT_EQ(error_, 1);
}

class AttributeReduction : public Reduction {
protected:
    void attribute(const std::vector<std::vector<chart_test::Value>>& rows, int16_t kind) {
        ChartFile f;
        f.names = {"COUNT", "SIZE"};
        f.cases = rows;
        ASSERT_TRUE(chart_test::open_chart_file("A.QRX", f));
        sample_statistics().measurement_variable = 1;
        sample_statistics().size_variable = 2;
        reduce_attribute_samples(kind, warning_, error_);
    }
    const std::vector<std::vector<chart_test::Value>> kCounts = {
        {3.0, 50.0}, {5.0, 50.0}, {2.0, 40.0}, {4.0, 60.0}};
};

TEST_F(AttributeReduction, PChartCentreIsTheTotalCountOverTheTotalSize) {
    attribute(kCounts, kPChart);
    ASSERT_EQ(error_, 0);
    const ChartOptions& o = chart_options();
    EXPECT_NEAR(o.process_mean, 14.0 / 200.0, 1e-7);
    EXPECT_FLOAT_EQ(o.average_n, 50.0f);
    EXPECT_EQ(o.equal_n, kUnequalN);
    EXPECT_NEAR(o.sigma_of_means, std::sqrt(0.07 * 0.93 / 50.0), 1e-7);
    EXPECT_NEAR(mean(3), 0.05, 1e-7);
}

TEST_F(AttributeReduction, UChartCentreIsThePlainMeanOfTheRates) {
    attribute(kCounts, kUChart);
    ASSERT_EQ(error_, 0);
    const double u = (0.06 + 0.10 + 0.05 + 4.0 / 60.0) / 4.0;
    EXPECT_NEAR(chart_options().process_mean, u, 1e-7);
    EXPECT_NEAR(chart_options().sigma_of_means, std::sqrt(u / 50.0), 1e-7);
}

TEST_F(AttributeReduction, NpAndCCharts) {
    attribute(kCounts, kNpChart);
    ASSERT_EQ(error_, 0);
    EXPECT_NEAR(chart_options().process_mean, 3.5, 1e-6);
    EXPECT_NEAR(chart_options().sigma_of_means, std::sqrt(50.0 * 0.07 * 0.93), 1e-5);
    attribute(kCounts, kCChart);
    ASSERT_EQ(error_, 0);
    EXPECT_NEAR(chart_options().process_mean, 3.5, 1e-6);
    EXPECT_NEAR(chart_options().sigma_of_means, std::sqrt(3.5), 1e-6);
    EXPECT_FLOAT_EQ(chart_options().average_n, 0.0f);
}

TEST_F(AttributeReduction, ProportionsAreTurnedIntoCounts) {
    attribute({{0.2, 10.0}, {0.3, 10.0}, {0.1, 20.0}}, kPChart);
    ASSERT_EQ(error_, 0);
    EXPECT_NEAR(chart_options().process_mean, 7.0 / 40.0, 1e-6);
}

// Counts and proportions told apart at 0 and 1: a count of 0 beside larger counts, and a
// proportion of 0 or 1 beside proportions, are no mixture; a value just inside (0, 1) after a
// count, or just above 1 after a proportion, is. P chart, samples of 10 (centre: the total
// count over the total size).
TEST_F(AttributeReduction, ZeroAndOneBesideCountsOrProportionsAreNoMixture) {
    const struct {
        std::vector<double> values;
        int16_t error;
        double centre;
    } table[] = {
        {{0, 5, 3}, 0, 8.0 / 30},
        {{5, 0, 3}, 0, 8.0 / 30},
        {{3, 1, 0}, 0, 4.0 / 30},
        {{1, 1, 0}, 0, 2.0 / 30},
        {{0.2, 0, 0.3}, 0, 5.0 / 30},
        {{0.2, 1, 0.3}, 0, 15.0 / 30},
        {{0.5, 0, 1}, 0, 15.0 / 30},
        {{3, 0.999}, 1, 0},
        {{1, 0.5}, 1, 0},
        {{3, 0, 0.001}, 1, 0},
        {{0.2, 1.001}, 1, 0},
        {{0.2, 0, 2}, 1, 0},
    };
    for (const auto& c : table) {
        std::vector<std::vector<chart_test::Value>> rows;
        std::string trace;
        for (double v : c.values) {
            rows.push_back({v, 10.0});
            trace += std::to_string(v) + " ";
        }
        SCOPED_TRACE(trace);
        attribute(rows, kPChart);
        EXPECT_EQ(error_, c.error);
        EXPECT_EQ(warning_, 0);
        if (c.error == 0) {
            EXPECT_NEAR(chart_options().process_mean, c.centre, 1e-6);
        }
    }
    // The same counts on a U chart: the rates 0, 0.5 and 0.3 average 0.8 / 3.
    attribute({{0.0, 10.0}, {5.0, 10.0}, {3.0, 10.0}}, kUChart);
    EXPECT_EQ(error_, 0);
    EXPECT_NEAR(chart_options().process_mean, 0.8 / 3, 1e-6);
}

TEST_F(AttributeReduction, WarningsAndErrors) {
    const struct {
        std::vector<std::vector<chart_test::Value>> rows;
        int16_t kind, warning, error;
    } cases[] = {
        {{{3.0, 10.0}, {0.5, 10.0}}, kPChart, 0, 1},               // counts and proportions
        {{{3.0, 10.0}}, kPChart, 0, 3},                            // one sample
        {{{3.0, 10.0}, {-1.0, 10.0}, {2.0, 10.0}}, kPChart, 1, 0}, // negative count ignored
        {{{3.0, 10.0}, {2.0, 0.0}, {2.0, 10.0}}, kPChart, 2, 0},   // size 0 ignored
        {{{1.0, 1.0}, {1.0, 2.0}}, kPChart, 0, 6},                 // average N below 2
        {{{0.0, 10.0}, {0.0, 10.0}}, kUChart, 0, 7},               // no defects at all
        {{{10.0, 10.0}, {10.0, 10.0}}, kPChart, 0, 8},             // proportion 1
        {{{12.0, 10.0}, {11.0, 10.0}}, kNpChart, 0, 8},            // np above N
    };
    for (const auto& c : cases) {
        attribute(c.rows, c.kind);
        EXPECT_EQ(warning_, c.warning) << c.rows.size();
        EXPECT_EQ(error_, c.error) << c.rows.size();
    }
}

TEST_F(AttributeReduction, SamplesAfterThe500thAreLeftOut) {
    std::vector<std::vector<chart_test::Value>> rows;
    for (int i = 0; i < 502; ++i) rows.push_back({double(1 + i % 4), 20.0});
    attribute(rows, kNpChart);
    EXPECT_EQ(warning_, 3);
    EXPECT_EQ(chart_options().sample_count, 500);
}

TEST(FindCodeIndex, FirstMatchOrZero) {
    const int16_t codes[] = {4, 7, 7, -2};
    int16_t index = 9;
    find_code_index(7.0f, codes, 0, index);
    EXPECT_EQ(index, 0);
    find_code_index(7.0f, codes, 4, index);
    EXPECT_EQ(index, 2);
    find_code_index(-2.0f, codes, 4, index);
    EXPECT_EQ(index, 4);
    find_code_index(7.5f, codes, 4, index);
    EXPECT_EQ(index, 0);
}

TEST_F(Reduction, SampleLabelsFromCaseNamesLabelsOrCodes) {
    ChartFile f;
    f.names = {"MEAN", "SPREAD", "N"};
    f.cases = {{1.0, 1.0, 2.0}, {2.0, 1.0, 2.0}};
    f.case_names = {"MONDAY", ""};
    summary(f);
    char label[20];
    make_sample_label(1, label, 8);
    EXPECT_EQ(std::string(label, 8), "MONDAY  ");
    // A blank name gives the code.
    make_sample_label(2, label, 8);
    EXPECT_EQ(std::string(label, 8), "     2  ");
    // Raw input: the code's value label.
    ChartFile g = three_samples();
    g.labelled_variable = 1;
    g.labels = {{1.0f, "first"}, {3.0f, "third"}};
    raw(g, {1, 2, 3});
    chart_options().measurement_selected = 1;
    chart_options().average_n = 4.0f;
    make_sample_label(3, label, 8);
    EXPECT_EQ(std::string(label, 8), "third   ");
    make_sample_label(2, label, 8);
    EXPECT_EQ(std::string(label, 8), "     2  ");
}

}  // namespace
