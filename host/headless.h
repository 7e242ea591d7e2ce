// The headless screen (QRX_SCREEN=headless): keys from the script named by QRX_KEYS, the
// screen appended to the file named by QRX_SCREEN_DUMP each time a key is awaited, the
// warning tone as a line "@@ beep". A child program continues the script where its parent
// left it and appends to the same dump: the script position and the screen counter live
// in the shared system area that every program of the tree maps.
//
// Script: every character is that key (UTF-8, as code page 437), line ends are ignored,
// and names in angle brackets: <Enter> <Esc> <Tab> <BS> <Up> <Down> <Left> <Right> <Home>
// <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F12>, or a character, after any of the prefixes
// S-, C-, A- (<C-Home>, <A-F1>, <A-x>, <C-c>); <Break> for Ctrl-Break; <C-]> toggles
// Scroll Lock; <Mouse x y b> moves the mouse to column x, row y (0-based) with the buttons
// b (1 left, 2 right, 4 middle) held; <Pause> for time passing without input (it ends a
// wait for a double click); << for a "<".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// QRX_SCREEN=headless.
bool screen_is_headless();

struct ScriptItem {
    enum Kind : uint8_t { kKey, kMouse, kScrollLock, kPause };
    Kind kind = kKey;
    uint16_t word = 0;      // kKey
    uint8_t modifiers = 0;  // kKey: KeyModifier bits
    int column = 0, row = 0;
    uint16_t buttons = 0;   // kMouse
};

struct ScriptError {
    int line = 0, column = 0;  // 1-based, of the "<" that starts the bad name
    std::string name;          // the text in the brackets
};

// Parses a whole key script; false with the first bad name.
bool parse_key_script(const std::string& text, std::vector<ScriptItem>& items,
                      ScriptError& error);

// The next item of the script without taking it; false when the script is used up.
bool headless_peek(ScriptItem& item);
// Takes the item that headless_peek gave.
void headless_take();
// Index of the next item (for the break hook, which runs once per item).
uint32_t headless_position();

// Appends "@@ screen N" and the rows of video memory to the dump; in graphics mode
// "@@ graphics N FILE" instead, with the display's picture saved as the PNG file FILE
// beside the dump (named after the dump: "dump.txt" gives "dump-N.png").
void headless_dump_screen();
// The number of the next picture saved at a key wait in graphics mode (counted across the
// programs of the tree, from 1).
uint32_t next_picture_number();
// Appends "@@ beep" to the dump.
void headless_note_beep();
// The script is used up while a key is awaited: "key script ended" on stderr, exit code 3
// (the caller has dumped the screen).
[[noreturn]] void headless_script_ended();

// After a child ended with `exit_code`: when it was 3 and the key script is used up, the
// child ran out of keys, and so does this program ("key script ended", exit code 3), even
// where it would only start the next child (a loop over graph programs) without a key wait
// of its own.
void headless_end_if_child_ran_out(int exit_code);

}  // namespace host
