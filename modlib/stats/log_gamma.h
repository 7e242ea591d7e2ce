// The natural logarithm of the gamma function.
#pragma once

namespace modlib {

// ln Γ(x) for x > 0 (absolute error about 2e-10); x not above 0, where the series does not
// hold, gives +infinity.
void log_gamma(double x, double& result);

}  // namespace modlib
