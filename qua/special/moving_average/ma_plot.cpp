// The moving-average procedure's chart: its series, titles and axes.
#include "qua/special/moving_average/ma_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/ui/screen/message_line.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/plot_steps.h"
#include "qua/charts/point_series.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/special/present_series.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

constexpr float kNoMinimum = 3.0e20f;
constexpr int kTitleWidth = 34;
constexpr int kValueTitleChars = 39;
constexpr char kNoChart[] = " Cannot compute chart for these parameter settings.";

bool present(float v) { return !modlib::is_missing_real(v) && std::isfinite(v); }

void set_style(ChartDescription& d, int p, uint8_t type, uint8_t marker, uint8_t pattern) {
    d.graph_type[p - 1] = type;
    d.marker[p - 1] = marker;
    d.line_style[p - 1] = pattern;
}

void set_right_label(ChartDescription& d, int i, int j, float value, const char* prefix, int width) {
    if (!present(value)) return;
    d.right_label_value[j - 1][i - 1] = value;
    value_label(d.right_label_text[j - 1][i - 1], prefix, value, width);
}

// What the series are drawn from.
struct Chart {
    const MovingAverageTable& t;
    int16_t kind;
    int m;      // samples
    int c;      // 1 for CUSUM: row r shows sample r - 1
    float m0;   // the centre line
    int v;      // the V-mask's point
    float d;    // its lead distance
    float y_min, y_max;

    bool cusum() const { return kind == kCusumChart; }
    float cell(int column, int row) const { return t.at(row, column); }
};

void lower_labels(ChartDescription& d, ChartFrame& f, const Chart& ch, int step) {
    int n = 0;
    if (ch.cusum()) {
        std::memset(d.lower_label_text[0], ' ', kLabelChars);
        d.lower_label_text[0][0] = '0';
        d.lower_label_value[0] = 0.0f;
        n = 1;
    }
    for (int k = step; k <= ch.m && n < kLowerLabelTexts; k += step, ++n) {
        make_sample_label(sample_code_table().codes[k - 1], d.lower_label_text[n], kLabelChars);
        d.lower_label_value[n] = float(k);
    }
    f.lower_label_count = int16_t(n);
}

void title_lines(ChartDescription& d, ChartFrame& f, const Chart& ch, float s) {
    const ChartOptions& o = chart_options();
    static const char* const kFirst[3] = {"CUSUM CHART Mean:", "MA CHART:   Mean:", "EWMA CHART: Mean:"};
    const float root_n = std::sqrt(std::max(0.0f, o.average_n));
    char(&lines)[kChartTitleLines][kChartLineChars] = d.title_lines;
    LineText().text(1, kFirst[ch.kind - 1]).real(19, o.process_mean, 8).copy_to(lines[0], kChartLineChars);
    LineText().text(9, "Standard:").real(19, ch.m0, 8).copy_to(lines[1], kChartLineChars);
    LineText().text(12, "Sigma:").real(19, root_n * o.sigma_of_means, 8).copy_to(lines[2], kChartLineChars);
    LineText().text(9, "Standard:").real(19, root_n * s, 8).copy_to(lines[3], kChartLineChars);
    if (o.equal_n == kEqualN)
        LineText().text(5, "N per Sample:").integer(19, int32_t(o.average_n), 6).copy_to(lines[4], kChartLineChars);
    else if (o.unequal_n_1 == kNormalized)
        LineText().text(10, "Comment:").text(19, "Normalized Chart").copy_to(lines[4], kChartLineChars);
    else
        LineText().text(8, "Average N:").real(19, o.average_n, 6).copy_to(lines[4], kChartLineChars);
    f.title_count = kChartTitleLines;
    f.title_width = kTitleWidth;
    std::memset(d.sample_axis_title, ' ', kChartLineChars);
    std::memcpy(d.sample_axis_title, "Sample", 6);
    f.sample_title_length = 7;
    for (auto& line : d.value_axis_title) std::memset(line, ' ', kChartLineChars);
    f.value_title_lengths[0] = f.value_title_lengths[1] = 0;
    if (!ch.cusum()) return;
    char* title = d.value_axis_title[0];
    std::memcpy(title, variable_name(sample_statistics().measurement_variable), 8);
    static const char kSums[] = " (Cumulative Sum of Deviations)";
    std::memcpy(title + 8, kSums, sizeof kSums - 1);
    modlib::collapse_blanks(title, kValueTitleChars);
    std::memset(title + kValueTitleChars, ' ', kChartLineChars - kValueTitleChars);
    f.value_title_lengths[0] = int16_t(modlib::trimmed_length(title, kValueTitleChars) - 1);
}

