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

int16_t column_menu_step(const std::vector<uint8_t>& descriptor, int items, uint8_t& item, uint8_t draw_only,
                         uint8_t extended, uint16_t key) {
    using namespace modlib;
    static const uint8_t grid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid;
    menu.grid_rows = int16_t(items < 1 ? 1 : items > 16 ? 16 : items);
    menu.grid_columns = 1;
    menu.row = item;
    menu.current_item = item;
    const int16_t result = choose_from_menu(0, draw_only, extended, key, menu);
    item = uint8_t(menu.current_item);
    return result;
}

}  // namespace design
