// The gage study's combined measurement plot, box-and-whisker plot and summary plot.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/heapsort.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/status_boxes.h"
#include "pro/gage/gage_study.h"
#include "pro/gage/rr_plots.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// Draws the study charts that show the measurements themselves rather than control statistics. The
// combined and box plots work from the matrix of cell counts and means that rr_plots has filled;
// the summary plot reads the measurements directly and needs no matrix. They all build in the same
// shared chart spec and point array: each graph clears both, adds its series, labels and titles,
// and ends with its describe call, so one graph must be finished before the next is begun.
constexpr int kPlotsPerGraph = 10;
constexpr int kStudyTitleLength = 49;
const GraphPoint kGap{missing_real(), missing_real()};

void set_line(char* line, const std::string& text) {
    std::memset(line, ' ', kTitleLineChars);
    std::memcpy(line, text.data(), std::min<size_t>(text.size(), kTitleLineChars));
}

void set_axis_title(char* line, int16_t& length, const std::string& text) {
    set_line(line, text);
    length = int16_t(std::min<size_t>(text.size(), kTitleLineChars));
}

// The chart title and the study's counts; the operators' axis or the parts' axis; the
// measures' axis ("Average Measure" when the cells are means of trials).
void study_titles(ChartPlotSpec& spec, const char* with_trials, const char* without, bool parts_axis) {
    const RRStudy& s = rr_study();
    const bool trials = s.trial_chosen == 1;
    set_line(spec.top_titles[0], trials ? with_trials : without);
    rr_count_titles(spec, 1);
    spec.top_count = 4;
    spec.top_length = kStudyTitleLength;
    set_axis_title(spec.x_title, spec.x_title_length,
                   std::string(parts_axis ? "Parts (variable: " : "Operators (variable: ") +
                       variable_name(parts_axis ? s.part_variable : s.operator_variable) + ")");
    set_axis_title(spec.y_titles[0], spec.y_title_length[0], trials ? "Average Measure" : "Measure");
}

// The Y axis over the cells' means (column 2).
AxisRange cell_range(const ChartCellMatrix& m) {
    float lo = 3e30f, hi = -3e30f;
    for (int32_t k = 0; k < m.rows; ++k) {
        // An empty cell holds mean 0, which would pull the axis towards zero if it were counted.
        if (!(m.cells[k][0] > 0.0f)) continue;
        lo = std::min(lo, m.cells[k][1]);
        hi = std::max(hi, m.cells[k][1]);
    }
    float step = 1.0f;
    scale_axis(lo, hi, step, 14, 14);
    return AxisRange{lo, hi, step};
}

// Operators and parts count from 1, part fastest: with 5 parts, operator 2 at part 3 is cell 8, at
// row index 7. Empty cells and cells beyond the rows of the matrix come back as missing.
float cell_mean(const ChartCellMatrix& m, int o, int p) {
    const int32_t k = int32_t(o - 1) * rr_study().parts + p;
    if (k < 1 || k > m.rows || !(m.cells[k - 1][0] > 0.0f)) return missing_real();
    return m.cells[k - 1][1];
}

// Y(1) .. Y(P) sorted: median and quartiles by the rule of the study's box plot.
struct FiveNumbers {
    float minimum, lower, median, upper, maximum;
};

