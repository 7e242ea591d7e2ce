// The moving-average procedure's computation and chart on eight samples of four (means
// 10.2, 9.8, 10.5, 10.9, 11.3, 10.1, 11.8, 12.0 about a centre of 10, sigma of the means
// 0.5): the CUSUM sums, the V-mask's lead distance, arm slope, point and arms, the 3-point
// moving averages and the EWMA (lambda 0.2) with their limits, all against values computed
// once in R; the refusals of parameters that divided by zero; and the graph description
// that the chart hands over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/special/moving_average/ma_plot.h"
#include "qua/special/moving_average/ma_table.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;
using chart_test::kGap;

const std::vector<float> kMeans = {10.2f, 9.8f, 10.5f, 10.9f, 11.3f, 10.1f, 11.8f, 12.0f};

bool missing(float v) { return is_missing_real(v); }

class MovingAverage : public chart_test::ChartGraphs {
protected:
    void SetUp() override {
        ChartGraphs::SetUp();
        name_variables();
        SampleStatistics& s = sample_statistics();
        for (size_t i = 0; i < kMeans.size(); ++i) {
            s.sample_mean[i] = kMeans[i];
            s.sample_dispersion[i] = 1.0f;
            s.sample_n[i] = 4;
            sample_code_table().codes[i] = int16_t(i + 1);
        }
        sample_code_table().code_count = int16_t(kMeans.size());
        ChartOptions& o = chart_options();
        o.sample_count = int16_t(kMeans.size());
        o.process_mean = 10;
        o.sigma_of_means = 0.5f;
        o.average_n = 4;
        o.equal_n = kEqualN;
        o.moving_average_span = 3;
        o.ewma_lambda = 0.2f;
        chart_message_row() = 19;
    }
    static MovingAverageResult compute(int16_t kind) {
        MovingAverageResult r;
        moving_average_chart_table(kComputeForChart, kind, r);
        return r;
    }
    static float cell(int row, int column) { return moving_average_table().at(row, column); }
};

TEST_F(MovingAverage, CusumSumsAndTheVMaskPlacedAtTheFirstSampleOutside) {
    const MovingAverageResult r = compute(kCusumChart);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(moving_average_table().rows, 9);
    EXPECT_NEAR(r.lead_distance, 1.4722195f, 1e-5f);
    // S_5 = 2.7 puts S_2 = 0 below the lower arm: the mask stands at sample 5.
    EXPECT_EQ(r.vmask_point, 5);
    const float sums[] = {0, 0.2f, 0, 0.5f, 1.4f, 2.7f, 2.8f, 4.6f, 6.6f};
    for (int row = 1; row <= 9; ++row) EXPECT_NEAR(cell(row, 1), sums[row - 1], 1e-5f) << row;
    const float lower[] = {-0.536110f, -0.036110f, 0.463890f, 0.963890f, 1.463890f, 1.963890f};
    const float upper[] = {5.936110f, 5.436110f, 4.936110f, 4.436110f, 3.936110f, 3.436110f};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_NEAR(cell(row, 5), lower[row - 1], 1e-5f) << row;
        EXPECT_NEAR(cell(row, 6), upper[row - 1], 1e-5f) << row;
    }
    // No arms after the mask's point; the start row has no sample values.
    for (int row = 7; row <= 9; ++row) EXPECT_TRUE(missing(cell(row, 5)) && missing(cell(row, 6))) << row;
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(missing(cell(1, c))) << c;
    EXPECT_NEAR(cell(2, 2), 10.2f, 1e-6f);
    EXPECT_EQ(cell(2, 4), 4.0f);
    EXPECT_EQ(std::string(moving_average_table().row_labels[0], 8), "Start   ");
}

