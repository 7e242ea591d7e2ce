// The specifications screens of qrx_qua run headless on the demo data: the X chart with
// its R, S or S² chart and the attribute charts, their option fields with the refused
// values, the moving-average line dialog, and the listings with their outlier tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/qua/qua_run.h"

namespace {

using namespace qua_test;

// Into the X-chart screen of the ring diameters with chart 2 of `kind` ("r", "s", "v").
std::string rings(const std::string& kind) {
    return "v" + kind + "v2<Enter>1<Enter>c1-25<Enter><Enter>";
}
// Out of the specifications screen, the definition dialog and the start screen.
const std::string kLeave = "<Esc><Esc><Esc>";

// Into the P chart of the packaging lots: defectives (3) in samples of INSPECTD (2).
const std::string kPChart = "apv3<Enter>2<Enter><Enter>";

std::string dump_of(const TempDir& dir) { return read_file(dir.file("dump.txt")); }

int find_screen(const std::vector<Screen>& all, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < all.size(); ++i)
        if (contains(all[i], text)) return int(i);
    return -1;
}

TEST(XChartScreen, RangesOfTheRingsListedWithTheirOutliers) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings("r") + "dx<Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int screen = find_screen(all, "X Chart and R Chart");
    ASSERT_GE(screen, 0);
    expect_screen(all[size_t(screen)], "x_chart_r.txt");
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    expect_screen(all[size_t(listing)], "listing_x.txt");
    expect_screen(all[size_t(listing + 1)], "outliers_x.txt");
    // After the output the screen is built again.
    expect_screen(all[size_t(listing + 2)], "x_chart_r.txt");
}

TEST(XChartScreen, VariancesShowProbabilitiesAndNoWarningLines) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings("v") + "W " + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int screen = find_screen(all, "X Chart and S\xC2\xB2 Chart");
    ASSERT_GE(screen, 0);
    expect_screen(all[size_t(screen)], "x_chart_s2.txt");
    EXPECT_NE(dump_of(dir).find(" This option not available for S\xC2\xB2 chart. Press any key..."),
              std::string::npos);
    EXPECT_EQ(beeps(dir), 1);
}

TEST(XChartScreen, LimitMultiplesTakeTheirSignAndRange) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // u: -4 is stored as 4; l: 3 as -3, then 11 (-11) is refused; U: 0.5 is refused.
    ChildResult r = run_qua(dir, rings("r") + "u-4<Enter>l3<Enter>l11<Enter><Esc>U.5<Enter><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = dump_of(dir);
    EXPECT_NE(d.find(" min = -10. "), std::string::npos);
    EXPECT_NE(d.find(" must be >1 "), std::string::npos);
    EXPECT_EQ(beeps(dir), 2);
    auto all = screens(dir);
    const Screen& last = all[all.size() - 3];
    EXPECT_EQ(row(last, 11).substr(0, 55).find("u - UCL:  4.0000 * Sigma") != std::string::npos, true)
        << row(last, 11);
    EXPECT_TRUE(contains(last, "l - LCL:  -3.000 * Sigma"));
    EXPECT_TRUE(contains(last, "U - UCL:  3.0000 * Sigma"));
}

TEST(XChartScreen, WarningLinesInTheirBox) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // w: lower 0.1 refused, then 0.5 (stored -0.5); upper 2.
    ChildResult r = run_qua(dir, rings("r") + "w.1<Enter>.5<Enter>2<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_NE(dump_of(dir).find(" -10<LWL<-.25 "), std::string::npos);
    auto all = screens(dir);
    const Screen& last = all[all.size() - 3];
    EXPECT_TRUE(contains(last, "w - Warning lines:  -.5000,2.0000*S")) << row(last, 13);
}

TEST(XChartScreen, AStandardSigmaSetsTheRangeCentre) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // s: a standard sigma of 0.01 on an R chart of 5: the mean range d2(5) * 0.01.
    ChildResult r = run_qua(dir, rings("r") + "s.01<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen& set = all[all.size() - 3];
    EXPECT_TRUE(contains(set, "s - Sigma:  .0100000")) << row(set, 10);
    EXPECT_TRUE(contains(set, "C - Center line:  .0232600")) << row(set, 9);
    // The field opened with the estimate of the header.
    const int field = find_screen(all, "s - Sigma:  .0109550");
    EXPECT_GE(field, 0);
}

