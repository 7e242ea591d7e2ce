// The data reduction of the variable charts: raw observations grouped by their sample codes,
// or one case per sample holding its mean, spread and size; then the sizes checked, the
// moving ranges of individual observations, the mean dispersion and the sigma estimates.
#include "qua/shewhart/sample_reduction.h"

#include <algorithm>
#include <cmath>

#include "modlib/stats/chart_constants.h"
#include "modlib/stats/chi_square.h"
#include "qua/shewhart/case_pass.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// One observation of raw input.
CaseUse take_observation() {
    SampleStatistics& s = sample_statistics();
    const SampleCodeTable& t = sample_code_table();
    double code = 0, x = 0;
    if (!case_value(s.code_variable, code)) return CaseUse::kSkipped;
    int16_t index = 0;
    if (std::fabs(code) <= modlib::kMaxSampleNumber) find_code_index(float(code), t.codes, t.code_count, index);
    if (index == 0) {
        // A measurement whose code no list of codes could name is counted, not lost unsaid.
        if (!modlib::scanned_code_value(float(code)) && case_value(s.measurement_variable, x))
            ++case_tally().codes_out_of_range;
        return CaseUse::kSkipped;
    }
    if (!case_value(s.measurement_variable, x)) return CaseUse::kSkipped;
    const double n = double(case_tally().cases_used) + 1.0;
    double d = x - s.grand_mean[0];
    s.grand_mean[0] += d / n;
    s.grand_spread[0] += (x - s.grand_mean[0]) * d;
    const int i = index - 1;
    s.sample_n[i] += 1.0f;
    const float xf = float(x);
    const float ds = xf - s.sample_mean[i];
    s.sample_mean[i] += ds / s.sample_n[i];
    s.sample_dispersion[i] += (xf - s.sample_mean[i]) * ds;
    s.sample_min[i] = std::min(s.sample_min[i], xf);
    s.sample_max[i] = std::max(s.sample_max[i], xf);
    return CaseUse::kUsed;
}

// One sample of summary input.
CaseUse take_summary(int32_t case_number, int16_t& warning, int16_t& error) {
    SampleStatistics& s = sample_statistics();
    const int32_t n = case_tally().cases_used;
    double mean = 0, spread = 0;
    if (!case_value(s.measurement_variable, mean)) return CaseUse::kSkipped;
    if (n < kMaxCaseSamples) s.sample_mean[n] = float(mean);
    if (!case_value(s.dispersion_variable, spread)) return CaseUse::kSkipped;
    if (spread == 0) warning = 1;
    if (spread < 0) {
        warning = 4;
        return CaseUse::kSkipped;
    }
    if (n < kMaxCaseSamples) s.sample_dispersion[n] = float(spread);
    return take_case_sample(case_number, true, warning, error);
}

// The sizes of samples 1 to k: 0, or the error of the first sample that fails.
int16_t check_sizes(int k, int16_t kind, int16_t procedure) {
    ChartOptions& o = chart_options();
    const SampleStatistics& s = sample_statistics();
    const float first = k > 0 ? std::trunc(s.sample_n[0]) : 0.0f;
    double average = 0;
    for (int i = 1; i <= k; ++i) {
        const float n = s.sample_n[i - 1];
        if (!(n > 0)) return 1;
        if (n != first) o.equal_n = kUnequalN;
        if (n > 25 && kind == kRChart) return 4;
        if (n > 70 && kind == kSChart && procedure == kProcedureVariables) return 6;
        if (n > 10000 && (kind == kS2Chart || procedure == kProcedureMovingAverage)) return 7;
        average += (n - average) / i;
    }
    o.average_n = float(average);
    return 0;
}

// All samples of one observation: the moving ranges take the place of the ranges.
void form_moving_ranges(int k) {
    SampleStatistics& s = sample_statistics();
    s.sample_min[0] = 0;
    s.sample_max[0] = 0;
    for (int i = 2; i <= k; ++i) {
        s.sample_max[i - 1] = std::max(s.sample_mean[i - 2], s.sample_mean[i - 1]);
        s.sample_min[i - 1] = std::min(s.sample_mean[i - 2], s.sample_mean[i - 1]);
    }
}

// Ranges from the extremes (moving ranges from the second sample on with individuals).
double mean_of_ranges(int k) {
    SampleStatistics& s = sample_statistics();
    const bool moving = chart_options().individuals == kIndividuals;
    double mean = 0;
    for (int i = 1; i <= k; ++i) {
        s.sample_dispersion[i - 1] = s.sample_max[i - 1] - s.sample_min[i - 1];
        if (moving && i >= 2) mean += (s.sample_dispersion[i - 1] - mean) / (i - 1);
        else if (!moving) mean += (s.sample_dispersion[i - 1] - mean) / i;
    }
    return mean;
}

