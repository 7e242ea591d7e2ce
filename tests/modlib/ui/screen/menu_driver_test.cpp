// The menu driver: drawing, hot letters and function keys, the modes of leaving, wrap and
// empty cells, marking, the function-key line, choice fields and the grid cursor.
#include <cstring>
#include <vector>

#include "host/key_words.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::char_at;
using screen_test::expect_screen;
using screen_test::screen_now;

// Two item columns at screen columns 10 and 40, rows 5, 7 and 9; items 1-3 and 4-5.
const std::vector<uint8_t>& test_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        5, 2, {10, 40}, {3, 2}, {"open file", "save", "quit", "edit", "F3 - help"});
    return d;
}
// Three rows by two columns, column by column; cell (3, 2) is empty.
const uint8_t kGrid[6] = {1, 2, 3, 4, 5, 0};

struct MenuCall {
    int16_t row = 1, column = 1, result = -1;
    uint8_t current = 1;
    uint32_t mask = 0;
    uint16_t key = 0;
    const uint8_t* grid = kGrid;
    int rows = 3, columns = 2;

    void run(int mode, uint8_t extended, uint16_t k, uint8_t marking = 0) {
        key = k;
        step(mode, 0, extended, marking);
    }
    void draw() { step(0, 1, 0, 0); }
    void step(int mode, uint8_t draw_only, uint8_t extended, uint8_t marking) {
        MenuState menu;
        menu.descriptor = test_menu().data();
        menu.grid = grid;
        menu.grid_rows = rows;
        menu.grid_columns = columns;
        menu.marking = marking;
        menu.row = row;
        menu.column = column;
        menu.mark_mask = mask;
        menu.current_item = current;
        result = choose_from_menu(mode, draw_only, extended, key, menu);
        row = menu.row;
        column = menu.column;
        mask = menu.mark_mask;
        current = menu.current_item;
    }
};

class MenuDriver : public screen_test::HeadlessScreen {
protected:
    void SetUp() override {
        start("");
        clear_screen_and_windows();
        mouse_state().used = 0;
    }
    static uint8_t bar() { return colour_attribute(kColourBar); }
    static uint8_t hot() { return colour_attribute(kColourHighlight); }
    static uint8_t normal() { return colour_attribute(kColourNormal); }
};

TEST_F(MenuDriver, DescriptorViewReadsTheLayout) {
    MenuDescriptor d(test_menu().data());
    EXPECT_EQ(d.first_row(), 5);
    EXPECT_EQ(d.row_step(), 2);
    EXPECT_EQ(d.items(), 5);
    EXPECT_EQ(d.columns(), 2);
    EXPECT_EQ(d.column_start(2), 40);
    EXPECT_EQ(d.column_items(1), 3);
    EXPECT_EQ(d.item_length(5), 9);
    EXPECT_EQ(std::string(d.item_text(4), 4), "edit");
    bool function = false;
    EXPECT_EQ(d.item_key(2, function), 's');
    EXPECT_FALSE(function);
    EXPECT_EQ(d.item_key(5, function), 61);  // "F3": '3' + 10
    EXPECT_TRUE(function);
    auto f10 = make_menu_descriptor(1, 1, {1}, {1}, {"F10 - end"});
    EXPECT_EQ(MenuDescriptor(f10.data()).item_key(1, function), 68);
}

TEST_F(MenuDriver, DrawOnlyShowsItemsWithBarAndHotLetters) {
    MenuCall m;
    m.draw();
    EXPECT_EQ(m.result, 0);
    expect_screen(screen_now(), "menu_two_columns.txt");
    // The current item: blank, text and blank in the bar colour.
    EXPECT_EQ(attr_at(5, 9), bar());
    EXPECT_EQ(attr_at(5, 19), bar());
    // Others: the first letter in colour 3, the rest in colour 1; "Fn " three characters.
    EXPECT_EQ(attr_at(7, 10), hot());
    EXPECT_EQ(attr_at(7, 11), normal());
    EXPECT_EQ(attr_at(7, 40), hot());
    EXPECT_EQ(attr_at(7, 42), hot());
    EXPECT_EQ(attr_at(7, 43), normal());
}

TEST_F(MenuDriver, HotLetterSelectsItemAndMovesTheCursor) {
    MenuCall m;
    m.run(0, 0, 'e');
    EXPECT_EQ(m.result, kMenuHandled);
    EXPECT_EQ(m.current, 4);
    EXPECT_EQ(m.row, 1);
    EXPECT_EQ(m.column, 2);
    EXPECT_EQ(attr_at(5, 40), bar());
    EXPECT_EQ(attr_at(5, 10), hot());  // item 1 lost the bar
}

