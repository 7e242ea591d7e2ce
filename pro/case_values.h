// The value of one variable in a case that read_case has read: in the file's precision as an
// 8-byte real, or none when it is the variable's missing-data code, a special value, or
// beyond 1e30 in magnitude.
#pragma once

#include <cstdint>

#include "modlib/core/data/data_file.h"

namespace process {

constexpr double kLargestCaseValue = 1.0e30;

// True with the value of the variable (1-based) of the case buffer (V0 then the values);
// false when the value is missing.
bool case_value(const uint8_t* case_buffer, int variable, double& value);

// read_case for a pass that needs no case names: the name that read_case puts into the
// output line is taken out of it again.
modlib::CaseRead read_case_unnamed(int32_t case_number, uint8_t* case_buffer);

// How many times the case counts in a data pass that honours weights: its weight rounded up
// when weighting is on and the weight is 2 or more, else once; never more than `most`.
int uses_of_case(int most);

}  // namespace process
