// The one-letter menus of the process module's screens: the menu with its item codes (0 for
// a row the bar never lands on), one step of it for a key the screen has read, and the key
// wait with the bracket beside the menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modlib/ui/screen/menu_driver.h"

namespace process {

// A key that the screen read and hands to the menu on its next pass.
struct PendingKey {
    bool present = false;
    bool extended = false;
    uint16_t key = 0;
};

class LetterMenu {
public:
    // One column of items at `column` from `first_row`, `row_step` apart; codes[i] is 0 for
    // an item the bar skips (an empty or blank row), else its item number, which is its
    // position among the texts (i + 1).
    void build(int first_row, int row_step, int column, const std::vector<std::string>& texts,
               const std::vector<uint8_t>& codes);
    // Draws the menu, acting first on a pending key: the item a letter chose, else 0 (an
    // extended key only moves the bar).
    int run(PendingKey& pending);
    // A click that pointed at an item: true when it is one of this menu's, the bar then on it.
    bool take_pointed_key();
    uint8_t current() const { return state_.current_item; }
    void set_current(uint8_t item);

private:
    std::vector<uint8_t> descriptor_;
    std::vector<uint8_t> codes_;
    modlib::MenuState state_;
};

enum class MenuKey {
    kPending,  // an extended key or a letter, left pending for the menu
    kEscape,
    kSpace,    // take the item under the bar
    kEnter,
};

// The bracket beside the menu at (row, 1), one key, and for every key but an extended one
// or Esc the frame edge drawn again there.
MenuKey read_menu_key(int bracket_row, PendingKey& pending);

}  // namespace process
