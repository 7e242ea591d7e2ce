// W. H. Press, B. P. Flannery, S. A. Teukolsky, W. T. Vetterling, Numerical Recipes: The Art
// of Scientific Computing (Cambridge University Press, 1986), chapter 6: the F tail as
// I_x(df2/2, df1/2) with x = df2 / (df2 + df1 F); the chi-square tail through the F tail with
// a large denominator.
#include "modlib/stats/f_distribution.h"

#include <bit>
#include <cmath>

#include "modlib/stats/incomplete_beta.h"
#include "modlib/stats/result_markers.h"

namespace modlib {
namespace {

constexpr float kDenominatorCap = 32000.0f;
constexpr int16_t kChiSquareDenominator = 32000;
constexpr float kLargestDf = 2147483520.0f;  // the largest float below 2^31

int32_t whole_df(float df) {
    return df >= kLargestDf ? static_cast<int32_t>(kLargestDf) : static_cast<int32_t>(df);
}

}  // namespace

void f_distribution_p_long(int32_t df1, int32_t df2, float f, float& result) {
    if (df1 <= 0 || df2 <= 0 || !(f > 0.0f)) {
        result = 1.0f;
        return;
    }
    const double half1 = 0.5 * df1;
    const double half2 = 0.5 * df2;
    const double x = half2 / (half2 + static_cast<double>(f) * half1);
    double p = 1.0;
    if (x >= 0.0 && x <= 1.0) incomplete_beta(half2, half1, x, p);
    result = static_cast<float>(p);
}

void f_distribution_p(float f, float df1, float df2, float& result) {
    if (std::isnan(f) || std::isnan(df1) || std::isnan(df2)) {
        result = missing_single();
        return;
    }
    // A degree of freedom rounds (halves away from zero) to less than 1 exactly when it
    // is below 0.5.
    if (f < 0.0f || df1 < 0.5f || df2 < 0.5f) {
        result = kNotComputable;
        return;
    }
    if (df2 > kDenominatorCap) df2 = kDenominatorCap;
    f_distribution_p_long(whole_df(df1), whole_df(df2), f, result);
}

void chi_square_p(float chi_square, int16_t df, float& result) {
    if (df <= 0) {
        result = 1.0f;
        return;
    }
    const float dff = static_cast<float>(df);
    f_distribution_p(chi_square / dff, dff, static_cast<float>(kChiSquareDenominator),
                     result);
    if (std::bit_cast<uint32_t>(result) == std::bit_cast<uint32_t>(kNotComputable))
        result = 1.0f;
}

}  // namespace modlib
