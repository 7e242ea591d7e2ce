// Tolerance limits of the capability sample: normal limits that cover a proportion P of a
// normal population with confidence gamma, and distribution-free limits (the smallest and
// largest value) with the confidence they reach for a P, or the P they cover at a gamma.
// The factors, the kind menu, the sheet and its parameter boxes.
#pragma once

#include <cstdint>

namespace process {

constexpr int16_t kNormalLimits = 1;
constexpr int16_t kDistributionFree = 2;

// The normal tolerance factor k for n values: two-sided zP (1 + 1/(2n)) sqrt((n - 1) / chi2)
// with chi2 the lower 1 - gamma point on n - 1 degrees of freedom; one-sided
// (zP + zg sqrt(a / n + zP^2 / (2(n - 1)))) / a with a = 1 - zg^2 / (2(n - 1)). false when
// there is none: the chi-square point failed, or a is not above 0 (a confidence too high for
// so few values, where the one-sided form gives no factor).
bool normal_tolerance_factor(bool two_sided, int32_t n, float confidence, float proportion,
                             double& k);

// The confidence with which x(1) .. x(n) (or one of them, one-sided) cover P.
float distribution_free_confidence(bool two_sided, int32_t n, float proportion);
// The proportion that they cover with the confidence.
float distribution_free_proportion(bool two_sided, int32_t n, float confidence);

// The kind (1 normal, 2 distribution-free): 0 chosen, 1 Esc.
int tolerance_kind_menu(int16_t& kind);
// The sheet of the limits of the kind, with F1 for its parameters.
void tolerance_limits(float lsl, float usl, int16_t kind);

}  // namespace process
