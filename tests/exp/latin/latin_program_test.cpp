// The Latin-square designs of qrx_exp as a program, headless: the specification panel with
// its design steps, levels and square selection, the data check of an analysed file (a
// good file, invalid codes, files that are no Latin design, a NaN response, weights, a
// break), the DESIGN SUMMARY with the design sheet, run orders and the square picture,
// saving, the analysis of variance and the means of the demo's square, the data as a
// square, and a 5 by 5 Greco-Latin square generated, saved, analysed from its file and
// plotted. Screens were laid out from the panel's positions; numbers were worked out
// independently (sums of squares of the raw cases, p by the incomplete beta function, run
// orders from an independent implementation of the random generator).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/support/program_files.h"

namespace {

using namespace exp_test;

using Rows = std::vector<std::vector<std::optional<double>>>;

Screen screen_with(const std::vector<Screen>& all, const std::string& text) {
    for (const auto& s : all)
        if (contains(s, text)) return s;
    return {};
}
Screen last_with(const std::vector<Screen>& all, const std::string& text) {
    for (size_t i = all.size(); i-- > 0;)
        if (contains(all[i], text)) return all[i];
    return {};
}
// The panel as the user left it.
Screen last_panel(const std::vector<Screen>& all) { return last_with(all, "Design & Analysis of Latin Square Designs"); }
bool on_message_line(const Screen& s, const std::string& text) { return row(s, 25).find(text) != std::string::npos; }
std::string line_with(const Screen& s, const std::string& text) {
    for (const auto& line : s)
        if (line.find(text) != std::string::npos) return line;
    return "";
}

// The configuration of the demo naming the data file, and the file.
void with_file(const TempDir& dir, const std::string& name, const std::string& bytes, int spawn_mode = -1) {
    std::string conf = read_file(demo_file("conf_qrx"));
    conf.replace(2 * 81, 79, name + std::string(79 - name.size(), ' '));
    if (spawn_mode >= 0) conf = with_spawn_mode(conf, spawn_mode);
    write_file(dir.file("conf_qrx"), conf);
    write_file(dir.file(name), bytes);
}

void with_data(const TempDir& dir, const std::vector<DataColumn>& columns, const Rows& rows) {
    with_file(dir, "SQUARE.QRX", data_file("TEST SQUARE", columns, rows));
}

const std::vector<DataColumn> kThreeFactors = {{"ROW", 2, 0}, {"COL", 2, 0}, {"LETTER", 2, 0}, {"Y", 8, 2}};

// The 3 by 3 square of stored square 1 with y = 10 i + j (+ 0.5 from the second copy on).
Rows three_by_three(int copies = 1) {
    Rows rows;
    for (int c = 0; c < copies; ++c)
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) rows.push_back({double(i), double(j), double((i + j - 2) % 3 + 1), 10.0 * i + j + 0.5 * c});
    return rows;
}

// Analysis mode with Y as the dependent and the three design variables.
const char kAnalyseSquare[] = "lav4<Enter>1-3<Enter>";

int beeps_of(const TempDir& dir) { return beeps(dir); }

// ---- The specification panel ----

