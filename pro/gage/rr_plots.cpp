// The dispatcher of the gage study's charts and its range and sigma charts.
#include "pro/gage/rr_plots.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/window_stack.h"
#include "pro/gage/gage_study.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// Turns the measurements of a gage study into one chart. rr_plots is the entry: it reduces the
// readings to one row per operator and part cell in the shared matrix, then hands the combined and
// box items to their own plots, while the two control items go on through control_limits to
// plot_rr_control_charts. That last step takes the limits from the matrix but the average and
// sigma from the study record, so it relies on rr_plots having stored them first. Studies of more
// than kMostRangeTrials or kMostSigmaTrials trials are charted without limits.
constexpr int kMostRangeTrials = 25;
constexpr int kMostSigmaTrials = 70;
constexpr int kControlTitleLength = 34;
const GraphPoint kGap{missing_real(), missing_real()};

// The product is capped at the matrix's fixed size: 50 operators and 40 parts make 2000 cells, of
// which 1800 get a row and the last 200 are left out.
int32_t matrix_rows() {
    const RRStudy& s = rr_study();
    return std::min<int32_t>(int32_t(s.operators) * s.parts, kMostMatrixCells);
}

// The cells' counts and means (or ranges) from the measurements; missing ones are left out.
void reduce_cells(ChartCellMatrix& m, int16_t chart_type, int item) {
    const RRStudy& s = rr_study();
    const RRCellArray& c = rr_cells();
    const int32_t n = int32_t(s.operators) * s.parts * s.trials;
    // Only the control charts use ranges; the combined and box plots need means, so they take the
    // other branch even when chart_type is kRangeChart.
    const bool range = chart_type == kRangeChart && (item == kByOperators || item == kByParts);
    m.rows = matrix_rows();
    for (int32_t k = 0; k < m.rows; ++k) {
        m.cells[k][0] = 0.0f;
        m.cells[k][1] = range ? 3e20f : 0.0f;
        m.cells[k][2] = range ? -3e20f : 0.0f;
    }
    for (int32_t k = 0; k < n; ++k) {
        advance_progress_bar(k + 1);
        const float y = c.measurement[k];
        if (is_missing_real(y)) continue;
        const int o = c.index[kOperatorFactor][k], p = c.index[kPartFactor][k];
        // The numbering keeps the cells of one group consecutive. With 3 operators and 5 parts,
        // operator 2 at part 4 is cell (2 - 1) 5 + 4 = 9 by operators and cell (4 - 1) 3 + 2 = 11
        // by parts.
        const int32_t cell = item == kByParts ? int32_t(p - 1) * s.operators + o : int32_t(o - 1) * s.parts + p;
        if (cell < 1 || cell > m.rows) continue;
        float* row = m.cells[cell - 1];
        if (range) {
            row[0] += 1.0f;
            row[1] = std::min(row[1], y);
            row[2] = std::max(row[2], y);
        } else {
            row[0] += 1.0f;
            // Running mean and sum of squared deviations in one pass; d must be taken before the
            // mean moves. Readings 2 and 4 give mean 2 and sum 0, then d = 2, mean 3 and sum (4 -
            // 3) 2 = 2.
            const float d = y - row[1];
            row[1] += d / row[0];
            row[2] += (y - row[1]) * d;
        }
    }
}

// sigma is the standard deviation of the charted statistic, not of the measurements, and the
// limits lie 3 sigma either side of average. The order of the members matters to the braced
// initialisation in plot_rr_control_charts.
struct Limits {
    float average = 0.0f, lower = 0.0f, upper = 0.0f, sigma = 0.0f;
};