void value_range(Chart& ch) {
    ch.y_min = kNoMinimum;
    ch.y_max = -kNoMinimum;
    auto take = [&](float y) {
        if (!present(y)) return;
        ch.y_min = std::min(ch.y_min, y);
        ch.y_max = std::max(ch.y_max, y);
    };
    for (int r = 1; r <= ch.m + ch.c; ++r) {
        take(ch.cell(1, r));
        if (ch.cusum()) continue;
        take(ch.cell(2, r));
        take(ch.cell(5, r));
        take(ch.cell(6, r));
    }
    // A chart without any value still gets a drawable axis.
    if (ch.y_min > ch.y_max) ch.y_min = ch.y_max = ch.m0;
}

bool centre_line(SeriesWriter& w, ChartDescription& d, const Chart& ch) {
    const float y0 = ch.cusum() ? 0.0f : ch.m0;
    const bool ok = w.begin(1, 2) && w.point(ch.cusum() ? -0.99f : 0.01f, y0) &&
                    w.point(float(ch.m) + 0.99f, y0);
    w.end();
    set_style(d, 1, modlib::kLine, 0, 0);
    if (!ch.cusum()) set_right_label(d, 2, 1, y0, "", 8);
    return ok;
}

bool limit_lines(SeriesWriter& w, ChartDescription& d, const Chart& ch) {
    bool ok = w.begin(7, 2 * ch.m + 1);
    for (int i = 1; ok && i <= ch.m; ++i) ok = value_point(w, float(i), ch.cell(5, i));
    ok = ok && w.gap();
    for (int i = 1; ok && i <= ch.m; ++i) ok = value_point(w, float(i), ch.cell(6, i));
    w.end();
    set_style(d, 7, modlib::kStep, 0, 4);
    set_right_label(d, 3, 1, ch.cell(5, ch.m), "", 8);
    set_right_label(d, 4, 1, ch.cell(6, ch.m), "", 8);
    return ok;
}

// The V-mask: both arms to its vertex (each cut where it would leave the value range), a gap
// and the lead line from the mask's point to the vertex.
bool vmask_lines(SeriesWriter& w, ChartDescription& d, const Chart& ch) {
    const float h = ch.cell(5, 2) - ch.cell(5, 1);
    const float l0 = ch.cell(5, 1), u0 = ch.cell(6, 1);
    const float e = (ch.y_max - ch.y_min) / 200.0f;
    const float sv = ch.cell(1, ch.v + 1), vertex = float(ch.v) + ch.d;
    float lx = -0.995f, ly = l0 - 0.995f * h;
    if (ly < ch.y_min + e) {
        ly = ch.y_min + e;
        lx = (ly - l0) / h;
    }
    float ux = -0.995f, uy = u0 + 0.995f * h;
    if (uy > ch.y_max - e) {
        uy = ch.y_max - e;
        ux = (uy - u0) / -h;
    }
    const bool ok = w.begin(7, 6) && w.point(lx, ly) && w.point(vertex, sv) && w.point(ux, uy) &&
                    w.gap() && w.point(float(ch.v), sv) && w.point(vertex, sv);
    w.end();
    set_style(d, 7, modlib::kLine, 0, 4);
    return ok;
}

float warning_value(const Chart& ch, float limit, float warning, float multiple) {
    if (!present(limit) || multiple == 0) return modlib::missing_real();
    return ch.m0 + (limit - ch.m0) * warning / multiple;
}

bool warning_lines(SeriesWriter& w, ChartDescription& d, const Chart& ch, float& low, float& high) {
    const ChartOptions& o = chart_options();
    bool ok = w.begin(3, 2 * ch.m + 1);
    for (int i = 1; ok && i <= ch.m; ++i)
        ok = value_point(w, float(i), warning_value(ch, ch.cell(5, i), o.lwl_multiple_1, o.lcl_multiple_1));
    ok = ok && w.gap();
    for (int i = 1; ok && i <= ch.m; ++i)
        ok = value_point(w, float(i), warning_value(ch, ch.cell(6, i), o.uwl_multiple_1, o.ucl_multiple_1));
    w.end();
    set_style(d, 3, modlib::kStep, 0, 6);
    low = warning_value(ch, ch.cell(5, ch.m), o.lwl_multiple_1, o.lcl_multiple_1);
    high = warning_value(ch, ch.cell(6, ch.m), o.uwl_multiple_1, o.ucl_multiple_1);
    set_right_label(d, 5, 1, low, "W:", 6);
    set_right_label(d, 1, 2, high, "W:", 6);
    return ok;
}

// The statistic, and which of its rows are out of control (for CUSUM only up to the mask).
bool statistic_line(SeriesWriter& w, ChartDescription& d, const Chart& ch, std::vector<uint8_t>& out) {
    bool ok = w.begin(9, ch.m + ch.c);
    for (int r = 1; ok && r <= ch.m + ch.c; ++r) {
        ok = value_point(w, float(r - ch.c), ch.cell(1, r));
        out[size_t(r)] = uint8_t(modlib::outside_limits(ch.cell(1, r), ch.cell(5, r), ch.cell(6, r)));
        if (ch.cusum() && r - ch.c > ch.v) out[size_t(r)] = 0;
    }
    w.end();
    set_style(d, 9, modlib::kLine, 1, 3);
    return ok;
}

