// The pick list of fixed-width strings and the name grid.
#include "modlib/ui/screen/pick_lists.h"

#include <algorithm>

#include "host/key_words.h"
#include "host/arena.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace modlib {
namespace {

struct PickLayout {
    bool valid = false;
    int top = 0, left = 0, width = 0, height = 0;
    uint32_t strings = 0;
    int length = 0, count = 0;
    int columns = 1, first_column = 1, shown_chars = 0, visible_rows = 1, total_rows = 1;
    int16_t row = 1, column = 1, row_offset = 0, column_offset = 0;

    bool same(int t, int l, int w, int h, uint32_t s, int n, int c) const {
        return valid && t == top && l == left && w == width && h == height && s == strings &&
               n == length && c == count;
    }
    int entry_at(int r, int j) const { return (row_offset + r - 1) * columns + j; }
    void place_on(int entry) {
        int absolute = (entry - 1) / columns + 1;
        column = int16_t((entry - 1) % columns + 1);
        if (absolute - row_offset < 1 || absolute - row_offset > visible_rows)
            row_offset = int16_t(std::max(absolute - visible_rows, 0));
        row = int16_t(absolute - row_offset);
    }
};

PickLayout pick;

void draw_pick_list(const uint8_t* data) {
    uint8_t normal = colour_attribute(kColourWindow);
    uint8_t cursor = reverse_colour(normal);
    for (int i = 1; i <= pick.visible_rows; ++i) {
        for (int j = 1; j <= pick.columns; ++j) {
            int entry = pick.entry_at(i, j);
            set_text_position(pick.top + i, pick.first_column + (j - 1) * (pick.length + 1));
            set_attribute(i == pick.row && j == pick.column ? cursor : normal);
            for (int c = 0; c < pick.shown_chars; ++c) {
                uint8_t ch = ' ';
                if (entry <= pick.count) ch = data[size_t(entry - 1) * size_t(pick.length) + size_t(c)];
                write_char(ch == 0 ? ' ' : ch);
            }
            if (entry <= pick.count)
                register_pointable_item(pick.top + i, pick.first_column + (j - 1) * (pick.length + 1),
                                        pick.shown_chars, i == pick.row && j == pick.column);
        }
    }
    set_colour_normal();
}

// The visible cell (row, column of the list) under a clicked screen cell: false outside.
bool pick_cell_at(int screen_row, int screen_column, int16_t& row, int16_t& column) {
    const int i = screen_row - pick.top, offset = screen_column - pick.first_column;
    if (i < 1 || i > pick.visible_rows || offset < 0) return false;
    const int j = offset / (pick.length + 1) + 1;
    if (j > pick.columns || offset % (pick.length + 1) >= pick.shown_chars) return false;
    if (pick.entry_at(i, j) > pick.count) return false;
    row = int16_t(i);
    column = int16_t(j);
    return true;
}

}  // namespace

int pick_from_list(int top_row, int left_column, int width, int height, uint32_t strings,
                   int length, int count, int16_t& choice) {
    const bool del_chooses = session_key_word() < 0;
    const uint8_t* data =
        count > 0 && length > 0
            ? static_cast<const uint8_t*>(host::from_linear(strings, uint32_t(count) * uint32_t(length)))
            : nullptr;
    if (!data) {
        choice = 0;
        flush_input();
        return 0;
    }
    if (choice == 0 || !pick.same(top_row, left_column, width, height, strings, length, count)) {
        pick = PickLayout{};
        pick.valid = true;
        pick.top = top_row;
        pick.left = left_column;
        pick.width = width;
        pick.height = height;
        pick.strings = strings;
        pick.length = length;
        pick.count = count;
        int column_width = length + 1;
        pick.columns = (width - 1) / column_width;
        if (pick.columns >= 1) {
            pick.first_column = left_column + ((width - 1) % column_width + 1) / 2 + 1;
            pick.shown_chars = length;
        } else {
            pick.columns = 1;
            pick.first_column = left_column + 1;
            pick.shown_chars = std::max(std::min(length, width - 2), 0);
        }
        pick.visible_rows = std::max(height - 2, 1);
        pick.total_rows = (count - 1) / pick.columns + 1;
        int start = choice < 0 ? -choice : choice;
        pick.place_on(start >= 1 && start <= count ? start : 1);
    }
    int result = 0;
    for (;;) {
        int entry = pick.entry_at(pick.row, pick.column);
        if (entry > count) {
            pick.place_on(count);
            continue;
        }
        draw_pick_list(data);
        choice = int16_t(entry);
        uint16_t key = read_raw_key();
        uint8_t character = uint8_t(key & 0xFF);
        uint8_t scan = uint8_t(key >> 8);
        if (character == 13) { result = entry; break; }
        if (character == 27) { result = 0; break; }
        if (character == ' ') { result = -entry; break; }
        if (character == 0 && scan == kScanPointedItem) {
            int clicked_row = 0, clicked_column = 0;
            if (last_click_cell(clicked_row, clicked_column))
                pick_cell_at(clicked_row, clicked_column, pick.row, pick.column);
            continue;
        }
        if (character == 0 || character == 0xE0) {
            if (scan == host::kScanDel && del_chooses) { result = entry; break; }
            move_grid_cursor(scan, pick.row, pick.column, pick.row_offset, pick.column_offset,
                             pick.visible_rows, pick.columns, pick.total_rows, pick.columns, 0);
        }
    }
    choice = int16_t(result);
    flush_input();
    return result;
}

