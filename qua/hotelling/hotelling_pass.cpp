// The Hotelling data pass and its computations.
#include "qua/hotelling/hotelling_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/hotelling/standards_file.h"
#include "qua/shewhart/case_pass.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Turns the cases of the open data file into sample sizes, means and co-moments, then into
// standards and a T² per sample. reduce_hotelling_samples zeroes the shared work area, has
// read_cases fill it and passes it to derive_results, which checks the sizes, settles the mean
// vector and covariance matrix, inverts the matrix and computes T². The order is fixed because
// steps overwrite their input: pooling turns co-moments into covariances, and the inversion
// replaces w.p. A nonzero status ends the work, while a warning lets it go on.
constexpr char kInitializing[] = "Initializing arrays... ";
constexpr char kInverting[] = "Inverting the Variance/Covariance Matrix ...";
constexpr char kComputingT2[] = "Computing Hotelling T\xFD ...";

void bar_text(int row, int column, const char* text) {
    modlib::set_colour_bar();
    modlib::write_text_at(row, column, int(std::strlen(text)), text);
    modlib::set_colour_normal();
}

void close_progress() {
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
}

// The running updates start from counts, means and sums of 0, so the area has to be cleared before
// each pass.
void clear_work(HotellingWorkArea& w) { std::memset(&w, 0, sizeof w); }

// The measurements of the current case: false when one is unusable.
bool case_measurements(const HotellingDefinition& d, double* x) {
    for (int i = 0; i < d.measurement_count; ++i)
        if (!case_value(d.measurements[i], x[i])) return false;
    return true;
}

// One observation added to sample k (0-based) by the running updates.
void add_to_sample(HotellingWorkArea& w, int k, int p, const double* x) {
    // Counted first, so that the divisor below includes the new case. Values 2 and 4 give mean 2
    // and ss 0, then d = 2, mean 3 and ss (4 − 3)·2 = 2.
    w.n[k] += 1.0f;
    const double n = w.n[k];
    double d[kT2Variables];
    for (int i = 1; i <= p; ++i) {
        d[i - 1] = x[i - 1] - w.mean[i - 1][k];
        w.mean[i - 1][k] = float(w.mean[i - 1][k] + d[i - 1] / n);
        w.ss[i - 1][k] = float(w.ss[i - 1][k] + (x[i - 1] - w.mean[i - 1][k]) * d[i - 1]);
        // The co-moment pairs the old deviation of variable i with the new deviation of variable
        // j; since j ≤ i, mean j has already been moved in this call.
        for (int j = 1; j <= i; ++j)
            w.cp[packed(i, j)][k] = float(w.cp[packed(i, j)][k] + (x[j - 1] - w.mean[j - 1][k]) * d[i - 1]);
    }
}

// Individual observation n (1-based) and the running grand means and co-moments.
void add_individual(HotellingWorkArea& w, int n, int p, const double* x) {
    w.n[n - 1] = 1.0f;
    for (int i = 1; i <= p; ++i) {
        w.mean[i - 1][n - 1] = float(x[i - 1]);
        const double d = x[i - 1] - w.m[i - 1];
        // w.m is the running grand mean, while w.v and w.p collect plain sums. Unless a file
        // replaces them, derive_results divides w.p by the observations less one and only tests
        // the sign of w.v.
        w.m[i - 1] += d / n;
        w.v[i - 1] += (x[i - 1] - w.m[i - 1]) * d;
        for (int j = 1; j <= i; ++j) w.p[packed(i, j)] += (x[j - 1] - w.m[j - 1]) * d;
    }
}

// The sizes of the samples: their average and whether they are equal; 0 or the status.
int16_t check_sample_sizes(const HotellingWorkArea& w, int k, bool groups) {
    ChartOptions& o = chart_options();
    o.equal_n = kEqualN;
    const float reference = std::trunc(std::min(k > 0 ? w.n[0] : 0.0f, float(kT2MaxSampleSize)));
    double average = 0;
    for (int s = 1; s <= k; ++s) {
        const float n = w.n[s - 1];
        if (groups && !(n > 0)) return kT2EmptySample;
        if (n > kT2MaxSampleSize) return kT2SampleTooLarge;
        if (n != reference) o.equal_n = kUnequalN;
        // A running mean of the sizes: 4, 5 and 6 give 4, 4.5 and 5.
        average += (n - average) / s;
    }
    o.average_n = float(average);
    return kT2Ok;
}

// The standards from the file's standard deviations and correlations in w.q.
int16_t standards_from_file(HotellingWorkArea& w, int p) {
    for (int i = 1; i <= p; ++i) {
        for (int j = 1; j < i; ++j) w.p[packed(i, j)] = w.q[packed(i, j)];
        const double s = w.q[packed(i, i)];
        w.p[packed(i, i)] = s * s;
        w.v[i - 1] = s * s;
    }
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j < i; ++j) {
            if (!(w.v[i - 1] > 0) || !(w.v[j - 1] > 0)) return kT2NoVariance;
            // Needs both variances, which the loop above has set. Deviations 2 and 3 with
            // correlation 0.5 give the covariance 0.5·√(4·9) = 3.
            w.p[packed(i, j)] *= std::sqrt(w.v[i - 1] * w.v[j - 1]);
            w.q[packed(i, j)] = w.p[packed(i, j)];
        }
    return kT2Ok;
}

