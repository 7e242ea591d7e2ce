// The two-level designs of qrx_exp as a program, headless: the specification dialog and
// its messages, the cases of an analysed file with their checks, the design summary with the
// design sheet, run orders, printing, aliases and generators, saving a design, and the
// analysis (effects, analysis of variance, the normal plot handed to the graph driver).
// Screens were laid out from the dialog's and summary's positions; numbers were worked out
// independently (the demo's effects are the published ones of its 2**4).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/support/program_files.h"

namespace {

using namespace exp_test;

// The demo's data file and configuration in the folder.
void with_plant(const TempDir& dir) {
    copy_demo(dir, "conf_qrx");
    copy_demo(dir, "PLANT.QRX");
}

// The 2**2 design's codes in standard order, with y.
Rows two_by_two(const std::vector<double>& y) {
    Rows rows;
    for (size_t i = 0; i < y.size(); ++i)
        rows.push_back({i % 2 ? 1.0 : -1.0, (i / 2) % 2 ? 1.0 : -1.0, y[i]});
    return rows;
}

// The line of a results sheet whose row label is `label`, or an empty one.
std::string row_labelled(const Screen& s, const std::string& label) {
    for (const auto& line : s)
        if (line.find("\u2502 " + label + " ") != std::string::npos) return line;
    return std::string();
}

// Keys that open the two-level family in analysis mode with factors 1 and 2 and response 3.
const char kAnalyseTwoFactors[] = "kav1-2<Enter>3<Enter>";

// ---- Specification dialog ----

TEST(TwoLevelProgram, SpecificationDialogOffersTheGenerationItems) {
    TempDir dir;
    ChildResult r = run_exp(dir, "k<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    expect_screen(all[1], "twolevel_spec_generate.txt");
}

TEST(TwoLevelProgram, RunsAndBlocksOutsideTheirSetsAreAskedAgain) {
    TempDir dir;
    ChildResult r = run_exp(dir, "kn48<Enter>x32<Enter>b3<Enter>x2<Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "number of runs must"), 25, 1, 49),
              " number of runs must be 4, 8, 16, 32, 64, or 128 ");
    EXPECT_EQ(cells(screen_with(all, "number of blocks must"), 25, 1, 37),
              " number of blocks must be 1, 2, or 4 ");
    EXPECT_EQ(beeps(dir), 2);
    const Screen& last = all.at(all.size() - 2);
    EXPECT_EQ(cells(last, 9, 62, 5), "   32");
    EXPECT_EQ(cells(last, 11, 42, 4), "   2");
}

TEST(TwoLevelProgram, AnalysisNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_exp(dir, "ka <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(row(all[2], 25).substr(0, 72),
              "To analyze data, first select a data file on previous menu (press <esc>)");
    EXPECT_NE(row(all.at(3), 5).find("GENERATE DESIGN"), std::string::npos);
    EXPECT_EQ(beeps(dir), 1);
}

TEST(TwoLevelProgram, VariablesOfTheDemoFileStandBesideTheDialog) {
    TempDir dir;
    with_plant(dir);
    // Enter without a dependent variable runs the current item (a: back to generation).
    ChildResult r = run_exp(dir, "ka<Enter>av1-4<Enter>5<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(all.at(2), "twolevel_spec_analyse.txt");
    EXPECT_NE(row(all.at(3), 5).find("GENERATE DESIGN"), std::string::npos);
    expect_screen(last_with(all, "Indep. Vars:"), "twolevel_spec_variables.txt");
}

TEST(TwoLevelProgram, OneIndependentVariableIsRefused) {
    TempDir dir;
    with_plant(dir);
    ChildResult r = run_exp(dir, "kav1<Enter>5<Enter> <Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto s = screen_with(screens(dir), "Select at least 2 indep.");
    EXPECT_EQ(row(s, 25).substr(0, 56), " Select at least 2 indep. vars. (or use t-test instead).");
}

TEST(TwoLevelProgram, AResponseAloneEndsTheDialogAndTheDesignIsGivenByHand) {
    TempDir dir;
    // A file without factor columns: the demo's yields in standard order.
    Rows rows;
    for (double y : {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96}) rows.push_back({y});
    with_data(dir, "YIELD.QRX", {{"YIELD", 6, 1}}, rows);
    // The first list left empty, the response in the second; then d: 4 factors, 1 block.
    ChildResult r = run_exp(dir, "kav<Enter>1<Enter>d4<Enter>1<Enter><Enter>v<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto chosen = last_with(all, "dependent: YIELD");
    EXPECT_NE(row(chosen, 7).find("independent (factors): NONE"), std::string::npos) << row(chosen, 7);
    EXPECT_NE(row(chosen, 13).find("change design or press <cr> to continue"), std::string::npos);
    // The 2**4 with the responses in standard order: the demo's analysis of variance.
    auto anova = screen_with(all, "ANOVA for main effects");
    ASSERT_FALSE(anova.empty());
    EXPECT_TRUE(contains(anova, "2**(4-0) design of resolution R = FULL"));
    const std::string residual = row_labelled(anova, "Residual");
    EXPECT_NE(residual.find("2575.688"), std::string::npos) << residual;
    EXPECT_NE(residual.find("11\u2502"), std::string::npos) << residual;
}

// ---- Reading the cases ----

TEST(TwoLevelProgram, FactorCodesAreTruncatedAndBadOnesLeftOutAndCounted) {
    TempDir dir;
    // 1.7 is +1; 0.5 is no code; 40000 and a missing value are no codes either.
    with_data(dir, "CODES.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 2}},
              {{-1.0, -1.0, 10.0}, {1.7, -1.0, 14.0}, {-1.0, 1.0, 11.0}, {0.5, 1.0, 99.0},
               {40000.0, 1.0, 99.0}, {std::nullopt, 1.0, 99.0}, {1.0, 1.0, 20.0}});
    ChildResult r = run_exp(dir, std::string(kAnalyseTwoFactors) + " <Enter>e<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto warned = screen_with(all, "WARNING: Invalid codes");
    EXPECT_EQ(row(warned, 15),
              "WARNING: Invalid codes (other than +1, -1) were encountered in an independent");
    EXPECT_EQ(row(warned, 16),
              "variable.  Cases with invalid codes were ignored.  (3 cases left out)");
    EXPECT_EQ(beeps(dir), 1);
    EXPECT_EQ(cells(screen_with(all, "DESIGN SUMMARY:"), 8, 49, 4), "   4");
    // A = (14 + 20) / 2 - (10 + 11) / 2.
    auto effects = screen_with(all, "Estimate");
    const auto a = std::find_if(effects.begin(), effects.end(),
                                [](const std::string& line) { return line.find("1:A ") != std::string::npos; });
    ASSERT_NE(a, effects.end());
    EXPECT_NE(a->find(" 6.50000"), std::string::npos) << *a;
}

TEST(TwoLevelProgram, WeightsCopyCasesAndCasesBeyondTheRowsAreCut) {
    TempDir dir;
    // Weight 2.5 gives three rows, 1.5 one.
    with_data(dir, "WEIGHTS.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"W", 4, 1}, {"Y", 8, 2}},
              {{-1.0, -1.0, 2.5, 10.0}, {1.0, -1.0, 1.5, 14.0}, {-1.0, 1.0, 1.0, 11.0},
               {1.0, 1.0, 1.0, 20.0}});
    ChildResult r = run_exp(dir, "<F2>3<Enter>kav1-2<Enter>4<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(cells(last_with(screens(dir), "Number of runs:"), 12, 10, 20), "Number of runs:    6");

    TempDir many;
    Rows rows;
    for (int i = 0; i < 130; ++i) rows.push_back({i % 2 ? 1.0 : -1.0, (i / 2) % 2 ? 1.0 : -1.0, double(i)});
    with_data(many, "MANY.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 2}}, rows);
    r = run_exp(many, std::string(kAnalyseTwoFactors) + " <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(many);
    auto warned = screen_with(all, "more than 128 valid cases");
    EXPECT_EQ(row(warned, 15),
              "WARNING: There are more than 128 valid cases in the data file.  Additional");
    EXPECT_EQ(cells(last_with(all, "Number of runs:"), 12, 10, 20), "Number of runs:  128");
}

TEST(TwoLevelProgram, BlockCodesMustNumberTheirBlocksFromOne) {
    const std::vector<double> y = {10, 14, 11, 20, 12, 15, 9, 22};
    for (int second : {3, 2}) {
        TempDir dir;
        Rows rows = two_by_two(y);
        for (size_t i = 0; i < rows.size(); ++i) rows[i].insert(rows[i].begin() + 2, i < 4 ? 1.0 : double(second));
        with_data(dir, "BLOCKS.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"BL", 2, 0}, {"Y", 8, 2}}, rows);
        // The error waits for a key; a clean reading goes back to the dialog at once.
        ChildResult r = run_exp(dir, std::string("kav1-2<Enter>4<Enter>b3<Enter>") +
                                         (second == 3 ? " " : "") + "<Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto all = screens(dir);
        if (second == 3) {
            EXPECT_EQ(cells(screen_with(all, "Invalid number of blocks"), 25, 1, 47),
                      " Invalid number of blocks; must be 1, 2, or 4. ");
            // The variables are cleared after the error.
            EXPECT_NE(row(last_with(all, "Blocking variable:"), 6).find("dependent: NONE"), std::string::npos);
        } else {
            EXPECT_EQ(cells(last_with(all, "Number of blocks:"), 11, 10, 44),
                      "Number of factors:  2; Number of blocks:  2 ");
            EXPECT_NE(row(last_with(all, "Blocking variable:"), 8).find("BL"), std::string::npos);
        }
    }
}

TEST(TwoLevelProgram, ConstantResponseIsRefusedAndEnterDoesNotLeave) {
    TempDir dir;
    with_data(dir, "FLAT.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 2}}, two_by_two({5, 5, 5, 5}));
    // After the error Enter runs the current item (the variables) instead of leaving.
    ChildResult r = run_exp(dir, std::string(kAnalyseTwoFactors) + " <Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "No variance"), 25, 1, 39), " No variance; all values are the same. ");
    EXPECT_TRUE(screen_with(all, "DESIGN SUMMARY:").empty());
    EXPECT_GE(std::count_if(all.begin(), all.end(), [](const Screen& s) { return contains(s, "INDEPENDENT VARIABLES:"); }), 2);
}

// ---- The design summary ----

// The run shown on a row of the design sheet, from the signs of its first k factors.
int run_of(const Screen& s, int sheet_row, int k) {
    const std::string line = cells(s, sheet_row, 1, 80);
    int run = 1, factor = 0;
    for (size_t i = 0; i < line.size() && factor < k; ++i) {
        if (line[i] != '+' && line[i] != '-') continue;
        if (line[i] == '+') run += 1 << factor;
        ++factor;
    }
    return run;
}

const char kHalfFractionInTwoBlocks[] = "kf5<Enter>b2<Enter><Enter>";

// The design sheets of a run, without the ones that the options box covers.
std::vector<Screen> design_sheets(const std::vector<Screen>& all) {
    std::vector<Screen> sheets;
    for (const auto& s : all)
        if (contains(s, "Design Summary") && !contains(s, "Numbers/Signs")) sheets.push_back(s);
    return sheets;
}

TEST(TwoLevelProgram, SummaryAndDesignSheetOfAHalfFractionInTwoBlocks) {
    TempDir dir;
    ChildResult r = run_exp(dir, std::string(kHalfFractionInTwoBlocks) + "d<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "DESIGN SUMMARY:"), "twolevel_summary_5_1_blocks.txt");
    expect_screen(screen_with(all, "Design Summary"), "twolevel_design_sheet.txt");
}

TEST(TwoLevelProgram, ParameterErrorGoesBackToTheDialog) {
    TempDir dir;
    // 8 runs, 4 factors, 4 blocks: the blocks would take D = AB along.
    ChildResult r = run_exp(dir, "kn8<Enter>b4<Enter><Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "Too many factors"), 25, 1, 29), " Too many factors and blocks ");
    EXPECT_TRUE(screen_with(all, "DESIGN SUMMARY:").empty());
}

// Seconds 0 to 2 of the clock, the seed of the generator (the run needs less than that).
// Orders from an independent implementation of the generator.
const std::vector<std::vector<int>> kFirstOrders = {
    {1, 3, 2, 16, 12, 8, 6, 10, 14, 9, 15, 5, 11, 13, 4, 7},
    {3, 10, 5, 8, 1, 2, 16, 13, 9, 12, 14, 6, 4, 15, 7, 11},
    {2, 1, 13, 3, 8, 16, 4, 12, 6, 10, 14, 15, 11, 7, 9, 5},
};

TEST(TwoLevelProgram, RandomOrderComesFromTheClockAndSortsByBlocks) {
    TempDir dir;
    // Random order, then sorted by blocks, then standard order again.
    ChildResult r = run_exp(dir, "k<Enter>d<F1>o<F1>o<F1>o<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const std::vector<Screen> sheets = design_sheets(all);
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_TRUE(contains(screen_with(all, "Numbers/Signs"), "o - randomized Order"));
    std::vector<int> random;
    for (int i = 0; i < 15; ++i) random.push_back(run_of(sheets[1], 9 + i, 4));
    bool found = false;
    for (const auto& order : kFirstOrders)
        found = found || std::equal(random.begin(), random.end(), order.begin());
    EXPECT_TRUE(found);
    // A design of one block: the order item goes from random straight back to standard.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(run_of(sheets[2], 9 + i, 4), i + 1);
}

TEST(TwoLevelProgram, SortingByBlocksKeepsTheRandomOrderInsideEachBlock) {
    TempDir dir;
    ChildResult r = run_exp(dir, "kf4<Enter>b2<Enter><Enter>d<F1>o<F1>o<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const std::vector<Screen> sheets = design_sheets(all);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_TRUE(contains(last_with(all, "Numbers/Signs"), "o - sorted by blOcks"));
    // The random order: the fifteen rows shown and the run that is not among them.
    std::vector<int> random;
    for (int i = 0; i < 15; ++i) random.push_back(run_of(sheets[1], 9 + i, 4));
    for (int run = 1; run <= 16; ++run)
        if (std::find(random.begin(), random.end(), run) == random.end()) random.push_back(run);
    ASSERT_EQ(random.size(), 16u);
    // Blocks from ABCD: block 1 where the product of the four signs is -1 (an odd number
    // of plus signs among four).
    auto block_of = [](int run) { return __builtin_popcount(unsigned(run - 1)) % 2 ? 1 : 2; };
    std::vector<int> expected;
    for (int b : {1, 2})
        for (int run : random)
            if (block_of(run) == b) expected.push_back(run);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(run_of(sheets[2], 9 + i, 4), expected[size_t(i)]) << i;
}

TEST(TwoLevelProgram, PrintedSummaryAndDesignGoToTheDiskFile) {
    TempDir dir;
    // Output to DISK with report style SHORT, then the design printed whole.
    ChildResult r = run_exp(dir, "<F9><F4><F5><Esc>report.txt<Enter><Enter>" +
                                     std::string(kHalfFractionInTwoBlocks) + "dpa<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string report = read_file(dir.file("report.txt"));
    EXPECT_NE(report.find("DESIGN OF AN EXPERIMENT WITH TWO-LEVEL FACTORS"), std::string::npos) << report;
    EXPECT_NE(report.find("DESIGN SUMMARY:  2**(5-1) design of resolution R = IV"), std::string::npos);
    EXPECT_NE(report.find("Number of replications:                     1/2 fractional factorial"), std::string::npos);
    EXPECT_NE(report.find("Number of blocks:                             2"), std::string::npos);
    // The listing: all sixteen runs.
    EXPECT_NE(report.find("  16"), std::string::npos);
    EXPECT_NE(report.find("Design Summary"), std::string::npos);
}

TEST(TwoLevelProgram, AliasesAndGeneratorsOfTheFraction) {
    TempDir dir;
    // E = ABC, blocks from BCD: the relation I = ABCE.
    ChildResult r = run_exp(dir, std::string(kHalfFractionInTwoBlocks) +
                                     "a<F1><Esc>f<F1><Esc>b<F1><Esc>m<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto numbers = screen_with(all, "Aliases of Main Effects");
    EXPECT_TRUE(contains(numbers, "1235"));
    EXPECT_NE(row(numbers, 1).find("F1-letters"), std::string::npos);
    auto letters = last_with(all, "Aliases of Main Effects");
    EXPECT_TRUE(contains(letters, "ABCE"));
    EXPECT_TRUE(contains(letters, "(Factors are denoted by letters)"));
    const auto line_of = [](const Screen& s, const std::string& label) {
        for (const auto& line : s)
            if (line.find("│ " + label + " ") != std::string::npos) return line;
        return std::string();
    };
    EXPECT_NE(line_of(letters, "A").find("BCE"), std::string::npos);
    EXPECT_NE(line_of(letters, "AB").find("CE"), std::string::npos);
    // The alias sheet left letters on; F1 on each sheet switches again.
    EXPECT_NE(line_of(screen_with(all, "Fractional Design Generators"), "E").find("ABC"), std::string::npos);
    EXPECT_NE(line_of(last_with(all, "Fractional Design Generators"), "5").find("123"), std::string::npos);
    EXPECT_NE(line_of(screen_with(all, "Blocking Generators"), "1").find("234"), std::string::npos);
    EXPECT_NE(line_of(last_with(all, "Blocking Generators"), "1").find("BCD"), std::string::npos);
    EXPECT_TRUE(contains(screen_with(all, "Alias Matrix"), "Blck"));
}

TEST(TwoLevelProgram, FullFactorialHasNoFractionAndNoBlocksToShow) {
    TempDir dir;
    ChildResult r = run_exp(dir, "k<Enter>a f b <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    int fractions = 0;
    for (const auto& s : all)
        if (cells(s, 25, 1, 36) == " No fractional design was specified ") ++fractions;
    EXPECT_EQ(fractions, 2);
    EXPECT_EQ(cells(screen_with(all, "There is no blocking"), 25, 1, 37), " There is no blocking in this design ");
    EXPECT_EQ(beeps(dir), 3);
}

TEST(TwoLevelProgram, DataThatIsNotTheDesignIsTakenAsItStands) {
    TempDir dir;
    // Run 4 (+ +) is missing; run 1 stands twice.
    with_data(dir, "ODD.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 2}},
              {{-1.0, -1.0, 10.0}, {1.0, -1.0, 14.0}, {-1.0, 1.0, 11.0}, {-1.0, -1.0, 12.0}});
    ChildResult r = run_exp(dir, std::string(kAnalyseTwoFactors) + "<Enter> a <Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto warned = screen_with(all, "not a standard");
    EXPECT_EQ(row(warned, 15), "The design specified in the data file is not a standard 2**(k-p) design.");
    auto summary = last_with(all, "DESIGN SUMMARY:");
    EXPECT_EQ(cells(summary, 5, 6, 30), "DESIGN SUMMARY:  2**(2-0)     ");
    EXPECT_EQ(cells(screen_with(all, "Not a standard design"), 25, 1, 47),
              " Not a standard design; aliases not available. ");
}

// ---- Saving a design ----

TEST(TwoLevelProgram, SavedDesignIsADataFileThatTheStartPanelOpens) {
    TempDir dir;
    // The name field offers DESIGN.QRX; the header; then F1 on the start panel opens it.
    ChildResult r = run_exp(dir, std::string(kHalfFractionInTwoBlocks) +
                                     "s<Enter>Fraction in blocks<Enter><Esc><Esc><F1>DESIGN.QRX<Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "Enter file name:"), "DESIGN.QRX"));
    EXPECT_TRUE(contains(screen_with(all, "The design will be saved as displayed via option d."),
                         "randomize runs, or randomize/sort within blocks use option d."));
    const std::string file = read_file(dir.file("DESIGN.QRX"));
    ASSERT_GE(file.size(), 512u + 16 * 6 * 4);
    int32_t counts[3];
    std::memcpy(counts, file.data() + 8, 12);
    EXPECT_EQ(counts[0], 16);  // cases
    EXPECT_EQ(counts[1], 6);   // the block and five factors
    EXPECT_NE(file.find("   BlockFactor_1Factor_2Factor_3Factor_4Factor_5"), std::string::npos);
    // The first run: all factors -, E = ABC -, block 1 (BCD = -).
    float first[6];
    std::memcpy(first, file.data() + 512, sizeof first);
    EXPECT_EQ(std::vector<float>(first, first + 6), (std::vector<float>{1, -1, -1, -1, -1, -1}));
    const Screen& panel = all.back();
    EXPECT_NE(row(panel, 20).find("F1 - data file: DESIGN.QRX"), std::string::npos) << row(panel, 20);
    EXPECT_NE(row(panel, 20).find("16c * 6v/N"), std::string::npos);
    EXPECT_EQ(row(panel, 24), "Fraction in blocks");
}

// ---- Analysis ----

const char kAnalysePlant[] = "kav1-4<Enter>5<Enter><Enter>";

TEST(TwoLevelProgram, EffectsOfTheDemoExperimentAndTheirOrderBySize) {
    TempDir dir;
    with_plant(dir);
    ChildResult r = run_exp(dir, std::string(kAnalysePlant) + "e<F1><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "F1-By Size"), "twolevel_effects.txt");
    expect_screen(screen_with(all, "F1-By Effect"), "twolevel_effects_by_size.txt");
}

TEST(TwoLevelProgram, ResultsSubmenuOpensWithTheArrowAndLeavesWithTheOtherArrow) {
    TempDir dir;
    with_plant(dir);
    ChildResult r = run_exp(dir, std::string(kAnalysePlant) + "<Down><Right><Left><Right><Down>e<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto offered = screen_with(all, "; or press \u2192");
    EXPECT_TRUE(contains(offered, "\u2502 p - normal Probability plot     \u2502"));
    auto submenu = screen_with(all, "; or press \u2190");
    EXPECT_TRUE(contains(submenu, "\u2502 v - analysis of Variance        \u2502"));
    // e runs the effects sheet from the submenu.
    EXPECT_FALSE(screen_with(all, "F1-By Size").empty());
}

TEST(TwoLevelProgram, AnovaWithAndWithoutTheTwoWayInteractions) {
    TempDir dir;
    with_plant(dir);
    ChildResult r = run_exp(dir, std::string(kAnalysePlant) + "v<Esc><F1><F1><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "F1-2-way interactions"), "twolevel_anova_main.txt");
    auto two = screen_with(all, "F1-main effects only");
    ASSERT_FALSE(two.empty());
    // With the six two-way interactions: SSE 127.8125 on 5 df, F(A) = 1870.5625 / 25.5625.
    const auto line_of = [&](const std::string& label) { return row_labelled(two, label); };
    EXPECT_NE(line_of("1:TEMP").find("73.17604"), std::string::npos) << line_of("1:TEMP");
    EXPECT_NE(line_of("13").find(".8208E-3"), std::string::npos) << line_of("13");
    // Effect 12 is .125: SS = 16 * .125^2 / 4 = .0625, F = .0625 / 25.5625 = .002444988;
    // neither fits three or five decimals whole, both fit the exponent form of the cell.
    EXPECT_NE(line_of("12").find("\u2502   .6250E-1\u2502          1\u2502   .6250E-1\u2502   .2445E-2\u2502"),
              std::string::npos) << line_of("12");
    EXPECT_NE(line_of("Residual").find("127.813"), std::string::npos);
    EXPECT_NE(line_of("Residual").find("5\u2502"), std::string::npos);
    // The title names the model the table holds.
    EXPECT_TRUE(contains(two, "\u2502 ANOVA: main effects, 2-way interactions; others in error  \u2502"));
    EXPECT_FALSE(contains(two, "interactions are pooled in error"));
    // F1 again gives back the main effects.
    EXPECT_EQ(last_with(all, "F1-2-way interactions"), screen_with(all, "F1-2-way interactions"));
}

TEST(TwoLevelProgram, BlocksThatConfoundAnInteractionKeepItOutOfTheModel) {
    TempDir dir;
    // A 2**2 twice in two blocks from AB (the rows worked out by hand and by least squares:
    // residual SS 6.5 on 4 degrees of freedom).
    const std::vector<double> y = {10, 14, 11, 20, 12, 15, 9, 22};
    Rows rows = two_by_two(y);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool plus = (*rows[i][0] > 0) == (*rows[i][1] > 0);
        rows[i].insert(rows[i].begin() + 2, plus ? 2.0 : 1.0);
    }
    with_data(dir, "BLOCKED.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"BL", 2, 0}, {"Y", 8, 2}}, rows);
    ChildResult r = run_exp(dir, "kav1-2<Enter>4<Enter>b3<Enter><Enter>v<Esc><F1><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto two = screen_with(all, "F1-main effects only");
    ASSERT_FALSE(two.empty());
    EXPECT_TRUE(contains(two, "Blocks"));
    EXPECT_TRUE(contains(two, "12=Blocks"));
    auto residual = std::find_if(two.begin(), two.end(), [](const std::string& l) { return l.find("Residual") != std::string::npos; });
    ASSERT_NE(residual, two.end());
    EXPECT_NE(residual->find("6.5000"), std::string::npos) << *residual;
    EXPECT_TRUE(contains(two, "17.30769"));  // blocks: 28.125 / (6.5 / 4)
    EXPECT_NE(residual->find("4\u2502"), std::string::npos) << *residual;
}

TEST(TwoLevelProgram, UnbalancedRunsGetAdjustedSumsOfSquares) {
    TempDir dir;
    // The demo's 2**4 with the run + + + + replaced by - - - - again at 47: least squares on
    // the model's columns (exact rational arithmetic): residual 124.2014 on 5 df with the
    // two-way interactions, where the contrasts' squares leave -708.369.
    Rows rows;
    const std::vector<double> y = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 47};
    for (int run = 0; run < 16; ++run) {
        std::vector<std::optional<double>> row;
        for (int f = 0; f < 4; ++f) row.push_back(run < 15 && (run >> f) & 1 ? 1.0 : -1.0);
        row.push_back(y[size_t(run)]);
        rows.push_back(row);
    }
    with_data(dir, "REPEAT.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"C", 2, 0}, {"D", 2, 0}, {"Y", 6, 1}}, rows);
    ChildResult r = run_exp(dir, "kav1-4<Enter>5<Enter><Enter> v<Esc><F1><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto two = screen_with(all, "F1-main effects only");
    ASSERT_FALSE(two.empty());
    EXPECT_TRUE(contains(two, "\u2502   adjusted\u2502"));
    const auto line_of = [&](const std::string& label) { return row_labelled(two, label); };
    EXPECT_NE(line_of("Residual").find("124.201"), std::string::npos) << line_of("Residual");
    EXPECT_NE(line_of("Residual").find("24.840"), std::string::npos) << line_of("Residual");
    EXPECT_NE(line_of("1:A").find("1466.113"), std::string::npos) << line_of("1:A");
    EXPECT_NE(line_of("13").find("1224.711"), std::string::npos) << line_of("13");
    auto main = screen_with(all, "F1-2-way interactions");
    EXPECT_TRUE(contains(main, "2574.246"));
}

TEST(TwoLevelProgram, NormalPlotOfEffectsGoesToTheGraphDriverAsAGraphFile) {
    TempDir dir;
    with_plant(dir);
    write_file(dir.file("conf_qrx"), with_spawn_mode(read_file(dir.file("conf_qrx")), 1));
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    ChildResult r = run_exp(dir, std::string(kAnalysePlant) + "p<Esc><Esc><Esc>",
                            {"QRX_PROGRAM_DIR=" + stubs, "QRX_STUB_LOG=" + dir.file("log")});
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("log")), "glance LASTPLOT.QRG /7\n");
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Normal Probability Plot of Effects");
    EXPECT_EQ(g.titles[1], "YIELD   ; \xE6 = 70.06250    \xE5 = 19.54642");
    EXPECT_EQ(g.titles[5], "Effect");
    EXPECT_EQ(g.titles[7], "Expected Normal Value");
    EXPECT_EQ(g.titles[9], "Probabilities");
    ASSERT_EQ(g.plots.size(), 10u);
    // The fifteen effects in increasing order at z((3r - 1) / 46).
    ASSERT_EQ(g.points[0].size(), 15u);
    EXPECT_FLOAT_EQ(g.points[0][0].x, -18.125f);
    EXPECT_NEAR(g.points[0][0].y, -1.7116753, 2e-6);
    EXPECT_FLOAT_EQ(g.points[0][7].x, 1.875f);
    EXPECT_NEAR(g.points[0][7].y, 0.0, 2e-6);
    EXPECT_FLOAT_EQ(g.points[0][14].x, 21.625f);
    EXPECT_NEAR(g.points[0][14].y, 1.7116753, 2e-6);
    EXPECT_EQ(g.plots[0].graph_type, modlib::kScatter);
    EXPECT_EQ(std::string(g.plots[0].legend1), "Interact. ");
    // The main effects B, C, D and A.
    EXPECT_FLOAT_EQ(g.points[1][0].x, 3.125f);
    EXPECT_NEAR(g.points[1][3].y, 1.7116753, 2e-6);
    EXPECT_EQ(std::string(g.plots[1].legend1), "Main      ");
    EXPECT_EQ(g.plots[2].graph_type, modlib::kLine);
    EXPECT_EQ(g.plots[2].supplied_points, 2);
    EXPECT_EQ(g.points[3].size(), 36u);
    EXPECT_EQ(std::string(g.tables[2].texts[0]), " .01");
    EXPECT_NEAR(g.tables[2].values[0], -2.3263479, 1e-5);
}

}  // namespace