TEST(LatinProgram, PanelOffersTheGenerationItems) {
    TempDir dir;
    ChildResult r = run_exp(dir, "l<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    expect_screen(all[1], "latin_spec_generate.txt");
}

TEST(LatinProgram, DesignStepsFollowTheStoredSquaresOfTheOrder) {
    // Orders 3 and 7 store two squares: Latin, Greco-Latin, then the Hyper-Greco-Latin
    // square (three squares) is refused with a word, and the design is a Latin square.
    for (const char* keys : {"ldd <Esc><Esc>", "ll7<Enter>dd <Esc><Esc>"}) {
        TempDir dir;
        ChildResult r = run_exp(dir, keys);
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto all = screens(dir);
        EXPECT_EQ(cells(screen_with(all, "4 factor Greco"), 11, 28, 30), "Only 1 valid design available ") << keys;
        EXPECT_TRUE(on_message_line(screen_with(all, "No Hyper"),
                                    " No Hyper-Greco Latin square available for these no. of levels."))
            << keys;
        EXPECT_EQ(cells(last_panel(all), 7, 18, 22), "3 factor Latin Square ") << keys;
        EXPECT_EQ(beeps_of(dir), 1) << keys;
    }
    // Order 6 has one square: no Greco-Latin square.
    TempDir six;
    ChildResult r = run_exp(six, "ll6<Enter>d <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(six);
    EXPECT_TRUE(on_message_line(screen_with(all, "No Greco"), " No Greco Latin square available for these no. of levels."));
    EXPECT_EQ(cells(last_panel(all), 7, 18, 22), "3 factor Latin Square ");
    EXPECT_EQ(beeps_of(six), 1);
    // Order 4 as a Hyper-Greco-Latin square: one design.
    TempDir four;
    r = run_exp(four, "ll4<Enter>dd<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    all = screens(four);
    EXPECT_EQ(cells(last_panel(all), 7, 18, 33), "5 factor Hyper-Greco Latin Square");
    EXPECT_EQ(cells(last_panel(all), 7, 56, 21), "# There is 1 valid  #");
}

TEST(LatinProgram, LevelsOutsideThreeToNineAreAskedAgainAndANewOrderGivesALatinSquare) {
    TempDir dir;
    ChildResult r = run_exp(dir, "ll5<Enter>dl12<Enter>7<Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_NE(row(screen_with(all, "TOO  LARGE"), 13).find("TOO  LARGE"), std::string::npos);
    EXPECT_EQ(cells(screen_with(all, "4 factor Greco"), 11, 28, 45), "Design randomly selected from 6 valid designs");
    EXPECT_EQ(cells(last_panel(all), 9, 44, 2), "7 ");
    EXPECT_EQ(cells(last_panel(all), 7, 18, 22), "3 factor Latin Square ");
}

TEST(LatinProgram, AnalysisNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_exp(dir, "la <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(row(screen_with(all, "To analyze data"), 16),
              "To analyze data, first select a data file on previous menu (press <esc>)");
    EXPECT_TRUE(contains(last_panel(all), "GENERATE DESIGN"));
    EXPECT_EQ(beeps_of(dir), 1);
}

// ---- The data check ----

TEST(LatinProgram, GoodFileGivesTheOrderAndTheReplications) {
    TempDir dir;
    with_file(dir, "LATIN.QRX", read_file(demo_file("LATIN.QRX")));
    ChildResult r = run_exp(dir, "lav4<Enter>1-3<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(last_with(all, "with 2 replications"), "latin_spec_analyse.txt");
    EXPECT_EQ(beeps_of(dir), 0);
}

TEST(LatinProgram, InvalidCodesAreLeftOutAndTheirCasesNamed) {
    TempDir dir;
    Rows rows = three_by_three();
    rows.insert(rows.begin() + 2, {1.0, 2.5, 1.0, 5.0});   // case 3: no whole number
    rows.insert(rows.begin() + 5, {0.0, 1.0, 1.0, 5.0});   // case 6: below 1
    rows.push_back({1.0, std::nullopt, 1.0, 5.0});          // case 12: missing
    with_data(dir, kThreeFactors, rows);
    ChildResult r = run_exp(dir, std::string(kAnalyseSquare) + " <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen warned = screen_with(all, "WARNING:");
    EXPECT_EQ(row(warned, 16), "WARNING: Some invalid design codes were encountered in an indepent variable.");
    EXPECT_EQ(row(warned, 17), "Cases with invalid codes were ignored.  (3 cases left out; the first is case 3)");
    EXPECT_EQ(beeps_of(dir), 1);
    EXPECT_EQ(cells(last_panel(all), 11, 6, 43), "3 by 3 Latin Square with 1 replication     ");
}

// Each refusal: its message, and the reason beside it for data that are no Latin design.
TEST(LatinProgram, FilesThatAreNoLatinDesignOrCannotBeAnalysedAreRefused) {
    struct Case {
        const char* what;
        Rows rows;
        const char* message;
        const char* reason;
    };
    constexpr const char* kNoDesign = " Variables do not specify a valid Latin Square design.";
    Rows repeated = three_by_three();
    // Row 2 takes the letters 1, 3, 2: letter 1 stands twice in column 1 (cases 1 and 4).
    repeated[3][2] = 1.0;
    repeated[4][2] = 3.0;
    repeated[5][2] = 2.0;
    Rows unequal = three_by_three(2);
    unequal[9] = unequal[10];  // run 1,2,2 three times, run 1,1,1 once
    Rows levels = three_by_three();
    levels[0][1] = 4.0;  // COL runs to 4, ROW to 3
    Rows odd = three_by_three(2);
    odd.pop_back();
    Rows flat = three_by_three();
    for (auto& r : flat) r[3] = 7.0;
    Rows few = three_by_three();
    few.pop_back();
    Rows many = three_by_three();
    for (int i = 0; i < 128; ++i) many.push_back({1.0, 1.0, 1.0, double(i)});
    const std::vector<Case> cases = {
        {"a pair of levels meets twice", repeated, kNoDesign,
         "Case 4 (codes 2,1,1) repeats level 1 of COL with level 1 of LETTER."},
        {"unequal replication", unequal, kNoDesign, "Codes 1,1,1 (from case 1) have 1 case; every run needs 2."},
        {"levels of different range", levels, kNoDesign, "Variable COL uses the codes 1 to 4, variable ROW 1 to 3."},
        {"no whole number of replications", odd, kNoDesign,
         "17 valid cases are no whole number of replications of 9 runs."},
        {"no variance", flat, " No variance; all values are the same. ", ""},
        {"too few cases", few, " Not enough valid cases in file ", ""},
        {"too many cases of one run", many, " Too many valid cases; use QRX MANCOVA to analyze.",
         "Codes 1,1,1 (from case 1) occur more than 127 times."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        with_data(dir, kThreeFactors, c.rows);
        ChildResult r = run_exp(dir, std::string(kAnalyseSquare) + " <Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << c.what << r.err;
        auto all = screens(dir);
        const std::string message = c.message;
        const Screen refused = screen_with(all, message.substr(1, 20));
        EXPECT_TRUE(on_message_line(refused, message)) << c.what;
        EXPECT_EQ(row(refused, 16), c.reason) << c.what;
        EXPECT_EQ(cells(last_panel(all), 11, 6, 60), "NO DESIGN SPECIFIED YET (select variables to specify design)") << c.what;
        EXPECT_EQ(cells(last_panel(all), 6, 34, 4), "NONE") << c.what;
    }
}

TEST(LatinProgram, AResponseThatIsNaNIsLeftOutLikeAMissingOne) {
    TempDir dir;
    Rows rows = three_by_three();
    rows.push_back({1.0, 1.0, 1.0, std::numeric_limits<double>::quiet_NaN()});
    rows.push_back({2.0, 2.0, 3.0, std::nullopt});
    rows.push_back({3.0, 3.0, 2.0, 5.0e30});
    with_data(dir, kThreeFactors, rows);
    ChildResult r = run_exp(dir, std::string(kAnalyseSquare) + "<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(beeps_of(dir), 0);
    EXPECT_EQ(cells(last_panel(all), 11, 6, 38), "3 by 3 Latin Square with 1 replication");
}

TEST(LatinProgram, WeightsUseACaseAgainUpToItsWeight) {
    TempDir dir;
    // Weight 2.5: three uses; 1.5: one. 9 x 3 = 27 uses in all with the second half at 1.5
    // for a square of its own: 9 x 3 + 9 x 1 = 36 = 4 replications.
    Rows rows;
    for (const auto& c : three_by_three()) rows.push_back({c[0], c[1], c[2], 2.5, c[3]});
    for (const auto& c : three_by_three()) rows.push_back({c[0], c[1], c[2], 1.5, *c[3] + 1.0});
    with_data(dir, {{"ROW", 2, 0}, {"COL", 2, 0}, {"LETTER", 2, 0}, {"W", 4, 1}, {"Y", 8, 2}}, rows);
    ChildResult r = run_exp(dir, "<F2>4<Enter>lav5<Enter>1-3<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(cells(last_panel(screens(dir)), 11, 6, 39), "3 by 3 Latin Square with 4 replications");
}

TEST(LatinProgram, ACheckBrokenOffLeavesNothingAndTheNextOneReadsFromTheFirstCase) {
    TempDir dir;
    // The dialog keeps the lists typed before: Enter twice takes them again.
    with_data(dir, kThreeFactors, three_by_three(2));
    ChildResult r = run_exp(dir, std::string(kAnalyseSquare) + "<Break>y" + "v<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_FALSE(screen_with(all, "Break current action").empty());
    EXPECT_EQ(cells(last_panel(all), 11, 6, 39), "3 by 3 Latin Square with 2 replications");
}

TEST(LatinProgram, AnOrderFromTheDataWithoutStoredSquaresGoesBackIntoThreeToNineForGeneration) {
    TempDir dir;
    // A 2 by 2 Latin square is a design, but no stored square has order 2.
    with_data(dir, kThreeFactors, {{1.0, 1.0, 1.0, 3.0}, {1.0, 2.0, 2.0, 5.0}, {2.0, 1.0, 2.0, 4.0}, {2.0, 2.0, 1.0, 8.0}});
    ChildResult r = run_exp(dir, std::string(kAnalyseSquare) + "a<Enter>d<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_FALSE(screen_with(all, "2 by 2 Latin Square with 1 replication").empty());
    EXPECT_EQ(cells(screen_with(all, "GENERATE DESIGN"), 9, 44, 2), "3 ");
    const Screen summary = screen_with(all, "DESIGN SUMMARY:");
    EXPECT_TRUE(contains(summary, "3 by 3 Latin Square"));
    EXPECT_TRUE(contains(last_with(all, "Design Summary"), "+3"));
}

// ---- Summary, sheets and run orders ----

// The runs of the first column of a 3 by 3 design sheet: the row factor's level of each
// position as the generator numbers them (run = 3 (i - 1) + j; the column factor in column 2).
std::vector<int> runs_of_sheet(const Screen& s) {
    std::vector<int> runs;
    for (int r = 1; r <= 25; ++r) {
        const std::string line = cells(s, r, 1, 80);
        std::vector<int> levels;
        for (size_t i = 0; i + 1 < line.size(); ++i)
            if (line[i] == '+') levels.push_back(line[i + 1] - '0');
        if (levels.size() >= 2) runs.push_back(3 * (levels[0] - 1) + levels[1]);
    }
    return runs;
}

TEST(LatinProgram, SummaryDesignSheetAndARandomOrderThatTheClockRepeats) {
    TempDir dir;
    ChildResult r = run_exp(dir, "l<Enter>d<F1>o<F1>o<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "DESIGN SUMMARY:"), "latin_summary_3.txt");
    std::vector<Screen> sheets;
    for (const auto& s : all)
        if (contains(s, "Design Summary") && !contains(s, "LETTERS/numbers")) sheets.push_back(s);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(runs_of_sheet(sheets[0]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Seconds 0 to 2 of the clock seed the generator; at second 0 the seed 0 restarts
    // nothing, and the draws go on after the panel's (its seed and the square it drew).
    const std::vector<std::vector<int>> orders = {
        {1, 3, 7, 5, 4, 6, 9, 8, 2}, {2, 6, 3, 5, 1, 4, 9, 8, 7}, {1, 2, 8, 3, 5, 9, 4, 7, 6}};
    const std::vector<int> random = runs_of_sheet(sheets[1]);
    EXPECT_NE(std::find(orders.begin(), orders.end(), random), orders.end()) << ::testing::PrintToString(random);
    EXPECT_EQ(runs_of_sheet(sheets[2]), runs_of_sheet(sheets[0]));
    // The same clock gives the same order again.
    TempDir again;
    run_exp(again, "l<Enter>d<F1>o<Esc><Esc><Esc><Esc>");
    std::vector<Screen> second;
    for (const auto& s : screens(again))
        if (contains(s, "Design Summary") && !contains(s, "LETTERS/numbers")) second.push_back(s);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(runs_of_sheet(second[1]), random);
}

TEST(LatinProgram, BlankColumnsAreLimitedByTheFactors) {
    TempDir dir;
    ChildResult r = run_exp(dir, "l<Enter>d<F1>a48<Enter>2<Enter><F1>l<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_NE(row(screen_with(all, "TOO  LARGE"), 17).find("TOO  LARGE"), std::string::npos);
    const Screen sheet = last_with(all, "Design Summary");
    EXPECT_TRUE(contains(sheet, "(Factors are denoted by letters)"));
    EXPECT_NE(line_with(sheet, "DV:").find("DV:"), std::string::npos);
    EXPECT_NE(line_with(sheet, "Run").find(" A "), std::string::npos) << line_with(sheet, "Run");
}

TEST(LatinProgram, SummaryIsPrintedOnceWhenTheOutputGoesToDisk) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><F4><F5><Esc>report.txt<Enter><Enter>ll7<Enter><Enter>d<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string report = read_file(dir.file("report.txt"));
    EXPECT_NE(report.find("DESIGN OF A LATIN SQUARE"), std::string::npos) << report;
    EXPECT_NE(report.find("DESIGN SUMMARY:  7 by 7 Latin Square"), std::string::npos);
    EXPECT_NE(report.find("Number of runs (cases, experiments) per replication: 49"), std::string::npos);
    EXPECT_NE(report.find("Number of levels per factor: 7"), std::string::npos);
}

TEST(LatinProgram, UserChoosesTheSquaresOfAGrecoLatinSquare) {
    TempDir dir;
    // Enter with none selected (a key for the message), then squares 3 and 1.
    ChildResult r = run_exp(dir, "ll5<Enter>ds<Enter><Enter>x<Right><Right> <Home> <Enter>l<F1><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen window = screen_with(all, "Select Latin Squares");
    EXPECT_EQ(cells(window, 10, 6, 66), "A 4-factor Greco Latin square design is produced by overlaying two");
    EXPECT_TRUE(contains(window, "<space> or <ins> to de/select    <cr>-cont.  <esc>-prev.  F1-Letters"));
    EXPECT_EQ(cells(screen_with(all, "Choose exactly"), 25, 1, 26), " Choose exactly 2 designs.");
    // The square: square 1 in upper case, square 3 in lower case; row 2 is 2 3 4 5 1 and
    // 4 5 1 2 3.
    const Screen square = last_with(all, "F1-numbers");
    EXPECT_NE(line_with(square, "│   2     │").find("Bd    Ce    Da    Eb    Ac"), std::string::npos)
        << line_with(square, "│   2     │");
}

TEST(LatinProgram, RandomSquaresOfAGrecoLatinSquareAreTwoDifferentOnes) {
    TempDir dir;
    ChildResult r = run_exp(dir, "ll5<Enter>d<Enter>l<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen square = last_with(screens(dir), "F1-letters");
    // Row 2, column 1 of square a of order 5 is a + 1: squares 1 and 2 or 1 and 3 from the
    // seconds 0 to 2 of the clock.
    const std::string second_row = line_with(square, "│   2     │");
    EXPECT_TRUE(second_row.find("   23    ") != std::string::npos || second_row.find("   24    ") != std::string::npos)
        << second_row;
}

// ---- Analysis of the demo's square ----

TEST(LatinProgram, AnalysisOfVarianceAndMeansOfTheDemoSquare) {
    TempDir dir;
    with_file(dir, "LATIN.QRX", read_file(demo_file("LATIN.QRX")));
    ChildResult r = run_exp(dir, "lav4<Enter>1-3<Enter><Enter>v<Esc>m<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    expect_screen(screen_with(all, "Analysis of Variance"), "latin_anova.txt");
    // The means: compound 1 from (39 + 38 + 40 + 43 + 33 + 35 + 40 + 39) / 8.
    const Screen means = screen_with(all, "Means and Standard Deviations");
    EXPECT_NE(line_with(means, "COMPOUND").find("37.50000│     -3.06250│     2.549510"), std::string::npos)
        << line_with(means, "COMPOUND");
}

// The demo's Greco-Latin square: batch 3's mean yield, (20 + 12 + 16 + 25 + 13) / 5 = 17.2,
// is the grand mean 430 / 25, so it deviates by 0 (not by the -3.6E-15 of the rounding of the
// running means); the residual on 8 df, by hand, is the total 436 less the factors' 10, 24.4,
// 342.8 and 12: 46.8.
TEST(LatinProgram, MeansAndAnalysisOfVarianceOfTheDemoGrecoLatinSquare) {
    TempDir dir;
    with_file(dir, "GRECO.QRX", read_file(demo_file("GRECO.QRX")));
    ChildResult r = run_exp(dir, "lav5<Enter>1-4<Enter><Enter>rm<Esc>rv<Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen means = screen_with(all, "Means and Standard Deviations");
    EXPECT_NE(line_with(means, "│                3│            3│").find("17.20000│      0.00000│"), std::string::npos)
        << line_with(means, "│                3│            3│");
    const Screen anova = screen_with(all, "Analysis of Variance");
    EXPECT_NE(line_with(anova, "Residual").find("46.8000│         8│   5.85000│"), std::string::npos)
        << line_with(anova, "Residual");
}

TEST(LatinProgram, DataOfTheDemoAsASquare) {
    TempDir dir;
    with_file(dir, "LATIN.QRX", read_file(demo_file("LATIN.QRX")));
    ChildResult r = run_exp(dir, "lav4<Enter>1-3<Enter><Enter>l<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen square = screen_with(screens(dir), "Nested in Latin Square");
    EXPECT_TRUE(contains(square, "Variable Nested in Latin Square: COMPOUND"));
    EXPECT_TRUE(contains(square, "POSITION"));
    // Compound (car + position) mod 4 + 1, car 2 in row 2.
    EXPECT_NE(line_with(square, "│        2│").find("2│         3│         4│         1│"), std::string::npos)
        << line_with(square, "│        2│");
    EXPECT_FALSE(contains(square, "F1-letters"));
}

// ---- A Greco-Latin square from generation to the graph ----

TEST(LatinProgram, GrecoLatinSquareGeneratedSavedAnalysedAndPlotted) {
    TempDir dir;
    // Squares 1 and 3 of order 5, one blank column, saved as DESIGN.QRX.
    ChildResult r = run_exp(dir, "ll5<Enter>ds<Enter><Right><Right> <Home> <Enter>d<F1>a1<Enter><Esc>"
                                 "s<Enter>Greco trial<Enter>1<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    std::string file = read_file(dir.file("DESIGN.QRX"));
    ASSERT_GE(file.size(), 512u + 25 * 5 * 4);
    int32_t counts[2];
    std::memcpy(counts, file.data() + 8, 8);
    EXPECT_EQ(counts[0], 25);
    EXPECT_EQ(counts[1], 5);
    EXPECT_NE(file.find("Factor_1Factor_2Factor_3Factor_4   VAR_1"), std::string::npos);
    // The response y = 3 (level of factor 3) + (level of factor 1) into the blank column.
    for (int c = 0; c < 25; ++c) {
        float v[5];
        std::memcpy(v, file.data() + 512 + 20 * c, 20);
        const int i = c / 5, j = c % 5;
        EXPECT_EQ(v[0], float(i + 1));
        EXPECT_EQ(v[1], float(j + 1));
        EXPECT_EQ(v[2], float((i + j) % 5 + 1));
        EXPECT_EQ(v[3], float((3 * i + j) % 5 + 1));
        v[4] = 3.0f * v[2] + v[0];
        std::memcpy(file.data() + 512 + 20 * c + 16, &v[4], 4);
    }
    with_file(dir, "DESIGN.QRX", file, 1);
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    r = run_exp(dir, "lav5<Enter>1-4<Enter><Enter>v<Esc>p<Esc><Esc><Esc><Esc>",
                {"QRX_PROGRAM_DIR=" + stubs, "QRX_STUB_LOG=" + dir.file("log")});
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "DESIGN SUMMARY:"), "5 by 5 Greco Latin Square"));
    // No residual: factor 3 takes 5 x 9 x (4 + 1 + 0 + 1 + 4) = 450 and factor 1
    // 5 x (4 + 1 + 0 + 1 + 4) = 50 of the 500; no F without a residual.
    const Screen anova = screen_with(all, "Analysis of Variance");
    EXPECT_NE(line_with(anova, "Factor_3").find("450.0000│         4│  112.5000│     --   │"), std::string::npos)
        << line_with(anova, "Factor_3");
    EXPECT_NE(line_with(anova, "Factor_1").find("50.0000│         4│   12.5000│"), std::string::npos)
        << line_with(anova, "Factor_1");
    EXPECT_NE(line_with(anova, "Residual").find("│         8│"), std::string::npos);
    EXPECT_EQ(read_file(dir.file("log")), "glance LASTPLOT.QRG /7\n");
    const GraphFileChart g = read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Graph of Main Effects");
    EXPECT_EQ(g.titles[1], "5 by 5 Greco Latin Square");
    // s = sqrt(500 / 24) = 4.5643546, as a 4-byte real 4.5643544.
    EXPECT_EQ(g.titles[2], "VAR_1 ; \xE6 = 12.00000 \xE5 = 4.564354");
    EXPECT_EQ(g.titles[5], "Level");
    EXPECT_EQ(g.titles[7], "VAR_1");
    ASSERT_EQ(g.plots.size(), 10u);
    // Factor 3: level means 3 l + 3 at x = 11 to 15; factor 2: all 12.
    for (int l = 1; l <= 5; ++l) {
        EXPECT_EQ(g.points[2][size_t(l - 1)].x, float(10 + l));
        EXPECT_FLOAT_EQ(g.points[2][size_t(l - 1)].y, float(3 * l + 3));
        EXPECT_FLOAT_EQ(g.points[1][size_t(l - 1)].y, 12.0f);
    }
    EXPECT_EQ(std::string(g.plots[4].legend1), "Grand Mean");
    EXPECT_EQ(g.plots[5].supplied_points, 8);  // the separators: 9 points, 8 drawn
    EXPECT_EQ(g.points[5][0].x, 5.5f);
    // Y: 6 to 18 widened to 4.8 to 19.2, step 2.
    EXPECT_EQ(g.axes.scaling[modlib::kLeftY].minimum, 4.0f);
    EXPECT_EQ(g.axes.scaling[modlib::kLeftY].maximum, 20.0f);
    EXPECT_EQ(g.axes.scaling[modlib::kLeftY].step, 2.0f);
    EXPECT_EQ(g.axes.scaling[modlib::kLowerX].maximum, 20.5f);
    EXPECT_EQ(std::string(g.tables[1].texts[19]), "5");
    EXPECT_EQ(g.tables[1].values[19], 20.0f);
}

}  // namespace
