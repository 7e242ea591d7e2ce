// The mouse driver's state.
#include "host/mouse.h"

#include <unistd.h>

#include <algorithm>

#include "host/headless.h"
#include "host/keyboard.h"
#include "host/terminal.h"
#include "host/video.h"

namespace host {
namespace {

struct ButtonCounts {
    uint16_t presses = 0, releases = 0;
    int press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

struct MouseState {
    int x = 320, y = 100;
    uint16_t buttons = 0;
    int32_t mickeys_x = 0, mickeys_y = 0;
    int shown = -1;
    int last_feed_x = -1, last_feed_y = -1;  // pixels of the last report
    ButtonCounts counts[3];
};
MouseState m;

// Driver button bit of a button number: 0 left (1), 1 right (2), 2 middle (4).
constexpr uint16_t kButtonBit[3] = {1, 2, 4};

int16_t take_clamped(int32_t& v) {
    int32_t r = std::clamp<int32_t>(v, -32768, 32767);
    v = 0;
    return int16_t(r);
}

}  // namespace

bool mouse_reset(int& buttons) {
    buttons = 0;
    if (!screen_is_headless()) {
        if (terminal_dialect() == TerminalDialect::kLinuxConsole || !isatty(1)) return false;
        terminal_start();
        terminal_set_mouse_reports(true);
    }
    m.x = kScreenColumns * 8 / 2;
    m.y = video_rows() * 8 / 2;
    m.mickeys_x = m.mickeys_y = 0;
    m.shown = -1;
    for (ButtonCounts& c : m.counts) c = ButtonCounts{};
    buttons = 2;
    return true;
}

void mouse_show() {
    if (m.shown < 0) ++m.shown;
}
void mouse_hide() { --m.shown; }
bool mouse_pointer_shown() { return m.shown >= 0; }

void mouse_status(int& x, int& y, uint16_t& buttons) {
    input_pump_for_mouse();
    x = m.x;
    y = m.y;
    buttons = m.buttons;
}

void mouse_motion(int16_t& dx, int16_t& dy) {
    input_pump_for_mouse();
    dx = take_clamped(m.mickeys_x);
    dy = take_clamped(m.mickeys_y);
}

namespace {

// The count of presses or releases of a button and where the last one was; the count is
// cleared.
void button_event_info(int button, uint16_t ButtonCounts::*count_of, int ButtonCounts::*x_of,
                       int ButtonCounts::*y_of, uint16_t& count, int& x, int& y,
                       uint16_t& buttons) {
    input_pump_for_mouse();
    count = 0;
    x = m.x;
    y = m.y;
    buttons = m.buttons;
    if (button < 0 || button > 2) return;
    ButtonCounts& c = m.counts[button];
    count = c.*count_of;
    if (count) {
        x = c.*x_of;
        y = c.*y_of;
    }
    c.*count_of = 0;
}

}  // namespace

void mouse_press_info(int button, uint16_t& count, int& x, int& y, uint16_t& buttons) {
    button_event_info(button, &ButtonCounts::presses, &ButtonCounts::press_x,
                      &ButtonCounts::press_y, count, x, y, buttons);
}

void mouse_release_info(int button, uint16_t& count, int& x, int& y, uint16_t& buttons) {
    button_event_info(button, &ButtonCounts::releases, &ButtonCounts::release_x,
                      &ButtonCounts::release_y, count, x, y, buttons);
}

void mouse_set_position(int x, int y) {
    m.x = std::clamp(x, 0, kScreenColumns * 8 - 1);
    m.y = std::clamp(y, 0, video_rows() * 8 - 1);
}

void mouse_feed(int column, int row, uint16_t buttons) {
    int x = std::clamp(column, 0, kScreenColumns - 1) * 8;
    int y = std::clamp(row, 0, kMaxScreenRows - 1) * 8;
    if (m.last_feed_x >= 0) {
        m.mickeys_x += x - m.last_feed_x;
        m.mickeys_y += y - m.last_feed_y;
    } else {
        m.mickeys_x += x - m.x;
        m.mickeys_y += y - m.y;
    }
    m.last_feed_x = x;
    m.last_feed_y = y;
    m.x = x;
    m.y = y;
    for (int b = 0; b < 3; ++b) {
        bool was = m.buttons & kButtonBit[b], now = buttons & kButtonBit[b];
        if (now && !was) {
            ++m.counts[b].presses;
            m.counts[b].press_x = x;
            m.counts[b].press_y = y;
        } else if (was && !now) {
            ++m.counts[b].releases;
            m.counts[b].release_x = x;
            m.counts[b].release_y = y;
        }
    }
    m.buttons = uint16_t(buttons & 7);
}

}  // namespace host
