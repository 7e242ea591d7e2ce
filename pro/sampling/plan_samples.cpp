// The pass over the data file that collects the sequential plan's samples.
#include "pro/sampling/plan_samples.h"

#include <cmath>
#include <cstring>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/status_boxes.h"
#include "pro/case_values.h"
#include "pro/module_state.h"
#include "pro/sampling/plan_options.h"
#include "pro/sampling/plan_selections.h"

namespace process {
namespace {

using namespace modlib;

// The variable's value of the case as a 4-byte real, missing when the case has none.
float case_value_single(const uint8_t* case_buffer, int variable) {
    double x = 0.0;
    if (!case_value(case_buffer, variable, x)) return missing_single();
    return float(x);
}

// The case name that read_case put into the output line from column 1 (its first 20
// characters), taken out of the line again.
void take_case_name(char* name20, int size) {
    char* line = output_line().text;
    size = size < 0 ? 0 : size > kOutputLineColumns ? kOutputLineColumns : size;
    std::memset(name20, ' ', kCaseNameChars);
    std::memcpy(name20, line, size_t(size < kCaseNameChars ? size : kCaseNameChars));
    std::memset(line, ' ', size_t(size));
}

float coded(float value) {
    const auto& o = sampling_plan_options();
    const auto& codes = sampling_plan_selections().codes;
    if (o.distribution != kBinomialProportions || single_not_missing(value) == 0) return value;
    if (value == float(codes.code_a)) return 1.0f;
    if (value == float(codes.code_b)) return 0.0f;
    return value;
}

}  // namespace

PlanSamples& plan_samples() {
    static PlanSamples samples;
    return samples;
}

PlanSampleRead read_plan_samples(PlanSamples& samples) {
    PlanSampleRead result;
    const auto& s = session_block();
    const FileLayout& l = file_layout();
    const int variable = sampling_plan_selections().variable;
    const bool names = l.has_case_names && l.case_name_size >= 1 && l.case_name_size <= kCaseNameChars;
    samples.count = 0;
    samples.has_case_names = false;
    samples.values[0] = missing_single();
    static uint8_t case_buffer[8 + 8 * 300];
    const int16_t kept_column = number_format().running_column;
    number_format().running_column = 1;
    open_progress_bar_for_cases();
    for (int32_t k = 1; k <= s.case_count && result.status != kSampleLimitReached; ++k) {
        const CaseRead r = read_case(k, case_buffer);
        char name[kCaseNameChars];
        if (l.has_case_names) take_case_name(name, l.case_name_size);
        if (r == kCaseSkip) continue;
        if (r == kCaseStop) {
            number_format().running_column = kept_column;
            finish_progress_bar();
            result.fault = kSampleReadFault;
            return result;
        }
        const float value = coded(case_value_single(case_buffer, variable));
        for (int use = uses_of_case(kMostPlanSamples + 1); use > 0; --use) {
            if (samples.count >= kMostPlanSamples) {
                result.status = kSampleLimitReached;
                break;
            }
            const int32_t i = samples.count++;
            samples.values[i] = value;
            samples.case_numbers[i] = k;
            if (names) {
                std::memcpy(samples.case_names[i], name, kCaseNameChars);
                samples.has_case_names = true;
            }
            if (samples.count < kMostPlanSamples) samples.values[samples.count] = missing_single();
        }
        advance_progress_bar(k);
    }
    number_format().running_column = kept_column;
    rewind_data_file();
    finish_progress_bar();
    if (samples.count == 0) result.status = kNoSamples;
    return result;
}

}  // namespace process
