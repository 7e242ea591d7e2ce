// The control-chart module as a program: headless runs of qrx_qua with key scripts. Its
// start and end with "conf_qrx", the start screen with its chart-type menus, and the
// definition dialogs that end in the data reduction.
#include <gtest/gtest.h>

#include <string>

#include "tests/qua/qua_run.h"

namespace {

using namespace qua_test;

std::string chart_test_cells(const Screen& s, int r, int col, int n) {
    std::string plain;
    for (unsigned char c : row(s, r)) {
        if (c < 0x80) plain += char(c);
        else if ((c & 0xC0) != 0x80) plain += '#';
    }
    plain.resize(std::max(plain.size(), size_t(col + n)), ' ');
    return plain.substr(size_t(col - 1), size_t(n));
}

// ---- Start and end ----

TEST(QuaProgram, StartsOnItsStartScreenAndEscEndsWith211) {
    TempDir dir;
    ChildResult r = run_qua(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 1u);
    expect_screen(all[0], "start_screen.txt");
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, testing_support::kWordLastModule), 21);
}

TEST(QuaProgram, OpensTheConfiguredDataFile) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto s = screens(dir).at(0);
    EXPECT_NE(row(s, 20).find("F1 - data file: RINGS.QRX"), std::string::npos) << row(s, 20);
    EXPECT_NE(row(s, 20).find("125c * 2v/N"), std::string::npos) << row(s, 20);
    EXPECT_EQ(row(s, 23), "header of RAW DATA file: RINGS.QRX");
    EXPECT_EQ(row(s, 24), "RING DIAMETERS - 25 SAMPLES OF 5");
    EXPECT_EQ(row(s, 14), "");
    EXPECT_EQ(config_lines(dir).at(2).substr(0, 9), "RINGS.QRX");
}

TEST(QuaProgram, PgDnEntersTheStripWithoutClosingTheDataFile) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, "<PgDn><PgUp><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    for (const auto& s : all)
        EXPECT_NE(row(s, 20).find("F1 - data file: RINGS.QRX"), std::string::npos) << row(s, 20);
    EXPECT_NE(row(all[1], 19).find("PgUp; F9-help/options"), std::string::npos);
}

// A click on a menu item moves the bar there; on an item of the strip it enters the strip
// with the bar there, and a click on the highlighted item acts as Space; a click on a menu
// item from the strip goes back to the menu with the bar there.
TEST(QuaProgram, AClickMovesTheBarOnTheMenuAndIntoAndOutOfTheStrip) {
    using testing_support::mouse_click;
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    const std::string attributes = mouse_click(8, 5), variables = mouse_click(8, 4);
    const std::string printer = mouse_click(35, 20);
    ChildResult r = run_qua(dir, attributes + "<Enter><Esc>" + printer + printer + variables +
                                     "<Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(testing_support::shown_in_order(
        screens(dir), {"Select chart: ", "PgUp; F9-help/options", "F4 - printer: DISK",
                       "Plot x-chart (averages) and:"}));
    EXPECT_EQ(beeps(dir), 0);
}

TEST(QuaProgram, AProcedureNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_qua(dir, "a <Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(row(all[1], 25), " First define input file. Press any key...");
    EXPECT_EQ(beeps(dir), 1);
    expect_screen(all[2], "start_screen.txt");
}

// ---- The chart-type menus ----

TEST(QuaProgram, EachChartTypeMenuAndEscBack) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, "v<Esc>a<Esc>m<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 7u);
    expect_screen(all[1], "menu_variability.txt");
    expect_screen(all[3], "menu_attribute.txt");
    expect_screen(all[5], "menu_moving_average.txt");
    // Esc in a sub-menu gives back the start screen as it was.
    EXPECT_EQ(all[2], all[0]);
    EXPECT_EQ(all[6], all[0]);
}

TEST(QuaProgram, HOpensTheHotellingDialogAndEscComesBack) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // h has no sub-menu; its dialog opens without the tone.
    ChildResult r = run_qua(dir, "h<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(beeps(dir), 0);
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(contains(all[1], "Defining Variables for Hotelling T\xC2\xB2 Chart"));
    EXPECT_EQ(chart_test_cells(all[2], 8, 6, 43), "m - Moving average charts (CUSUM, MA, EWMA)");
}

// ---- Definition dialogs ----

TEST(QuaProgram, VariableDialogForRawAndSummaryInput) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    ChildResult r = run_qua(dir, "vsii<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 6u);
    expect_screen(all[2], "dialog_raw.txt");
    expect_screen(all[3], "dialog_summary.txt");
    EXPECT_EQ(all[4], all[2]);
}

