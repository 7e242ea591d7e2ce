// Clicks, double clicks and motion of the mouse turned into key words.
#include "modlib/ui/screen/mouse_keys.h"

#include <cstdlib>

#include "host/clock.h"
#include "host/key_words.h"
#include "host/headless.h"
#include "host/keyboard.h"
#include "host/mouse.h"
#include "host/video.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/pointed_items.h"

namespace modlib {
namespace {

using host::kKeyEnter;
using host::kKeyEsc;
using host::kKeyPgDn;
using host::kKeyPgUp;
using host::kKeySpace;

uint16_t buttons_now() {
    int x, y;
    uint16_t buttons;
    host::mouse_status(x, y, buttons);
    return uint16_t(buttons & 3);
}

// True while more mouse reports can come: a headless script that goes on with something
// other than a mouse event, or a key typed meanwhile, ends a wait for the buttons (the
// buttons count as released then), so that a wait never hangs.
bool mouse_can_change() {
    if (host::key_peek() >= 0) return false;
    if (host::screen_is_headless()) {
        host::ScriptItem item;
        return host::headless_peek(item) && item.kind == host::ScriptItem::kMouse;
    }
    host::input_wait();
    return true;
}

// Waits until the buttons differ from `held`; the new buttons.
uint16_t wait_for_change(uint16_t held) {
    for (;;) {
        uint16_t now = buttons_now();
        if (now != held) return now;
        if (!mouse_can_change()) return 0;
    }
}

void wait_for_release() {
    uint16_t now = buttons_now();
    while (now != 0) now = wait_for_change(now);
}

uint16_t single_click_key(uint16_t buttons) {
    return buttons == 1 ? kKeySpace : buttons == 2 ? kKeyEnter : kKeyEsc;
}

uint16_t double_click_key(uint16_t buttons) {
    return buttons == 1 ? kKeyPgDn : buttons == 2 ? kKeyPgUp : kKeyEsc;
}

uint16_t click_key(uint16_t buttons) {
    for (;;) {
        uint16_t now = wait_for_change(buttons);
        if (now == 3 && buttons != 3) {
            buttons = 3;
            wait_for_release();
        } else if (now != 0) {
            buttons = now;  // another button: start again with it
            continue;
        }
        // Released: a second press within the double-click wait makes a double click. The
        // wait is a time here (a tenth of a millisecond a poll: 5000 polls are half a
        // second), since polling the terminal takes no time at all.
        bool restarted = false;
        const long long deadline = host::steady_milliseconds() + mouse_state().double_click_wait / 10;
        for (;;) {
            uint16_t again = buttons_now();
            if (again == 0) {
                const long long left = deadline - host::steady_milliseconds();
                if (left <= 0 || !host::input_wait_for(int(left))) break;
                if (host::key_peek() >= 0) break;  // a key ends the wait
                if (host::screen_is_headless() && !mouse_can_change()) break;
                continue;
            }
            if (again == buttons) {
                wait_for_release();
                return double_click_key(buttons);
            }
            if (again == 3) {
                buttons = 3;
                wait_for_release();
                continue;
            }
            buttons = again;
            restarted = true;
            break;
        }
        if (!restarted) return single_click_key(buttons);
    }
}

}  // namespace

MouseState& mouse_state() {
    static MouseState state;
    return state;
}

int reset_mouse() {
    int buttons = 0;
    auto& m = mouse_state();
    m.present = host::mouse_reset(buttons) ? 1 : 0;
    m.used = 0;
    if (m.present) {
        // The pointer goes to the middle cell; a query here would take the next report.
        m.previous_x = host::kScreenColumns / 2 * 8;
        m.previous_y = host::video_rows() / 2 * 8;
        host::mouse_set_position(m.previous_x, m.previous_y);
    }
    return m.present ? 0 : 1;
}

void show_mouse_pointer() {
    if (mouse_state().present) host::mouse_show();
}

void hide_mouse_pointer() {
    if (mouse_state().present) host::mouse_hide();
}

bool key_came_from_mouse() { return mouse_state().used != 0; }

bool last_click_cell(int& row, int& column) {
    const auto& m = mouse_state();
    if (!m.click_waiting || !m.used) return false;
    row = m.click_row;
    column = m.click_column;
    return true;
}

void drain_mouse_events() {
    auto& m = mouse_state();
    // Headless, the script's mouse events stand for input made when it is awaited, so
    // none is pending.
    if (!m.present || host::screen_is_headless()) return;
    uint16_t held = 0, count = 0;
    int x, y;
    for (int button = 0; button < 3; ++button) {
        host::mouse_press_info(button, count, x, y, held);
        host::mouse_release_info(button, count, x, y, held);
    }
    int16_t dx, dy;
    host::mouse_motion(dx, dy);
    host::mouse_status(m.previous_x, m.previous_y, held);
}

int software_reset_mouse() { return reset_mouse(); }

void mouse_position(int& x, int& y, uint16_t& buttons) { host::mouse_status(x, y, buttons); }

void mouse_motion_counters(int16_t& dx, int16_t& dy) { host::mouse_motion(dx, dy); }

void mouse_button_presses(int button, uint16_t& count, int& x, int& y, uint16_t& buttons) {
    host::mouse_press_info(button, count, x, y, buttons);
}

void set_mouse_exclusion_area(int left, int top, int right, int bottom) {
    auto& m = mouse_state();
    m.exclusion[0] = int16_t(left);
    m.exclusion[1] = int16_t(top);
    m.exclusion[2] = int16_t(right);
    m.exclusion[3] = int16_t(bottom);
}

void set_mouse_double_speed(int mickeys_per_second) {
    mouse_state().double_speed_threshold = int16_t(mickeys_per_second);
}

void set_mouse_horizontal_limits(int minimum, int maximum) {
    auto& m = mouse_state();
    m.limits[0] = int16_t(minimum < maximum ? minimum : maximum);
    m.limits[2] = int16_t(minimum < maximum ? maximum : minimum);
}

void set_mouse_vertical_limits(int minimum, int maximum) {
    auto& m = mouse_state();
    m.limits[1] = int16_t(minimum < maximum ? minimum : maximum);
    m.limits[3] = int16_t(minimum < maximum ? maximum : minimum);
}

void set_mouse_text_pointer() {
    auto& m = mouse_state();
    m.screen_mask = 0xFFFF;
    m.cursor_mask = 0x7700;
}

uint16_t motion_key(int previous_x, int previous_y, int x, int y, int sensitivity) {
    int s = sensitivity < 1 ? 1 : sensitivity > 9 ? 9 : sensitivity;
    int dx = (previous_x - x) / (3 * s * s);
    int dy = (previous_y - y) / (s * s);
    if (dx == 0 && dy == 0) return 0;
    uint8_t scan;
    if (dx <= 0)
        scan = std::abs(dy) < -dx ? host::kScanRight : dy > 0 ? host::kScanUp : host::kScanDown;
    else
        scan = std::abs(dy) < dx ? host::kScanLeft : dy <= 0 ? host::kScanDown : host::kScanUp;
    return uint16_t(scan << 8);
}

uint16_t mouse_to_key() {
    auto& m = mouse_state();
    int x, y;
    uint16_t buttons;
    host::mouse_status(x, y, buttons);
    buttons &= 3;
    m.click_waiting = 0;
    if (buttons != 0) {
        const uint16_t key = click_key(buttons);
        // The click made its key where the pointer stands: motion counts from there on.
        m.previous_x = x;
        m.previous_y = y;
        if (key != kKeySpace && key != kKeyEnter) return key;
        m.click_waiting = 1;
        m.click_row = int16_t(y / 8 + 1);
        m.click_column = int16_t(x / 8 + 1);
        // Inside an entry field a click is the key it always was.
        if (entry_field_state().field_text == nullptr &&
            pointed_item_at(m.click_row, m.click_column) == PointedItem::kItem)
            return uint16_t(kScanPointedItem << 8);
        return key;
    }
    uint16_t key = motion_key(m.previous_x, m.previous_y, x, y, m.sensitivity);
    if (key == 0) return 0;
    // The terminal reports absolute cells, so the motion is measured from where the last
    // motion key was made rather than from a re-centred pointer.
    m.previous_x = x;
    m.previous_y = y;
    return key;
}

}  // namespace modlib
