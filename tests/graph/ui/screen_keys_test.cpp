// The lowest layer of the interface: positions checked by the video routines, the cursor
// parked below the screen, the key source with Ctrl-C and Ctrl-Break as ordinary keys, and
// the mouse turned into arrows and click words.
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "graph/ui/key_source.h"
#include "graph/ui/mouse_poll.h"
#include "graph/ui/text_video.h"
#include "graph/ui/ui_keys.h"
#include "host/interrupts.h"
#include "host/video.h"
#include "ui_support.h"

namespace {

using namespace graph_ui;
using ui_test::HeadlessUi;

using ScreenKeys = HeadlessUi;

TEST_F(ScreenKeys, PositionsOutsideTheScreenWriteNothing) {
    fill_cells_at('.', 7, kColumns * kRows, 0, 0);
    struct Case {
        int column, row;
    };
    const Case outside[] = {{80, 0}, {0, 25}, {-1, 3}, {3, -1}};
    for (const Case& c : outside) {
        EXPECT_EQ(put_char_at('x', c.column, c.row), -1);
        EXPECT_EQ(put_cell_at('x', 1, c.column, c.row), -1);
        EXPECT_EQ(put_text_at("xy", c.column, c.row), -1);
        EXPECT_EQ(fill_cells_at('x', 1, 3, c.column, c.row), -1);
        EXPECT_EQ(get_char_at(c.column, c.row), -1);
    }
    EXPECT_EQ(put_text_at("", 5, 5), 0);
    EXPECT_EQ(put_text_attr_at("", 9, 5, 5), 0);
    EXPECT_EQ(fill_chars_at('x', 0, 5, 5), 0);
    EXPECT_EQ(fill_cells_at('x', 9, 0, 5, 5), 0);
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(row_text(r), std::string(80, '.')) << r;
    EXPECT_EQ(attr(5, 5), 7);
}

TEST_F(ScreenKeys, TextsGoOnInTheNextRowAndStopAtTheScreenEnd) {
    put_text_attr_at("abcd", 0x1F, 78, 3);
    EXPECT_EQ(cells(78, 3, 2), "ab");
    EXPECT_EQ(cells(0, 4, 2), "cd");
    EXPECT_EQ(attr(1, 4), 0x1F);
    EXPECT_EQ(put_text_at("xyz", 79, 24), 0);  // only x fits
    EXPECT_EQ(cells(79, 24, 1), "x");
    draw_cell_column('|', 3, 10, 20, 30);  // rows past the screen are left out
    EXPECT_EQ(cells(10, 24, 1), "|");
    EXPECT_EQ(inverse_attribute(0x1F), 0xF1);
    EXPECT_EQ(inverse_attribute(0x70), 0x07);
}

TEST_F(ScreenKeys, RowTwentyFiveParksTheCursorAndRowTwentySixIsIgnored) {
    set_cursor_position(7, 3);
    uint8_t column = 0, row = 0;
    get_cursor_position(column, row);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 3);
    set_cursor_position(7, 26);
    set_cursor_position(80, 2);
    get_cursor_position(column, row);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(host::video_cursor_visible());
    set_cursor_position(0, 25);
    EXPECT_FALSE(host::video_cursor_visible());
}

TEST_F(ScreenKeys, CtrlCAndCtrlBreakArriveAsKeyWordsAndTheHooksComeBack) {
    static int outside_hook_calls = 0;
    host::set_interrupt_handler(host::Interrupt::kCtrlC, [] { ++outside_hook_calls; });
    keys("a<C-c><Break>x");
    EXPECT_EQ(wait_key(), 0x1E61);
    EXPECT_EQ(wait_key(), host::kKeyCtrlC);
    EXPECT_EQ(wait_key(), host::kKeyCtrlBreak);
    EXPECT_EQ(last_key(), host::kKeyCtrlBreak);
    EXPECT_EQ(peek_key(), 0x2D78);  // the next key, left waiting
    EXPECT_EQ(wait_key(), 0x2D78);
    EXPECT_EQ(outside_hook_calls, 0);  // parked while the wait ran
    host::InterruptHandler back = host::set_interrupt_handler(host::Interrupt::kCtrlC, nullptr);
    EXPECT_NE(back, nullptr);  // the program's own hook is in place again
}

uint16_t scripted_source(int mode) { return mode == kKeyPeek ? 0 : 0x4400; }

