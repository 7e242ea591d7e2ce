// The regression control chart in the program: qrx_qua run headless on the demo's cure
// temperatures and hardness and on small files laid out here; procedure r from the start
// screen, the two variables, the specifications screen against a screen laid out by hand,
// the chart summary with its outliers, the chart handed to the graph programs, the refused
// settings and the refused files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qua/qua_run.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua_test;
using chart_test::ChartFile;
using chart_test::Value;

// TEMP as X, HARDNESS as Y.
const std::string kCures = "r1<Enter>2<Enter>";
// Out of the specifications screen, the variables and the start screen.
const std::string kLeave = "<Esc><Esc><Esc>";

std::string dump_of(const TempDir& dir) { return read_file(dir.file("dump.txt")); }

int find_screen(const std::vector<Screen>& all, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < all.size(); ++i)
        if (contains(all[i], text)) return int(i);
    return -1;
}

std::string cells(const Screen& s, int r, int col, int n) { return chart_test::cells(s, r, col, n); }
// The cells from (r, col) as many as `expected` has (a line-drawing character as "#").
std::string cells_like(const Screen& s, int r, int col, const std::string& expected) {
    return cells(s, r, col, int(expected.size()));
}

// A data file of X and Y (9 characters of name) as the configured data file.
void pairs_file(const TempDir& dir, const std::string& name, const std::vector<std::vector<Value>>& cases,
                const std::vector<std::string>& case_names = {}) {
    ChartFile f;
    f.names = {"X", "Y"};
    f.cases = cases;
    f.case_names = case_names;
    const std::vector<uint8_t> bytes = f.bytes();
    write_file(dir.file(name), std::string(bytes.begin(), bytes.end()));
    std::string conf = read_file(fixtures() + "/../../demo/conf_qrx");
    conf.replace(conf.find("PLANT.QRX"), 9, name);
    write_file(dir.file("conf_qrx"), conf);
}

std::vector<std::vector<Value>> line_of(int n) {
    std::vector<std::vector<Value>> cases;
    for (int i = 1; i <= n; ++i) cases.push_back({double(i), double(i % 7)});
    return cases;
}

