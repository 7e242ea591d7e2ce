// The analysis of an analysed Latin design from its run means: the level means and standard
// deviations, the factors' sums of squares and the residual of a replicated 4 by 4 Latin
// square against the sums of squares of the raw cases worked out independently (the
// balanced y ~ rows + columns + letters, as aov gives them); a 3 by 3 Greco-Latin square
// without replication leaves no residual, also where rounding would take it below 0; equal
// level means; a level without runs is left
// out of the means and the degrees of freedom; the factors that form the square.
#include <cmath>
#include <vector>

#include "exp/latin/latin_results.h"
#include "tests/exp/latin/latin_fixture.h"

namespace {

using namespace design;
using latin_test::Case;

class LatinAnalysis : public latin_test::LatinScreen {
protected:
    static const LevelStatistics& stats() { return latin_work().stats; }
};

TEST_F(LatinAnalysis, ReplicatedFourByFourSquare) {
    load(4, 3, latin_test::tyre_wear());
    compute_level_statistics();
    const LevelStatistics& s = stats();
    EXPECT_NEAR(latin_grand_mean(), 40.5625, 1e-12);
    EXPECT_NEAR(s.squares[0], 31.375, 1e-9);    // cars
    EXPECT_NEAR(s.squares[1], 20.125, 1e-9);    // positions
    EXPECT_NEAR(s.squares[2], 180.625, 1e-9);   // compounds
    EXPECT_NEAR(s.residual, 33.75, 1e-9);
    EXPECT_EQ(s.residual_df, 22);               // 32 - 3 x 3 - 1
    for (int f = 0; f < 3; ++f) EXPECT_EQ(s.levels[f], 4);
    // Level means and the standard deviations of their run means.
    EXPECT_NEAR(s.mean[0][2], 37.5, 1e-12);
    EXPECT_NEAR(s.spread[0][2], 2.5495097567963922, 1e-12);
    EXPECT_NEAR(s.mean[2][2], 44.125, 1e-12);
    EXPECT_NEAR(s.spread[1][2], 0.6454972243679028, 1e-12);
    EXPECT_NEAR(s.mean[2][0], 39.25, 1e-12);
    EXPECT_NEAR(s.spread[2][0], 4.173328008516305, 1e-12);
    EXPECT_FALSE(s.empty_levels);
}

// The 3 by 3 Greco-Latin square of stored squares 1 and 2.
std::vector<Case> greco_three(const std::vector<double>& y) {
    std::vector<Case> cases;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cases.push_back({{i + 1, j + 1, (i + j) % 3 + 1, (2 * i + j) % 3 + 1}, y[size_t(3 * i + j)]});
    return cases;
}

TEST_F(LatinAnalysis, GrecoLatinSquareOfThreeWithoutReplicationHasNoResidual) {
    load(3, 4, greco_three({12, 15, 11, 14, 19, 13, 10, 16, 17}));
    compute_level_statistics();
    EXPECT_EQ(stats().residual_df, 0);  // 9 - 4 x 2 - 1
    // The four factors take up all 8 degrees of freedom.
    const double total = latin_grand_deviation() * latin_grand_deviation() * 8.0;
    EXPECT_NEAR(stats().squares[0] + stats().squares[1] + stats().squares[2] + stats().squares[3], total, 1e-9);
    EXPECT_NEAR(stats().residual, 0.0, 1e-9);
}

// Without replication the four factors take every degree of freedom: the residual is 0, but
// the total less the factors' sums comes to -4.3E-14 by rounding. It is a residual of 0,
// never a negative sum of squares.
TEST_F(LatinAnalysis, ARoundingBelowZeroIsAResidualOfZero) {
    load(3, 4, greco_three({12.1, 15.3, 11.7, 14.2, 19.9, 13.3, 10.1, 16.6, 17.4}));
    compute_level_statistics();
    const double total = latin_grand_deviation() * latin_grand_deviation() * 8.0;
    double model = 0;
    for (int f = 0; f < 4; ++f) model += stats().squares[f];
    ASSERT_LT(total - model, 0.0);
    EXPECT_GT(total - model, -1e-12);
    EXPECT_EQ(stats().residual, 0.0);
}

TEST_F(LatinAnalysis, FactorWithEqualLevelMeansHasNoSumOfSquares) {
    // Rows differ, columns and letters do not.
    std::vector<Case> cases;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cases.push_back({{i + 1, j + 1, (i + j) % 3 + 1}, 10.0 * (i + 1)});
    load(3, 3, cases);
    compute_level_statistics();
    EXPECT_NEAR(stats().squares[0], 600.0, 1e-9);  // 3 x ((10 - 20)^2 + 0 + 10^2)
    EXPECT_NEAR(stats().squares[1], 0.0, 1e-9);
    EXPECT_NEAR(stats().squares[2], 0.0, 1e-9);
    // Equal run means within a level: standard deviation 0.
    EXPECT_EQ(stats().spread[0][0], 0.0);
}

TEST_F(LatinAnalysis, LevelWithoutRunsIsLeftOutOfTheMeansAndDegreesOfFreedom) {
    // The third factor never takes level 3: two levels, one degree of freedom.
    std::vector<Case> cases;
    const double y[9] = {4, 6, 5, 7, 9, 8, 3, 5, 4};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cases.push_back({{i + 1, j + 1, (i + j) % 2 + 1}, y[3 * i + j]});
    load(3, 3, cases);
    compute_level_statistics();
    const LevelStatistics& s = stats();
    EXPECT_TRUE(s.empty_levels);
    EXPECT_EQ(s.levels[2], 2);
    EXPECT_EQ(s.count[2][2], 0.0);
    // Levels 1 (4, 5, 9, 3, 4) and 2 (6, 7, 8, 5): means 5 and 6.5 about their mean 5.75,
    // times n r = 3.
    EXPECT_NEAR(s.mean[0][2], 5.0, 1e-12);
    EXPECT_NEAR(s.mean[1][2], 6.5, 1e-12);
    EXPECT_NEAR(s.squares[2], 3.0 * 2.0 * 0.75 * 0.75, 1e-12);
    EXPECT_EQ(s.residual_df, 9 - 2 - 2 - 1 - 1);
}

TEST_F(LatinAnalysis, SquareFactorsAreTheFirstPairThatCrossesCompletely) {
    // Factors 1 and 2 repeat their pairs; 1 and 3 cross.
    std::vector<Case> cases;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cases.push_back({{i + 1, (i + j) % 2 + 1, j + 1}, double(i + j)});
    load(3, 3, cases);
    int row = 0, column = 0;
    EXPECT_EQ(find_square_factors(row, column), 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 3);
    // No pair crosses.
    std::vector<Case> none;
    for (int r = 0; r < 9; ++r) none.push_back({{r % 2 + 1, r % 2 + 1, r % 2 + 1}, double(r)});
    load(3, 3, none);
    EXPECT_EQ(find_square_factors(row, column), 1);
}

}  // namespace
