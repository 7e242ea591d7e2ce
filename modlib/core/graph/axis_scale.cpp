// Rounding of a data range to a readable axis scale.
#include "modlib/core/graph/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace modlib {
namespace {

// The largest base + j·step (j >= 1) strictly below lo; base when there is none.
double grid_below(double base, double step, double lo) {
    double j = std::ceil((lo - base) / step) - 1.0;
    while (base + (j + 1.0) * step < lo) j += 1.0;
    while (j >= 1.0 && base + j * step >= lo) j -= 1.0;
    return j >= 1.0 ? base + j * step : base;
}

// The smallest base + j·step (j >= 1) not below hi.
double grid_above(double base, double step, double hi) {
    double j = std::max(1.0, std::ceil((hi - base) / step));
    while (j > 1.0 && base + (j - 1.0) * step >= hi) j -= 1.0;
    while (base + j * step < hi) j += 1.0;
    return base + j * step;
}

}  // namespace

void nice_axis_step(float lo, float hi, float& lower, float& upper, int count, float& step) {
    double span = double(hi) - double(lo);
    if (!std::isfinite(span) || !(span > 0.0)) {
        lower = lo;
        upper = hi;
        step = 1.0f;
        return;
    }
    double k = std::trunc(std::log10(span) + 1.0);
    double unit = std::pow(10.0, k);
    double quotient = lo / unit;
    if (quotient < 0.0) quotient -= 1.0;
    double base = unit * std::trunc(quotient);
    double grid = std::pow(10.0, k - 2.0);
    static constexpr double kMultipliers[] = {1, 2, 5, 10, 20, 50};
    double s = grid, below = base, above = base;
    for (double multiplier : kMultipliers) {
        s = multiplier * grid;
        below = grid_below(base, s, lo);
        above = grid_above(base, s, hi);
        if (span / s <= count) break;
    }
    lower = float(below);
    upper = float(above);
    step = float(s);
}

namespace {

// Bounds beyond this are held to it, so that the widened and rounded scale stays within the
// range of 4-byte reals.
constexpr float kLargestBound = 1.0e37f;

// A bound that is not a finite number takes the other bound (0 when neither is one); the
// bounds in increasing order, held within the largest bound.
void usable_bounds(float& minimum, float& maximum) {
    const bool low_ok = std::isfinite(minimum), high_ok = std::isfinite(maximum);
    if (!low_ok) minimum = high_ok ? maximum : 0.0f;
    if (!high_ok) maximum = minimum;
    minimum = std::clamp(minimum, -kLargestBound, kLargestBound);
    maximum = std::clamp(maximum, -kLargestBound, kLargestBound);
    if (minimum > maximum) std::swap(minimum, maximum);
}

struct Scale {
    float lower, upper, step;
};

Scale rounded_scale(float minimum, float maximum, int count) {
    if (maximum - minimum < 0.00001f) {
        minimum -= 0.01f;
        maximum += 0.01f;
    }
    const float d = (maximum - minimum) / 10.0f;
    float lower = 0, upper = 0, step = 0;
    nice_axis_step(minimum - d, maximum + d, lower, upper, count, step);
    if (lower + step < minimum - d) lower += step;
    if (upper - step > maximum + d) upper -= step;
    if ((upper - lower) / step < 5.0f) step /= 2.0f;
    return {lower, upper, step};
}

// Finite, increasing, covering the data, with a step that moves a grid line at both ends.
bool drawable(const Scale& s, float minimum, float maximum) {
    return std::isfinite(s.lower) && std::isfinite(s.upper) && std::isfinite(s.step) &&
           s.step > 0.0f && s.lower < s.upper && s.lower <= minimum && s.upper >= maximum &&
           s.lower + s.step > s.lower && s.upper - s.step < s.upper;
}

}  // namespace

void scale_axis(float& minimum, float& maximum, float& step, int count_a, int count_b) {
    usable_bounds(minimum, maximum);
    const int n = std::max(5, std::min(count_a, count_b));
    Scale s = rounded_scale(minimum, maximum, n);
    if (!drawable(s, minimum, maximum)) {
        // Limits too close for the 4-byte reals around them (large values): a thousandth
        // of their size on either side.
        const float spread = 1.0e-3f * std::max(std::fabs(minimum), std::fabs(maximum));
        s = rounded_scale(minimum - spread, maximum + spread, n);
    }
    minimum = s.lower;
    maximum = s.upper;
    step = s.step;
}

}  // namespace modlib
