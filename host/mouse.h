// The mouse driver's state, fed by the terminal's mouse reports (or the key script's
// <Mouse> items): position in pixels (8 per column and per row), buttons (1 left, 2 right,
// 4 middle), motion counters in mickeys (one per pixel), press and release counts.
#pragma once

#include <cstdint>

namespace host {

// Reset: false when no mouse can report (the Linux console, no terminal); otherwise the
// pointer goes to the middle of the screen, counters are cleared, the pointer is hidden,
// reports are switched on, and `buttons` is 2.
bool mouse_reset(int& buttons);
// The pointer's show counter (shown at 0 and above); the terminal draws its own pointer.
void mouse_show();
void mouse_hide();
bool mouse_pointer_shown();

// Position and buttons held (interrupt 33h service 3).
void mouse_status(int& x, int& y, uint16_t& buttons);
// Mickeys moved since the last call (service 0Bh); clears them.
void mouse_motion(int16_t& dx, int16_t& dy);
// Presses (releases) of a button (0 left, 1 right, 2 middle) since the last call, with the
// position of the last one and the buttons held now (services 5 and 6); clears the count.
void mouse_press_info(int button, uint16_t& count, int& x, int& y, uint16_t& buttons);
void mouse_release_info(int button, uint16_t& count, int& x, int& y, uint16_t& buttons);
// Moves the pointer (service 4).
void mouse_set_position(int x, int y);

// Input side: the pointer is at a cell with these buttons held.
void mouse_feed(int column, int row, uint16_t buttons);

}  // namespace host
