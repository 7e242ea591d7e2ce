// The operating characteristic curves: titles, the x range and its labels by chart, the
// sample sizes of the curves, 200 probabilities a curve, and the OC driver.
#include "qua/charts/oc_curves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/normal_tail.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/oc_kernels.h"
#include "qua/charts/plot_steps.h"
#include "qua/charts/point_series.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

constexpr int kMostLabels = 18;
constexpr double kRangeDegrees = 99999.0;
constexpr uint8_t kFurtherStyles[9] = {1, 3, 4, 5, 6, 1, 3, 4, 5};
constexpr uint8_t kFurtherColour = 10;
constexpr uint8_t kOwnColour = 1;
constexpr char kValueTitle[] = "Probability of Acceptance (\xE1 Error)";

// The chart's levels as the limits of the last computation used them.
struct OcLevels {
    double centre;       // CL (the R chart: R-bar)
    double sigma;        // of the plotted statistic (the R chart: of the range)
    double lower, upper; // the limit multiples
    double n;            // the average sample size
};

OcLevels oc_levels(int16_t kind) {
    const ChartOptions& o = chart_options();
    if (kind == kOcRChart)
        return {o.centre_source_2 == kFromStandard ? o.centre_standard_2 : o.mean_dispersion,
                o.chart2_standards == kFromStandard ? o.sigma_standard_2 : o.dispersion_sigma,
                o.lcl_multiple_2, o.ucl_multiple_2, o.average_n};
    return {o.centre_source_1 == kFromStandard ? o.centre_standard_1 : o.process_mean,
            o.sigma_source == kFromStandard ? o.sigma_standard_1 : o.sigma_of_means,
            o.lcl_multiple_1, o.ucl_multiple_1, o.average_n};
}

float lower_normal(double z) {
    float p = 0.0f;
    modlib::normal_tail_p(float(z), 0, p);
    return p;
}

float upper_normal(double z) {
    float p = 0.0f;
    modlib::normal_tail_p(float(z), 1, p);
    return p;
}

// P(lower <= X <= upper) for a Poisson count of mean lambda: the counts inside the limits.
float poisson_inside(double lower, double upper, double lambda) {
    if (upper < 0.0) return 0.0f;
    const float up = incomplete_gamma_q(std::floor(upper) + 1.0, lambda);
    const double first = std::ceil(lower);
    const float below = first >= 1.0 ? incomplete_gamma_q(first, lambda) : 0.0f;
    if (modlib::single_not_missing(up) == 0 || modlib::single_not_missing(below) == 0)
        return modlib::missing_real();
    return std::max(0.0f, up - below);
}

float normal_inside(double z_lower, double z_upper) {
    return 1.0f - lower_normal(z_lower) - upper_normal(z_upper);
}

// P(lower <= proportion <= upper) by the normal approximation, sp the proportion's sigma. A
// proportion lies from 0 to 1: a limit at or beyond either end has nothing behind it, so its
// tail counts nothing (the approximation alone would count one).
float proportion_inside(double lower, double upper, double p, double sp) {
    const float below = lower > 0.0 ? lower_normal((lower - p) / sp) : 0.0f;
    const float above = upper < 1.0 ? upper_normal((upper - p) / sp) : 0.0f;
    return 1.0f - below - above;
}

}  // namespace

float oc_probability(int16_t kind, double x, int n, bool own) {
    const OcLevels l = oc_levels(kind);
    const double nbar = l.n;
    const float missing = modlib::missing_real();
    switch (kind) {
    case kOcXChart: {
        const double d = own ? x * std::sqrt(nbar) : x * std::sqrt(n * nbar / std::max(2.0, nbar));
        return normal_inside(l.lower - d, l.upper - d);
    }
    case kOcRChart: {
        const int table_n = int(std::trunc(std::max(nbar, 2.0)));
        const double sigma = l.sigma / modlib::d3(table_n);
        const double ucl = l.upper * l.sigma + l.centre;
        int16_t fault = 0;
        return studentized_range_p(ucl / (x * sigma), kRangeDegrees, n, fault);
    }
    case kOcCChart:
        return poisson_inside(l.lower * l.sigma + l.centre, l.upper * l.sigma + l.centre, x);
    case kOcUChart: {
        // The sigma of a rate falls with the root of the sample size.
        const double size = own ? nbar : double(n);
        const double s = own ? l.sigma : l.sigma * std::sqrt(nbar / size);
        return poisson_inside(std::max(0.0, l.lower * s + l.centre) * size, (l.upper * s + l.centre) * size,
                              x * size);
    }
    case kOcNpChart:
    case kOcPChart: {
        const double scale = kind == kOcNpChart ? nbar : 1.0;
        const double p = x / scale;
        if (!(p > 0.0 && p < 1.0)) return missing;
        const double sp = std::sqrt(p * (1.0 - p) / n);
        const double centre = l.centre / scale, s = l.sigma / scale;
        return proportion_inside(centre + l.lower * s, centre + l.upper * s, p, sp);
    }
    default:
        return missing;
    }
}