bool mean_points(SeriesWriter& w, ChartDescription& d, ChartFrame& f, const Chart& ch) {
    bool ok = w.begin(5, ch.m);
    for (int i = 1; ok && i <= ch.m; ++i) ok = value_point(w, float(i), ch.cell(2, i));
    w.end();
    set_style(d, 5, modlib::kScatter, 1, 0);
    f.colours[4] = 1;
    return ok;
}

bool edge_marks(SeriesWriter& w, ChartDescription& d, ChartFrame& f, const Chart& ch, bool warnings,
                float low, float high) {
    const float edge = float(ch.m) + 0.995f;
    bool ok = w.begin(8, warnings ? 4 : 2) && value_point(w, edge, ch.cell(6, ch.m)) &&
              value_point(w, edge, ch.cell(5, ch.m));
    if (warnings) ok = ok && value_point(w, edge, low) && value_point(w, edge, high);
    w.end();
    set_style(d, 8, modlib::kScatter, 1, 0);
    f.colours[7] = modlib::plot_style_defaults().colours[2];
    return ok;
}

bool outside_points(SeriesWriter& w, ChartDescription& d, const Chart& ch, const std::vector<uint8_t>& out) {
    bool ok = w.begin(4, 0);
    for (int r = 1; ok && r <= ch.m + ch.c; ++r)
        if (out[size_t(r)]) ok = w.point(float(r - ch.c), ch.cell(1, r));
    w.end(true);
    set_style(d, 4, modlib::kScatter, 3, 0);
    return ok;
}

bool write_series(ChartDescription& d, ChartFrame& f, const Chart& ch) {
    SeriesWriter w(d, kPointCells);
    std::vector<uint8_t> out(size_t(ch.m + ch.c) + 1, 0);
    bool ok = centre_line(w, d, ch);
    if (ch.cusum()) {
        ok = ok && vmask_lines(w, d, ch) && statistic_line(w, d, ch, out);
    } else {
        const bool warnings = chart_options().warning_lines_1 == 2;
        float low = modlib::missing_real(), high = modlib::missing_real();
        ok = ok && limit_lines(w, d, ch);
        if (warnings) ok = ok && warning_lines(w, d, ch, low, high);
        ok = ok && statistic_line(w, d, ch, out) && mean_points(w, d, f, ch) &&
             edge_marks(w, d, f, ch, warnings, low, high);
    }
    ok = ok && outside_points(w, d, ch, out);
    return ok && !w.full();
}

}  // namespace

void plot_moving_average_chart(const MovingAverageTable& t, int16_t kind,
                               const MovingAverageResult& result) {
    show_preparing_graph_line();
    ChartDescription& d = chart_description();
    ChartFrame f;
    reset_chart_series(d);
    kind = std::clamp<int16_t>(kind, kCusumChart, kEwmaChart);
    const int c = kind == kCusumChart ? 1 : 0;
    const int m = std::clamp<int>(t.rows - c, 0, kMaSamples);
    if (m < 1) return;
    Chart ch{t, kind, m, c, result.centre, result.vmask_point, result.lead_distance, 0, 0};
    const int step = sample_label_step(m);
    float x_max = float(m) + 0.995f;
    if (ch.cusum()) x_max = std::max(x_max, float(ch.v) + ch.d + 0.995f);
    f.sample_axis = AxisRange{ch.cusum() ? -0.995f : 0.005f, x_max, float(step)};
    lower_labels(d, f, ch, step);
    title_lines(d, f, ch, result.sigma_of_means);
    value_range(ch);
    f.value_axis.minimum = ch.y_min;
    f.value_axis.maximum = ch.y_max;
    f.value_axis.step = 20;
    modlib::scale_axis(f.value_axis.minimum, f.value_axis.maximum, f.value_axis.step, 14, 12);
    ch.y_min = f.value_axis.minimum;
    ch.y_max = f.value_axis.maximum;
    if (ch.cusum() && (t.rows < 2 || !present(t.at(1, 5)) || !present(t.at(2, 5)) ||
                       !present(t.at(1, 6)) || !(t.at(2, 5) - t.at(1, 5) > 0))) {
        modlib::beep_times(1);
        modlib::show_message_wait_key(int(sizeof kNoChart - 1), kNoChart);
        return;
    }
    if (!write_series(d, f, ch) ||
        !pad_present_series(d)) {
        refuse_too_many_points();
        return;
    }
    if (!ch.cusum()) {
        describe_control_chart(d, f);
        return;
    }
    // The CUSUM chart's right axis carries no labels: its number format is the automatic one.
    if (modlib::GraphStore* store = modlib::graph_store()) store->axes.style[modlib::kRightY].value_format = 0;
    describe_regression_chart(d, f);
}

}  // namespace qua
