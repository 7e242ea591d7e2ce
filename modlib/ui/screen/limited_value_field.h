// One entry field for a number in an interval open at the bottom and closed at the top
// (lower < v <= upper), edited until the value fits or the user leaves the field. The
// process-analysis screens use it.
#pragma once

#include <cstdint>

namespace modlib {

struct LimitedValueField {
    int row = 0, column = 0, width = 0;  // the field's place and printed width
    bool real = true;                    // a real (the float) or a whole number (the int16)
    float lower = 0, upper = 0;
    int legend_row = 0, legend_column = 0;    // the editing keys' legend while editing
    int message_row = 0, message_column = 0;  // " too small " and " too large " (12 cells)
};

// 0 when a value was taken into the one of real_value and whole_value that the field names,
// 1 when the user left the field (the value unchanged and shown again).
int enter_limited_value(const LimitedValueField& field, float& real_value, int16_t& whole_value);

}  // namespace modlib
