// Where the screen layer's waits take their keys from. The module's key reader (with
// macros and the command file) is installed here when it exists; until then the keys come
// straight from the BIOS keyboard in the same two-step form: the character, and for an
// extended key 0 followed by the scan code on the next call.
#pragma once

#include <cstdint>

namespace modlib {

struct ScreenKeyHooks {
    // One key byte in the two-step form.
    uint8_t (*get_key)() = nullptr;
    // The command-file error exit after a beep (records the error and ends a batch run).
    void (*mark_command_file_error)() = nullptr;
    // Reads pending mouse events until none is left (when a mouse is present).
    void (*drain_mouse)() = nullptr;
};

ScreenKeyHooks& screen_key_hooks();

// One key byte through the installed reader, else from the BIOS keyboard.
uint8_t screen_get_key();

// One key: result 0 for a character (its code in key_word), 2 for Esc (27), 1 for an
// extended key (its scan code in key_word).
int read_key_code(uint16_t& key_word);

// Removes every waiting key, then drains the mouse. With a headless screen the key
// script stands for keys typed when they are awaited, so nothing is waiting to remove.
void flush_input();

}  // namespace modlib
