// The headless screen: a test program driven by a key script, its screen dumps, the end of
// the script (exit code 3), a bad key name, the beep, and a child continuing the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "host/key_words.h"
#include "tests/host/run_child.h"
#include "tests/host/screen_dump.h"

namespace {

using testing_support::ChildResult;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

ChildResult run_demo(const TempDir& dir, const std::string& script) {
    write_file(dir.file("keys.txt"), script);
    return run_program(dir, {"screen_demo_child"},
                       {"QRX_SCREEN=headless", "QRX_KEYS=" + dir.file("keys.txt"),
                        "QRX_SCREEN_DUMP=" + dir.file("dump.txt")});
}

using testing_support::screens_of;

// A row inside the demo's box with the text from column 12.
std::string box_row(const std::string& text) {
    return "          ║ " + text + std::string(57 - text.size(), ' ') + "║";
}

// The demo's box: frame at rows 2 and 14, columns 10 to 69; key words from row 5.
constexpr const char* kTop =
    "          ╔══════════════════════ Screen demo ═══════════════════════╗";

TEST(Headless, DumpsTheScreenAtEveryKeyAndEndsWithTheScript) {
    TempDir dir;
    ChildResult r = run_demo(dir, "<F1><A-F3><C-Home>\nq");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "keys: 3B00 6A00 7700 1071\n");
    auto screens = screens_of(read_file(dir.file("dump.txt")));
    ASSERT_EQ(screens.size(), 4u);
    for (const auto& s : screens) ASSERT_EQ(s.size(), 25u);
    EXPECT_EQ(screens[0][0], "");
    EXPECT_EQ(screens[0][2], kTop);
    EXPECT_EQ(screens[0][4], box_row("Keys:"));
    EXPECT_EQ(screens[0][5], box_row(""));
    EXPECT_EQ(screens[3][5], box_row("3B00   6A00   7700"));
    EXPECT_EQ(screens[3][14],
              "          ╚══════════════════════════════════════════════════════════╝");
}

TEST(Headless, EachScreenIsFollowedByTheCursor) {
    TempDir dir;
    ChildResult r = run_demo(dir, "aq");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The demo puts the cursor after the last key word: row 5, column 12, then 7 further.
    EXPECT_EQ(testing_support::cursors_of(read_file(dir.file("dump.txt"))),
              (std::vector<std::string>{"5 12", "5 19"}));
}

TEST(Headless, UsedUpScriptEndsWithExitCodeThree) {
    TempDir dir;
    ChildResult r = run_demo(dir, "<F1>");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "key script ended\n");
    auto screens = screens_of(read_file(dir.file("dump.txt")));
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1][5], box_row("3B00"));
}

TEST(Headless, BadKeyNameIsReportedWithItsPlace) {
    TempDir dir;
    ChildResult r = run_demo(dir, "ab\nc<F1><Foo>q");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.err.find("line 2, column 6: unknown key <Foo>"), std::string::npos) << r.err;
}

TEST(Headless, BeepGoesToTheDump) {
    TempDir dir;
    ChildResult r = run_demo(dir, "bq");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string dump = read_file(dir.file("dump.txt"));
    size_t beep = dump.find("@@ beep\n");
    ASSERT_NE(beep, std::string::npos);
    // Between the wait for "b" and the next one.
    EXPECT_GT(beep, dump.find("@@ screen 1\n"));
    EXPECT_LT(beep, dump.find("@@ screen 2\n"));
}

TEST(Headless, ChildContinuesTheScriptAndTheDump) {
    TempDir dir;
    // Parent: a, c (runs the child); child: u v q; parent again: z q.
    ChildResult r = run_demo(dir, "acuvqzq");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The child's words first: it ended first.
    EXPECT_EQ(r.out, "keys: 1675 2F76 1071\nkeys: 1E61 2E63 2C7A 1071\n");
    auto screens = screens_of(read_file(dir.file("dump.txt")));
    // The parent waits twice before the child, the child three times, the parent twice more.
    ASSERT_EQ(screens.size(), 7u);
    EXPECT_NE(screens[2][2].find("Child screen"), std::string::npos);
    EXPECT_EQ(screens[4][5], box_row("1675   2F76"));
    EXPECT_NE(screens[5][2].find("Screen demo"), std::string::npos);
    EXPECT_NE(screens[5][12].find("child exit 0"), std::string::npos);
    EXPECT_EQ(screens[6][5], box_row("1E61   2E63   2C7A"));
}

