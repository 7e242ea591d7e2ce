// The line-drawing characters of printed reports (BoxCharSet): the graphic set of code
// page 437 or a plain one, chosen from the printer character-set word.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modlib {

constexpr int kBoxChars = 20;

struct [[gnu::packed]] BoxCharSet {
    uint8_t graphic;            // 1 graphic set, 0 plain set
    uint8_t chars[kBoxChars];   // position p (1 to 20) is chars[p - 1]
};
static_assert(sizeof(BoxCharSet) == 21);
static_assert(offsetof(BoxCharSet, chars) == 1);

BoxCharSet& box_char_set();
// Character p (1 to 20) of the current set; a blank for other positions.
uint8_t box_char(int position);

// The graphic set when the printer character-set word is 2, else the plain set.
void apply_display_settings();

// Clears the output line and fills its columns 1 to n with the horizontal rule.
void put_rule_in_line(int n);

}  // namespace modlib