// Sorts y in place and needs at least one value, so the caller has to deal with an empty list. The
// tags are there only because the sort moves pairs.
FiveNumbers five_numbers(std::vector<float>& y) {
    std::vector<int32_t> tags(y.size(), 0);
    heapsort_pairs(y.data(), tags.data(), int32_t(y.size()));
    const int p = int(y.size());
    auto at = [&](int i) { return y[size_t(i - 1)]; };
    FiveNumbers f;
    f.minimum = at(1);
    f.maximum = at(p);
    // Of 10 values the 5th and 6th are averaged; of 5 values the 3rd is the median.
    const int h = p / 2;
    f.median = p % 2 == 0 ? (at(h) + at(h + 1)) / 2.0f : at(h + 1);
    // A quartile falls between two values only when p divides by 4: 8 values average the 2nd with
    // the 3rd and the 6th with the 7th. Otherwise single values serve: 10 values give the 3rd and
    // the 8th (30 / 4 + 1), and a lone value is both of its quartiles.
    const int k = p / 4;
    if (p % 4 == 0 && k > 0) {
        f.lower = (at(k) + at(k + 1)) / 2.0f;
        f.upper = (at(p - k) + at(p - k + 1)) / 2.0f;
    } else {
        f.lower = at(k + 1);
        f.upper = at((3 * p) / 4 + 1);
    }
    return f;
}

// One graph of the combined plot: operators first .. first + 9, one plot each.
void measurement_graph(const ChartCellMatrix& m, int first) {
    const RRStudy& s = rr_study();
    ChartPlotSpec& spec = chart_plot_spec();
    ChartPointArray& array = chart_point_array();
    clear_chart_plot_spec(spec);
    array.clear();
    rr_group_labels(spec, kPartFactor, s.parts, [](int g) { return float(g); });
    spec.x = AxisRange{0.5f, float(s.parts) + 0.5f, float(rr_label_step(s.parts))};
    // The range covers the cells of all operators, not just those of this graph, so the graphs of
    // one study share a scale and can be compared.
    spec.y = cell_range(m);
    study_titles(spec, "Plot of Average Measurements by Operator and Part",
                 "Plot of Measurements by Operator and Part", true);
    const int last = std::min<int>(first + kPlotsPerGraph - 1, s.operators);
    if (s.operators > kPlotsPerGraph) {
        // Several graphs: each says which operators it shows.
        set_line(spec.top_titles[4], "Operators " + std::to_string(first) + " to " + std::to_string(last) +
                                         " of " + std::to_string(s.operators));
        spec.top_count = 5;
    }
    const uint8_t colours[kChartPlots] = {10, 12, 5, 15, 1, 13, 14, 11, 7, 2};
    std::memcpy(spec.colour, colours, sizeof colours);
    std::vector<GraphPoint> points;
    for (int o = first; o <= last; ++o) {
        const int j = o - first + 1;
        const uint8_t pattern = uint8_t(j % 6 - 1);
        const uint8_t symbol = j <= 5 ? uint8_t(5 - pattern) : pattern;
        points.clear();
        for (int p = 1; p <= s.parts; ++p) points.push_back({float(p), cell_mean(m, o, p)});
        points.push_back(kGap);
        put_plot(array, spec, j - 1, points.data(), int(points.size()), PlotStyle{kLine, symbol, pattern, colours[j - 1]});
        rr_code_text(kOperatorFactor, o, spec.legend1[j - 1]);
    }
    describe_rr_measurement_chart(array, spec);
}

}  // namespace

void plot_rr_measurements(const ChartCellMatrix& m) {
    show_message_row_text(kRRResultsMessageRow, " Preparing graph ... ");
    const int operators = rr_study().operators;
    // Ten operators to a graph: ceil(O / 10) graphs.
    for (int first = 1; first <= operators; first += kPlotsPerGraph) measurement_graph(m, first);
}

