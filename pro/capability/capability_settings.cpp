// The capability settings.
#include "pro/capability/capability_settings.h"

namespace process {

// Keeps one settings object for the whole run, which every caller reads and changes through the
// same reference. The limits in force and their order are worked out from it on demand, so an edit
// takes effect at the next call.
CapabilitySettings& capability_settings() {
    static CapabilitySettings settings;
    return settings;
}

const char* specification_type_text(int16_t type) {
    switch (type) {
    case kLowerNominalUpper: return "Lower, Nominal, Upper";
    case kLowerNominal: return "Lower, Nominal";
    case kNominalUpper: return "Nominal, Upper";
    default: return "Nominal \xF1 delta";
    }
}

SpecLimits limits_in_use(const CapabilitySettings& s) {
    // Nominal 10 with delta 0.5 gives 9.5 and 10.5; the stored lsl and usl are ignored.
    if (s.type == kNominalDelta) return {s.nominal - s.delta, s.nominal + s.delta};
    return {s.lsl, s.usl};
}

bool specifications_valid(const CapabilitySettings& s) {
    switch (s.type) {
    case kLowerNominalUpper: return s.lsl < s.nominal && s.nominal < s.usl;
    case kLowerNominal: return s.lsl < s.nominal;
    case kNominalUpper: return s.nominal < s.usl;
    default: return s.delta > 0.0f;
    }
}

}  // namespace process
