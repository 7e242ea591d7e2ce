// The text cores of the number writers: a real or an integer laid out in a field of a
// character buffer, with the format flags, the exponent and star forms, rounding with
// carry and the fixed marks of the special values. The field writers (number_format.h)
// put these texts into the output line, a scratch text or the screen.
#pragma once

#include <cstdint>

namespace modlib {

// Format flags of the number-format record.
constexpr uint8_t kFlagSign = 0x01;              // "+" before values that are not negative
constexpr uint8_t kFlagPointIfFraction = 0x02;   // no point (and no decimals) for whole values
constexpr uint8_t kFlagLeftAligned = 0x04;       // field not blanked, no leading blanks
constexpr uint8_t kFlagAutoDecimals = 0x08;      // below 1: as many decimals as fit
constexpr uint8_t kFlagScreen = 0x10;            // also on the screen (the screen's writers)
constexpr uint8_t kFlagOutputLine = 0x20;        // into the output line at the running column
constexpr uint8_t kFlagTrailingBlank = 0x40;     // one blank after the number
constexpr uint8_t kFlagLeadingZeros = 0x80;      // leading zeros instead of blanks

// Results of the cores besides the point position.
constexpr int kResultInteger = -1;
constexpr int kResultExponent = -2;       // exponent form or a field of stars
constexpr int kResultSmallExponent = -3;  // exponent form of a small number (or stars there)

// Significant digits of a 4-byte real.
constexpr int kSingleDigits = 7;

// The number a 4-byte real stands for: the double nearest to its value rounded to 7
// significant digits (2.675f, held as 2.6749999523..., is 2.675). Every writer converts
// 4-byte reals through it, so that reports, fields and the results sheet show one number.
double single_as_decimal(float value);

// A real to format: an ordinary number, or a special value by its code (1 to 999). A
// 4-byte real keeps its own value beside x (its seven digits), so that a tie those digits
// make is settled by the value itself: every number is rounded once.
struct RealValue {
    double x = 0.0;
    int special = 0;
    bool single = false;
    float single_value = 0.0f;
};
RealValue real_from_single(float value);  // through single_as_decimal
RealValue real_from_double(double value);

struct RealTextFormat {
    int width = 0;
    int decimals = 0;
    int precision = 14;           // significant digits of the conversion (at most 20)
    uint8_t flags = 0;            // 01h, 02h, 04h, 08h and 80h are used
    bool small_exponent = false;  // small numbers may take the exponent form
};

struct NumberText {
    int length = 0;  // characters the text takes from the field's start
    int result = 0;  // point position (1-based) or one of the results above; 0 otherwise
};

// The field is `width` characters at `field` and holds what is there already (a left-aligned
// text does not blank it). Widths are clamped to 0 .. kMaxNumberField.
constexpr int kMaxNumberField = 255;
NumberText format_real_text(const RealValue& value, const RealTextFormat& format, char* field);
// Flags 01h and 04h are used. A value that does not fit is written as a real (exponent form
// or stars).
NumberText format_integer_text(int64_t value, int width, uint8_t flags, char* field);

// The character that special code 4 repeats: the reports' horizontal rule. The box character
// set owner sets it when the printer settings choose the graphic or the plain set.
void set_number_rule_character(char c);
char number_rule_character();

}  // namespace modlib
