// The capability settings of the module's run: the centre and sigma used, the type of the
// specification limits with the limits themselves, the width of the sigma limits and the
// tolerance parameters; and the limits in use for a type.
#pragma once

#include <cstdint>

namespace process {

constexpr int16_t kNominalDelta = 1;   // nominal ± delta
constexpr int16_t kLowerNominalUpper = 2;
constexpr int16_t kLowerNominal = 3;   // a lower limit only
constexpr int16_t kNominalUpper = 4;   // an upper limit only

struct CapabilitySettings {
    float centre = 0.0f;        // m
    float sigma = 0.0f;
    int16_t type = kNominalDelta;
    float lsl = 0.0f;
    float nominal = 0.0f;
    float usl = 0.0f;
    float width = 6.0f;         // L, the sigma limits m -+ (L/2) sigma
    float delta = 0.0f;
    float confidence = 0.95f;   // of the tolerance limits
    float proportion = 0.95f;   // of the population they cover
};

CapabilitySettings& capability_settings();

// The type's text ("Nominal ± delta", ...).
const char* specification_type_text(int16_t type);

inline bool has_lower_limit(int16_t type) { return type != kNominalUpper; }
inline bool has_upper_limit(int16_t type) { return type != kLowerNominal; }
inline bool two_sided(int16_t type) { return type == kNominalDelta || type == kLowerNominalUpper; }

struct SpecLimits {
    float lsl;
    float usl;
};

// Type 1: nominal -+ delta; the others: the LSL and USL settings (both, whatever the type).
SpecLimits limits_in_use(const CapabilitySettings& s);

// The limits that the type uses ascend: LSL below the nominal below the USL.
bool specifications_valid(const CapabilitySettings& s);

}  // namespace process
