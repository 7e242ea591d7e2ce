// The design module as a program: headless runs of qrx_exp with key scripts. Its start and
// end with "conf_qrx", the design start panel and its function keys, the options screen,
// the help viewer, the typed DOS command and the interrupt question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"

namespace {

using namespace exp_test;

// ---- Start and end ----

TEST(ExpProgram, StartsOnTheDesignStartPanelAndEscEndsWith211) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 1u);
    expect_screen(all[0], "start_panel.txt");
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordLastModule), 23);
}

TEST(ExpProgram, DamagedConfigurationGivesDefaultsAndIsRewrittenWhole) {
    const char* const damaged[] = {
        "",                                          // empty
        "JOB\r\n",                                   // short: one line
        "\x01\x02\x03garbage without line ends",     // no line structure
    };
    for (const char* text : damaged) {
        TempDir dir;
        write_file(dir.file("conf_qrx"), text);
        ChildResult r = run_exp(dir, "<Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto all = screens(dir);
        ASSERT_FALSE(all.empty());
        expect_screen(all[0], "start_panel.txt");
        auto lines = config_lines(dir);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(option_word(lines, kWordLastModule), 23);
        EXPECT_EQ(option_word(lines, kWordOutputDevice), 1);
    }
}

TEST(ExpProgram, DemoConfigurationOpensItsDataFileAndKeepsIt) {
    TempDir dir;
    for (const char* name : {"conf_qrx", "PLANT.QRX"}) copy_demo(dir, name);
    ChildResult r = run_exp(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto s = screens(dir).at(0);
    EXPECT_EQ(row(s, 15), "        select ANALYSIS");
    EXPECT_NE(row(s, 20).find("F1 - data file: PLANT.QRX"), std::string::npos) << row(s, 20);
    EXPECT_NE(row(s, 20).find("16c * 5v/N"), std::string::npos) << row(s, 20);
    EXPECT_EQ(row(s, 23), "header of D A T A  file: PLANT.QRX");
    EXPECT_EQ(row(s, 24), "PILOT PLANT FILTRATION RATE - 2**4 FULL FACTORIAL");
    auto lines = config_lines(dir);
    EXPECT_EQ(lines.at(0).substr(0, 25), "DEMO - PILOT PLANT TRIALS");
    EXPECT_EQ(lines.at(2).substr(0, 9), "PLANT.QRX");
    EXPECT_EQ(option_word(lines, kWordLastModule), 23);
}

// NO_COLOR and QRX_MONO are one run's wish: that run maps the colours for its screen, and
// the folder keeps the ones it configured for the runs after it.
TEST(ExpProgram, AMonochromeRunLeavesTheConfiguredColoursForTheNextRun) {
    TempDir dir;
    for (const char* name : {"conf_qrx", "PLANT.QRX"}) copy_demo(dir, name);
    const std::string colours = config_lines(dir).at(5).substr(10, 28);
    ASSERT_EQ(colours, " 112 121 116 127  23   7   7");
    for (const char* wish : {"NO_COLOR=1", "QRX_MONO=1", "NO_COLOR="}) {
        ChildResult r = run_exp(dir, "<Esc>", {wish});
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        EXPECT_EQ(config_lines(dir).at(5).substr(10, 28), colours) << "after a run with " << wish;
    }
}

TEST(ExpProgram, MissingDataFileIsRefusedAndThePanelGoesOn) {
    TempDir dir;
    copy_demo(dir, "conf_qrx");  // names PLANT.QRX, which is not there
    ChildResult r = run_exp(dir, " <Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(row(all[0], 23), "File PLANT.QRX");
    EXPECT_EQ(row(all[0], 24), "was not found on specified disk.");
    EXPECT_EQ(row(all[1], 15), "        select DATA FILE (F1) or ANALYSIS");
}

// ---- The start panel's keys ----

TEST(ExpProgram, F4StepsTheOutputDeviceRoundAndPgUpGoesBack) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F4><F4><F4><PgUp><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 5u);
    const char* const shown[] = {"OFF", "DISK", "PRINTER", "OFF"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cells(all[size_t(i)], 21, 34, 21), (std::string("F4 - printer: ") + shown[i] + "    ").substr(0, 21))
            << i;
    // In the strip the hint reads PgUp; back on the menu it reads PgDn.
    EXPECT_NE(row(all[1], 19).find("PgUp; F9-help/options"), std::string::npos);
    EXPECT_NE(row(all[4], 19).find("PgDn; F9-help/options"), std::string::npos);
    EXPECT_EQ(option_word(config_lines(dir), kWordOutputDevice), 1);
}

// A click on a family moves the bar there (Enter then opens it); two clicks on the strip's
// F4 enter the strip and step the device.
TEST(ExpProgram, AClickMovesTheBarToAFamilyAndIntoTheStrip) {
    using testing_support::mouse_click;
    TempDir dir;
    demo_folder(dir);
    ChildResult r = run_exp(dir, mouse_click(10, 7) + "<Enter><Esc>" + mouse_click(35, 20) +
                                     mouse_click(35, 20) + "<PgUp><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(testing_support::shown_in_order(
        screens(dir), {"Design & Analysis of Response Surface Designs", "F4 - printer: DISK"}));
}

