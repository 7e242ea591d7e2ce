// The operating characteristic curves of the X, R, C, U, Np and P charts: for a range of
// shifted process states the probability that a sample still falls inside the chart's
// control limits, for the chart's own sample size and (all but the C chart) up to nine
// neighbouring sizes, 200 points a curve, handed to the graph programs.
#pragma once

#include <cstdint>

namespace qua {

// Chart kind codes of the curves: the attribute screen passes its chart number plus 10.
constexpr int16_t kOcXChart = 1;
constexpr int16_t kOcRChart = 2;
constexpr int16_t kOcCChart = 11;
constexpr int16_t kOcUChart = 12;
constexpr int16_t kOcNpChart = 13;
constexpr int16_t kOcPChart = 14;

constexpr int kOcPoints = 200;

// The curves of the chart just computed (its options as the last computation left them).
// A break while the further curves are computed ends without a chart. Every saved pop-up
// window is dropped afterwards.
void plot_oc_curve(int16_t kind);

// The probability of acceptance of one point x of the curve for sample size n (the chart's
// own size or a further one); the missing value where it cannot be formed.
float oc_probability(int16_t kind, double x, int n, bool own);

// The sample sizes of the further curves, largest first as their series take them; the
// count is 0 for the C chart.
struct OcSampleSizes {
    int count = 0;
    int sizes[9] = {};  // sizes[i] of curve i + 1, the smallest first
    int own = 2;
};
OcSampleSizes oc_sample_sizes(int16_t kind);

}  // namespace qua
