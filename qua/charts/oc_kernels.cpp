// The incomplete gamma function by its series below a + 1 and its continued fraction above
// (300 terms each, settled at a relative change of 3.0E-7); the studentized range after Lund
// and Lund, "Algorithm AS 190: Probabilities and upper quantiles for the studentized range",
// Applied Statistics 32 (1983) 204-210, with the published constants: the range's density as
// a sum over the largest observation, and for finite degrees of freedom a second sum over
// the logarithm of the sigma estimate, both working outwards from their midpoints until the
// terms fall below the truncation limits.
#include "qua/charts/oc_kernels.h"

#include <algorithm>
#include <cmath>

#include "modlib/stats/log_gamma.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/normal_tail.h"

namespace qua {
namespace {

constexpr int kMostTerms = 300;
constexpr double kSettled = 3.0e-7;

// AS 190's constants.
constexpr double kNodeStep = 0.45;
constexpr double kCutJ = 0.00003;
constexpr double kCutK = 0.0001;
constexpr double kInfiniteDf = 120.0;
constexpr double kCv1 = 0.193064705;
constexpr double kCv2 = 0.293525326;
constexpr double kCvMax = 0.39894228;
constexpr double kCv[4] = {0.318309886, -0.00268132716, 0.00347222222, 0.0833333333};
constexpr int kJMin = 3, kJMax = 15, kKMin = 7, kKMax = 15;

double upper_normal(double z) {
    float p = 0.0f;
    modlib::normal_tail_p(float(z), 1, p);
    return p;
}

}  // namespace

void gamma_p_series(double& p, double a, double x, double& log_gamma_a, int16_t& fault) {
    modlib::log_gamma(a, log_gamma_a);
    fault = 0;
    if (x == 0.0) {
        p = 0.0;
        return;
    }
    if (x < 0.0) {
        fault = 1;
        return;
    }
    double ap = a, del = 1.0 / a, sum = del;
    for (int n = 1; n <= kMostTerms; ++n) {
        ap += 1.0;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * kSettled) {
            p = sum * std::exp(a * std::log(x) - x - log_gamma_a);
            return;
        }
    }
    fault = 1;
}

void gamma_q_fraction(double& q, double a, double x, double& log_gamma_a, int16_t& fault) {
    modlib::log_gamma(a, log_gamma_a);
    fault = 0;
    double g_old = 0.0, g = 0.0, a0 = 1.0, a1 = x, b0 = 0.0, b1 = 1.0, f = 1.0;
    const double front = std::exp(a * std::log(x) - x - log_gamma_a);
    for (int n = 1; n <= kMostTerms; ++n) {
        const double an = n, ana = an - a;
        a0 = (a1 + a0 * ana) * f;
        b0 = (b1 + b0 * ana) * f;
        a1 = x * a0 + an * f * a1;
        b1 = x * b0 + an * f * b1;
        if (a1 == 0.0) continue;
        f = 1.0 / a1;
        g = b1 * f;
        if (std::fabs((g - g_old) / g) < kSettled) {
            q = front * g;
            return;
        }
        g_old = g;
    }
    fault = 1;
    q = front * g;
}

float incomplete_gamma_q(double a, double x) {
    if (!(a > 0.0) || !(x >= 0.0) || !std::isfinite(a) || !std::isfinite(x)) return modlib::missing_real();
    double value = 0.0, log_gamma_a = 0.0;
    int16_t fault = 0;
    if (x < a + 1.0) {
        gamma_p_series(value, a, x, log_gamma_a, fault);
        value = 1.0 - value;
    } else {
        gamma_q_fraction(value, a, x, log_gamma_a, fault);
    }
    if (fault != 0 || !std::isfinite(value)) return modlib::missing_real();
    return float(std::clamp(value, 0.0, 1.0));
}

float studentized_range_p(double q, double v, int r, int16_t& fault) {
    fault = v < 1.0 || r < 2 ? 1 : 0;
    if (q <= 0.0 || fault == 1) return 0.0f;
    // The nodes over the largest observation, centred on the log of r.
    const double rr = r;
    const double g = kNodeStep * std::pow(rr, -0.2);
    const double g_mid = 0.5 * std::log(rr);
    const double r1 = rr - 1.0;
    double c = std::log(rr * g * kCvMax);
    double h = 0.0;
    const bool finite = v <= kInfiniteDf;
    if (finite) {
        // The nodes over the log of the sigma estimate, and its density's constant.
        h = kNodeStep / std::sqrt(v);
        const double v2 = 0.5 * v;
        if (v == 1.0) c = kCv1;
        else if (v == 2.0) c = kCv2;
        else c = std::sqrt(v2) * kCv[0] / (1.0 + ((kCv[1] / v2 + kCv[2]) / v2 + kCv[3]) / v2);
        c = std::log(c * rr * g * h);
    }
    // Row values kept between the rows: q·e^(hj) and v·(hj + 1/2 - e^(2hj) / 2), j = ±1..15.
    double qw[2 * kJMax] = {}, vw[2 * kJMax] = {};
    bool known[2 * kJMax] = {};
    double sum = 0.0, pk1 = 1.0, pk2 = 1.0;
    double g_step = g;
    for (int k = 1; k <= kKMax; ++k) {
        g_step -= g;
        // Each row k > 1 is taken at +g_step, then at -g_step; the centre row once.
        do {
            g_step = -g_step;
            const double gk = g_mid + g_step;
            double pk = 0.0;
            if (!(pk2 <= kCutK && k > kKMin)) {
                const double w0 = c - 0.5 * gk * gk;
                const double pz = upper_normal(gk);
                double x = upper_normal(gk - q) - pz;
                if (x > 0.0) pk = std::exp(w0 + r1 * std::log(x));
                if (finite) {
                    for (int side = 0; side < 2; ++side) {
                        const double hs = side == 0 ? h : -h;
                        for (int j = 1; j <= kJMax; ++j) {
                            const int jj = side * kJMax + j - 1;
                            if (!known[jj]) {
                                const double hj = hs * j;
                                const double ehj = std::exp(hj);
                                qw[jj] = q * ehj;
                                vw[jj] = v * (hj + 0.5 - 0.5 * ehj * ehj);
                                known[jj] = true;
                            }
                            double pj = 0.0;
                            x = upper_normal(gk - qw[jj]) - pz;
                            if (x > 0.0) pj = std::exp(w0 + vw[jj] + r1 * std::log(x));
                            pk += pj;
                            if (pj <= kCutJ && (j + side * kJMax > kJMin || k > kKMin)) break;
                        }
                    }
                }
            }
            sum += pk;
            if (k > kKMin && pk <= kCutK && pk1 <= kCutK) return float(std::clamp(sum, 0.0, 1.0));
            pk2 = pk1;
            pk1 = pk;
        } while (g_step > 0.0);
    }
    return float(std::clamp(sum, 0.0, 1.0));
}

}  // namespace qua