// Column 1 the cells' statistics, columns 2 and 3 the limits of the average statistic.
Limits control_limits(ChartCellMatrix& m, int16_t chart_type, int32_t progress) {
    const int trials = rr_study().trials;
    double average = 0.0;
    for (int32_t k = 0; k < m.rows; ++k) {
        advance_progress_bar(progress + k + 1);
        float* row = m.cells[k];
        float statistic = missing_real();
        if (chart_type == kRangeChart) {
            if (row[0] > 0.0f) statistic = row[2] - row[1];
        } else if (row[0] > 0.0f && trials > 1) {
            statistic = std::sqrt(row[2] / float(trials - 1));
        }
        // The statistic replaces the count, so from here on a cell without readings is known by a
        // missing value and not by zero.
        row[0] = statistic;
        if (!is_missing_real(statistic)) average += (statistic - average) / double(k + 1);
    }
    Limits l;
    l.average = float(average);
    l.lower = l.upper = missing_real();
    if (chart_type == kRangeChart) {
        // d2 and d3 are the mean and the standard deviation of the range of normal samples in
        // units of sigma, so their ratio turns the average range into the sigma of the range. With
        // 2 trials it is about 0.853 / 1.128 = 0.756, which puts the upper limit near 3.27
        // averages and the lower one below zero.
        const double spread = modlib::d3(trials) / modlib::d2(trials);
        l.sigma = float(average * spread);
        if (trials <= kMostRangeTrials) {
            l.lower = float(average - 3.0 * average * spread);
            l.upper = float(average + 3.0 * average * spread);
        }
    } else {
        // c4 is the expected standard deviation of a normal sample in units of sigma, so spread is
        // again the statistic's own sigma over its average. A c4 of zero would divide by zero; it
        // leaves the limits missing instead.
        const double c4 = modlib::c4_factor(float(trials));
        const double spread = c4 > 0.0 ? std::sqrt(1.0 - c4 * c4) / c4 : 0.0;
        l.sigma = float(average * spread);
        if (trials <= kMostSigmaTrials && c4 > 0.0) {
            l.lower = float(average - 3.0 * average * spread);
            l.upper = float(average + 3.0 * average * spread);
        }
    }
    // The same pair goes into each row because the chart tests and draws the limits cell by cell.
    // It overwrites columns 2 and 3, so it has to wait until the first loop has used them.
    for (int32_t k = 0; k < m.rows; ++k) {
        advance_progress_bar(progress + m.rows + k + 1);
        m.cells[k][1] = l.lower;
        m.cells[k][2] = l.upper;
    }
    return l;
}

// Composes the title in the shared output line, with the label from column 1 and the value in a
// field from column 16. Clearing first keeps the tail of the previous title from showing through.
void put_title(ChartPlotSpec& spec, int line, const char* label, float value, int width, bool whole) {
    clear_output_line();
    line_text(1, label);
    if (whole) line_integer(16, width, int32_t(value));
    else line_real(16, width, value);
    line_copy(spec.top_titles[line], kTitleLineChars);
}

void set_title_text(char* line, int16_t& length, const std::string& text) {
    std::memset(line, ' ', kTitleLineChars);
    std::memcpy(line, text.data(), std::min<size_t>(text.size(), kTitleLineChars));
    length = int16_t(std::min<size_t>(text.size(), kTitleLineChars));
}

void control_titles(ChartPlotSpec& spec, int item, int16_t chart_type, const Limits& l) {
    const bool range = chart_type == kRangeChart;
    const RRStudy& s = rr_study();
    std::string first = std::string("Combined ") + (range ? "Range Ch" : "Sigma Ch") + "art";
    std::memset(spec.top_titles[0], ' ', kTitleLineChars);
    std::memcpy(spec.top_titles[0], first.data(), first.size());
    const char* second = item == kByOperators ? "Operators by Parts" : "Parts by Operators";
    std::memset(spec.top_titles[1], ' ', kTitleLineChars);
    std::memcpy(spec.top_titles[1], second, std::strlen(second));
    put_title(spec, 2, range ? "Average Range:" : "Average St.Dv:", l.average, 8, false);
    put_title(spec, 3, range ? "Sigma (Range):" : "Sigma (St.Dv):", l.sigma, 8, false);
    put_title(spec, 4, "No. of Trials:", float(s.trials), 5, true);
    spec.top_count = 5;
    spec.top_length = kControlTitleLength;
    set_title_text(spec.y_titles[0], spec.y_title_length[0],
                   std::string(range ? "Ranges (variable: " : "Standard Deviations (variable: ") +
                       variable_name(s.measure_variable) + ")");
    set_title_text(spec.x_title, spec.x_title_length,
                   std::string(item == kByOperators ? "Operators (variable: " : "Parts (variable: ") +
                       variable_name(item == kByOperators ? s.operator_variable : s.part_variable) + ")");
}