TEST(ExpProgram, WeightAndSelectionNeedADataFile) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F2> <F8> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 4u);
    EXPECT_NE(row(all[1], 25).find("First select a data file"), std::string::npos) << row(all[1], 25);
    EXPECT_NE(row(all[3], 25).find("First select a data file"), std::string::npos);
    EXPECT_EQ(beeps(dir), 2);
}

TEST(ExpProgram, F1OpensATypedDataFileAndLeavesTheStrip) {
    TempDir dir;
    copy_demo(dir, "CAKE.QRX");
    ChildResult r = run_exp(dir, "<F1>cake.qrx<Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_FALSE(all.empty());
    const Screen& last = all.back();
    EXPECT_EQ(row(last, 15), "        select ANALYSIS");
    EXPECT_NE(row(last, 20).find("8c * 4v/E"), std::string::npos) << row(last, 20);
    EXPECT_EQ(row(last, 24), "CAKE RECIPE TRIALS - HALF FRACTION, TWO REPLICATES");
    // Back on the menu: the hint reads PgDn.
    EXPECT_NE(row(last, 19).find("PgDn"), std::string::npos);
    auto lines = config_lines(dir);
    EXPECT_EQ(lines.at(2).substr(0, 8), "cake.qrx");
}

TEST(ExpProgram, EveryFamilyHasItsPanelAndEscBringsTheStartPanelBack) {
    TempDir dir;
    // The Taguchi family, the last one built: its catalogue list, then the start panel again.
    ChildResult r = run_exp(dir, "t<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(beeps(dir), 0);
    auto all = screens(dir);
    EXPECT_TRUE(contains(screen_with(all, "ARRAY: L4"), "Taguchi Robust Design Methods (Orthogonal Arrays)"));
    EXPECT_EQ(row(all.back(), 6).substr(7, 5), "k - 2");
}

// ---- Options screen ----

TEST(ExpProgram, OptionsScreenOpensOverThePanelAndClosesWithEnter) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    expect_screen(all[1], "options_screen.txt");
    expect_screen(all[2], "start_panel.txt");
}

TEST(ExpProgram, OptionsScreenStepsDeviceAndStyleAndKeepsThemOnEsc) {
    TempDir dir;
    // F5 while OFF only sounds the tone; F4 to DISK, then F5 steps BRIEF to SHORT. Leaving
    // opens the disk file, whose name (and then the job header) is asked for.
    ChildResult r = run_exp(dir, "<F9><F5><F4><F5><Esc>report.txt<Enter><Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(cells(all[1], 4, 48, 32), "# F4  - output:  OFF           #");
    EXPECT_EQ(cells(all[1], 5, 48, 32), "# F5  - report style:  OFF     #");
    EXPECT_EQ(cells(all[3], 4, 48, 32), "# F4  - output:  DISK          #");
    EXPECT_EQ(cells(all[3], 5, 48, 32), "# F5  - report style:  BRIEF   #");
    EXPECT_EQ(cells(all[4], 5, 48, 32), "# F5  - report style:  SHORT   #");
    EXPECT_EQ(beeps(dir), 1);
    auto lines = config_lines(dir);
    EXPECT_EQ(option_word(lines, kWordOutputDevice), 2);
    EXPECT_EQ(option_word(lines, kWordReportStyle), 2);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6].substr(0, 10), "report.txt");
    EXPECT_TRUE(std::ifstream(dir.file("report.txt")).good());
}

TEST(ExpProgram, OptionsNotOfferedShowNotice9) {
    TempDir dir;
    // The data specs review needs an open data file.
    ChildResult r = run_exp(dir, "<F9><F10> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 3u);
    EXPECT_NE(row(all[2], 25).find("This option not available now"), std::string::npos)
        << row(all[2], 25);
}

TEST(ExpProgram, EditedJobHeaderIsWrittenToTheConfiguration) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><F6>TRIAL 7<Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(config_lines(dir).at(0).substr(0, 8), "TRIAL 7 ");
}

// ---- Help viewer ----