void plot_rr_box_whiskers(ChartCellMatrix& m) {
    show_message_row_text(kRRResultsMessageRow, " Preparing graph ... ");
    const RRStudy& s = rr_study();
    ChartPlotSpec& spec = chart_plot_spec();
    ChartPointArray& array = chart_point_array();
    clear_chart_plot_spec(spec);
    array.clear();
    rr_group_labels(spec, kOperatorFactor, s.operators, [](int g) { return float(g); });
    spec.y = cell_range(m);
    spec.x = AxisRange{0.5f, float(s.operators) + 0.5f, float(rr_label_step(s.operators))};
    study_titles(spec, "Box-and-Whisker Plot of Average Gage Measurements",
                 "Box-and-Whisker Plot of Gage Measurements", false);
    std::vector<GraphPoint> series[5];
    for (int o = 1; o <= s.operators; ++o) {
        std::vector<float> y;
        for (int p = 1; p <= s.parts; ++p) {
            const float v = cell_mean(m, o, p);
            if (!is_missing_real(v)) y.push_back(v);
        }
        const float x = float(o);
        // An operator without any mean still gets a missing point in each series, which keeps the
        // five series equal in length and aligned by operator.
        if (y.empty()) {
            for (auto& list : series) list.push_back({x, missing_real()});
            continue;
        }
        const FiveNumbers f = five_numbers(y);
        // The order must match styles and legends below: minimum and maximum in slots 0 and 1, the
        // quartiles in 2 and 3, the median in 4. kMinMaxX stands on the first slot of each pair;
        // the second is marked kPlotNotInUse but still carries its data.
        const float values[5] = {f.minimum, f.maximum, f.lower, f.upper, f.median};
        for (int k = 0; k < 5; ++k) series[k].push_back({x, values[k]});
    }
    const PlotStyle styles[5] = {{kMinMaxX, 0, 0, 1}, {kPlotNotInUse, 0, 0, 1}, {kMinMaxX, 0, 0, 10},
                                 {kPlotNotInUse, 1, 0, 10}, {kScatter, 1, 0, 12}};
    const char* legends[5] = {"Min/Max ", "", "25/75%  ", "", "Median  "};
    for (int k = 0; k < 5; ++k) {
        put_plot(array, spec, k, series[k].data(), int(series[k].size()), styles[k]);
        set_text8(spec.legend1[k], legends[k]);
    }
    describe_rr_box_chart(array, spec);
}

