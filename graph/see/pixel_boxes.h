// The pixels under an object being edited on the display: saved before it is drawn, put
// back when it moves or the edit is cancelled, dropped when the edit is accepted.
#pragma once

#include <cstdint>

namespace graph_see {

struct SavedBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t area = 0;  // 0: nothing saved
};

// A failure of the kit's pixel operations ends the program with its error.
void save_box(SavedBox& box, int x1, int y1, int x2, int y2);
void restore_box(SavedBox& box);
void drop_box(SavedBox& box);

}  // namespace graph_see