TEST_F(ScreenKeys, AnotherKeySourceReplacesTheKeyboard) {
    KeySource previous = set_key_source(scripted_source);
    EXPECT_EQ(previous, keyboard_and_mouse);
    EXPECT_EQ(wait_key(), 0x4400);
    EXPECT_EQ(last_key(), 0x4400);
    EXPECT_EQ(set_key_source(previous), scripted_source);
}

// The mouse starts in the middle of the screen: pixel (320, 100), column 40 and between
// rows 12 and 13; a column or row is 8 mickeys.
TEST_F(ScreenKeys, MotionGivesOneArrowPerFortyMickeys) {
    // A key after each report, so that each poll sees one report.
    keys("<Mouse 44 12 0>a<Mouse 45 12 0>b<Mouse 45 7 0>c<Mouse 45 29 0>d");
    init_mouse();
    ASSERT_TRUE(mouse_present());
    EXPECT_EQ(poll_mouse(), 0);  // 32 mickeys right (and 4 up)
    EXPECT_EQ(wait_key(), 0x1E61);
    EXPECT_EQ(poll_mouse(), kKeyRight);  // 40: Right, nothing left over
    EXPECT_EQ(wait_key(), 0x3062);
    EXPECT_EQ(poll_mouse(), kKeyUp);  // 40 more up with the 4 before: Up, 4 kept
    EXPECT_EQ(wait_key(), 0x2E63);
    std::vector<uint16_t> arrows;
    for (uint16_t k = poll_mouse(); k != 0; k = poll_mouse()) arrows.push_back(k);
    // 22 rows down: 176 mickeys with the 4 kept up make 172, four Downs and 12 kept.
    EXPECT_EQ(arrows, (std::vector<uint16_t>{kKeyDown, kKeyDown, kKeyDown, kKeyDown}));
}

TEST_F(ScreenKeys, ClicksWithinAThirdOfASecondMakeOneEvent) {
    struct Case {
        const char* script;
        uint16_t word;
    };
    const Case cases[] = {
        {"<Mouse 40 12 1><Mouse 40 12 0>", kMouseLeft},
        {"<Mouse 40 12 2><Mouse 40 12 0>", kMouseRight},
        {"<Mouse 40 12 1><Mouse 40 12 0><Mouse 40 12 2><Mouse 40 12 0>", kMouseBoth},
        {"<Mouse 40 12 3><Mouse 40 12 0>", kMouseBoth},
        {"<Mouse 40 12 1><Mouse 40 12 0><Mouse 40 12 1><Mouse 40 12 0>", kMouseLeftDouble},
        {"<Mouse 40 12 2><Mouse 40 12 0><Mouse 40 12 2><Mouse 40 12 0>", kMouseRightDouble},
        {"<Mouse 40 12 1><Mouse 40 12 0><Mouse 40 12 1><Mouse 40 12 0><Mouse 40 12 1>"
         "<Mouse 40 12 0>",
         kMouseLeft},  // three clicks are no double click
    };
    std::string script;
    for (const Case& c : cases) script += std::string(c.script) + "k";
    keys(script);
    init_mouse();
    for (const Case& c : cases) {
        EXPECT_EQ(wait_key(), c.word) << c.script;
        EXPECT_EQ(wait_key(), 0x256B);  // and the key after it
    }
}

TEST_F(ScreenKeys, TheClickWindowIsSleptNotSpun) {
    keys("<Mouse 40 12 1><Mouse 40 12 0>k");
    init_mouse();
    const auto cpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    };
    const auto wall = std::chrono::steady_clock::now();
    const double cpu_before = cpu();
    EXPECT_EQ(wait_key(), kMouseLeft);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    EXPECT_GE(waited, 0.32);
    EXPECT_LT(cpu() - cpu_before, 0.1);  // a spin would take the whole third of a second
    EXPECT_EQ(wait_key(), 0x256B);
}

TEST_F(ScreenKeys, APeekedMouseEventStaysForTheNextWait) {
    keys("<Mouse 40 12 2><Mouse 40 12 0>k");
    init_mouse();
    EXPECT_EQ(peek_key(), kMouseRight);
    EXPECT_EQ(peek_key(), kMouseRight);
    EXPECT_EQ(wait_key(), kMouseRight);
    EXPECT_EQ(peek_key(), 0x256B);
    EXPECT_EQ(wait_key(), 0x256B);
}

}  // namespace
