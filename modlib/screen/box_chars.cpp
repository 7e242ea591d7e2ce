// The two sets of report line characters.
#include "modlib/screen/box_chars.h"

#include <cstring>

#include "modlib/output/output_line.h"
#include "modlib/session/session_block.h"

namespace modlib {
namespace {

constexpr uint8_t kGraphic[kBoxChars] = {0xDA, 0xC3, 0xC0, 0xBF, 0xB4, 0xD9, 0xC2,
                                         0xC1, 0xC5, 0xB3, 0xC4, 0xCD, 0xFE, 0x7F,
                                         0xB2, ' ', ' ', ' ', ' ', ' '};
constexpr uint8_t kPlain[kBoxChars] = {'+', '+', '+', '+', '+', '+', '+', '+', '+', '|',
                                       '-', '=', '*', '+', '#', ' ', ' ', ' ', ' ', ' '};
constexpr int kRulePosition = 11;

}  // namespace

BoxCharSet& box_char_set() {
    static BoxCharSet set = [] {
        BoxCharSet s{};
        s.graphic = 1;
        std::memcpy(s.chars, kGraphic, kBoxChars);
        return s;
    }();
    return set;
}

uint8_t box_char(int position) {
    return position >= 1 && position <= kBoxChars ? box_char_set().chars[position - 1] : ' ';
}

void apply_display_settings() {
    bool graphic = session_block().printer_words[kPrinterCharacterSetWord] == 2;
    auto& set = box_char_set();
    set.graphic = graphic ? 1 : 0;
    std::memcpy(set.chars, graphic ? kGraphic : kPlain, kBoxChars);
}

void put_rule_in_line(int n) {
    auto& line = output_line();
    std::memset(line.text, ' ', sizeof line.text);
    if (n > kOutputLineColumns) n = kOutputLineColumns;
    for (int c = 0; c < n; ++c) line.text[c] = char(box_char(kRulePosition));
}

}  // namespace modlib
