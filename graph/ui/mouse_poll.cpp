// Mouse motion counts and button presses turned into key words.
#include "graph/ui/mouse_poll.h"

#include "graph/ui/delay.h"
#include "graph/ui/ui_keys.h"
#include "host/headless.h"
#include "host/keyboard.h"
#include "host/mouse.h"

namespace graph_ui {
namespace {

constexpr int kMickeysPerArrow = 40;
constexpr int kClickWindowHundredths = 33;

struct MouseKeys {
    bool present = false;
    int16_t horizontal = 0;  // mickeys not yet turned into arrows
    int16_t vertical = 0;
    bool clicked = false;    // a single click was made; its cell:
    int click_column = 0, click_row = 0;
};
MouseKeys g_mouse;

// An arrow when the count reaches 40 mickeys either way; the count keeps the remainder.
uint16_t arrow_of(int16_t& count, uint16_t forward, uint16_t back) {
    if (count >= kMickeysPerArrow) {
        count = int16_t(count - kMickeysPerArrow);
        return forward;
    }
    if (count <= -kMickeysPerArrow) {
        count = int16_t(count + kMickeysPerArrow);
        return back;
    }
    return 0;
}

// The arrow of the motion counted so far, horizontal first, or 0.
uint16_t motion_arrow() {
    if (uint16_t arrow = arrow_of(g_mouse.horizontal, kKeyRight, kKeyLeft)) return arrow;
    return arrow_of(g_mouse.vertical, kKeyDown, kKeyUp);
}

int16_t add_clamped(int16_t count, int16_t motion) {
    int sum = count + motion;
    return int16_t(sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum);
}

// The presses of a button since the last look; the place of the last one is kept as the
// cell of a click.
uint16_t presses(int button) {
    uint16_t count = 0, held = 0;
    int x = 0, y = 0;
    host::mouse_press_info(button, count, x, y, held);
    if (count > 0) {
        g_mouse.click_column = x / 8;
        g_mouse.click_row = y / 8;
    }
    return count;
}

// Takes in the mouse reports that came during the click window. A terminal delivers them
// all at the next look; a key script holds them as items of its own, taken one by one.
void take_reports_of_window() {
    if (!host::screen_is_headless()) {
        host::input_pump_for_mouse();
        return;
    }
    host::ScriptItem item;
    while (host::headless_peek(item) && item.kind == host::ScriptItem::kMouse)
        host::input_pump_for_mouse();
}

uint16_t click_word(uint16_t left, uint16_t right) {
    if (left && right) return kMouseBoth;
    if (left == 2) return kMouseLeftDouble;
    if (left) return kMouseLeft;
    if (right == 2) return kMouseRightDouble;
    if (right) return kMouseRight;
    return 0;
}

}  // namespace

void init_mouse() {
    int buttons = 0;
    g_mouse = MouseKeys{};
    g_mouse.present = host::mouse_reset(buttons);
}

bool mouse_present() { return g_mouse.present; }

uint16_t poll_mouse() {
    int16_t dx = 0, dy = 0;
    host::mouse_motion(dx, dy);
    g_mouse.horizontal = add_clamped(g_mouse.horizontal, dx);
    g_mouse.vertical = add_clamped(g_mouse.vertical, dy);
    if (uint16_t arrow = motion_arrow()) return arrow;
    uint16_t left = presses(0), right = presses(1);
    if (left == 0 && right == 0) return 0;
    delay_hundredths(kClickWindowHundredths);
    take_reports_of_window();
    left = uint16_t(left + presses(0));
    right = uint16_t(right + presses(1));
    const uint16_t word = click_word(left, right);
    if (word == kMouseLeft || word == kMouseRight) g_mouse.clicked = true;
    return word;
}

bool last_click_cell(int& column, int& row) {
    if (!g_mouse.clicked) return false;
    column = g_mouse.click_column;
    row = g_mouse.click_row;
    return true;
}

}  // namespace graph_ui
