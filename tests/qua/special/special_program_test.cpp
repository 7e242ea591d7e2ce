// The moving-average and Pareto procedures in the real qrx_qua, run headless on the demo's
// data: their screens against fixtures laid out from their descriptions, the refusals of the
// options, the chart summaries, the charts handed to the stand-ins of the graph programs, and
// the ways back.
#include <gtest/gtest.h>

#include <string>

#include "tests/qua/qua_run.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua_test;

// The RINGS demo reduced for a CUSUM (c), MA (m) or EWMA (e) chart: diameters by sample,
// codes 1 to 25.
std::string rings_chart(char kind) {
    return std::string{'m', kind}.append("v2<Enter>1<Enter>c1-25<Enter><Enter>");
}

// From the chart's screen back to the start screen, and out.
constexpr char kLeave[] = "<Esc><Esc><Esc><Esc>";

TEST(MovingAverageProgram, CusumScreenSummaryAndTheVMaskPointItLeaves) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings_chart('c') + "d<Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 18u);
    expect_screen(all[14], "cusum_screen.txt");
    // The summary: the start row, then sample 1 with its mean, sigma and N.
    EXPECT_EQ(chart_test::cells(all[15], 2, 15, 30), "CUSUM Chart      Mean: 74.0011");
    EXPECT_EQ(chart_test::cells(all[15], 9, 5, 8), "Start   ");
    EXPECT_EQ(chart_test::cells(all[15], 10, 25, 8), "74.00079");
    // The first sum outside the mask is at sample 19 (as worked out in R): the screen now
    // places the mask there.
    EXPECT_EQ(chart_test::cells(all[16], 13, 19, 40), "place V-mask at point (sample) no.:   19");
}

TEST(MovingAverageProgram, MaScreenAndTheTypeDialogSwitchingToEwma) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings_chart('m') + "me<C-BS>.2<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 19u);
    expect_screen(all[14], "ma_screen.txt");
    const Screen dialog = all[15];
    EXPECT_EQ(chart_test::cells(dialog, 10, 8, 23), "SPECIFY MOVING AVERAGE:");
    EXPECT_EQ(chart_test::cells(dialog, 11, 8, 35), "n - N point moving average;  n =  5");
    // After the choice the screen names the EWMA chart.
    const Screen& ewma = all[all.size() - 3];
    EXPECT_EQ(chart_test::cells(ewma, 2, 6, 43), "Exponentially Weighted Moving Average Chart");
    EXPECT_EQ(chart_test::cells(ewma, 7, 10, 29), "SPECIFICATIONS FOR EWMA CHART");
    EXPECT_EQ(chart_test::cells(ewma, 13, 36, 36), "exp. smoothed average; lambda= .2000");
}

TEST(MovingAverageProgram, RefusedOptionsOfTheCusumScreen) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // Alpha 0, then alpha .96 beside beta .05; a shift of 0; each field left with Esc.
    ChildResult r = run_qua(dir, rings_chart('c') + "a<C-BS>0<Enter><C-BS>.96<Enter><Esc>"
                                                    "e<C-BS>0<Enter><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = read_file(dir.file("dump.txt"));
    EXPECT_NE(d.find(" 0 < \xCE\xB1 < 1  "), std::string::npos);
    EXPECT_NE(d.find(" \xCE\xB1 + \xC3\x9F must be < 1 "), std::string::npos);
    EXPECT_NE(d.find(" must be >0 "), std::string::npos);
    EXPECT_EQ(beeps(dir), 3);
    // The values stay as they were.
    auto all = screens(dir);
    const Screen& last = all[all.size() - 3];
    EXPECT_EQ(chart_test::cells(last, 10, 65, 6), ".05000");
    EXPECT_EQ(chart_test::cells(last, 12, 38, 6), "1.0000");
}

TEST(MovingAverageProgram, RefusedLimitsOfTheMaScreen) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // An upper multiple of 1 and of 10.01, then 10; a lower multiple typed as 3.
    ChildResult r = run_qua(dir, rings_chart('m') + "u<C-BS>1<Enter><C-BS>10.01<Enter><C-BS>10<Enter>"
                                                    "l<C-BS>3<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = read_file(dir.file("dump.txt"));
    EXPECT_NE(d.find(" must be >1 "), std::string::npos);
    EXPECT_NE(d.find(" max = 10.0 "), std::string::npos);
    auto all = screens(dir);
    const Screen& last = all[all.size() - 3];
    EXPECT_EQ(chart_test::cells(last, 10, 16, 14), "10.000 * Sigma");
    EXPECT_EQ(chart_test::cells(last, 11, 16, 14), "-3.000 * Sigma");
}

TEST(MovingAverageProgram, WarningLinesStrictlyInsideTheirBounds) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings_chart('m') + "w<C-BS>-.25<Enter><C-BS>-2<Enter>"
                                                    "<C-BS>10<Enter><C-BS>2<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = read_file(dir.file("dump.txt"));
    EXPECT_NE(d.find(" -10<LWL<-.25 "), std::string::npos);
    EXPECT_NE(d.find(" .25<UWL<10.  "), std::string::npos);
    EXPECT_EQ(beeps(dir), 2);
    auto all = screens(dir);
    EXPECT_EQ(chart_test::cells(all[all.size() - 3], 12, 26, 22), "-2.000, 2.0000 * Sigma");
}

