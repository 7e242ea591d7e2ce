// The two screens of the Hotelling T² procedure: the definition dialog (observation mode,
// variables, sample codes, the source of the standards) that ends in the data pass, and the
// procedure screen with the UCL and the outputs.
#pragma once

#include <cstdint>

namespace qua {

// 1 when the user leaves with Esc, 0 when the data pass succeeded (or ended with a
// warning, told).
int define_hotelling_chart();

// The procedure screen; 1 when the user leaves it with Esc (its only way out).
int hotelling_chart_specifications(int16_t chart_kind);

// The hot letters of the screen's menu items but the current one, in the normal colour.
void redraw_hotelling_options(const uint8_t* codes, int16_t current);

}  // namespace qua
