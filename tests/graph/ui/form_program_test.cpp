// The form and menu engine, the field editors and the file dialogs as a program sees them:
// headless runs of ui_form_probe with key scripts, the dumped screens compared with screens
// laid out by hand, the values that came back read from its output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace {

using testing_support::beeps;
using testing_support::ChildResult;
using testing_support::expect_screen;
using testing_support::read_file;
using testing_support::Screen;
using testing_support::screens;
using testing_support::TempDir;
using testing_support::write_file;

ChildResult run_probe(const TempDir& dir, const std::vector<std::string>& args,
                      const std::string& keys) {
    return testing_support::run_headless(dir, "ui_form_probe \"$@\"", keys,
                                         {"LC_ALL=de_DE.UTF-8", "TZ=UTC"}, args);
}

bool has_line(const std::string& out, const std::string& line) {
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// ---- The form ----

TEST(FormProgram, OpensOverTheScreenAndEscReturnsMinusOne) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"form"}, "<Esc>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 1u);
    expect_screen(all[0], "form_initial.txt");
    EXPECT_TRUE(has_line(r.out, "result -1")) << r.out;
    EXPECT_TRUE(has_line(r.out, "byte 12"));
    EXPECT_TRUE(has_line(r.out, "optional missing"));
    EXPECT_TRUE(has_line(r.out, "title A long title that scrolls"));
}

TEST(FormProgram, EveryKindOfFieldEditsItsValue) {
    TempDir dir;
    const std::string keys =
        "300<Enter>"      // byte: a fresh entry beyond 255 is held at 255
        "<Down><BS>3<Enter>"  // integer: Backspace starts at the end of -5
        "<Down>-0.5<Enter>"   // real: '-' starts a fresh entry
        "<Down>2.25<Enter>"   // optional real, empty before
        "<Down>4<Enter>"      // format: the digit overwrites position 1 of " 63"
        "<Down><PgDn><Right><PgDn>"  // choice LINES -> BOX, then level 3 -> 4
        "<Down>PLOT<Enter>"   // text: a character starts a fresh text
        "<Down><End>!<Enter>"  // scrolling text: appended at its end
        "<Down><Enter>";      // OK
    ChildResult r = run_probe(dir, {"form"}, keys);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 9")) << r.out;
    EXPECT_TRUE(has_line(r.out, "byte 255"));
    EXPECT_TRUE(has_line(r.out, "integer -53"));
    EXPECT_TRUE(has_line(r.out, "real -0.5"));
    EXPECT_TRUE(has_line(r.out, "optional 2.25"));
    EXPECT_TRUE(has_line(r.out, "format 43"));
    EXPECT_TRUE(has_line(r.out, "choice 2"));
    EXPECT_TRUE(has_line(r.out, "level 4"));
    EXPECT_TRUE(has_line(r.out, "name PLOT"));
    EXPECT_TRUE(has_line(r.out, "title A long title that scrolls!"));
    auto all = screens(dir);
    ASSERT_FALSE(all.empty());
    expect_screen(all.back(), "form_edited.txt");
    // While "!" was typed at the window's end, the window moved on to offset 17.
    bool scrolled = false;
    for (const Screen& s : all)
        scrolled = scrolled || s[12] == "          ║ Title:     scrolls!        ║";
    EXPECT_TRUE(scrolled);
}

TEST(FormProgram, EmptyingTheOptionalRealStoresMissingAgain) {
    // 7 typed into the empty field, then emptied while editing (the space bar, Ctrl-Backspace).
    for (const char* keys : {"<Down><Down><Down>7 <Enter><Enter>",
                             "<Down><Down><Down>7<C-BS><Enter><Enter>"}) {
        TempDir dir;
        ChildResult r = run_probe(dir, {"form"}, keys);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(has_line(r.out, "result 3")) << keys << "\n" << r.out;
        EXPECT_TRUE(has_line(r.out, "optional missing")) << keys;
    }
}

