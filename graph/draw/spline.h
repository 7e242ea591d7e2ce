// The interpolating cubic B-spline through a run of points: knots at the cumulative chord
// lengths, end tangents along the first and the last chord, and 200 samples from the first
// point to the last.
#pragma once

#include <vector>

namespace graph_draw {

constexpr int kSplineSamples = 200;
constexpr int kMostSplinePoints = 200;
constexpr int kSplineTooManyPoints = 231;

struct SplinePoint {
    double x = 0, y = 0;
};

// The samples of the spline through n >= 3 points, no two neighbours equal; false (no
// samples) for fewer points or a system that cannot be solved.
bool fit_spline(const std::vector<SplinePoint>& points, std::vector<SplinePoint>& samples);

}  // namespace graph_draw
