// What the two specifications screens share: the menu cycles of a screen that is also its
// output loop (the menu drawn, the prompt " Select output or <Esc> ", an extended key moving
// the bar, a hot letter or Space and Enter running an item), the entry field of an option
// with its re-edit on a rejected value, and the small pop-up choices of the screens.
#pragma once

#include <cstdint>
#include <functional>

#include "modlib/ui/screen/menu_driver.h"

namespace qua::spec {

// What a dispatched item leads to.
enum class After {
    kMenu,         // an option changed (or a choice was cancelled): the menu drawn again
    kFullDisplay,  // an output ran: the whole screen built again
};

// The parts of one screen.
struct Screen {
    modlib::MenuState* menu = nullptr;
    int bracket_row = 0;
    int bracket_height = 2;
    void (*build_menu)() = nullptr;     // assembles the descriptor (before each menu call)
    void (*full_display)() = nullptr;   // frame, texts, statistics; every field flagged
    void (*draw_lines)() = nullptr;     // the lines that the menu's drawing crosses
    void (*draw_fields)() = nullptr;    // the flagged fields
    uint8_t (*fold_key)(uint8_t key) = nullptr;  // the case of a typed letter
    After (*dispatch)(int16_t code) = nullptr;
    void (*first_report)() = nullptr;  // the report printed once, after the first display
};

// Runs the screen until Esc at its prompt (result 1).
int run_screen(const Screen& screen);

// An option value typed into an entry field of `width` cells at (row, column), opened with
// the value. `check` may change the typed value (its sign) and gives nullptr to take it, or
// the message to refuse it with (one beep, the message at column 50 of the message row, the
// same field again). 0 when a value was taken (into `value`), 1 on Esc (value unchanged).
int edit_option(int row, int column, int width, float& value,
                const std::function<const char*(float&)>& check);
// The same for a whole number.
int edit_whole_option(int row, int column, int width, int16_t& value,
                      const std::function<const char*(int16_t)>& check);

// One beep, the message row blanked, then the text with "Press any key...".
void refuse_option(const char* text);

// The menu cycles of a small pop-up choice: the menu drawn, " Select option or <esc> " at
// column 6 of the message row with the bracket at (row, column); an extended key moves the
// bar, Space and Enter take the item under it, a letter (in lower case) picks its item.
// After each drawing of the menu `after_draw` runs when given. The item's code, or 0 on Esc.
int popup_choice(modlib::MenuState& menu, int bracket_row, int bracket_column,
                 void (*after_draw)() = nullptr);

// The message row blanked from column 6 for 72 cells.
void clear_message_row();

// The frame line across row 14 that parts the options of a one-column menu from its
// outputs; a screen's `draw_lines` when the menu's drawing crosses only that line.
void draw_options_rule();

// A multiple of sigma at the place: the field's 20 cells cleared, the value in 6 cells,
// then " * Sigma".
void show_sigma_multiple(int row, int column, float multiple);

// The warning-lines field at column 26 of `row`, `cells` wide: the lower and upper multiples
// of the first chart's warning lines with " * Sigma" when `shown`, else "NO".
void show_warning_lines(int row, int cells, bool shown);

}  // namespace qua::spec
