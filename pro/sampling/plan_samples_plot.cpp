// The plot of the samples against the sequential plan.
#include "pro/sampling/plan_samples_plot.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/data/case_names.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_records.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/text_screen.h"
#include "pro/charts/chart_descriptions.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/sampling/plan_samples.h"
#include "pro/sampling/plan_selections.h"
#include "pro/sampling/plan_titles.h"
#include "pro/screen_text.h"
#include "pro/shared/chart_helpers.h"

namespace process {
namespace {

using namespace modlib;

constexpr float kEdge = 0.005f;
constexpr PlotStyle kDeviations{kLine, 1, 3, 14};
constexpr PlotStyle kRejected{kScatter, 3, 0, 1};
constexpr PlotStyle kPlanLines{kLine, 0, 1, 10};
constexpr PlotStyle kZeroLine{kLine, 0, 0, 12};

void put_series(const GraphPoint* points, int n, int slot, const PlotStyle& style, ChartPlotSpec& spec) {
    put_plot(chart_point_array(), spec, slot, points, n, style, kLeastPlotPoints);
}

const GraphPoint kGap{missing_real(), missing_real()};

void put_sample_labels(int n, int step, bool with_data, ChartPlotSpec& spec) {
    const PlanSamples& samples = plan_samples();
    spec.x_label_count = 0;
    for (int i = 1; i <= n / step && spec.x_label_count < kMaxXLabels; ++i) {
        const int at = i * step;
        char text[8];
        const bool sampled = with_data && at <= samples.count;
        line_integer(1, 6, sampled ? samples.case_numbers[at - 1] : at);
        line_copy(text, 8);
        if (sampled && samples.has_case_names) {
            char name[kCaseNameChars];
            modlib::read_case_name(samples.case_numbers[at - 1], name);
            if (trimmed_length(name, kCaseNameChars) > 1) std::memcpy(text, name, 8);
        }
        std::memcpy(spec.x_label_text[spec.x_label_count], text, 8);
        spec.x_label_position[spec.x_label_count] = float(at);
        ++spec.x_label_count;
    }
}

void put_axis_titles(const SequentialTable& t, ChartPlotSpec& spec) {
    const bool poisson = sampling_plan_options().distribution == kPoissonFrequencies;
    const char* y = poisson ? "Cumulative Deviations" : "Cumulative Deviations from H0 Mean";
    std::memcpy(spec.y_titles[0], y, std::strlen(y));
    spec.y_title_length[0] = int16_t(std::strlen(y));
    spec.y_title_length[1] = 0;
    if (!t.with_data) {
        std::memcpy(spec.x_title, "Samples", 7);
        spec.x_title_length = 7;
        return;
    }
    char name[8];
    std::memcpy(name, process_data_file_work().names[sampling_plan_selections().variable - 1], 8);
    squeeze_name(name);
    const int length = trimmed_length(name, 8) - 1;
    line_text(1, "Samples (variable: ");
    line_text_n(20, length, name);
    line_text(20 + length, ")");
    line_copy(spec.x_title, kTitleLineChars);
    spec.x_title_length = int16_t(length + 22);
}

// The range of every cell but the recommendations, rounded to a scale.
AxisRange deviation_range(const SequentialTable& t) {
    AxisRange r{3e20f, -3e20f, 20.0f};
    const int columns = t.with_data ? t.columns - 1 : t.columns;
    for (int c = 1; c <= columns; ++c)
        for (int n = 1; n <= t.rows; ++n) {
            const float v = t.cell(n, c);
            if (single_not_missing(v) == 0) continue;
            r.minimum = std::min(r.minimum, v);
            r.maximum = std::max(r.maximum, v);
        }
    scale_axis(r.minimum, r.maximum, r.step, 14, 14);
    return r;
}

// The deviations (slot 2) and those beyond a rejection line (slot 1).
void put_sample_series(const SequentialTable& t, int16_t criterion, ChartPlotSpec& spec) {
    static GraphPoint deviations[kLargestSequentialN], rejected[kLargestSequentialN];
    const int m = std::min<int>(t.rows, plan_samples().count);
    const int column = t.columns - 1;
    int flagged = 0;
    for (int n = 1; n <= m; ++n) {
        const float s = t.cell(n, column);
        deviations[n - 1] = GraphPoint{float(n), s};
        if (single_not_missing(s) == 0) continue;
        const bool beyond = criterion == kTwoTailed ? s > t.cell(n, 2) || s < t.cell(n, 4)
                            : criterion == kOneSidedRight ? s > t.cell(n, 2)
                                                          : s < t.cell(n, 2);
        if (beyond) rejected[flagged++] = GraphPoint{float(n), s};
    }
    put_series(deviations, m, 1, kDeviations, spec);
    put_series(rejected, flagged, 0, kRejected, spec);
}

void put_plan_lines(const SequentialTable& t, int16_t criterion, int slot, ChartPlotSpec& spec) {
    GraphPoint lines[12];
    int k = 0;
    const int columns = criterion == kTwoTailed ? 4 : 2;
    for (int c = 1; c <= columns; ++c) {
        lines[k++] = GraphPoint{1.0f, t.cell(1, c)};
        lines[k++] = GraphPoint{float(t.rows), t.cell(t.rows, c)};
        lines[k++] = kGap;
    }
    put_series(lines, k, slot, kPlanLines, spec);
}

}  // namespace

int sample_axis_step(int n) {
    if (n <= 10) return 1;
    if (n <= 20) return 2;
    if (n <= 50) return 5;
    if (n <= 100) return 10;
    int k = 10 * ((n / 9 + 1) / 10);
    if (k > 1 && float(n) / float(k - 1) > 10.0f) k *= 2;
    return std::max(k, 1);
}

void plot_plan_samples(const SequentialTable& t) {
    clear_cells(kResultsMessageRow, 5, 74);
    show_message_row_text(kResultsMessageRow, " Preparing graph ... ");
    const SamplingPlanOptions& o = sampling_plan_options();
    ChartPlotSpec& spec = chart_plot_spec();
    clear_chart_plot_spec(spec);
    chart_point_array().clear();
    const int n = t.rows;
    const int step = sample_axis_step(n);
    spec.x = AxisRange{1.0f - kEdge, float(n) + kEdge, float(step)};
    put_sample_labels(n, step, t.with_data, spec);
    put_plan_title_lines(o, o.beta, spec);
    put_axis_titles(t, spec);
    spec.y = deviation_range(t);
    if (t.with_data) put_sample_series(t, o.criterion, spec);
    const int lines_slot = t.with_data ? 2 : 0;
    put_plan_lines(t, o.criterion, lines_slot, spec);
    const GraphPoint zero[2] = {{1.0f - kEdge, 0.0f}, {float(n) + kEdge, 0.0f}};
    put_series(zero, 2, lines_slot + 1, kZeroLine, spec);
    spec.plot_count = int16_t(lines_slot + 2);
    describe_plan_samples_chart(chart_point_array(), spec);
}

}  // namespace process
