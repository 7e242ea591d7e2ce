// The screen in graphics mode. While the display workstation is in graphics mode the
// terminal shows its picture instead of the text screen: as sixel graphics where the
// terminal answers the device attributes request with attribute 4 (asked once for all the
// programs on the terminal), else in character cells with the picture's texts as text.
// After the first picture only what changed is sent. Leaving graphics mode clears the
// terminal and draws the text screen again in full, unless the terminal has already been
// given back. Headless (and in a terminal session with QRX_GRAPH_PNG=DIR) every key wait
// saves the picture as a PNG file.
#pragma once

#include <string>

namespace host {

void graphics_mode_enter();
void graphics_mode_leave();
bool graphics_mode_active();

// Shows the picture when it changed (video_refresh calls this in graphics mode); at most
// about 60 times a second unless forced.
void graphics_refresh(bool force);
// The next refresh sends the whole picture.
void graphics_invalidate();

// Writes the display's picture as a PNG file, whole or not at all: 0, or a negative DOS
// error (-2 when no display is open).
int graphics_save_png(const std::string& name);
// A key is awaited in a terminal session: with QRX_GRAPH_PNG=DIR the picture goes to
// DIR/graphics-N.png.
void graphics_key_wait();

// The point of the picture (pixels from its top-left corner) that the terminal shows in
// the text cell (column and row from 0): in the character cells of the picture, or under
// the sixel image (a key script's cells are those of the full 80 by 30 grid). False
// outside graphics mode or outside the picture.
bool graphics_point_at_cell(int column, int row, int& x, int& y);

}  // namespace host
