// The capability sample from the data file: the valid values of the variable in case order,
// weights repeating cases, the moments of the sample against a hand calculation, the
// refusals (fewer than 7 values, no variability, a value beyond case 999,999), the limit of
// 5000 values, and the order statistics of the sorted sample.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "pro/capability/capability_descriptives.h"
#include "pro/capability/capability_sample.h"
#include "tests/pro/process_screen.h"

namespace {

using namespace process;
using pro_test::PlanData;
using pro_test::Value;

class CapabilityData : public pro_test::ProcessScreen {
protected:
    int16_t read(const PlanData& data, int16_t& too_many, int variable = 1) {
        EXPECT_TRUE(open_data(data, "CAP.QRX"));
        capability_sample().variable = int16_t(variable);
        int16_t status = -1;
        EXPECT_EQ(read_capability_data(status, too_many), 0);
        return status;
    }
    int16_t read(const std::vector<Value>& values) {
        int16_t too_many = 0;
        return read(pro_test::column_data("X", values), too_many);
    }
};

TEST_F(CapabilityData, SevenValuesGiveTheMomentsOfAHandCalculation) {
    // Computed in double precision from the sample's formulas:
    // s = N / (N - 1), sd = sqrt(s m2), skewness m3 / (s m2)^1.5, kurtosis m4 / (s m2)^2 - 3.
    ASSERT_EQ(read({9.8, 10.1, 10.4, 9.9, 10.0, 10.6, 10.2}), kCapabilityRead);
    const CapabilitySample& s = capability_sample();
    EXPECT_EQ(s.n, 7);
    EXPECT_EQ(s.uses, 7);
    EXPECT_DOUBLE_EQ(s.distinct_cases, 7.0);
    EXPECT_NEAR(s.mean, 10.142857142857, 1e-6);
    EXPECT_NEAR(s.sd, 0.281999662276, 1e-6);
    EXPECT_NEAR(s.skewness, 0.351013548266, 1e-4);
    EXPECT_NEAR(s.kurtosis, -1.514239759513, 1e-4);
    EXPECT_NEAR(s.minimum, 9.8, 1e-6);
    EXPECT_NEAR(s.maximum, 10.6, 1e-6);
    // Reading order, with the case numbers.
    EXPECT_NEAR(s.values[1], 10.1, 1e-6);
    EXPECT_FLOAT_EQ(s.case_numbers[6], 7.0f);
}

TEST_F(CapabilityData, TheRefusalsOfASampleThatCannotServe) {
    struct Case {
        const char* what;
        std::vector<Value> values;
        int16_t status;
    };
    const Case cases[] = {
        {"six values", {1, 2, 3, 4, 5, 6}, kCapabilityTooFew},
        {"six valid among missing ones", {1, 2, std::nullopt, 3, 4, 5, 2e30, 6}, kCapabilityTooFew},
        {"seven equal values", {4, 4, 4, 4, 4, 4, 4}, kCapabilityNoVariability},
        {"exactly seven", {1, 2, 3, 4, 5, 6, 7}, kCapabilityRead},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.values), c.status) << c.what;
}

TEST_F(CapabilityData, TheMissingCodeAndValuesBeyond1e30AreNotCounted) {
    ASSERT_EQ(read({1, std::nullopt, 2, 2e30, 3, -5e30, 4, 5, 6, 7}), kCapabilityRead);
    const CapabilitySample& s = capability_sample();
    EXPECT_EQ(s.n, 7);
    EXPECT_EQ(s.uses, 10);
    EXPECT_NEAR(s.mean, 4.0, 1e-9);
    // The third value came from case 5.
    EXPECT_FLOAT_EQ(s.case_numbers[2], 5.0f);
}

TEST_F(CapabilityData, WeightsRepeatCasesRoundedUp) {
    // 2.5 counts three times, 1.9 once, 0 not at all.
    PlanData d;
    d.names = {"X", "W"};
    d.rows = {{1.0, 2.5}, {2.0, 1.9}, {3.0, 0.0}, {4.0, 1.0}, {5.0, 1.0}, {6.0, 1.0}};
    ASSERT_TRUE(open_data(d, "CAP.QRX"));
    modlib::WeightState& w = modlib::weight_state();
    w.on = 1;
    w.variable = 2;
    capability_sample().variable = 1;
    int16_t status = -1, too_many = 0;
    read_capability_data(status, too_many);
    w.on = 0;
    ASSERT_EQ(status, kCapabilityRead);
    const CapabilitySample& s = capability_sample();
    EXPECT_EQ(s.n, 7);
    EXPECT_EQ(s.uses, 7);
    EXPECT_DOUBLE_EQ(s.distinct_cases, 5.0);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(s.values[i], 1.0) << i;
    EXPECT_DOUBLE_EQ(s.values[3], 2.0);
    EXPECT_DOUBLE_EQ(s.values[4], 4.0);
    // (3 + 2 + 4 + 5 + 6) / 7
    EXPECT_NEAR(s.mean, 20.0 / 7.0, 1e-9);
}

