// Placing and editing labels, free texts and marks on the display with the keyboard: the
// graphics cursor loop that picks a point, the label editor, the mark editor and the
// "Delete mark no." dialog.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace graph_see {

// Cursor steps: coarse (a character cell of size 0) or fine (a pixel); Ins toggles.
struct CursorSteps {
    bool fine = false;
    int x() const;
    int y() const;
};

// Moves the graphics cursor from (x, y) until Enter or the right button (0) or a key that
// types a character (that key) accepts the point.
uint16_t position_cursor(int& x, int& y, CursorSteps& steps);

// A new label (kind 0) or free text (kind 1): at most 11 of them.
void new_label(uint8_t kind);
// The label that context byte 70 names, put into editing at its place.
void edit_caught_label();

void new_mark();
void delete_mark();

}  // namespace graph_see
