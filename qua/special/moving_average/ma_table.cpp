// The moving-average procedure's computation and its chart summary.
#include "qua/special/moving_average/ma_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/key_words.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/charts/point_series.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Fills one shared table row by row with the chart statistic, the sample's values and the limits,
// then optionally lists it in a scrolling sheet. Inputs gathers the options once, so the limits
// and the V-mask use the same centre and sigma. The statistic carries its state from sample to
// sample, so rows must be filled in order from sample 1, which resets it. For CUSUM the limits
// come last, since the V-mask's arms need the finished sums; its row 1 is the start point, which
// puts sample i in row i + 1. Failures are shown to the user and reported through the result's
// status.
constexpr int kRingPlaces = 20;
constexpr double kMostMaskSamples = 10000.0;
constexpr char kNoMask[] = " Cannot compute V-mask from these parameters.";
constexpr char kNoSigma[] = " Sigma of the sample means is 0; cannot compute chart.";
constexpr char kAllWithin[] = " All samples are within current control limits.";
constexpr char kSlidingMask[] = "Moving the V-mask over samples...";
constexpr char kPlacingMask[] = "Positioning final V-mask ...";

// The running state of the statistic between samples.
struct Running {
    float value = 0;  // the CUSUM sum or the EWMA
    float ring[kRingPlaces] = {};
    int position = 0;  // 1-based place of the last mean stored
};

Running& running() {
    static Running r;
    return r;
}

float missing() { return modlib::missing_real(); }
// Infinite values and NaN count as absent as well as the missing code, so they cannot spoil a
// running sum.
bool present(float v) { return !modlib::is_missing_real(v) && std::isfinite(v); }

// Pads with blanks or cuts to `length` and writes no terminating zero; the fields are fixed-width
// cells.
void fill_text(char* field, int length, const char* text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(length)));
}

struct Inputs {
    int m = 0;         // samples
    float n = 0;       // average sample size
    float centre = 0;  // m0
    float s = 0;       // sigma of the sample means in use
    float process_sigma = 0;  // from the data: root N times the computed standard error
};

Inputs inputs() {
    const ChartOptions& o = chart_options();
    Inputs in;
    // Bounds the sample loops by kMaSamples, whatever count the options hold.
    in.m = std::clamp<int>(o.sample_count, 0, kMaSamples);
    in.n = o.average_n;
    const float root_n = std::sqrt(std::max(0.0f, in.n));
    in.centre = o.centre_source_1 == kFromData ? o.process_mean : o.centre_standard_1;
    // A typed standard is the sigma of single values, so it is divided by root n: a standard of 2
    // with n = 4 gives 1. A size of 0 gives 0 rather than a division by zero, and sigma_usable
    // then refuses it.
    in.s = o.sigma_source == kFromData ? o.sigma_of_means
                                       : (root_n > 0 ? o.sigma_standard / root_n : 0.0f);
    in.process_sigma = root_n * o.sigma_of_means;
    return in;
}

void refuse(const char* text) {
    modlib::beep_times(1);
    modlib::show_message_wait_key(int(std::strlen(text)), text);
}

