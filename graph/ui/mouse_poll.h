// The mouse of the graph programs as key words: motion becomes the arrow keys (one per 40
// mickeys, the rest kept for later polls), clicks become the mouse event words; a second
// look at the buttons a third of a second after a press tells double clicks and both
// buttons from single clicks.
#pragma once

#include <cstdint>

namespace graph_ui {

// Resets the mouse driver; a driver that answers sets the mouse-present flag.
void init_mouse();
bool mouse_present();

// One poll: an arrow key word, a mouse event word, or 0 when nothing happened.
uint16_t poll_mouse();

// The text cell (column and row from 0) where the button of the last single click (the
// word kMouseLeft or kMouseRight) was pressed; false before any such click.
bool last_click_cell(int& column, int& row);

}  // namespace graph_ui
