// The plot of the regression control chart: the pairs as points, the fitted (or entered)
// line with its control limits, warning lines and confidence band, and the pairs beyond
// their limits drawn again, laid out for the regression chart's description driver.
#include <algorithm>
#include <cstring>
#include <vector>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/text_helpers.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/plot_steps.h"
#include "qua/charts/point_series.h"
#include "qua/charts/report_inputs.h"
#include "qua/regression/regression_chart.h"
#include "qua/regression/regression_pairs.h"
#include "qua/regression/regression_titles.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// The plots by their number, and what each draws with.
constexpr int kLinePlot = 1;
constexpr int kWarningPlot = 3;
constexpr int kOutsidePlot = 4;
constexpr int kConfidencePlot = 5;
constexpr int kLimitPlot = 7;
constexpr int kPairPlot = 9;
constexpr int kCurvePoints = 100;
constexpr int kEquationChars = 60;

struct Point {
    float x, y;
};

// Where the straight lines are cut: the plotted x range and the y range less a margin.
struct Window {
    double x_min, x_max, low, high;
};

void set_style(ChartDescription& d, int p, uint8_t type, uint8_t marker, uint8_t pattern) {
    d.graph_type[p - 1] = type;
    d.marker[p - 1] = marker;
    d.line_style[p - 1] = pattern;
}

// The end points of the line a + b·x + k·sigma at the two ends of the x range, each moved
// along the line to the margin it passes. A flat line outside the margins has none.
std::vector<Point> line_ends(const ChartLine& line, double k, const Window& w) {
    const double offset = line.a + k * line.sigma;
    std::vector<Point> ends;
    for (double x : {w.x_min, w.x_max}) {
        const double y = offset + line.b * x;
        if (y >= w.low && y <= w.high) {
            ends.push_back({float(x), float(y)});
            continue;
        }
        if (line.b == 0) return {};
        const double edge = y < w.low ? w.low : w.high;
        ends.push_back({float((edge - offset) / line.b), float(edge)});
    }
    return ends;
}

// The lines of one plot, a gap between two; a plot without any line is absent.
bool write_lines(SeriesWriter& s, int plot, const ChartLine& line, std::initializer_list<double> ks,
                 const Window& w) {
    bool ok = s.begin(plot, 5);
    bool first = true;
    for (double k : ks) {
        const std::vector<Point> ends = line_ends(line, k, w);
        if (ends.empty()) continue;
        if (!first) ok = ok && s.gap();
        first = false;
        for (const Point& e : ends) ok = ok && s.point(e.x, e.y);
    }
    s.end(true);
    return ok;
}

bool write_pairs(SeriesWriter& s, const ChartLine& line, std::vector<Point>& outside) {
    const RegressionPairs& p = regression_pairs();
    const ChartOptions& o = chart_options();
    bool ok = s.begin(kPairPlot, p.n);
    for (int i = 0; ok && i < p.n; ++i) {
        const float x = float(p.x[i]), y = float(p.y[i]);
        ok = s.point(x, y);
        const double predicted = line.at(p.x[i]);
        if (modlib::outside_limits(y, float(predicted + o.lcl_multiple_1 * line.sigma),
                           float(predicted + o.ucl_multiple_1 * line.sigma)))
            outside.push_back({x, y});
    }
    s.end();
    return ok;
}

// The band a + b·x ± h·sigma·sqrt(1/n + (x - mean_x)²/S_xx) at 100 points, upper then lower.
bool write_confidence_band(SeriesWriter& s, const ChartLine& line, const Window& w) {
    const double h = regression_chart_spec().confidence_multiple;
    bool ok = s.begin(kConfidencePlot, 2 * kCurvePoints + 1);
    for (int sign : {1, -1}) {
        if (sign < 0) ok = ok && s.gap();
        for (int k = 1; ok && k <= kCurvePoints; ++k) {
            const double x = w.x_min + (k - 1) * (w.x_max - w.x_min) / (kCurvePoints - 1);
            ok = s.point(float(x), float(line.at(x) + sign * h * line.sigma * confidence_factor(x)));
        }
    }
    s.end();
    return ok;
}

void blank_line(char* line) { std::memset(line, ' ', kChartLineChars); }