// Each line is a template with numbers laid over fixed columns, so a change in the wording means
// moving the column numbers too. `kind` indexes the first template and must be 1 to 3.
void title_lines(MovingAverageTable& t, int16_t kind, const Inputs& in) {
    const ChartOptions& o = chart_options();
    static const char* const kFirst[3] = {"CUSUM Chart      Mean:           Sigma: ",
                                          "MA Chart         Mean:           Sigma: ",
                                          "EWMA Chart       Mean:           Sigma: "};
    LineText().text(1, kFirst[kind - 1]).real(24, o.process_mean, 8).real(41, in.process_sigma, 8)
        .copy_to(t.titles[0], kMaTitleLength);
    LineText line2;
    line2.text(1, "Standard:        Mean:   same    Sigma:   same  ");
    // The word "same" stays for a value taken from the data and is overwritten only by a standard.
    // Sigma is multiplied back by root n, so both lines show it on the scale of single values.
    if (o.centre_source_1 != kFromData) line2.real(24, in.centre, 8);
    if (o.sigma_source != kFromData) line2.real(41, std::sqrt(std::max(0.0f, in.n)) * in.s, 8);
    line2.copy_to(t.titles[1], kMaTitleLength);
    if (kind == kCusumChart) {
        LineText().text(1, "p\xE0 =          p\xE1 =          Detect Shift:        * Sigma")
            .real(6, o.cusum_alpha, 6).real(20, o.cusum_beta, 6).real(43, o.cusum_shift, 6)
            .copy_to(t.titles[2], kMaTitleLength);
        t.title_width = 56;
    } else if (kind == kMaChart) {
        // The buffer has one place more than the title, so that a full title's length can still be
        // copied when the leading blank of a one-digit span is skipped.
        char line[kMaTitleLength + 1];
        LineText().integer(1, o.moving_average_span, 2)
            .text(4, "point moving average   LCL=      *Sigma   UCL=      *Sigma")
            .real(31, o.lcl_multiple_1, 6).real(50, o.ucl_multiple_1, 6)
            .copy_to(line, kMaTitleLength + 1);
        // A one-digit span starts the line.
        const int from = o.moving_average_span < 10 ? 1 : 0;
        std::memcpy(t.titles[2], line + from, kMaTitleLength);
        t.title_width = 61;
    } else {
        LineText().text(1, "Lambda=         LCL=      *Sigma   UCL=      *Sigma")
            .real(8, o.ewma_lambda, 6).real(21, o.lcl_multiple_1, 6).real(40, o.ucl_multiple_1, 6)
            .copy_to(t.titles[2], kMaTitleLength);
        t.title_width = 51;
    }
}

void headings(MovingAverageTable& t, int16_t kind) {
    static const char* const kFirst[3][2] = {
        {" Cumul. ", "  Sum   "}, {"Moving  ", "Average "}, {"Exp.Wgtd", "Mov.Avrg"}};
    static const char* const kSecond[kMaColumns - 1] = {"  Mean  ", " Std.Dv ", "   N    ",
                                                        "  LCL   ", "  UCL   "};
    fill_text(t.headings_first[0], kMaCellText, kFirst[kind - 1][0]);
    fill_text(t.headings_second[0], kMaCellText, kFirst[kind - 1][1]);
    for (int c = 2; c <= kMaColumns; ++c) {
        fill_text(t.headings_first[c - 1], kMaCellText, c == 2 ? "Observed" : "");
        fill_text(t.headings_second[c - 1], kMaCellText, kSecond[c - 2]);
    }
    // These headings belong to the sheet library and are shared, so the whole block is blanked
    // before the word is put in.
    auto& h = modlib::sheet_headings();
    std::memset(h.heading, ' ', sizeof h.heading);
    std::memcpy(h.heading[2], "Sample", 6);
}

// Sample i's row (i from 1): the statistic, the sample's values and, for MA and EWMA, its
// limits.
void fill_sample_row(MovingAverageTable& t, int16_t kind, const Inputs& in, int i) {
    const ChartOptions& o = chart_options();
    const SampleStatistics& st = sample_statistics();
    const int r = kind == kCusumChart ? i + 1 : i;
    make_sample_label(sample_code_table().codes[i - 1], t.row_labels[r - 1], kMaCellText);
    const float x = st.sample_mean[i - 1];
    // Must run once for each sample, in rising order, because the call advances the running state.
    t.at(r, 1) = moving_average_statistic(i, x, in.centre, kind);
    t.at(r, 2) = x;
    t.at(r, 3) = st.sample_dispersion[i - 1];
    t.at(r, 4) = st.sample_n[i - 1];
    if (kind == kCusumChart) {
        t.at(r, 5) = t.at(r, 6) = missing();
        return;
    }
    double w = 0;
    if (kind == kMaChart) {
        // The window grows until it holds the full span: with a span of 4, sample 2 gives s / root
        // 2, and from sample 4 on the width stays s / 2.
        w = in.s / std::sqrt(double(std::min<int>(i, o.moving_average_span)));
    } else {
        const double lambda = o.ewma_lambda;
        // The width starts small and levels off. With lambda 0.2, sample 1 gives 0.2 / 1.8 * (1 -
        // 0.64) = 0.04, whose root makes w = 0.2 s; for late samples w approaches s / 3.
        w = in.s * std::sqrt(lambda / (2.0 - lambda) * (1.0 - std::pow(1.0 - lambda, 2.0 * i)));
    }
    // The multiples are added with their own sign, so a lower limit needs a negative one: centre
    // 10, w 0.5 and multiple -3 give 8.5.
    t.at(r, 5) = float(in.centre + o.lcl_multiple_1 * w);
    t.at(r, 6) = float(in.centre + o.ucl_multiple_1 * w);
}

