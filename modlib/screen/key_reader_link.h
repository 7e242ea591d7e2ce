// What the menus, pick lists and entry fields share with the module's key reader: the key
// word of the last key a menu or field took, and the reader's own flags that they read or
// set. The reader points the flags at its records when it is installed; until then they
// are local: keys never come from the mouse, and the raw key source is the BIOS keyboard.
#pragma once

#include <cstdint>

namespace modlib {

struct KeyReaderLink {
    uint8_t* mouse_used = nullptr;    // 1 when the mouse made the last key
    uint8_t* read_new_key = nullptr;  // 1: the next key request reads a new key
    uint8_t* interactive = nullptr;   // 1 while the module waits for the user
    // A key word straight from the keyboard or the mouse, not through the key reader (for
    // lists that run inside it).
    uint16_t (*read_key_or_mouse)() = nullptr;
};

KeyReaderLink& key_reader_link();

// The character code or scan code of the last key; menus may rewrite it, a field that
// ends on Up or Down leaves the arrow's scan code here.
int16_t& session_key_word();

bool key_came_from_mouse();
// Raw key word through the link, else from the BIOS keyboard.
uint16_t read_raw_key();

}  // namespace modlib