TEST(MovingAverageProgram, TheSpanIsAtMostHalfTheSamples) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // 25 samples: a span of 13 is refused, 12 taken.
    ChildResult r = run_qua(dir, rings_chart('m') + "mn<C-BS>1<Enter><C-BS>13<Enter><C-BS>12<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = read_file(dir.file("dump.txt"));
    EXPECT_NE(d.find(" 1 < n \xE2\x89\xA4 20 "), std::string::npos);
    EXPECT_NE(d.find(" max \xE2\x89\xA4  12 "), std::string::npos);
    EXPECT_EQ(beeps(dir), 2);
    auto all = screens(dir);
    EXPECT_EQ(chart_test::cells(all[all.size() - 3], 13, 36, 23), "12 point moving average");
}

TEST(MovingAverageProgram, EachChartIsHandedToTheGraphPrograms) {
    for (char kind : {'c', 'm', 'e'}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        demo_with(dir, "RINGS.QRX");
        const auto env = graph_stubs(dir);
        ChildResult r = run_qua(dir, rings_chart(kind) + "p" + kLeave, env);
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        EXPECT_EQ(charts_of(dir), 1);
    }
}

// ---- Pareto analysis ----

TEST(ParetoProgram, AggregatedDefectivesRankedAndSummarised) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    ChildResult r = run_qua(dir, std::string("pv3<Enter><Enter>d<Esc>") + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 8u);
    expect_screen(all[4], "pareto_definition.txt");
    expect_screen(all[5], "pareto_results.txt");
    expect_screen(all[6], "pareto_summary.txt");
    // Back from the results screen to the definition.
    EXPECT_EQ(chart_test::cells(all[8], 2, 6, 39), "Defining Categories for Pareto Analysis");
}

TEST(ParetoProgram, RawCodesTabulatedWithTheirFailures) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    // Raw data: codes 20 and 3 occur once each, code 99 never; then codes 4 to 9.
    ChildResult r = run_qua(dir, "piv3<Enter>c20 3<Enter><Enter> c<C-BS>20 99<Enter><Enter> "
                                 "c<C-BS>4-9<Enter><Enter>d<Esc>" + std::string(kLeave));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = read_file(dir.file("dump.txt"));
    const size_t equal = d.find(" Zero variance; all values are the same.");
    const size_t few = d.find(" Less than two valid cases.");
    ASSERT_NE(equal, std::string::npos);
    ASSERT_NE(few, std::string::npos);
    EXPECT_LT(equal, few);
    // Codes 4 to 9 counted: 4 and 7 four times, 8 and 9 three, 6 twice, 5 once.
    EXPECT_NE(d.find("Number of Categories: 6 "), std::string::npos);
    EXPECT_NE(d.find("Mean Value per Category: 2.833333"), std::string::npos);
    EXPECT_NE(d.find("Standard Deviation: 1.067187"), std::string::npos);
    auto all = screens(dir);
    const Screen* sheet = nullptr;
    for (const Screen& s : all)
        if (chart_test::cells(s, 11, 24, 9) == "  Count  ") sheet = &s;
    ASSERT_NE(sheet, nullptr);
    // The sheet of six rows stands in the middle of the screen. Code 4 ranks first: 4 of
    // 17, 23.5 percent.
    EXPECT_EQ(chart_test::cells(*sheet, 13, 13, 51), "#      4  #        4#        4# 23.52941#  23.5294#");
    EXPECT_EQ(chart_test::cells(*sheet, 18, 13, 51), "#      5  #        1#       17#  5.88235# 100.0000#");
}

TEST(ParetoProgram, ABrokenOffTabulationEndsTheProcedure) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    ChildResult r = run_qua(dir, "pv3<Enter><Enter><Break>y<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 3u);
    // No results screen: the start screen follows the question.
    const std::string d = read_file(dir.file("dump.txt"));
    EXPECT_EQ(d.find("Pareto Chart and Analysis"), std::string::npos);
    EXPECT_EQ(chart_test::cells(all[all.size() - 1], 4, 4, 15), "select ANALYSIS");
}

TEST(ParetoProgram, NamedCategoriesRankedByTheirCounts) {
    TempDir dir;
    demo_with(dir, "BOARD.QRX");
    const auto env = graph_stubs(dir);
    ChildResult r = run_qua(dir, std::string("pv1<Enter><Enter>d<Esc>p") + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts_of(dir), 1);
    auto all = screens(dir);
    ASSERT_GE(all.size(), 8u);
    // The cases' names label the rows: 58 of the 162 faults were solder bridges.
    const Screen& sheet = all[6];
    EXPECT_EQ(chart_test::cells(sheet, 12, 7, 63),
              "# Solder bridge       # 58.00000#  58.0000# 35.80247#  35.8025#");
    EXPECT_EQ(chart_test::cells(sheet, 19, 7, 63),
              "# Reversed diode      #  4.00000# 162.0000#  2.46914# 100.0000#");
}

TEST(ParetoProgram, TheChartIsHandedToTheGraphPrograms) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    const auto env = graph_stubs(dir);
    ChildResult r = run_qua(dir, std::string("pv3<Enter><Enter>p") + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts_of(dir), 1);
}

}  // namespace
