// The sweep operator on a symmetric matrix kept as its packed lower triangle (element (i, j),
// j <= i, 1-based, at position i(i-1)/2 + j): a column swept into the model, swept out again,
// and the diagonal value a pivot would leave if it were swept out.
#pragma once

namespace design {

constexpr double kPivotLimit = 1.0e-30;

// Element (i, j) of the packed matrix, in either order.
inline double& packed(double* a, int i, int j) {
    if (i < j) {
        const int t = i;
        i = j;
        j = t;
    }
    return a[i * (i - 1) / 2 + j - 1];
}
inline double packed(const double* a, int i, int j) { return packed(const_cast<double*>(a), i, j); }

// 0, or 1 when the pivot's magnitude is below kPivotLimit (the matrix is then unchanged).
int sweep_in(double* a, int order, int pivot);
int sweep_out(double* a, int order, int pivot);

// result = A(a,a) - A(a,b)**2 / A(b,b); 0, or 1 when |A(b,b)| is below kPivotLimit.
int sweep_pivot(const double* a, int row, int pivot, double& result);

}  // namespace design
