// Framed menus of the process module.
#include "pro/box_menu.h"

#include <cstring>

#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "pro/letter_menu.h"
#include "pro/screen_text.h"

namespace process {

using namespace modlib;

int choose_in_box(const BoxMenu& m) {
    open_box(m.row, m.column, m.width, m.height, 1);
    LetterMenu menu;
    menu.build(m.row + 1, 1, m.item_column > 0 ? m.item_column : m.column + 2, m.items, m.codes);
    menu.set_current(m.first);
    if (m.hint_inside_row > 0 && m.hint) {
        set_colour_bar();
        write_text_at(m.hint_inside_row, m.column + 2, int(std::strlen(m.hint)), m.hint);
        set_colour_normal();
    } else if (m.hint) {
        show_message_row_text(m.hint_row > 0 ? m.hint_row : screen_rows(), m.hint);
    }
    PendingKey pending;
    for (;;) {
        const int chosen = menu.run(pending);
        if (chosen != 0) {
            pop_window();
            return chosen;
        }
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) {
            pop_window();
            return 0;
        }
        if (kind == 1) {
            pending = PendingKey{true, true, key};
            continue;
        }
        if (key == ' ' || key == 13) {
            const int current = menu.current();
            pop_window();
            return current;
        }
        uint8_t lower = 0;
        lower_case_char(uint8_t(key), lower);
        pending = PendingKey{true, false, lower};
    }
}

}  // namespace process