TEST(FormProgram, TheMouseActsAsEnterAndEscMovesByMotionAndPointsAtItems) {
    struct Case {
        const char* keys;
        const char* result;
    };
    const Case cases[] = {
        {"<Mouse 40 12 2><Mouse 40 12 0>", "result 0"},   // right button: Enter
        {"<Mouse 40 12 3><Mouse 40 12 0>", "result -1"},  // both buttons: Esc
        {"<Mouse 40 18 0><Enter>", "result 1"},           // 44 mickeys down: one Down
        // A click on another item makes it current; a right click on the current one is Enter.
        {"<Mouse 33 11 1><Mouse 33 11 0><Pause><Enter>", "result 2"},
        {"<Mouse 33 12 2><Mouse 33 12 0><Pause><Mouse 33 12 2><Mouse 33 12 0>", "result 3"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ChildResult r = run_probe(dir, {"menu"}, c.keys);
        ASSERT_EQ(r.exit_code, 0) << c.keys << r.err;
        EXPECT_TRUE(has_line(r.out, c.result)) << c.keys << "\n" << r.out;
    }
}

// ---- Menus ----

TEST(FormProgram, HotKeysSearchAfterTheCurrentItemFirst) {
    struct Case {
        const char* keys;
        const char* result;
    };
    // Open and Options both begin with O: from Open the search finds Options first.
    const Case cases[] = {{"o", "result 2"}, {"Q", "result 3"}, {"<Enter>", "result 0"},
                          {"<Down><Down><Down><Down><Enter>", "result 3"}};
    for (const Case& c : cases) {
        TempDir dir;
        ChildResult r = run_probe(dir, {"menu"}, c.keys);
        ASSERT_EQ(r.exit_code, 0) << c.keys << r.err;
        EXPECT_TRUE(has_line(r.out, c.result)) << c.keys << "\n" << r.out;
        expect_screen(screens(dir).at(0), "item_menu.txt");
    }
}

TEST(FormProgram, ALongMenuScrollsItsTargetIntoTheWindow) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"list"}, "k<Up><Up><Up><Up><Up><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 5")) << r.out;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 7u);
    expect_screen(all[1], "list_kilo.txt");      // Kilo on the window's last row
    expect_screen(all[6], "list_foxtrot.txt");   // Foxtrot on its first
}

TEST(FormProgram, NestedBoxesAndMenusGiveTheScreenBack) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"nested"}, "<F9>x<F3>q<Esc>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "box key 2d78")) << r.out;
    EXPECT_TRUE(has_line(r.out, "inner 3"));
    EXPECT_TRUE(has_line(r.out, "result -1"));
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 5u);
    expect_screen(all[0], "form_initial.txt");
    expect_screen(all[1], "form_with_box.txt");
    expect_screen(all[2], "form_initial.txt");
    expect_screen(all[3], "form_with_menu.txt");
    expect_screen(all[4], "form_initial.txt");
}

TEST(FormProgram, APagedBoxEndsOnlyOnEscPgUpOrPgDn) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"paged"}, "ab<Enter><PgDn>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "key 5100")) << r.out;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 4u);
    expect_screen(all[3], "paged_box.txt");
}

TEST(FormProgram, AFieldMoreInTheMarkupIsMenuErrorFive) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"error"}, "x");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.out.find("not ended"), std::string::npos);
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 1u);
    expect_screen(all[0], "menu_error.txt");
    EXPECT_EQ(beeps(dir), 1);
}

// ---- File dialogs ----

// Files dated 1 March 2003, 9:05 UTC.
void make_graph_file(const TempDir& dir, const std::string& name, const std::string& content = "") {
    write_file(dir.file(name), content);
    utimbuf times{1046509500, 1046509500};
    utime(dir.file(name).c_str(), &times);
}

TEST(FileDialogs, AnExistingNameIsTakenWithoutADialog) {
    TempDir dir;
    make_graph_file(dir, "PLOT.QRG");
    ChildResult r = run_probe(dir, {"read", "plot"}, "");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 0")) << r.out;
    EXPECT_TRUE(has_line(r.out, "name plot.qrg"));
    EXPECT_TRUE(screens(dir).empty());
}

