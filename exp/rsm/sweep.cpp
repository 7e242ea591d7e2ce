// The sweep operator on packed symmetric matrices.
#include "exp/rsm/sweep.h"

#include <cmath>

namespace design {

// Sweeps row and column k of a packed symmetric matrix in place, and returns 1 with the matrix
// unchanged when the pivot is below kPivotLimit. Row k is divided last, because the other elements
// need its old values.
int sweep_in(double* a, int order, int k) {
    const double d = packed(a, k, k);
    if (std::fabs(d) < kPivotLimit) return 1;
    for (int i = 1; i <= order; ++i) {
        if (i == k) continue;
        for (int j = 1; j <= i; ++j)
            if (j != k) packed(a, i, j) -= packed(a, i, k) * packed(a, j, k) / d;
    }
    for (int i = 1; i <= order; ++i)
        if (i != k) packed(a, i, k) /= d;
    packed(a, k, k) = -1.0 / d;
    return 0;
}

// Reverses sweep_in(): a pivot of 4 was stored as -0.25 and becomes 4 again. Here row k is
// restored first, since the additions use its original values.
int sweep_out(double* a, int order, int k) {
    if (std::fabs(packed(a, k, k)) < kPivotLimit) return 1;
    const double d = -1.0 / packed(a, k, k);
    packed(a, k, k) = d;
    for (int i = 1; i <= order; ++i)
        if (i != k) packed(a, i, k) *= d;
    for (int i = 1; i <= order; ++i) {
        if (i == k) continue;
        for (int j = 1; j <= i; ++j)
            if (j != k) packed(a, i, j) += packed(a, i, k) * packed(a, j, k) / d;
    }
    return 0;
}

// Gives the diagonal element that sweeping in the pivot would leave, without changing the matrix:
// 10 - 6 * 6 / 4 = 1. On 1 the result is not set.
int sweep_pivot(const double* a, int row, int pivot, double& result) {
    const double d = packed(a, pivot, pivot);
    if (std::fabs(d) < kPivotLimit) return 1;
    const double c = packed(a, row, pivot);
    result = packed(a, row, row) - c * c / d;
    return 0;
}

}  // namespace design
