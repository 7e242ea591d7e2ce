// Code page 437, the character set of the text screen: each of the 256 codes to UTF-8 and
// back. Codes 1 to 31 and 127 are the glyphs the adapter shows for them (smiley, hearts,
// arrows, the house), not control characters; code 0 shows as a blank.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// The Unicode code point shown for a code (0 gives U+0020).
char32_t cp437_to_unicode(uint8_t code);

// Writes the UTF-8 form of a code (1 to 3 bytes) and returns its length.
int cp437_to_utf8(uint8_t code, char out[4]);

// The code for a Unicode code point, or -1 when code page 437 has none. U+0000 gives 0.
int unicode_to_cp437(char32_t point);

// Decodes one UTF-8 character from [text, text + n): the number of bytes it takes, or 0
// when the bytes are not yet complete, or -1 when they are not valid UTF-8.
int utf8_decode(const uint8_t* text, size_t n, char32_t& point);

}  // namespace host
