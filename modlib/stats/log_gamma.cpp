// C. Lanczos, "A precision approximation of the gamma function", J. SIAM Numerical Analysis
// Ser. B 1 (1964) 86-96, in the six-term form of W. H. Press et al., Numerical Recipes
// (Cambridge University Press, 1986), chapter 6, routine GAMMLN.
#include "modlib/stats/log_gamma.h"

#include <cmath>
#include <limits>

namespace modlib {
namespace {

constexpr double kCoefficients[6] = {76.18009173,   -86.50532033,   24.01409822,
                                     -1.231739516,  0.120858003e-2, -0.536382e-5};
constexpr double kSqrtTwoPi = 2.50662827465;
constexpr double kShift = 5.5;

}  // namespace

void log_gamma(double x, double& result) {
    if (!(x > 0.0)) {
        result = std::numeric_limits<double>::infinity();
        return;
    }
    double z = x - 1.0;
    double t = z + kShift;
    t = (z + 0.5) * std::log(t) - t;
    double s = 1.0;
    for (double c : kCoefficients) {
        z += 1.0;
        s += c / z;
    }
    result = t + std::log(kSqrtTwoPi * s);
}

}  // namespace modlib
