// The link between the key reader and the menus and fields.
#include "modlib/screen/key_reader_link.h"

#include "modlib/screen/machine_services.h"

namespace modlib {
namespace {

// Keeps one shared record of pointers to the key reader's flags, backed by local bytes so that
// callers can read or set them before a reader is installed.
uint8_t local_mouse_used = 0;
uint8_t local_read_new_key = 1;
uint8_t local_interactive = 1;

}  // namespace

KeyReaderLink& key_reader_link() {
    static KeyReaderLink link = [] {
        KeyReaderLink l;
        l.mouse_used = &local_mouse_used;
        l.read_new_key = &local_read_new_key;
        l.interactive = &local_interactive;
        return l;
    }();
    return link;
}

int16_t& session_key_word() {
    static int16_t word = 0;
    return word;
}

bool key_came_from_mouse() {
    const uint8_t* used = key_reader_link().mouse_used;
    // A flag pointer set to null counts as a key from the keyboard.
    return used && *used != 0;
}

uint16_t read_raw_key() {
    auto f = key_reader_link().read_key_or_mouse;
    return f ? f() : read_keyboard();
}

}  // namespace modlib