void rr_summary_plot() {
    show_message_row_text(kRRResultsMessageRow, " Preparing graph ... ");
    const RRStudy& s = rr_study();
    const RRCellArray& c = rr_cells();
    const int O = s.operators, P = s.parts, T = s.trials;
    ChartPlotSpec& spec = chart_plot_spec();
    ChartPointArray& array = chart_point_array();
    clear_chart_plot_spec(spec);
    array.clear();
    open_progress_bar(int32_t(O) * P * T);
    // The parts' average measurements over all operators and trials.
    std::vector<double> part_mean(size_t(P) + 1, 0.0);
    std::vector<int> part_count(size_t(P) + 1, 0);
    for (int32_t k = 0; k < int32_t(O) * P * T; ++k) {
        const float y = c.measurement[k];
        if (is_missing_real(y)) continue;
        const int p = c.index[kPartFactor][k];
        // A running mean for each part, with index 0 unused. Subtracting it later takes out the
        // differences between parts and leaves what operators and trials add: readings 10 and 12
        // of one part become -1 and +1.
        part_mean[size_t(p)] += (y - part_mean[size_t(p)]) / ++part_count[size_t(p)];
    }
    std::vector<GraphPoint> deviations, means, boxes;
    std::vector<float> low(size_t(O) + 1, 3e30f), high(size_t(O) + 1, -3e30f), mean(size_t(O) + 1, 0.0f);
    float smallest = 3e30f, largest = -3e30f;
    int32_t read = 0;
    for (int i = 1; i <= O; ++i) {
        int counted = 0;
        for (int p = 1; p <= P; ++p) {
            std::vector<float> d;
            for (int t = 1; t <= T; ++t) {
                advance_progress_bar(++read);
                // Cell numbers count from 1, hence the - 1. The loops go by part and then by
                // trial, so that all trials of a part come together in d.
                const float y = c.measurement[rr_cell_number(i, t, p, P, T) - 1];
                if (is_missing_real(y)) continue;
                const float v = float(y - part_mean[size_t(p)]);
                d.push_back(v);
                mean[size_t(i)] += (v - mean[size_t(i)]) / float(++counted);
                low[size_t(i)] = std::min(low[size_t(i)], v);
                high[size_t(i)] = std::max(high[size_t(i)], v);
            }
            // Sorted so that the vertical line through a part's trials runs once from the lowest
            // to the highest instead of doubling back.
            if (T > 1 && d.size() > 1) {
                std::vector<int32_t> tags(d.size(), 0);
                heapsort_pairs(d.data(), tags.data(), int32_t(d.size()));
            }
            const float x = float((i - 1) * P + p);
            for (float v : d) deviations.push_back({x, v});
            // Missing points fill up the rest, so each operator and part adds T points and a gap
            // however many readings it has.
            for (int t = int(d.size()); t < T; ++t) deviations.push_back({x, missing_real()});
            deviations.push_back(kGap);
        }
        smallest = std::min(smallest, low[size_t(i)]);
        largest = std::max(largest, high[size_t(i)]);
    }
    finish_progress_bar();
    const float h = (largest - smallest) / 20.0f;
    // The axis is widened by h before scaling because the boxes below reach the same h beyond the
    // readings. Deviations from -2 to 3 give h = 0.25, so the axis has to take in -2.25 to 3.25.
    float ymin = smallest - h, ymax = largest + h, ystep = 1.0f;
    scale_axis(ymin, ymax, ystep, 14, 14);
    // A small inset taken from the scaled axis, so it must follow scale_axis; it stops the stems
    // just short of the frame.
    const float d = (ymax - ymin) / 3000.0f;
    for (int i = 1; i <= O; ++i) {
        const float left = float((i - 1) * P + 1), right = float(i * P);
        means.insert(means.end(), {{left, mean[size_t(i)]}, {right, mean[size_t(i)]}, kGap});
        const float x0 = left - 0.25f, x1 = right + 0.25f, centre = (left + right) / 2.0f;
        const float lo = low[size_t(i)] - h, hi = high[size_t(i)] + h;
        // Five points close the box, then one stem runs down to the bottom edge and one up to the
        // top. With 5 parts the box of operator 2 spans 5.75 to 10.25, half a unit clear of
        // operator 1's box, which ends at 5.25.
        boxes.insert(boxes.end(), {{x0, lo}, {x1, lo}, {x1, hi}, {x0, hi}, {x0, lo}, kGap,
                                   {centre, lo}, {centre, ymin + d}, kGap,
                                   {centre, hi}, {centre, ymax - d}, kGap});
    }
    put_plot(array, spec, 0, means.data(), int(means.size()), PlotStyle{kLine, 0, 4, 12});
    put_plot(array, spec, 1, deviations.data(), int(deviations.size()), PlotStyle{kLine, 1, 0, 1});
    put_plot(array, spec, 2, boxes.data(), int(boxes.size()), PlotStyle{kLine, 0, 0, 9});
    rr_group_labels(spec, kOperatorFactor, O, [P](int g) { return float((g - 1) * P) + float(P + 1) / 2.0f; });
    set_line(spec.top_titles[0], "Repeatability & Reproducibility Summary Plot");
    rr_count_titles(spec, 1);
    spec.top_count = 4;
    spec.top_length = kStudyTitleLength;
    set_axis_title(spec.y_titles[0], spec.y_title_length[0], "Deviation from Average Measurement");
    set_axis_title(spec.x_title, spec.x_title_length,
                   "Operators (variable: " + variable_name(s.operator_variable) + ")");
    // X counts cells, so the label step in operators is multiplied by the parts: 40 operators of 5
    // parts give 2 times 5 = 10.
    spec.x = AxisRange{0.5f, float(O * P) + 0.5f, float(rr_label_step(O)) * float(P)};
    spec.y = AxisRange{ymin, ymax, ystep};
    describe_rr_summary_chart(array, spec);
}

}  // namespace process