TEST_F(MovingAverage, ATypedVMaskPointLeavesTheLaterRowsWithoutArms) {
    chart_options().vmask_sample = 3;
    const MovingAverageResult r = compute(kCusumChart);
    EXPECT_EQ(r.vmask_point, 3);
    // Arms through S_3 = 0.5: at sample j, 0.5 -/+ (3 - j + d) * 0.5.
    for (int j = 0; j <= 3; ++j) {
        const float reach = (3 - j + 1.4722195f) * 0.5f;
        EXPECT_NEAR(cell(j + 1, 5), 0.5f - reach, 1e-5f) << j;
        EXPECT_NEAR(cell(j + 1, 6), 0.5f + reach, 1e-5f) << j;
    }
    for (int row = 5; row <= 9; ++row) EXPECT_TRUE(missing(cell(row, 5))) << row;
}

TEST_F(MovingAverage, ThreePointMovingAverageWithLimitsNarrowingOverTheFirstSamples) {
    const MovingAverageResult r = compute(kMaChart);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(moving_average_table().rows, 8);
    const float ma[] = {0, 0, 10.166667f, 10.4f, 10.9f, 10.766667f, 11.066667f, 11.3f};
    const float lcl[] = {8.5f, 8.939340f, 9.133975f};
    const float ucl[] = {11.5f, 11.060660f, 10.866025f};
    for (int i = 1; i <= 8; ++i) {
        if (i < 3) EXPECT_TRUE(missing(cell(i, 1))) << i;
        else EXPECT_NEAR(cell(i, 1), ma[i - 1], 1e-5f) << i;
        EXPECT_NEAR(cell(i, 5), lcl[std::min(i, 3) - 1], 1e-5f) << i;
        EXPECT_NEAR(cell(i, 6), ucl[std::min(i, 3) - 1], 1e-5f) << i;
    }
}

TEST_F(MovingAverage, AWindowWithAMissingMeanAveragesTheOthers) {
    sample_statistics().sample_mean[3] = missing_real();
    compute(kMaChart);
    // Samples 3, 4 (missing) and 5 at sample 5: (10.5 + 11.3) / 2.
    EXPECT_NEAR(cell(5, 1), 10.9f, 1e-5f);
    EXPECT_NEAR(cell(4, 1), (9.8f + 10.5f) / 2, 1e-5f);
}

TEST_F(MovingAverage, EwmaAndLimitsWideningTowardsTheirSteadyValue) {
    compute(kEwmaChart);
    const float z[] = {10.04f, 9.992f, 10.0936f, 10.25488f, 10.463904f, 10.391123f, 10.672899f, 10.938319f};
    const float lcl[] = {9.7f, 9.615813f, 9.570507f, 9.543867f, 9.527606f, 9.517486f, 9.511119f, 9.507087f};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_NEAR(cell(i, 1), z[i - 1], 1e-5f) << i;
        EXPECT_NEAR(cell(i, 5), lcl[i - 1], 1e-5f) << i;
        EXPECT_NEAR(cell(i, 6), 20 - lcl[i - 1], 1e-5f) << i;
    }
}

TEST_F(MovingAverage, EwmaFirstHalfWidthAtLambdaOneTenth) {
    chart_options().ewma_lambda = 0.1f;
    compute(kEwmaChart);
    // s * sqrt(0.1 / 1.9 * (1 - 0.81)) = 0.1 s.
    EXPECT_NEAR(cell(1, 6) - 10, 3 * 0.1f * 0.5f, 1e-5f);
}

TEST_F(MovingAverage, StandardCentreAndSigmaReplaceTheData) {
    ChartOptions& o = chart_options();
    o.centre_source_1 = kFromStandard;
    o.centre_standard_1 = 11;
    o.sigma_source = kFromStandard;
    o.sigma_standard = 2;  // sigma of the means 2 / sqrt(4) = 1
    const MovingAverageResult r = compute(kMaChart);
    EXPECT_EQ(r.centre, 11.0f);
    EXPECT_EQ(r.sigma_of_means, 1.0f);
    EXPECT_NEAR(cell(1, 5), 8.0f, 1e-5f);
    EXPECT_NEAR(cell(3, 6), 11 + 3 / std::sqrt(3.0f), 1e-5f);
}

struct Refusal {
    const char* name;
    float sigma_of_means, shift, alpha, beta;
    const char* message;
};

