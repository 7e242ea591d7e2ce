// The mouse as a source of keys: the driver services the library uses, the mouse state
// (present, used for the last key, the pointer position of the last motion key, the
// double-click wait and the sensitivity), and the mapping of clicks and motion onto keys:
// left chooses (Space), right accepts (Enter), both mean Esc, double clicks page, motion
// moves the cursor.
#pragma once

#include <cstdint>

namespace modlib {

struct MouseState {
    uint8_t present = 0;             // the reset found a mouse
    uint8_t used = 0;                // the last key came from the mouse
    int previous_x = 0, previous_y = 0;  // pixels, where the last motion key was made
    int32_t double_click_wait = 5000;    // polls (tens digit of the tone and mouse digits x 1000)
    int16_t sensitivity = 5;             // hundreds digit, 1 to 9, both axes
    // The cell of the single click (left or right) that made the last key.
    uint8_t click_waiting = 0;
    int16_t click_row = 0, click_column = 0;
    // Settings the terminal has no use for (it draws its own pointer over the whole
    // screen); kept so that a caller reads back what it set.
    int16_t exclusion[4] = {};           // left, top, right, bottom pixels
    int16_t double_speed_threshold = 64; // mickeys per second
    int16_t limits[4] = {0, 0, 639, 199};  // minimum x, y and maximum x, y
    uint16_t screen_mask = 0xFFFF, cursor_mask = 0x7700;
};

MouseState& mouse_state();

// Driver reset: 0 when a mouse is present (the state records it and the pointer position
// becomes the previous one), 1 when none is.
int reset_mouse();
void show_mouse_pointer();
void hide_mouse_pointer();
// Reads what the mouse has pending (positions and button counts) so that none of it turns
// into a key later.
void drain_mouse_events();
// The driver reset without the hardware (the same here), position and buttons, motion
// counters since the last call, presses of a button since the last call.
int software_reset_mouse();
void mouse_position(int& x, int& y, uint16_t& buttons);
void mouse_motion_counters(int16_t& dx, int16_t& dy);
void mouse_button_presses(int button, uint16_t& count, int& x, int& y, uint16_t& buttons);
void set_mouse_exclusion_area(int left, int top, int right, int bottom);
void set_mouse_double_speed(int mickeys_per_second);
void set_mouse_horizontal_limits(int minimum, int maximum);
void set_mouse_vertical_limits(int minimum, int maximum);
// The text pointer: screen mask FFFFh and cursor mask 7700h.
void set_mouse_text_pointer();

// The key word of a pointer motion from (previous_x, previous_y) to (x, y) at sensitivity
// s, or 0 when the motion is too small: the scan code of Right, Left, Up or Down in the
// high byte.
uint16_t motion_key(int previous_x, int previous_y, int x, int y, int sensitivity);

// True when the last key came from the mouse.
bool key_came_from_mouse();

// The cell of the single click that made the last key: false when the last key came from
// the keyboard or was no single click.
bool last_click_cell(int& row, int& column);

// A key word from the mouse, or 0 when nothing happened. A single click on a registered
// item that is not highlighted (pointed_items.h) is the extended key kScanPointedItem, so
// long as no entry field is being edited.
uint16_t mouse_to_key();

}  // namespace modlib
