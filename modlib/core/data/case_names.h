// The name of a case as the data file stores it beside the case's values.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kCaseNameLength = 20;

// The first 20 characters of the case's name; blanks when the number is outside the file
// or the file has no case names. A failed read reports the read error and rewinds the file.
void read_case_name(int32_t case_number, char name[kCaseNameLength]);

}  // namespace modlib
