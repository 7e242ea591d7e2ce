// The grid-cursor rule of the sheet's cursor keys: a cursor over a grid larger than its
// window, wrapping at the edges when asked.
#include <algorithm>

#include "modlib/output/scroll_sheet.h"

namespace modlib {
namespace {

constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79;
constexpr int kDown = 80, kPgDn = 81, kCtrlLeft = 115, kCtrlRight = 116;

struct Axis {
    int& cursor;
    int& offset;
    int visible;
    int total;
    bool at_first() const { return cursor + offset <= 1; }
    bool at_last() const { return cursor + offset >= total; }
    void back() {
        --cursor;
        if (cursor < 1) {
            cursor = 1;
            --offset;
        }
    }
    void page_back() {
        if (cursor == 1) offset = std::max(offset - visible + 1, 0);
        else cursor = 1;
    }
    void forward() {
        ++cursor;
        if (cursor > visible) {
            ++offset;
            cursor = visible;
        }
    }
    void page_forward() {
        if (cursor < visible) cursor = std::min(visible, total - offset);
        else offset = std::min(offset + visible - 1, total - visible);
    }
};

}  // namespace

int sheet_move_grid_cursor(int key, int& row, int& column, int& row_offset, int& column_offset,
                           int visible_rows, int visible_columns, int total_rows,
                           int total_columns, int wrap) {
    if (total_rows <= 0 || total_columns <= 0 || visible_rows <= 0 || visible_columns <= 0)
        return 1;
    Axis rows{row, row_offset, visible_rows, total_rows};
    Axis columns{column, column_offset, visible_columns, total_columns};
    const bool backward = key == kUp || key == kPgUp || key == kLeft || key == kCtrlLeft;
    const bool on_rows = key == kUp || key == kPgUp || key == kDown || key == kPgDn;
    switch (key) {
        case kHome:
            row = column = 1;
            row_offset = column_offset = 0;
            return 0;
        case kEnd:
            row_offset = std::max(total_rows - visible_rows, 0);
            column_offset = std::max(total_columns - visible_columns, 0);
            row = std::min(visible_rows, total_rows);
            column = std::min(visible_columns, total_columns);
            return 0;
        case kUp: case kPgUp: case kDown: case kPgDn:
        case kLeft: case kCtrlLeft: case kRight: case kCtrlRight:
            break;
        default:
            return 1;
    }
    Axis& axis = on_rows ? rows : columns;
    Axis& other = on_rows ? columns : rows;
    const bool edge = backward ? axis.at_first() : axis.at_last();
    if (!edge) {
        const bool page = key == kPgUp || key == kPgDn || key == kCtrlLeft || key == kCtrlRight;
        if (backward) page ? axis.page_back() : axis.back();
        else page ? axis.page_forward() : axis.forward();
        return 0;
    }
    if (!wrap) return 1;
    // Past the first: the last visible place of the previous line (from the first line to
    // the last); past the last: the first place of the next line (from the last to the first).
    if (backward) {
        if (other.at_first()) {
            other.offset = std::max(other.total - other.visible, 0);
            other.cursor = std::min(other.visible, other.total);
        } else {
            other.back();
        }
        axis.offset = std::max(axis.total - axis.visible, 0);
        axis.cursor = std::min(axis.visible, axis.total);
    } else {
        if (other.at_last()) {
            other.offset = 0;
            other.cursor = 1;
        } else {
            other.forward();
        }
        axis.offset = 0;
        axis.cursor = 1;
    }
    return 0;
}

}  // namespace modlib
