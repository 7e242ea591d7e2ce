// W. H. Press, B. P. Flannery, S. A. Teukolsky, W. T. Vetterling, Numerical Recipes: The Art
// of Scientific Computing (Cambridge University Press, 1986), chapter 6, routines BETAI
// and BETACF: the continued fraction for the incomplete beta function, used on the side of
// x where it converges fast.
#include "modlib/stats/incomplete_beta.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "modlib/stats/log_gamma.h"
#include "modlib/stats/result_markers.h"

namespace modlib {
namespace {

constexpr int kMaxSteps = 5000;
constexpr double kTolerance = static_cast<double>(3.0e-7f);  // held in single precision

bool is_missing_double(double v) { return std::bit_cast<uint64_t>(v) == kMissingBits8; }

}  // namespace

void beta_fraction(double a, double b, double x, double& result) {
    const double qab = a + b;
    const double qap = a + 1.0;
    const double qam = a - 1.0;
    double am = 1.0;
    double bm = 1.0;
    double az = 1.0;
    double bz = 1.0 - qab * x / qap;
    for (int m = 1; m <= kMaxSteps; ++m) {
        const double em = m;
        const double tem = em + em;
        double d = em * (b - em) * x / ((qam + tem) * (a + tem));
        const double ap = az + d * am;
        const double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((qap + tem) * (a + tem));
        const double app = ap + d * az;
        const double bpp = bp + d * bz;
        if (bpp == 0.0 || !std::isfinite(bpp)) break;
        const double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1.0;
        if (std::fabs(az - aold) < kTolerance * std::fabs(az)) {
            result = az;
            return;
        }
    }
    result = missing_double();
}

void incomplete_beta(double a, double b, double x, double& result) {
    if (!(x >= 0.0 && x <= 1.0) || !(a > 0.0) || !(b > 0.0)) {
        result = 1.0;
        return;
    }
    double factor = 0.0;
    if (x != 0.0 && x != 1.0) {
        double lg_ab = 0.0;
        double lg_a = 0.0;
        double lg_b = 0.0;
        log_gamma(a + b, lg_ab);
        log_gamma(a, lg_a);
        log_gamma(b, lg_b);
        factor = std::exp(lg_ab - lg_a - lg_b + a * std::log(x) + b * std::log(1.0 - x));
    }
    double fraction = 0.0;
    if (x < (a + 1.0) / (a + b + 2.0)) {
        beta_fraction(a, b, x, fraction);
        result = is_missing_double(fraction) ? 1.0 : factor * fraction / a;
    } else {
        beta_fraction(b, a, 1.0 - x, fraction);
        result = is_missing_double(fraction) ? 1.0 : 1.0 - factor * fraction / b;
    }
}

}  // namespace modlib
