// J. D. Beasley and S. G. Springer, "Algorithm AS 111: The percentage points of the normal
// distribution", Applied Statistics 26 (1977) 118-121.
#include "modlib/stats/inverse_normal.h"

#include <cmath>

namespace modlib {
namespace {

constexpr double kSplit = static_cast<double>(0.42f);  // held in single precision

constexpr double kA0 = 2.50662823884;
constexpr double kA1 = -18.61500062529;
constexpr double kA2 = 41.39119773534;
constexpr double kA3 = -25.44106049637;
constexpr double kB1 = -8.47351093090;
constexpr double kB2 = 23.08336743743;
constexpr double kB3 = -21.06224101826;
constexpr double kB4 = 3.13082909833;
constexpr double kC0 = -2.78718931138;
constexpr double kC1 = -2.29796479134;
constexpr double kC2 = 4.85014127135;
constexpr double kC3 = 2.32121276858;
constexpr double kD1 = 3.54388924762;
constexpr double kD2 = 1.63706781897;

}  // namespace

void inverse_normal(double p, int16_t& fault, double& result) {
    fault = 0;
    result = 0.0;
    // Written so that a NaN p is refused too.
    if (!(p > 0.0 && p < 1.0)) {
        fault = 1;
        return;
    }
    const double q = p - 0.5;
    if (std::fabs(q) <= kSplit) {
        const double r = q * q;
        result = q * (((kA3 * r + kA2) * r + kA1) * r + kA0) /
                 ((((kB4 * r + kB3) * r + kB2) * r + kB1) * r + 1.0);
        return;
    }
    double r = q > 0.0 ? 1.0 - p : p;
    if (r <= 0.0) {  // p within rounding of 1
        fault = 1;
        return;
    }
    r = std::sqrt(-std::log(r));
    result = (((kC3 * r + kC2) * r + kC1) * r + kC0) / ((kD2 * r + kD1) * r + 1.0);
    if (q < 0.0) result = -result;
}

}  // namespace modlib
