// Control-chart constants: d2 and d3 as the SPC tables give them (three or four decimals;
// where a table value differs from the exact one in its last digit the table's is kept),
// c4 from the gamma function, and the F critical value by a halving search on the p-level.
#include "modlib/stats/chart_constants.h"

#include <algorithm>
#include <cmath>

#include "modlib/stats/f_distribution.h"
#include "modlib/stats/log_gamma.h"
#include "modlib/stats/missing_value.h"

namespace modlib {

const D2D3Table& d2d3_table() {
    static const D2D3Table table = {{
        // d2, n = 2 to 25
        1.128f, 1.693f, 2.059f, 2.326f, 2.534f, 2.704f, 2.847f, 2.970f, 3.078f, 3.173f, 3.258f,
        3.336f, 3.407f, 3.472f, 3.532f, 3.588f, 3.640f, 3.689f, 3.735f, 3.778f, 3.819f, 3.858f,
        3.895f, 3.931f,
        // d3, n = 2 to 25
        0.8525f, 0.8884f, 0.8798f, 0.8641f, 0.848f, 0.833f, 0.820f, 0.808f, 0.797f, 0.787f,
        0.778f, 0.770f, 0.762f, 0.755f, 0.749f, 0.743f, 0.738f, 0.733f, 0.729f, 0.724f, 0.720f,
        0.716f, 0.712f, 0.709f,
    }};
    return table;
}

float d2(int n) { return d2d3_table().value[std::clamp(n, kMinRangeN, kMaxRangeN) - 2]; }

float d3(int n) { return d2d3_table().value[24 + std::clamp(n, kMinRangeN, kMaxRangeN) - 2]; }

float c4_factor(float n) {
    if (!(n > 1.0f)) return 0.0f;
    const double x = n;
    double a = 0, b = 0;
    modlib::log_gamma(x / 2.0, a);
    modlib::log_gamma((x - 1.0) / 2.0, b);
    return float(std::sqrt(2.0 / (x - 1.0)) * std::exp(a - b));
}

int outside_limits(float value, float lcl, float ucl) {
    if (single_not_missing(value) == 0) return 0;
    return (single_not_missing(lcl) != 0 && value < lcl) ||
                   (single_not_missing(ucl) != 0 && value > ucl)
               ? 1
               : 0;
}

float f_critical_value(float alpha, int16_t df1, int16_t df2) {
    constexpr int kSteps = 2000;
    constexpr float kTolerance = 1.0e-6f;
    float x = 1.0f;
    float step = 0.5f * float(df1);
    bool last_down = false;
    for (int i = 0; i < kSteps; ++i) {
        if (!(x > 0.0f)) x = 0.0f;
        float p = 0.0f;
        modlib::f_distribution_p_long(df1, df2, x, p);
        if (p > alpha + kTolerance) {
            if (last_down) step *= 0.5f;
            x += step;
            last_down = false;
        } else if (p < alpha - kTolerance) {
            x -= step;
            last_down = true;
        } else {
            return x;
        }
    }
    return modlib::missing_single();
}

int16_t integer_print_width(int32_t n) {
    // Digits counted, not taken from a logarithm, which is off at powers of ten.
    int64_t m = n < 0 ? -int64_t(n) : int64_t(n);
    int16_t width = 1;
    while (m >= 10) {
        m /= 10;
        ++width;
    }
    return int16_t(n < 0 ? width + 1 : width);
}

}  // namespace modlib
