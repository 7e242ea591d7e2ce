// Typed numbers of the process module's screens: a real edited in place until it passes the
// screen's own check, whose refusal stands on the message row.
#pragma once

#include <functional>

namespace process {

struct RealEntry {
    int row = 0;
    int column = 0;        // where the typed text starts
    int width = 10;        // cells of the field, its end marker included
    int message_row = 0;   // where refusals are shown (at the check column)
    bool keep_cell_before = false;  // the cell before the field is not cleared
};

// The refusal's 12-character text for a value, or nullptr when it is taken.
using RealCheck = std::function<const char*(float)>;

// The field and the cell before it cleared, the value edited until the check takes it: true
// with the value stored, false after Esc (the value unchanged).
bool edit_real(const RealEntry& entry, float& value, const RealCheck& check);

// A variable of the open data file by its number in a 4-character field at (row, column),
// F10 offering the names, typed again until it is one of the file's (" TOO  LARGE " or
// " TOO  SMALL " on the message row): false after Esc.
bool enter_variable_number(int row, int column, int message_row, int16_t& variable);

}  // namespace process