TEST(XChartScreen, SwitchingTheSigmaBackMakesBothComputed) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings("r") + "s.01<Enter>s" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen& last = all[all.size() - 3];
    EXPECT_TRUE(contains(last, "s - Sigma:  Computed from Data"));
    EXPECT_TRUE(contains(last, "C - Center line:  Process Average"));
}

TEST(XChartScreen, EqualSizesRefuseTheUnequalNOption) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings("s") + "n N " + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(beeps(dir), 2);
    EXPECT_NE(dump_of(dir).find(" All samples have equal N; this option not applicable."),
              std::string::npos);
    auto all = screens(dir);
    EXPECT_GE(find_screen(all, "X Chart and S Chart"), 0);
}

TEST(XChartScreen, EveryPlotGoesToTheGraphPrograms) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // Enter runs p at first; then 1, 2, o (with its chart choice on an R chart) and P.
    ChildResult r = run_qua(dir, rings("r") + "<Enter>12oxP" + kLeave, graph_stubs(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts_of(dir), 5);
    EXPECT_EQ(beeps(dir), 0);
    EXPECT_NE(dump_of(dir).find("Plot OC curve for:"), std::string::npos);
    // After each chart the screen is built again.
    auto all = screens(dir);
    int last = -1;
    for (int at = 0; (at = find_screen(all, "X Chart and R Chart", size_t(at))) >= 0; ++at) last = at;
    ASSERT_GE(last, 0);
    expect_screen(all[size_t(last)], "x_chart_r.txt");
}

// A click on an item that is not highlighted puts the bar there and runs nothing; a click
// on the highlighted item runs it (the left button as Space, the right as Enter). So a
// click and a second click on an item do what its letter does.
TEST(XChartScreen, AClickOnAnItemMovesTheBarAndASecondClickRunsIt) {
    struct Item {
        char letter;
        int x, y;  // the clicked cell: column and row from 0
    };
    const Item items[] = {
        {'c', 5, 8},  {'C', 42, 8},  {'s', 5, 9},   {'u', 5, 10},  {'U', 42, 10}, {'l', 5, 11},
        {'L', 42, 11}, {'w', 5, 12}, {'W', 42, 12}, {'n', 5, 13},  {'N', 42, 13}, {'m', 5, 17},
        {'1', 5, 18}, {'2', 5, 19},  {'o', 5, 20},  {'d', 5, 21},
    };
    const std::string leave = "<Esc><Esc><Esc><Esc><Esc><Esc>";
    // The screens of a run, each once where a wait for the mouse showed it again (the dump
    // holds no colours: the bar's place does not show).
    auto run = [&](const std::string& keys, int& charts) {
        TempDir dir;
        demo_with(dir, "RINGS.QRX");
        ChildResult r = run_qua(dir, rings("r") + keys + leave, graph_stubs(dir));
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        charts = charts_of(dir);
        std::vector<Screen> all = screens(dir);
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    };
    auto click = [](const Item& i, int button) {
        const std::string at = std::to_string(i.x) + " " + std::to_string(i.y);
        return "<Mouse " + at + " " + std::to_string(button) + "><Mouse " + at + " 0><Pause>";
    };
    int none = 0;
    const std::vector<Screen> untouched = run("", none);
    for (const Item& item : items) {
        for (int button : {1, 2}) {
            SCOPED_TRACE(std::string(1, item.letter) + (button == 1 ? " left" : " right"));
            int by_letter = 0, by_clicks = 0, by_one_click = 0;
            const std::vector<Screen> typed = run(std::string(1, item.letter), by_letter);
            // The item shows something of its own, or hands a chart over.
            ASSERT_TRUE(typed != untouched || by_letter > 0);
            EXPECT_TRUE(run(click(item, button) + click(item, button), by_clicks) == typed);
            EXPECT_EQ(by_clicks, by_letter);
            EXPECT_TRUE(run(click(item, button), by_one_click) == untouched);
            EXPECT_EQ(by_one_click, 0);
        }
    }
    // The bar on the highlighted item (p, at first) runs it at the first click.
    int charts = 0;
    run("<Mouse 5 16 1><Mouse 5 16 0><Pause>", charts);
    EXPECT_EQ(charts, 1);
}

TEST(XChartScreen, TheOcCurveOfAnSChartAsksNothing) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings("s") + "o" + kLeave, graph_stubs(dir));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts_of(dir), 1);
    EXPECT_EQ(dump_of(dir).find("Plot OC curve for:"), std::string::npos);
}

