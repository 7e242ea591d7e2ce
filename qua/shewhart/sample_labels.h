// What names a sample in the listings and plots: the position of a sample code and the
// 8-character (or 20-character) label of a sample (a case's name, a value label or the code).
#pragma once

#include <cstdint>

namespace qua {

// The 1-based position of the first code equal to the value, 0 when none is.
void find_code_index(float value, const int16_t* codes, int16_t count, int16_t& index);

// The label of the sample whose entry of the sample-code list is `code`, blank-padded to
// `length` (8 or 20): the case's name when samples are cases with names, else the code's
// value label, else the code written as a number.
void make_sample_label(int16_t code, char* label, int length);

}  // namespace qua
