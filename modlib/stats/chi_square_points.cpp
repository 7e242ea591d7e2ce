// D. J. Best and D. E. Roberts, "Algorithm AS 91: The percentage points of the chi-squared
// distribution", Applied Statistics 24 (1975) 385-388. The incomplete gamma integral comes
// from AS 147 and the normal quantile from AS 111 (inverse_normal.h). The constants are held
// in single precision and the arithmetic is done in double precision; both iterations are
// bounded.
#include <algorithm>
#include <cmath>

#include "modlib/stats/chi_square.h"
#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/log_gamma.h"

namespace modlib {
namespace {

constexpr double single(float c) { return double(c); }

constexpr double kLn2 = single(0.6931471806f);
constexpr double kE = single(0.5e-6f);
constexpr double kPMin = single(0.000002f);
constexpr double kPMax = single(0.999998f);
constexpr double kC1 = single(0.01f);
constexpr double kC2 = single(0.222222f);
constexpr double kC3 = single(0.32f);
constexpr double kC4 = single(0.4f);
constexpr double kC5 = single(1.24f);
constexpr double kC6 = single(2.2f);
constexpr double kC7 = single(4.67f);
constexpr double kC8 = single(6.66f);
constexpr double kC9 = single(6.73f);
constexpr double kC10 = single(13.32f);
constexpr double kC11 = 60, kC12 = 70, kC13 = 84, kC14 = 105, kC15 = 120, kC16 = 127;
constexpr double kC17 = 140, kC18 = 175, kC19 = 210, kC20 = 252, kC21 = 264, kC22 = 294;
constexpr double kC23 = 346, kC24 = 420, kC25 = 462, kC26 = 606, kC27 = 672, kC28 = 707;
constexpr double kC29 = 735, kC30 = 889, kC31 = 932, kC32 = 966, kC33 = 1141, kC34 = 1182;
constexpr double kC35 = 1278, kC36 = 1740, kC37 = 2520, kC38 = 5040;

constexpr int kMaxIterations = 1000;

}  // namespace

double chi_square_percentage_point(double p, double v, double g, int16_t& fault) {
    if (p < kPMin || p > kPMax) {
        fault = kChiFaultProbability;
        return -1.0;
    }
    if (v <= 0.0) {
        fault = kChiFaultDegrees;
        return -1.0;
    }
    fault = 0;
    const double xx = 0.5 * v;
    const double c = xx - 1.0;
    double ch = 0.0;
    if (v < -kC5 * std::log(p)) {
        // Starting approximation for small degrees of freedom.
        ch = std::pow(p * xx * std::exp(g + xx * kLn2), 1.0 / xx);
        if (ch < kE) return ch;
    } else if (v <= kC3) {
        // Starting approximation for v not above 0.32.
        ch = kC4;
        const double a = std::log(1.0 - p);
        for (int i = 0;; ++i) {
            if (i == kMaxIterations) {
                fault = kChiFaultNoConvergence;
                return -1.0;
            }
            const double q = ch;
            const double p1 = 1.0 + ch * (kC7 + ch);
            const double p2 = ch * (kC9 + ch * (kC8 + ch));
            const double t = -0.5 + (kC7 + 2.0 * ch) / p1 - (kC9 + ch * (kC10 + 3.0 * ch)) / p2;
            ch -= (1.0 - std::exp(a + g + 0.5 * ch + c * kLn2) * p2 / p1) / t;
            if (std::fabs(q / ch - 1.0) <= kC1) break;
        }
    } else {
        // The Wilson-Hilferty approximation, or for large values a better one.
        int16_t normal_fault = 0;
        double x = 0.0;
        modlib::inverse_normal(p, normal_fault, x);
        const double p1 = kC2 / v;
        ch = v * std::pow(x * std::sqrt(p1) + 1.0 - p1, 3);
        if (ch > kC6 * v + 6.0) ch = -2.0 * (std::log(1.0 - p) - c * std::log(0.5 * ch) + g);
    }
    // Seven-term Taylor series steps.
    for (int i = 0;; ++i) {
        if (i == kMaxIterations || !(ch > 0.0)) {
            fault = kChiFaultNoConvergence;
            return -1.0;
        }
        const double q = ch;
        const double p1 = 0.5 * ch;
        int16_t gamma_fault = 0;
        const double p2 = p - incomplete_gamma_series(p1, xx, gamma_fault);
        if (gamma_fault != 0) {
            fault = kChiFaultGamma;
            return -1.0;
        }
        const double t = p2 * std::exp(xx * kLn2 + g + p1 - c * std::log(ch));
        const double b = t / ch;
        const double a = 0.5 * t - b * c;
        const double s1 =
            (kC19 + a * (kC17 + a * (kC14 + a * (kC13 + a * (kC12 + kC11 * a))))) / kC24;
        const double s2 = (kC24 + a * (kC29 + a * (kC32 + a * (kC33 + kC35 * a)))) / kC37;
        const double s3 = (kC19 + a * (kC25 + a * (kC28 + kC31 * a))) / kC37;
        const double s4 =
            (kC20 + a * (kC27 + kC34 * a) + c * (kC22 + a * (kC30 + kC36 * a))) / kC38;
        const double s5 = (kC13 + kC21 * a + c * (kC18 + kC26 * a)) / kC37;
        const double s6 = (kC15 + c * (kC23 + kC16 * c)) / kC38;
        ch += t * (1.0 + 0.5 * t * s1 -
                   b * c * (s1 - b * (s2 - b * (s3 - b * (s4 - b * (s5 - b * s6))))));
        if (std::fabs(q / ch - 1.0) <= kE) return ch;
    }
}

float chi_square_quantile(float p, int16_t df) {
    double g = 0.0;
    modlib::log_gamma(double(df) / 2.0, g);
    // 1 - p in double: in single precision it would lose the low digits of a small p.
    const double q = std::clamp(1.0 - double(p), double(kPMin), double(kPMax));
    int16_t fault = 0;
    const double x = chi_square_percentage_point(q, df, g, fault);
    return fault != 0 ? 0.0f : float(x);
}

}  // namespace modlib
