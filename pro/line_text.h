// Texts built column by column in the report output line, as the printed reports, the
// charts' titles and the result tables' labels are: texts, reals in the reports' automatic
// format and whole numbers at 1-based columns, and the line copied out when it is done.
#pragma once

#include <cstdint>
#include <string>

namespace process {

void line_text(int column, const char* text);
// The first `length` characters of the text.
void line_text_n(int column, int length, const char* text);
void line_real(int column, int width, float value);
// Right-aligned in `width` columns.
void line_integer(int column, int width, int32_t value);
// The value in the reports' automatic format, `width` characters (blank when missing).
std::string real_text(float value, int width);
// The value with `decimals` decimals, right-aligned in `width` characters.
std::string fixed_text(float value, int width, int decimals);
// The whole number right-aligned in `width` characters.
std::string integer_text(int32_t value, int width);
// The first `length` characters of the line into `out`; the line is blank afterwards.
void line_copy(char* out, int length);

}  // namespace process
