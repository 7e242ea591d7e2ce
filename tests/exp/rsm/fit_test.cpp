// The response-surface fit by sweeping: the estimates, standard errors, t and p of the
// complete second-order analysis and of the cube portion with its curvature check, the
// model's layout, a saturated fit, a model column without variance and a design whose
// columns repeat each other. Reference values computed once by an independent least-squares
// fit in 30-digit arithmetic (mpmath) of the same runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/rsm/rsm_analysis.h"
#include "exp/rsm/sweep.h"
#include "exp/rsm/window_places.h"
#include "modlib/stats/missing_value.h"
#include "tests/exp/rsm/rsm_fixture.h"

namespace {

using namespace design;
using rsm_test::process_runs;
using rsm_test::DataRun;

class Fit : public rsm_test::RsmScreen {
protected:
    // The silent fit of action 3; the coefficient table of m rows.
    bool fit(int analysis, bool interactions = true) {
        call_ = RsmAnalysisCall{};
        call_.action = 3;
        call_.runs = design_spec().runs;
        call_.interactions = interactions ? 1 : 0;
        call_.width_status = 48;
        call_.analysis = int16_t(analysis);
        window_stack_into_design_area();
        return rsm_analysis(call_);
    }
    RsmAnalysisCall call_;
};

// Cell (row, column) of the coefficient table the fit left.
float cell(int row, int column) {
    const int m = design_flag_block().effect_count;
    return module_work_cells()[(column - 1) * m + (row - 1)];
}

struct Estimate {
    double b, se, t, p;
};

void expect_row(int row, const Estimate& e) {
    SCOPED_TRACE("row " + std::to_string(row));
    // The star level 1.414 is a 4-byte real in the data: the last digits differ.
    EXPECT_NEAR(cell(row, 1), e.b, 2e-5 * std::fabs(e.b) + 1e-6);
    EXPECT_NEAR(cell(row, 2), e.se, 1e-4 * e.se);
    EXPECT_NEAR(cell(row, 5), e.t, 1e-4 * std::fabs(e.t));
    EXPECT_NEAR(cell(row, 6), e.p, 1e-3 * e.p + 1e-12);
}

TEST_F(Fit, CompleteAnalysisOfTheProcessExperimentInTwoBlocks) {
    load(process_runs(), 1, 1.414f);
    ASSERT_TRUE(fit(2));
    EXPECT_EQ(call_.width_status, kRsmDone);
    const DesignFlagBlock& f = design_flag_block();
    EXPECT_EQ(f.runs_used, 14);
    EXPECT_EQ(f.effect_count, 6);
    EXPECT_EQ(f.first_linear, 2);
    EXPECT_EQ(f.first_quadratic, 4);
    EXPECT_EQ(f.first_interaction, 6);
    EXPECT_EQ(f.interactions_on, 1);
    EXPECT_NEAR(call_.intercept, 81.8666623225, 2e-5);
    // Cube against star, time, temperature, their squares and their product; 7 df.
    expect_row(1, {-2.22876488094, 0.0436129262601, -51.1033097767, 2.87749881175e-10});
    expect_row(2, {0.932540813663, 0.0576988339652, 16.1622124673, 8.44363166022e-7});
    expect_row(3, {0.577712234547, 0.0576988339652, 10.0125460923, 2.12180815260e-5});
    expect_row(4, {-1.30855544512, 0.0600635718349, -21.7861743008, 1.08323888462e-7});
    expect_row(5, {-0.933442160913, 0.0600635718349, -15.5409032862, 1.10363825191e-6});
    expect_row(6, {0.125, 0.0815923126093, 1.53200707276, 0.169381960472});
}

TEST_F(Fit, CubePortionAloneWithItsCurvatureCheck) {
    load(process_runs(), 1, 1.414f);
    ASSERT_TRUE(fit(1));
    const DesignFlagBlock& f = design_flag_block();
    // The seven runs of the cube block: curvature, time, temperature and their product.
    EXPECT_EQ(f.runs_used, 7);
    EXPECT_EQ(f.effect_count, 4);
    EXPECT_EQ(f.first_linear, 2);
    EXPECT_EQ(f.first_quadratic, 2);
    EXPECT_EQ(f.first_interaction, 4);
    EXPECT_NEAR(call_.intercept, 84.0666666667, 2e-5);
    expect_row(1, {-2.19166666667, 0.158989866903, -13.7849456029, 0.00522129365742});
    expect_row(2, {0.875, 0.104083299973, 8.40672807477, 0.0138562518937});
    expect_row(3, {0.625, 0.104083299973, 6.00480576769, 0.0266304883731});
    expect_row(4, {0.125, 0.104083299973, 1.20096115354, 0.352702221997});
}

TEST_F(Fit, SaturatedFitKeepsItsEstimatesWithoutStandardErrors) {
    // Three cube points and a centre point: with the interaction no degree of freedom is
    // left, so the interaction goes and the fit of curvature and the two factors is exact:
    // b0 = 12 (the centre), then 12 + c - b1 - b2 = 10, 12 + c + b1 - b2 = 14 and
    // 12 + c + b1 + b2 = 20 give b2 = 3, b1 = 2, c = 3.
    load({{{-1, -1}, 1, 10}, {{1, -1}, 1, 14}, {{1, 1}, 1, 20}, {{0, 0}, 1, 12}}, 1, 0.0f);
    ASSERT_TRUE(fit(1));
    const DesignFlagBlock& f = design_flag_block();
    EXPECT_EQ(f.interactions_on, 0);
    EXPECT_EQ(f.interaction_toggle, 0);
    EXPECT_EQ(f.effect_count, 3);
    EXPECT_NEAR(call_.intercept, 12.0, 1e-5);
    const double b[3] = {3, 2, 3};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_NEAR(cell(row, 1), b[row - 1], 1e-5);
        for (int column : {2, 4, 5, 6}) EXPECT_TRUE(modlib::is_missing_real(cell(row, column))) << row;
    }
}

