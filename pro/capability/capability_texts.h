// What the capability screens and sheets share: their message line, the rule rows of the
// sheets, and the line of the specification limits in the sheets' titles.
#pragma once

#include <string>

#include "pro/capability/capability_settings.h"

namespace process {

class ResultSheet;

// The last screen row, where the capability screens talk to the user.
int capability_message_row();
// The text from column 6 of the message line in the bar colour (72 cells cleared first).
void show_capability_message(const char* text);

// A capability screen's frame: `height` rows, a separator on row 3, the title at row 2 from
// the column and the session's job header right-aligned to end at column 78.
void draw_capability_frame(int height, int title_column, const char* title);

// One real of the capability screens edited in place until lower < value <= upper
// (" too small " or " too large " on the message line otherwise): 0 stored and shown in the
// field colour, 1 after Esc (the old value shown again).
int capability_option_value(int row, int column, int width, float& value, float lower, float upper);

// The 4-byte pattern FFFFFFFC of a separator row's cells.
float rule_value();
// Row r's label a rule of `length` horizontal box characters.
void set_rule_label(ResultSheet& sheet, int r, int length);

// "Specifications: Lower=  ...  Nominal=  ...  Upper=" (or the one-sided forms) with the
// values, 62 characters.
std::string specification_line(const CapabilitySettings& s, SpecLimits limits);

}  // namespace process
