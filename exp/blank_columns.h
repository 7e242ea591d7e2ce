// The box of the design sheets' options that asks for the number of blank response columns
// after the factor columns.
#pragma once

#include <cstdint>

namespace design {

// Offers the count brought into 1 .. most (at least 1) and takes an entry of 0 .. most,
// asking again after any other; true with the count set, false after Esc (count unchanged).
bool enter_blank_columns(int16_t& count, int most);

}  // namespace design
