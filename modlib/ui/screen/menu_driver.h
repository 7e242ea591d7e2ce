// The one-letter menus of the panels: the menu descriptor, the one-key driver with its
// item grid and mark mask, the grid cursor shared with lists and sheets, the start panel's
// function-key line and the one-line choice fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modlib {

// Results of choose_from_menu.
constexpr int kMenuHandled = 0;
constexpr int kMenuLeaveForward = 1;
constexpr int kMenuLeaveBackward = 2;
constexpr int kMenuKeyNotTaken = 3;


// A view of the descriptor byte string (static data of the panel that owns it):
//   1 first row of items, 2 row step, 3 item count h, 4 column count c,
//   5 .. 4+c screen column of each item column (text start; the blank is before it),
//   5+c .. 4+2c items per column, 5+2c .. 4+2c+h text length per item (0 empty slot),
//   then the texts back to back. Items are numbered column by column.
class MenuDescriptor {
public:
    explicit MenuDescriptor(const uint8_t* bytes) : b_(bytes) {}
    int first_row() const { return b_[0]; }
    int row_step() const { return b_[1]; }
    int items() const { return b_[2]; }
    int columns() const { return b_[3]; }
    int column_start(int j) const { return b_[4 + j - 1]; }
    int column_items(int j) const { return b_[4 + columns() + j - 1]; }
    int item_length(int k) const { return b_[4 + 2 * columns() + k - 1]; }
    // The text of item k (1-based), item_length(k) bytes.
    const char* item_text(int k) const;
    // The hot key of item k: a character, or the scan code of F1 to F10 (function set); 0
    // for an empty item.
    int item_key(int k, bool& function) const;
    const uint8_t* bytes() const { return b_; }

private:
    const uint8_t* b_;
};

// Builds a descriptor byte string from its parts (texts give the lengths; an empty text is
// an empty slot).
std::vector<uint8_t> make_menu_descriptor(int first_row, int row_step,
                                          const std::vector<int>& column_starts,
                                          const std::vector<int>& column_items,
                                          const std::vector<std::string>& texts);

// A one-letter menu as its panel runs it: the descriptor and the grid of item numbers (R rows
// by C columns, column by column: cell (r, j) is grid[(j-1)*R + r-1], 0 for a cell the
// cursor never lands on), whether items may be marked (above 1: Space marks), and what the
// steps keep from one to the next: the grid cursor, the mark mask and the current item.
struct MenuState {
    const uint8_t* descriptor = nullptr;
    const uint8_t* grid = nullptr;
    int grid_rows = 0;
    int grid_columns = 0;
    uint8_t marking = 0;
    int16_t row = 1;
    int16_t column = 1;
    uint32_t mark_mask = 0;
    uint8_t current_item = 0;
};

// One step of a menu for the key already read; the result is one of those above. mode 0:
// keys that do not move leave the menu with 3 and the highlight stays; other modes report
// next/previous and drop the highlight. With draw_only the menu is only drawn.
int16_t choose_from_menu(int mode, uint8_t draw_only, uint8_t extended, uint16_t& key_word,
                         MenuState& menu);

// Every non-empty item: the current one in the bar attribute, marked ones in the mark
// attribute, the others in colour 1 with their hot letters (or "Fn") in colour 3.
void draw_menu_items(int current_item, uint32_t mark_mask, const uint8_t* descriptor,
                     uint8_t bar_attribute, uint8_t mark_attribute);

// Moves a cursor over a grid that may be larger than its window. 0 when the key moved the
// cursor or the window; 1 when it is no movement key or the move would leave the grid
// without wrapping. Scroll mode (Scroll Lock on, no wrap) moves the window on some keys.
int move_grid_cursor(uint16_t key, int16_t& row, int16_t& column, int16_t& row_offset,
                     int16_t& column_offset, int visible_rows, int visible_columns,
                     int total_rows, int total_columns, int wrap);

// The start panel's function-key line: F1 data file, F2 weight, F4 printer, F8 select.
// Flag bit 0 enables F1, bit 1 F2, bit 7 F8; F4 is always on.
void show_panel_keys(int first_row, uint8_t flags, uint8_t draw_only, uint8_t extended,
                     int16_t& cursor_row, int16_t& cursor_column, uint8_t& current_item,
                     int16_t& result);

// One field of a one-line choice: position bytes per choice and one more, then the texts
// (choice s runs from position byte s to position byte s+1 minus 1, 1-based in the table).
// In the bar colour on the panel's current row, else in the field colour.
void draw_choice(int row, int column, int width, int choice, const uint8_t* table);

// One of three texts of an option field, each with its width.
struct ChoiceText {
    int width = 0;
    const char* text = "";
};
// The option field of the design families' panels: `width` cells blanked at (row, column),
// then a blank and text 1, 2 or 3 as the choice is 1, 2 or 3 (text 1 for any other value),
// in the bar colour on the panel's current row, else in the field colour.
void show_choice_text(int row, int column, int width, int choice, const ChoiceText (&texts)[3]);

}  // namespace modlib