TEST(XChartScreen, IndividualObservationsGiveAMovingRangeChart) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    // Moisture by lot, one reading a lot; an S chart asked for becomes a moving R chart.
    ChildResult r = run_qua(dir, "vsv5<Enter>1<Enter>c1-25<Enter><Enter> dr<Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = dump_of(dir);
    EXPECT_NE(d.find(" All samples have N=1; will produced X & MOVING R chart. Press any key..."),
              std::string::npos);
    auto all = screens(dir);
    EXPECT_GE(find_screen(all, "X Chart and Moving R Chart (N per sample=1)"), 0);
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    const Screen& l = all[size_t(listing)];
    EXPECT_TRUE(contains(l, "(Sigma based on moving R)"));
    EXPECT_TRUE(contains(l, "Mooving"));
}

TEST(MovingAverageDialog, SpanAndLambdaWithTheirBounds) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // n: 21 and 20 (25 samples: at most 12) refused, 5 taken; then e: 1 refused, 0.5 taken.
    ChildResult r = run_qua(dir, rings("v") + "mn21<Enter>20<Enter>5<Enter>me1<Enter>.5<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int box = find_screen(all, "o - nOne");
    ASSERT_GE(box, 0);
    expect_screen(all[size_t(box)], "moving_average_box.txt");
    const std::string d = dump_of(dir);
    EXPECT_NE(d.find(" 1 < n \xE2\x89\xA4 20 "), std::string::npos);
    EXPECT_NE(d.find(" max \xE2\x89\xA4  12 "), std::string::npos);
    EXPECT_NE(d.find(" 0. < lambda < 1. "), std::string::npos);
    EXPECT_EQ(beeps(dir), 3);
    EXPECT_GE(find_screen(all, "m - Moving average line:   5point moving average"), 0);
    const Screen& last = all[all.size() - 3];
    EXPECT_TRUE(contains(last, "m - Moving average line:  exp. smoothed average; lambda= .5000"))
        << row(last, 18);
}

TEST(MovingAverageDialog, EscSwitchesTheLineOff) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, rings("r") + "mn5<Enter>m<Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_GE(find_screen(all, "5point moving average"), 0);
    EXPECT_TRUE(contains(all[all.size() - 3], "m - Moving average line:  NO"));
}

TEST(AttributeScreen, PChartOfThePackagingLots) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    ChildResult r = run_qua(dir, kPChart + "d<Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int screen = find_screen(all, " P-Chart");
    ASSERT_GE(screen, 0);
    expect_screen(all[size_t(screen)], "attribute_p.txt");
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    EXPECT_TRUE(contains(all[size_t(listing)], "(Sigma based on average N)"));
    EXPECT_TRUE(contains(all[size_t(listing)], "Proportn"));
}

TEST(AttributeScreen, SeparateLimitsForTheLotSizes) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    ChildResult r = run_qua(dir, kPChart + "nd<Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_GE(find_screen(all, "n - if unequal N:  use sep. limits"), 0);
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    EXPECT_TRUE(contains(all[size_t(listing)], "(Variable Control Limits)"));
    EXPECT_TRUE(contains(all[size_t(listing)], "Sigma: variable"));
}

TEST(AttributeScreen, AStandardProportionAndItsSigma) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    // c: 1 is refused; 0.1 gives the sigma sqrt(0.1 * 0.9 / 104.4).
    ChildResult r = run_qua(dir, kPChart + "c1<Enter>.1<Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_NE(dump_of(dir).find(" 0 < c < 1  "), std::string::npos);
    auto all = screens(dir);
    const Screen& last = all[all.size() - 3];
    EXPECT_TRUE(contains(last, "c - Center line:  .1000000")) << row(last, 8);
    EXPECT_TRUE(contains(last, "Sigma:  .0293610")) << row(last, 9);
}

TEST(AttributeScreen, CChartHasNoSampleSizes) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    // n is no item of a C chart: the prompt comes back.
    ChildResult r = run_qua(dir, "acv4<Enter><Enter>n" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int screen = find_screen(all, " C-Chart");
    ASSERT_GE(screen, 0);
    expect_screen(all[size_t(screen)], "attribute_c.txt");
    EXPECT_EQ(beeps(dir), 0);
}

}  // namespace
