// The capability analysis's data pass and the moments of its sample.
#include "pro/capability/capability_sample.h"

#include <cmath>

#include "modlib/core/data/data_file.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/status_boxes.h"
#include "pro/case_values.h"

namespace process {
namespace {

using namespace modlib;

// Reads one variable from the data file into the shared sample and gathers its moments in the same
// pass. Each valid value is stored and added to the running moments, once for every use its case's
// weight gives it. The final statistics are computed only after the pass has ended well and the
// sample has proved large and varied enough. The variable must be chosen beforehand.
constexpr double kMinimumStart = 1.0e30;
constexpr double kMaximumStart = -3.36e32;
constexpr double kObservationWeight = 1.0;
constexpr int kMostUses = 1 << 30;

void reset(CapabilitySample& s) {
    // The variable is left alone because it is the pass's input. Old array contents stay too; n
    // tells how many entries count.
    s.n = 0;
    s.uses = 0;
    s.distinct_cases = 0.0;
    s.minimum = kMinimumStart;
    s.maximum = kMaximumStart;
    s.mean = s.sd = s.skewness = s.kurtosis = 0.0;
}

// One valid value of case k: false when the pass ends here (status or too_many set).
bool take_value(CapabilitySample& s, RunningMoments& r, double x, int32_t k, int16_t& status,
                int16_t& too_many) {
    // Tested before counting, so n stops at the maximum. The status is unchanged, and the values
    // already kept still get their statistics.
    if (s.n >= kMostCapabilityValues) {
        too_many = 1;
        return false;
    }
    ++s.n;
    if (k > kLastCapabilityCase) {
        status = kCapabilityCaseBeyondLimit;
        return false;
    }
    s.values[s.n - 1] = x;
    // Exact as a float, since case numbers up to 999999 lie well below 2^24.
    s.case_numbers[s.n - 1] = float(k);
    if (x < s.minimum) s.minimum = x;
    if (x > s.maximum) s.maximum = x;
    r.add(x, kObservationWeight);
    return true;
}

}  // namespace

CapabilitySample& capability_sample() {
    static CapabilitySample sample;
    return sample;
}

void RunningMoments::add(double x, double w) {
    const double w_old = weight;
    weight = w_old + w;
    const double ratio = w_old / weight;
    const double d = x - mean;
    const double mean_old = mean;
    mean = mean_old + d * w / weight;
    const double m2_old = m2, m3_old = m3;
    // The old m2 and m3 are saved first because the higher moments need them. Values 2 and 4 give
    // mean 3 and m2 = (0 + 2 * 2 / 2) * 0.5 = 1.
    m2 = (m2_old + d * (d * w / weight)) * ratio;
    // The shift of the mean, used to move the old third and fourth moments to the new centre.
    const double delta = mean_old - mean;
    const double e = x - mean;
    m3 = ((3.0 * m2_old + delta * delta) * delta + m3_old) * ratio + e * e * e / weight;
    m4 = ((6.0 * m2_old + delta * delta) * delta * delta + 4.0 * delta * m3_old + m4) * ratio +
         e * e * e * e / weight;
}

void finish_moments(const RunningMoments& r, double w, CapabilitySample& sample) {
    // Turns the mean square into the N-1 variance: 8 values with m2 = 3.5 give 8 / 7 * 3.5 = 4, so
    // sd is 2. The variance must be above zero, as it is a divisor below.
    const double s = r.weight / (r.weight - w);
    const double variance = s * r.m2;
    sample.kurtosis = r.m4 / (variance * variance) - 3.0;
    sample.skewness = r.m3 / std::pow(variance, 1.5);
    sample.sd = std::sqrt(variance);
    sample.mean = r.mean;
}

int read_capability_data(int16_t& status, int16_t& too_many) {
    CapabilitySample& s = capability_sample();
    const int32_t cases = session_block().case_count;
    status = kCapabilityRead;
    too_many = 0;
    reset(s);
    RunningMoments r;
    static uint8_t case_buffer[8 + 8 * 300];
    open_progress_bar_for_cases();
    bool reading = true;
    for (int32_t k = 1; k <= cases && reading; ++k) {
        const CaseRead read = read_case_unnamed(k, case_buffer);
        if (read == kCaseSkip) continue;
        if (read == kCaseStop) {
            status = kCapabilityReadFailed;
            break;
        }
        const int uses = uses_of_case(kMostUses);
        double x = 0.0;
        const bool valid = case_value(case_buffer, s.variable, x);
        for (int use = 1; use <= uses && reading; ++use) {
            ++s.uses;
            // Counted at the last use, so a case of weight 3 adds 3 to uses and 1 here, even if
            // its value is missing.
            if (use == uses) s.distinct_cases += 1.0;
            if (valid) reading = take_value(s, r, x, k, status, too_many);
        }
        if (status == kCapabilityCaseBeyondLimit) break;
        advance_progress_bar(k);
    }
    // Every way out leaves the data unit at its first case for the next pass.
    rewind_data_file();
    finish_progress_bar();
    if (status != kCapabilityRead) return 0;
    if (s.n < kFewestCapabilityValues) {
        status = kCapabilityTooFew;
        return 0;
    }
    // Written as a negation so that a NaN is turned away as well as zero.
    if (!(r.m2 > 0.0)) {
        status = kCapabilityNoVariability;
        return 0;
    }
    finish_moments(r, kObservationWeight, s);
    return 0;
}

}  // namespace process
