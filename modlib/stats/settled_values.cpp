// Sums of squares and differences settled where rounding alone moved them.
#include "modlib/stats/settled_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modlib {
namespace {

// Far above what double arithmetic on centred values loses (some 1E-15 of the total), far
// below any sum of squares or difference that data of 4-byte values can give.
constexpr double kSumOfSquaresRounding = 1.0e-9;
constexpr double kMeanRounding = 1.0e-12;

}  // namespace

double settled_sum_of_squares(double ss, double total) {
    if (ss >= 0.0) return ss;
    if (ss >= -kSumOfSquaresRounding * std::fabs(total)) return 0.0;
    return std::numeric_limits<double>::quiet_NaN();
}

double settled_difference(double a, double b) {
    const double d = a - b;
    return std::fabs(d) <= kMeanRounding * std::max(std::fabs(a), std::fabs(b)) ? 0.0 : d;
}

}  // namespace modlib
