// Small text pieces of the robust-design screens, sheets and reports.
#pragma once

#include <string>

namespace design {

// The first n characters without their trailing blanks and NULs.
std::string trimmed_text(const char* text, int n);

// The text blank-filled (or cut) to n characters into the field.
void set_field_text(char* field, int n, const std::string& text);

}  // namespace design
