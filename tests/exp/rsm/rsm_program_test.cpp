// The central composite designs of qrx_exp as a program, headless: the specification dialog
// in both modes with its items, messages and the reading of an experiment's cases, the
// design summary with the design sheet, run orders, printing, generators and saving, and
// the analysis of the demo's process experiment (estimates and analysis of variance checked
// against an independent least-squares fit in 30-digit arithmetic), a saturated fit, the
// normal plot, the contour plot handed to the graph driver and the surface data read back.
// Screens were laid out from the dialog's and summary's positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/support/program_files.h"

namespace {

using namespace exp_test;

// Counts screens, not occurrences: a text standing twice on one screen adds 1. That makes it fit
// for checking that a message was told on a single screen.
int screens_with(const std::vector<Screen>& all, const std::string& text) {
    int n = 0;
    for (const auto& s : all) n += contains(s, text) ? 1 : 0;
    return n;
}
// The row holding the text, or an empty one.
std::string line_with(const Screen& s, const std::string& text) {
    // Rows are searched from the top and the first match wins, so a label that also occurs higher
    // up needs a more specific text. The empty result lets callers chain find() or assert on
    // empty() without a special case.
    for (const auto& line : s)
        if (line.find(text) != std::string::npos) return line;
    return "";
}

// The demo's process experiment open (TIME, TEMP, DAY, YIELD).
void with_process(const TempDir& dir, int spawn_mode = 0) {
    // The configuration names the same file that is copied next, so the program starts with the
    // experiment already selected. The tests that start the graph driver pass 1 as the spawn mode.
    with_conf_naming(dir, "PROCESS.QRX", spawn_mode);
    copy_demo(dir, "PROCESS.QRX");
}

// Environment for the tests that start the graph driver: the program directory is turned to the
// stubs, and their log goes into the test's own directory, where the test reads it back.
// QRX_TEST_BIN_DIR has to be set beforehand, because the path is built from it directly.
std::vector<std::string> stub_env(const TempDir& dir) {
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    return {"QRX_PROGRAM_DIR=" + stubs, "QRX_STUB_LOG=" + dir.file("log")};
}

// Family c in analysis mode with factors 1 and 2, response 4 and blocking variable 3, on to
// the summary.
const char kAnalyseProcess[] = "cav1-2<Enter>4<Enter>b3<Enter><Enter>";

// ---- Specification dialog ----

TEST(RsmProgram, SpecificationDialogOffersTheDesignItems) {
    // Three screens are asserted before all[1] is used, as the index would otherwise be
    // meaningless. The middle one is the dialog as it opens, before an item has been changed.
    TempDir dir;
    ChildResult r = run_exp(dir, "c<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    expect_screen(all[1], "rsm_spec_generate.txt");
}

// One key string walks the dialog through several designs, and the checks pick their screens out
// by text. The run counts can be verified by hand as cube plus star plus the two kinds of centre
// points.
TEST(RsmProgram, DesignItemsChangeTheCounts) {
    TempDir dir;
    // 2 factors second order: 4 + 4 + 2 + 2, no blocking; 5 factors: four blocks of the full
    // cube, the half cube without blocking, the full cube again; 8 factors, the half and the
    // quarter.
    ChildResult r = run_exp(dir, "cf2<Enter>db f5<Enter>bbnb nbf8<Enter>n<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "second order composite"), 11, 48, 3), " 12");
    EXPECT_EQ(cells(screen_with(all, "No blocking available"), 25, 1, 39),
              " No blocking available in this design. ");
    // Item b is refused twice: with 2 factors, and with the half cube of 5 factors. The two blanks
    // in the key string stand right after those presses.
    EXPECT_EQ(beeps(dir), 2);
    // 48 runs are 32 cube points, 10 star points, 4 centre points in the cube (one for each of its
    // four blocks) and 2 in the star.
    EXPECT_EQ(cells(last_with(all, "number of Blocks:   4"), 11, 48, 3), " 48");
    const auto half = screen_with(all, "Resulting fractional design: 1/  2");
    // 30 runs are 16 cube points, 10 star points and 2 centre points in each portion. The half
    // cube of 5 factors cannot be blocked, so the block count falls back from 4 to 1.
    EXPECT_EQ(cells(half, 11, 48, 3), " 30");
    EXPECT_EQ(cells(half, 14, 29, 2), " 1");
    const auto eight = last_with(all, "min=2, max=8):   8");
    // 85 runs are the quarter cube of 64 points, 16 star points, 4 centre points in the cube and 1
    // in the star; the box checked below shows these same four parts.
    EXPECT_EQ(cells(eight, 11, 48, 3), " 85");
    EXPECT_NE(line_with(eight, "Resulting fractional design:").find("1/  4"), std::string::npos);
    // The box of design and centre points beside item n: the quarter of 2**8.
    const auto box = last_with(all, "N design points:");
    EXPECT_EQ(cells(box, 13, 68, 10), "Cube  Star");
    EXPECT_EQ(cells(box, 14, 69, 3), " 64");
    EXPECT_EQ(cells(box, 14, 75, 3), " 16");
    EXPECT_EQ(cells(box, 15, 69, 3), "  4");
    EXPECT_EQ(cells(box, 15, 75, 3), "  1");
}

// The 3 is typed without pressing f again, so the test also shows that the number field stays open
// after the refusal. The dialog is looked up as the last screen but one.
TEST(RsmProgram, FactorsOutsideTwoToEightAreAskedAgain) {
    TempDir dir;
    ChildResult r = run_exp(dir, "cf9<Enter>3<Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_NE(row(screen_with(all, "TOO"), 16).find("TOO"), std::string::npos);
    EXPECT_EQ(cells(all.at(all.size() - 2), 7, 63, 2), " 3");
}

// No configuration naming a data file is written here, so the switch to analysis has nothing to
// work on and has to be refused with one beep and the hint.
TEST(RsmProgram, AnalysisNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_exp(dir, "ca <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto s = screen_with(screens(dir), "To analyze data");
    EXPECT_EQ(row(s, 18).substr(0, 72),
              "To analyze data, first select a data file on previous menu (press <esc>)");
    EXPECT_EQ(beeps(dir), 1);
}

TEST(RsmProgram, AnalysisDialogShowsTheDesignOfTheData) {
    TempDir dir;
    with_process(dir);
    // Without the blocking variable the centre points split 5 and 1 and the hint asks for it.
    ChildResult r = run_exp(dir, "cav1-2<Enter>4<Enter>b3<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto unblocked = screen_with(all, "select BLOCKING VARIABLE");
    // The six centre points cannot be told apart by their levels. Without block codes the star
    // portion is given 1 and the cube the remaining 5.
    EXPECT_EQ(cells(unblocked, 14, 53, 3), "  5");
    EXPECT_EQ(cells(unblocked, 14, 64, 3), "  1");
    expect_screen(last_with(all, "Blocking variable:  DAY"), "rsm_spec_analyse.txt");
}

// Two ways to choose an incomplete set: one factor with a response, and two factors with the
// response left blank. Each has its own message on row 25.
TEST(RsmProgram, WrongNumbersOfVariablesAreRefused) {
    TempDir dir;
    with_process(dir);
    ChildResult r = run_exp(dir, "cav1<Enter>4<Enter> <Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(cells(screen_with(screens(dir), "at least two"), 25, 1, 43),
              " Select at least two independent variables.");
    // The second run gets a fresh directory so that its screens are not looked up among those of
    // the first.
    TempDir none;
    with_process(none);
    r = run_exp(none, "cav1-2<Enter><Enter> <Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(cells(screen_with(screens(none), "Select both"), 25, 1, 52),
              " Select both a dependent and independent variables. ");
}

// ---- Reading the cases ----

// A three-factor central composite pattern: cube, star at 1.68, centre points; y from the
// run's place, blocks 1 for the cube and its centres, 2 for the star and its centres.
Rows three_factor_rows() {
    Rows rows;
    const double a = 1.68;
    // The bits of r give the levels in standard order, factor A changing fastest: r = 5 is binary
    // 101, hence A = 1, B = -1, C = 1 and y = 15. Other tests rely on the cube standing at indexes
    // 0 to 7.
    for (int r = 0; r < 8; ++r)
        rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0, 1.0, 10.0 + r});
    // Indexes 8 and 9: the two centre points of the cube block.
    for (int c = 0; c < 2; ++c) rows.push_back({0.0, 0.0, 0.0, 1.0, 20.0 + c});
    // Indexes 10 to 15: the star, axis by axis with the negative side first. Index 10 is A = -1.68
    // with y = 15 + 0 - 1.68 = 13.32. Levels other than 0, 1 and -1 are what marks these rows as
    // star points.
    for (int j = 0; j < 3; ++j)
        for (double s : {-a, a}) {
            std::vector<std::optional<double>> row = {0.0, 0.0, 0.0, 2.0, 15.0 + j + s};
            row[size_t(j)] = s;
            rows.push_back(row);
        }
    // Index 16, the centre point of the star block, brings the total to 17. Tests that add or
    // recode rows count from this layout, so reordering the rows would change what they check.
    rows.push_back({0.0, 0.0, 0.0, 2.0, 19.0});
    return rows;
}
// The order here fixes the variable numbers typed in the key strings: A, B and C are 1 to 3, the
// block code BL is 4 and the response Y is 5.
const std::vector<DataColumn> kThreeFactors = {{"A", 6, 3}, {"B", 6, 3}, {"C", 6, 3}, {"BL", 2, 0}, {"Y", 8, 2}};
// Chooses the three factors and the response but no blocking variable, so that a test can look at
// the first reading of the cases before it adds b4.
const char kAnalyseThree[] = "cav1-3<Enter>5<Enter>";

TEST(RsmProgram, ThreeFactorDataGiveTheirPointsAndStarDistance) {
    TempDir dir;
    with_data(dir, "CCD3.QRX", kThreeFactors, three_factor_rows());
    ChildResult r = run_exp(dir, std::string(kAnalyseThree) + "b4<Enter><Enter>d<Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // Without a blocking variable: F 8, S 6, centre points 3 - 1 and 1, order 2.
    auto read = screen_with(all, "select BLOCKING VARIABLE");
    EXPECT_EQ(cells(read, 13, 53, 3), "  8");
    EXPECT_EQ(cells(read, 13, 64, 3), "  6");
    EXPECT_EQ(cells(read, 14, 53, 3), "  2");
    EXPECT_EQ(cells(read, 14, 64, 3), "  1");
    // With it: centres 2 and 1, one cube block; the sheet shows the levels as read.
    auto summary = screen_with(all, "Analysis of a Second Order Central Composite Design");
    EXPECT_NE(line_with(summary, "Design points:").find("Cube:   8    Star:  6"), std::string::npos);
    auto sheet = screen_with(all, "Design Summary");
    EXPECT_NE(line_with(sheet, "  11 ").find("-1.68"), std::string::npos) << line_with(sheet, "  11 ");
}

TEST(RsmProgram, InvalidCodesAreLeftOutWithTheirWarnings) {
    TempDir dir;
    // Three rows are added to the 17 good ones, each broken in a different way. The third has
    // valid factor levels, so its block code alone can rule it out, and that code matters once b4
    // has been chosen.
    Rows rows = three_factor_rows();
    rows.push_back({1.0, 0.0, 0.0, 1.0, 30.0});    // cube and centre levels: no design point
    rows.push_back({1.68, 1.68, -1.68, 2.0, 30.0}); // star levels without a centre level
    rows.push_back({0.0, 0.0, 0.0, 6.0, 30.0});     // block code 6
    with_data(dir, "CODES.QRX", kThreeFactors, rows);
    // The blank after the response answers the warning about design codes, and the one after b4
    // answers the warning about block codes.
    ChildResult r = run_exp(dir, std::string(kAnalyseThree) + " b4<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto codes = screen_with(all, "invalid design codes");
    EXPECT_EQ(row(codes, 18), "WARNING: Some invalid design codes were encountered in an indepent variable.");
    EXPECT_EQ(row(codes, 19), "Cases with invalid codes were ignored.");
    auto blocks = screen_with(all, "other than 1, 2, 3, or 4");
    EXPECT_EQ(row(blocks, 18), "WARNING: Invalid codes (other than 1, 2, 3, or 4) were encountered in block");
    // The invalid design codes were told after the variables and are not told again.
    EXPECT_EQ(screens_with(all, "invalid design codes"), 1);
    auto dialog = last_with(all, "Blocking variable:  BL");
    // 17 is the count without the three added rows: they are skipped one by one and the rest of
    // the experiment stays usable.
    EXPECT_EQ(cells(dialog, 13, 26, 3), " 17");
}

TEST(RsmProgram, BlockCodesMustFormCubeBlocksAndOneStarBlock) {
    struct Case {
        const char* what;
        int cube_block_of_run8, star_block;
        const char* message;
    };
    // Cube blocks 1, 2 and 3: not 1, 2 or 4 blocks. A star point coded as cube block 1 while
    // the others stand in block 3.
    const Case cases[] = {
        {"three cube blocks", 3, 4, " Invalid number of blocks; must be 1, 2, or 4. "},
        {"a star point among the cube", 2, 3, " Invalid block codes; the star points must form the last block. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Rows rows = three_factor_rows();
        // The first four cube points get block 1 and the other four block 2. The last of them is
        // then recoded: with 3 the cube has blocks 1, 2 and 3 and the star is 4; with 2 the cube
        // stays correct and the fault comes from the star row below.
        for (size_t i = 0; i < 8; ++i) rows[i][3] = i < 4 ? 1.0 : 2.0;
        rows[7][3] = double(c.cube_block_of_run8);
        // The two centre points of the cube are spread over blocks 1 and 2, so each of these
        // blocks has one.
        rows[8][3] = 1.0;
        rows[9][3] = 2.0;
        // From index 10 on stand the star points and their centre point, which belong together in
        // one block after the cube's.
        for (size_t i = 10; i < rows.size(); ++i) rows[i][3] = double(c.star_block);
        // For the second case one star point is moved into cube block 1 while the other star rows
        // keep block 3, so the star no longer forms one block.
        if (c.star_block == 3) rows[10][3] = 1.0;
        with_data(dir, "BLOCKS.QRX", kThreeFactors, rows);
        ChildResult r = run_exp(dir, std::string(kAnalyseThree) + "b4<Enter> <Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto all = screens(dir);
        // The lookup skips the leading blank of the message, but the comparison covers the full
        // text, blanks included, from column 1 of row 25.
        EXPECT_EQ(cells(screen_with(all, c.message + 1), 25, 1, int(std::strlen(c.message))), c.message);
        // The variables are cleared after the error.
        EXPECT_NE(line_with(last_with(all, "Blocking variable:"), "dependent:").find("NONE"), std::string::npos);
    }
}

TEST(RsmProgram, ReadingErrorsClearTheVariables) {
    struct Case {
        Rows rows;
        const char* message;
    };
    // Each set is cut from the good 17 rows so as to break one particular requirement. The flat
    // one keeps its design intact and gives every run the response 5.
    Rows flat = three_factor_rows(), few, no_centre, no_cube;
    for (auto& row : flat) row[4] = 5.0;
    // These three rows also share one response and include no centre point, yet the message about
    // too few cases is expected, so the count has to be tested before the variance and the centre
    // points.
    few.assign(flat.begin(), flat.begin() + 3);
    // Drops the rows where all three levels are zero, indexes 8, 9 and 16, which leaves 14 runs.
    for (const auto& row : three_factor_rows())
        if (*row[0] != 0.0 || *row[1] != 0.0 || *row[2] != 0.0) no_centre.push_back(row);
    // Looking at factor A is enough, since each cube point has 1 or -1 there while star and centre
    // points have 0 or 1.68 in size. Nine rows remain: six star points and three centre points.
    for (const auto& row : three_factor_rows())
        if (std::fabs(*row[0]) != 1.0) no_cube.push_back(row);
    const Case cases[] = {
        {flat, " No variance; all values are the same. "},
        {few, " Too few (less than 4) valid cases in file "},
        {no_centre, " Invalid number of center points. "},
        {no_cube, " Invalid number of design points; Invalid design. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        with_data(dir, "ERRORS.QRX", kThreeFactors, c.rows);
        // After the error Enter runs the item again instead of leaving.
        ChildResult r = run_exp(dir, std::string(kAnalyseThree) + " <Enter><Esc><Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto all = screens(dir);
        EXPECT_EQ(cells(screen_with(all, c.message + 1), 25, 1, int(std::strlen(c.message))), c.message);
        // The Enter typed after the error must not lead on to the analysis summary, because the
        // variables have been cleared.
        EXPECT_TRUE(screen_with(all, "Analysis of a").empty());
        // The variable selection has to show up a second time, which proves that Enter ran the
        // item again.
        EXPECT_GE(screens_with(all, "INDEPENDENT VARIABLES:"), 2);
    }
}

TEST(RsmProgram, CasesBeyond208AreLeftOut) {
    TempDir dir;
    // Every fifth row is a centre point, and the others take their two signs from the lowest bits
    // of i, so i = 3 gives 1, 1 and i = 4 gives 0, 0. All 210 rows are valid, which makes the
    // limit the reason for dropping two. The constant third column is not chosen as a factor.
    Rows rows;
    for (int i = 0; i < 210; ++i)
        rows.push_back({i % 5 == 4 ? 0.0 : (i & 1 ? 1.0 : -1.0), i % 5 == 4 ? 0.0 : (i & 2 ? 1.0 : -1.0),
                        0.0, 1.0, double(i)});
    with_data(dir, "MANY.QRX", kThreeFactors, rows);
    ChildResult r = run_exp(dir, "cav1-2<Enter>5<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(row(screen_with(all, "more than 208"), 18),
              "WARNING: There are more than 208 valid cases in the data file.  Additional");
    EXPECT_EQ(cells(last_with(all, "Number of runs:"), 13, 26, 3), "208");
}

// ---- The summary ----

TEST(RsmProgram, SummaryAndDesignSheetOfThreeFactorsInTwoBlocks) {
    TempDir dir;
    ChildResult r = run_exp(dir, "cf3<Enter>db<Enter>d<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "Design of a Second Order"), "rsm_summary_3_blocks.txt");
    expect_screen(screen_with(all, "Design Summary"), "rsm_design_sheet.txt");
}

// The run on a sheet row from its levels (the 17 runs of the three-factor design in two
// blocks as generated: the cube in standard order, a centre point per block, the star).
int run_of(const Screen& s, int sheet_row) {
    // Collects the numbers of the sheet row; box characters and blanks merely separate them. Index
    // 1 is the block and indexes 2 to 4 are the levels of the three factors.
    const std::string line = cells(s, sheet_row, 1, 80);
    std::vector<double> values;
    for (size_t at = 0; at < line.size();) {
        const size_t start = line.find_first_of("-0123456789.", at);
        if (start == std::string::npos) break;
        size_t end = line.find_first_not_of("-0123456789.", start);
        if (end == std::string::npos) end = line.size();
        values.push_back(std::atof(line.substr(start, end - start).c_str()));
        at = end;
    }
    // A row without a block and three levels is no run and gives 0, a number that no run has.
    if (values.size() < 5) return 0;
    const double a = values[2], b = values[3], c = values[4];
    // Inverse of the standard order, with A worth 1, B worth 2 and C worth 4: the levels 1, -1, 1
    // give 1 + 1 + 0 + 4 = run 6.
    if (std::fabs(a) == 1 && std::fabs(b) == 1 && std::fabs(c) == 1) return 1 + (a > 0) + 2 * (b > 0) + 4 * (c > 0);
    // Centre points have equal levels, so the block tells them apart: block 1 is run 9, block 2 is
    // run 10, and the star's block is run 17.
    if (a == 0 && b == 0 && c == 0) return values[1] == 1 ? 9 : values[1] == 2 ? 10 : 17;
    // A star point has one level that is not zero. Its axis gives a pair of runs and its sign the
    // place in the pair: a positive level on B gives 11 + 2 + 1 = run 14. The sum of the levels is
    // simply that one level.
    const int axis = a != 0 ? 0 : b != 0 ? 1 : 2;
    return 11 + 2 * axis + ((a + b + c) > 0 ? 1 : 0);
}

TEST(RsmProgram, OrderOptionCyclesThroughRandomAndBlockOrders) {
    TempDir dir;
    // Standard, randomized, randomized within blocks, standard.
    ChildResult r = run_exp(dir, "cf3<Enter>db<Enter>d<F1>o<F1>o<F1>o<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    std::vector<Screen> sheets;
    // Screens with the options box open also contain the sheet's title and would be counted twice,
    // so they are passed over. What remains is the sheet as first shown and once after each of the
    // three changes.
    for (const auto& s : all)
        if (contains(s, "Design Summary") && !contains(s, "Add blank columns")) sheets.push_back(s);
    ASSERT_EQ(sheets.size(), 4u);
    // The option names the order that pressing o will bring, not the one on display: it offers the
    // randomized order over the standard sheet, and the standard order over the sheet randomized
    // within blocks.
    EXPECT_TRUE(contains(screen_with(all, "Add blank columns"), "o - randomized Order"));
    EXPECT_TRUE(contains(last_with(all, "Add blank columns"), "o - standard Order"));
    std::vector<int> random, blocked, standard;
    // The sheet shows 15 runs at a time, from screen row 9 on, so the last two of the 17 runs are
    // not compared.
    for (int i = 0; i < 15; ++i) {
        random.push_back(run_of(sheets[1], 9 + i));
        blocked.push_back(run_of(sheets[2], 9 + i));
        standard.push_back(run_of(sheets[3], 9 + i));
    }
    std::vector<int> first(15);
    for (int i = 0; i < 15; ++i) first[size_t(i)] = i + 1;
    EXPECT_EQ(standard, first);
    EXPECT_NE(random, first);
    // Within blocks: block 1 (ABC = -1 and its centre), block 2, then the star, each in the
    // random order.
    auto block_of = [](int run) {
        if (run >= 11) return 3;
        if (run == 9) return 1;
        if (run == 10) return 2;
        return __builtin_popcount(unsigned(run - 1)) % 2 ? 2 : 1;
    };
    // It is enough that the block numbers do not decrease along the sheet. The order inside a
    // block is random and must not be tested.
    for (size_t i = 1; i < blocked.size(); ++i) EXPECT_LE(block_of(blocked[i - 1]), block_of(blocked[i])) << i;
}

TEST(RsmProgram, PrintedSummaryGoesToTheDiskFile) {
    TempDir dir;
    // Output to the disk file is set up before the dialog is opened, and no key in the summary
    // asks for printing, so arriving at the summary has to write the report by itself.
    ChildResult r = run_exp(dir, "<F9><F4><F5><Esc>report.txt<Enter><Enter>cf3<Enter>db<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string report = read_file(dir.file("report.txt"));
    EXPECT_NE(report.find("DESIGN  OF A SECOND ORDER CENTRAL COMPOSITE DESIGN"), std::string::npos) << report;
    EXPECT_NE(report.find("DESIGN: Second order central composite design for  3 factors"), std::string::npos);
    EXPECT_NE(report.find("Number of runs (cases, experiments):  17"), std::string::npos);
    EXPECT_NE(report.find("       Design points:   Cube:   8   Star:  6"), std::string::npos);
    EXPECT_NE(report.find("       Center points:   Cube:   2   Star:  1"), std::string::npos);
    EXPECT_NE(report.find("Number of blocks:  2"), std::string::npos);
    EXPECT_NE(report.find("Number of replications: Full factorial design"), std::string::npos);
}

TEST(RsmProgram, GeneratorsOfAHalfFractionAndTheirAbsence) {
    TempDir dir;
    // Item n takes the half cube of 5 factors without blocks. In the summary f shows the
    // generators by number, F1 changes them to letters, and b then asks for block generators that
    // this design does not have.
    ChildResult r = run_exp(dir, "cf5<Enter>dn<Enter>f<F1><Esc>b <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto numbers = screen_with(all, "Fractional Design Generators");
    // The fifth factor is generated as the product of factors 1 to 4. The same line reads E and
    // ABCD once the letters are turned on.
    EXPECT_NE(line_with(numbers, "    5 ").find("1234"), std::string::npos) << line_with(numbers, "    5 ");
    auto letters = last_with(all, "Fractional Design Generators");
    EXPECT_NE(line_with(letters, "    E ").find("ABCD"), std::string::npos);
    EXPECT_TRUE(contains(letters, "(Factors are denoted by letters)"));
    EXPECT_TRUE(contains(letters, "2**( 5-1) second order central composite design"));
    EXPECT_EQ(cells(screen_with(all, "There is no blocking"), 25, 1, 37), " There is no blocking in this design ");
}

TEST(RsmProgram, SavedDesignIsADataFileOfTheRunsAsShown) {
    TempDir dir;
    ChildResult r = run_exp(dir, "cf2<Enter>d<Enter>s<Enter>Two factors<Enter><Esc><Esc><F1>DESIGN.QRX<Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "The design will be saved as displayed via option d."),
                         "randomize runs, or randomize/sort within blocks use option d."));
    const std::string file = read_file(dir.file("DESIGN.QRX"));
    // The values follow a header of 512 bytes, one row of three 4-byte reals for each of the 12
    // runs. The size is asserted first because the copies below read at fixed offsets.
    ASSERT_GE(file.size(), 512u + 12 * 3 * 4);
    int32_t counts[2];
    // Two 32-bit integers at offset 8 of the header: the number of cases, then the number of
    // variables.
    std::memcpy(counts, file.data() + 8, 8);
    EXPECT_EQ(counts[0], 12);
    EXPECT_EQ(counts[1], 3);
    // Names are stored next to each other, right-aligned to eight characters, hence the three
    // blanks before Block.
    EXPECT_NE(file.find("   BlockFactor_1Factor_2"), std::string::npos);
    // Run 7, the first star point: block 2, -1.41421, 0.
    float run7[3];
    // Four cube points and two centre points come first, so run 7 has index 6 and begins 6 * 12
    // bytes into the values.
    std::memcpy(run7, file.data() + 512 + 6 * 12, sizeof run7);
    EXPECT_EQ(run7[0], 2.0f);
    EXPECT_NEAR(run7[1], -1.41421356, 1e-6);
    EXPECT_EQ(run7[2], 0.0f);
    EXPECT_NE(row(all.back(), 20).find("12c * 3v/N"), std::string::npos) << row(all.back(), 20);
}

// ---- The analysis ----

// The value in the column of a sheet row (1-based column among the cells after the label).
double sheet_value(const std::string& line, int column) {
    std::vector<std::string> parts;
    size_t at = 0;
    while ((at = line.find("\u2502", at)) != std::string::npos) {
        // The box character takes three bytes in UTF-8. The search resumes at the bar that closed
        // this cell, since the same bar opens the next one; label cells therefore land at index 0
        // and the first value at 1.
        at += 3;
        const size_t end = line.find("\u2502", at);
        if (end == std::string::npos) break;
        parts.push_back(line.substr(at, end - at));
    }
    // A column that is not there gives NAN, which fails any EXPECT_NEAR, so a missing cell cannot
    // pass as a zero.
    if (size_t(column) >= parts.size()) return NAN;
    std::string cell = parts[size_t(column)];
    const size_t e = cell.find('E');
    // Small values appear with an exponent, such as -.12E-1. Mantissa and exponent are read
    // separately: -0.12 * 10**-1 = -0.012.
    if (e != std::string::npos) return std::atof(cell.substr(0, e).c_str()) * std::pow(10.0, std::atoi(cell.substr(e + 1).c_str()));
    return std::atof(cell.c_str());
}

TEST(RsmProgram, AnalysisOfVarianceOfTheProcessExperiment) {
    TempDir dir;
    with_process(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseProcess) + "ps<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto anova = screen_with(all, "Analysis of Variance; Variable: YIELD");
    expect_screen(anova, "rsm_anova.txt");
    // Partial sums of squares of the independent fit, 7 df for the residual.
    struct Line {
        const char* label;
        double ss, f;
    };
    // F is the sum of squares, with one degree of freedom, over the residual mean square
    // 0.186404553354 / 7 = 0.0266292. For the interaction this gives 0.0625 / 0.0266292 = 2.347.
    // The residual itself has no F, which NAN marks.
    const Line lines[] = {{"Cube vs. Star", 69.5434984081, 2611.54827013},
                          {"(1) TIME", 6.95600843727, 261.217111839},
                          {"(2) TEMP", 2.66960823584, 100.251079250},
                          {"TIME**2", 12.6392244017, 474.637390665},
                          {"TEMP**2", 6.43148101940, 241.519674952},
                          {"1 by 2", 0.0625, 2.34704567097},
                          {"Residual", 0.186404553354, NAN}};
    for (const Line& l : lines) {
        const std::string line = line_with(anova, l.label);
        ASSERT_FALSE(line.empty()) << l.label;
        EXPECT_NEAR(sheet_value(line, 1), l.ss, 1e-4 * l.ss) << line;
        if (!std::isnan(l.f)) {
            EXPECT_NEAR(sheet_value(line, 4), l.f, 2e-3 * l.f) << line;
        }
    }
    auto estimates = screen_with(all, "Parameter Estimates; Variable: YIELD");
    // The blank after TIME keeps the lookup from stopping at the row of TIME**2.
    EXPECT_NEAR(sheet_value(line_with(estimates, "TIME "), 1), 0.932541, 1e-5);
    // 14 runs less the intercept and six effects leave 7 degrees of freedom.
    EXPECT_TRUE(contains(estimates, "t(7)"));
    EXPECT_TRUE(contains(screen_with(all, "Alias Matrix of all Effects"), "C vs. S"));
}

// A generated three-factor design saved with one blank column, its responses written into
// that column, and the file analysed: the dialog finds the design again and the fit agrees
// with an independent least-squares fit (30-digit normal equations) of the same 17 runs.
TEST(RsmProgram, GeneratedDesignSavedFilledInAndAnalysed) {
    TempDir dir;
    // One cube block is kept here, and a1 adds the blank column before s saves. The order matters,
    // because the design is saved as it is displayed, extra column included.
    ChildResult r = run_exp(dir, "cf3<Enter>d<Enter>d<F1>a1<Enter><Esc>s<Enter>Three factors<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    std::string file = read_file(dir.file("DESIGN.QRX"));
    // Exact size: 17 runs of five 4-byte reals after the header. This keeps the offsets used for
    // reading and overwriting below within the string.
    ASSERT_EQ(file.size(), 512u + 17 * 5 * 4);
    ASSERT_NE(file.find("   BlockFactor_1Factor_2Factor_3   VAR_1"), std::string::npos);
    // The runs in standard order: the cube, its two centre points, the star and its centre.
    const float y[17] = {48.15f, 51.15f, 43.15f, 48.95f, 48.85f, 51.85f, 45.85f, 50.5f, 50.15f,
                         49.75f, 43.3423f, 49.9195f, 51.0256f, 45.6303f, 49.5531f, 52.294f, 49.8f};
    for (int c = 0; c < 17; ++c) {
        float values[5];
        std::memcpy(values, file.data() + 512 + 20 * c, sizeof values);
        // The blank column must hold -9999 in each run before it is filled, which also shows that
        // offset 16 of the 20-byte row is really VAR_1 and not a factor.
        EXPECT_EQ(values[4], -9999.0f) << c;
        std::memcpy(&file[512 + 20 * c + 16], &y[c], 4);
    }
    write_file(dir.file("DESIGN.QRX"), file);
    // The configuration is changed after the first run, since the design file does not exist until
    // that run has saved it.
    with_conf_naming(dir, "DESIGN.QRX");
    // Block was saved as the first variable, so the factors are 2 to 4, the response is 5 and the
    // blocking variable is 1.
    r = run_exp(dir, "cav2-4<Enter>5<Enter>b1<Enter><Enter>ps<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen spec = last_with(all, "Blocking variable:  Block");
    EXPECT_EQ(cells(spec, 13, 10, 57), "Number of runs:  17   Design points: Cube:   8  Star:   6");
    EXPECT_EQ(cells(spec, 14, 32, 35), "Center points: Cube:   2  Star:   1");
    const Screen estimates = screen_with(all, "Parameter Estimates; Variable: VAR_1");
    EXPECT_TRUE(contains(estimates, "Intercept = 49.8988"));
    // One contrast of cube against star, three linear, three quadratic and three interaction terms
    // make ten effects; with the intercept, 17 - 11 leaves 6 degrees of freedom.
    EXPECT_TRUE(contains(estimates, "t(6)"));
    struct Estimate {
        const char* label;
        double b, se;
    };
    const Estimate expected[] = {{"C vs. S", -0.0124724678311, 0.0555394265579},
                                 {"Factor_1", 2.01448185482, 0.0711545087059},
                                 {"Factor_2", -1.51014125652, 0.0711545087059},
                                 {"Factor_3", 0.751242758046, 0.0711545087059},
                                 {"1**2", -1.1543376032, 0.0783183007382},
                                 {"3**2", 0.363343393012, 0.0783183007382},
                                 {"1 by 2", 0.556250095367, 0.092967846426},
                                 {"2 by 3", 0.356250286102, 0.092967846426}};
    for (const Estimate& e : expected) {
        // The bar before the label ties the match to the start of a cell, so a short label cannot
        // be found in the middle of another text.
        const std::string line = line_with(estimates, std::string("\u2502 ") + e.label);
        ASSERT_FALSE(line.empty()) << e.label;
        // The sheet shows small numbers with two significant digits (-.12E-1).
        EXPECT_NEAR(sheet_value(line, 1), e.b, std::max(1e-5, 5e-2 * std::fabs(e.b))) << line;
        // The wide bound above exists for the contrast near -0.0125, shown as -0.012, an error of
        // about 4 percent. Larger estimates are shown with more digits and are held to the tight
        // bound as well.
        if (std::fabs(e.b) > 0.1) {
            EXPECT_NEAR(sheet_value(line, 1), e.b, 1e-5) << line;
        }
        EXPECT_NEAR(sheet_value(line, 2), e.se, 1e-3 * e.se) << line;
        // Column 5 is t, checked against the quotient of the reference values, so it is tested
        // independently of the rounding in the two columns shown.
        EXPECT_NEAR(sheet_value(line, 5), e.b / e.se, 1e-3 * std::fabs(e.b / e.se)) << line;
    }
    const Screen anova = screen_with(all, "Analysis of Variance; Variable: VAR_1");
    struct Term {
        const char* label;
        double ss;
    };
    const Term terms[] = {{"Cube vs. Star", 0.00348704482988}, {"(1) Factor_1", 55.4213881678},
                          {"Factor_2**2", 3.46402603359},     {"1 by 3", 0.165311841965},
                          {"Residual", 0.414864982516}};
    for (const Term& t : terms) {
        const std::string line = line_with(anova, t.label);
        ASSERT_FALSE(line.empty()) << t.label;
        // The smallest sum of squares is displayed with few digits and gets a relative bound of 2
        // percent; the others are held to 0.02 percent.
        EXPECT_NEAR(sheet_value(line, 1), t.ss, (t.ss < 0.01 ? 2e-2 : 2e-4) * t.ss) << line;
    }
}

TEST(RsmProgram, F1TurnsTheInteractionsOutOfTheFit) {
    TempDir dir;
    with_process(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseProcess) + "ps<Esc><F1><Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // The footer offers what F1 would do next, so the words "with Interactions" identify the sheet
    // from which they have been removed.
    auto without = screen_with(all, " F1-with Interactions");
    ASSERT_FALSE(without.empty());
    // Leaving out the one interaction returns its degree of freedom to the error: 14 - 1 - 5 = 8.
    EXPECT_TRUE(contains(without, "t(8)"));
    EXPECT_FALSE(contains(without, "1 by 2"));
}

TEST(RsmProgram, SaturatedFitEndsWithTheMessageOfNoErrorSquares) {
    TempDir dir;
    // Three cube points and a centre point of a first-order design: nothing left for error.
    with_data(dir, "FOUR.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 2}},
              {{-1.0, -1.0, 10.0}, {1.0, -1.0, 14.0}, {1.0, 1.0, 20.0}, {0.0, 0.0, 12.0}});
    ChildResult r = run_exp(dir, "cav1-2<Enter>3<Enter><Enter>p<Esc><Esc> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    auto estimates = screen_with(all, "Parameter Estimates");
    // Four runs are used up by the intercept, the curvature and two linear effects. The estimates
    // are still shown, and it is the analysis of variance that has to be given up.
    EXPECT_TRUE(contains(estimates, "t(0)"));
    EXPECT_NEAR(sheet_value(line_with(estimates, "Curvatr."), 1), 3.0, 1e-5);
    EXPECT_NEAR(sheet_value(line_with(estimates, "\u2502 A "), 1), 2.0, 1e-5);
    EXPECT_NEAR(sheet_value(line_with(estimates, "\u2502 B "), 1), 3.0, 1e-5);
    EXPECT_EQ(cells(screen_with(all, "MS Error is 0"), 25, 1, 41), " MS Error is 0.  Cannot perform ANOVA... ");
}

TEST(RsmProgram, FewerRunsThanEffectsEndWithTheMessageOfTooFewCases) {
    TempDir dir;
    // Three factors of a first-order design in four runs: without the interactions the
    // curvature check and three linear terms leave -1 degrees of freedom.
    with_data(dir, "FOUR3.QRX", {{"A", 2, 0}, {"B", 2, 0}, {"C", 2, 0}, {"Y", 8, 2}},
              {{-1.0, -1.0, -1.0, 10.0}, {1.0, 1.0, -1.0, 14.0}, {1.0, -1.0, 1.0, 20.0}, {0.0, 0.0, 0.0, 12.0}});
    ChildResult r = run_exp(dir, "cav1-3<Enter>4<Enter><Enter>p<Esc> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // With five parameters for four runs not even estimates can be given, so the parameter sheet
    // must not appear. The summary before it is still reached, as the shortage shows up in the fit
    // and not in reading the cases.
    EXPECT_TRUE(screen_with(all, "Parameter Estimates").empty());
    EXPECT_EQ(cells(screen_with(all, "Insufficient number"), 25, 1, 36), " Insufficient number of valid cases.");
    EXPECT_FALSE(screen_with(all, "Analysis of a First Order").empty());
}

TEST(RsmProgram, ContourPlotGoesToTheGraphDriver) {
    TempDir dir;
    with_process(dir, 1);
    ChildResult r = run_exp(dir, std::string(kAnalyseProcess) + "cs<Esc><Esc><Esc><Esc>", stub_env(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    // The whole log is compared, not searched, so a second start of the driver or another argument
    // would fail the test.
    EXPECT_EQ(read_file(dir.file("log")), "glance LASTPLOT.QRG /7\n");
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Contour plot of YIELD by variables: TIME & TEMP");
    EXPECT_EQ(g.titles[1], "2**( 2-0) second order central composite design");
    EXPECT_EQ(g.titles[5], "TIME");
    EXPECT_EQ(g.titles[7], "TEMP");
    // Asserted before the plots are indexed: index 0 is the first contour line and index 5 holds
    // the design points.
    ASSERT_EQ(g.plots.size(), 10u);
    EXPECT_EQ(g.plots[0].graph_type, modlib::kLine);
    EXPECT_EQ(std::string(g.plots[0].legend1), "74.00 to");
    EXPECT_EQ(g.points[0].size(), 322u);
    EXPECT_EQ(std::string(g.plots[5].legend1), "DESIGN");
}

TEST(RsmProgram, ThreeFactorsAskForTwoDifferentFactorsToPlot) {
    TempDir dir;
    with_data(dir, "CCD3.QRX", kThreeFactors, three_factor_rows());
    // The file must have been written by with_data before it can be read, changed to the other
    // spawn mode and written back.
    write_file(dir.file("conf_qrx"), with_spawn_mode(read_file(dir.file("conf_qrx")), 1));
    // The same factor twice, then A and C.
    ChildResult r = run_exp(dir, std::string(kAnalyseThree) + "b4<Enter><Enter>cs<Enter><Left><Enter> <Enter><Right><Enter><Esc><Esc><Esc>",
                            stub_env(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "SELECT FIRST FACTOR"), "A"));
    EXPECT_EQ(cells(screen_with(all, "DIFFERENT"), 25, 1, 47), " Select two DIFFERENT factors for contour plot ");
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Contour plot of Y by variables: A & C");
}

TEST(RsmProgram, NormalPlotOfTheEstimatesGoesToTheGraphDriver) {
    TempDir dir;
    with_process(dir, 1);
    ChildResult r = run_exp(dir, std::string(kAnalyseProcess) + "ns<Esc><Esc><Esc><Esc>", stub_env(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Normal Probability Plot of Effects");
    EXPECT_EQ(g.titles[2], "Dependent Variable: YIELD");
    // The six estimates in increasing order; the main effects are time and temperature.
    ASSERT_EQ(g.points[0].size(), 10u);
    // The smallest estimate is the contrast of cube against star and the largest is the effect of
    // time, so the sorting places them at indexes 0 and 5.
    EXPECT_FLOAT_EQ(g.points[0][0].x, -2.228765f);
    EXPECT_NEAR(g.points[0][5].x, 0.9325408, 1e-5);
    // The series has room for ten points but six effects, and the unused places must hold the
    // missing value so that they are not drawn.
    EXPECT_TRUE(modlib::is_missing_real(g.points[0][6].x));
    // The second series repeats the two main effects in the same increasing order, temperature
    // before time.
    EXPECT_NEAR(g.points[1][0].x, 0.5777122, 1e-5);
    EXPECT_NEAR(g.points[1][1].x, 0.9325408, 1e-5);
}

TEST(RsmProgram, SurfaceDataAreSavedAsADataFile) {
    TempDir dir;
    with_process(dir);
    // Three levels per factor: -2, 0, 2 (the star distance 1.414 gives h = 2).
    ChildResult r = run_exp(dir, std::string(kAnalyseProcess) + "ssSURFACE.QRX<Enter><Enter>3<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string file = read_file(dir.file("SURFACE.QRX"));
    ASSERT_GE(file.size(), 512u + 9 * 3 * 4);
    int32_t counts[2];
    std::memcpy(counts, file.data() + 8, 8);
    EXPECT_EQ(counts[0], 9);
    EXPECT_EQ(counts[1], 3);
    // The three names are right-aligned to eight characters each, like those of a saved design.
    EXPECT_NE(file.find(" F1_pl_1 F2_pl_1  Plot_1"), std::string::npos);
    // The surface is computed from the intercept and the terms of the two factors; the contrast of
    // cube against star does not enter.
    const double b0 = 81.8666623225, bx = 0.932540813663, by = 0.577712234547, bxx = -1.30855544512,
                 byy = -0.933442160913, bxy = 0.125;
    for (int c = 0; c < 9; ++c) {
        float v[3];
        std::memcpy(v, file.data() + 512 + 12 * c, sizeof v);
        // The first factor changes slowest. Case 5 has u = 0 and w = 2, so the response is 81.8667
        // + 2 * 0.5777 - 4 * 0.9334 = 79.288.
        const double u = -2.0 + 2.0 * (c / 3), w = -2.0 + 2.0 * (c % 3);
        EXPECT_FLOAT_EQ(v[0], float(u)) << c;
        EXPECT_FLOAT_EQ(v[1], float(w)) << c;
        EXPECT_NEAR(v[2], b0 + bx * u + by * w + bxx * u * u + byy * w * w + bxy * u * w, 2e-4) << c;
    }
}

TEST(RsmProgram, LargeDesignsLeaveTheInteractionsOut) {
    // 208 runs of 7 factors: with two cube blocks 39 columns (8,112 cells) leave the
    // interactions out and the options offer no choice of them; with one block (38 columns,
    // 7,904 cells) they stay.
    for (int blocks : {2, 1}) {
        SCOPED_TRACE(blocks);
        TempDir dir;
        Rows rows;
        // 16 rounds of 13 rows: kinds 0 to 9 are cube points with signs from the bits of i, 10 is
        // a cube centre point, 11 a star centre point and 12 a star point on the axis of its
        // round. Row 12 is A = -2 and row 25 is B = 2.
        for (int i = 0; i < 208; ++i) {
            std::vector<std::optional<double>> row;
            const int kind = i % 13;
            for (int j = 0; j < 7; ++j)
                row.push_back(kind < 10 ? ((i >> j) & 1 ? 1.0 : -1.0) : kind == 12 && j == (i / 13) % 7 ? (i & 1 ? 2.0 : -2.0) : 0.0);
            // Star points and every other centre point in the star block.
            const bool star = kind >= 11;
            // The star takes the number after the cube's blocks, 3 or 2. With two cube blocks the
            // remaining rows alternate between 1 and 2, so the two passes differ in their block
            // codes and not in their points.
            row.push_back(star ? double(blocks + 1) : (blocks == 2 ? double(1 + i % 2) : 1.0));
            // Any varied response will do, since the test looks at the options and not at the
            // estimates. The formula keeps it repeatable and prevents the error for equal values.
            row.push_back(double((i * 37) % 101));
            rows.push_back(row);
        }
        std::vector<DataColumn> columns;
        for (const char* n : {"A", "B", "C", "D", "E", "F", "G", "BL", "Y"}) columns.push_back({n, 6, 2});
        with_data(dir, "LARGE.QRX", columns, rows);
        ChildResult r = run_exp(dir, "cav1-7<Enter>9<Enter>b8<Enter><Enter>c<Esc><Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto options = screen_with(screens(dir), "You may analyze the complete design");
        ASSERT_FALSE(options.empty());
        // The comparison works both ways: the item must be there with one cube block and absent
        // with two, which places the limit between 7,904 and 8,112 cells.
        EXPECT_EQ(contains(options, "t - Two-way interactions:"), blocks == 1);
    }
}

}  // namespace