// Compares each sum with the arms now in columns 5 and 6, so write_arms must have run for the same
// rows first.
bool outside_arms(const MovingAverageTable& t, int through_row) {
    for (int r = 1; r <= through_row; ++r)
        if (modlib::outside_limits(t.at(r, 1), t.at(r, 5), t.at(r, 6))) return true;
    return false;
}

// `vertex` and `j` are sample numbers with 0 as the start point, hence the + 1 for the row. The
// arms open backwards in time: with d = 4, h = 0.5 and vertex 6, the reach is 2 at sample 6 and 5
// at sample 0.
void write_arms(MovingAverageTable& t, int vertex, int first_j, int last_j, double d, double h) {
    const double sv = t.at(vertex + 1, 1);
    for (int j = first_j; j <= last_j; ++j) {
        const double reach = (vertex - j + d) * h;
        t.at(j + 1, 5) = float(sv - reach);
        t.at(j + 1, 6) = float(sv + reach);
    }
}

// The V-mask's lead distance d, arm slope h and point v, its arms in columns 5 and 6. False,
// with the message shown, when the mask cannot be formed.
bool place_vmask(MovingAverageTable& t, const Inputs& in, MovingAverageResult& result) {
    const ChartOptions& o = chart_options();
    const int row = chart_message_row() - 1;
    if (o.vmask_sample == 0) {
        modlib::set_colour_window();
        modlib::write_text_at(row, 6, int(sizeof kSlidingMask - 1), kSlidingMask);
        modlib::set_colour_normal();
    }
    // The shift is given in sigmas of single values; root n restates it in sigmas of the means.
    // For shift 1, n = 4, alpha 0.05 and beta 0.1, delta is 2, d is 0.5 * ln 18 = 1.445 and h
    // equals s.
    const double delta = o.cusum_shift * std::sqrt(double(in.n));
    const double d = 2.0 / (delta * delta) * std::log((1.0 - o.cusum_beta) / o.cusum_alpha);
    result.lead_distance = float(d);
    // A tiny shift makes d enormous, since it divides by delta squared: delta 0.01 with the same
    // alpha and beta gives about 57800, which is refused.
    if (!std::isfinite(d) || in.m + 2 + d > kMostMaskSamples) {
        refuse(kNoMask);
        return false;
    }
    const double h = delta * in.s / 2.0;
    const int m = in.m;
    // A point typed for more samples than there are now is taken as the last sample.
    int v = std::min<int>(o.vmask_sample, m);
    if (o.vmask_sample == 0) {
        // The last sample is the answer unless the search stops earlier. Each step sets the vertex
        // on sample i, rewrites the arms over all rows up to it and tests them, so the work grows
        // with the square of the sample count.
        v = m;
        modlib::open_progress_bar(m + 1);
        for (int i = 0; i <= m; ++i) {
            modlib::advance_progress_bar(i + 1);
            write_arms(t, i, 0, i, d, h);
            if (outside_arms(t, i + 1)) {
                v = i;
                break;
            }
        }
        // A break leaves the bar short of its end, so it is finished here if still open.
        if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    }
    modlib::set_colour_window();
    modlib::clear_cells(row, 6, 40);
    modlib::write_text_at(row, 6, int(sizeof kPlacingMask - 1), kPlacingMask);
    modlib::set_colour_normal();
    modlib::open_progress_bar(m + 1);
    // Needed for a typed point, for which no search has written arms. Rows after the vertex have
    // no arms and are set to missing, so no limits are compared there.
    write_arms(t, v, 0, v, d, h);
    for (int j = v + 1; j <= m; ++j) t.at(j + 1, 5) = t.at(j + 1, 6) = missing();
    modlib::advance_progress_bar(m + 1);
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    result.vmask_point = int16_t(v);
    return true;
}