TEST_F(MenuDriver, FunctionKeyItemAnswersOnlyToItsKey) {
    MenuCall m;
    m.run(0, 1, 61);  // F3
    EXPECT_EQ(m.result, kMenuHandled);
    EXPECT_EQ(m.current, 5);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(m.column, 2);
    MenuCall letter;
    letter.run(0, 0, 'F');
    EXPECT_EQ(letter.result, kMenuKeyNotTaken);
    EXPECT_EQ(letter.current, 1);
    MenuCall other;
    other.run(1, 1, 62);  // F4 is no item: leave forward in mode 1
    EXPECT_EQ(other.result, kMenuLeaveForward);
}

TEST_F(MenuDriver, UnknownLetterInModeZeroKeepsHighlightAndDrawsNothing) {
    MenuCall m;
    m.row = 2;
    m.current = 2;
    m.run(0, 0, 'z');
    EXPECT_EQ(m.result, kMenuKeyNotTaken);
    EXPECT_EQ(m.current, 2);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(char_at(5, 10), ' ');  // not drawn
}

TEST_F(MenuDriver, UnknownLetterInModeOneDropsHighlightAndLeaves) {
    MenuCall m;
    m.current = 2;
    m.row = 2;
    m.run(1, 0, 'z');
    EXPECT_EQ(m.result, kMenuLeaveForward);
    EXPECT_EQ(m.current, 0);
    EXPECT_EQ(char_at(7, 10), 's');  // drawn without a bar
    EXPECT_EQ(attr_at(7, 9), normal());
}

TEST_F(MenuDriver, DownOnLastItemWrapsInModeZero) {
    MenuCall m;
    m.current = 5;
    m.row = 2;
    m.column = 2;
    m.run(0, 1, host::kScanDown);
    EXPECT_EQ(m.result, kMenuHandled);
    EXPECT_EQ(m.current, 1);
    EXPECT_EQ(m.row, 1);
    EXPECT_EQ(m.column, 1);
}

TEST_F(MenuDriver, DownFromTheMouseDoesNotWrap) {
    mouse_state().used = 1;
    MenuCall m;
    m.current = 5;
    m.row = 2;
    m.column = 2;
    m.run(0, 1, host::kScanDown);
    EXPECT_EQ(m.result, kMenuKeyNotTaken);
    EXPECT_EQ(m.current, 5);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(m.column, 2);
    mouse_state().used = 0;
}

TEST_F(MenuDriver, EdgeMovesByMode) {
    struct Case {
        int mode;
        uint16_t key;
        int result;
        int current;
    };
    // From item 1 at the top left; Up and Left cannot move without wrap.
    const Case cases[] = {
        {1, host::kScanUp, kMenuLeaveBackward, 0},   {1, host::kScanPgUp, kMenuLeaveBackward, 0},
        {1, host::kScanLeft, kMenuKeyNotTaken, 1},   {2, host::kScanUp, kMenuLeaveBackward, 0},
        {2, host::kScanLeft, kMenuHandled, 1},       {3, host::kScanLeft, kMenuLeaveBackward, 0},
        {7, host::kScanUp, kMenuHandled, 1},
    };
    for (const auto& c : cases) {
        MenuCall m;
        m.run(c.mode, 1, c.key);
        EXPECT_EQ(m.result, c.result) << "mode " << c.mode << " key " << c.key;
        EXPECT_EQ(m.current, c.current) << "mode " << c.mode << " key " << c.key;
    }
    // Down from the last row of a column in mode 1 leaves forward.
    MenuCall down;
    down.current = 3;
    down.row = 3;
    down.run(1, 1, host::kScanDown);
    EXPECT_EQ(down.result, kMenuLeaveForward);
}

TEST_F(MenuDriver, EmptyCellsAreSkippedInTheSameDirection) {
    // The function-key line's grid: (1,2) and (1,3) are empty. Right from F1 goes on to
    // the right, and in the last column downward, to F8.
    int16_t row = 1, column = 1, result = -1;
    uint8_t current = 1;
    session_key_word() = host::kScanRight;
    show_panel_keys(3, 0x83, 0, 1, row, column, current, result);
    EXPECT_EQ(result, kMenuHandled);
    EXPECT_EQ(current, 6);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
}

TEST_F(MenuDriver, GridWithoutReachableItemEndsTheSearch) {
    const uint8_t empty[6] = {0, 0, 0, 0, 0, 0};
    MenuCall m;
    m.grid = empty;
    m.run(0, 1, host::kScanDown);
    EXPECT_EQ(m.result, kMenuKeyNotTaken);
    EXPECT_EQ(m.row, 1);
    EXPECT_EQ(m.column, 1);
}

