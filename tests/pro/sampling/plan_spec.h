// A sampling plan's options for the tests: distribution, the two means, sigma and the test
// criterion, the error rates at their defaults (0.05 and 0.1).
#pragma once

#include "pro/sampling/plan_options.h"

namespace pro_test {

inline process::SamplingPlanOptions plan(int16_t distribution, float m0, float m1, float sigma,
                                         int16_t criterion) {
    process::SamplingPlanOptions o;
    o.distribution = distribution;
    o.m0() = m0;
    o.m1() = m1;
    o.current_sigma() = sigma;
    o.criterion = criterion;
    return o;
}

}  // namespace pro_test
