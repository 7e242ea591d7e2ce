// Quantiles of the standard normal distribution.
#pragma once

#include <cstdint>

namespace modlib {

// z with P(Z < z) = p; relative error about 1e-7 for p in [0.001, 0.999], larger in the far
// tails. p not inside (0, 1) gives fault 1 and result 0, else fault 0.
void inverse_normal(double p, int16_t& fault, double& result);

}  // namespace modlib