void put_right_label(ChartPlotSpec& spec, int i, float value) {
    if (is_missing_real(value)) return;
    std::memcpy(spec.right_names[0][i], real_text(value, 8).data(), 8);
    spec.right_values[0][i] = value;
}

}  // namespace

// One matrix serves all charts and is refilled by each rr_plots call, so a reference kept from an
// earlier chart sees the new cells.
ChartCellMatrix& chart_cell_matrix() {
    static ChartCellMatrix matrix;
    return matrix;
}

// 37 groups give step 2 and 18 labels, 74 give step 3 and 24 labels; the rule never yields more
// than 36 labels.
int rr_label_step(int groups) { return groups <= 36 ? 1 : groups / 37 + 1; }

// Labels start at group number step, not at 1: 40 groups are labelled 2, 4 and so on up to 40.
// position maps a group to X because some charts count groups along X and others cells.
void rr_group_labels(ChartPlotSpec& spec, int factor, int groups, const std::function<float(int)>& position) {
    const int step = rr_label_step(groups);
    spec.x_label_count = 0;
    for (int g = step; g <= groups && spec.x_label_count < kMaxXLabels; g += step) {
        const int k = spec.x_label_count++;
        rr_code_text(factor, g, spec.x_label_text[k]);
        spec.x_label_position[k] = position(g);
    }
}

void rr_count_titles(ChartPlotSpec& spec, int first) {
    const RRStudy& s = rr_study();
    const struct {
        const char* label;
        int count;
        int variable;
    } lines[3] = {{"No. of Operators: ", s.operators, s.operator_variable},
                  {"No. of     Parts: ", s.parts, s.part_variable},
                  {"No. of    Trials: ", s.trials, s.trial_chosen == 1 ? s.trial_variable : 0}};
    for (int k = 0; k < 3; ++k) {
        clear_output_line();
        line_text(1, lines[k].label);
        line_integer(19, 4, lines[k].count);
        if (lines[k].variable > 0) line_text(24, ("(variable: " + variable_name(lines[k].variable) + ")").c_str());
        line_copy(spec.top_titles[first + k], kTitleLineChars);
    }
}

void rr_plots(int16_t chart_type, int item) {
    const RRStudy& s = rr_study();
    ChartCellMatrix& m = chart_cell_matrix();
    const int32_t n = int32_t(s.operators) * s.parts * s.trials;
    const int32_t rows = matrix_rows();
    const bool control = item == kByOperators || item == kByParts;
    open_progress_bar(control ? n + 3 * rows : n + rows);
    reduce_cells(m, chart_type, item);
    if (!control) {
        finish_progress_bar();
        if (item == kCombinedPlot) plot_rr_measurements(m);
        else plot_rr_box_whiskers(m);
        return;
    }
    const Limits l = control_limits(m, chart_type, n);
    finish_progress_bar();
    if (window_depth() > 1) pop_window();
    RRStudy& study = rr_study();
    // Both must be stored before the call below, which reads them from the study instead of taking
    // them as arguments.
    study.average_statistic = l.average;
    study.statistic_sigma = l.sigma;
    plot_rr_control_charts(item, m, chart_type);
}