TEST(FileDialogs, ReviewListsTheFilesSortedWithTheirCountryDates) {
    TempDir dir;
    for (const char* name : {"B.QRG", "A.QRG", "AB.QRG"}) make_graph_file(dir, name);
    make_graph_file(dir, "NOTES.TXT");
    ChildResult r = run_probe(dir, {"read", "none"}, "<Enter><Down><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 0")) << r.out;
    EXPECT_TRUE(has_line(r.out, "name AB.QRG"));
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    expect_screen(all[0], "must_exist.txt");
    expect_screen(all[1], "file_list.txt");
}

TEST(FileDialogs, ANameTypedInTheDialogIsTestedAgain) {
    TempDir dir;
    make_graph_file(dir, "PLOT.QRG");
    ChildResult r = run_probe(dir, {"read", "none"}, "<Down>plot<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 0")) << r.out;
    EXPECT_TRUE(has_line(r.out, "name plot.qrg"));
}

TEST(FileDialogs, CancelEscAndAnEmptyListLeaveTheReadDialog) {
    struct Case {
        const char* keys;
        const char* result;
    };
    // Right or the hot key c move to Cancel.
    const Case cases[] = {{"<Right><Enter>", "result -1"}, {"<Esc>", "result -1"},
                          {"c<Enter>", "result -1"}};
    for (const Case& c : cases) {
        TempDir dir;
        ChildResult r = run_probe(dir, {"read", "none"}, c.keys);
        ASSERT_EQ(r.exit_code, 0) << c.keys << r.err;
        EXPECT_TRUE(has_line(r.out, c.result)) << c.keys << "\n" << r.out;
    }
    TempDir dir;
    ChildResult r = run_probe(dir, {"read", "none"}, "<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result -1")) << r.out;
    expect_screen(screens(dir).at(1), "no_file_list.txt");
}

TEST(FileDialogs, NoMatchingFileGivesMinusTwoWhateverTheUserDid) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"choose", "*.qrg"}, "<Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result -2")) << r.out;
    expect_screen(screens(dir).at(0), "no_file_list.txt");
}

TEST(FileDialogs, OverwriteKeepsTheFileForTheCallerToWrite) {
    TempDir dir;
    make_graph_file(dir, "OUT.QRG", "old graph");
    ChildResult r = run_probe(dir, {"write", "out"}, "<Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 0")) << r.out;
    EXPECT_TRUE(has_line(r.out, "name out.qrg"));
    EXPECT_EQ(read_file(dir.file("OUT.QRG")), "old graph");
    expect_screen(screens(dir).at(0), "already_exists.txt");
}

TEST(FileDialogs, ANewNameTypedBeforeOverwritingIsAskedAboutWhenItExistsToo) {
    TempDir dir;
    make_graph_file(dir, "OUT.QRG", "old graph");
    make_graph_file(dir, "TAKEN.QRG", "another graph");
    ChildResult r = run_probe(dir, {"write", "out"}, "<Down>taken<Enter><Enter><Esc>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result -1")) << r.out;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.back()[8], "                    ║ New name: taken.qrg             ║");
    EXPECT_EQ(read_file(dir.file("TAKEN.QRG")), "another graph");
}

TEST(FileDialogs, ANewNameThatIsFreeIsTakenAndNothingIsLeftBehind) {
    TempDir dir;
    make_graph_file(dir, "OUT.QRG", "old graph");
    ChildResult r = run_probe(dir, {"write", "out"}, "<Down>fresh<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 0")) << r.out;
    EXPECT_TRUE(has_line(r.out, "name fresh.qrg"));
    struct stat st {};
    EXPECT_NE(stat(dir.file("fresh.qrg").c_str(), &st), 0);
}

TEST(FileDialogs, ANameThatCannotBeMadeIsAskedForAgain) {
    TempDir dir;
    ChildResult r = run_probe(dir, {"write", "nodir/x"}, "good<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, "result 0")) << r.out;
    EXPECT_TRUE(has_line(r.out, "name good.qrg"));
    expect_screen(screens(dir).at(0), "cannot_create.txt");
}

}  // namespace
