// The key bytes of the screen layer's waits.
#include "modlib/screen/key_source.h"

#include "host/headless.h"
#include "host/keyboard.h"

namespace modlib {
namespace {

// The scan code of the last extended key, returned by the next BIOS-backed call.
int pending_scan = -1;

uint8_t bios_key_byte() {
    if (pending_scan >= 0) {
        uint8_t scan = uint8_t(pending_scan);
        pending_scan = -1;
        return scan;
    }
    uint16_t word = host::key_wait();
    uint8_t character = uint8_t(word & 0xFF);
    // Ctrl-Break (word 0) and the E0h-prefixed keys of the extended keyboard are
    // extended keys too.
    if (character == 0 || (character == 0xE0 && (word >> 8) != 0)) {
        pending_scan = word >> 8;
        return 0;
    }
    return character;
}

}  // namespace

ScreenKeyHooks& screen_key_hooks() {
    static ScreenKeyHooks hooks;
    return hooks;
}

uint8_t screen_get_key() {
    auto& h = screen_key_hooks();
    return h.get_key ? h.get_key() : bios_key_byte();
}

int read_key_code(uint16_t& key_word) {
    uint8_t character = screen_get_key();
    if (character != 0) {
        key_word = character;
        return character == 27 ? 2 : 0;
    }
    key_word = screen_get_key();
    return 1;
}

void flush_input() {
    if (!host::screen_is_headless()) {
        while (host::key_take() >= 0) {
        }
    }
    if (auto drain = screen_key_hooks().drain_mouse) drain();
}

}  // namespace modlib
