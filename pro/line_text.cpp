// Texts built in the report output line.
#include "pro/line_text.h"

#include <cstring>

#include "modlib/core/output/number_format.h"
#include "modlib/core/output/number_text.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"

namespace process {

using namespace modlib;

void line_text(int column, const char* text) {
    put_output_text(int16_t(column), int16_t(std::strlen(text)), text);
}

void line_text_n(int column, int length, const char* text) {
    put_output_text(int16_t(column), int16_t(length), text);
}

void line_real(int column, int width, float value) {
    int16_t c = int16_t(column);
    put_real_auto(value, int16_t(width), c, kFlagOutputLine);
}

void line_integer(int column, int width, int32_t value) {
    int16_t c = int16_t(column), written = 0;
    format_integer(value, int16_t(width), written, c, kFlagOutputLine);
}

namespace {

// The first characters of the line, which is blank again afterwards.
std::string take_line(int width) {
    std::string text(output_line().text, size_t(width < 0 ? 0 : width));
    clear_output_line();
    return text;
}

}  // namespace

std::string real_text(float value, int width) {
    clear_output_line();
    line_real(1, width, value);
    return take_line(width);
}

std::string fixed_text(float value, int width, int decimals) {
    clear_output_line();
    int16_t column = 1, written = 0;
    put_real_formatted(value, int16_t(width), int16_t(decimals), written, column, kFlagOutputLine);
    return take_line(width);
}

std::string integer_text(int32_t value, int width) {
    clear_output_line();
    line_integer(1, width, value);
    return take_line(width);
}

void line_copy(char* out, int length) {
    std::memcpy(out, output_line().text, size_t(length));
    clear_output_line();
}

}  // namespace process