TEST(QuaProgram, RawInputWithCodesEndsInTheReduction) {
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    // Variables, codes 1-25 and 30: code 30 has no cases (error 1); then codes 1-25 alone.
    ChildResult r = run_qua(dir, "vrv2<Enter>1<Enter>c1-25 30<Enter><Enter> "
                                 "c<C-BS>1-25<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 8u);
    const std::string d = read_file(dir.file("dump.txt"));
    const size_t refused = d.find(" Some samples have 0 valid cases. Press any key...");
    ASSERT_NE(refused, std::string::npos);
    EXPECT_LT(d.find("   26 samples specified"), refused);
    EXPECT_GT(d.find("   25 samples specified"), refused);
    // The reduction leads on to the specifications of the chart.
    EXPECT_GT(d.find("X Chart and R Chart"), refused);
}

TEST(QuaProgram, SummaryInputRefusesAVariableTwice) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    ChildResult r = run_qua(dir, "vsiv5<Enter>s5<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string d = read_file(dir.file("dump.txt"));
    EXPECT_NE(d.find(" This variable already selected. Press any key..."), std::string::npos);
    auto all = screens(dir);
    ASSERT_GE(all.size(), 3u);
    // The dialog as Esc left the second field: the means chosen, the deviations not.
    const Screen& last = all[all.size() - 2];
    EXPECT_TRUE(contains(last, "s - variable with Standard deviations:       NONE"));
    EXPECT_TRUE(contains(last, "Variable containing sample means:  MOISTURE"));
}

TEST(QuaProgram, AttributeDialogCyclesTheChartTypes) {
    TempDir dir;
    demo_with(dir, "PACKS.QRX");
    ChildResult r = run_qua(dir, "apcccc<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 8u);
    expect_screen(all[2], "dialog_attribute.txt");
    EXPECT_TRUE(contains(all[3], "C CHART (Number of Defects; Distribution: Poisson)"));
    EXPECT_FALSE(contains(all[3], "sample sizes:"));
    EXPECT_TRUE(contains(all[4], "U CHART (Number of Defects per Unit; Distribution: Poisson)"));
    EXPECT_TRUE(contains(all[5], "Np CHART (Number Defective; Distribution: Binomial)"));
    EXPECT_EQ(all[6], all[2]);
}

// ---- Help pages ----

// F9 twice (the options screen, then its help) on each procedure's screens: the page of the
// module's help file that belongs to the procedure, the CUSUM chart's own among the moving
// averages, on its definition and on its specifications.
struct HelpCase {
    const char* name;
    const char* data_file;
    const char* keys;
    const char* page;
};

class QuaHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(QuaHelp, EachProcedureShowsItsPage) {
    const HelpCase& c = GetParam();
    TempDir dir;
    demo_with(dir, c.data_file);
    copy_demo(dir, "QUA.HLP");
    ChildResult r = run_qua(dir, std::string(c.keys) + "<F9><F9><Esc><Esc><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    std::string shown;
    for (const Screen& s : screens(dir))
        if (row(s, 1).rfind("HELP ", 0) == 0 && shown.empty()) shown = row(s, 1);
    EXPECT_EQ(shown, c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, QuaHelp,
    testing::Values(
        HelpCase{"VariableCharts", "RINGS.QRX", "vr", "HELP 2  Defining and specifying a chart"},
        HelpCase{"AttributeCharts", "PACKS.QRX", "ap", "HELP 2  Defining and specifying a chart"},
        HelpCase{"Hotelling", "BORES.QRX", "h", "HELP 3  Hotelling's T\xC2\xB2 chart"},
        HelpCase{"CusumDefinition", "RINGS.QRX", "mc", "HELP 4  CUSUM chart"},
        HelpCase{"CusumSpecifications", "RINGS.QRX", "mcv2<Enter>1<Enter>c1-25<Enter><Enter>",
                 "HELP 4  CUSUM chart"},
        HelpCase{"MovingAverage", "RINGS.QRX", "mm", "HELP 2  Defining and specifying a chart"},
        HelpCase{"Ewma", "RINGS.QRX", "me", "HELP 2  Defining and specifying a chart"},
        HelpCase{"Regression", "CURES.QRX", "r1<Enter>2<Enter>", "HELP 5  Regression control chart"},
        HelpCase{"Pareto", "PACKS.QRX", "p", "HELP 6  Pareto analysis"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
