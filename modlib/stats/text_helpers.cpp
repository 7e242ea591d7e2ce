// Blank handling and copying of fixed-width texts.
#include "modlib/stats/text_helpers.h"

#include <cstring>

namespace modlib {
namespace {

constexpr int16_t kNameLength = 8;

bool blank_or_control(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

void append_text(char* destination, const char* source, int16_t length, int16_t& position) {
    if (length < 1) return;
    std::memmove(destination + (position - 1), source, static_cast<size_t>(length));
    position = static_cast<int16_t>(position + length);
}

void next_char(int16_t& position, const char* text, char& character) {
    character = text[position - 1];
    position = static_cast<int16_t>(position + 1);
}

void squeeze_text(char* text, int16_t length) {
    int32_t out = 0;
    for (int32_t i = 0; i < length; ++i)
        if (text[i] != ' ') text[out++] = text[i];
    for (; out < length; ++out) text[out] = ' ';
}

void squeeze_name(char* name) { squeeze_text(name, kNameLength); }

void right_justify_name(char* name) {
    int32_t out = kNameLength;
    for (int32_t i = kNameLength - 1; i >= 0; --i)
        if (name[i] != ' ') name[--out] = name[i];
    while (out > 0) name[--out] = ' ';
}

void collapse_blanks(char* text, int16_t length) {
    int32_t end = length;  // one past the last character that is neither blank nor control
    while (end > 0 && blank_or_control(text[end - 1])) --end;
    int32_t out = 0;
    for (int32_t i = 0; i < end; ++i) {
        if (text[i] == ' ' && out > 0 && text[out - 1] == ' ') continue;
        text[out++] = text[i];
    }
    for (; out < end; ++out) text[out] = ' ';
}

}  // namespace modlib