class MovingAverageRefusals : public MovingAverage, public testing::WithParamInterface<Refusal> {};

TEST_P(MovingAverageRefusals, NoTableWithItsMessage) {
    const Refusal& c = GetParam();
    ChartOptions& o = chart_options();
    o.sigma_of_means = c.sigma_of_means;
    o.cusum_shift = c.shift;
    o.cusum_alpha = c.alpha;
    o.cusum_beta = c.beta;
    keys(" ");
    const MovingAverageResult r = compute(kCusumChart);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
    EXPECT_NE(dump().find(c.message), std::string::npos) << dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingAverageRefusals,
    testing::Values(
        Refusal{"SigmaZero", 0.0f, 1.0f, 0.05f, 0.05f, " Sigma of the sample means is 0; cannot compute chart."},
        Refusal{"ShiftZero", 0.5f, 0.0f, 0.05f, 0.05f, " Cannot compute V-mask from these parameters."},
        Refusal{"AlphaPlusBetaOne", 0.5f, 1.0f, 0.5f, 0.5f, " Cannot compute V-mask from these parameters."},
        // delta = 0.02: d = 5000 ln 19, far beyond 10000 samples.
        Refusal{"LeadTooLong", 0.5f, 0.01f, 0.05f, 0.05f, " Cannot compute V-mask from these parameters."}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// ---- The chart ----

TEST_F(MovingAverage, CusumChartWithItsVMaskAndTheSamplesOutside) {
    const MovingAverageResult r = compute(kCusumChart);
    plot_moving_average_chart(moving_average_table(), kCusumChart, r);
    ASSERT_EQ(charts(), 1);
    const AxesRecord& a = store().axes;
    const float y_min = a.scaling[kLeftY].minimum, y_max = a.scaling[kLeftY].maximum;
    EXPECT_LE(y_min, 0.0f);
    EXPECT_GE(y_max, 6.6f);
    // The x axis reaches the vertex at 5 + d.
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, -0.995f);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 8.995f);
    expect_points(1, {{-0.99f, 0}, {8.99f, 0}});
    expect_points(9, {{0, 0}, {1, 0.2f}, {2, 0}, {3, 0.5f}, {4, 1.4f}, {5, 2.7f}, {6, 2.8f}, {7, 4.6f}, {8, 6.6f}});
    // S_2, S_3 and S_4 lie below the final mask's lower arm.
    expect_points(4, {{2, 0}, {3, 0.5f}, {4, 1.4f}});
    // The arms from x = -0.995 (or where they meet the edge of the range) to the vertex.
    const float h = 0.5f, l0 = -0.536110f, u0 = 5.936110f, e = (y_max - y_min) / 200;
    float lx = -0.995f, ly = l0 - 0.995f * h;
    if (ly < y_min + e) {
        ly = y_min + e;
        lx = (ly - l0) / h;
    }
    float ux = -0.995f, uy = u0 + 0.995f * h;
    if (uy > y_max - e) {
        uy = y_max - e;
        ux = (uy - u0) / -h;
    }
    const float vertex = 5 + 1.4722195f;
    expect_points(7, {{lx, ly}, {vertex, 2.7f}, {ux, uy}, {0, kGap}, {5, 2.7f}, {vertex, 2.7f}}, 1e-4f);
    EXPECT_EQ(plot(7).graph_type, kLine);
    EXPECT_EQ(plot(7).line_style, 4);
    EXPECT_EQ(plot(4).graph_type, kScatter);
    EXPECT_EQ(plot(4).marker, 3);
    EXPECT_EQ(title(1).substr(0, 26), "CUSUM CHART Mean: 10.00000");
    EXPECT_EQ(title(6), "Sample");
    EXPECT_EQ(title(8), "DIAM (Cumulative Sum of Deviations)");
    // The CUSUM's right axis shows no values.
    EXPECT_EQ(a.style[kRightY].scale_values, kValuesOff);
    EXPECT_EQ(a.style[kRightY].value_format, 0);
    // Labels: "0" at the start row, then every sample.
    EXPECT_EQ(table_text(kLowerX, 0), "0");
    EXPECT_FLOAT_EQ(table_value(kLowerX, 0), 0.0f);
    EXPECT_EQ(table_text(kLowerX, 8), "8");
}

