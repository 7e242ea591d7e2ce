// The signal-to-noise pass over a data file: the S/N of each problem type for small
// hand-worked runs (expected values from Python's math.log10 on the same numbers), the
// accumulation counts, replicates and the dependent variables' statistics, the weights, the
// invalid factor codes, the result codes of the Part's guards, and a fraction defective of
// 0 or 1, which has no finite S/N and is reported for its run.
#include <cmath>

#include "exp/robust/sn_ratios.h"
#include "tests/exp/robust/robust_fixture.h"

namespace {

using namespace design;
using namespace robust_test;
using testing_support::DataColumn;

// Tests refer to these columns by position counted from 1, so the factors are {1, 2} and the two
// response values of a case are {3, 4}.
const std::vector<DataColumn> kTwoFactorsTwoValues = {{"A", 2, 0}, {"B", 2, 0}, {"Y1", 8, 3}, {"Y2", 8, 3}};

// The four runs of two two-level factors with two values each.
Rows four_runs(const std::vector<std::pair<double, double>>& y) {
    // The index wraps after four, so a fifth pair is another observation of run (1, 1), and a list
    // of three pairs leaves out run (2, 2). Tests get replicates or missing runs simply from the
    // length of the list.
    const double a[4] = {1, 1, 2, 2}, b[4] = {1, 2, 1, 2};
    Rows rows;
    for (size_t r = 0; r < y.size(); ++r) rows.push_back({a[r % 4], b[r % 4], y[r].first, y[r].second});
    return rows;
}

class SnRatios : public RobustScreen {
protected:
    // The pass leaves its details in shared tables that the tests read afterwards through
    // robust_run_table() and its neighbours. A test that runs more than one pass must finish its
    // checks on the first and call close_all_units() before the next.
    SnPass run(const std::vector<DataColumn>& columns, const Rows& rows, const std::vector<int>& factors,
               const std::vector<int>& dependents, int type, int value_size = 4) {
        open_data(columns, rows, factors, dependents, type, value_size);
        return compute_sn_ratios();
    }
    SnPass run_two(const std::vector<std::pair<double, double>>& y, int type) {
        return run(kTwoFactorsTwoValues, four_runs(y), {1, 2}, {3, 4}, type);
    }
    // Takes the run number as the pass reports it, counted from 1, while the table is indexed from
    // 0.
    static double sn(int r) { return robust_run_table().run_sn[r - 1]; }
};

// The expected values are in run order. Runs are numbered as their factor codes first appear, so
// with four_runs() entry i of y belongs to expected[i].
struct TypeCase {
    int type;
    std::vector<std::pair<double, double>> y;
    double expected[4];
};

TEST_F(SnRatios, EachProblemTypeTurnsTheValuesOfAnObservationIntoItsSn) {
    // Traced for run 1. User defined is the plain mean, (1 + 2) / 2 = 1.5. Smaller is -10 log10((1
    // + 4) / 2) = -3.979, larger is -10 log10((1 + 1/4) / 2) = 2.041. For the values 1 and 3 the
    // mean is 2 and the variance 2, so nominal gives 10 log10(4 / 2) = 3.010 and signed target
    // gives -10 log10(2) = -3.010.
    const std::vector<TypeCase> cases = {
        {kUserDefined, {{1, 2}, {2, 2}, {1, 3}, {0.5, 1}}, {1.5, 2.0, 2.0, 0.75}},
        {kSmallerBetter, {{1, 2}, {2, 2}, {1, 3}, {0.5, 1}},
         {-3.979400086720376, -6.020599913279624, -6.989700043360188, 2.041199826559248}},
        {kLargerBetter, {{1, 2}, {2, 2}, {1, 3}, {0.5, 1}},
         {2.041199826559248, 6.020599913279624, 2.55272505103306, -3.979400086720376}},
        {kNominalBest, {{1, 3}, {2, 5}, {4, 5}, {1, 1.5}},
         {3.010299956639812, 4.349235749252076, 16.074550232146684, 10.969100130080564}},
        {kSignedTarget, {{1, 3}, {2, 5}, {4, 5}, {1, 1.5}},
         {-3.010299956639812, -6.532125137753438, 3.010299956639812, 9.030899869919436}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        const SnPass pass = run_two(c.y, c.type);
        // Stops here on any other result, since the tables checked below would then not hold a
        // finished pass.
        ASSERT_EQ(pass.result, kSnDone);
        EXPECT_EQ(pass.invalid_codes, 0);
        EXPECT_EQ(orthogonal_array_catalog().runs, 4);
        EXPECT_EQ(orthogonal_array_catalog().factors, 2);
        EXPECT_EQ(robust_request().replicates, 1);
        for (int r = 1; r <= 4; ++r) EXPECT_NEAR(sn(r), c.expected[r - 1], 1e-9) << r;
        // The ETA of all observations: their mean and standard deviation.
        double mean = 0, squares = 0;
        for (double e : c.expected) mean += e / 4;
        for (double e : c.expected) squares += (e - mean) * (e - mean);
        // Index 2 follows the two dependent variables at 0 and 1. With one replicate each run has
        // a single ETA, so the expected S/N values themselves supply the mean, and the standard
        // deviation divides by 4 - 1 = 3.
        EXPECT_NEAR(robust_run_table().dependent_mean[2], mean, 1e-9);
        EXPECT_NEAR(robust_run_table().dependent_sd[2], std::sqrt(squares / 3), 1e-9);
        modlib::close_all_units();
    }
}

// The S/N is 10 log10((1 - p) / p): p = 0.2 gives 10 log10(4) = 6.021, p = 0.5 gives 0, and p
// above one half turns negative, as 0.75 gives 10 log10(1/3) = -4.771.
TEST_F(SnRatios, FractionDefectiveTakesOneProportion) {
    const Rows rows = {{1, 1, 0.2}, {1, 2, 0.5}, {2, 1, 0.1}, {2, 2, 0.75}};
    const SnPass pass = run({{"A", 2, 0}, {"B", 2, 0}, {"P", 8, 3}}, rows, {1, 2}, {3}, kFractionDefective);
    ASSERT_EQ(pass.result, kSnDone);
    const double expected[4] = {6.020599913279624, 0.0, 9.542425094393248, -4.771212547196624};
    // The proportions as 4-byte reals of the file: 0.2 is 0.2000000030.
    for (int r = 1; r <= 4; ++r) EXPECT_NEAR(sn(r), expected[r - 1], 1e-6);
}

TEST_F(SnRatios, AFractionDefectiveOfZeroOrOneIsNotComputableForItsRun) {
    // Both ends fail in the same formula: p = 0 divides by zero, and p = 1 takes the logarithm of
    // zero. The bad value sits in the third row, which is both run 3 and case 3.
    for (double p : {0.0, 1.0}) {
        const Rows rows = {{1, 1, 0.2}, {1, 2, 0.5}, {2, 1, p}, {2, 2, 0.75}};
        const SnPass pass = run({{"A", 2, 0}, {"B", 2, 0}, {"P", 8, 3}}, rows, {1, 2}, {3}, kFractionDefective);
        EXPECT_EQ(pass.result, kSnNotComputable) << p;
        EXPECT_EQ(pass.run, 3);
        EXPECT_EQ(pass.case_number, 3);
        EXPECT_EQ(sn_result_message(pass), " S/N not computable for run 3 (case 3): p = 0 or p = 1. ");
        // Run 3 is checked too: its entry must stay a finite number even though no S/N could be
        // computed for it.
        EXPECT_TRUE(std::isfinite(sn(1)) && std::isfinite(sn(2)) && std::isfinite(sn(3)));
        modlib::close_all_units();
    }
}

TEST_F(SnRatios, AccumulationKeepsTheCumulativeCountsAndTheTotals) {
    const Rows rows = {{1, 1, 3, 5}, {1, 2, 0, 2}, {2, 1, 1, 1}, {2, 2, 4, 0}};
    const SnPass pass = run(kTwoFactorsTwoValues, rows, {1, 2}, {3, 4}, kAccumulation);
    ASSERT_EQ(pass.result, kSnDone);
    const auto& t = robust_run_table();
    // For this type the run's S/N slot holds the total count. Run 1 has counts 3 and 5, so its
    // cumulative counts are 3 and 8, and 8 is also the total. The last interval therefore repeats
    // the totals.
    const double totals[4] = {8, 2, 2, 4};
    const double first[4] = {3, 0, 1, 4};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(sn(r), totals[r - 1]);
        EXPECT_EQ(t.interval_cumulative[0][r - 1], float(first[r - 1]));
        EXPECT_EQ(t.interval_cumulative[1][r - 1], float(totals[r - 1]));
    }
    // Equal totals have no variance, which an accumulation analysis accepts.
    modlib::close_all_units();
    // Each run totals 2 here. Under kUserDefined, identical ETA values end the pass with
    // kSnNoVariance.
    EXPECT_EQ(run(kTwoFactorsTwoValues, {{1, 1, 1, 1}, {1, 2, 2, 0}, {2, 1, 0, 2}, {2, 2, 1, 1}}, {1, 2}, {3, 4},
                  kAccumulation).result,
              kSnDone);
}

TEST_F(SnRatios, ReplicatesAndTheStatisticsOfTheDependentVariables) {
    // Every run twice; Y1 and Y2 means and standard deviations over the eight cases.
    const std::vector<std::pair<double, double>> y = {{1, 2}, {2, 2}, {1, 3}, {0.5, 1},
                                                      {3, 2}, {2, 4}, {1, 1}, {1.5, 1}};
    const SnPass pass = run_two(y, kUserDefined);
    ASSERT_EQ(pass.result, kSnDone);
    EXPECT_EQ(robust_request().replicates, 2);
    EXPECT_EQ(design_case_block().valid_cases, 8);
    // Pairs 1 and 5 both belong to run 1. Their ETA values 1.5 and 2.5 are averaged to 2.0, while
    // run 4 averages 0.75 and 1.25 to 1.0.
    EXPECT_DOUBLE_EQ(sn(1), (1.5 + 2.5) / 2);
    EXPECT_DOUBLE_EQ(sn(4), (0.75 + 1.25) / 2);
    const auto& t = robust_run_table();
    EXPECT_DOUBLE_EQ(t.dependent_mean[0], 12.0 / 8);
    EXPECT_NEAR(t.dependent_sd[0], 0.8017837257372732, 1e-12);  // statistics.stdev
    EXPECT_DOUBLE_EQ(t.dependent_mean[1], 16.0 / 8);
    EXPECT_NEAR(t.dependent_sd[1], 1.0690449676496976, 1e-12);
}

TEST_F(SnRatios, WeightsRepeatACaseAndDoublePrecisionValuesAreRead) {
    // Weight 2.5 counts three times, 1.5 once: run 1 has three observations, so the runs
    // are unequal.
    const std::vector<DataColumn> columns = {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 3}, {"W", 4, 1}};
    const Rows rows = {{1, 1, 1, 2.5}, {1, 2, 2, 1.5}, {2, 1, 3, 1}, {2, 2, 5, 1}};
    modlib::weight_state().on = 1;
    modlib::weight_state().variable = 4;
    open_data(columns, rows, {1, 2}, {3}, kUserDefined, 8);
    // Set again after opening, so that weighting by column 4 is in force when the pass starts,
    // whatever open_data() left in the shared state.
    modlib::weight_state().on = 1;
    modlib::weight_state().variable = 4;
    const SnPass pass = compute_sn_ratios();
    EXPECT_EQ(pass.result, kSnUnequalRuns);
    EXPECT_EQ(robust_run_table().run_replicates[0], 3);
    EXPECT_EQ(robust_run_table().run_replicates[1], 1);
    // The repeats add up to 3 + 1 + 1 + 1 = 6, from a file of four rows.
    EXPECT_EQ(design_case_block().cases_passed, 6);
    EXPECT_EQ(design_case_block().cases_used, 4.0);
}

