// Cubic B-spline interpolation: the control points from a tridiagonal system (Thomas'
// forward elimination and back substitution), the samples by de Boor's algorithm.
#include "graph/draw/spline.h"

#include <cmath>

namespace graph_draw {
namespace {

// Puts a smooth curve through a row of points and samples it at even steps of its parameter.
// fit_spline builds the knots from the distances between neighbouring points, fixes the two
// control points at each end, has solve_spline_controls find the rest and evaluates the curve with
// de_boor. The helpers divide by knot differences, so fit_spline first checks that the knots rise
// strictly between their repeated ends. Fewer than three points, or two equal neighbours, give
// false and no samples.
constexpr int kDegree = 3;

SplinePoint operator+(SplinePoint a, SplinePoint b) { return {a.x + b.x, a.y + b.y}; }
SplinePoint operator-(SplinePoint a, SplinePoint b) { return {a.x - b.x, a.y - b.y}; }
SplinePoint operator*(double k, SplinePoint a) { return {k * a.x, k * a.y}; }

// The four basis functions that are not zero in knot interval [t(i), t(i+1)) at u:
// N(i-3) .. N(i) into n[0..3].
void basis_values(const std::vector<double>& t, int i, double u, double n[kDegree + 1]) {
    double left[kDegree + 1] = {}, right[kDegree + 1] = {};
    n[0] = 1;
    for (int j = 1; j <= kDegree; ++j) {
        left[j] = u - t[size_t(i + 1 - j)];
        right[j] = t[size_t(i + j)] - u;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            // The divisor spans a stretch of knots that contains interval i, so it is not zero as
            // long as that interval is not empty.
            const double temp = n[r] / (right[r + 1] + left[j - r]);
            n[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        n[j] = saved;
    }
}

// The spline's value at u in knot interval [t(i), t(i+1)].
SplinePoint de_boor(const std::vector<double>& t, const std::vector<SplinePoint>& q, int i,
                    double u) {
    SplinePoint d[kDegree + 1];
    for (int j = 0; j <= kDegree; ++j) d[j] = q[size_t(j + i - kDegree)];
    // j runs downwards because d[j] needs d[j - 1] from the previous round, which an upward loop
    // would have overwritten.
    for (int r = 1; r <= kDegree; ++r)
        for (int j = kDegree; j >= r; --j) {
            const double a = (u - t[size_t(j + i - kDegree)]) /
                             (t[size_t(j + 1 + i - r)] - t[size_t(j + i - kDegree)]);
            d[j] = (1 - a) * d[j - 1] + a * d[j];
        }
    return d[kDegree];
}

// Q2 .. Q(n-1) so that the spline passes through P1 .. P(n-2) at the knots t4 .. t(n+1).
bool solve_spline_controls(const std::vector<SplinePoint>& p, const std::vector<double>& t,
                           std::vector<SplinePoint>& q) {
    const int n = int(p.size());
    const int rows = n - 2;
    const size_t m = static_cast<size_t>(rows);
    std::vector<double> sub(m), diag(m), super(m);
    std::vector<SplinePoint> rhs(m);
    for (int k = 1; k <= rows; ++k) {
        double b[kDegree + 1];
        // u is the start of its interval, where the fourth function is 0, so a row has just three
        // coefficients and the system is tridiagonal. Evenly spaced knots away from the ends give
        // 1/6, 4/6 and 1/6.
        basis_values(t, k + 3, t[size_t(k + 3)], b);  // N(k) .. N(k+3)
        const size_t r = size_t(k - 1);
        sub[r] = b[0];
        diag[r] = b[1];
        super[r] = b[2];
        rhs[r] = p[size_t(k)];
        // Q1 and Q(n) are already fixed, so their terms move to the right-hand side; with three
        // points the single row takes both.
        if (k == 1) rhs[r] = rhs[r] - b[0] * q[1];
        if (k == rows) rhs[r] = rhs[r] - b[2] * q[size_t(n)];
    }
    for (int r = 1; r < rows; ++r) {
        if (diag[size_t(r - 1)] == 0) return false;
        const double f = sub[size_t(r)] / diag[size_t(r - 1)];
        diag[size_t(r)] -= f * super[size_t(r - 1)];
        rhs[size_t(r)] = rhs[size_t(r)] - f * rhs[size_t(r - 1)];
    }
    if (diag[size_t(rows - 1)] == 0) return false;
    std::vector<SplinePoint> z(m);
    z[size_t(rows - 1)] = (1 / diag[size_t(rows - 1)]) * rhs[size_t(rows - 1)];
    for (int r = rows - 2; r >= 0; --r)
        z[size_t(r)] = (1 / diag[size_t(r)]) * (rhs[size_t(r)] - super[size_t(r)] * z[size_t(r + 1)]);
    for (int r = 0; r < rows; ++r) q[size_t(r + 2)] = z[size_t(r)];
    return true;
}

}  // namespace

bool fit_spline(const std::vector<SplinePoint>& p, std::vector<SplinePoint>& samples) {
    samples.clear();
    const int n = int(p.size());
    if (n < 3) return false;
    std::vector<double> t(static_cast<size_t>(n + 6), 0.0);
    for (int k = 1; k < n; ++k) {
        const SplinePoint chord = p[size_t(k)] - p[size_t(k - 1)];
        t[size_t(k + 3)] = t[size_t(k + 2)] + std::hypot(chord.x, chord.y);
    }
    // Fourfold end knots make the curve start and end exactly on the first and last control
    // points. Four points at distances 3, 4 and 5 give the knots 0 0 0 0 3 7 12 12 12 12.
    t[size_t(n + 3)] = t[size_t(n + 4)] = t[size_t(n + 5)] = t[size_t(n + 2)];
    // Written as a negated comparison so that a NaN distance is refused as well.
    for (int k = 3; k <= n + 1; ++k)
        if (!(t[size_t(k + 1)] > t[size_t(k)])) return false;
    std::vector<SplinePoint> q(static_cast<size_t>(n + 2));
    q[0] = p[0];
    q[size_t(n + 1)] = p[size_t(n - 1)];
    // A control point on the first chord makes the curve leave P0 towards P1; Q(n) does the same
    // for the last chord.
    q[1] = p[0] + (1.0 / 6) * (p[1] - p[0]);
    q[size_t(n)] = p[size_t(n - 1)] - (1.0 / 6) * (p[size_t(n - 1)] - p[size_t(n - 2)]);
    if (!solve_spline_controls(p, t, q)) return false;
    samples.reserve(kSplineSamples);
    samples.push_back(p[0]);
    const double from = t[3], to = t[size_t(n + 2)];
    // u only grows, so i never has to go back; the cap at n + 1 keeps it on the last interval that
    // is not empty.
    int i = 3;
    for (int j = 1; j < kSplineSamples - 1; ++j) {
        const double u = from + j * (to - from) / (kSplineSamples - 1);
        while (i < n + 1 && u > t[size_t(i + 1)]) ++i;  // t(i) < u <= t(i+1)
        samples.push_back(de_boor(t, q, i, u));
    }
    samples.push_back(p[size_t(n - 1)]);
    return true;
}

}  // namespace graph_draw
