// The number writers: integers and reals into fixed-width fields of the output line or of a
// scratch text, with their settings in the program's NumberFormat (or
// given), the decimals that fit a field, and the case-count display of the start panel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "modlib/core/output/number_text.h"

namespace modlib {

// One per program; the output line's writers take their settings from it.
struct [[gnu::packed]] NumberFormat {
    int16_t width;           // characters of the field
    int16_t decimals;        // digits after the point
    int16_t written;         // out: characters the last number took
    int16_t running_column;  // output-line column where the next field starts
    uint8_t flags;           // kFlag... (number_text.h)
};
static_assert(sizeof(NumberFormat) == 9);
static_assert(offsetof(NumberFormat, written) == 4);
static_assert(offsetof(NumberFormat, running_column) == 6);
static_assert(offsetof(NumberFormat, flags) == 8);

// One per program: numbers written into a caller's text.
struct [[gnu::packed]] TextFormatState {
    int16_t position;  // running position in the text (1-based)
    int16_t width;
    int16_t decimals;
};
static_assert(sizeof(TextFormatState) == 6);

NumberFormat& number_format();
TextFormatState& text_format_state();

// The scratch text that fields without flag 20h go to (from its position 1).
constexpr int kScratchTextLength = 256;
const char* number_scratch_text();

// Significant digits of the conversions.
constexpr int kPrecisionLine = 14;         // output-line and data values, format_real
constexpr int kPrecisionSheetDouble = 15;
constexpr int kPrecisionSheetSingle = kSingleDigits;

// The field writer of reals: sets `written`, advances `column` with flag 20h, returns the
// layout result (point position, or kResultExponent / kResultSmallExponent, 0 otherwise).
int16_t format_real_field(const RealValue& value, int16_t width, int16_t decimals,
                          int precision, bool small_exponent, int16_t& written,
                          int16_t& column, uint8_t flags);

// An 8-byte real with the given settings, 14 significant digits.
int16_t format_real(double value, int16_t width, int16_t decimals, int16_t& written,
                    int16_t& column, uint8_t flags);
// A 4-byte real (special values kept) with the NumberFormat.
int16_t put_real_in_line(float value);
// One value of a data file, 4 or 8 bytes as the file holds it, with the NumberFormat.
int16_t put_data_value(const void* value, int16_t value_size);
// Results-sheet cells: small numbers may take the exponent form.
int16_t put_sheet_double(double value);
int16_t put_sheet_single(float value);

// Integers: right-aligned in the width unless flag 04h; too wide ones as a real.
int16_t format_integer(int32_t value, int16_t width, int16_t& written, int16_t& column,
                       uint8_t flags);
int16_t format_short(int16_t value, int16_t width, int16_t& written, int16_t& column,
                     uint8_t flags);
int16_t put_long_in_line(int32_t value);
int16_t put_short_value(int16_t value);
// Into the caller's text at the TextFormatState's position and width (flags 02h); the
// position advances past the text. Nothing is written past text_length.
void put_short_in_line(int16_t value, char* text, int16_t text_length);

// Copies n characters of text into buffer positions column .. column + n - 1 (1-based),
// nothing when n <= 0; positions outside 1 .. buffer_length are skipped.
void put_text_at_column(const char* text, int16_t n, char* buffer, int16_t column,
                        int16_t buffer_length);

// decimals := min(decimals, the decimals that fit the width); result 1 with decimals 0
// when even the integer part does not fit, else 0. value_size is 4 or 8.
int16_t auto_decimals(const void* value, int16_t value_size, int16_t width,
                      int16_t& decimals);

}  // namespace modlib
