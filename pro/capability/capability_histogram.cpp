// The capability histogram and its chart description.
#include "pro/capability/capability_histogram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/normal_tail.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_settings.h"
#include "pro/capability/capability_texts.h"
#include "pro/capability/frequency_table.h"
#include "pro/charts/chart_descriptions.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/shared/chart_helpers.h"

namespace process {
namespace {

using namespace modlib;

constexpr int kCurvePoints = 100;
constexpr int kTitleLength = 57;
constexpr int kMostPasses = 20;
constexpr float kCharacterShare = 0.06385417f / 4.0f;
constexpr char kSigma = '\xE5';
const uint8_t kColours[kChartPlots] = {1, 10, 14, 14, 15, 11, 10, 13, 14, 15};
constexpr PlotStyle kBars{kBarX, 0, 0, 1};
constexpr PlotStyle kCurve{kLine, 0, 0, 10};
constexpr PlotStyle kSigmaBars{kBarX, 0, 1, 14};
constexpr PlotStyle kSpecLines{kLine, 0, 0, 14};

const GraphPoint kGap{missing_real(), missing_real()};

struct HistogramRange {
    float lo = 0, hi = 0, step = 1;
    float ymax = 0, ystep = 1;
};

// The X axis: the classes, the limits and the sigma limits, scaled and then drawn in by
// whole steps where the scale left more than a tenth of the range.
void x_axis(HistogramRange& r, float xmin, float xmax) {
    r.lo = xmin;
    r.hi = xmax;
    scale_axis(r.lo, r.hi, r.step, 10, 10);
    const float t = (xmax - xmin) / 10.0f;
    for (int guard = 0; guard < 1000 && t + r.lo + r.step < xmin; ++guard) r.lo += r.step;
    for (int guard = 0; guard < 1000 && r.hi - t - r.step > xmax; ++guard) r.hi -= r.step;
}

void set_title(ChartPlotSpec& spec, int line, const char* label, int value_column, float value) {
    clear_output_line();
    line_text(1, label);
    line_real(value_column, 7, value);
    line_copy(spec.top_titles[line], kTitleLineChars);
}

void write_titles(ChartPlotSpec& spec, const CapabilitySettings& s, SpecLimits limits) {
    clear_output_line();
    line_text(1, "Variable:            Mean:            Sigma:");
    line_text(11, variable_name(capability_sample().variable).c_str());
    line_real(28, 7, s.centre);
    line_real(46, 7, s.sigma);
    line_copy(spec.top_titles[0], kTitleLineChars);
    int line = 1;
    if (has_lower_limit(s.type))
        set_title(spec, line++, "Specifications: Lower Specification Limit (LSL):", 50, limits.lsl);
    set_title(spec, line++, "                    Nominal Specification Limit:", 50, s.nominal);
    if (has_upper_limit(s.type))
        set_title(spec, line++, "                Upper Specification Limit (USL):", 50, limits.usl);
    spec.top_count = int16_t(line);
    spec.top_length = kTitleLength;
    spec.x_title_length = 0;
    std::memcpy(spec.y_titles[0], "Frequency", 9);
    spec.y_title_length[0] = 9;
}

// "-3σ": the multiple written 7 wide, its trailing zeros and point dropped, then σ.
void sigma_label(float multiple, char* out8) {
    char text[8];
    const std::string t = real_text(multiple, 7);
    std::memcpy(text, t.data(), 7);
    blank_trailing_zeros(text);
    std::string kept;
    for (int k = 0; k < 7; ++k)
        if (text[k] != ' ') kept += text[k];
    if (!kept.empty() && kept.back() == '.') kept.pop_back();
    kept += kSigma;
    set_text8(out8, kept.substr(0, 8).c_str());
}

void add_label(ChartPlotSpec& spec, const char* text, float x) {
    const int k = spec.x_label_count++;
    set_text8(spec.x_label_text[k], text);
    spec.x_label_position[k] = x;
}

}  // namespace

float normal_curve_point(float sigma, float m, float x) {
    if (!(sigma > 0.0f)) return 0.0f;
    float p = 0.0f;
    normal_tail_p((x - m) / sigma, 0, p);
    return p;
}

void place_reference_labels(const char (*texts)[8], float* x, int count, float x_minimum,
                            float x_maximum) {
    std::vector<int> order(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) order[size_t(i)] = i;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i)
            if (x[order[size_t(i)]] > x[order[size_t(i + 1)]]) {
                std::swap(order[size_t(i)], order[size_t(i + 1)]);
                swapped = true;
            }
    }
    const float c = (x_maximum - x_minimum) * kCharacterShare;
    auto at = [&](int k) -> float& { return x[order[size_t(k)]]; };
    auto length = [&](int k) { return float(trimmed_length(texts[order[size_t(k)]], 8) - 1); };
    for (int pass = 0; pass < kMostPasses; ++pass) {
        bool moved = false;
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const float la = length(i), lb = length(j);
                if (!(std::fabs(at(j) - at(i)) < (la + lb) * c / 2.0f)) continue;
                const float a = at(i), b = at(j);
                if (at(j) < at(i)) {
                    at(i) += la * c / 2.0f;
                    if (i + 1 < count) at(i) = std::min(at(i), at(i + 1));
                    at(j) -= lb * c / 2.0f;
                    if (j > 0) at(j) = std::max(at(j), at(j - 1));
                } else {
                    at(i) -= la * c / 2.0f;
                    if (i > 0) at(i) = std::max(at(i), at(i - 1));
                    at(j) += lb * c / 2.0f;
                    if (j + 1 < count) at(j) = std::min(at(j), at(j + 1));
                }
                if (at(i) != a || at(j) != b) moved = true;
            }
        if (!moved) break;
    }
}

