// The type-ahead buffer between terminal input (or the key script) and the BIOS key calls.
#include "host/keyboard.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/display.h"
#include "host/gfx_screen.h"
#include "host/headless.h"
#include "host/interrupts.h"
#include "host/key_decode.h"
#include "host/key_words.h"
#include "host/mouse.h"
#include "host/terminal.h"
#include "host/video.h"

namespace host {
namespace {

// A lone Esc is told from the start of a sequence by this much silence after it.
constexpr long long kEscTimeoutNanoseconds = 40'000'000;
constexpr int kTypeAhead = 32;

struct KeyboardState {
    uint16_t ring[kTypeAhead] = {};
    int head = 0, count = 0;
    uint8_t pending[256] = {};
    size_t pending_len = 0;
    long long pending_since = 0;
    uint8_t held = 0;      // modifiers of the last key
    uint8_t toggles = 0;   // Scroll Lock, Insert
    uint16_t mouse_buttons = 0;
    bool mouse_event = false;
    bool input_ended = false;
    uint32_t hooked_item = UINT32_MAX;  // headless: the script item the hook last saw
    bool wait_applied_mouse = false;    // headless: input_wait applied the mouse event
};
KeyboardState k;

long long now_nanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

void note_modifiers(uint8_t modifiers, uint16_t word) {
    k.held = uint8_t(((modifiers & kModShift) ? 0x02 : 0) | ((modifiers & kModCtrl) ? 0x04 : 0) |
                     ((modifiers & kModAlt) ? 0x08 : 0));
    if (word == 0x5200) k.toggles ^= 0x80;
}

// Ctrl-C and Ctrl-Break call their interrupt handlers as they arrive, before they are
// buffered, as the keyboard interrupt did.
void call_break_hook(uint16_t word) {
    if (word == kKeyCtrlC) raise_interrupt(Interrupt::kCtrlC);
    else if (word == kKeyCtrlBreak) raise_interrupt(Interrupt::kCtrlBreak);
}

void push_key(uint16_t word, uint8_t modifiers) {
    if (display_too_small()) {
        // The key answers the notice: go on with what fits.
        display_accept_small();
        video_refresh(true);
        return;
    }
    call_break_hook(word);
    if (k.count == kTypeAhead) return;  // full, as the BIOS drops it
    k.ring[(k.head + k.count) % kTypeAhead] = word;
    ++k.count;
    note_modifiers(modifiers, word);
}

void handle(const DecodedInput& in) {
    switch (in.kind) {
        case DecodedInput::kKey: push_key(in.word, in.modifiers); break;
        case DecodedInput::kScrollLock: k.toggles ^= 0x10; break;
        case DecodedInput::kMouse: {
            static constexpr uint16_t kBit[3] = {1, 4, 2};  // left, middle, right
            if (!in.motion && in.button < 3) {
                if (in.press) k.mouse_buttons |= kBit[in.button];
                else k.mouse_buttons &= uint16_t(~kBit[in.button]);
            }
            mouse_feed(in.column, in.row, k.mouse_buttons);
            k.mouse_event = true;
            break;
        }
        case DecodedInput::kIgnored: break;
    }
}

// Decodes what the pending bytes hold; an incomplete tail waits for more bytes or the
// Esc timeout.
void decode_pending() {
    KeyDecoderConfig config;
    config.dialect = terminal_dialect();
    config.erase = terminal_erase_byte();
    size_t at = 0;
    while (at < k.pending_len) {
        bool complete = now_nanoseconds() - k.pending_since >= kEscTimeoutNanoseconds;
        DecodedInput in;
        size_t used = decode_input(k.pending + at, k.pending_len - at, complete, config, in);
        if (used == 0) break;
        handle(in);
        at += used;
    }
    std::memmove(k.pending, k.pending + at, k.pending_len - at);
    k.pending_len -= at;
    // A tail that can never complete within the buffer is taken as it stands.
    if (k.pending_len == sizeof k.pending) k.pending_since = 0;
}

void pump_terminal() {
    terminal_start();
    for (;;) {
        if (k.pending_len == sizeof k.pending) decode_pending();
        long n = terminal_read(k.pending + k.pending_len, sizeof k.pending - k.pending_len);
        if (n < 0) break;
        if (n == 0) {
            k.input_ended = true;
            break;
        }
        k.pending_len += size_t(n);
        k.pending_since = now_nanoseconds();
    }
    decode_pending();
}

int pop_key() {
    if (k.count == 0) return -1;
    uint16_t word = k.ring[k.head];
    k.head = (k.head + 1) % kTypeAhead;
    --k.count;
    return word;
}

[[noreturn]] void input_ended() {
    terminal_restore();
    std::fprintf(stderr, "no more keys: the input has ended\n");
    std::exit(3);
}

// Waits for terminal input until a key is buffered (or, with `mouse_too`, a mouse report
// came in).
void wait_terminal(bool mouse_too) {
    k.mouse_event = false;
    for (;;) {
        pump_terminal();
        if (k.count > 0 || (mouse_too && k.mouse_event)) return;
        if (k.input_ended && k.pending_len == 0) input_ended();
        video_refresh(true);
        int timeout = -1;
        if (k.pending_len > 0) {
            long long left = kEscTimeoutNanoseconds - (now_nanoseconds() - k.pending_since);
            timeout = left > 0 ? int(left / 1'000'000) + 1 : 0;
        }
        if (k.input_ended) timeout = 0;
        terminal_wait_input(timeout);
    }
}

// Headless: applies the script's non-key items at its head (all of them, or none of the
// mouse events); true with the key when one is next.
bool headless_next_key(bool apply_mouse, ScriptItem& item) {
    while (headless_peek(item)) {
        if (item.kind == ScriptItem::kKey) {
            uint32_t at = headless_position();
            if (k.hooked_item != at) {
                k.hooked_item = at;
                call_break_hook(item.word);
            }
            return true;
        }
        // A pause stays for the mouse's double-click wait to see, as its events do.
        if ((item.kind == ScriptItem::kMouse || item.kind == ScriptItem::kPause) && !apply_mouse)
            return false;
        if (item.kind == ScriptItem::kMouse) mouse_feed(item.column, item.row, item.buttons);
        else if (item.kind == ScriptItem::kScrollLock) k.toggles ^= 0x10;
        headless_take();
    }
    return false;
}

}  // namespace

uint16_t key_wait() {
    if (screen_is_headless()) {
        k.wait_applied_mouse = false;
        headless_dump_screen();
        ScriptItem item;
        if (!headless_next_key(true, item)) headless_script_ended();
        headless_take();
        note_modifiers(item.modifiers, item.word);
        return item.word;
    }
    graphics_key_wait();
    if (k.count == 0) wait_terminal(false);
    return uint16_t(pop_key());
}

int key_peek() {
    if (screen_is_headless()) {
        ScriptItem item;
        return headless_next_key(false, item) ? item.word : -1;
    }
    if (display_drawn()) video_refresh(false);
    pump_terminal();
    return k.count > 0 ? k.ring[k.head] : -1;
}

int key_take() {
    if (screen_is_headless()) {
        ScriptItem item;
        if (!headless_next_key(false, item)) return -1;
        headless_take();
        note_modifiers(item.modifiers, item.word);
        return item.word;
    }
    if (display_drawn()) video_refresh(false);
    pump_terminal();
    return pop_key();
}

void input_wait() {
    if (screen_is_headless()) {
        k.wait_applied_mouse = false;
        headless_dump_screen();
        ScriptItem item;
        if (!headless_peek(item)) headless_script_ended();
        if (item.kind != ScriptItem::kKey) {
            if (item.kind == ScriptItem::kMouse) {
                mouse_feed(item.column, item.row, item.buttons);
                // The next mouse query sees this event rather than the one after it.
                k.wait_applied_mouse = true;
            } else if (item.kind == ScriptItem::kScrollLock) {
                k.toggles ^= 0x10;
            }
            headless_take();
        }
        return;
    }
    graphics_key_wait();
    if (k.count == 0) wait_terminal(true);
}

void keyboard_feed_input(const uint8_t* bytes, size_t count) {
    size_t room = sizeof k.pending - k.pending_len;
    if (count > room) count = room;
    std::memcpy(k.pending + k.pending_len, bytes, count);
    k.pending_len += count;
    k.pending_since = now_nanoseconds();
}

uint8_t key_shift_state() {
    if (!screen_is_headless()) pump_terminal();
    return uint8_t(k.held | k.toggles);
}


bool input_wait_for(int milliseconds) {
    if (screen_is_headless()) {
        // The script has no time: what it holds next is input made meanwhile.
        ScriptItem item;
        return headless_peek(item);
    }
    pump_terminal();
    if (k.count > 0 || k.pending_len > 0) return true;
    video_refresh(true);
    return terminal_wait_input(milliseconds < 0 ? 0 : milliseconds) > 0;
}

void input_pump_for_mouse() {
    if (screen_is_headless()) {
        if (k.wait_applied_mouse) {
            k.wait_applied_mouse = false;
            return;
        }
        ScriptItem item;
        if (headless_peek(item) && item.kind == ScriptItem::kMouse) {
            mouse_feed(item.column, item.row, item.buttons);
            headless_take();
        }
        return;
    }
    pump_terminal();
}

}  // namespace host
