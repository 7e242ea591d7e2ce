// The regularised incomplete beta function I_x(a, b) and its continued fraction.
#pragma once

namespace modlib {

// I_x(a, b). x outside [0, 1], a or b not above 0, or a continued fraction that does not
// converge give 1.0.
void incomplete_beta(double a, double b, double x, double& result);

// The continued fraction of I_x(a, b), evaluated by its even and odd recurrence; the
// 8-byte missing pattern when it has not converged after 5000 steps.
void beta_fraction(double a, double b, double x, double& result);

}  // namespace modlib