TEST_F(MenuDriver, ItemOutsideTheGridIsNotPlaced) {
    const uint8_t greyed[6] = {1, 0, 3, 4, 5, 0};  // "save" can be drawn but not reached
    MenuCall m;
    m.grid = greyed;
    m.run(0, 0, 's');
    EXPECT_EQ(m.result, kMenuKeyNotTaken);
    EXPECT_EQ(m.current, 1);
    MenuCall down;
    down.grid = greyed;
    down.run(0, 1, host::kScanDown);
    EXPECT_EQ(down.current, 3);  // passes over the empty cell
    EXPECT_EQ(down.row, 3);
}

TEST_F(MenuDriver, SpaceBarTogglesTheMarkOfTheCurrentItem) {
    MenuCall m;
    m.current = 3;
    m.row = 3;
    m.run(0, 0, ' ', 2);
    EXPECT_EQ(m.mask, 0x4u);
    EXPECT_EQ(m.result, kMenuHandled);
    EXPECT_EQ(attr_at(9, 10), bar());  // current: still in the bar colour
    m.run(0, 0, 'o', 2);               // the bar moves to item 1
    EXPECT_EQ(attr_at(9, 9), hot());    // marked: blank, text and blank in colour 3
    EXPECT_EQ(attr_at(9, 11), hot());
    m.current = 3;
    m.run(0, 0, ' ', 2);
    EXPECT_EQ(m.mask, 0u);
    // Without marking the space bar is just an unknown key.
    MenuCall plain;
    plain.run(0, 0, ' ', 1);
    EXPECT_EQ(plain.mask, 0u);
    EXPECT_EQ(plain.result, kMenuKeyNotTaken);
}

TEST_F(MenuDriver, PanelKeysF4SelectsPrinterOnTheSecondRow) {
    int16_t row = 1, column = 1, result = -1;
    uint8_t current = 1;
    session_key_word() = 62;
    show_panel_keys(3, 0x83, 0, 1, row, column, current, result);
    EXPECT_EQ(result, kMenuHandled);
    EXPECT_EQ(current, 4);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(attr_at(4, 34), bar());
}

TEST_F(MenuDriver, PanelKeysWithoutF1ShowBlanksAndRefuseIt) {
    int16_t row = 2, column = 2, result = -1;
    uint8_t current = 0;
    show_panel_keys(3, 0x82, 1, 0, row, column, current, result);
    EXPECT_EQ(current, 4);  // taken from the cursor cell
    expect_screen(screen_now(), "panel_keys_without_f1.txt");
    session_key_word() = 59;
    show_panel_keys(3, 0x82, 0, 1, row, column, current, result);
    EXPECT_EQ(result, kMenuKeyNotTaken);
    EXPECT_EQ(current, 4);
}

TEST_F(MenuDriver, ChoiceFieldShowsTheChoiceInBarOrFieldColour) {
    const uint8_t devices[] = {5, 8, 12, 19, 'O', 'F', 'F', 'D', 'I', 'S', 'K',
                               'P', 'R', 'I', 'N', 'T', 'E', 'R'};
    write_text_at(6, 20, 12, "xxxxxxxxxxxx");
    session_block().panel_row = 6;
    draw_choice(6, 20, 12, 3, devices);
    EXPECT_EQ(screen_now()[5], std::string(19, ' ') + " PRINTER");
    EXPECT_EQ(attr_at(6, 21), bar());
    session_block().panel_row = 1;
    draw_choice(6, 20, 12, 2, devices);
    EXPECT_EQ(screen_now()[5], std::string(19, ' ') + " DISK");
    EXPECT_EQ(attr_at(6, 21), colour_attribute(kColourField));
    EXPECT_EQ(attr_at(6, 27), normal());
}

// The grid cursor: one row of a table per case.
struct GridCase {
    const char* name;
    uint16_t key;
    int16_t row, column, row_offset, column_offset;
    int visible_rows, visible_columns, total_rows, total_columns, wrap;
    uint8_t scroll;
    int result;
    int16_t new_row, new_column, new_row_offset, new_column_offset;
};

