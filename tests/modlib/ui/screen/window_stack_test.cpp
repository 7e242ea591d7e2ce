// The window stack: saves and restores, the room of the buffer at 25, 43 and 50 rows,
// the seven-level limit, and pops staying in step after a refused push.
#include "modlib/core/dos/memory_pool.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::screen_now;

class WindowStack : public screen_test::HeadlessScreen {};

TEST_F(WindowStack, PushBlanksInTheCurrentAttributeAndPopRestores) {
    start("");
    paint_background();
    set_attribute(0x1E);
    write_text_at(5, 12, 3, "XYZ");
    auto before = screen_now();
    set_attribute(0x4F);
    push_window(4, 10, 20, 5);
    EXPECT_EQ(window_depth(), 2);
    EXPECT_EQ(screen_now()[4], "row 5 ghi" + std::string(20, ' ') + before[4].substr(29));
    EXPECT_EQ(attr_at(6, 15), 0x4F);
    pop_window();
    EXPECT_EQ(window_depth(), 1);
    EXPECT_EQ(screen_now(), before);
    EXPECT_EQ(attr_at(5, 12), 0x1E);  // attributes come back too
    EXPECT_EQ(attr_at(6, 15), 0x70);
}

TEST_F(WindowStack, NestedWindowsCloseInReverseOrder) {
    start("");
    paint_background();
    auto bare = screen_now();
    open_box(3, 5, 30, 10, 1);
    write_text_at(4, 6, 5, "first");
    auto with_first = screen_now();
    open_window(6, 20, 30, 8, 2);
    EXPECT_EQ(window_depth(), 3);
    pop_window();
    EXPECT_EQ(screen_now(), with_first);
    pop_window();
    EXPECT_EQ(screen_now(), bare);
}

TEST_F(WindowStack, PopWithNoWindowOpenChangesNothing) {
    start("");
    paint_background();
    auto before = screen_now();
    pop_window();
    restore_window(0);
    EXPECT_EQ(window_depth(), 1);
    EXPECT_EQ(screen_now(), before);
}

struct RoomCase {
    int rows;
    int full_screens_that_fit;
};
void PrintTo(const RoomCase& c, std::ostream* out) { *out << "rows" << c.rows; }

class WindowStackRoom : public screen_test::HeadlessScreen,
                        public testing::WithParamInterface<RoomCase> {};

// 16,640 bytes hold four full screens of 25 rows (4,000 bytes each), two of 43 rows
// (6,880) and two of 50 rows (8,000); the next one is refused with notice 19.
TEST_P(WindowStackRoom, FullScreenSavesUntilTheBufferIsFull) {
    const RoomCase c = GetParam();
    start("x", c.rows);
    paint_background();
    for (int i = 0; i < c.full_screens_that_fit; ++i) {
        push_whole_screen();
        write_text_at(1, 1, 6, "level ");
        write_char(uint8_t('2' + i));
    }
    auto top = screen_now();
    EXPECT_EQ(window_depth(), c.full_screens_that_fit + 1);
    EXPECT_TRUE(dump().empty());
    push_whole_screen();  // refused
    EXPECT_EQ(window_depth(), c.full_screens_that_fit + 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][c.rows - 1],
              " Insufficient space for next window" + std::string(28, ' ') + " Press any key...");
    EXPECT_EQ(screen_now(), top);  // nothing saved, nothing blanked
    // The pop that belongs to the refused push leaves the windows under it alone.
    pop_window();
    EXPECT_EQ(window_depth(), c.full_screens_that_fit + 1);
    EXPECT_EQ(screen_now(), top);
    for (int i = c.full_screens_that_fit; i > 0; --i) {
        pop_window();
        if (i > 1) {
            EXPECT_EQ(screen_now()[0].substr(0, 7), "level " + std::string(1, char('0' + i)));
        }
    }
    EXPECT_EQ(window_depth(), 1);
    EXPECT_EQ(screen_now()[0].substr(0, 6), "row 1 ");
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowStackRoom,
                         testing::Values(RoomCase{25, 4}, RoomCase{43, 2}, RoomCase{50, 2}),
                         [](const auto& info) { return "rows" + std::to_string(info.param.rows); });