// A sigma of the means that the limits and the V-mask's slope can be formed from.
bool sigma_usable(const Inputs& in) { return in.s > 0 && std::isfinite(in.s); }

// The V-mask's parameters that would divide by zero or give a lead distance not above 0.
bool mask_usable(const Inputs& in) {
    // The sum of alpha and beta must stay below 1 so that (1 - beta) / alpha exceeds 1 and its
    // logarithm is positive. With 0.5 and 0.5 the ratio is 1 and the lead distance would be 0.
    const ChartOptions& o = chart_options();
    return o.cusum_shift > 0 && in.n > 0 && o.cusum_alpha > 0 && o.cusum_beta > 0 &&
           o.cusum_alpha + o.cusum_beta < 1;
}

void show_summary(MovingAverageTable& t) {
    ListingFlags& flags = listing_flags();
    flags.outliers_marked = 0;
    // The marks are kept outside the table, so those of an earlier listing are removed first.
    modlib::clear_bit_matrix(t.rows, kMaColumns);
    for (int8_t& c : t.display_codes) c = 0;
    t.display_codes[3] = -kMaCellText;  // N as whole numbers
    modlib::ScrollSheetCall call;
    call.numbers = t.cells;
    call.texts = &t.cell_texts[0][0];
    call.text_length = kMaCellText;
    call.column_flags = t.display_codes;
    call.labels_first = &t.headings_first[0][0];
    call.labels_second = &t.headings_second[0][0];
    call.row_labels = &t.row_labels[0][0];
    call.titles = &t.titles[0][0];
    call.rows_declared = call.rows_used = t.rows;
    call.columns_declared = call.columns_used = call.columns_to_show = kMaColumns;
    call.rows_to_show = 16;
    call.row_label_width = call.column_width = kMaCellText;
    call.title_width = t.title_width;
    call.heading_mode = 1;
    call.output_device = &modlib::session_block().output_device;
    call.row_label_length = call.column_label_length = kMaCellText;
    call.row = call.column = 1;
    call.key_hint = outlier_marking_prompt;
    call.cell_routine = mark_cell_colour;
    constexpr uint16_t kOptions =
        modlib::kSheetFunctionKeys | modlib::kSheetFlagFormats | modlib::kSheetHighlight;
    call.options = kOptions;
    while (modlib::show_scrollsheet(call) != 1) {
        // Starts each round from the plain options; otherwise a pending-key flag from the previous
        // round would remain set.
        call.options = kOptions;
        // F1 switches the outlier marks on and off. Another key is flagged as pending and the
        // sheet is entered again with it.
        if (call.key_out != host::kScanF1) {
            call.options |= modlib::kSheetPendingKey;
            continue;
        }
        flags.outliers_marked ^= 1;
        if (!flags.outliers_marked) {
            modlib::clear_bit_matrix(t.rows, kMaColumns);
            continue;
        }
        // When nothing lies outside, the flag goes back to off, so the next F1 tries the marking
        // again instead of clearing.
        if (mark_moving_average_outliers(t, t.rows) == 1) {
            flags.outliers_marked = 0;
            refuse(kAllWithin);
        }
    }
    modlib::reset_window_depth();
}

}  // namespace

MovingAverageTable& moving_average_table() {
    static MovingAverageTable t;
    return t;
}