TEST_F(SnRatios, InvalidFactorCodesLeaveTheCaseOut) {
    // 0, 10, 2.5 and a missing value are no codes; the clean runs still give a result.
    Rows rows = four_runs({{1, 2}, {2, 2}, {1, 3}, {0.5, 1}});
    // If any of these four rows were kept, its factor codes would form a fifth run, and the checks
    // for four runs and four valid cases would fail.
    rows.push_back({0.0, 1.0, 7.0, 7.0});
    rows.push_back({1.0, 10.0, 7.0, 7.0});
    rows.push_back({2.5, 1.0, 7.0, 7.0});
    rows.push_back({std::nullopt, 1.0, 7.0, 7.0});
    const SnPass pass = run(kTwoFactorsTwoValues, rows, {1, 2}, {3, 4}, kUserDefined);
    EXPECT_EQ(pass.result, kSnDone);
    // Four rows have bad codes but the value is 1, so this is a flag and not a count.
    EXPECT_EQ(pass.invalid_codes, 1);
    EXPECT_EQ(orthogonal_array_catalog().runs, 4);
    EXPECT_EQ(design_case_block().valid_cases, 4);
    // The factors are read from the last: the case with A = 2.5 raised B's count first.
    EXPECT_EQ(robust_run_table().factor_levels[0], 2);
    EXPECT_EQ(robust_run_table().factor_levels[1], 2);
    // A missing response leaves the case out silently.
    modlib::close_all_units();
    rows = four_runs({{1, 2}, {2, 2}, {1, 3}, {0.5, 1}});
    rows.push_back({1.0, 1.0, std::nullopt, 3.0});
    const SnPass quiet = run(kTwoFactorsTwoValues, rows, {1, 2}, {3, 4}, kUserDefined);
    EXPECT_EQ(quiet.result, kSnDone);
    // A missing response does not raise the flag, unlike the missing factor value above.
    EXPECT_EQ(quiet.invalid_codes, 0);
    EXPECT_EQ(design_case_block().valid_cases, 4);
}

