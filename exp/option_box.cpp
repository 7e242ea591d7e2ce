// The one-letter menu in a box.
#include "exp/option_box.h"

#include <cstdint>
#include <cstring>

#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {

int choose_in_box(const BoxMenu& box) {
    using namespace modlib;
    const int n = int(box.items.size());
    const int first_row = box.first_item_row > 0 ? box.first_item_row : box.row + 1;
    const int item_column = box.item_column > 0 ? box.item_column : box.column + 2;
    const std::vector<uint8_t> d = make_menu_descriptor(first_row, 1, {item_column}, {n}, box.items);
    std::vector<uint8_t> grid;
    for (int i = 1; i <= n; ++i) grid.push_back(uint8_t(i));
    MenuState menu;
    menu.descriptor = d.data();
    menu.grid = grid.data();
    menu.grid_rows = n;
    menu.grid_columns = 1;
    menu.current_item = 1;
    open_box(box.row, box.column, box.width, box.height > 0 ? box.height : n + 2, 1);
    if (box.heading) {
        set_colour_bar();
        write_text_at(box.heading_row, box.heading_column, int(std::strlen(box.heading)), box.heading);
        set_colour_normal();
    }
    int choice = 0;
    for (;;) {
        uint16_t key = 0;
        choose_from_menu(0, 1, 0, key, menu);
        const int kind = read_key_code(key);
        if (kind == 2) break;
        if (kind == 1) {
            choose_from_menu(0, 0, 1, key, menu);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        uint16_t word = letter;
        if (key == 13 || key == ' ' || choose_from_menu(0, 0, 0, word, menu) == kMenuHandled) {
            choice = menu.current_item;
            break;
        }
    }
    pop_window();
    return choice;
}

}  // namespace design
