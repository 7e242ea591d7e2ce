// The start of a gage study's analysis: the cases of the data file put into the cells of
// their operator, part and trial codes (a file in design order by the guess, any other
// order by the search), duplicates, weights, skipped codes, the balance and variance
// checks, and the grand mean and standard deviation against a hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "modlib/stats/missing_value.h"
#include "pro/gage/gage_analysis.h"
#include "pro/gage/gage_study.h"
#include "pro/gage/gage_tables.h"
#include "tests/pro/gage/high_resolution_study.h"
#include "tests/pro/process_screen.h"

namespace {

using namespace process;
using pro_test::PlanData;
using pro_test::Value;

// Cases of (operator, part, trial, measure).
PlanData study_file(const std::vector<std::vector<Value>>& rows) {
    PlanData d;
    d.names = {"OPER", "PART", "TRIAL", "Y"};
    d.rows = rows;
    return d;
}

// 2 operators (codes 7, 9) x 3 parts (codes 1 to 3) x 2 trials in design order: y = 10 o +
// p + t / 10 with o and p the level numbers.
std::vector<std::vector<Value>> design_rows() {
    std::vector<std::vector<Value>> rows;
    for (int o = 1; o <= 2; ++o)
        for (int t = 1; t <= 2; ++t)
            for (int p = 1; p <= 3; ++p)
                rows.push_back({o == 1 ? 7.0 : 9.0, double(p), double(t), 10.0 * o + p + t / 10.0});
    return rows;
}

class GageAnalysis : public pro_test::ProcessScreen {
protected:
    // The roles 1 to 4 and the codes of the study (operators 7 and 9 unless given, parts 1 to
    // `parts`, trials 1 and 2), trials optional.
    RRInitResult analyse(const PlanData& d, bool trials = true, std::vector<int16_t> operators = {7, 9},
                         int parts = 3) {
        EXPECT_TRUE(open_data(d, "GAGE.QRX"));
        RRStudy& s = rr_study();
        s.mode = kAnalyseStudy;
        s.operator_variable = 1;
        s.part_variable = 2;
        s.trial_variable = 3;
        s.measure_variable = 4;
        s.operator_chosen = s.part_chosen = s.measure_chosen = 1;
        s.trial_chosen = trials ? 1 : 0;
        RRCodeTable& c = rr_codes();
        c.count[0] = int16_t(operators.size());
        for (size_t k = 0; k < operators.size(); ++k) c.code[0][k] = operators[k];
        c.count[1] = int16_t(parts);
        for (int k = 0; k < parts; ++k) c.code[1][k] = int16_t(k + 1);
        c.count[2] = trials ? 2 : 0;
        c.code[2][0] = 1;
        c.code[2][1] = 2;
        return rr_init_analysis();
    }
    static float cell(int o, int t, int p) {
        const RRStudy& s = rr_study();
        return rr_cells().measurement[rr_cell_number(o, t, p, s.parts, s.trials) - 1];
    }
};

TEST_F(GageAnalysis, AFileInDesignOrderFillsEveryCell) {
    const RRInitResult r = analyse(study_file(design_rows()));
    EXPECT_EQ(r.status, kStudyReady);
    EXPECT_EQ(r.duplicate, 0);
    const RRStudy& s = rr_study();
    EXPECT_EQ(s.operators, 2);
    EXPECT_EQ(s.parts, 3);
    EXPECT_EQ(s.trials, 2);
    const RRCellArray& c = rr_cells();
    EXPECT_EQ(c.filled, 12);
    EXPECT_EQ(c.copies, 12);
    EXPECT_FLOAT_EQ(cell(2, 1, 3), 23.1f);
    EXPECT_EQ(c.index[kOperatorFactor][7], 2);
    EXPECT_EQ(c.index[kTrialFactor][7], 1);
    EXPECT_EQ(c.index[kPartFactor][7], 2);
    // Mean 10 * 1.5 + 2 + 0.15 = 17.15; the values 10 o + p + t/10 have the variance
    // 100 * 0.25 * 12/11 + (2/3) * 12/11 + 0.0025 * 12/11 (the three parts add up).
    EXPECT_NEAR(c.grand_mean, 17.15, 1e-5);
    EXPECT_NEAR(c.sd, std::sqrt((25.0 + 2.0 / 3.0 + 0.0025) * 12.0 / 11.0), 1e-5);
}

TEST_F(GageAnalysis, TheSameFileReversedGivesTheSameCells) {
    std::vector<std::vector<Value>> rows = design_rows();
    std::reverse(rows.begin(), rows.end());
    ASSERT_EQ(analyse(study_file(rows)).status, kStudyReady);
    EXPECT_FLOAT_EQ(cell(2, 1, 3), 23.1f);
    EXPECT_FLOAT_EQ(cell(1, 2, 1), 11.2f);
    EXPECT_NEAR(rr_cells().grand_mean, 17.15, 1e-5);
}

TEST_F(GageAnalysis, ADuplicateCaseIsIgnoredAndReported) {
    std::vector<std::vector<Value>> rows = design_rows();
    rows.push_back({7.0, 2.0, 1.0, 99.0});
    const RRInitResult r = analyse(study_file(rows));
    EXPECT_EQ(r.status, kStudyReady);
    EXPECT_EQ(r.duplicate, 1);
    EXPECT_FLOAT_EQ(cell(1, 1, 2), 12.1f);
}

TEST_F(GageAnalysis, AWeightOfThreeFillsItsCellOnce) {
    PlanData d = study_file(design_rows());
    d.names.push_back("W");
    for (auto& row : d.rows) row.push_back(1.0);
    d.rows[0].back() = 3.0;
    ASSERT_TRUE(open_data(d, "GAGE.QRX"));
    modlib::WeightState& w = modlib::weight_state();
    w.on = 1;
    w.variable = 5;
    const RRInitResult r = analyse(d);
    w.on = 0;
    EXPECT_EQ(r.status, kStudyReady);
    EXPECT_EQ(r.duplicate, 1);
    EXPECT_EQ(rr_cells().copies, 14);
    EXPECT_DOUBLE_EQ(rr_cells().distinct_cases, 12.0);
}

TEST_F(GageAnalysis, WithoutATrialVariableEachOperatorAndPartIsOneCell) {
    std::vector<std::vector<Value>> rows;
    for (int o : {7, 9})
        for (int p = 1; p <= 3; ++p) rows.push_back({double(o), double(p), 1.0, double(o + p)});
    rows.push_back({7.0, 1.0, 2.0, 50.0});  // a second case of (7, 1)
    const RRInitResult r = analyse(study_file(rows), false);
    EXPECT_EQ(r.status, kStudyReady);
    EXPECT_EQ(r.duplicate, 1);
    EXPECT_EQ(rr_study().trials, 1);
    EXPECT_EQ(rr_codes().code[kTrialFactor][0], 1);
    EXPECT_EQ(rr_cells().filled, 6);
    EXPECT_FLOAT_EQ(cell(1, 1, 1), 8.0f);
}

TEST_F(GageAnalysis, CasesWithUnusableCodesAreSkippedAndTheEmptyCellNamed) {
    // A part coded 2.5, operator 40000, a missing trial and a missing measurement leave their cells
    // empty; the first empty cell in cell order is operator 1, trial 1, part 2 (cell 2).
    struct Case {
        const char* what;
        std::vector<Value> row;
    };
    const Case cases[] = {
        {"a fractional code", {7.0, 2.5, 1.0, 12.1}},
        {"a code beyond 32000", {40000.0, 2.0, 1.0, 12.1}},
        {"a missing code", {7.0, 2.0, std::nullopt, 12.1}},
        {"a missing measurement", {7.0, 2.0, 1.0, std::nullopt}},
        {"a huge measurement", {7.0, 2.0, 1.0, 2e30}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Value>> rows = design_rows();
        rows[1] = c.row;
        const RRInitResult r = analyse(study_file(rows));
        EXPECT_EQ(r.status, kStudyCellsEmpty) << c.what;
        EXPECT_EQ(r.first_empty_cell, 2) << c.what;
        EXPECT_EQ(rr_cells().filled, 11) << c.what;
        // The empty cell holds no number: it is never taken as 0.
        EXPECT_TRUE(modlib::is_missing_real(cell(1, 1, 2))) << c.what;
    }
}

// Measurements near 1E6 that differ from the 6th digit on, in a file of 8-byte values. The cells
// keep them in 4 bytes (1000000.05 becomes 1000000.0625), and the whole analysis works on
// those: its grand mean, standard deviation and every sum of squares as exact rational
// arithmetic gives them for the 4-byte values (a short script), the components adding up to
// the total. Taken from the file's 8 bytes, the total would not match its parts and two
// interactions would come out negative.
TEST_F(GageAnalysis, HighResolutionValuesGiveTheAnovaOfTheValuesKept) {
    const PlanData d = pro_test::high_resolution_study();
    ASSERT_EQ(analyse(d, true, {1, 2, 3}, 5).status, kStudyReady);
    const RRCellArray& c = rr_cells();
    EXPECT_EQ(c.measurement[0], 1000000.0625f);
    EXPECT_NEAR(c.grand_mean, 1000007.64375, 1e-9);
    EXPECT_NEAR(c.sd, 5.92445595312, 1e-10);
    const RRAnova a = rr_anova_table(c.measurement, 3, 5, 2, c.grand_mean, c.sd);
    const double ss[9] = {1.42578125, 1016.25833333, 0.001171875, 0.0729166666667, 0.00703125,
                          0.00729166666667, 0.103645833333, 0, 1017.87617187};
    double sum = 0;
    for (int r = 0; r < 9; ++r) {
        if (r == 7) continue;
        EXPECT_NEAR(a.ss[r], ss[r], 1e-8 * ss[8]) << r;
        if (r < 7) sum += a.ss[r];
    }
    EXPECT_NEAR(sum, a.ss[8], 1e-9 * ss[8]);
}

TEST_F(GageAnalysis, EqualMeasuresHaveNoVariance) {
    std::vector<std::vector<Value>> rows = design_rows();
    for (auto& row : rows) row[3] = 5.0;
    EXPECT_EQ(analyse(study_file(rows)).status, kStudyNoVariance);
}

}  // namespace
