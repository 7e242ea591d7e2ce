// The case loop of the data reductions.
#include "qua/shewhart/case_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/status_boxes.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {

void clear_case_counters() {
    CaseTally& t = case_tally();
    t.cases_read = 0;
    t.cases_used = 0;
    t.cases_distinct = 0;
    t.spare_sum = 0;
    t.codes_out_of_range = 0;
}

void clear_reduction(int samples) {
    ChartOptions& o = chart_options();
    o.process_mean = 0;
    o.sigma_of_means = 0;
    o.mean_dispersion = 0;
    o.dispersion_sigma = 0;
    o.average_n = 0;
    o.individuals = kGroups;
    o.equal_n = kEqualN;
    SampleStatistics& s = sample_statistics();
    s.grand_mean[0] = 0;
    s.grand_spread[0] = 0;
    for (int i = 0; i < std::min(samples, kSampleRoom); ++i) {
        s.sample_min[i] = 1.0e30f;
        s.sample_max[i] = -3.36e32f;
        s.sample_mean[i] = 0;
        s.sample_dispersion[i] = 0;
        s.sample_n[i] = 0;
    }
}

bool case_value(int v, double& x) {
    if (v < 1 || v > modlib::session_block().variable_count) return false;
    const int size = modlib::file_layout().value_size == 8 ? 8 : 4;
    uint8_t value[8], code[8];
    modlib::get_case_value(value, sample_statistics().case_buffer + 8, v);
    modlib::get_case_value(code, chart_data_file().missing, v);
    if (std::memcmp(value, code, size_t(size)) == 0) return false;
    if (size == 8) {
        std::memcpy(&x, value, 8);
    } else {
        float f;
        std::memcpy(&f, value, 4);
        x = f;
    }
    // A NaN of any pattern is no number either.
    return std::fabs(x) <= 1.0e30;
}

CaseUse take_case_sample(int32_t case_number, bool sized, int16_t& warning, int16_t& error) {
    SampleStatistics& s = sample_statistics();
    const int32_t n = case_tally().cases_used;
    if (sized) {
        double size = 0;
        if (!case_value(s.size_variable, size)) return CaseUse::kSkipped;
        if (size <= 0) {
            warning = 2;
            return CaseUse::kSkipped;
        }
        if (n < kMaxCaseSamples) s.sample_n[n] = float(size);
    }
    if (n >= kMaxCaseSamples) {
        warning = 3;
        return CaseUse::kEndPass;
    }
    if (case_number > modlib::kMaxSampleNumber) {
        error = 9;
        return CaseUse::kAbandon;
    }
    sample_code_table().codes[n] = int16_t(case_number);
    return CaseUse::kUsed;
}

namespace pass_detail {

void begin() {
    clear_case_counters();
    // From the first case whatever the last reader of the file left.
    modlib::rewind_data_file();
    modlib::open_progress_bar_for_cases();
}

int32_t case_count() { return modlib::session_block().case_count; }

int read(int32_t case_number, int& uses) {
    const modlib::CaseRead rc = modlib::read_case(case_number, sample_statistics().case_buffer);
    if (rc == modlib::kCaseSkip) {
        modlib::advance_progress_bar(case_number);
        return 1;
    }
    if (rc == modlib::kCaseStop) return 2;
    modlib::advance_progress_bar(case_number);
    uses = 1;
    const auto& w = modlib::weight_state();
    // A weight of 2 or more repeats the case, up to a million times.
    if (w.on && w.weight_double >= 2.0) uses = int(std::ceil(std::fmin(w.weight_double, 1.0e6)));
    return 0;
}

void count_use(bool repeated, bool used) {
    CaseTally& t = case_tally();
    ++t.cases_read;
    if (!repeated) t.cases_distinct += 1.0;
    if (used) ++t.cases_used;
}

void end(bool abandoned) {
    modlib::rewind_data_file();
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    if (!abandoned) modlib::show_computing_box(chart_message_row(), 6);
}

}  // namespace pass_detail

}  // namespace qua
