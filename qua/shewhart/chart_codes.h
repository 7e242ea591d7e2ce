// The sample codes of a chart definition: the code window over the definitions' one list
// (its text kept between calls), the codes taken into the sample code table.
#pragma once

#include <cstdint>

namespace qua {

// The window over the coding variable, at most `capacity` codes from 1 to 999. 0 with the
// codes in the sample code table, 1 on Esc (the table empty).
int enter_chart_codes(int16_t variable, int16_t capacity);

}  // namespace qua
