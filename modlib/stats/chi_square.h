// Quantiles of the chi-square distribution, for the S² chart's probability limits, the variance
// sigma and the tolerance limits of a capability study: the percentage point by algorithm
// AS 91 and the incomplete gamma integral by algorithm AS 147 beneath it.
#pragma once

#include <cstdint>

namespace modlib {

// Faults of the percentage point.
constexpr int16_t kChiFaultProbability = 1;  // p outside [0.000002, 0.999998]
constexpr int16_t kChiFaultDegrees = 2;      // v not above 0
constexpr int16_t kChiFaultGamma = 3;        // the incomplete gamma integral failed
constexpr int16_t kChiFaultNoConvergence = 4;

// The chi-square value exceeded with probability p on df degrees of freedom; 1 - p is first
// held in [2E-6, 0.999998]. 0 when the percentage point reports a fault.
float chi_square_quantile(float p, int16_t df);

// AS 91: the value below which chi-square on v degrees of freedom falls with probability p;
// g is ln Γ(v/2). -1.0 with the fault set on a fault, else fault 0.
double chi_square_percentage_point(double p, double v, double g, int16_t& fault);

// Faults of the incomplete gamma integral.
constexpr int16_t kGammaFaultArgument = 1;    // x or a not above 0
constexpr int16_t kGammaFaultUnderflow = 2;   // the series' factor is 0
constexpr int16_t kGammaFaultNoConvergence = 3;

// AS 147: the regularised lower incomplete gamma integral P(a, x); 0 with the fault set on
// a fault, else fault 0.
double incomplete_gamma_series(double x, double a, int16_t& fault);

}  // namespace modlib
