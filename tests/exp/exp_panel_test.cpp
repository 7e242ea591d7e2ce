// The design start panel and its function-key strip as a user meets them: the data file stays
// open, the weight is kept and written, F10 picks a variable by name, a condition from a file
// is shown with its header, windows leave nothing behind, a configured 50 rows, the mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"

namespace {

using namespace exp_test;

std::string row(const Screen& s, int r) { return r >= 1 && size_t(r) <= s.size() ? s[r - 1] : ""; }

bool any_has(const std::vector<Screen>& all, const std::string& text) {
    for (const auto& s : all)
        if (contains(s, text)) return true;
    return false;
}

constexpr int kWordWeight = 5;
constexpr int kWordRows = 12;

// ---- The data file stays open ----

TEST(ExpPanel, TheStripKeepsTheDataFileOpenUntilF1) {
    struct Case {
        const char* keys;
        bool open_at_the_end;
    };
    const Case cases[] = {
        {"<PgDn><PgUp><F2><Esc><Esc>", true},  // F2 asks for the weight: the file is open
        {"<PgDn><F2><Esc><Esc>", true},
        {"<PgDn> <Esc>", false},               // Space on F1 closes it
        {"<PgDn><F1><Esc>", false},            // and so does F1
    };
    for (const Case& c : cases) {
        TempDir dir;
        demo_folder(dir);
        ChildResult r = run_exp(dir, c.keys);
        EXPECT_EQ(r.exit_code, kExitCode) << c.keys << r.err;
        auto all = screens(dir);
        EXPECT_EQ(any_has(all, "First select a data file"), false) << c.keys;
        EXPECT_EQ(row(all.back(), 20).find("16c * 5v/N") != std::string::npos, c.open_at_the_end)
            << c.keys << "\n" << row(all.back(), 20);
    }
}

TEST(ExpPanel, PgDnWithoutADataFileAsksForOneAsF1Does) {
    TempDir dir;
    write_file(dir.file("CAKE.QRX"), read_file(demo_file("CAKE.QRX")));
    ChildResult r = run_exp(dir, "<PgDn>cake.qrx<Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_NE(row(screens(dir).back(), 20).find("8c * 4v/E"), std::string::npos);
}

TEST(ExpPanel, EscInTheStripLeavesTheModule) {
    TempDir dir;
    demo_folder(dir);
    ChildResult r = run_exp(dir, "<PgDn><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(option_word(config_lines(dir), kWordLastModule), 23);
}

// ---- The weight ----

TEST(ExpPanel, AChosenWeightIsKeptAndWrittenToTheConfiguration) {
    TempDir dir;
    demo_folder(dir);
    // Weight 3 (the field shows 1 and the first key replaces it), then the family c and
    // back: the panel opens the data file again on the way back.
    ChildResult r = run_exp(dir, "<F2>3<Enter><PgUp>c<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_NE(row(all[1], 21).find("F2 - weight: 1  "), std::string::npos) << row(all[1], 21);
    EXPECT_NE(row(all.back(), 21).find("F2 - weight: CONC"), std::string::npos)
        << row(all.back(), 21);
    EXPECT_EQ(option_word(config_lines(dir), kWordWeight), 3);

    // The next start takes it up again; switched off with F2, 0 is written.
    r = run_exp(dir, "<F2><Esc>");
    all = screens(dir);
    EXPECT_NE(row(all[0], 21).find("F2 - weight: CONC"), std::string::npos) << row(all[0], 21);
    EXPECT_EQ(option_word(config_lines(dir), kWordWeight), 0);
}

TEST(ExpPanel, F10InTheWeightFieldPicksTheVariableByItsName) {
    TempDir dir;
    demo_folder(dir);
    ChildResult r = run_exp(dir, "<F2><F10><Right><Enter><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 4u);
    EXPECT_TRUE(contains(all[2], "  V A R I A B L E S  "));
    EXPECT_TRUE(contains(all[2], "►TEMP     PRESS    CONC     STIR     YIELD"));
    EXPECT_TRUE(contains(all[3], " TEMP    ►PRESS    CONC"));
    EXPECT_NE(row(all.back(), 21).find("F2 - weight: PRESS"), std::string::npos);
    EXPECT_FALSE(contains(all.back(), "V A R I A B L E S"));
    EXPECT_EQ(option_word(config_lines(dir), kWordWeight), 2);
}

// ---- Case selection ----

TEST(ExpPanel, AnEditedConditionLeavesThePanelAsItWas) {
    TempDir dir;
    demo_folder(dir);
    // F8, Edit, a condition, accepted, not saved.
    ChildResult r = run_exp(dir, "<F8><Enter>V1=1<Enter>yn<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen last = screens(dir).back();
    EXPECT_EQ(row(last, 2).substr(0, 45), "║ QRX/3: DESIGN AND ANALYSIS OF EXPERIMENTS");
    EXPECT_EQ(row(last, 6), "       k - 2**(K-p) designs (two-level factorial designs)");
    EXPECT_FALSE(contains(last, "1-TEMP"));
    EXPECT_NE(row(last, 21).find("F8 - select: on     ║"), std::string::npos) << row(last, 21);
    EXPECT_EQ(row(last, 21).substr(0, 3), "║");
}

TEST(ExpPanel, AConditionFromAFileShowsItsNameAndHeader) {
    TempDir dir;
    demo_folder(dir);
    // Saved under the proposed name PLANT.s with its own header line.
    ChildResult r = run_exp(dir, "<F8><Enter>V1=1<Enter>yy<Enter>HOT RUNS<Enter>x<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    // The next start brings the condition back into force from the file.
    r = run_exp(dir, "<Esc>");
    const Screen first = screens(dir).at(0);
    EXPECT_NE(row(first, 21).find("F8 - select: PLANT.s║"), std::string::npos) << row(first, 21);
    EXPECT_EQ(row(first, 16), "header of \"SELECT\" file: PLANT.s");
    EXPECT_NE(row(first, 17).find("HOT RUNS"), std::string::npos) << row(first, 17);
    EXPECT_EQ(row(first, 23), "header of D A T A  file: PLANT.QRX");
}

// ---- Screen rows, mouse ----

TEST(ExpPanel, ConfiguredFiftyRowsAreUsedWhenTheScreenHasThem) {
    TempDir dir;
    demo_folder(dir, {{kWordRows, 50 | 50 << 8}});
    ChildResult r = run_exp(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen first = screens(dir).at(0);
    ASSERT_EQ(first.size(), 50u);
    EXPECT_NE(row(first, 45).find("F1 - data file: PLANT.QRX"), std::string::npos);
    EXPECT_EQ(row(first, 48), "header of D A T A  file: PLANT.QRX");
    EXPECT_EQ(option_word(config_lines(dir), kWordRows), 50 | 50 << 8);
}

TEST(ExpPanel, AClickOnAnotherItemHighlightsItAndSpaceActs) {
    TempDir dir;
    demo_folder(dir);
    // In the strip the bar stands on F1; a click on "F4 - printer:" only moves it there
    // (a Space on F1 would close the data file); the Space typed then steps the device.
    ChildResult r = run_exp(dir, "<PgDn><Mouse 36 20 1><Mouse 36 20 0> <Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 3u);
    const Screen& after_click = all[all.size() - 2];
    EXPECT_NE(row(after_click, 21).find("F4 - printer: OFF"), std::string::npos);
    EXPECT_NE(row(after_click, 20).find("16c * 5v/N"), std::string::npos);
    EXPECT_NE(row(all.back(), 21).find("F4 - printer: DISK"), std::string::npos);
    EXPECT_NE(row(all.back(), 20).find("16c * 5v/N"), std::string::npos);
}

}  // namespace