void write_titles(ChartDescription& d, ChartFrame& f, const ChartLine& line) {
    const RegressionPairs& p = regression_pairs();
    for (char* t : d.title_lines) blank_line(t);
    LineText()
        .text(1, " REGRESSION CONTROL CHART; Std. Err. of Est.: ")
        .real(47, float(line.sigma), 8)
        .copy_to(d.title_lines[0], kChartLineChars);
    regression_equation(d.title_lines[1], kEquationChars);
    LineText()
        .text(1, " Correlation: ")
        .real(15, float(regression_result().correlation), 8)
        .text(31, "N =")
        .integer(35, p.n, 6)
        .copy_to(d.title_lines[2], kChartLineChars);
    f.title_count = 3;
    f.title_width = kChartLineChars;
    blank_line(d.sample_axis_title);
    std::memcpy(d.sample_axis_title, variable_name(p.x_variable), kLabelChars);
    f.sample_title_length = kLabelChars;
    blank_line(d.value_axis_title[0]);
    blank_line(d.value_axis_title[1]);
    std::memcpy(d.value_axis_title[0], variable_name(p.y_variable), kLabelChars);
    modlib::squeeze_name(d.value_axis_title[0]);
    f.value_title_lengths[0] = int16_t(modlib::trimmed_length(d.value_axis_title[0], kLabelChars) - 1);
    f.value_title_lengths[1] = 0;
}

// The scaled axes of the pairs' ranges.
void scale_axes(ChartFrame& f) {
    const RegressionPairs& p = regression_pairs();
    const auto [x_low, x_high] = std::minmax_element(p.x, p.x + p.n);
    const auto [y_low, y_high] = std::minmax_element(p.y, p.y + p.n);
    f.sample_axis = AxisRange{float(*x_low), float(*x_high), 1.0f};
    f.value_axis = AxisRange{float(*y_low), float(*y_high), 1.0f};
    modlib::scale_axis(f.value_axis.minimum, f.value_axis.maximum, f.value_axis.step, 14, 12);
    modlib::scale_axis(f.sample_axis.minimum, f.sample_axis.maximum, f.sample_axis.step, 10, 10);
}

}  // namespace

void plot_regression_chart() {
    show_preparing_graph_line();
    const RegressionPairs& p = regression_pairs();
    if (p.n < 1) return;
    const ChartOptions& o = chart_options();
    const ChartLine line = chart_line();
    ChartDescription& d = chart_description();
    ChartFrame f;
    reset_chart_series(d);
    std::memset(d.line_style, 0, sizeof d.line_style);
    scale_axes(f);
    const double margin = (double(f.value_axis.maximum) - f.value_axis.minimum) / 200;
    const Window w{f.sample_axis.minimum, f.sample_axis.maximum, f.value_axis.minimum + margin,
                   f.value_axis.maximum - margin};
    write_titles(d, f, line);

    SeriesWriter s(d, kPointCells);
    std::vector<Point> outside;
    bool ok = write_lines(s, kLinePlot, line, {0.0}, w);
    set_style(d, kLinePlot, modlib::kLine, 0, 0);
    ok = ok && write_lines(s, kLimitPlot, line, {o.lcl_multiple_1, o.ucl_multiple_1}, w);
    set_style(d, kLimitPlot, modlib::kLine, 0, 1);
    if (o.warning_lines_1 == kSwitchOn) {
        ok = ok && write_lines(s, kWarningPlot, line, {o.lwl_multiple_1, o.uwl_multiple_1}, w);
        set_style(d, kWarningPlot, modlib::kLine, 0, 4);
    }
    ok = ok && write_pairs(s, line, outside);
    set_style(d, kPairPlot, modlib::kScatter, 1, 3);
    if (regression_chart_spec().confidence_lines == kSwitchOn) {
        ok = ok && write_confidence_band(s, line, w);
        set_style(d, kConfidencePlot, modlib::kLine, 0, 5);
    }
    if (ok && !outside.empty()) {
        ok = s.begin(kOutsidePlot, int(outside.size()));
        for (size_t i = 0; ok && i < outside.size(); ++i) ok = s.point(outside[i].x, outside[i].y);
        s.end();
        set_style(d, kOutsidePlot, modlib::kScatter, 3, 0);
    }
    if (!ok || s.full() || !pad_plot_series(plot_point_buffer(), d.point_count, d.start, kChartSeries)) {
        refuse_too_many_points();
        return;
    }
    describe_regression_chart(d, f);
}

}  // namespace qua