int pick_name_grid(const char* names, int count, int top_row, int16_t& current,
                   const char* title, int title_length) {
    constexpr int kPerRow = 8;
    if (count <= 0 || !names) return 1;
    const int total_rows = (count - 1) / kPerRow + 1;
    const int last = screen_rows();
    const int shown_rows = std::max(std::min(total_rows, last - 2), 1);
    const int height = shown_rows + 2;
    int top = std::max(top_row, 1);
    if (top + height - 1 > last) top = std::max(last - height + 1, 1);

    if (current < 1 || current > count) current = 1;
    int row = (current - 1) / kPerRow + 1, column = (current - 1) % kPerRow + 1;
    int offset = std::max(row - shown_rows, 0);
    auto clamp_to_names = [&] {
        while (column > 1 && (row - 1) * kPerRow + column > count) --column;
    };

    open_window(top, 2, 78, height, 1);
    title_length = std::max(std::min(title_length, 76), 0);
    int result = 1;
    for (;;) {
        if (row - offset < 1) offset = row - 1;
        if (row - offset > shown_rows) offset = row - shown_rows;
        set_colour_bar();
        write_text_at(top, 2 + (78 - title_length) / 2, title_length, title);
        for (int i = 1; i <= shown_rows; ++i) {
            for (int j = 1; j <= kPerRow; ++j) {
                int n = (offset + i - 1) * kPerRow + j;
                bool at_cursor = offset + i == row && j == column;
                set_text_position(top + i, 5 + (j - 1) * 9);
                set_attribute(colour_attribute(at_cursor ? kColourBar : kColourWindow));
                write_char(at_cursor ? 0x10 : ' ');
                write_text(8, n <= count ? names + size_t(n - 1) * 8 : "        ");
                if (n <= count) register_pointable_item(top + i, 5 + (j - 1) * 9, 9, at_cursor);
            }
        }
        set_colour_normal();
        uint16_t key = 0;
        int kind = read_key_code(key);
        if (kind == 2) break;
        if (kind == 0) {
            if (key == 13 || key == ' ') { result = 0; break; }
            continue;
        }
        int clicked_row = 0, clicked_column = 0;
        if (key == kScanPointedItem && last_click_cell(clicked_row, clicked_column)) {
            // The name under the click takes the cursor.
            const int i = clicked_row - top, j = (clicked_column - 5) / 9 + 1;
            if (i >= 1 && i <= shown_rows && clicked_column >= 5 && j <= kPerRow &&
                (offset + i - 1) * kPerRow + j <= count) {
                row = offset + i;
                column = j;
            }
            continue;
        }
        switch (key) {
        case host::kScanIns: result = 0; break;
        case host::kScanUp: if (row > 1) --row; break;
        case host::kScanDown: if (row < total_rows) ++row; break;
        case host::kScanLeft: if (column > 1) --column; break;
        case host::kScanRight: if (column < kPerRow) ++column; break;
        case host::kScanHome: row = 1; column = 1; break;
        case host::kScanEnd: row = total_rows; column = kPerRow; break;
        case host::kScanPgUp: row = 1; break;
        case host::kScanPgDn: row = total_rows; break;
        default: break;
        }
        if (key == host::kScanIns) break;
        clamp_to_names();
    }
    if (result == 0) current = int16_t((row - 1) * kPerRow + column);
    pop_window();
    return result;
}

}  // namespace modlib