struct GuardCase {
    const char* what;
    int type;
    std::vector<std::pair<double, double>> y;
    int16_t result;
};

TEST_F(SnRatios, TheGuardsOfThePassGiveTheirCodes) {
    // The ETA values of the identical case are all 2. A zero spread leaves the nominal ratio
    // without a divisor, all zeros leave smaller-better with the logarithm of zero, and one zero
    // breaks the reciprocal in larger-better. Five pairs wrap round to run 1 again, which
    // accumulation refuses. Nine pairs give run 1 three observations and runs 2 to 4 two each.
    const std::vector<GuardCase> cases = {
        {"three observations", kUserDefined, {{1, 2}, {2, 2}, {1, 3}}, kSnTooFewCases},
        {"equal values within each observation", kNominalBest, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, kSnInvalidRange},
        {"all values zero", kSmallerBetter, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, kSnInvalidRange},
        {"a zero value", kLargerBetter, {{1, 2}, {0, 2}, {1, 3}, {1, 1}}, kSnInvalidRange},
        {"identical ETA", kUserDefined, {{1, 3}, {2, 2}, {3, 1}, {0, 4}}, kSnNoVariance},
        {"a negative count", kAccumulation, {{1, 2}, {-1, 2}, {1, 3}, {1, 1}}, kSnInvalidRange},
        {"a run twice", kAccumulation, {{1, 2}, {2, 2}, {1, 3}, {1, 1}, {1, 1}}, kSnRepeatedRun},
        {"two runs twice, one thrice", kUserDefined,
         {{1, 2}, {2, 2}, {1, 3}, {1, 1}, {1, 5}, {2, 7}, {3, 3}, {1, 4}, {2, 2}}, kSnUnequalRuns},
    };
    for (const GuardCase& c : cases) {
        EXPECT_EQ(run_two(c.y, c.type).result, c.result) << c.what;
        modlib::close_all_units();
    }
    EXPECT_EQ(sn_result_message({0, kSnTooManyRuns, 0, 0}), " Too many different different runs/experiments; max=100.");
    EXPECT_EQ(sn_result_message({0, kSnNoVariance, 0, 0}), " No variance; all values are the same. ");
}