TEST_F(WindowStack, NoticeOfAFullStackOn50Rows) {
    start("x", 50);
    paint_background();
    push_whole_screen();
    push_whole_screen();
    paint_background();
    push_whole_screen();
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    screen_test::expect_screen(screens[0], "notice_19_rows50.txt");
}

TEST_F(WindowStack, SevenWindowsAtMostThenNotice19) {
    start("x");
    for (int i = 0; i < 7; ++i) push_window(1 + i, 1, 10, 1);
    EXPECT_EQ(window_depth(), 8);
    EXPECT_TRUE(dump().empty());
    push_window(10, 1, 10, 1);
    EXPECT_EQ(window_depth(), 8);
    EXPECT_EQ(dumped().size(), 1u);
}

TEST_F(WindowStack, RefusedPushBetweenTwoGoodOnesKeepsEveryPopInStep) {
    start("xy");
    paint_background();
    auto bare = screen_now();
    push_window(1, 1, 80, 25);  // 4,000
    write_text_at(1, 1, 1, "A");
    auto a = screen_now();
    push_window(1, 1, 80, 25);  // 8,000
    push_window(1, 1, 80, 25);  // 12,000
    push_window(1, 1, 80, 25);  // 16,000
    write_text_at(1, 1, 1, "D");
    auto d = screen_now();
    push_window(1, 1, 80, 25);  // refused
    pop_window();               // closes the refused one: nothing happens
    EXPECT_EQ(screen_now(), d);
    pop_window();
    pop_window();
    pop_window();
    EXPECT_EQ(screen_now(), a);
    pop_window();
    EXPECT_EQ(screen_now(), bare);
    // A refused push with a good one opened after it: the good one closes first.
    push_window(1, 1, 80, 25);
    push_window(1, 1, 80, 25);
    push_window(1, 1, 80, 25);
    push_window(1, 1, 80, 25);
    EXPECT_EQ(window_depth(), 5);
    push_window(1, 1, 80, 25);  // refused
    EXPECT_EQ(dumped().size(), 2u);
    push_window(2, 2, 2, 2);    // still fits
    EXPECT_EQ(window_depth(), 6);
    pop_window();
    EXPECT_EQ(window_depth(), 5);
    pop_window();               // the refused one
    EXPECT_EQ(window_depth(), 5);
    pop_window();
    EXPECT_EQ(window_depth(), 4);
}

TEST_F(WindowStack, UninitialisedStackRefusesEveryPush) {
    start("x");
    memory_pool().window_stack_base = 0;
    memory_pool().level_save_tops[0] = 0;
    push_window(1, 1, 10, 2);
    EXPECT_EQ(window_depth(), 1);
    EXPECT_EQ(dumped().size(), 1u);
}

TEST_F(WindowStack, ClearScreenDropsEveryWindow) {
    start("");
    paint_background();
    push_window(2, 2, 10, 10);
    push_window(3, 3, 10, 10);
    clear_screen_and_windows();
    EXPECT_EQ(window_depth(), 1);
    for (const auto& row : screen_now()) EXPECT_EQ(row, "");
    EXPECT_EQ(attr_at(25, 80), 0x70);
    pop_window();
    for (const auto& row : screen_now()) EXPECT_EQ(row, "");
}

TEST_F(WindowStack, SaveWindowTakesColumnBeforeRow) {
    start("");
    paint_background();
    auto before = screen_now();
    save_window(0, 30, 2, 5, 3);  // column 30, row 2, 5 wide, 3 high
    EXPECT_EQ(screen_now()[1].substr(29, 5), "     ");
    EXPECT_EQ(screen_now()[0], before[0]);
    EXPECT_EQ(screen_now()[4], before[4]);
    restore_window(0);
    EXPECT_EQ(screen_now(), before);
}

TEST_F(WindowStack, PushLowerRowsSavesToRow25) {
    start("");
    paint_background();
    auto before = screen_now();
    push_lower_rows(20);
    for (int r = 19; r < 25; ++r) EXPECT_EQ(screen_now()[r], "");
    EXPECT_EQ(screen_now()[18], before[18]);
    pop_window();
    EXPECT_EQ(screen_now(), before);
}

}  // namespace