// The pass over the cases: 0 or the status that ended it; the observations taken.
int16_t read_cases(const HotellingDefinition& d, bool groups, int& taken, int16_t& warning) {
    HotellingWorkArea& w = hotelling_work();
    SampleCodeTable& codes = sample_code_table();
    const int p = d.measurement_count;
    int16_t status = kT2Ok;
    const PassEnd end = run_case_pass([&](int32_t case_number) {
        double x[kT2Variables];
        if (groups) {
            double id = 0;
            if (!case_value(d.identifier, id) || std::fabs(id) > kT2MaxCode) return CaseUse::kSkipped;
            int16_t index = 0;
            find_code_index(float(id), d.codes, d.code_count, index);
            if (index == 0 || !case_measurements(d, x)) return CaseUse::kSkipped;
            add_to_sample(w, index - 1, p, x);
            return CaseUse::kUsed;
        }
        if (!case_measurements(d, x)) return CaseUse::kSkipped;
        // Tested only once a case has proved usable, so unusable cases after the last free place
        // raise no warning. The status stays kT2Ok, and the observations already taken are kept.
        if (taken >= kT2Samples) {
            warning = kT2OnlyFirst200;
            return CaseUse::kEndPass;
        }
        // The case number is stored below as a 16-bit code, so one above the limit ends the pass
        // with an error instead of being cut.
        if (case_number > kT2MaxCode) {
            status = kT2CaseBeyondCodes;
            return CaseUse::kAbandon;
        }
        ++taken;
        add_individual(w, taken, p, x);
        codes.codes[taken - 1] = int16_t(case_number);
        return CaseUse::kUsed;
    });
    if (end == PassEnd::kStopped) return kT2Stopped;
    if (end == PassEnd::kAbandon) return status;
    return kT2Ok;
}

// After the samples are known: the standards, the inversion and T²; 0 or the status.
int16_t derive_results(const HotellingDefinition& d, bool groups, bool from_file, int k,
                       int16_t& warning) {
    HotellingWorkArea& w = hotelling_work();
    ChartOptions& o = chart_options();
    const int p = d.measurement_count;
    if (const int16_t s = check_sample_sizes(w, k, groups)) return s;
    if (groups && !from_file) {
        // The second degrees of freedom of F must round to at least 1: with p = 3 an average of
        // 3.4 gives 0 and is refused, while 3.5 gives 1 and passes.
        if (std::lround(double(o.average_n) - p) <= 0) return kT2TooFewCases;
        if (const int16_t s = pool_sample_standards(w, k, p, warning)) return s;
    }
    if (from_file) {
        // For individual observations the pass has left its own means and sums in these arrays,
        // and the file's standards must not mix with them.
        std::memset(w.m, 0, sizeof w.m);
        std::memset(w.p, 0, sizeof w.p);
        std::memset(w.q, 0, sizeof w.q);
        std::memset(w.v, 0, sizeof w.v);
        if (read_standards_matrix(d, chart_message_row(), w) != 0) return kT2FileRefused;
        if (const int16_t s = standards_from_file(w, p)) return s;
    } else if (!groups) {
        // A lone observation leaves these sums at 0 and returns here, before the division by k − 1
        // could divide by 0.
        for (int i = 0; i < p; ++i)
            if (!(w.v[i] > 0)) return kT2NoVariance;
        for (int l = 0; l < p * (p + 1) / 2; ++l) w.p[l] /= double(k - 1);
    }
    // Replaces the average of 1 that check_sample_sizes found for individual observations by their
    // number, which is why compute_t2 gets a literal 1.0 as its scale below.
    if (!groups) o.average_n = float(k);
    for (int i = 1; i <= p; ++i) {
        if (!(w.v[i - 1] > 0)) return kT2NoVariance;
        // A copy of S is kept because the inversion destroys w.p. It scales the pivot test and
        // later feeds the covariance tables and the saved file.
        for (int j = 1; j <= i; ++j) w.q[packed(i, j)] = w.p[packed(i, j)];
    }
    if (const int16_t s = invert_standards(w, p)) return s;
    compute_t2(w, k, p, groups ? double(o.average_n) : 1.0);
    return kT2Ok;
}

}  // namespace