OcSampleSizes oc_sample_sizes(int16_t kind) {
    const double nbar = chart_options().average_n;
    OcSampleSizes s;
    s.own = std::max(int(std::lround(nbar)), 2);
    if (kind == kOcCChart) return s;
    double lo = 2.0, hi = std::max(nbar, 10.0);
    float step = 1.0f;
    if (hi > 10.0) {
        float a = float(lo), b = float(hi);
        modlib::scale_axis(a, b, step, 9, 9);
    }
    const double whole_step = double(std::lround(step));
    if (hi > 10.0) {
        const double t = (hi - 2.0) / whole_step;
        const double h = double(std::lround(t * whole_step / 2.0));
        lo = std::max(2.0, nbar - h);
        hi = nbar + h;
    }
    if (kind == kOcRChart) hi = std::min(hi, 35.0);
    const double spread = double(std::lround(hi - lo));
    s.count = std::clamp(int(std::trunc(spread / std::max(1.0, whole_step - 1.0))), 0, 9);
    for (int i = 0; i < s.count; ++i) s.sizes[i] = int(std::lround(lo + i * whole_step));
    return s;
}

namespace {

struct OcAxis {
    double minimum, maximum, tick;
};

OcAxis oc_axis(int16_t kind) {
    const OcLevels l = oc_levels(kind);
    auto scaled = [](double lo, double hi) {
        float a = float(lo), b = float(hi), step = 1.0f;
        modlib::scale_axis(a, b, step, 10, 10);
        return OcAxis{a, b, step};
    };
    switch (kind) {
    case kOcXChart: return {-4.0, 4.0, 0.5};
    case kOcRChart: return {1.0, 6.0, 1.0};
    case kOcCChart: {
        OcAxis a = scaled(0.0, std::max(3.0 * l.centre + 0.5, 1.5));
        return {1.0, a.maximum, std::max(double(std::lround(a.tick)), 1.0)};
    }
    case kOcUChart: {
        OcAxis a = scaled(0.0, 2.0 * l.centre);
        a.minimum = 0.0;
        return a;
    }
    case kOcNpChart: {
        const double p = l.centre / l.n;
        OcAxis a = scaled(std::max(0.0, (p - 0.4) * l.n), std::min(l.n, (p + 0.4) * l.n));
        return {std::max(0.0, a.minimum), std::min(l.n, a.maximum), std::max(double(std::lround(a.tick)), 1.0)};
    }
    default: {
        OcAxis a = scaled(std::max(0.0, l.centre - 0.4), std::min(1.0, l.centre + 0.4));
        return {std::max(0.0, a.minimum), std::min(1.0, a.maximum), a.tick};
    }
    }
}

const char* const kTitles[6] = {"Operating Characteristic Curve for X-CHART",
                                "Operating Characteristic Curve for R-CHART",
                                "Operating Characteristic Curve for C-CHART",
                                "Operating Characteristic Curve for U-CHART",
                                "Operating Characteristic Curve for Np-CHART",
                                "Operating Characteristic Curve for P-CHART"};
const char* const kAxisTexts[6] = {"Process Mean Shift in Multiples of Sigma (variable ",
                                   "Ratio of New to Old Process Standard Deviation (variable ",
                                   "Process Shift in No. Defect (variable ",
                                   "Process Shift in Rate Defect (variable ",
                                   "Process Shift in Number Defective  (variable ",
                                   "Process Shift in Percent Defective  (variable  "};

int kind_index(int16_t kind) { return kind <= kOcRChart ? kind - 1 : kind - kOcCChart + 2; }

void write_titles(ChartDescription& d, ChartFrame& f, int16_t kind) {
    const ChartOptions& o = chart_options();
    for (auto& line : d.title_lines) std::memset(line, ' ', kChartLineChars);
    const int index = std::clamp(kind_index(kind), 0, 5);
    std::memcpy(d.title_lines[0], kTitles[index], std::strlen(kTitles[index]));
    const OcLevels l = oc_levels(kind);
    LineText()
        .text(1, "Control Limits: UCL =        * Sigma     LCL =        * Sigma")
        .real(23, float(l.upper), 6)
        .real(48, float(l.lower), 6)
        .copy_to(d.title_lines[1], kChartLineChars);
    f.title_count = 2;
    if (o.individuals == kIndividuals && kind <= kOcRChart) {
        static constexpr char kNote[] = "NOTE: Sigma estimated from moving ranges (adjacent samples)";
        std::memcpy(d.title_lines[2], kNote, sizeof kNote - 1);
        f.title_count = 3;
    }
    // The axis text, the variable's name as stored and ")", runs of blanks made one.
    std::memset(d.sample_axis_title, ' ', kChartLineChars);
    const int n = int(std::strlen(kAxisTexts[index]));
    std::memcpy(d.sample_axis_title, kAxisTexts[index], size_t(n));
    std::memcpy(d.sample_axis_title + n, variable_name(sample_statistics().measurement_variable), kLabelChars);
    d.sample_axis_title[n + kLabelChars] = ')';
    modlib::collapse_blanks(d.sample_axis_title, kChartLineChars);
    f.sample_title_length = int16_t(modlib::trimmed_length(d.sample_axis_title, kChartLineChars));
    for (auto& line : d.value_axis_title) std::memset(line, ' ', kChartLineChars);
    std::memcpy(d.value_axis_title[0], kValueTitle, sizeof kValueTitle - 1);
    f.value_title_lengths[0] = int16_t(sizeof kValueTitle - 1);
    f.value_title_lengths[1] = 0;
    f.value_axis = AxisRange{0.0f, 1.05f, 0.1f};
}

void write_axis_labels(ChartDescription& d, ChartFrame& f, int16_t kind, const OcAxis& axis) {
    const OcLevels l = oc_levels(kind);
    const double every = kind == kOcXChart ? 2.0 * axis.tick : axis.tick;
    // A small allowance, so that the last label is not lost to the rounding of the sum.
    const double end = axis.maximum + 1.0e-4 * every;
    f.lower_label_count = 0;
    for (int i = 0; i < kMostLabels; ++i) {
        const double v = axis.minimum + i * every;
        std::memset(d.lower_label_text[i], ' ', kLabelChars);
        d.lower_label_value[i] = modlib::missing_real();
        if (v > end) continue;
        d.lower_label_value[i] = float(v);
        LineText line;
        if (kind == kOcXChart) line.real(1, float(l.centre + v * std::sqrt(l.n) * l.sigma), 6);
        else line.real(1, float(v), 4);
        line.copy_to(d.lower_label_text[i], kLabelChars);
        ++f.lower_label_count;
    }
}

// N= and the size in `digits` characters from column 3, the end mark behind it.
void size_legend(char* legend, int size, int digits) {
    LineText().text(1, "N=").integer(3, size, digits).copy_to(legend, kLabelChars);
    if (3 + digits <= kLabelChars) legend[2 + digits] = '\0';
}

// One curve of 200 points as series p (1-based); false on a break (when `breakable`).
bool write_curve(SeriesWriter& w, int16_t kind, const OcAxis& axis, int p, int n, bool own,
                 int32_t& progress) {
    if (!w.begin(p, kOcPoints)) return true;
    const double step = (axis.maximum - axis.minimum) / double(kOcPoints - 1);
    for (int k = 0; k < kOcPoints; ++k) {
        if (!own) {
            modlib::advance_progress_bar(++progress);
            if (modlib::poll_break_key() == 1) {
                w.end();
                return false;
            }
        }
        const double x = axis.minimum + k * step;
        w.point(float(x), oc_probability(kind, x, n, own));
    }
    w.end();
    return true;
}

bool write_curves(ChartDescription& d, ChartFrame& f, int16_t kind, const OcAxis& axis) {
    const OcSampleSizes sizes = oc_sample_sizes(kind);
    const double nbar = chart_options().average_n;
    const int m = sizes.count;
    SeriesWriter w(d, kPointCells);
    int32_t progress = 0;
    if (m > 0) modlib::open_progress_bar(int32_t(m) * kOcPoints);
    for (int i = 1; i <= m; ++i) {
        const int p = m - i + 1;
        const int n = sizes.sizes[i - 1];
        if (n != sizes.own) size_legend(d.legend_1[p - 1], n, 4);
        f.colours[p - 1] = kFurtherColour;
        if (!write_curve(w, kind, axis, p, n, false, progress)) return false;
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    const int own = m + 1;
    if (kind != kOcCChart) {
        if (std::max(2.0, nbar) == double(sizes.own)) {
            size_legend(d.legend_1[own - 1], sizes.own, 5);
        } else {
            LineText().text(1, "N=").real(3, float(nbar), 6).copy_to(d.legend_1[own - 1], kLabelChars);
        }
        d.legend_2[own - 1][0] = ' ';
        d.legend_2[own - 1][1] = '\0';
    }
    d.line_style[own - 1] = 0;
    f.colours[own - 1] = kOwnColour;
    return write_curve(w, kind, axis, own, sizes.own, true, progress);
}

}  // namespace

void plot_oc_curve(int16_t kind) {
    show_preparing_graph_line();
    ChartDescription& d = chart_description();
    ChartFrame f;
    reset_chart_series(d);
    std::memcpy(d.line_style, kFurtherStyles, sizeof kFurtherStyles);
    write_titles(d, f, kind);
    OcAxis axis = oc_axis(kind);
    write_axis_labels(d, f, kind, axis);
    const bool complete = write_curves(d, f, kind, axis);
    if (complete) {
        if (kind == kOcRChart) axis.minimum = 0.5;
        if (kind == kOcCChart) f.lower_label_count = 0;
        f.sample_axis = AxisRange{float(axis.minimum), float(axis.maximum), float(axis.tick)};
        f.sample_scaling = 1;
        pad_plot_series(plot_point_buffer(), d.point_count, d.start, kChartSeries);
        describe_oc_chart(d, f);
    }
    modlib::reset_window_depth();
}

}  // namespace qua