TEST_F(Fit, AModelColumnWithoutVarianceIsReported) {
    // No centre point: the curvature column is 1 throughout.
    start("x");
    load({{{-1, -1}, 1, 10}, {{1, -1}, 1, 14}, {{-1, 1}, 1, 11}, {{1, 1}, 1, 20}}, 1, 0.0f);
    EXPECT_FALSE(fit(1));
    EXPECT_EQ(call_.width_status, kRsmNoColumnVariance);
    const auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back().at(22).substr(0, 74),
              " This design cannot be analyzed because one of the effect vectors shows no");
}

TEST_F(Fit, ColumnsThatRepeatEachOtherCannotBeEstimated) {
    // The second factor always equals the first: first the interactions go, then the fit
    // ends with its message and nothing to plot.
    start("xx");
    load({{{-1, -1}, 1, 10}, {{1, 1}, 1, 14}, {{-1, -1}, 1, 11}, {{1, 1}, 1, 20}, {{0, 0}, 1, 12},
          {{0, 0}, 1, 13}},
         1, 0.0f);
    EXPECT_FALSE(fit(1));
    std::string text;
    for (const auto& s : dumped()) text += s.back() + "\n";
    EXPECT_NE(text.find(" Singular matrix; will try to exclude two-way interactions."), std::string::npos) << text;
    EXPECT_NE(text.find(" Estimation failed; an invalid design was specified. "), std::string::npos) << text;
}

TEST(Sweep, InAndOutAgainGiveTheMatrixBack) {
    // A 3 x 3 positive definite matrix: sweeping pivot 1 gives the regression on column 1
    // (by hand: a22 - a21**2 / a11 = 5 - 4 / 4 = 4, a32 - a31 a21 / a11 = 1 - 2 / 4 = 0.5).
    double a[6] = {4, 2, 5, 1, 1, 3};  // (1,1) (2,1) (2,2) (3,1) (3,2) (3,3)
    const double kept[6] = {4, 2, 5, 1, 1, 3};
    ASSERT_EQ(sweep_in(a, 3, 1), 0);
    EXPECT_DOUBLE_EQ(packed(a, 1, 1), -0.25);
    EXPECT_DOUBLE_EQ(packed(a, 2, 1), 0.5);
    EXPECT_DOUBLE_EQ(packed(a, 2, 2), 4.0);
    EXPECT_DOUBLE_EQ(packed(a, 3, 2), 0.5);
    EXPECT_DOUBLE_EQ(packed(a, 3, 3), 2.75);
    double without = 0;
    ASSERT_EQ(sweep_pivot(a, 3, 1, without), 0);
    EXPECT_DOUBLE_EQ(without, 3.0);
    ASSERT_EQ(sweep_out(a, 3, 1), 0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], kept[i], 1e-12);
    double zero[3] = {0, 0, 1};
    EXPECT_EQ(sweep_in(zero, 2, 1), 1);
    EXPECT_EQ(zero[0], 0.0);
}

}  // namespace
