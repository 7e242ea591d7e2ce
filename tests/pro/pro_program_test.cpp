// The process module as a program: headless runs of qrx_pro with key scripts. Its start
// and end with "conf_qrx", the start screen and its procedures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/pro/plan_data.h"
#include "tests/pro/pro_run.h"

namespace {

using namespace pro_test;


// ---- Start and end ----

TEST(ProProgram, EscOnTheStartScreenEndsWith211AndModule22) {
    TempDir dir;
    ChildResult r = run_pro(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 1u);
    expect_screen(all[0], "start_screen.txt");
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, testing_support::kWordLastModule), kModuleNumber);
}

// A click on a procedure moves the bar there (Enter then runs it); two clicks on the strip's
// F4 enter the strip and step the device.
TEST(ProProgram, AClickMovesTheBarToAProcedureAndIntoTheStrip) {
    using testing_support::mouse_click;
    TempDir dir;
    copy_demo(dir, "conf_qrx");
    copy_demo(dir, "PLANT.QRX");
    ChildResult r = run_pro(dir, mouse_click(8, 6) + "<Enter><Esc>" + mouse_click(35, 15) +
                                     mouse_click(35, 15) + "<PgUp><Esc>");
    EXPECT_EQ(r.exit_code, 211) << r.err;
    EXPECT_TRUE(testing_support::shown_in_order(
        screens(dir), {"DEFINING VARIABLE FOR CAPABILITY ANALYSIS", "F4 - printer: DISK"}));
}

TEST(ProProgram, TheCapabilityAnalysisNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_pro(dir, "o <Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(row(all[1], 25).substr(0, 25), " First define input file.");
    EXPECT_NE(row(all[1], 25).find("Press any key..."), std::string::npos);
    EXPECT_EQ(beeps(dir), 1);
    expect_screen(all[2], "start_screen.txt");
}

TEST(ProProgram, TheGageStudyStartsWithoutADataFile) {
    TempDir dir;
    ChildResult r = run_pro(dir, "g<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(beeps(dir), 0);
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(contains(all[1], "Specifying Repeatability and Reproducibility Analysis"));
    EXPECT_EQ(row(all[2], 11), "      select DATA FILE or ANALYSIS");
}

TEST(ProProgram, TheCapabilityAnalysisOpensOnItsVariableWithADataFile) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    write_config(dir, "INSPECT.QRX", 1, 1);
    ChildResult r = run_pro(dir, "o<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(beeps(dir), 0);
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(contains(all[1], "DEFINING VARIABLE FOR CAPABILITY ANALYSIS"));
    EXPECT_EQ(row(all[2], 11), "      select ANALYSIS");
}

TEST(ProProgram, TheDemoFileIsOpenedWithItsHeaderUnderThePanel) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    write_config(dir, "INSPECT.QRX", 1, 1);
    ChildResult r = run_pro(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto s = screens(dir).at(0);
    EXPECT_NE(row(s, 15).find("F1 - data file: INSPECT.QRX"), std::string::npos) << row(s, 15);
    EXPECT_NE(row(s, 15).find("40c * 3v/N"), std::string::npos) << row(s, 15);
    EXPECT_EQ(row(s, 18), "header of RAW DATA file: INSPECT.QRX");
    EXPECT_EQ(row(s, 19), "FILLING LINE INSPECTION - 40 UNITS IN PRODUCTION ORDER");
}

TEST(ProProgram, PgDnActsAsF1) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    ChildResult r = run_pro(dir, "<PgDn>inspect.qrx<Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_FALSE(all.empty());
    const Screen& last = all.back();
    EXPECT_EQ(row(last, 11), "      select ANALYSIS");
    EXPECT_EQ(row(last, 18), "header of RAW DATA file: inspect.qrx");
    EXPECT_EQ(config_lines(dir).at(2).substr(0, 11), "inspect.qrx");
}

}  // namespace
