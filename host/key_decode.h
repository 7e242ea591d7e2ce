// Terminal input bytes to keys and mouse reports. Table-driven: each escape sequence a
// terminal sends is an entry (sequence, key, modifiers) in the table of its dialect; xterm's
// modifier parameter ("ESC [1;5H" is Ctrl-Home) and an Esc in front (Alt) apply to every
// entry. A lone Esc cannot be told from the start of a sequence by its bytes: the caller
// decodes with `complete` false while more bytes may come, and with `complete` true once the
// short Esc timeout has passed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

enum class TerminalDialect : uint8_t { kXterm, kLinuxConsole };

struct KeyDecoderConfig {
    TerminalDialect dialect = TerminalDialect::kXterm;
    uint8_t erase = 0x7F;  // the byte the terminal sends for Backspace
};

struct DecodedInput {
    enum Kind : uint8_t { kKey, kMouse, kScrollLock, kIgnored };
    Kind kind = kIgnored;
    uint16_t word = 0;        // kKey: the BIOS key word
    uint8_t modifiers = 0;    // kKey: KeyModifier bits that were held
    // kMouse: a cell (0-based), the button (0 left, 1 middle, 2 right, 3 none), whether
    // it went down (else up), and whether this is a motion report.
    int column = 0, row = 0;
    uint8_t button = 3;
    bool press = false;
    bool motion = false;
};

// Decodes the first key or report in [p, p + n). Returns the bytes it takes; 0 when they
// may still be the start of a longer sequence and `complete` is false. With `complete`
// true and n > 0 the result is at least 1 (a lone Esc is the key Esc).
size_t decode_input(const uint8_t* p, size_t n, bool complete, const KeyDecoderConfig& config,
                    DecodedInput& out);

}  // namespace host
