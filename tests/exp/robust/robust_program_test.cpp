// The robust (Taguchi) design family of qrx_exp as a program, headless: the catalogue list,
// the design summary with its sheet, run orders, blank columns, printing and saving, the alias
// structure and the interaction table, and the panel's analysis mode with its variable
// checks, problem types and the messages of the signal-to-noise pass. Screens were laid out
// from the Parts' positions; the random orders come from an independent implementation of
// the generator (Python), the L8 levels from the rule that column j is the interaction of the
// base columns named by the bits of j.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/support/program_files.h"

namespace {

using namespace exp_test;

int count_with(const std::vector<Screen>& all, const std::string& text) {
    int n = 0;
    for (const auto& s : all) n += contains(s, text) ? 1 : 0;
    return n;
}

using Rows = std::vector<std::vector<std::optional<double>>>;

// The configuration names the file, so that the module opens it.
void with_data_named(const TempDir& dir, const std::string& name) {
    std::string conf = read_file(demo_file("conf_qrx"));
    conf.replace(2 * 81, 79, name + std::string(79 - name.size(), ' '));
    write_file(dir.file("conf_qrx"), conf);
}
void with_data(const TempDir& dir, const std::vector<DataColumn>& columns, const Rows& rows) {
    with_data_named(dir, "ROBUST.QRX");
    write_file(dir.file("ROBUST.QRX"), data_file("ROBUST TEST", columns, rows));
}
void with_taguchi(const TempDir& dir) {
    with_data_named(dir, "TAGUCHI.QRX");
    copy_demo(dir, "TAGUCHI.QRX");
}

// The L8 run g as generated: base column b at level 2 where bit k - b of 8 - g is 1.
std::vector<int> l8_run(int g) {
    std::vector<int> levels;
    for (int j = 1; j <= 7; ++j) {
        int at_two = 0;
        for (int b = 1; b <= 3; ++b)
            if ((j >> (b - 1)) & 1) at_two += ((8 - g) >> (3 - b)) & 1;
        levels.push_back(at_two % 2 ? 2 : 1);
    }
    return levels;
}

// The levels of a design-sheet row: the digits after each "+".
std::vector<int> sheet_levels(const Screen& s, int r) {
    std::vector<int> levels;
    const std::string line = row(s, r);
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (line[i] == '+') levels.push_back(line[i + 1] - '0');
    return levels;
}

// The first row of the sheet's runs (under the headings).
int first_run_row(const Screen& s) {
    for (int r = 1; r <= 25; ++r)
        if (cells(s, r, 1, 80).find("   1#") != std::string::npos && !sheet_levels(s, r).empty()) return r;
    return 0;
}

std::vector<Screen> design_sheets(const std::vector<Screen>& all) {
    std::vector<Screen> sheets;
    for (const auto& s : all)
        if (contains(s, "Design Summary") && !contains(s, "LETTERS/numbers") && !contains(s, "NUMBERS/Letters") &&
            !contains(s, "Enter the number of blank"))
            sheets.push_back(s);
    return sheets;
}

const char kChooseL8[] = "t<Right> <Enter>";

// ---- The catalogue and the summary ----

TEST(RobustProgram, CatalogueListAndSummaryOfL18) {
    TempDir dir;
    ChildResult r = run_exp(dir, "t<Right><Right><Right><Right><Right><Right> <Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "L18 - selected"), "robust_catalogue_l18.txt");
    EXPECT_TRUE(contains(screen_with(all, "L18 - not selected"), "ARRAY: L18 - not selected"));
    expect_screen(screen_with(all, "DESIGN SUMMARY:"), "robust_summary_l18.txt");
}

// A click on an array's name puts the cursor there; a second click selects it as Space.
TEST(RobustProgram, AClickOnAnArrayMovesToItAndASecondSelectsIt) {
    TempDir dir;
    const std::string l18 = testing_support::mouse_click(43, 9);  // the seventh name, from column 43
    ChildResult r = run_exp(dir, "t" + l18 + l18 + "<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(testing_support::shown_in_order(all, {"ARRAY: L18 - not selected", "ARRAY: L18 - selected"}));
    expect_screen(screen_with(all, "DESIGN SUMMARY:"), "robust_summary_l18.txt");
}

TEST(RobustProgram, EndGoesToL25AndEnterWantsOneArraySelected) {
    TempDir dir;
    // Space deselects L4; Enter then refuses; End highlights L25, Space selects it.
    ChildResult r = run_exp(dir, "t <Enter>x<End> <Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "Choose one orthogonal design."), 25, 1, 32), " Choose one orthogonal design.  ");
    EXPECT_EQ(beeps(dir), 1);
    EXPECT_TRUE(contains(screen_with(all, "L25 - not selected"), "ARRAY: L25 - not selected"));
    EXPECT_TRUE(contains(screen_with(all, "DESIGN SUMMARY:"), "Orthogonal array L25"));
    EXPECT_TRUE(contains(screen_with(all, "DESIGN SUMMARY:"), "No. of factors:  6; all factors have   5 levels"));
}

TEST(RobustProgram, L8SheetInStandardOrderThenRandomThenTheReverse) {
    TempDir dir;
    ChildResult r = run_exp(dir, std::string(kChooseL8) + "d<F1>o<F1>o<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const std::vector<Screen> sheets = design_sheets(all);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_TRUE(contains(sheets[0], "L8:  7factors; all factors have   2 levels"));
    EXPECT_TRUE(contains(sheets[0], "(Factors are denoted by numbers)"));
    const int top = first_run_row(sheets[0]);
    ASSERT_GT(top, 0);
    // First display: the last generated run (all levels 1) at the top.
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(sheet_levels(sheets[0], top + p - 1), l8_run(9 - p)) << p;
    // Random: the runs drawn from the first display's order with the seed of seconds 0 to 2.
    const std::vector<std::vector<int>> orders = {
        {8, 7, 6, 1, 3, 4, 5, 2}, {7, 4, 6, 3, 8, 5, 1, 2}, {8, 7, 2, 6, 4, 1, 5, 3}};
    bool found = false;
    for (const auto& order : orders) {
        bool same = true;
        for (int p = 1; p <= 8; ++p) same = same && sheet_levels(sheets[1], top + p - 1) == l8_run(order[size_t(p - 1)]);
        found = found || same;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(contains(screen_with(all, "LETTERS/numbers"), "o - randomized Order"));
    EXPECT_TRUE(contains(last_with(all, "LETTERS/numbers"), "o - standard Order"));
    // Standard order: row p shows run p, the reverse of the first display.
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(sheet_levels(sheets[2], top + p - 1), l8_run(p)) << p;
}

TEST(RobustProgram, BlankColumnsStayForTheNextSummaryInStandardOrder) {
    TempDir dir;
    // Two blank columns and a random order; Esc to the panel, the array again.
    ChildResult r = run_exp(dir, std::string(kChooseL8) + "d<F1>a2<Enter><F1>o<Esc><Esc><Enter>d<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const std::vector<Screen> sheets = design_sheets(all);
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_FALSE(contains(sheets[0], "DV:"));
    EXPECT_TRUE(contains(sheets[1], "DV:"));
    EXPECT_TRUE(contains(screen_with(all, "Enter the number of blank columns"),
                         "Enter the number of blank columns to be added to the scrollsheet:"));
    const Screen& again = sheets[3];
    EXPECT_TRUE(contains(again, "DV:"));
    const int top = first_run_row(again);
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(sheet_levels(again, top + p - 1), l8_run(9 - p)) << p;
}

TEST(RobustProgram, BlankColumnsOfL32StopAtThirtyFour) {
    TempDir dir;
    const std::string l32 = "t" + std::string() + "<Right><Right><Right><Right><Right><Right><Right><Right><Right> <Enter>";
    ChildResult r = run_exp(dir, l32 + "d<F1>a35<Enter>34<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "TOO  LARGE"), "TOO  LARGE"));
    // 34 is taken: the box closes and the sheet comes back (its blank columns lie to the right
    // of the 31 factors, beyond the first window).
    EXPECT_GE(count_with(all, "TOO  LARGE"), 1);
    EXPECT_FALSE(contains(all.at(all.size() - 4), "Enter the number of blank"));
}

TEST(RobustProgram, SummaryIsPrintedToTheDiskFileUnlessOutputIsOff) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><F4><F5><Esc>report.txt<Enter><Enter>t<Right><Right><Right><Right><Right><Right> <Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string report = read_file(dir.file("report.txt"));
    EXPECT_NE(report.find("DESIGN OF A ROBUST DESIGN EXPERIMENT"), std::string::npos) << report;
    EXPECT_NE(report.find("DESIGN SUMMARY: Orthogonal array L18"), std::string::npos);
    EXPECT_NE(report.find("No. of factors:  8;   1factor with   2levels;   7factors with   3levels"), std::string::npos);
    EXPECT_NE(report.find("Number of runs (cases, experiments):  18"), std::string::npos);

    TempDir off;
    r = run_exp(off, std::string(kChooseL8) + "<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_FALSE(std::ifstream(off.file("report.txt")).good());
}

TEST(RobustProgram, AliasStructureAndInteractionTableOfL8WithF1ForLetters) {
    TempDir dir;
    ChildResult r = run_exp(dir, std::string(kChooseL8) + "a<F1><Esc><F1><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen numbers = screen_with(all, "Alias Structure");
    EXPECT_TRUE(contains(numbers, "* = completely confounded    p = partially confounded"));
    EXPECT_NE(row(numbers, 1).find("F1-letters"), std::string::npos);
    // Pair 1 x 2: one mark, under column 3.
    std::string line;
    for (const auto& text : numbers)
        if (text.find("│ 1 x 2") != std::string::npos) line = text;
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(std::count(line.begin(), line.end(), '*'), 1);
    const Screen letters = last_with(all, "Alias Structure");
    EXPECT_TRUE(contains(letters, "│ A x B"));
    const Screen table = screen_with(all, "Standard Interaction Table");
    EXPECT_TRUE(contains(table, "(Partially confounded effects are omitted)"));
    bool c_under_b = false;
    for (const auto& text : table)
        if (text.find("│ B ") != std::string::npos && text.find("C ") != std::string::npos) c_under_b = true;
    EXPECT_TRUE(c_under_b);
    const Screen numbered = last_with(all, "Standard Interaction Table");
    EXPECT_TRUE(contains(numbered, "│ 2 "));
}

TEST(RobustProgram, SavedL8DesignHoldsTheFactorsAndTheBlankColumnsInTheSheetsOrder) {
    TempDir dir;
    // Letters, two blank columns, then the save with the name the field offers.
    ChildResult r = run_exp(dir, std::string(kChooseL8) + "d<F1>l<F1>a2<Enter><Esc>s<Enter>L8 trial<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "The design will be saved"), "or randomize runs use option d."));
    const std::string file = read_file(dir.file("DESIGN.QRX"));
    ASSERT_GE(file.size(), 512u + 8 * 9 * 4);
    int32_t counts[2];
    std::memcpy(counts, file.data() + 8, 8);
    EXPECT_EQ(counts[0], 8);
    EXPECT_EQ(counts[1], 9);
    EXPECT_NE(file.find("Factor_AFactor_BFactor_CFactor_DFactor_EFactor_FFactor_G   VAR_1   VAR_2"), std::string::npos);
    for (int p = 1; p <= 8; ++p) {
        float values[9];
        std::memcpy(values, file.data() + 512 + (p - 1) * 36, sizeof values);
        const std::vector<int> run = l8_run(9 - p);
        for (int j = 0; j < 7; ++j) EXPECT_EQ(values[j], float(run[size_t(j)])) << p;
        EXPECT_EQ(values[7], -9999.0f);
    }
}

// ---- The panel in analysis mode ----

TEST(RobustProgram, AnalysisNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_exp(dir, "ta <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen s = screen_with(all, "To analyze data");
    EXPECT_EQ(row(s, 17), "To analyze data, first select a data file on previous menu (press <esc>)");
    EXPECT_EQ(beeps(dir), 1);
    EXPECT_TRUE(contains(last_with(all, "a - Analyze"), "GENERATE DESIGN"));
}

TEST(RobustProgram, VariablesBoxAndProblemTypeWindow) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, "ta<Down> <Down>v1-7<Enter>8-10<Enter><Up><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, " 7 Factors Levels"), "robust_panel_variables.txt");
    expect_screen(last_with(all, "Type of Problem: Smaller-the-better"), "robust_panel_problem_type.txt");
    // The beep that reports a computation.
    EXPECT_EQ(beeps(dir), 1);
}

TEST(RobustProgram, TheVariableListsAreChecked) {
    TempDir dir;
    with_taguchi(dir);
    // One factor; no dependent (the dialog keeps its texts: Ctrl-Backspace clears one);
    // then a clean pass; type 2 (p twice) empties the lists and refuses one dependent.
    ChildResult r = run_exp(dir, "tav1<Enter>8<Enter> <C-BS>1-2<Enter><C-BS><Enter> <Enter>8<Enter>"
                                 "ppv<Enter><Enter> <Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "Select at least two independent"), 25, 1, 43), " Select at least two independent variables.");
    EXPECT_EQ(cells(screen_with(all, "Select both dependent"), 25, 1, 49), " Select both dependent and independent variables.");
    EXPECT_EQ(cells(screen_with(all, "Select at least two dependent"), 25, 1, 41), " Select at least two dependent variables.");
    EXPECT_EQ(beeps(dir), 4);  // three refusals and the report of the pass
    EXPECT_TRUE(contains(last_with(all, "v - Variables:"), "dependent: NONE"));
}

TEST(RobustProgram, AFailedPassIsReportedAndEmptiesTheLists) {
    TempDir dir;
    // A fraction defective of 0 in run 2: no finite S/N.
    with_data(dir, {{"A", 2, 0}, {"B", 2, 0}, {"P", 6, 3}},
              {{1.0, 1.0, 0.1}, {1.0, 2.0, 0.0}, {2.0, 1.0, 0.3}, {2.0, 2.0, 0.2}});
    ChildResult r = run_exp(dir, "tapppppv1-2<Enter>3<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "not computable"), 25, 1, 56), " S/N not computable for run 2 (case 2): p = 0 or p = 1. ");
    EXPECT_TRUE(contains(last_with(all, "v - Variables:"), "dependent: NONE"));
    EXPECT_TRUE(contains(last_with(all, "v - Variables:"), "Fraction defective"));
}

TEST(RobustProgram, InvalidCodesAreReportedAfterACleanPass) {
    TempDir dir;
    with_data(dir, {{"A", 2, 0}, {"B", 2, 0}, {"Y", 6, 3}},
              {{1.0, 1.0, 3.0}, {1.0, 2.0, 4.0}, {2.0, 1.0, 6.0}, {2.0, 2.0, 9.0}, {0.0, 1.0, 5.0}});
    ChildResult r = run_exp(dir, "tav1-2<Enter>3<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen s = screen_with(screens(dir), "WARNING: Some invalid codes");
    EXPECT_EQ(row(s, 17), "WARNING: Some invalid codes were encountered for at least one of the factors.");
    EXPECT_EQ(row(s, 18), "Valid codes are 1≤code≤9. Cases with invalid codes were ignored.");
}

TEST(RobustProgram, AProblemTypeThatNoLongerFitsEmptiesTheLists) {
    TempDir dir;
    with_taguchi(dir);
    // Type 4 with three dependents, then type 5: one dependent at most.
    ChildResult r = run_exp(dir, "tappppv1-7<Enter>8-10<Enter>p<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(last_with(all, "Signed-target"), "dependent: STRESS1"));
    EXPECT_TRUE(contains(last_with(all, "Fraction defective"), "dependent: NONE"));
}

TEST(RobustProgram, EnterAfterATypeChangeComputesAgainAndAFailureEmptiesTheListsQuietly) {
    TempDir dir;
    // Type 0 passes; type 1 with a zero value cannot: Enter recomputes and stays.
    with_data(dir, {{"A", 2, 0}, {"B", 2, 0}, {"Y", 6, 3}},
              {{1.0, 1.0, 0.0}, {1.0, 2.0, 4.0}, {2.0, 1.0, 6.0}, {2.0, 2.0, 9.0}});
    ChildResult r = run_exp(dir, "tav1-2<Enter>3<Enter>p<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(last_with(all, "v - Variables:"), "dependent: NONE"));
    EXPECT_TRUE(contains(last_with(all, "v - Variables:"), "Smaller-the-better"));
    EXPECT_EQ(count_with(all, "Invalid data ranges"), 0);
    EXPECT_EQ(beeps(dir), 1);  // the report of the first computation only
}

// ---- The results of an analysed experiment ----

const char kAnalyseTaguchi[] = "tapppv1-7<Enter>8-10<Enter><Enter>";

int chart_count(const TempDir& dir) {
    const std::string log = read_file(dir.file("log"));
    int n = 0;
    for (size_t at = 0; (at = log.find("glance", at)) != std::string::npos; ++at) ++n;
    return n;
}

std::vector<std::string> graph_route(const TempDir& dir) {
    write_file(dir.file("conf_qrx"), with_spawn_mode(read_file(dir.file("conf_qrx")), 1));
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    return {"QRX_PROGRAM_DIR=" + stubs, "QRX_STUB_LOG=" + dir.file("log")};
}

std::string line_with(const Screen& s, const std::string& text) {
    for (const auto& line : s)
        if (line.find(text) != std::string::npos) return line;
    return "";
}

TEST(RobustProgram, ResultsOfTheDemoL8MeansPooledAnovaOptimumAndPlot) {
    TempDir dir;
    with_taguchi(dir);
    const auto env = graph_route(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) +
                                     "e<Esc>m<Esc>v<Down><Down><F1>p<Esc>o<Esc>p<Esc><Esc><Esc><Esc>", env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen menu = screen_with(all, "Analysis of a Robust Design Experiment");
    expect_screen(menu, "robust_results_menu.txt");
    EXPECT_EQ(cells(menu, 5, 6, 50), "Factors:   7; TEMP TIME PRESS SPEED GLUE FEED COOL");
    EXPECT_EQ(cells(menu, 7, 6, 47), "Dependent variables: 3; STRESS1 STRESS2 STRESS3");
    EXPECT_TRUE(contains(menu, "Signal-to-Noise ratio: ETA = -10*log10(1/N*Σ(1/y²))"));
    // The sums over the sixteen observations (R: sum(y1) = 376.1).
    EXPECT_NE(line_with(screen_with(all, "Descriptive Statistics"), "STRESS1").find("376.1000"), std::string::npos);
    // Marginal means: TEMP at 1 and 2 (R: 26.31403, 28.47026).
    const Screen means = screen_with(all, "Average Eta by Factor Levels");
    EXPECT_NE(line_with(means, "TEMP").find("26.31403"), std::string::npos);
    EXPECT_TRUE(contains(means, "28.47026"));
    // PRESS pooled: its mean square gone, the residual with 9 degrees of freedom.
    const Screen pooled = last_with(all, "* - effect pooled into error term");
    EXPECT_TRUE(contains(pooled, "  *PRESS"));
    EXPECT_NE(line_with(pooled, "Residual").find("         9"), std::string::npos) << line_with(pooled, "Residual");
    EXPECT_NE(line_with(pooled, "{1}TEMP").find("4192.9"), std::string::npos) << line_with(pooled, "{1}TEMP");
    // The optimum: every effect estimated again, sqrt(MSE / 8) as the standard error.
    const Screen optimum = screen_with(all, "Expected S/N Ratio under Optimum Conditions");
    EXPECT_NE(line_with(optimum, "Expected S/N     ").find("29.74095"), std::string::npos);
    EXPECT_NE(line_with(optimum, "{1}TEMP").find(".2410E-1"), std::string::npos) << line_with(optimum, "{1}TEMP");
    EXPECT_EQ(chart_count(dir), 1);
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Average Eta by Factor Levels");
    EXPECT_EQ(g.points[0].size(), 20u);
}

TEST(RobustProgram, TwoWayInteractionOfTheDemoL8WithItsTableOfMeans) {
    TempDir dir;
    with_taguchi(dir);
    // PRESS (the column of TEMP x TIME) pooled, then TEMP by TIME as the interaction.
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) +
                                     "v<Down><Down><F1>p<F1>t <Right> <Enter><Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(count_with(all, "Select the two effects for interaction: TEMP - selected"), 1);
    EXPECT_EQ(count_with(all, "Select the two effects for interaction: TIME - selected"), 1);
    // The means of the run S/N values of the four cells (R: tapply(eta, list(TEMP, TIME), mean)).
    const Screen cells_sheet = screen_with(all, "Marginal Means for TEMP by TIME");
    const std::string first = line_with(cells_sheet, "│    1    │"), second = line_with(cells_sheet, "│    2    │");
    EXPECT_NE(first.find("26.73661"), std::string::npos) << first;
    EXPECT_NE(first.find("25.89144"), std::string::npos) << first;
    EXPECT_NE(second.find("28.86658"), std::string::npos) << second;
    EXPECT_NE(second.find("28.07394"), std::string::npos) << second;
    EXPECT_FALSE(contains(cells_sheet, "WARNING: Unequal N"));
    // R: aov(eta ~ TEMP * TIME + SPEED + GLUE + FEED + COOL): TEMP:TIME SS .002760539, F .59433,
    // p .4629081; residuals 8 df.
    const Screen anova = last_with(all, "1 by 2");
    const std::string interaction = line_with(anova, "1 by 2");
    EXPECT_NE(interaction.find(".2761E-2│         1│"), std::string::npos) << interaction;
    EXPECT_NE(interaction.find(".594"), std::string::npos) << interaction;
    EXPECT_NE(interaction.find(".4629"), std::string::npos) << interaction;
    EXPECT_NE(line_with(anova, "Residual").find("         8"), std::string::npos) << line_with(anova, "Residual");
}

// The L8 without its eighth run, four factors on columns 1, 2, 4 and 7: least squares on the
// observations (an exact rational fit on the factors' level indicators; each row what it
// adds after the others) where the level means' squares would leave -7.00487.
TEST(RobustProgram, AnL8WithARunMissingGetsAdjustedSumsOfSquares) {
    TempDir dir;
    const std::vector<double> y = {19.2, 23.4, 17.6, 21.9, 25.8, 29.7, 23.1};
    Rows rows;
    for (int g = 8; g >= 2; --g) {
        const std::vector<int> run = l8_run(g);
        std::vector<std::optional<double>> row;
        for (int column : {0, 1, 3, 6}) row.push_back(double(run[size_t(column)]));
        row.push_back(y[size_t(8 - g)]);
        rows.push_back(row);
    }
    with_data(dir, {{"TEMP", 2, 0}, {"TIME", 2, 0}, {"SPEED", 2, 0}, {"COOL", 2, 0}, {"Y", 6, 1}}, rows);
    ChildResult r = run_exp(dir, "tav1-4<Enter>5<Enter><Enter>v<Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen anova = last_with(screens(dir), "Analysis of Variance");
    EXPECT_TRUE(contains(anova, "\u2502  adjusted\u2502")) << line_with(anova, "adjusted");
    const std::string residual = line_with(anova, "Residual");
    EXPECT_NE(residual.find(".37333\u2502         2\u2502    .18667\u2502"), std::string::npos) << residual;
    EXPECT_NE(line_with(anova, "{1}TEMP").find("56.1204"), std::string::npos) << line_with(anova, "{1}TEMP");
    EXPECT_NE(line_with(anova, "{3}SPEED").find("27.9504"), std::string::npos) << line_with(anova, "{3}SPEED");
}

// TEMP x TIME lies on PRESS's column: with PRESS estimated, the interaction's cells hold PRESS's
// effect too, and the residual would lose it twice.
TEST(RobustProgram, AnInteractionConfoundedWithAnEstimatedEffectIsRefused) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) +
                                     "v<F1>t <Right> <Enter> <Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(count_with(all, " The interaction holds an estimated effect; pool it first."), 1);
    EXPECT_EQ(count_with(all, "Marginal Means for TEMP by TIME"), 0);
    EXPECT_EQ(count_with(all, "1 by 2"), 0);
    // The residual keeps the 8 degrees of freedom of the model without the interaction.
    const Screen anova = last_with(all, "Analysis of Variance");
    EXPECT_NE(line_with(anova, "Residual").find("         8"), std::string::npos) << line_with(anova, "Residual");
}

// With the interaction in the model, estimating PRESS again would count its effect twice.
TEST(RobustProgram, AnEffectConfoundedWithTheInteractionIsNotEstimatedAgain) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) +
                                     "v<Down><Down><F1>p<F1>t <Right> <Enter><Esc>"
                                     "<Home><Down><Down><F1>e <Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(count_with(all, " The interaction holds this effect; take it out first."), 1);
    const Screen anova = last_with(all, "1 by 2");
    EXPECT_TRUE(contains(anova, "  *PRESS")) << line_with(anova, "PRESS");
    EXPECT_NE(line_with(anova, "Residual").find("         8"), std::string::npos) << line_with(anova, "Residual");
}

TEST(RobustProgram, AliasStructureOfTheFactorsFoundInTheData) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) + "a<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // The demo's columns are the L8's: TEMP x TIME lies on PRESS, TEMP x SPEED on GLUE.
    const Screen aliases = screen_with(all, "Alias Structure");
    EXPECT_EQ(line_with(aliases, "│ 1 x 2"), " │ 1 x 2   │        │        │       *│        │        │        │        │");
    EXPECT_EQ(line_with(aliases, "│ 1 x 4"), " │ 1 x 4   │        │        │        │        │       *│        │        │");
    EXPECT_TRUE(contains(aliases, "* = completely confounded    p = partially confounded"));
    const Screen table = screen_with(all, "Standard Interaction Table");
    EXPECT_EQ(line_with(table, "│ 1       │"), "│ 1       │  1       │  3       │  2       │  5       │  4       │  7       │");
    EXPECT_EQ(line_with(table, "│ 4       │"), "│ 4       │  5       │  6       │  7       │  4       │  1       │  2       │");
}

TEST(RobustProgram, OptimumExcludesAnEffectSetsALevelByHandAndReturnsToTheOptimum) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) +
                                     "o<F1>e<F1>s<Left><Enter><F1>o<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // R: the mean ETA 27.392144 plus the best level's effect of every factor is 29.740949;
    // without TEMP (level 2, effect 1.078117) 28.662832; TEMP at level 1 (-1.078117) 27.584715.
    std::vector<std::string> expected;
    std::string last;
    for (const auto& s : all) {
        const std::string line = line_with(s, "Expected S/N   ");
        if (!line.empty() && line != last) expected.push_back(line);
        if (!line.empty()) last = line;
    }
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_NE(expected[0].find("29.74095"), std::string::npos) << expected[0];
    EXPECT_NE(expected[1].find("28.66283"), std::string::npos) << expected[1];
    EXPECT_NE(expected[2].find("27.58471"), std::string::npos) << expected[2];
    EXPECT_NE(expected[3].find("29.74095"), std::string::npos) << expected[3];
    const Screen excluded = screen_with(all, "* - effect excluded from model");
    EXPECT_NE(line_with(excluded, "  *TEMP").find("1.07812│               │"), std::string::npos)
        << line_with(excluded, "  *TEMP");
    EXPECT_TRUE(contains(screen_with(all, "SELECT LEVEL FOR THIS FACTOR"), "SELECT LEVEL FOR THIS FACTOR"));
    const Screen by_hand = screen_with(all, "27.58471");
    EXPECT_NE(line_with(by_hand, "{1}TEMP").find("1    │              1│       -1.07812│       .2410E-1"),
              std::string::npos) << line_with(by_hand, "{1}TEMP");
}

TEST(RobustProgram, ChoosingToPoolTheResidualAsksForAnEffect) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, std::string(kAnalyseTaguchi) + "v<End><F1>p <Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "First move cursor"), 25, 1, 39), " First move cursor over desired effect.");
}

TEST(RobustProgram, ResultsSummaryAndVariablesArePrinted) {
    TempDir dir;
    with_taguchi(dir);
    ChildResult r = run_exp(dir, "<F9><F4><F5><Esc>report.txt<Enter><Enter>" + std::string(kAnalyseTaguchi) +
                                     "<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string report = read_file(dir.file("report.txt"));
    EXPECT_NE(report.find("VARIABLE  LIST"), std::string::npos) << report;
    EXPECT_NE(report.find("STRESS3"), std::string::npos);
    EXPECT_NE(report.find("ANALYSIS OF A ROBUST DESIGN EXPERIMENT"), std::string::npos);
    EXPECT_NE(report.find("Dependent variables: 3; STRESS1 STRESS2 STRESS3"), std::string::npos);
    EXPECT_NE(report.find("Type of problem: Larger-the-better"), std::string::npos);
}

TEST(RobustProgram, AccumulationAnalysisDisplaysPlotsAndRefusesTheAnova) {
    TempDir dir;
    with_data_named(dir, "CRACKS.QRX");
    copy_demo(dir, "CRACKS.QRX");
    const auto env = graph_route(dir);
    ChildResult r = run_exp(dir, "tappppppv1-4<Enter>5-8<Enter><Enter>v dc<Esc>pbpl<Enter><Esc><Esc><Esc><Esc><Esc>", env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(cells(screen_with(all, "ANOVA not appropriate"), 25, 1, 61),
              "ANOVA not appropriate; inspect/plot probabilities to analyze.");
    EXPECT_TRUE(contains(screen_with(all, "Display:"), "u - cUmulative percent"));
    const Screen design = screen_with(all, "Cum.Frq.");
    // Run 1: 2 cracked parts in week 1, 7 by week 2.
    EXPECT_NE(line_with(design, "│   1 ").find("2.000000│   7.00000"), std::string::npos) << line_with(design, "│   1 ");
    EXPECT_TRUE(contains(screen_with(all, "Plot:"), "l - Line plots"));
    EXPECT_TRUE(contains(screen_with(all, "SELECT FACTOR FOR LINE PLOT"), "CURE"));
    EXPECT_EQ(chart_count(dir), 2);
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Cumulative Percent; Factor: CURE");
}

TEST(RobustProgram, AccumulationOptimumInOmegasWithAnEffectExcluded) {
    TempDir dir;
    with_data_named(dir, "CRACKS.QRX");
    copy_demo(dir, "CRACKS.QRX");
    ChildResult r = run_exp(dir, "tappppppv1-4<Enter>5-8<Enter><Enter>o<F1>e<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // Worked by hand from the counts: the cumulative percent of each run, its mean per level,
    // the logit 10 log10(p / (1 - p)) of the level with the highest mean over the intervals,
    // and the logit of the mean of all level cells of each interval (the last is 100 %: none).
    const Screen optimum = screen_with(all, "Effect Sizes and Expected S/N Ratios (Logits/Omegas)");
    EXPECT_TRUE(contains(optimum, "│ (Mean Logit/Omega are shown)                         │"));
    EXPECT_EQ(line_with(optimum, "{1}CURE"), "│ {1}CURE         3    │         3│  -7.20114│  -1.28045│  4.086770│     --   │");
    EXPECT_EQ(line_with(optimum, "{2}MOLD"), "│ {2}MOLD         1    │         1│  -7.94940│  -1.95868│  4.129542│     --   │");
    EXPECT_EQ(line_with(optimum, "{3}RESIN"), "│ {3}RESIN        1    │         1│  -8.40966│  -2.19142│  3.726951│     --   │");
    EXPECT_EQ(line_with(optimum, "{4}FILLER"), "│ {4}FILLER       2    │         2│  -7.98937│  -1.94313│  3.239637│     --   │");
    EXPECT_EQ(line_with(optimum, "Mean S/N"), "│ Mean S/N             │          │  -8.75343│  -2.42896│  3.170277│     --   │");
    EXPECT_EQ(line_with(optimum, "│ Expected S/N"), "│ Expected S/N         │          │  -5.28929│  -.868E-1│  5.672070│     --   │");
    // CURE excluded: its logits leave the expected values (-5.28929 - (-7.20114 + 8.75343)).
    const Screen excluded = screen_with(all, "* - effect excluded from model");
    EXPECT_NE(line_with(excluded, "  *CURE").find("│         3│  -7.20114│"), std::string::npos);
    EXPECT_EQ(line_with(excluded, "│ Expected S/N"), "│ Expected S/N         │          │  -6.84158│  -1.23531│  4.755576│     --   │");
}

TEST(RobustProgram, ThirtySevenFactorsAreRefusedTheAliasStructureAndThePlot) {
    TempDir dir;
    // 64 runs, each once: factor f at level 2 where bit f mod 6 of the run is set, the bit
    // (f / 6) mod 6 turning it over, so that the first six factors tell every run apart.
    std::vector<DataColumn> columns;
    for (int f = 1; f <= 37; ++f) columns.push_back({"F" + std::to_string(f), 2, 0});
    columns.push_back({"Y", 8, 2});
    Rows rows;
    for (int r = 0; r < 64; ++r) {
        std::vector<std::optional<double>> row;
        for (int f = 0; f < 37; ++f) {
            const int bit = ((r >> (f % 6)) ^ (f >= 6 ? (r >> ((f / 6) % 6)) : 0)) & 1;
            row.push_back(double(bit + 1));
        }
        row.push_back(double(r % 9) + 0.5 * double(r % 4));
        rows.push_back(row);
    }
    with_data(dir, columns, rows);
    ChildResult r = run_exp(dir, "tav1-37<Enter>38<Enter><Enter>a<Enter>p<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(last_with(all, "Factors:"), "Factors:  37;"));
    EXPECT_EQ(cells(screen_with(all, "Use QRX REGRESSION"), 25, 1, 44), " Use QRX REGRESSION to compute alias matrix.");
    EXPECT_TRUE(contains(screen_with(all, "Too many factors;"), " Too many factors; estimate ≤ 36 factors at a time."));
    EXPECT_EQ(beeps(dir), 3);  // the panel's report of the pass, then the two refusals
}

TEST(RobustProgram, TheDesignOfAHundredRunsAndThirtyFactorsComesInPagesOfEightyRuns) {
    TempDir dir;
    // 100 different runs (the first seven factors hold the bits of the run), one response.
    std::vector<DataColumn> columns;
    for (int f = 1; f <= 30; ++f) columns.push_back({"F" + std::to_string(f), 2, 0});
    columns.push_back({"Y", 8, 2});
    Rows rows;
    for (int r = 0; r < 100; ++r) {
        std::vector<std::optional<double>> row;
        for (int f = 0; f < 30; ++f) row.push_back(double(((r >> (f % 7)) & 1) + 1));
        row.push_back(double(r % 11));
        rows.push_back(row);
    }
    with_data(dir, columns, rows);
    ChildResult r = run_exp(dir, "tav1-30<Enter>31<Enter><Enter>d<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // 2500 / (30 + 1) = 80 runs on the first page, the other 20 on the second.
    std::vector<Screen> pages;
    for (const auto& s : all)
        if (contains(s, "Design Summary") && (pages.empty() || s != pages.back())) pages.push_back(s);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(contains(pages[0], "│   1     │"));
    EXPECT_TRUE(contains(pages[1], "│  81     │"));
    EXPECT_FALSE(contains(pages[1], "│  80     │"));
}

TEST(RobustProgram, APlotAfterARefusedAnalysisShowsNothingStale) {
    TempDir dir;
    // Thirty factors over 100 runs: 129 rows of level means (99 degrees of freedom), one more
    // than a table holds.
    std::vector<DataColumn> columns;
    for (int f = 1; f <= 30; ++f) columns.push_back({"F" + std::to_string(f), 2, 0});
    columns.push_back({"Y", 8, 2});
    Rows rows;
    for (int r = 0; r < 100; ++r) {
        std::vector<std::optional<double>> row = {double(r % 5 + 1), double(r / 5 % 5 + 1), double(r / 25 + 1)};
        for (int f = 4; f <= 10; ++f) row.push_back(double((r + f) % 5 + 1));
        for (int f = 11; f <= 30; ++f) row.push_back(double((r + f) % 4 + 1));
        row.push_back(double(r % 7 + r / 10));
        rows.push_back(row);
    }
    with_data(dir, columns, rows);
    const auto env = graph_route(dir);
    // Two factors first: a plot. Then all thirty: the analysis refuses, and nothing is drawn.
    ChildResult r = run_exp(dir, "tav1-2<Enter>31<Enter><Enter>p<Esc>v<C-BS>1-30<Enter><Enter><Enter>p <Esc><Esc><Esc><Esc>", env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(last_with(all, "Factors:"), "Factors:  30;"));
    EXPECT_EQ(cells(screen_with(all, "Too many factors/levels"), 25, 1, 59),
              " Too many factors/levels; brake design into smaller pieces ");
    EXPECT_EQ(chart_count(dir), 1);
}

}  // namespace