void plot_rr_control_charts(int item, ChartCellMatrix& m, int16_t chart_type) {
    show_message_row_text(kRRResultsMessageRow, " Preparing graph ... ");
    RRStudy& s = rr_study();
    ChartPlotSpec& spec = chart_plot_spec();
    ChartPointArray& array = chart_point_array();
    clear_chart_plot_spec(spec);
    array.clear();
    const bool by_operators = item == kByOperators;
    const int groups = by_operators ? s.operators : s.parts;
    const int per_group = by_operators ? s.parts : s.operators;
    s.points_per_group = int16_t(per_group);
    const int32_t cells = m.rows;
    const Limits l{s.average_statistic, m.cells[0][1], m.cells[0][2], s.statistic_sigma};
    // Each label sits at the middle of its group's cells: with 5 cells per group, group 2 covers 6
    // to 10 and its label goes to 5 + 3 = 8.
    rr_group_labels(spec, by_operators ? kOperatorFactor : kPartFactor, groups,
                    [per_group](int g) { return float(per_group * (g - 1)) + float(per_group + 1) / 2.0f; });
    float ymin = 3e30f, ymax = -3e30f;
    for (int32_t k = 0; k < cells; ++k)
        for (float v : m.cells[k])
            if (!is_missing_real(v)) {
                ymin = std::min(ymin, v);
                ymax = std::max(ymax, v);
            }
    float ystep = 1.0f;
    scale_axis(ymin, ymax, ystep, 14, 14);
    // Ranges and standard deviations cannot be negative, only a computed lower limit can, so the
    // axis is cut at zero. The cut comes before f, which is derived from the final height.
    if (ymin < 0.0f) ymin = 0.0f;
    spec.y = AxisRange{ymin, ymax, ystep};
    spec.x = AxisRange{0.5f, float(cells) + 0.5f, float(int(cells / 50) + 1)};
    const float e = float(cells) / 3000.0f, f = (ymax - ymin) / 2000.0f;
    control_titles(spec, item, chart_type, l);

    std::vector<GraphPoint> statistics, flagged, separators, steps;
    for (int g = 1; g <= groups; ++g) {
        for (int j = 1; j <= per_group; ++j) {
            const int32_t n = int32_t(g - 1) * per_group + j;
            if (n > cells) break;
            const float v = m.cells[n - 1][0];
            statistics.push_back({float(n), v});
            if (modlib::outside_limits(v, m.cells[n - 1][1], m.cells[n - 1][2])) flagged.push_back({float(n), v});
        }
        statistics.push_back(kGap);
        if (g < groups) {
            const float x = float(per_group * g) + 0.5f;
            separators.insert(separators.end(), {{x, ymax - f}, {x, ymin + f}, kGap});
        }
    }
    for (int column = 1; column <= 2; ++column)
        for (int g = 1; g <= groups; ++g) {
            for (int j = 1; j <= per_group; ++j) {
                const int32_t n = int32_t(g - 1) * per_group + j;
                if (n > cells) break;
                const float limit = m.cells[n - 1][column];
                steps.push_back(is_missing_real(limit) ? kGap : GraphPoint{float(n), limit});
            }
            // Both limits share one series. The gap after the last group of column 1 keeps the
            // lower limit's steps from joining the upper limit's; after the last group of column 2
            // nothing follows.
            if (column == 1 || g < groups) steps.push_back(kGap);
        }
    const GraphPoint centre[2] = {{0.5f + e, l.average}, {float(cells) + 0.5f - e, l.average}};
    std::vector<GraphPoint> marks;
    if (!is_missing_real(l.upper)) marks.push_back({float(cells) + 0.5f - e, l.upper});
    if (!is_missing_real(l.lower) && ymin != 0.0f) marks.push_back({float(cells) + 0.5f + e, l.lower});
    const uint8_t separator = plot_style_defaults().colours[2];
    put_plot(array, spec, 0, centre, 2, PlotStyle{kLine, 0, 0, 12});
    if (!flagged.empty()) put_plot(array, spec, 4, flagged.data(), int(flagged.size()), PlotStyle{kScatter, 3, 0, 15});
    if (!separators.empty())
        put_plot(array, spec, 5, separators.data(), int(separators.size()), PlotStyle{kLine, 0, 0, separator});
    put_plot(array, spec, 6, steps.data(), int(steps.size()), PlotStyle{kStep, 0, 4, 10});
    if (!marks.empty()) put_plot(array, spec, 7, marks.data(), int(marks.size()), PlotStyle{kScatter, 1, 0, separator});
    put_plot(array, spec, 8, statistics.data(), int(statistics.size()), PlotStyle{kLine, 1, 3, 1});
    // The entries for slots 0 and 4 to 8 repeat the colours in the PlotStyle arguments above and
    // have to change with them.
    const uint8_t colours[kChartPlots] = {12, 10, 5, 1, 15, separator, 10, separator, 1, 1};
    std::memcpy(spec.colour, colours, sizeof colours);
    put_right_label(spec, 0, l.average);
    put_right_label(spec, 1, l.lower);
    put_right_label(spec, 2, l.upper);
    pad_plot_series(array, spec);
    describe_rr_control_chart(array, spec, spec.x.maximum);
}

}  // namespace process
