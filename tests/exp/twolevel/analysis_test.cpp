// Effects and analysis of variance of two-level experiments, against least-squares results
// worked out independently (exact rational arithmetic on the model matrices): the demo's full
// 2**4, its half fraction with D = ABC, the 2**4 in four blocks, two blocked designs whose
// blocks confound two-factor interactions, and a saturated model.
#include <cstring>
#include <string>

#include "exp/twolevel/analysis_parts.h"
#include "exp/twolevel/anova_table.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "tests/exp/twolevel/twolevel_fixture.h"

namespace {

using namespace design;
using twolevel_test::kPlantYields;

std::string label(const char* text) {
    std::string s(text, kLabelLength);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// One row of the table as built: label, SS, df, MS, F and p (-1 for a cell without a value).
struct Row {
    const char* label;
    double ss, df, ms, f, p;
};

class Analysis : public twolevel_test::TwoLevelScreen {
protected:
    static double cell(int column, int row) {
        const float v = analysis_cells().anova[column][row];
        return modlib::special_code_single(v) != 0 ? -1.0 : double(v);
    }
    void expect_rows(const AnovaSheet& s, const std::vector<Row>& rows) {
        ASSERT_EQ(s.rows, int(rows.size()));
        for (int r = 0; r < s.rows; ++r) {
            const Row& want = rows[size_t(r)];
            EXPECT_EQ(label(analysis_texts().anova_labels[r]), want.label) << r;
            const double values[5] = {want.ss, want.df, want.ms, want.f, want.p};
            for (int c = 0; c < 5; ++c) {
                if (values[c] < 0) EXPECT_EQ(cell(c, r), -1.0) << want.label << " column " << c;
                else EXPECT_NEAR(cell(c, r), values[c], 2e-6 * std::max(1.0, values[c])) << want.label << " column " << c;
            }
        }
    }
};

constexpr double kNone = -1.0;

TEST_F(Analysis, FullFactorialEffectsAndSumsOfSquares) {
    load(1, 4, kPlantYields);
    const EffectSummary s = compute_effects();
    ASSERT_EQ(s.count, 15);
    EXPECT_EQ(s.balanced, 1);
    const char* const labels[15] = {"A", "B", "C", "D", "AB", "AC", "BC", "AD",
                                    "BD", "CD", "ABC", "ABD", "ACD", "BCD", "ABCD"};
    const double estimates[15] = {21.625, 3.125, 9.875, 14.625, 0.125, -18.125, 2.375, 16.625,
                                  -0.375, -1.125, 1.875, 4.125, -1.625, -2.625, 1.375};
    for (int e = 0; e < 15; ++e) {
        EXPECT_EQ(label(analysis_texts().labels[e]), labels[e]);
        EXPECT_NEAR(analysis_cells().estimate[e], estimates[e], 1e-9) << labels[e];
        EXPECT_NEAR(analysis_cells().sum_of_squares[e], 4 * estimates[e] * estimates[e], 1e-9) << labels[e];
    }
    EXPECT_NEAR(s.total_squares, 5730.9375, 1e-9);
}

TEST_F(Analysis, FullFactorialAnovaWithAndWithoutTheTwoWayInteractions) {
    load(1, 4, kPlantYields);
    const EffectSummary s = compute_effects();
    AnovaSheet main = build_anova_table(s, false);
    expect_rows(main, {{"A", 1870.5625, 1, 1870.5625, 7.9886195, 0.0164775},
                       {"B", 39.0625, 1, 39.0625, 0.1668244, 0.6907879},
                       {"C", 390.0625, 1, 390.0625, 1.6658416, 0.2232845},
                       {"D", 855.5625, 1, 855.5625, 3.6538546, 0.0823303},
                       {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                       {"Residual", 2575.6875, 11, 234.15341, kNone, kNone}});
    EXPECT_EQ(main.flags[1], -8);
    AnovaSheet two = build_anova_table(s, true);
    ASSERT_EQ(two.rows, 12);
    EXPECT_NEAR(cell(3, 0), 73.176039, 1e-4);   // A
    EXPECT_NEAR(cell(4, 5), 0.00082085, 1e-8);  // AC
    EXPECT_EQ(label(analysis_texts().anova_labels[11]), "Residual");
    EXPECT_NEAR(cell(0, 11), 127.8125, 1e-4);
    EXPECT_EQ(cell(1, 11), 5.0);
}

TEST_F(Analysis, HalfFractionLeavesTheWordOfItsRelationWithoutAnEstimate) {
    // D = ABC: the runs of the demo's 2**4 where D is the product of A, B and C.
    load(1, 4, {45, 100, 45, 65, 75, 60, 80, 96});
    const EffectSummary s = compute_effects();
    ASSERT_EQ(s.count, 15);
    EXPECT_DOUBLE_EQ(analysis_cells().estimate[0], 19.0);   // A + BCD
    EXPECT_DOUBLE_EQ(analysis_cells().estimate[5], -18.5);  // AC + BD
    EXPECT_DOUBLE_EQ(analysis_cells().estimate[7], 19.0);   // AD + BC
    EXPECT_EQ(modlib::double_not_missing(analysis_cells().estimate[14]), 0);  // ABCD
    const AnovaSheet a = build_anova_table(s, false);
    ASSERT_EQ(a.rows, 6);
    EXPECT_NEAR(cell(0, 5), 1408.5, 1e-4);
    EXPECT_EQ(cell(1, 5), 3.0);
    EXPECT_NEAR(cell(4, 0), 0.30309846, 1e-6);
}

// The 2**4 in four blocks (ABD, ACD, and their product BC), the demo's yields shifted by
// 0, 4, -6 and 10 in blocks 1 to 4.
TEST_F(Analysis, FourBlocksTakeThreeDegreesOfFreedomAndTheirInteractionStaysOut) {
    TwoLevelParameters p;
    ASSERT_EQ(generate_twolevel_design(4, 4, 16, p), 0);
    const int shift[5] = {0, 0, 4, -6, 10};
    std::vector<double> y;
    for (int r = 0; r < 16; ++r) y.push_back(kPlantYields[size_t(r)] + shift[twolevel_work().block[r]]);
    load(4, 4, y);
    const EffectSummary s = compute_effects();
    EXPECT_NEAR(s.block_squares, 629.1875, 1e-9);
    AnovaSheet main = build_anova_table(s, false);
    ASSERT_EQ(main.rows, 7);
    EXPECT_EQ(label(analysis_texts().anova_labels[0]), "Blocks");
    EXPECT_EQ(cell(1, 0), 3.0);
    EXPECT_NEAR(cell(4, 0), 0.58959292, 1e-6);
    EXPECT_NEAR(cell(0, 6), 2474.5, 1e-3);
    EXPECT_EQ(cell(1, 6), 8.0);
    AnovaSheet two = build_anova_table(s, true);
    expect_rows(two, {{"Blocks", 629.1875, 3, 209.72917, 12.791614, 0.0324150},
                      {"A", 1870.5625, 1, 1870.5625, 114.08767, 0.0017542},
                      {"B", 39.0625, 1, 39.0625, 2.3824651, 0.2203926},
                      {"C", 390.0625, 1, 390.0625, 23.790343, 0.0164727},
                      {"D", 855.5625, 1, 855.5625, 52.181703, 0.0054703},
                      {"AB", 0.0625, 1, 0.0625, 0.0038119, 0.9546523},
                      {"AC", 1314.0625, 1, 1314.0625, 80.146125, 0.0029409},
                      {"AD", 1105.5625, 1, 1105.5625, 67.429479, 0.0037799},
                      {"BD", 0.5625, 1, 0.5625, 0.0343075, 0.8648692},
                      {"CD", 5.0625, 1, 5.0625, 0.3087675, 0.6171879},
                      {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                      {"Residual", 49.1875, 3, 16.395833, kNone, kNone},
                      {"BC=Blocks", kNone, kNone, kNone, kNone, kNone}});
}

// Blocks from AB: with the two-way model the interaction was counted twice before.
TEST_F(Analysis, InteractionConfoundedWithBlocksIsNotCountedTwice) {
    load(2, 2, {10, 14, 11, 20, 12, 15, 9, 22});
    const EffectSummary s = compute_effects();
    AnovaSheet two = build_anova_table(s, true);
    expect_rows(two, {{"Blocks", 28.125, 1, 28.125, 17.307692, 0.0141423},
                      {"A", 105.125, 1, 105.125, 64.692308, 0.0012971},
                      {"B", 15.125, 1, 15.125, 9.3076923, 0.0379966},
                      {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                      {"Residual", 6.5, 4, 1.625, kNone, kNone},
                      {"AB=Blocks", kNone, kNone, kNone, kNone, kNone}});
    // 2**3 in four blocks: all three interactions go with the blocks.
    load(4, 3, {5, 9, 6, 12, 7, 11, 4, 15});
    const AnovaSheet three = build_anova_table(compute_effects(), true);
    ASSERT_EQ(three.rows, 9);
    EXPECT_NEAR(cell(0, 5), 3.125, 1e-6);
    EXPECT_EQ(cell(1, 5), 1.0);
    EXPECT_NEAR(cell(3, 1), 25.0, 1e-4);
    EXPECT_NEAR(cell(4, 1), 0.12566592, 1e-6);
    for (int r = 6; r < 9; ++r) EXPECT_NE(label(analysis_texts().anova_labels[r]).find("=Blocks"), std::string::npos);
}

TEST_F(Analysis, SaturatedModelHasNoTestAndSaysSo) {
    load(1, 2, {45, 71, 48, 65});
    const EffectSummary s = compute_effects();
    AnovaSheet two = build_anova_table(s, true);
    // A = 68 - 46.5, B = 56.5 - 58, AB = 55 - 59.5; each SS is N/4 times its square.
    expect_rows(two, {{"A", 462.25, 1, 462.25, kNone, kNone},
                      {"B", 2.25, 1, 2.25, kNone, kNone},
                      {"AB", 20.25, 1, 20.25, kNone, kNone},
                      {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                      {"Residual", 0.0, 0, kNone, kNone, kNone}});
    anova_sheet_call(two, 56);
    EXPECT_EQ(std::string(analysis_texts().heading_first[3], 8), " no dfE ");
}

// The demo's 2**4 with its last run (+ + + +) replaced by the first (- - - -) again, at
// 47: the columns are no longer orthogonal, and the contrasts' squares leave -708.369 for
// the error of the two-way model (2664.381 for the main effects). The rows are what each
// adds after all the others, from an exact rational least-squares fit of the model's
// columns; F and p from that fit's error.
TEST_F(Analysis, UnbalancedRunsTakeTheirSumsOfSquaresFromTheFit) {
    std::vector<double> y = kPlantYields;
    y[15] = 47;
    load(1, 4, y);
    for (int f = 0; f < 4; ++f) twolevel_work().matrix[f][15] = -1;
    const EffectSummary s = compute_effects();
    EXPECT_EQ(s.balanced, 0);
    AnovaSheet main = build_anova_table(s, false);
    EXPECT_TRUE(main.adjusted);
    expect_rows(main, {{"A", 1775.9426913, 1, 1775.9426913, 7.5887739, 0.0187301},
                       {"B", 29.6640027, 1, 29.6640027, 0.1267571, 0.7285526},
                       {"C", 354.7705601, 1, 354.7705601, 1.5159687, 0.2439059},
                       {"D", 798.4672814, 1, 798.4672814, 3.4119275, 0.0917777},
                       {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                       {"Residual", 2574.2458333, 11, 234.0223485, kNone, kNone}});
    AnovaSheet two = build_anova_table(s, true);
    expect_rows(two, {{"A", 1466.1125646, 1, 1466.1125646, 59.0215849, 0.0005957},
                      {"B", 19.6707041, 1, 19.6707041, 0.7918874, 0.4142909},
                      {"C", 281.8218669, 1, 281.8218669, 11.3453589, 0.0199269},
                      {"D", 649.2288437, 1, 649.2288437, 26.1361346, 0.0037311},
                      {"AB", 0.1361111, 1, 0.1361111, 0.0054795, 0.9438620},
                      {"AC", 1224.7111111, 1, 1224.7111111, 49.3034386, 0.0009038},
                      {"BC", 15.2111111, 1, 15.2111111, 0.6123567, 0.4693227},
                      {"AD", 957.1361111, 1, 957.1361111, 38.5316187, 0.0015849},
                      {"BD", 1.7361111, 1, 1.7361111, 0.0698910, 0.8020468},
                      {"CD", 7.5111111, 1, 7.5111111, 0.3023763, 0.6060564},
                      {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                      {"Residual", 124.2013889, 5, 24.8402778, kNone, kNone}});
    anova_sheet_call(two, 56);
    EXPECT_EQ(std::string(analysis_texts().heading_first[0], 8), "adjusted");
    // A balanced design keeps the contrasts: no such heading.
    load(1, 4, kPlantYields);
    AnovaSheet plain = build_anova_table(compute_effects(), true);
    EXPECT_FALSE(plain.adjusted);
    anova_sheet_call(plain, 56);
    EXPECT_EQ(std::string(analysis_texts().heading_first[0], 8), "        ");
}

// A 2**3 in two blocks (ABC), its last run (+ + +, block 2) replaced by - - - in block 2:
// the blocks are adjusted for the effects and the effects for the blocks (subtraction would
// give the error 7.6 on 3 df).
TEST_F(Analysis, UnbalancedBlocksAreAdjustedToo) {
    load(1, 3, {5, 9, 6, 12, 7, 11, 4, 6}, {1, 2, 2, 1, 2, 1, 1, 2});
    twolevel_parameters().blocks = 2;
    for (int f = 0; f < 3; ++f) twolevel_work().matrix[f][7] = -1;
    const EffectSummary s = compute_effects();
    AnovaSheet main = build_anova_table(s, false);
    expect_rows(main, {{"Blocks", 0.2461538, 1, 0.2461538, 0.0769231, 0.7995251},
                       {"A", 45.0666667, 1, 45.0666667, 14.0833333, 0.0330533},
                       {"B", 0.0666667, 1, 0.0666667, 0.0208333, 0.8943849},
                       {"C", 0.0666667, 1, 0.0666667, 0.0208333, 0.8943849},
                       {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                       {"Residual", 9.6, 3, 3.2, kNone, kNone}});
}

// A 2**2 whose run + + is missing and - - stands twice (10 and 12): with the interaction the
// three columns span only three points, so none adds anything after the others and their
// rows stay without values; the error is the repeated run's, 2 on 1 df. Main effects only: A
// adds 6 after B, B nothing; F(A) = 3 on 1 and 1 df, p = 1 - 2/pi atan(sqrt 3) = 1/3.
TEST_F(Analysis, ColumnsThatTheOthersSpanKeepTheirRowsWithoutValues) {
    load(1, 2, {10, 14, 11, 12});
    twolevel_work().matrix[0][3] = twolevel_work().matrix[1][3] = -1;
    const EffectSummary s = compute_effects();
    expect_rows(build_anova_table(s, false),
                {{"A", 6, 1, 6, 3, 1.0 / 3.0},
                 {"B", 0, 1, 0, 0, 1.0},
                 {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                 {"Residual", 2, 1, 2, kNone, kNone}});
    expect_rows(build_anova_table(s, true),
                {{"A", kNone, kNone, kNone, kNone, kNone},
                 {"B", kNone, kNone, kNone, kNone, kNone},
                 {"AB", kNone, kNone, kNone, kNone, kNone},
                 {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", kNone, kNone, kNone, kNone, kNone},
                 {"Residual", 2, 1, 2, kNone, kNone}});
}

TEST_F(Analysis, UnequalRunsAtTheTwoLevelsClearTheBalancedFlag) {
    load(1, 2, {45, 71, 48, 65, 50, 60, 52, 58});
    twolevel_work().matrix[0][7] = -1;  // a run that data put at the other level of A
    EXPECT_EQ(compute_effects().balanced, 0);
}

TEST_F(Analysis, TenAndElevenFactorsStopAtFourFactorInteractions) {
    EXPECT_EQ(effect_count(9), 511);
    EXPECT_EQ(effect_count(10), 385);
    EXPECT_EQ(effect_count(11), 561);
}

}  // namespace