TEST_F(CapabilityData, EightByteValuesKeepTheirPrecision) {
    PlanData d = pro_test::column_data("X", {1.000000001, 1.000000002, 1.000000003, 1.000000004,
                                            1.000000005, 1.000000006, 1.000000007});
    d.value_size = 8;
    int16_t too_many = 0;
    ASSERT_EQ(read(d, too_many), kCapabilityRead);
    EXPECT_NEAR(capability_sample().mean, 1.000000004, 1e-12);
    EXPECT_NEAR(capability_sample().sd, 2.160246899e-9, 1e-13);
}

TEST_F(CapabilityData, MoreThan5000ValuesKeepTheFirst5000) {
    std::vector<Value> values;
    for (int k = 1; k <= 6000; ++k) values.push_back(double(k));
    int16_t too_many = 0;
    ASSERT_EQ(read(pro_test::column_data("X", values), too_many), kCapabilityRead);
    EXPECT_EQ(too_many, 1);
    const CapabilitySample& s = capability_sample();
    EXPECT_EQ(s.n, 5000);
    EXPECT_DOUBLE_EQ(s.values[4999], 5000.0);
    EXPECT_NEAR(s.mean, 2500.5, 1e-6);
}

TEST_F(CapabilityData, AValueBeyondCase999999IsRefused) {
    // Seven values at the start, then only missing values up to one in case 1,000,000.
    std::vector<Value> values(1000000, std::nullopt);
    for (int k = 0; k < 7; ++k) values[size_t(k)] = double(k);
    values.back() = 3.0;
    int16_t too_many = 0;
    EXPECT_EQ(read(pro_test::column_data("X", values), too_many), kCapabilityCaseBeyondLimit);
    // Case 999,999 is still taken.
    values.back() = std::nullopt;
    values[999998] = 3.0;
    EXPECT_EQ(read(pro_test::column_data("X", values), too_many), kCapabilityRead);
    EXPECT_EQ(capability_sample().n, 8);
}

TEST_F(CapabilityData, ThePassLeavesTheFileAtItsFirstCase) {
    ASSERT_EQ(read({5, 1, 4, 2, 3, 7, 6}), kCapabilityRead);
    int16_t status = -1, too_many = 0;
    read_capability_data(status, too_many);
    EXPECT_EQ(status, kCapabilityRead);
    EXPECT_EQ(capability_sample().n, 7);
    EXPECT_DOUBLE_EQ(capability_sample().values[0], 5.0);
}

// ---- The sorted sample ----

TEST(CapabilityOrder, TheSortCarriesTheCaseNumbers) {
    double keys[] = {5, 3, 9, 1, 7, 3};
    float tags[] = {1, 2, 3, 4, 5, 6};
    heap_sort_with_tags(keys, tags, 6);
    const double sorted[] = {1, 3, 3, 5, 7, 9};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(keys[i], sorted[i]) << i;
    EXPECT_FLOAT_EQ(tags[0], 4.0f);
    EXPECT_FLOAT_EQ(tags[3], 1.0f);
    EXPECT_FLOAT_EQ(tags[5], 3.0f);
    EXPECT_TRUE((tags[1] == 2.0f && tags[2] == 6.0f) || (tags[1] == 6.0f && tags[2] == 2.0f));
}

TEST(CapabilityOrder, MedianAndQuartilesByTheSampleSize) {
    // x_i = 10 i: the positions of the rule for N = 7, 8 and 10.
    struct Case {
        int n;
        double median, q25, q75;
    };
    const Case cases[] = {
        {7, 40, 20, 60},   // x4; x2 (k = 1); x6 (j = 5)
        {8, 45, 25, 65},   // (x4 + x5) / 2; (x2 + x3) / 2; (x6 + x7) / 2
        {10, 55, 30, 80},  // (x5 + x6) / 2; x3; x8
    };
    for (const Case& c : cases) {
        CapabilitySample& s = capability_sample();
        s.n = c.n;
        for (int i = 0; i < c.n; ++i) {
            s.values[i] = 10.0 * (i + 1);
            s.case_numbers[i] = float(i + 1);
        }
        capability_descriptives(true);
        EXPECT_DOUBLE_EQ(s.median, c.median) << c.n;
        EXPECT_DOUBLE_EQ(s.q25, c.q25) << c.n;
        EXPECT_DOUBLE_EQ(s.q75, c.q75) << c.n;
        EXPECT_FLOAT_EQ(s.sorted[c.n - 1], float(10 * c.n)) << c.n;
        EXPECT_FLOAT_EQ(s.sorted_case_numbers[0], 1.0f) << c.n;
    }
}

TEST(CapabilityOrder, ASymmetricSampleHasNoSkewness) {
    // Two equal halves at -1 and 1: m2 = 1, m4 = 1, s = 8 / 7: kurtosis 1 / (8/7)^2 - 3.
    RunningMoments r;
    for (int i = 0; i < 4; ++i) {
        r.add(-1.0);
        r.add(1.0);
    }
    CapabilitySample s;
    finish_moments(r, 1.0, s);
    EXPECT_NEAR(s.skewness, 0.0, 1e-12);
    EXPECT_NEAR(s.kurtosis, 49.0 / 64.0 - 3.0, 1e-12);
    EXPECT_NEAR(s.sd, std::sqrt(8.0 / 7.0), 1e-12);
}

}  // namespace
