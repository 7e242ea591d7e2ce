// Texts and numbers on the modules' screens at a place: in the current colour, reals with as
// many decimals as fit the width (a missing value as blanks), reals with fixed decimals, and
// integers right-aligned; and the same in the field colour, the normal colour after them.
#pragma once

#include <cstdint>

namespace modlib {

void show_real_auto(int row, int column, float value, int width);
void show_real_fixed(int row, int column, float value, int width, int decimals);
void show_integer(int row, int column, int32_t value, int width);
void write_at(int row, int column, const char* text);

void write_field_text(int row, int column, const char* text);
void write_field_real(int row, int column, float value, int width);
void write_field_integer(int row, int column, int32_t value, int width);

// The decimals that the value takes in `width` characters when written with as many as
// fit (the digits before the point counted as the report writers count them).
int fitting_decimals(float value, int width);

// The same texts for a caller's buffer: `width` characters, no terminator.
void real_auto_text(float value, int width, char* out);
void integer_text(int32_t value, int width, char* out);

}  // namespace modlib
