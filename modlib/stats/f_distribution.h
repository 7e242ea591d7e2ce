// Upper-tail probabilities of the F and chi-square distributions.
#pragma once

#include <cstdint>

namespace modlib {

// P(F' > F) for F' with (df1, df2) degrees of freedom; 1.0 when df1 or df2 is not above 0
// or F is not above 0.
void f_distribution_p_long(int32_t df1, int32_t df2, float f, float& result);

// The same for real degrees of freedom: kNotComputable when F is below 0 or a degree of
// freedom rounds to less than 1; the missing value when an argument is missing (or any
// other NaN). df2 is capped at 32000 and both are truncated to whole numbers.
void f_distribution_p(float f, float df1, float df2, float& result);

// P(X > chi_square) for X chi-square with df degrees of freedom, taken as the F tail of
// chi_square / df with (df, 32000) degrees of freedom. 1.0 when df is not above 0 or the F
// tail cannot be formed (chi_square below 0); the missing value for a missing argument.
void chi_square_p(float chi_square, int16_t df, float& result);

}  // namespace modlib
