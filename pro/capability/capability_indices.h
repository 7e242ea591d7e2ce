// The process capability indices (CP, CR, CPK, ZL, ZU, K, CPM) and the counts of sample
// values beyond the specification limits beside those a normal distribution of the same
// centre and sigma gives: their computation and their results sheets.
#pragma once

#include <cstdint>

#include "pro/capability/capability_settings.h"

namespace process {

// Missing (all bits set) where the type of the limits gives none.
struct CapabilityIndices {
    float cp, cr, cpk, zl, zu, k, cpm;
};

// From the settings' centre m, sigma and width L, the limits in use and the n sample values.
CapabilityIndices compute_capability_indices(const CapabilitySettings& s, SpecLimits limits,
                                             const float* values, int32_t n);

struct BeyondCounts {
    float observed_above = 0, observed_below = 0;
    float expected_above = 0, expected_below = 0;
};

// Values strictly above the USL (types 1, 2, 4) and strictly below the LSL (1, 2, 3), and
// n times the normal tail areas beyond them.
BeyondCounts count_beyond_specs(const CapabilitySettings& s, SpecLimits limits, const float* values,
                                int32_t n);

// The sheets of the capability sample.
void capability_indices(float lsl, float usl);
void beyond_specs(float lsl, float usl);

}  // namespace process
