// Numbers on the modules' screens through the report writers' number formats.
#include "modlib/ui/screen/screen_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/output/number_format.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/text_screen.h"

namespace modlib {
namespace {

constexpr int kMaxWidth = 40;

// The scratch text's first `width` characters into `out`.
void take_scratch(int width, char* out) {
    std::memcpy(out, modlib::number_scratch_text(), size_t(width));
}

}  // namespace

int fitting_decimals(float value, int width) {
    // As put_real_auto: the sign takes the room of one digit.
    const float m = value >= 0.0f ? value : std::max(10.0f, -10.0f * value);
    int digits = 1;
    if (m >= 1.0e9f) digits = width;
    else if (m > 0.0f) digits = std::max(1, int(std::trunc(std::log10(m))) + 1);
    return std::max(0, width - digits);
}

void real_auto_text(float value, int width, char* out) {
    width = std::clamp(width, 1, kMaxWidth);
    std::memset(out, ' ', size_t(width));
    if (modlib::single_not_missing(value) == 0) return;
    int16_t column = 1;
    modlib::put_real_auto(value, int16_t(width), column, 0);
    take_scratch(width, out);
}

void integer_text(int32_t value, int width, char* out) {
    width = std::clamp(width, 1, kMaxWidth);
    int16_t written = 0, column = 1;
    modlib::format_integer(value, int16_t(width), written, column, 0);
    take_scratch(width, out);
}

void show_real_auto(int row, int column, float value, int width) {
    char text[kMaxWidth];
    real_auto_text(value, width, text);
    modlib::write_text_at(row, column, std::clamp(width, 1, kMaxWidth), text);
}

void show_real_fixed(int row, int column, float value, int width, int decimals) {
    width = std::clamp(width, 1, kMaxWidth);
    int16_t written = 0, at = 1;
    modlib::put_real_formatted(value, int16_t(width), int16_t(decimals), written, at, 0);
    char text[kMaxWidth];
    take_scratch(width, text);
    modlib::write_text_at(row, column, width, text);
}

void show_integer(int row, int column, int32_t value, int width) {
    char text[kMaxWidth];
    integer_text(value, width, text);
    modlib::write_text_at(row, column, std::clamp(width, 1, kMaxWidth), text);
}

void write_at(int row, int column, const char* text) {
    modlib::write_text_at(row, column, int(std::strlen(text)), text);
}

void write_field_text(int row, int column, const char* text) {
    modlib::set_colour_field();
    write_at(row, column, text);
    modlib::set_colour_normal();
}

void write_field_real(int row, int column, float value, int width) {
    modlib::set_colour_field();
    show_real_auto(row, column, value, width);
    modlib::set_colour_normal();
}

void write_field_integer(int row, int column, int32_t value, int width) {
    modlib::set_colour_field();
    show_integer(row, column, value, width);
    modlib::set_colour_normal();
}

}  // namespace modlib
