// The pick list of fixed-width strings and the name grid, driven by key scripts.
#include <cstring>
#include <string>

#include "host/arena.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/screen/pick_lists.h"
#include "modlib/ui/screen/text_screen.h"
#include "tests/modlib/ui/screen/screen_support.h"
#include "tests/support/headless_run.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::expect_screen;
using screen_test::screen_now;

class PickList : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        clear_screen_and_windows();
        session_key_word() = 0;
    }
    // count strings of the length in the arena: "nameNN.dat" padded with blanks.
    uint32_t strings(int count, int length) {
        auto* p = static_cast<char*>(host::place_in_data_segment(size_t(count * length)));
        for (int k = 1; k <= count; ++k) {
            std::string s = "name" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".dat";
            s.resize(size_t(length), ' ');
            std::memcpy(p + (k - 1) * length, s.data(), size_t(length));
        }
        return host::linear_of(p);
    }
    int pick(uint32_t list, int count, int length = 12, int width = 40) {
        choice_ = 0;
        open_window(5, 10, width, 6, 1);
        return pick_from_list(5, 10, width, 6, list, length, count, choice_);
    }
    int16_t choice_ = 0;
};

TEST_F(PickList, LaysOutThreeColumnsAndEndGoesToTheLastEntry) {
    begin("<End><Enter>");
    uint32_t list = strings(10, 12);
    EXPECT_EQ(pick(list, 10), 10);
    EXPECT_EQ(choice_, 10);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 2u);
    expect_screen(screens[0], "pick_list_ten.txt");
    // Entry 10 (row 9, first column) is under the cursor in reversed colour 5.
    uint8_t window = colour_attribute(kColourWindow);
    EXPECT_EQ(attr_at(9, 11), reverse_colour(window));
    EXPECT_EQ(attr_at(6, 11), window);
}

// A click on an entry puts the cursor there; a click on the entry under the cursor chooses
// it as Enter (right button) or Space (left); a click beside the entries is Space.
TEST_F(PickList, AClickPutsTheCursorOnAnEntryAndASecondClickTakesIt) {
    using testing_support::mouse_click;
    // Entry 5: the second row's middle column, from screen column 24 on row 7.
    begin(mouse_click(23, 6) + mouse_click(23, 6, 2) + mouse_click(23, 6) + mouse_click(2, 2));
    ASSERT_EQ(reset_mouse(), 0);
    uint32_t list = strings(10, 12);
    EXPECT_EQ(pick(list, 10), 5);
    EXPECT_EQ(pick(list, 10), -5);
}

TEST_F(PickList, KeysChooseViewOrLeave) {
    struct Case {
        const char* keys;
        int result;
    };
    const Case cases[] = {
        {"<Enter>", 1},
        {"<Right><Down><Enter>", 5},
        {"<Down><Down><Down><Down><Enter>", 10},  // the last row holds entry 10 only
        {"<Right><Right><Right><Enter>", 3},      // no wrap: stays in the last column
        {" ", -1},
        {"<Right> ", -2},
        {"<Esc>", 0},
        {"x<F1><Del><Enter>", 1},                 // other keys are ignored
    };
    // One key script per process: the cases read their keys one after the other.
    std::string keys;
    for (const auto& c : cases) keys += c.keys;
    begin(keys);
    uint32_t list = strings(10, 12);
    for (const auto& c : cases) EXPECT_EQ(pick(list, 10), c.result) << c.keys;
}

TEST_F(PickList, DelChoosesWhenTheKeyWordWasNegative) {
    begin("<Right><Del>");
    uint32_t list = strings(10, 12);
    session_key_word() = -1;
    EXPECT_EQ(pick(list, 10), 2);
}

TEST_F(PickList, ReentryWithAChoiceKeepsTheCursor) {
    begin("<Right><Right> <Down><Enter>");
    uint32_t list = strings(10, 12);
    EXPECT_EQ(pick(list, 10), -3);
    int16_t choice = 3;
    EXPECT_EQ(pick_from_list(5, 10, 40, 6, list, 12, 10, choice), 6);
}

TEST_F(PickList, StringsWiderThanTheBoxTakeOneColumnCutAtTheFrame) {
    begin("<Down><Enter>");
    uint32_t list = strings(3, 50);
    EXPECT_EQ(pick(list, 3, 50, 20), 2);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 2u);
    // The box spans columns 10 to 29: 18 characters from column 11, the frame kept.
    EXPECT_EQ(screens[0][5], std::string(9, ' ') + "\u2502name01.dat        \u2502");
}

TEST_F(PickList, EmptyListReturnsAtOnce) {
    begin("");
    int16_t choice = 0;
    EXPECT_EQ(pick_from_list(5, 10, 40, 6, 0, 12, 0, choice), 0);
    EXPECT_TRUE(dump().empty());
}

class NameGrid : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        clear_screen_and_windows();
        names_.clear();
        for (int k = 1; k <= 10; ++k) {
            std::string s = "var" + std::string(k < 10 ? "0" : "") + std::to_string(k);
            s.resize(8, ' ');
            names_ += s;
        }
    }
    int pick(int16_t& current) {
        return pick_name_grid(names_.data(), 10, 24, current, "SELECT FIRST FACTOR", 19);
    }
    std::string names_;
};

TEST_F(NameGrid, AClickPutsTheCursorOnAName) {
    // var10: the second row (screen row 24), second name from column 14.
    begin(testing_support::mouse_click(15, 23) + "<Enter>");
    ASSERT_EQ(reset_mouse(), 0);
    int16_t current = 0;
    EXPECT_EQ(pick(current), 0);
    EXPECT_EQ(current, 10);
}

TEST_F(NameGrid, MovesUpToStayOnTheScreenAndRestoresIt) {
    begin("<Enter>");
    auto before = screen_now();
    int16_t current = 0;
    EXPECT_EQ(pick(current), 0);
    EXPECT_EQ(current, 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "name_grid_ten.txt");
    EXPECT_EQ(screen_now(), before);
}

TEST_F(NameGrid, KeysMoveWithinTheNames) {
    struct Case {
        const char* keys;
        int16_t start;
        int result;
        int16_t current;
    };
    const Case cases[] = {
        {"<Right><Down><Enter>", 1, 0, 10},
        {"<Down><Right><Right><Enter>", 1, 0, 10},  // the last row holds two names
        {"<End> ", 3, 0, 10},
        {"<PgUp><Enter>", 10, 0, 2},
        {"<Home><Ins>", 7, 0, 1},
        {"<PgDn><Enter>", 7, 0, 10},
        {"<Left><Left><Enter>", 4, 0, 2},
        {"<Esc>", 5, 1, 5},
        {"<Enter>", 40, 0, 1},  // a remembered cell that no longer fits starts at the first
    };
    std::string keys;
    for (const auto& c : cases) keys += c.keys;
    begin(keys);
    for (const auto& c : cases) {
        int16_t current = c.start;
        EXPECT_EQ(pick(current), c.result) << c.keys;
        EXPECT_EQ(current, c.current) << c.keys;
    }
}

}  // namespace
