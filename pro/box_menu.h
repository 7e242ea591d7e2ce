// The small framed menus of the process module's screens: a box with one item a row, a hint
// on the message line, and a choice by hot letter, Space or Enter; Esc closes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace process {

struct BoxMenu {
    int row = 1, column = 1, width = 30, height = 4;  // the frame
    int item_column = 0;                             // 0: two columns inside the frame
    std::vector<std::string> items;                  // from the row below the frame's top
    std::vector<uint8_t> codes;                      // positions (1-based), 0 for a row skipped
    uint8_t first = 1;                               // under the bar at first
    const char* hint = nullptr;                      // on the message row from column 6
    int hint_row = 0;                                // 0: the last screen row
    int hint_inside_row = 0;                         // a hint inside the box instead (row), 0 none
};

// The code of the chosen item, or 0 after Esc; the screen under the box is restored.
int choose_in_box(const BoxMenu& menu);

}  // namespace process