TEST_F(MovingAverage, MaChartWithLimitsWarningLinesMeansAndEdgeMarks) {
    ChartOptions& o = chart_options();
    o.warning_lines_1 = 2;  // at -1.5 and 1.5 sigma: halfway to the limits
    const MovingAverageResult r = compute(kMaChart);
    plot_moving_average_chart(moving_average_table(), kMaChart, r);
    ASSERT_EQ(charts(), 1);
    expect_points(1, {{0.01f, 10}, {8.99f, 10}});
    expect_points(9, {{1, kGap}, {2, kGap}, {3, 10.166667f}, {4, 10.4f}, {5, 10.9f}, {6, 10.766667f},
                      {7, 11.066667f}, {8, 11.3f}});
    std::vector<std::pair<float, float>> limits;
    const float lcl[] = {8.5f, 8.939340f, 9.133975f};
    for (int i = 1; i <= 8; ++i) limits.push_back({float(i), lcl[std::min(i, 3) - 1]});
    limits.push_back({0, kGap});
    for (int i = 1; i <= 8; ++i) limits.push_back({float(i), 20 - lcl[std::min(i, 3) - 1]});
    expect_points(7, limits);
    EXPECT_EQ(plot(7).graph_type, kStep);
    std::vector<std::pair<float, float>> warnings;
    for (int i = 1; i <= 8; ++i) warnings.push_back({float(i), 10 - (10 - lcl[std::min(i, 3) - 1]) / 2});
    warnings.push_back({0, kGap});
    for (int i = 1; i <= 8; ++i) warnings.push_back({float(i), 10 + (10 - lcl[std::min(i, 3) - 1]) / 2});
    expect_points(3, warnings);
    std::vector<std::pair<float, float>> means;
    for (int i = 1; i <= 8; ++i) means.push_back({float(i), kMeans[size_t(i) - 1]});
    expect_points(5, means);
    EXPECT_EQ(plot(5).line_colour, 1);
    expect_points(8, {{8.995f, 10.866025f}, {8.995f, 9.133975f}, {8.995f, 9.566987f}, {8.995f, 10.433013f}});
    expect_points(4, {{5, 10.9f}, {7, 11.066667f}, {8, 11.3f}});
    // The right axis names the last upper warning line, the centre, the last limits and the
    // last lower warning line, in the order of the label table.
    EXPECT_EQ(store().axes.style[kRightY].scale_values, kValuesText);
    const float right[] = {10.433013f, 10, 9.133975f, 10.866025f, 9.566987f};
    for (int slot = 0; slot < 5; ++slot) EXPECT_NEAR(table_value(kRightY, slot), right[slot], 1e-5f) << slot;
    EXPECT_EQ(table_text(kRightY, 1).substr(0, 3), "10.");
    EXPECT_EQ(table_text(kRightY, 0).substr(0, 2), "W:");
    EXPECT_EQ(title(1).substr(0, 26), "MA CHART:   Mean: 10.00000");
    EXPECT_EQ(title(8), "");
}

TEST_F(MovingAverage, NoSampleOutsideLeavesThePlotOfOutliersAbsent) {
    chart_options().ucl_multiple_1 = 10;
    chart_options().lcl_multiple_1 = -10;
    const MovingAverageResult r = compute(kEwmaChart);
    plot_moving_average_chart(moving_average_table(), kEwmaChart, r);
    ASSERT_EQ(charts(), 1);
    // Absent series keep the fresh records of their own, outside the point buffer.
    EXPECT_FALSE(in_point_buffer(plot(4)));
    EXPECT_FALSE(in_point_buffer(plot(3)));
    EXPECT_TRUE(in_point_buffer(plot(9)));
    // Without warning lines plot 8 holds the two limits, padded to ten points.
    EXPECT_EQ(block(8)->used, 10);
}

}  // namespace