// With centre 10, lambda 0.2 and means 12 and 11, the EWMA gives 10.4 and then 10.52, while the
// CUSUM gives 2 and then 3. Call it with i = 1 first; that restarts the state even when the first
// mean is missing.
float moving_average_statistic(int i, float x, float centre, int16_t kind) {
    Running& s = running();
    if (kind == kCusumChart || kind == kEwmaChart) {
        if (i == 1) s.value = kind == kCusumChart ? 0.0f : centre;
        // A sample without a mean leaves the sum or the average as it was.
        if (!present(x)) return missing();
        const float lambda = chart_options().ewma_lambda;
        s.value = kind == kCusumChart ? s.value + (x - centre) : lambda * x + (1 - lambda) * s.value;
        return s.value;
    }
    // The span is held to the ring's size, so a larger one averages the last 20 samples.
    const int n = std::clamp<int>(chart_options().moving_average_span, 1, kRingPlaces);
    if (i == 1) {
        for (float& v : s.ring) v = missing();
        s.position = 0;
    }
    // Before the window is full the mean is only stored. With a span of 3, samples 1 and 2 take
    // places 1 and 2 and have no average yet.
    if (i < n) {
        s.position = std::min(s.position + 1, kRingPlaces);
        s.ring[s.position - 1] = x;
        return missing();
    }
    // Steps round the first n places so that the newest mean replaces the oldest: with a span of
    // 3, sample 3 goes to place 3 and sample 4 to place 1. A missing mean takes its place too, so
    // the window stays a count of samples.
    s.position = s.position % n + 1;
    s.ring[s.position - 1] = x;
    float r = 0;
    int c = 0;
    for (int k = 0; k < n; ++k) {
        if (!present(s.ring[k])) continue;
        ++c;
        // Updates the average over the means present: 4, missing and 8 give 4 and then 6.
        r += (s.ring[k] - r) / float(c);
    }
    // A window without any mean has no average.
    return c > 0 ? r : missing();
}

// Returns 1 when no row is outside and 0 when at least one is. It marks whole rows and only sets
// bits, so the caller clears old marks.
int mark_moving_average_outliers(const MovingAverageTable& t, int rows_used) {
    int result = 1;
    for (int r = 1; r <= std::min<int>(rows_used, t.rows); ++r) {
        if (!modlib::outside_limits(t.at(r, 1), t.at(r, 5), t.at(r, 6))) continue;
        result = 0;
        for (int c = 1; c <= kMaColumns; ++c) modlib::set_matrix_bit(int16_t(r), int16_t(c));
    }
    return result;
}

// The table is overwritten on each call that passes the checks; a refusal at the start leaves the
// previous contents, so read the status before using it.
void moving_average_chart_table(int16_t action, int16_t kind, MovingAverageResult& result) {
    kind = std::clamp<int16_t>(kind, kCusumChart, kEwmaChart);
    MovingAverageTable& t = moving_average_table();
    const Inputs in = inputs();
    result.status = 0;
    result.centre = in.centre;
    result.sigma_of_means = in.s;
    if (!sigma_usable(in) || in.m < 1 || (kind == kCusumChart && !mask_usable(in))) {
        refuse(sigma_usable(in) && in.m >= 1 ? kNoMask : kNoSigma);
        result.status = 1;
        return;
    }
    const bool cusum = kind == kCusumChart;
    // CUSUM has one row more, for the start point with sum 0 that the V-mask also covers.
    t.rows = int16_t(cusum ? in.m + 1 : in.m);
    std::memset(t.row_labels, ' ', sizeof t.row_labels);
    modlib::open_progress_bar(t.rows);
    title_lines(t, kind, in);
    headings(t, kind);
    if (cusum) {
        fill_text(t.row_labels[0], kMaCellText, "Start");
        t.at(1, 1) = 0;
        for (int c = 2; c <= kMaColumns; ++c) t.at(1, c) = missing();
        modlib::advance_progress_bar(1);
    }
    for (int i = 1; i <= in.m; ++i) {
        fill_sample_row(t, kind, in, i);
        modlib::advance_progress_bar(cusum ? i + 1 : i);
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    // Without a mask the chart action stops here. The listing still shows the sums, with the arm
    // columns set to missing, and the status stays 1.
    if (cusum && !place_vmask(t, in, result)) {
        result.status = 1;
        if (action != kComputeAndList) return;
        for (int r = 1; r <= t.rows; ++r) t.at(r, 5) = t.at(r, 6) = missing();
    }
    if (action != kComputeAndList) return;
    show_summary(t);
    // After a listing the point found or cut to the last sample is kept in the options, so an
    // automatic placement at sample 7 becomes a fixed 7 for later computations. The chart action
    // leaves the option as it was.
    if (cusum && result.status == 0) chart_options().vmask_sample = result.vmask_point;
}

}  // namespace qua
