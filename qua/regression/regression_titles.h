// The regression equation as the chart summary and the chart title it: " Regression
// Equation:", Y's name, "=", the chart's intercept, "+", its slope, "*" and X's name, every
// run of blanks reduced to one.
#pragma once

namespace qua {

// The first `length` characters of the equation's line (blank-padded) into `out`.
void regression_equation(char* out, int length);

}  // namespace qua
