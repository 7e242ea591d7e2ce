// Results that rounding alone has moved off what exact arithmetic gives them: a sum of squares
// found by subtraction in a balanced design, and the difference of two means of the same
// values. Each is settled to its exact value (0) when the difference lies within rounding.
#pragma once

namespace modlib {

// A sum of squares found by subtraction (`total` less the other sums) in a balanced design,
// where it cannot be below 0. Rounding may take it below 0 by a few units in the last place
// of `total`; such a value is 0. One further below is no sum of squares at all: NaN, which
// the caller shows as not computable.
double settled_sum_of_squares(double ss, double total);

// a - b for two means of the same values (a level mean and the grand mean): 0 when the two
// agree to within the rounding of their running sums.
double settled_difference(double a, double b);

}  // namespace modlib
