// The T² chart's upper control limit from the F distribution, and the fields of the
// Shewhart routines' records that the T² chart's plot, labels and report read, set for the
// time they run.
#pragma once

#include <cstdint>

namespace qua {

struct HotellingLimits {
    int16_t df2 = 0;  // n̄ − p rounded to the nearest whole number (halves away from 0)
    float f = 0;      // F(p level; p, df2), or the missing value
    float ucl = 0;    // ((n̄ − 1) p / (n̄ − p)) F, missing when F is
};

// n̄ the average sample size (the number of observations for individual ones), p the number
// of measurement variables.
HotellingLimits hotelling_limits(float p_level, int p, float average_n);

// The sample size the limit is for: the average sample size (the number of observations),
// or, for individual observations charted against a standards file, the file's number of
// cases, from which its standards were estimated.
float t2_reference_size();

// F(k) of a T² with the same degrees of freedom: (n̄ − p) T² / ((n̄ − 1) p), missing when
// n̄ does not exceed p or 1.
float t2_f_value(float t2, int p, float average_n);

// While it lives the shared records describe the T² chart: the sample labels name
// individual observations by their cases and samples by the identifier's value labels, and
// the report lists the measurement variables and the identifier.
class HotellingSharedFields {
public:
    HotellingSharedFields();
    ~HotellingSharedFields();
    HotellingSharedFields(const HotellingSharedFields&) = delete;
    HotellingSharedFields& operator=(const HotellingSharedFields&) = delete;

private:
    int16_t sample_input_, measurement_selected_, code_variable_, list_count_;
    int16_t list_[10];
};

}  // namespace qua
