// Chart helpers of the process module's charts: title texts and the Y axes' named scale
// values of the graph description, and trailing zeros of scale texts. (The case name of a
// sample comes from the data file, modlib::read_case_name.)
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace process {

// Exactly `length` characters (at most 80) into the title's text with a NUL behind them,
// blanks included; a length of 0 leaves the title unchanged.
void put_title_text(const char* text, int length, modlib::TitleRecord& title);

// The value and its 8-character name into the first empty slot of the right (left) Y
// axis's scale table, whose scale values then show as texts; nothing when all 36 slots are
// taken.
void add_right_scale_label(float value, const char* name8);
void add_left_scale_label(float value, const char* name8);

// From the 7th character backwards every "0" becomes a blank, up to the first other
// character.
void blank_trailing_zeros(char* text7);

}  // namespace process