void capability_histogram(float lsl, float usl, int16_t classes) {
    show_capability_message(" Preparing graph ... ");
    ChartPlotSpec& spec = chart_plot_spec();
    ChartPointArray& array = chart_point_array();
    clear_chart_plot_spec(spec);
    array.clear();
    std::memcpy(spec.colour, kColours, sizeof kColours);
    const CapabilitySettings& s = capability_settings();
    const FrequencyTable& t = frequency_table();
    const int n = std::clamp<int>(classes, 2, t.classes);
    const float half = s.width / 2.0f;
    const float lower_sigma = s.centre - half * s.sigma, upper_sigma = s.centre + half * s.sigma;
    HistogramRange r;
    x_axis(r, std::min({t.boundary[0], lsl, lower_sigma}), std::max({t.boundary[n - 1], usl, upper_sigma}));
    write_titles(spec, s, {lsl, usl});

    std::vector<GraphPoint> p(size_t(std::max(n, kCurvePoints)), kGap);
    float ymin = 3e30f, ymax = -3e30f;
    for (int i = 0; i < n; ++i) {
        const float o = t.cells[0][i];
        p[size_t(i)] = GraphPoint{t.boundary[i], o};
        ymin = std::min(ymin, o);
        ymax = std::max(ymax, o);
    }
    put_plot(array, spec, 0, p.data(), n, kBars, kLeastPlotPoints);

    const float w = t.boundary[1] - t.boundary[0];
    const float factor = 100.0f * w / (r.hi - r.lo);
    const float step = (r.hi - r.lo) / 99.0f;
    const float count = float(capability_sample().n);
    for (int i = 1; i <= kCurvePoints; ++i) {
        const float xa = r.lo + float(i - 1) * step, xb = r.lo + float(i) * step;
        const float y = count * (normal_curve_point(s.sigma, s.centre, xb) -
                                 normal_curve_point(s.sigma, s.centre, xa)) * factor;
        p[size_t(i - 1)] = GraphPoint{xa + step / 2.0f, y};
        ymax = std::max(ymax, y);
    }
    put_plot(array, spec, 1, p.data(), kCurvePoints, kCurve);

    float y0 = 0.0f;
    scale_axis(y0, ymax, r.ystep, 15, 14);
    r.ymax = ymax;
    const float h = r.ymax - r.ymax / 20.0f;
    const GraphPoint sigma_points[2] = {{lower_sigma, h}, {upper_sigma, h}};
    put_plot(array, spec, 2, sigma_points, 2, kSigmaBars, kLeastPlotPoints);
    sigma_label(-half, spec.x_label_text[0]);
    spec.x_label_position[0] = lower_sigma;
    sigma_label(half, spec.x_label_text[1]);
    spec.x_label_position[1] = upper_sigma;
    spec.x_label_count = 2;

    std::vector<GraphPoint> lines;
    auto spec_line = [&](float x, const char* label) {
        lines.push_back({x, h});
        lines.push_back({x, r.ymax / 1000.0f});
        lines.push_back(kGap);
        add_label(spec, label, x);
    };
    if (has_lower_limit(s.type)) spec_line(lsl, "LSL");
    spec_line(s.nominal, "NOMINAL");
    if (has_upper_limit(s.type)) spec_line(usl, "USL");
    put_plot(array, spec, 3, lines.data(), int(lines.size()), kSpecLines, kLeastPlotPoints);

    spec.x = AxisRange{r.lo, r.hi, r.step};
    spec.y = AxisRange{0.0f, r.ymax, r.ystep};
    place_reference_labels(spec.x_label_text, spec.x_label_position, spec.x_label_count, r.lo, r.hi);
    describe_histogram_chart(array, spec);
}

void describe_histogram_chart(const ChartPointArray& points, ChartPlotSpec& spec) {
    ChartMember m;
    m.x_scaling = kManual0;
    m.top_scaling_as_x = true;
    m.styling = PlotStyling::kHistogram;
    m.y_labels = false;
    m.x_major_ticks = m.x_minor_ticks = kTicksInside;
    m.right_format_off = true;
    m.grid_lines = kGridLeftY;
    m.grid_style = 2;
    describe_chart(points, spec, m);
}

}  // namespace process
