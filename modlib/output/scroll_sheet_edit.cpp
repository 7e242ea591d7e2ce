// The E command: the cursor cell's text edited in its place on the screen.
#include <algorithm>
#include <cstring>
#include <vector>

#include "modlib/output/scroll_sheet_parts.h"
#include "modlib/screen/key_source.h"
#include "modlib/screen/text_screen.h"

namespace modlib {
namespace {

const char kEditPrompt[] = "Enter text into current cell (or <esc>)";

// Overwrite editing: characters replace the one under the cursor (the first one clears the
// field), Backspace deletes before it, Left and Right move; Enter or Esc ends.
int plain_edit_field(int row, int column, char* text, int capacity) {
    int at = 0;
    bool first = true;
    for (;;) {
        set_colour_field();
        write_text_at(row, column, capacity, text);
        set_hardware_cursor(column + std::min(at, capacity - 1), row);
        uint16_t word = 0;
        const int kind = read_key_code(word);
        if (kind == 2) return 27;
        if (kind == 1) {
            if (word == 75 && at > 0) --at;
            else if (word == 77 && at < capacity - 1) ++at;
            first = false;
            continue;
        }
        if (word == 13) return 13;
        if (word == 8) {
            if (at > 0) {
                std::memmove(text + at - 1, text + at, size_t(capacity - at));
                text[capacity - 1] = ' ';
                --at;
            }
        } else if (word >= 32) {
            if (first) std::memset(text, ' ', size_t(capacity));
            if (at < capacity) text[at] = char(word);
            if (at < capacity - 1) ++at;
        }
        first = false;
    }
}

}  // namespace

void sheet_edit_cell(SheetView& v) {
    const int length = v.text_length();
    char* cell = v.text(v.cursor_row(), v.cursor_column());
    if (!cell || length == 0) return;
    const int bottom = v.layout.screen_rows;
    clear_cells(bottom, 1, 80);
    set_colour_normal();
    write_text_at(bottom, 21, int(sizeof kEditPrompt) - 1, kEditPrompt);

    std::vector<char> buffer(cell, cell + length);
    const int shown = std::min(length, v.layout.cell_width - 1);
    const int y = sheet_cell_screen_row(v, v.state.row);
    const int x = sheet_cell_screen_column(v, v.state.column) + v.layout.cell_width - shown;
    auto editor = sheet_services().edit_text_field;
    if (!editor) editor = plain_edit_field;
    const int exit_key = editor(y, x, buffer.data(), length);
    set_colour_normal();
    set_hardware_cursor(1, bottom + 1);
    if (exit_key == 13) std::memcpy(cell, buffer.data(), size_t(length));
}

}  // namespace modlib