// w.m, w.v and w.p must be 0 on entry, as they are built up as running averages over the samples.
// Variances 4 and 6 give 4, then 4 + (6 − 4)/2 = 5.
int16_t pool_sample_standards(HotellingWorkArea& w, int k, int p, int16_t& warning) {
    for (int s = 1; s <= k; ++s) {
        const double n = w.n[s - 1];
        if (n < 2.0) return kT2SampleBelow2;
        for (int i = 1; i <= p; ++i) {
            w.m[i - 1] += (w.mean[i - 1][s - 1] - w.m[i - 1]) / s;
            w.v[i - 1] += (w.ss[i - 1][s - 1] / (n - 1) - w.v[i - 1]) / s;
            if (!(w.ss[i - 1][s - 1] > 0)) warning = kT2NoSpread;
            for (int j = 1; j <= i; ++j) {
                float& c = w.cp[packed(i, j)][s - 1];
                // Done in place, so pooling must run once per pass: a second run would divide
                // again. w.ss stays a sum of squares, which the statistics table divides itself.
                c = float(c / (n - 1));
                w.p[packed(i, j)] += (c - w.p[packed(i, j)]) / s;
            }
        }
    }
    return kT2Ok;
}

int16_t sweep_inverse(double* a, int p, int k, double scale) {
    const double d = a[packed(k, k)];
    // The negated comparison also refuses a pivot that is NaN.
    if (!(std::fabs(d) > kRelativePivot * std::fabs(scale))) return kT2Singular;
    for (int i = 1; i <= p; ++i) {
        if (i == k) continue;
        for (int j = 1; j <= i; ++j) {
            if (j == k) continue;
            // Reads the pivot's row and column undivided, so they are skipped here and divided
            // only afterwards. Sweeping (4, 2; 2, 3) on pivot 1 gives 3 − 2·2/4 = 2, then 2/4 =
            // 0.5 and −1/4.
            a[packed(i, j)] -= a[packed(i, k)] * a[packed(j, k)] / d;
        }
    }
    for (int i = 1; i <= p; ++i)
        if (i != k) a[packed(i, k)] /= d;
    a[packed(k, k)] = -1.0 / d;
    return kT2Ok;
}

int16_t invert_standards(HotellingWorkArea& w, int p) {
    const int row = chart_message_row();
    modlib::open_progress_bar(p);
    bar_text(row - 1, 15, kInverting);
    for (int k = 1; k <= p; ++k) {
        modlib::advance_progress_bar(k);
        if (sweep_inverse(w.p, p, k, w.q[packed(k, k)]) != kT2Ok) {
            close_progress();
            return kT2Singular;
        }
    }
    close_progress();
    // Sweeping every pivot leaves −S⁻¹. For S = (4, 2; 2, 3) that is −0.375, 0.25 and −0.5, so the
    // change of sign gives 0.375, −0.25 and 0.5.
    for (int l = 0; l < p * (p + 1) / 2; ++l) w.p[l] = -w.p[l];
    return kT2Ok;
}

void compute_t2(HotellingWorkArea& w, int k, int p, double scale) {
    const int row = chart_message_row();
    modlib::open_progress_bar(k);
    bar_text(row - 1, 15, kComputingT2);
    for (int s = 1; s <= k; ++s) {
        modlib::advance_progress_bar(s);
        double dev[kT2Variables], t2 = 0;
        for (int i = 1; i <= p; ++i) dev[i - 1] = w.mean[i - 1][s - 1] - w.m[i - 1];
        for (int l = 1; l <= p; ++l) {
            double dl = 0;
            for (int i = 1; i <= p; ++i) dl += dev[i - 1] * w.p[packed(l, i)];
            // With the inverse (0.375, −0.25; −0.25, 0.5) and deviations 2 and 1, dl is 0.5 and
            // then 0, so T² is 1 before scaling; a scale of 5 makes it 5.
            t2 += dev[l - 1] * dl;
        }
        w.t2[s - 1] = float(t2 * scale);
    }
    close_progress();
}

void reduce_hotelling_samples(int16_t& warning, int16_t& status) {
    HotellingDefinition& d = hotelling_definition();
    const ChartOptions& o = chart_options();
    const bool groups = o.hotelling_input != kT2Individuals;
    const bool from_file = o.hotelling_standards == kT2FromFile;
    const int row = chart_message_row();
    modlib::clear_cells(row, 5, 72);
    bar_text(row, 5, kInitializing);
    clear_work(hotelling_work());
    chart_options().average_n = 0;
    chart_options().sample_count = 0;
    warning = 0;
    SampleCodeTable& codes = sample_code_table();
    if (groups) {
        codes.code_count = d.code_count;
        std::memcpy(codes.codes, d.codes, sizeof(int16_t) * size_t(d.code_count));
    }
    int taken = 0;
    status = read_cases(d, groups, taken, warning);
    if (status != kT2Ok) {
        close_progress();
        return;
    }
    const int k = groups ? d.code_count : taken;
    chart_options().sample_count = int16_t(k);
    if (!groups) {
        codes.code_count = int16_t(taken);
        d.code_count = int16_t(taken);
        // The case numbers serve as the sample codes of individual observations, so the code table
        // and the definition are made to agree.
        std::memcpy(d.codes, codes.codes, sizeof(int16_t) * size_t(taken));
    }
    status = derive_results(d, groups, from_file, k, warning);
    close_progress();
}

}  // namespace qua