TEST_F(MenuDriver, GridCursorMoves) {
    const GridCase cases[] = {
        {"home", host::kScanHome, 3, 2, 4, 1, 5, 3, 20, 6, 0, 0, 0, 1, 1, 0, 0},
        {"end", host::kScanEnd, 1, 1, 0, 0, 5, 3, 20, 6, 0, 0, 0, 5, 3, 15, 3},
        {"end small grid", host::kScanEnd, 1, 1, 0, 0, 5, 3, 2, 2, 0, 0, 0, 2, 2, 0, 0},
        {"up scrolls at top", host::kScanUp, 1, 1, 3, 0, 5, 3, 20, 6, 0, 0, 0, 1, 1, 2, 0},
        {"up at first", host::kScanUp, 1, 1, 0, 0, 5, 3, 20, 6, 0, 0, 1, 1, 1, 0, 0},
        {"down scrolls at bottom", host::kScanDown, 5, 1, 0, 0, 5, 3, 20, 6, 0, 0, 0, 5, 1, 1, 0},
        {"down at last", host::kScanDown, 5, 1, 15, 0, 5, 3, 20, 6, 0, 0, 1, 5, 1, 15, 0},
        {"pgdn to window bottom", host::kScanPgDn, 2, 1, 0, 0, 5, 3, 20, 6, 0, 0, 0, 5, 1, 0, 0},
        {"pgdn pages", host::kScanPgDn, 5, 1, 0, 0, 5, 3, 20, 6, 0, 0, 0, 5, 1, 4, 0},
        {"pgdn short list", host::kScanPgDn, 1, 1, 0, 0, 5, 3, 3, 6, 0, 0, 0, 3, 1, 0, 0},
        {"pgup to window top", host::kScanPgUp, 4, 1, 6, 0, 5, 3, 20, 6, 0, 0, 0, 1, 1, 6, 0},
        {"pgup pages", host::kScanPgUp, 1, 1, 6, 0, 5, 3, 20, 6, 0, 0, 0, 1, 1, 2, 0},
        {"scroll mode up", host::kScanUp, 3, 1, 2, 0, 5, 3, 20, 6, 0, 1, 0, 3, 1, 1, 0},
        {"scroll mode pgdn", host::kScanPgDn, 3, 1, 2, 0, 5, 3, 20, 6, 0, 1, 0, 3, 1, 7, 0},
        {"scroll off with wrap", host::kScanUp, 3, 1, 2, 0, 5, 3, 20, 6, 1, 1, 0, 2, 1, 2, 0},
        {"right scrolls columns", host::kScanRight, 1, 3, 0, 0, 5, 3, 20, 6, 0, 0, 0, 1, 3, 0, 1},
        {"wrap past last row", host::kScanDown, 3, 1, 0, 0, 3, 2, 3, 2, 1, 0, 0, 1, 2, 0, 0},
        {"wrap past last column", host::kScanRight, 2, 2, 0, 0, 3, 2, 3, 2, 1, 0, 0, 3, 1, 0, 0},
        {"wrap from last cell", host::kScanRight, 3, 2, 0, 0, 3, 2, 3, 2, 1, 0, 0, 1, 1, 0, 0},
        {"wrap before first row", host::kScanUp, 1, 1, 0, 0, 3, 2, 3, 2, 1, 0, 0, 3, 2, 0, 0},
        {"wrap before first column", host::kScanLeft, 1, 1, 0, 0, 3, 2, 3, 2, 1, 0, 0, 3, 2, 0, 0},
        {"not a movement key", 59, 2, 2, 0, 0, 3, 2, 3, 2, 1, 0, 1, 2, 2, 0, 0},
    };
    for (const auto& c : cases) {
        session_block().scroll_lock = c.scroll;
        int16_t row = c.row, column = c.column, ro = c.row_offset, co = c.column_offset;
        int r = move_grid_cursor(c.key, row, column, ro, co, c.visible_rows, c.visible_columns,
                                 c.total_rows, c.total_columns, c.wrap);
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(row, c.new_row) << c.name;
        EXPECT_EQ(column, c.new_column) << c.name;
        EXPECT_EQ(ro, c.new_row_offset) << c.name;
        EXPECT_EQ(co, c.new_column_offset) << c.name;
    }
    session_block().scroll_lock = 0;
}

}  // namespace

namespace {

using namespace modlib;

class ChoiceField : public screen_test::HeadlessScreen {};

TEST_F(ChoiceField, ShowsTheChosenTextAfterABlankInTheFieldOrBarColour) {
    start("");
    static const ChoiceText kTexts[3] = {{3, "OFF"}, {4, "DISK"}, {7, "PRINTER"}};
    session_block().panel_row = 0;
    write_text_at(5, 10, 12, "xxxxxxxxxxxx");
    show_choice_text(5, 10, 10, 2, kTexts);
    EXPECT_EQ(screen_test::row_text(4), "          DISK     xx");  // ten cells blanked, then the text
    EXPECT_EQ(screen_test::attr_at(5, 10), colour_attribute(kColourField));
    EXPECT_EQ(screen_test::attr_at(5, 11), colour_attribute(kColourField));
    EXPECT_EQ(screen_test::attr_at(5, 15), colour_attribute(1));
    // On the panel's current row, in the bar colour; a choice out of range shows text 1.
    session_block().panel_row = 5;
    show_choice_text(5, 10, 10, 7, kTexts);
    EXPECT_EQ(screen_test::row_text(4), "          OFF      xx");
    EXPECT_EQ(screen_test::attr_at(5, 11), colour_attribute(kColourBar));
    session_block().panel_row = 0;
}

}  // namespace
