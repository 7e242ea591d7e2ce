// C. L. Lau, "Algorithm AS 147: A simple series for the incomplete gamma integral", Applied
// Statistics 29 (1980) 113-114. The series is bounded: a case that does not settle is a
// fault.
#include <cmath>

#include "modlib/stats/chi_square.h"
#include "modlib/stats/log_gamma.h"

namespace modlib {

double incomplete_gamma_series(double x, double a, int16_t& fault) {
    if (!(x > 0.0) || !(a > 0.0)) {
        fault = kGammaFaultArgument;
        return 0.0;
    }
    double lg = 0.0;
    modlib::log_gamma(a + 1.0, lg);
    const double f = std::exp(a * std::log(x) - lg - x);
    if (f == 0.0) {
        fault = kGammaFaultUnderflow;
        return 0.0;
    }
    // The terms grow while b is below x, then fall off: a bound well beyond x.
    const double limit = 1000.0 + 20.0 * x;
    double term = 1.0, sum = 1.0, b = a;
    for (double n = 0; n < limit; ++n) {
        b += 1.0;
        term *= x / b;
        sum += term;
        if (term / sum <= 1.0e-6) {
            fault = 0;
            return sum * f;
        }
    }
    fault = kGammaFaultNoConvergence;
    return 0.0;
}

}  // namespace modlib
