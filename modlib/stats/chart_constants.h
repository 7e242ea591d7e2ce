// The constants and small kernels of the control charts that the chart module and the
// process-analysis module share: the table of d2 and d3, the bias factor c4 of the sample
// standard deviation, the test of a plotted value against its control limits, the critical
// value of the F distribution and the print width of an integer.
#pragma once

#include <cstdint>

namespace modlib {

// d2(n), the expected range of n normal observations in sigmas, for n = 2 to 25, then
// d3(n), the standard deviation of that range.
struct D2D3Table {
    float value[48];
};
const D2D3Table& d2d3_table();

constexpr int kMinRangeN = 2;
constexpr int kMaxRangeN = 25;

// Table look-ups; n is held in 2..25.
float d2(int n);
float d3(int n);

// c4(n) = sqrt(2 / (n - 1)) * exp(ln Γ(n/2) - ln Γ((n - 1)/2)) for n above 1 (n may be an
// average sample size); 0 for n not above 1.
float c4_factor(float n);

// 1 when the value is present and lies strictly below a present lower limit or strictly
// above a present upper limit (a value on a limit is within it); else 0.
int outside_limits(float value, float lcl, float ucl);

// The F value whose upper-tail probability with (df1, df2) degrees of freedom is alpha,
// searched to within 1E-6 of alpha; the missing value when 2,000 steps do not settle.
float f_critical_value(float alpha, int16_t df1, int16_t df2);

// Characters that n takes when printed: its digits, and the sign of a negative number.
int16_t integer_print_width(int32_t n);

}  // namespace modlib