TEST_F(SnRatios, MoreThanAHundredRunsOrAHundredAndTwentyEightObservations) {
    // Three factors of up to 9 levels: 101 combinations.
    const std::vector<DataColumn> columns = {{"A", 2, 0}, {"B", 2, 0}, {"C", 2, 0}, {"Y", 8, 3}};
    Rows rows;
    // The codes are the base-9 digits of i, each plus 1, so they stay within 1 to 9 and no
    // combination repeats. For i = 100 they are 2, 3, 2, the 101st run and one above the limit.
    for (int i = 0; i < 101; ++i) rows.push_back({double(i / 81 + 1), double(i / 9 % 9 + 1), double(i % 9 + 1), double(i)});
    EXPECT_EQ(run(columns, rows, {1, 2, 3}, {4}, kUserDefined).result, kSnTooManyRuns);
    modlib::close_all_units();
    rows.clear();
    // One combination throughout, so the number of runs stays at 1 and only the observations of
    // that run pass their limit, by one.
    for (int i = 0; i < 129; ++i) rows.push_back({1.0, 1.0, 1.0, double(i)});
    EXPECT_EQ(run(columns, rows, {1, 2, 3}, {4}, kUserDefined).result, kSnTooManyReplicates);
}

TEST_F(SnRatios, MatchingFindsARunOrAddsOne) {
    // Clears counts that an earlier pass may have left in the shared table, so that the final
    // count of 2 comes from the calls below alone.
    std::memset(robust_run_table().run_replicates, 0, kMaxRobustRuns);
    int16_t runs = 0;
    int run = 0;
    const uint8_t first[2] = {1, 2}, second[2] = {2, 1};
    // A new combination raises runs and gets the next number, counted from 1. A known one returns
    // its old number and leaves runs alone, and match_run() itself counts the observation for that
    // run.
    EXPECT_EQ(match_run(first, 2, runs, run), kSnDone);
    EXPECT_EQ(run, 1);
    EXPECT_EQ(match_run(second, 2, runs, run), kSnDone);
    EXPECT_EQ(run, 2);
    EXPECT_EQ(match_run(first, 2, runs, run), kSnDone);
    EXPECT_EQ(run, 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(robust_run_table().run_replicates[0], 2);
}

}  // namespace