TEST(ExpProgram, ModuleHelpPagesAndGeneralHelp) {
    TempDir dir;
    for (const char* name : {"QRX.HLP", "EXP.HLP"}) copy_demo(dir, name);
    // F9 twice: the options screen, then its "more help" entry. PgDn, a page number,
    // Enter to the general help, F6, PgDn at the last page, PgUp, Esc out.
    ChildResult r = run_exp(dir, "<F9><F9><PgDn>9<PgDn><Enter><F6><PgDn><PgUp><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 12u);
    // The design start panel's help context is 1: page 1 of EXP.HLP.
    EXPECT_EQ(row(all[2], 1), "HELP 1  The design module");
    EXPECT_EQ(row(all[2], 8), "");
    EXPECT_EQ(row(all[2], 25),
              " EXP/HELP:  Type page number, <PgUp>, <PgDn>, <cr>-qrx/help, F8-DOS, <esc>-exit");
    EXPECT_EQ(row(all[3], 1), "HELP 2  Two-level designs: specification");
    EXPECT_EQ(row(all[4], 1), "HELP 9  Taguchi robust design: results");
    EXPECT_EQ(row(all[4], 2), "");
    EXPECT_EQ(row(all[5], 1), "HELP 9  Taguchi robust design: results");  // PgDn stays
    EXPECT_EQ(row(all[6], 1), "GENERAL HELP - page 1: moving around");
    EXPECT_EQ(row(all[6], 25),
              " QRX/HELP: F1,2,...6;  <PgUp>; <PgDn>;  <cr>-pgm/help;  F8-DOS;  <esc>-return");
    EXPECT_EQ(row(all[7], 1), "GENERAL HELP - page 6: DOS commands");
    EXPECT_EQ(row(all[8], 1), "GENERAL HELP - page 6: DOS commands");
    EXPECT_EQ(row(all[9], 1), "GENERAL HELP - page 5: stopping");
    // Esc gives back the options screen, then the panel.
    EXPECT_TRUE(contains(all[10], "F9  - more help"));
    expect_screen(all[11], "start_panel.txt");
}

TEST(ExpProgram, HelpFileShorterThanOnePageIsShownAsPageOne) {
    TempDir dir;
    write_file(dir.file("EXP.HLP"), "HELP 1  Short help\r\nonly two lines\r\n");
    ChildResult r = run_exp(dir, "<F9><F9><PgDn>1<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 7u);
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(row(all[size_t(i)], 1), "HELP 1  Short help") << i;
        EXPECT_EQ(row(all[size_t(i)], 2), "only two lines") << i;
        EXPECT_EQ(row(all[size_t(i)], 3), "") << i;
    }
}

TEST(ExpProgram, HelpFileAlongPathWithALongNameIsOpenedWhole) {
    TempDir dir;
    // The full name is longer than a unit's 40-character name field.
    const std::string folder = dir.file("a-directory-with-a-rather-long-name-for-help");
    ASSERT_GT(folder.size() + 8, 40u);
    ASSERT_EQ(std::system(("mkdir '" + folder + "'").c_str()), 0);
    write_file(folder + "/EXP.HLP", "HELP 1  Found along PATH\r\n");
    const char* path = std::getenv("PATH");
    ChildResult r = run_exp(dir, "<F9><F9><Esc><Esc><Esc>",
                            {"PATH=" + folder + ":" + (path ? path : "")});
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(row(all[2], 1), "HELP 1  Found along PATH");
}

TEST(ExpProgram, MissingHelpFileIsReported) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><F9>x<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(row(all[2], 25).substr(0, 20), " Help file not found");
    EXPECT_TRUE(contains(all[3], "F9  - more help"));
    expect_screen(all[4], "start_panel.txt");
}

TEST(ExpProgram, GeneralHelpWithoutModuleHelpStaysOnEnter) {
    TempDir dir;
    copy_demo(dir, "QRX.HLP");
    copy_demo(dir, "EXP.HLP");
    // Module help, Enter to general help, F2, Enter back to module help.
    ChildResult r = run_exp(dir, "<F9><F9><Enter><F2><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(row(all[4], 1), "GENERAL HELP - page 2: the start panel");
    EXPECT_EQ(row(all[5], 1), "HELP 1  The design module");
}

// ---- DOS command ----

TEST(ExpProgram, DosCommandRunsAndWaitsForAKey) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><F8>echo typed > out.txt<Enter>x<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("out.txt")), "typed\n");
    auto all = screens(dir);
    ASSERT_GE(all.size(), 3u);
    bool prompt = false;
    for (const auto& s : all)
        if (row(s, 25) == " press any key") prompt = true;
    EXPECT_TRUE(prompt);
}

TEST(ExpProgram, DosCommandEscRunsNothing) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<F9><F8>echo typed > out.txt<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_FALSE(std::ifstream(dir.file("out.txt")).good());
}

// ---- Interrupt ----

TEST(ExpProgram, CtrlCAsksAndNoGoesOn) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<C-c>n<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(row(all[1], 25).substr(0, 58),
              " INTERRUPT the program and return to QRX main menu? (Y/N)");
    EXPECT_EQ(option_word(config_lines(dir), kWordLastModule), 23);
}

TEST(ExpProgram, CtrlCYesEndsTheModuleAsInterrupted) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<C-c>y");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordLastModule), 0);
}

}  // namespace
