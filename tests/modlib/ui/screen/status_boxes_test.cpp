// The computing box, the wait line and the progress window.
#include "modlib/core/session/user_port.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::char_at;
using screen_test::expect_screen;
using screen_test::screen_now;

class StatusBoxes : public screen_test::HeadlessScreen {};

constexpr uint8_t kFull = 0xDB, kHalf = 0xDD, kShade = 0xB0;

// n characters of the screen from (row, column), as code page 437 bytes.
std::string text_at(int row, int column, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(char_at(row, column + i));
    return s;
}

// Cells of the bar (row 15, columns 15 to 64) as F full, H half, . shade.
std::string bar() {
    std::string s;
    for (int c = 15; c < 65; ++c) {
        uint8_t ch = char_at(15, c);
        s += ch == kFull ? 'F' : ch == kHalf ? 'H' : ch == kShade ? '.' : '?';
    }
    return s;
}

TEST_F(StatusBoxes, ComputingBox) {
    start("");
    paint_background();
    show_computing_box(10, 30);
    expect_screen(screen_now(), "computing_box.txt");
    EXPECT_EQ(attr_at(10, 30), 0x17);
    EXPECT_EQ(attr_at(9, 28), 0x17);
    EXPECT_EQ(current_attribute(), 0x70);
    EXPECT_EQ(window_depth(), 1);  // not saved
}

TEST_F(StatusBoxes, WaitLines) {
    start("");
    show_output_wait_box(5, 10, 3);
    show_output_wait_box(6, 10, 2);
    show_wait_line(7, 1, 4, "abcdef");
    EXPECT_EQ(screen_now()[4], std::string(9, ' ') + " WAIT: printing ...");
    EXPECT_EQ(screen_now()[5], std::string(9, ' ') + " WAIT: data transmitting ...");
    EXPECT_EQ(screen_now()[6], " WAIT: abcd");
    EXPECT_EQ(attr_at(5, 10), 0x07);
    EXPECT_EQ(attr_at(5, 39), 0x07);   // 7 + 23 cells
    EXPECT_EQ(attr_at(5, 40), 0x07);   // untouched cell: blank screen attribute
    EXPECT_EQ(current_attribute(), 0x70);
}

TEST_F(StatusBoxes, ProgressWindowAtAQuarter) {
    start("");
    paint_background();
    auto before = screen_now();
    open_progress_bar(990);
    EXPECT_EQ(window_depth(), 2);
    EXPECT_EQ(bar(), std::string(50, '.'));
    EXPECT_EQ(attr_at(15, 20), 0x79);
    advance_progress_bar(250);
    expect_screen(screen_now(), "progress_25_percent.txt");
    advance_progress_bar(990);
    EXPECT_EQ(window_depth(), 1);
    EXPECT_EQ(screen_now(), before);
    EXPECT_FALSE(progress_bar_open());
    EXPECT_EQ(progress_state().finished, 1);
}

TEST_F(StatusBoxes, ProgressOf990GrowsOnePercentPer10Counts) {
    start("");
    open_progress_bar(990);
    advance_progress_bar(9);
    EXPECT_EQ(bar(), std::string(50, '.'));
    advance_progress_bar(10);
    EXPECT_EQ(bar(), "H" + std::string(49, '.'));
    advance_progress_bar(19);
    EXPECT_EQ(bar(), "H" + std::string(49, '.'));
    advance_progress_bar(20);  // the first full cell
    EXPECT_EQ(bar(), "F" + std::string(49, '.'));
    advance_progress_bar(989);  // 98 %
    EXPECT_TRUE(progress_bar_open());
    EXPECT_EQ(bar(), std::string(49, 'F') + ".");
    advance_progress_bar(990);
    EXPECT_FALSE(progress_bar_open());
}

// A data pass calls the bar only from the count at which it moves next: 10 of 990 here.
TEST_F(StatusBoxes, TheBarTellsTheDataPassWhenItMovesNext) {
    start("");
    open_progress_bar(990);
    EXPECT_EQ(modlib::case_gates().progress_next, 10);
    advance_progress_bar(10);
    EXPECT_EQ(modlib::case_gates().progress_next, 20);
    advance_progress_bar(990);
    EXPECT_EQ(modlib::case_gates().progress_next, INT32_MAX);
}

TEST_F(StatusBoxes, ProgressOfZeroOpensAndClosesAtOnce) {
    start("");
    paint_background();
    auto before = screen_now();
    open_progress_bar(0);
    EXPECT_TRUE(progress_bar_open());
    advance_progress_bar(0);
    EXPECT_FALSE(progress_bar_open());
    EXPECT_EQ(screen_now(), before);
    EXPECT_EQ(window_depth(), 1);
}

TEST_F(StatusBoxes, ProgressRowOutside3To20Gives15) {
    start("");
    session_block().progress_rows_requested = 21;
    open_progress_bar(10);
    EXPECT_EQ(session_block().progress_rows_actual, 15);
    EXPECT_EQ(text_at(14, 15, 23), "Processing the data ...");
    finish_progress_bar();
    session_block().progress_rows_requested = 5;
    open_progress_bar(10);
    EXPECT_EQ(session_block().progress_rows_actual, 5);
    EXPECT_EQ(text_at(4, 15, 23), "Processing the data ...");
    finish_progress_bar();
    EXPECT_EQ(window_depth(), 1);
}

TEST_F(StatusBoxes, AdvanceWithNoBarOpenPopsNothing) {
    start("");
    paint_background();
    push_window(3, 3, 10, 3);
    auto with_window = screen_now();
    advance_progress_bar(5);
    finish_progress_bar();
    EXPECT_EQ(window_depth(), 2);
    EXPECT_EQ(screen_now(), with_window);
    // Also after a bar has run to its end.
    open_progress_bar(4);
    advance_progress_bar(4);
    EXPECT_EQ(window_depth(), 2);
    advance_progress_bar(4);
    finish_progress_bar();
    EXPECT_EQ(window_depth(), 2);
    EXPECT_EQ(screen_now(), with_window);
}

TEST_F(StatusBoxes, FinishRunsTheBarToItsEnd) {
    start("");
    open_progress_bar(100000);
    advance_progress_bar(3);
    finish_progress_bar();
    EXPECT_FALSE(progress_bar_open());
    EXPECT_EQ(window_depth(), 1);
}

TEST_F(StatusBoxes, BarForTheCasesOfTheDataFile) {
    start("");
    session_block().case_count = 198;
    open_progress_bar_for_cases();
    EXPECT_EQ(progress_state().total, 198);
    advance_progress_bar(4);  // 2 per percent: 2 %
    EXPECT_EQ(bar(), "F" + std::string(49, '.'));
    finish_progress_bar();
}

TEST_F(StatusBoxes, RefusedProgressWindowDoesNotCloseAnother) {
    start("x");
    paint_background();
    for (int i = 0; i < 4; ++i) push_whole_screen();
    write_text_at(1, 1, 4, "mine");
    auto mine = screen_now();
    open_progress_bar(10);  // no room: notice 19
    advance_progress_bar(10);
    EXPECT_EQ(window_depth(), 5);
    EXPECT_EQ(screen_now()[0].substr(0, 4), "mine");
}

}  // namespace