TEST(RegressionProgram, SpecificationsOfTheCures) {
    TempDir dir;
    demo_with(dir, "CURES.QRX");
    ChildResult r = run_qua(dir, kCures + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int screen = find_screen(all, "Regression Control Chart");
    ASSERT_GE(screen, 0);
    expect_screen(all[size_t(screen)], "regression_screen.txt");
    // Esc goes back to the two variables, Esc again to the start screen.
    ASSERT_GE(all.size(), size_t(screen + 3));
    EXPECT_TRUE(contains(all[size_t(screen + 1)], " X (INDEPEPENDENT) VAR:"));
    EXPECT_TRUE(contains(all[size_t(screen + 2)], "r - Regression control charts"));
    EXPECT_EQ(beeps(dir), 0);
}

// 29 pairs: the summary lists them by case number; specimen 17 (71.4 against a UCL of
// 65.6418 + 3·1.158312 = 69.1167) is the one outlier: 1 of 29 = 3.448276 %.
TEST(RegressionProgram, SummaryAndItsOutliers) {
    TempDir dir;
    demo_with(dir, "CURES.QRX");
    ChildResult r = run_qua(dir, kCures + "d<F1><Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    const Screen& s = all[size_t(listing)];
    EXPECT_EQ(cells_like(s, 2, 13, "Regression Control Chart; Std. Err. of Est.: 1.158312"), "Regression Control Chart; Std. Err. of Est.: 1.158312");
    EXPECT_EQ(cells_like(s, 3, 13, " Regression Equation:HARDNESS = 20.295 + .24916 * TEMP"), " Regression Equation:HARDNESS = 20.295 + .24916 * TEMP");
    EXPECT_EQ(cells_like(s, 4, 13, "Correlation: .9680296        N =     29"), "Correlation: .9680296        N =     29");
    EXPECT_EQ(cells_like(s, 6, 11, "#  TEMP    #  HARDNESS#  HARDNESS#          #    LCL   #    UCL   #"), "#  TEMP    #  HARDNESS#  HARDNESS#          #    LCL   #    UCL   #");
    EXPECT_EQ(cells_like(s, 7, 1, "# Sample  #  Observed#  Observed#  Predictd#  Differnc#  -3.00*S #  3.000*S #"), "# Sample  #  Observed#  Observed#  Predictd#  Differnc#  -3.00*S #  3.000*S #");
    // Pair 1: 150, 57.6; predicted 20.295463 + 0.2491557·150 = 57.66882.
    EXPECT_EQ(cells_like(s, 9, 1, "#     1   #  150.0000#  57.60000#  57.66882#  -.688E-1#  54.19388#  61.14375#"), "#     1   #  150.0000#  57.60000#  57.66882#  -.688E-1#  54.19388#  61.14375#");
    EXPECT_TRUE(contains(all[size_t(listing + 1)], "F1-Unmark Outliers"));
    const int outliers = find_screen(all, "Number of Outliers", size_t(listing));
    ASSERT_GE(outliers, 0);
    const Screen& o = all[size_t(outliers)];
    EXPECT_TRUE(contains(o, "Regression Control Chart; Std. Err. of Est.: 1.158312"));
    std::vector<std::string> counts;
    for (const std::string& row : o)
        if (row.find("LCL  ") != std::string::npos || row.find("UCL  ") != std::string::npos ||
            row.find("Total:") != std::string::npos)
            counts.push_back(row);
    ASSERT_EQ(counts.size(), 3u);
    const char* expected[3][2] = {{"0", "0.000000"}, {"1", "3.448276"}, {"1", "3.448276"}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(counts[size_t(k)].find(std::string(" ") + expected[k][0] + "\xE2\x94\x82"), std::string::npos)
            << counts[size_t(k)];
        EXPECT_NE(counts[size_t(k)].find(std::string(" ") + expected[k][1] + "\xE2\x94\x82"), std::string::npos)
            << counts[size_t(k)];
    }
    // After the outputs the screen is built again.
    expect_screen(all[size_t(outliers + 1)], "regression_screen.txt");
}

// With the UCL at 10 sigmas every pair is inside: F1 says so.
TEST(RegressionProgram, AllPairsWithinTheirLimits) {
    TempDir dir;
    demo_with(dir, "CURES.QRX");
    ChildResult r = run_qua(dir, kCures + "u10<Enter>d<F1> <Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_NE(dump_of(dir).find(" All displayed samples fall within control limits. Press any key..."),
              std::string::npos);
    EXPECT_EQ(beeps(dir), 1);
}

TEST(RegressionProgram, PlotHandsTheChartOver) {
    TempDir dir;
    demo_with(dir, "CURES.QRX");
    ChildResult r = run_qua(dir, kCures + "p" + kLeave, graph_stubs(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts_of(dir), 1);
    auto all = screens(dir);
    const int first = find_screen(all, "Regression Control Chart");
    ASSERT_GE(first, 0);
    const int again = find_screen(all, "Regression Control Chart", size_t(first + 1));
    ASSERT_GE(again, 0);
    EXPECT_EQ(all[size_t(again)], all[size_t(first)]);
}

// u 0.5, l -0.5 and a sigma of 0 are refused; the confidence multiple -3 is taken as 3; an
// intercept typed in is shown; Esc in the sigma field goes back to computed.
TEST(RegressionProgram, SettingsRefusedAndTaken) {
    TempDir dir;
    demo_with(dir, "CURES.QRX");
    ChildResult r = run_qua(dir, kCures + "u.5<Enter><Esc>l-.5<Enter><Esc>s0<Enter><Esc>cc-3<Enter>i5<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = dump_of(dir);
    EXPECT_NE(d.find(" must be >1 "), std::string::npos);
    EXPECT_NE(d.find(" must be < -1 "), std::string::npos);
    EXPECT_NE(d.find(" must be >0 "), std::string::npos);
    EXPECT_EQ(beeps(dir), 3);
    auto all = screens(dir);
    ASSERT_GE(all.size(), 4u);
    const Screen& last = all[all.size() - 3];
    EXPECT_EQ(cells_like(last, 12, 7, "i - Intercept: 5.0000000"), "i - Intercept: 5.0000000");
    EXPECT_EQ(cells_like(last, 14, 43, "Computed from data = 1.158312"), "Computed from data = 1.158312");
    EXPECT_EQ(cells_like(last, 15, 16, "3.0000 * Sigma"), "3.0000 * Sigma");
    EXPECT_EQ(cells_like(last, 16, 16, "-3.000 * Sigma"), "-3.000 * Sigma");
    EXPECT_EQ(cells_like(last, 18, 50, "# 3.0000 * Sigma"), "# 3.0000 * Sigma");
}

struct RefusedFile {
    const char* name;
    std::vector<std::vector<Value>> cases;
    const char* message;
};

TEST(RegressionProgram, FilesThatCannotBeCharted) {
    const RefusedFile files[] = {
        {"FLATX.QRX", {{2.0, 1.0}, {2.0, 3.0}, {2.0, 5.0}, {2.0, 4.0}}, " One of the variables has no variance."},
        {"TWO01.QRX", {{1.0, 1.0}, {2.0, chart_test::kMissing}, {3e30, 4.0}, {4.0, 2.0}},
         " Less than 3 valid cases in file; cannot perform analysis."},
    };
    for (const RefusedFile& f : files) {
        TempDir dir;
        pairs_file(dir, f.name, f.cases);
        // Refused, the variables are offered again.
        ChildResult r = run_qua(dir, "r1<Enter>2<Enter> <Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        EXPECT_NE(dump_of(dir).find(std::string(f.message) + " Press any key..."), std::string::npos) << f.name;
        EXPECT_EQ(beeps(dir), 1) << f.name;
        EXPECT_EQ(find_screen(screens(dir), "Regression Control Chart"), -1) << f.name;
    }
}

// A break during the pass (answered yes): no statistics, the tone, the variables again.
TEST(RegressionProgram, ABreakInThePassOffersTheVariablesAgain) {
    TempDir dir;
    demo_with(dir, "CURES.QRX");
    ChildResult r = run_qua(dir, kCures + "<C-c>y<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(find_screen(all, "Regression Control Chart"), -1);
    ASSERT_GE(all.size(), 3u);
    EXPECT_TRUE(contains(all[all.size() - 2], " X (INDEPEPENDENT) VAR:"));
    // The break's tone and the pass's.
    EXPECT_EQ(beeps(dir), 2);
}

// Up to 20 pairs the summary's rows carry the names of their cases (a case without one its
// number); the case of the missing x is not listed.
TEST(RegressionProgram, SummaryRowsOfFewPairsByName) {
    TempDir dir;
    pairs_file(dir, "NAMED.QRX", {{1.0, 2.0}, {chart_test::kMissing, 3.0}, {2.0, 4.0}, {3.0, 5.0}, {4.0, 4.0}},
               {"FIRST RUN", "SECOND RUN", "THIRD RUN", "", "FIFTH RUN"});
    ChildResult r = run_qua(dir, "r1<Enter>2<Enter>d<Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    const Screen& s = all[size_t(listing)];
    const char* labels[4] = {"FIRST RU", "THIRD RU", "    4   ", "FIFTH RU"};
    // Four rows from row 14 of the sheet, its frame right under them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells_like(s, 14 + i, 3, labels[i]), labels[i]) << i;
    EXPECT_EQ(cells_like(s, 18, 1, "##########"), "##########");
}

// 201 pairs: no summary ("d" refused), the chart all the same.
TEST(RegressionProgram, TooManyPairsForTheSummary) {
    TempDir dir;
    pairs_file(dir, "LINES.QRX", line_of(201));
    ChildResult r = run_qua(dir, "r1<Enter>2<Enter>d p" + kLeave, graph_stubs(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_NE(dump_of(dir).find(" Too many samples; can only plot chart. Press any key..."), std::string::npos);
    EXPECT_EQ(find_screen(screens(dir), "F1-Mark Outliers"), -1);
    EXPECT_EQ(charts_of(dir), 1);
}

// 2600 pairs: told once that only the first 2500 count, then the screen with 2500, and
// the chart of all 2500 fits the point buffer.
TEST(RegressionProgram, OnlyTheFirst2500Pairs) {
    TempDir dir;
    pairs_file(dir, "LINES.QRX", line_of(2600));
    ChildResult r = run_qua(dir, "r1<Enter>2<Enter> p" + kLeave, graph_stubs(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = dump_of(dir);
    const std::string message = " Only first 2500 pairs of data will be analyzed. Press any key...";
    ASSERT_NE(d.find(message), std::string::npos);
    EXPECT_EQ(d.find(message, d.find(message) + 1), std::string::npos);
    auto all = screens(dir);
    const int screen = find_screen(all, "Regression Control Chart");
    ASSERT_GE(screen, 0);
    EXPECT_EQ(cells_like(all[size_t(screen)], 6, 7, "Number of valid cases:   2500"), "Number of valid cases:   2500");
    EXPECT_EQ(charts_of(dir), 1);
}

}  // namespace
