// The one-letter menus of the process module's screens.
#include "pro/letter_menu.h"

#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/text_screen.h"

namespace process {

using namespace modlib;

// Works one-letter menus a key at a time. read_menu_key reports space, Enter and Escape directly
// and puts other keys into a PendingKey, which run then feeds to the menu and clears. build must
// come first, since it points state_ at the storage of descriptor_ and codes_; building again
// keeps the current item if the new codes still hold it. A code of 0 marks a row the bar cannot
// stand on.
void LetterMenu::build(int first_row, int row_step, int column,
                       const std::vector<std::string>& texts, const std::vector<uint8_t>& codes) {
    descriptor_ = make_menu_descriptor(first_row, row_step, {column}, {int(texts.size())}, texts);
    codes_ = codes;
    state_.descriptor = descriptor_.data();
    state_.grid = codes_.data();
    state_.grid_rows = int(codes_.size());
    state_.grid_columns = 1;
    set_current(state_.current_item == 0 ? 1 : state_.current_item);
}

void LetterMenu::set_current(uint8_t item) {
    for (size_t r = 0; r < codes_.size(); ++r)
        if (codes_[r] == item && item != 0) {
            state_.current_item = item;
            state_.row = int16_t(r + 1);
            state_.column = 1;
            return;
        }
    // An item that the bar cannot stand on gives way to the first one it can.
    for (size_t r = 0; r < codes_.size(); ++r)
        if (codes_[r] != 0) {
            state_.current_item = codes_[r];
            state_.row = int16_t(r + 1);
            state_.column = 1;
            return;
        }
}

// Returns the item picked by a pending plain key, or 0. An extended key also goes to the menu but
// is never reported as a choice.
int LetterMenu::run(PendingKey& pending) {
    int chosen = 0;
    if (pending.present) {
        uint16_t key = pending.key;
        const int16_t result = choose_from_menu(0, 0, pending.extended ? 1 : 0, key, state_);
        if (!pending.extended && result == kMenuHandled) chosen = state_.current_item;
        pending = PendingKey{};
    }
    uint16_t none = 0;
    choose_from_menu(0, 1, 0, none, state_);
    return chosen;
}

bool LetterMenu::take_pointed_key() {
    uint16_t key = kScanPointedItem;
    return choose_from_menu(0, 0, 1, key, state_) == kMenuHandled;
}

MenuKey read_menu_key(int bracket_row, PendingKey& pending) {
    bracket_menu_item(bracket_row, 1, 1);
    uint16_t key = 0;
    const int kind = read_key_code(key);
    if (kind == 1) {
        pending = PendingKey{true, true, key};
        return MenuKey::kPending;
    }
    if (kind == 2) return MenuKey::kEscape;
    set_colour_frame();
    mark_menu_item(bracket_row, 1, 1);
    if (key == ' ') return MenuKey::kSpace;
    if (key == 13) return MenuKey::kEnter;
    uint8_t lower = 0;
    // Letters are stored in lower case, so a capital acts like its small letter when run passes it
    // on.
    lower_case_char(uint8_t(key), lower);
    pending = PendingKey{true, false, lower};
    return MenuKey::kPending;
}

}  // namespace process
