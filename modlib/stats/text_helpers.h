// Text helpers on fixed-width, blank-padded texts (no terminator).
#pragma once

#include <cstdint>

namespace modlib {

// Copies length characters of source into destination from the 1-based position and
// advances the position past them. A length below 1 does nothing.
void append_text(char* destination, const char* source, int16_t length, int16_t& position);

// character := text at the 1-based position; the position advances by one.
void next_char(int16_t& position, const char* text, char& character);

// Removes the blanks of an 8-character name (or of a text of the given length),
// left-justifies the rest and fills with blanks.
void squeeze_name(char* name);
void squeeze_text(char* text, int16_t length);

// Moves the non-blank characters of an 8-character name to its right end, in order, with
// blanks in front.
void right_justify_name(char* name);

// Within the text up to its last character that is neither a blank nor a control
// character, each run of blanks keeps one blank; the blanks taken out go to the end of
// that part, so the trailing blanks and control characters stay where they are.
void collapse_blanks(char* text, int16_t length);

}  // namespace modlib