// Raw input: the spreads from the running sums of squares. 0, or error 2 or 3.
int16_t raw_dispersions(int k, int16_t kind, double& mean_dispersion) {
    SampleStatistics& s = sample_statistics();
    const int32_t used = case_tally().cases_used;
    if (!(s.grand_spread[0] > 0)) return 2;
    s.grand_spread[0] = std::sqrt(s.grand_spread[0] / double(used - 1));
    if (kind == kRChart) {
        mean_dispersion = mean_of_ranges(k);
        return 0;
    }
    double sum = 0;
    for (int i = 0; i < k; ++i) {
        const float n = s.sample_n[i], ss = s.sample_dispersion[i];
        if (!(n > 1 && ss > 0)) continue;
        if (kind == kSChart) {
            s.sample_dispersion[i] = std::sqrt(ss / (n - 1));
            sum += s.sample_dispersion[i];
        } else {
            sum += ss;
            s.sample_dispersion[i] = ss / (n - 1);
        }
    }
    const double denominator = kind == kSChart ? double(k) : double(used - k);
    if (!(denominator > 0) || !(sum > 0)) return 3;
    mean_dispersion = sum / denominator;
    return 0;
}

// Summary input: the grand mean and the mean of the given spreads. 0, or error 1 or 3.
int16_t summary_dispersions(int k, int16_t kind, double& mean_dispersion) {
    SampleStatistics& s = sample_statistics();
    double sum_mn = 0, sum_n = 0;
    for (int i = 0; i < k; ++i) {
        sum_mn += double(s.sample_mean[i]) * s.sample_n[i];
        sum_n += s.sample_n[i];
    }
    if (!(sum_n > 0)) return 1;
    s.grand_mean[0] = sum_mn / sum_n;
    if (kind == kRChart) {
        // Individual observations are charted with their moving ranges, as raw input is.
        if (chart_options().individuals == kIndividuals) {
            mean_dispersion = mean_of_ranges(k);
            return 0;
        }
        double mean = 0;
        for (int i = 1; i <= k; ++i) mean += (s.sample_dispersion[i - 1] - mean) / i;
        mean_dispersion = mean;
        return 0;
    }
    double sum = 0;
    for (int i = 0; i < k; ++i) {
        const float n = s.sample_n[i];
        if (!(n > 1)) continue;
        sum += kind == kSChart ? double(s.sample_dispersion[i])
                               : double(s.sample_dispersion[i]) * (n - 1);
    }
    const double denominator = kind == kSChart ? double(k) : sum_n - k;
    if (!(denominator > 0) || !(sum > 0)) return 3;
    mean_dispersion = sum / denominator;
    return 0;
}

// The sigma of the sample means and of the chart-2 statistic. 0 or an error.
int16_t sigma_estimates(int16_t kind, int16_t procedure, double md) {
    ChartOptions& o = chart_options();
    const double n_bar = o.average_n;
    if (kind == kRChart) {
        const int n = o.individuals == kIndividuals ? 2 : int(std::min(std::trunc(n_bar), 32000.0));
        if (n > 25) return 4;
        if (n < 2) return 5;
        o.sigma_of_means = float((md / modlib::d2(n)) / std::sqrt(n_bar));
        o.dispersion_sigma = float(modlib::d3(n) * md / modlib::d2(n));
        return 0;
    }
    if (kind == kSChart && n_bar > 70) {
        if (procedure == kProcedureVariables) return 6;
        md *= md;
        o.mean_dispersion = float(md);
        kind = kS2Chart;
    }
    if (kind == kSChart) {
        if (n_bar < 1) return 5;
        const double c4 = modlib::c4_factor(float(n_bar));
        o.sigma_of_means = float(md / (c4 * std::sqrt(n_bar)));
        o.dispersion_sigma = float((md / c4) * std::sqrt(1.0 - c4 * c4));
        return 0;
    }
    if (n_bar < 2) return 8;
    o.sigma_of_means = float(std::sqrt(md) / std::sqrt(n_bar));
    if (n_bar > 10000) return 7;
    const int16_t df = int16_t(std::lround(n_bar) - 1);
    const float q = modlib::chi_square_quantile(o.probability_lower, df);
    o.dispersion_sigma = float(md / (n_bar - 1) * q);
    return 0;
}

}  // namespace

int reduce_variable_samples(int16_t& chart_kind, int16_t& warning, int16_t& error,
                            int16_t procedure) {
    ChartOptions& o = chart_options();
    SampleStatistics& s = sample_statistics();
    const bool raw = o.sample_input == kRawInput;
    int16_t kind = procedure == kProcedureMovingAverage ? kSChart : chart_kind;
    warning = 0;
    error = 0;
    clear_reduction(raw ? sample_code_table().code_count : kMaxCaseSamples);

    const PassEnd end = run_case_pass([&](int32_t case_number) {
        return raw ? take_observation() : take_summary(case_number, warning, error);
    });
    if (end == PassEnd::kStopped) error = kErrorReadOrBreak;
    if (end != PassEnd::kDone) return 0;

    const int k = raw ? sample_code_table().code_count : int(case_tally().cases_used);
    o.sample_count = int16_t(k);
    if ((error = check_sizes(k, kind, procedure)) != 0) return 0;
    if (o.equal_n == kEqualN && k > 0 && std::trunc(s.sample_n[0]) == 1.0f) {
        o.individuals = kIndividuals;
        form_moving_ranges(k);
        if (kind != kRChart) {
            kind = kRChart;
            warning = 5;
            if (procedure == kProcedureVariables) chart_kind = kRChart;
        }
    }
    double md = 0;
    error = raw ? raw_dispersions(k, kind, md) : summary_dispersions(k, kind, md);
    if (error != 0) return 0;
    o.process_mean = float(s.grand_mean[0]);
    o.mean_dispersion = float(md);
    error = sigma_estimates(kind, procedure, md);
    return 0;
}

}  // namespace qua