namespace {

using namespace design;
using namespace robust_test;

class SnDegrees : public RobustScreen {};

TEST_F(SnDegrees, FactorsWhoseDegreesOfFreedomTheRunsCannotHoldAreRefused) {
    // Three two-level factors fill the 3 degrees of freedom of 4 runs; a fourth cannot be held.
    const std::vector<DataColumn> columns = {{"A", 2, 0}, {"B", 2, 0}, {"C", 2, 0}, {"D", 2, 0}, {"Y", 8, 3}};
    const Rows rows = {{1, 1, 1, 1, 3}, {1, 2, 2, 2, 4}, {2, 1, 2, 2, 6}, {2, 2, 1, 1, 9}};
    // D stays in the file but is not named as a factor, so only A, B and C use degrees of freedom:
    // 3 x (2 - 1) = 3, exactly what 4 runs allow.
    open_data(columns, rows, {1, 2, 3}, {5}, kUserDefined);
    EXPECT_EQ(compute_sn_ratios().result, kSnDone);
    modlib::close_all_units();
    open_data(columns, rows, {1, 2, 3, 4}, {5}, kUserDefined);
    const SnPass pass = compute_sn_ratios();
    EXPECT_EQ(pass.result, kSnTooManyFactors);
    // The message gives the degrees of freedom needed, 4 x (2 - 1) = 4, against the 4 - 1 = 3
    // available.
    EXPECT_EQ(sn_result_message(pass), " 4 runs cannot hold factors with 4 degrees of freedom. ");
    // A factor that uses codes 1 and 3 only has one degree of freedom.
    EXPECT_EQ(present_levels(1), 2);
}

}  // namespace
