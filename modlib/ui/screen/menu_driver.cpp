// The menu driver, the grid cursor, the function-key line and the choice fields.
#include "modlib/ui/screen/menu_driver.h"

#include <algorithm>
#include <cstring>

#include "host/key_words.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/core/session/session_block.h"

namespace modlib {

const char* MenuDescriptor::item_text(int k) const {
    int offset = 4 + 2 * columns() + items();
    for (int i = 1; i < k; ++i) offset += item_length(i);
    return reinterpret_cast<const char*>(b_ + offset);
}

int MenuDescriptor::item_key(int k, bool& function) const {
    function = false;
    int length = item_length(k);
    if (length == 0) return 0;
    const char* text = item_text(k);
    if (text[0] != 'F') return uint8_t(text[0]);
    function = true;
    if (length >= 3 && text[2] == '0') return host::kScanF10;
    return length >= 2 ? uint8_t(text[1]) + 10 : 0;
}

std::vector<uint8_t> make_menu_descriptor(int first_row, int row_step,
                                          const std::vector<int>& column_starts,
                                          const std::vector<int>& column_items,
                                          const std::vector<std::string>& texts) {
    std::vector<uint8_t> d;
    d.push_back(uint8_t(first_row));
    d.push_back(uint8_t(row_step));
    d.push_back(uint8_t(texts.size()));
    d.push_back(uint8_t(column_starts.size()));
    for (int c : column_starts) d.push_back(uint8_t(c));
    for (int n : column_items) d.push_back(uint8_t(n));
    for (const auto& t : texts) d.push_back(uint8_t(t.size()));
    for (const auto& t : texts) d.insert(d.end(), t.begin(), t.end());
    return d;
}

void draw_menu_items(int current_item, uint32_t mark_mask, const uint8_t* descriptor,
                     uint8_t bar_attribute, uint8_t mark_attribute) {
    MenuDescriptor d(descriptor);
    int n = 0;
    for (int j = 1; j <= d.columns(); ++j) {
        for (int k = 1; k <= d.column_items(j); ++k) {
            if (++n > d.items()) return;
            int length = d.item_length(n);
            set_text_position(d.first_row() + (k - 1) * d.row_step(), d.column_start(j) - 1);
            if (length == 0) continue;
            const char* text = d.item_text(n);
            bool marked = n <= 32 && ((mark_mask >> (n - 1)) & 1u) != 0;
            if (n == current_item || marked) {
                set_attribute(n == current_item ? bar_attribute : mark_attribute);
                write_char(' ');
                write_text(length, text);
                write_char(' ');
                set_colour_normal();
            } else {
                set_colour_normal();
                write_char(' ');
                write_hot_text(text[0] == 'F' ? 3 : 1, length, text);
                write_char(' ');
            }
            register_pointable_item(d.first_row() + (k - 1) * d.row_step(), d.column_start(j) - 1,
                                    length + 2, n == current_item);
        }
    }
}

namespace {

// The item drawn over the cell (its blank before and after included), or 0.
int item_at_cell(const MenuDescriptor& d, int row, int column) {
    int n = 0;
    for (int j = 1; j <= d.columns(); ++j) {
        for (int k = 1; k <= d.column_items(j); ++k) {
            if (++n > d.items()) return 0;
            const int length = d.item_length(n);
            const int first = d.column_start(j) - 1;
            if (length > 0 && row == d.first_row() + (k - 1) * d.row_step() && column >= first &&
                column <= first + length + 1)
                return n;
        }
    }
    return 0;
}

struct Axis {
    int16_t& pos;
    int16_t& off;
    int visible;
    int total;
    bool at_first() const { return pos + off <= 1; }
    bool at_last() const { return pos + off >= total; }
    int end_offset() const { return std::max(total - visible, 0); }
};

// One step toward the start: 0 moved, 1 at the edge.
int step_back(Axis a, bool page, bool scroll) {
    if (!page) {
        if (a.at_first()) return 1;
        if (scroll && a.off > 0) {
            --a.off;
            return 0;
        }
        if (--a.pos <= 0) {
            a.pos = 1;
            --a.off;
        }
        return 0;
    }
    if (scroll && a.off > 0) {
        a.off = int16_t(std::max(a.off - a.visible, 0));
        return 0;
    }
    if (a.pos <= 1) {
        if (a.at_first()) return 1;
        a.off = int16_t(std::max(a.off - std::max(a.visible - 1, 1), 0));
        a.pos = 1;
        return 0;
    }
    a.pos = 1;
    return 0;
}

int step_forward(Axis a, bool page, bool scroll) {
    bool window_at_end = a.off >= a.end_offset();
    if (!page) {
        if (a.at_last()) return 1;
        if (scroll && !window_at_end) {
            ++a.off;
            return 0;
        }
        if (++a.pos > a.visible) {
            ++a.off;
            a.pos = int16_t(a.visible);
        }
        return 0;
    }
    if (scroll && !window_at_end) {
        a.off = int16_t(std::min(a.off + a.visible, a.end_offset()));
        return 0;
    }
    int last_pos = std::min(a.visible, a.total - a.off);
    if (a.pos < last_pos) {
        a.pos = int16_t(last_pos);
        return 0;
    }
    if (!window_at_end) {
        a.off = int16_t(std::min(a.off + std::max(a.visible - 1, 1), a.end_offset()));
        return 0;
    }
    return 1;
}

// The wrap targets of the other axis.
void to_last_visible(Axis a) {
    a.pos = int16_t(std::max(std::min(a.visible, a.total), 1));
}
// The last visible place with the window scrolled to the end (in a grid that fits its
// window, simply the last place).
void to_end(Axis a) {
    to_last_visible(a);
    a.off = int16_t(a.end_offset());
}
void to_start(Axis a) {
    a.pos = 1;
    a.off = 0;
}
void previous_line(Axis a) {
    if (a.at_first()) {
        to_last_visible(a);
        a.off = int16_t(a.end_offset());
    } else if (a.pos > 1) {
        --a.pos;
    } else {
        --a.off;
    }
}
void next_line(Axis a) {
    if (a.at_last()) to_start(a);
    else if (a.pos < a.visible) ++a.pos;
    else ++a.off;
}

}  // namespace

int move_grid_cursor(uint16_t key, int16_t& row, int16_t& column, int16_t& row_offset,
                     int16_t& column_offset, int visible_rows, int visible_columns,
                     int total_rows, int total_columns, int wrap) {
    Axis rows{row, row_offset, visible_rows, total_rows};
    Axis columns{column, column_offset, visible_columns, total_columns};
    bool scroll = session_block().scroll_lock != 0 && wrap == 0;
    switch (key) {
    case host::kScanHome:
        to_start(rows);
        to_start(columns);
        return 0;
    case host::kScanEnd:
        row_offset = int16_t(rows.end_offset());
        column_offset = int16_t(columns.end_offset());
        row = int16_t(std::min(visible_rows, total_rows));
        column = int16_t(std::min(visible_columns, total_columns));
        return 0;
    case host::kScanUp:
    case host::kScanPgUp:
        if (step_back(rows, key == host::kScanPgUp, scroll) == 0) return 0;
        if (!wrap) return 1;
        to_end(rows);
        previous_line(columns);
        return 0;
    case host::kScanDown:
    case host::kScanPgDn:
        if (step_forward(rows, key == host::kScanPgDn, scroll) == 0) return 0;
        if (!wrap) return 1;
        to_start(rows);
        next_line(columns);
        return 0;
    case host::kScanLeft:
    case host::kScanCtrlLeft:
        if (step_back(columns, key == host::kScanCtrlLeft, scroll) == 0) return 0;
        if (!wrap) return 1;
        to_end(columns);
        previous_line(rows);
        return 0;
    case host::kScanRight:
    case host::kScanCtrlRight:
        if (step_forward(columns, key == host::kScanCtrlRight, scroll) == 0) return 0;
        if (!wrap) return 1;
        to_start(columns);
        next_line(rows);
        return 0;
    default:
        return 1;
    }
}

int16_t choose_from_menu(int mode, uint8_t draw_only, uint8_t extended, uint16_t& key_word,
                         MenuState& menu) {
    const uint8_t* descriptor = menu.descriptor;
    const uint8_t* grid = menu.grid;
    const int grid_rows = menu.grid_rows, grid_columns = menu.grid_columns;
    const uint8_t marking = menu.marking;
    int16_t& row = menu.row;
    int16_t& column = menu.column;
    uint32_t& mark_mask = menu.mark_mask;
    uint8_t& current_item = menu.current_item;
    int16_t result = kMenuHandled;
    MenuDescriptor d(descriptor);
    auto draw = [&] {
        draw_menu_items(current_item, mark_mask, descriptor, colour_attribute(kColourBar),
                        colour_attribute(kColourHighlight));
    };
    if (draw_only) {
        draw();
        return result;
    }
    const int16_t r0 = row, j0 = column;
    const uint8_t item0 = current_item;
    const int16_t not_found = (mode == 0 || mode == 3) ? kMenuKeyNotTaken : kMenuLeaveForward;
    auto cell = [&](int r, int j) -> int {
        if (r < 1 || r > grid_rows || j < 1 || j > grid_columns) return 0;
        int n = grid[(j - 1) * grid_rows + r - 1];
        return n <= d.items() ? n : 0;
    };
    auto find_item = [&](bool function) -> int {
        for (int k = 1; k <= d.items(); ++k) {
            bool is_function = false;
            int key = d.item_key(k, is_function);
            if (d.item_length(k) > 0 && is_function == function && key == key_word) return k;
        }
        return 0;
    };

    bool place = false;
    if (extended && key_word == kScanPointedItem) {
        // A click on an item other than the highlighted one: the bar goes there. A click on
        // another menu's item is no key of this one.
        int click_row = 0, click_column = 0;
        const int clicked = last_click_cell(click_row, click_column)
                                ? item_at_cell(d, click_row, click_column)
                                : 0;
        if (clicked == 0) return kMenuKeyNotTaken;
        current_item = uint8_t(clicked);
        place = true;
    } else if (!extended || (key_word >= host::kScanF1 && key_word <= host::kScanF10)) {
        int found = find_item(extended != 0);
        if (found) {
            current_item = uint8_t(found);
            place = true;
        } else if (!extended && marking > 1 && key_word == ' ') {
            if (current_item >= 1 && current_item <= 32) mark_mask ^= 1u << (current_item - 1);
            draw();
            return result;
        } else {
            result = not_found;
        }
    } else {
        int wrap = (mode == 0 && !key_came_from_mouse()) ? 1 : 0;
        int16_t row_offset = 0, column_offset = 0;
        // Every cell at most twice: a grid without a reachable item cannot hold the cursor.
        int steps = 2 * grid_rows * grid_columns + 4;
        for (;;) {
            if (move_grid_cursor(key_word, row, column, row_offset, column_offset, grid_rows,
                                 grid_columns, grid_rows, grid_columns, wrap) == 0) {
                int n = cell(row, column);
                if (n != 0) {
                    current_item = uint8_t(n);
                    place = true;
                    break;
                }
                if (--steps <= 0) {
                    row = r0;
                    column = j0;
                    result = not_found;
                    break;
                }
                switch (key_word) {
                case host::kScanLeft: if (column == 1) key_word = host::kScanUp; break;
                case host::kScanRight: if (column == grid_columns) key_word = host::kScanDown; break;
                case host::kScanPgUp: case host::kScanEnd: key_word = host::kScanUp; break;
                case host::kScanPgDn: case host::kScanHome: key_word = host::kScanDown; break;
                case host::kScanCtrlLeft: key_word = host::kScanLeft; break;
                case host::kScanCtrlRight: key_word = host::kScanRight; break;
                default: break;
                }
                continue;
            }
            uint16_t k = key_word;
            if (k == host::kScanHome || k == host::kScanPgUp) k = host::kScanUp;
            if (k == host::kScanEnd || k == host::kScanPgDn) k = host::kScanDown;
            if (mode == 3) {
                if (k == host::kScanRight) k = host::kScanDown;
                if (k == host::kScanLeft) k = host::kScanUp;
            }
            bool vertical = k == host::kScanUp || k == host::kScanDown;
            switch (mode) {
            case 0:
                row = r0;
                column = j0;
                result = kMenuKeyNotTaken;
                return result;
            case 1:
            case 2:
                if (!vertical) {
                    row = r0;
                    column = j0;
                    result = mode == 1 ? kMenuKeyNotTaken : kMenuHandled;
                    draw();
                    return result;
                }
                result = k == host::kScanUp ? kMenuLeaveBackward : kMenuLeaveForward;
                break;
            case 3:
                result = !vertical ? kMenuHandled
                                   : (k == host::kScanUp ? kMenuLeaveBackward : kMenuLeaveForward);
                break;
            default:
                place = true;
                break;
            }
            break;
        }
    }

    if (place) {
        for (int r = 1; current_item != 0 && r <= grid_rows; ++r)
            for (int j = 1; j <= grid_columns; ++j)
                if (cell(r, j) == current_item) {
                    row = int16_t(r);
                    column = int16_t(j);
                    draw();
                    return result;
                }
        row = r0;
        column = j0;
        current_item = item0;
        result = not_found;
    }
    // Leaving the menu.
    if (mode == 0) {
        row = r0;
        column = j0;
        return result;
    }
    current_item = 0;
    draw();
    return result;
}

void show_panel_keys(int first_row, uint8_t flags, uint8_t draw_only, uint8_t extended,
                     int16_t& cursor_row, int16_t& cursor_column, uint8_t& current_item,
                     int16_t& result) {
    std::string texts[6] = {"F1 - data file:", "F2 - weight:", "", "F4 - printer:", "", "F8 - select:"};
    uint8_t grid[6] = {1, 2, 0, 4, 0, 6};  // 2 rows by 3 columns, column by column
    const bool enabled[6] = {(flags & 0x01) != 0, (flags & 0x02) != 0, false, true, false,
                             (flags & 0x80) != 0};
    for (int k : {0, 1, 5})
        if (!enabled[k]) {
            texts[k].replace(0, 4, "    ");
            grid[k] = 0;
        }
    static std::vector<uint8_t> descriptor;
    descriptor = make_menu_descriptor(first_row, 1, {3, 34, 60}, {2, 2, 2},
                                      std::vector<std::string>(texts, texts + 6));
    if (cursor_row > 0 && cursor_row <= 2 && cursor_column >= 1 && cursor_column <= 3)
        current_item = grid[(cursor_column - 1) * 2 + cursor_row - 1];
    MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid;
    menu.grid_rows = 2;
    menu.grid_columns = 3;
    menu.row = cursor_row;
    menu.column = cursor_column;
    menu.current_item = current_item;
    uint16_t key = uint16_t(session_key_word());
    result = choose_from_menu(0, draw_only, extended, key, menu);
    cursor_row = menu.row;
    cursor_column = menu.column;
    current_item = menu.current_item;
    session_key_word() = int16_t(key);
}

void show_choice_text(int row, int column, int width, int choice, const ChoiceText (&texts)[3]) {
    clear_cells(row, column, width);
    const ChoiceText& t = texts[choice >= 1 && choice <= 3 ? choice - 1 : 0];
    set_text_position(row, column);
    if (row == session_block().panel_row) set_colour_bar();
    else set_colour_field();
    write_char(' ');
    if (t.text && t.width > 0) write_text(t.width, t.text);
    set_colour_normal();
}

void draw_choice(int row, int column, int width, int choice, const uint8_t* table) {
    clear_cells(row, column, width);
    set_colour_normal();
    if (choice < 1) return;
    int from = table[choice - 1], to = table[choice];
    set_text_position(row, column);
    if (row == session_block().panel_row) set_colour_bar();
    else set_colour_field();
    write_char(' ');
    if (from >= 1 && to > from)
        write_text(to - from, reinterpret_cast<const char*>(table + from - 1));
    write_char(' ');
    set_colour_normal();
}

}  // namespace modlib
