// The sample of the capability analysis: the valid values of one variable read from the
// data file (weights repeating cases), their running moments, then, once sorted, the
// median and quartiles and the 4-byte values that every result and plot reads.
#pragma once

#include <cstdint>

namespace process {

constexpr int32_t kMostCapabilityValues = 5000;
constexpr int32_t kFewestCapabilityValues = 7;
constexpr int32_t kLastCapabilityCase = 999999;

struct CapabilitySample {
    int16_t variable = 0;             // 1-based
    int32_t n = 0;                    // valid values
    int32_t uses = 0;                 // uses of cases, weight repeats included
    double distinct_cases = 0.0;
    double values[kMostCapabilityValues] = {};       // reading order, ascending once sorted
    float case_numbers[kMostCapabilityValues] = {};  // travel with the values
    float sorted[kMostCapabilityValues] = {};        // the ascending values as 4-byte reals
    float sorted_case_numbers[kMostCapabilityValues] = {};
    double minimum = 0.0, maximum = 0.0;
    double mean = 0.0, sd = 0.0, skewness = 0.0, kurtosis = 0.0;
    double median = 0.0, q25 = 0.0, q75 = 0.0;
};

CapabilitySample& capability_sample();

// The running mean and central moments (each a mean over the total weight) of the pass.
struct RunningMoments {
    double weight = 0.0;  // W
    double mean = 0.0;
    double m2 = 0.0, m3 = 0.0, m4 = 0.0;
    void add(double x, double w = 1.0);
};

// Statistics of the moments with the observation weight w: s = W / (W - w), standard
// deviation sqrt(s m2), skewness m3 / (s m2)^1.5, kurtosis m4 / (s m2)^2 - 3.
void finish_moments(const RunningMoments& r, double w, CapabilitySample& sample);

// Outcomes of the data pass.
constexpr int16_t kCapabilityRead = 0;
constexpr int16_t kCapabilityTooFew = 1;
constexpr int16_t kCapabilityNoVariability = 2;
constexpr int16_t kCapabilityCaseBeyondLimit = 3;
constexpr int16_t kCapabilityReadFailed = 99;

// Reads the sample's variable from every case of the open data file. status as above;
// too_many 1 when more than 5000 valid values exist (the first 5000 are kept). Result 0.
int read_capability_data(int16_t& status, int16_t& too_many);

}  // namespace process
