// The distribution kernels of the operating characteristic curves: the upper regularised
// incomplete gamma function (the Poisson probabilities of the C and U charts) with its
// series and continued fraction, and the probability integral of the studentized range
// (the R chart), after algorithm AS 190.
#pragma once

#include <cstdint>

namespace qua {

// Q(a, x) = 1 - P(a, x) = Γ(a, x) / Γ(a); for whole a the probability that a Poisson
// variable of mean x is at most a - 1. The missing value for x < 0, a not above 0 or a
// failed evaluation; 1 for x = 0.
float incomplete_gamma_q(double a, double x);

// P(a, x) by its series and Q(a, x) by its continued fraction (a above 0), each of at most
// 300 terms, with ln Γ(a). The series gives P = 0 for x = 0 and fault 1 for x below 0 or
// when it does not settle (P then unset); the fraction is meant for x from a + 1 on and
// gives fault 1, with Q from its last term, when it does not settle. Else fault 0.
void gamma_p_series(double& p, double a, double x, double& log_gamma_a, int16_t& fault);
void gamma_q_fraction(double& q, double a, double x, double& log_gamma_a, int16_t& fault);

// The probability that the range of r standard normal observations, divided by an
// independent estimate of sigma on v degrees of freedom, is at most q; above 120 degrees of
// freedom the range itself. Fault 1 (result 0) for v below 1 or r below 2.
float studentized_range_p(double q, double v, int r, int16_t& fault);

}  // namespace qua
