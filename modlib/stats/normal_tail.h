// Tail areas of the standard normal distribution.
#pragma once

#include <cstdint>

namespace modlib {

// P(Z > z) when upper is non-zero, P(Z < z) when it is 0; absolute error about 1e-7.
void normal_tail_p(float z, uint8_t upper, float& result);

}  // namespace modlib
