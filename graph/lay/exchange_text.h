// The text exchange files of plot data ("*.dat"): numbers in the "%g" notation, separated
// by commas or blanks, one row of the sheet a line; -9999 stands for a missing value.
// Values are written with the digits they need to read back as the same value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graph_lay {

constexpr float kExchangeMissing = -9999.0f;
// A value as it is written: three blanks and the number, or the missing value's text.
void append_exchange_value(std::string& out, float value);
constexpr const char* kExchangeLineEnd = "\r\n";

// The values of the text in file order, -9999 given as the missing value. 0, or the
// number (from 1) of the first line holding something that is not a number.
int parse_exchange_text(std::string_view text, std::vector<float>& values);

}  // namespace graph_lay
