// The number reader: integers and reals parsed from a text field (1-based positions), with
// its own result codes and the range checks of the kind of number asked for.
#pragma once

#include <cstdint>
#include <string>

namespace modlib {

// Kinds of number.
constexpr int kKindByte = 1;    // 8-bit integer, at most 127 in magnitude
constexpr int kKindShort = 2;   // 16-bit integer, at most 32,767 in magnitude
constexpr int kKindLong = 3;    // 32-bit integer
constexpr int kKindSingle = 4;  // 4-byte real, at most 3.0E38 in magnitude
constexpr int kKindDouble = 5;  // 8-byte real

// Parse flags.
constexpr uint8_t kParseAbsoluteEnd = 0x01;  // end is a position in the text, else position + end
constexpr uint8_t kParseInteger = 0x02;      // a "." ends the number
constexpr uint8_t kParseSkipBlanks = 0x04;   // blanks before the number are skipped
constexpr uint8_t kParseExponent = 0x08;     // an exponent may follow a real
constexpr uint8_t kParseSkipAny = 0x10;      // any characters before the number are skipped
constexpr uint8_t kParseToEnd = 0x20;        // the position is set to the end after reading

// Results.
constexpr int16_t kParsed = 0;
constexpr int16_t kParseEndReached = -1;       // no number before the end
constexpr int16_t kParseBadCharacter = -2;     // a character other than a number's first
constexpr int16_t kParseBadAfterSign = -3;     // nothing, or no digits, after the sign
constexpr int16_t kParseIntegerTooLarge = -4;  // past 2,147,483,647
constexpr int16_t kParseRealTooLarge = -5;     // digits past 1.7E308
constexpr int16_t kParseNoExponent = -6;       // no digits after "E" or its sign
constexpr int16_t kParseExponentRange = -7;    // exponent above 308 in magnitude
constexpr int16_t kParseScaledTooLarge = -8;   // the exponent takes the value past 1.7E308

// Parses the text from `position` to the end (inclusive) and stores the number in *value as
// the kind's type (int8_t, int16_t, int32_t, float, double). A value beyond the kind's limit
// sets overflow and is not stored; so do results -4, -5 and -8. ok: parsed and stored.
// `position` comes back at the character that ended the number (or where an error was
// found), or at the end with kParseToEnd.
int16_t read_number_text(int kind, uint8_t flags, void* value, int16_t& position,
                         const char* text, int16_t end, bool& ok, bool& overflow);

// 0.digits * 10^exponent10 (digits: decimal digits only) as the double nearest to it; false
// when it passes the range of doubles.
bool nearest_double(const std::string& digits, long exponent10, double& out);

// A 16-bit or 32-bit integer from columns start .. start + length - 1 of the output line
// (parse flags 2Fh); true when a value was stored.
bool read_short_at(int16_t& value, int16_t length, int16_t start_column);
bool read_long_at(int32_t& value, int16_t start_column, int16_t length);

// A 32-bit integer (parse flags 0Fh).
int16_t read_long_value(int32_t& value, int16_t& position, const char* text, int16_t end,
                        bool& ok, bool& overflow);
// A 4-byte real (kind byte 0: *value is a float) or an 8-byte real (a double); flags 0Dh.
int16_t read_real_value(void* value, int16_t& position, const char* text, int16_t end,
                        uint8_t kind_byte, bool& ok, bool& overflow);

}  // namespace modlib