TEST(Headless, ChildThatUsesUpTheScriptEndsTheRun) {
    TempDir dir;
    ChildResult r = run_demo(dir, "cu");
    // The child ends with 3; the parent waits again and finds the script used up as well.
    EXPECT_EQ(r.exit_code, 3);
    auto screens = screens_of(read_file(dir.file("dump.txt")));
    ASSERT_EQ(screens.size(), 4u) << read_file(dir.file("dump.txt"));
    EXPECT_NE(screens[3][12].find("child exit 3"), std::string::npos);
}

TEST(Headless, MouseEventsReachTheDriver) {
    TempDir dir;
    ChildResult r = run_demo(dir, "m<Mouse 10 5 1><Mouse 12 6 0>aq");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    auto screens = screens_of(read_file(dir.file("dump.txt")));
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_NE(screens[1][11].find("mouse ready"), std::string::npos);
    EXPECT_NE(screens[2][11].find("mouse x 80 y 40 buttons 1"), std::string::npos);
    EXPECT_NE(screens[3][11].find("mouse x 96 y 48 buttons 0"), std::string::npos);
}

struct ScriptCase {
    const char* text;
    std::vector<uint16_t> words;
};

TEST(KeyScript, NamesAndCharacters) {
    const ScriptCase cases[] = {
        {"<Enter><Esc><Tab><BS>", {0x1C0D, 0x011B, 0x0F09, 0x0E08}},
        {"<Up><Down><Left><Right>", {0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"<Home><End><PgUp><PgDn><Ins><Del>", {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
        {"<F1><F10><F11><F12>", {0x3B00, 0x4400, 0x8500, 0x8600}},
        {"<S-F1><C-F1><A-F1><A-F10>", {0x5400, 0x5E00, 0x6800, 0x7100}},
        {"<C-Home><C-End><C-PgUp><C-Left>", {0x7700, 0x7500, 0x8400, 0x7300}},
        {"<A-x><C-c><C-Q><S-Tab><C-BS>", {0x2D00, 0x2E03, 0x1011, 0x0F00, 0x0E7F}},
        {"<Break><<a>", {0x0000, 0x333C, 0x1E61, 0x343E}},
        {"A1 \r\n\xc3\xa9", {0x1E41, 0x0231, 0x3920, 0x0082}},
        {"<A->>", {0x3400}},
        {"<Space><space><S-Space>", {0x3920, 0x3920, 0x3920}},
    };
    for (const ScriptCase& c : cases) {
        std::vector<host::ScriptItem> items;
        host::ScriptError error;
        ASSERT_TRUE(host::parse_key_script(c.text, items, error)) << c.text << ": " << error.name;
        std::vector<uint16_t> words;
        for (const auto& item : items) words.push_back(item.word);
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST(KeyScript, MouseAndScrollLockItems) {
    std::vector<host::ScriptItem> items;
    host::ScriptError error;
    ASSERT_TRUE(host::parse_key_script("<Mouse 3 4 2><C-]>", items, error));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, host::ScriptItem::kMouse);
    EXPECT_EQ(items[0].column, 3);
    EXPECT_EQ(items[0].row, 4);
    EXPECT_EQ(items[0].buttons, 2);
    EXPECT_EQ(items[1].kind, host::ScriptItem::kScrollLock);
}

TEST(KeyScript, BadNamesGiveTheirPlace) {
    struct BadCase {
        const char* text;
        int line, column;
        const char* name;
    };
    const BadCase cases[] = {
        {"<Foo>", 1, 1, "Foo"},          {"ab\n  <F13>", 2, 3, "F13"},
        {"<Enter", 1, 1, "Enter"},       {"<>", 1, 1, ""},
        {"<Mouse 1 2>", 1, 1, "Mouse 1 2"}, {"x<X-a>", 1, 2, "X-a"},
        {"<Up\n>", 1, 1, "Up"},
    };
    for (const BadCase& c : cases) {
        std::vector<host::ScriptItem> items;
        host::ScriptError error;
        EXPECT_FALSE(host::parse_key_script(c.text, items, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_EQ(error.name, c.name) << c.text;
    }
}

}  // namespace
