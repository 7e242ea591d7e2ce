// A one-letter menu in a framed box of its own, as the design sheets' option boxes and the
// results menus' choice boxes are: the item's letter, or Space or Enter on the highlighted
// item, chooses it; Esc leaves without a choice. The box is closed before the choice returns.
// Also the step of the screens' own menus whose items stand in one column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace design {

struct BoxMenu {
    int row = 1;
    int column = 1;
    int width = 25;
    int height = 0;          // 0: one row for each item and the frame
    int first_item_row = 0;  // 0: the row below the top
    int item_column = 0;     // 0: two columns inside the left edge
    std::vector<std::string> items;
    const char* heading = nullptr;  // over the items, at heading_row and heading_column
    int heading_row = 0;
    int heading_column = 0;
};

// 0 after Esc, else the chosen item (1-based).
int choose_in_box(const BoxMenu& box);

// One step of a menu of `items` items in one column (at most 16), the highlighted item kept
// by the caller: drawn, or the key handled (kMenuHandled when it chose an item).
int16_t column_menu_step(const std::vector<uint8_t>& descriptor, int items, uint8_t& item, uint8_t draw_only,
                         uint8_t extended, uint16_t key);

}  // namespace design
