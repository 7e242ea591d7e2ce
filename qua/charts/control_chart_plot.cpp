// The single control-chart plot: its series in the point buffer in the order centre line,
// limits, warning lines, statistic, smoothing line, right-edge marks and out-of-limit marks,
// then its titles, axes and labels for the control-chart driver.
#include "qua/charts/control_chart_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/chart_levels.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/plot_steps.h"
#include "qua/charts/point_series.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Builds one control chart from a result table and hands it to the driver through the shared chart
// description. plot_control_chart resets the description, sets labels, levels and titles, measures
// the value range and lets SeriesOfChart write the curves into the point buffer in a fixed order.
// Series are numbered from 1 while the description's arrays start at 0. The statistic's pass also
// flags the samples outside their limits, and the last series draws those flags. If the points do
// not fit, the plot is refused and the driver is not called.
constexpr float kNoMinimum = 3.0e20f;
constexpr int kValueTitleColumns = 31;
constexpr int kTitleWidth = 34;

bool present(float v) { return modlib::single_not_missing(v) != 0; }

// A range that the values widen.
struct ValueRange {
    // The range starts inverted, with the minimum above the maximum. It stays so if no value is
    // taken, which is how value_axis recognises an empty chart.
    float minimum = kNoMinimum;
    float maximum = -kNoMinimum;
    void take(float v) {
        // A missing value is skipped, as its stored code would otherwise stretch the axis like a
        // real number.
        if (!present(v)) return;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
};

const char* caption(int16_t kind, int16_t sub_kind) {
    if (kind == kPlotXChart) return "X CHART:    Mean:";
    if (kind == kPlotChart2) {
        static const char* const kDispersion[3] = {"R CHART:    Mean:", "S CHART:    Mean:",
                                                   "S\xFD CHART:   Mean:"};
        return kDispersion[std::clamp<int>(sub_kind, 1, 3) - 1];
    }
    static const char* const kAttribute[4] = {"C CHART:    Mean:", "U CHART:    Mean:",
                                              "Np CHART:   Mean:", "P CHART:    Mean:"};
    return kAttribute[std::clamp<int>(sub_kind, 1, 4) - 1];
}

void blank_line(char* line) { std::memset(line, ' ', kChartLineChars); }

// The five title lines (three Hotelling lines for T²); the title count and width.
void write_titles(ChartDescription& d, ChartFrame& f, int16_t kind, int16_t sub_kind,
                  const ChartLevels& levels) {
    // Blanking comes first because the T² branch fills three lines only; the others would keep the
    // text of an earlier chart.
    for (char* line : d.title_lines) blank_line(line);
    if (kind == kPlotHotelling) {
        int width = 1;
        for (int t = 0; t < 3; ++t) {
            std::memcpy(d.title_lines[t], d.hotelling_titles[t], kHotellingTitleChars);
            // The width comes from the first two lines; the third is copied but not measured.
            if (t < 2)
                width = std::max(width, modlib::trimmed_length(d.hotelling_titles[t], kHotellingTitleChars));
        }
        f.title_count = 3;
        f.title_width = int16_t(width);
        return;
    }
    const bool c_chart = kind == kPlotAttribute && sub_kind == kCChart;
    {
        LineText line;
        line.text(1, caption(kind, sub_kind)).real(19, levels.mean).copy_to(d.title_lines[0], kChartLineChars);
    }
    for (int n = 2; n <= kChartTitleLines; ++n) {
        LineText line;
        put_level_title(line, n, levels, c_chart, 0);
        line.copy_to(d.title_lines[n - 1], kChartLineChars);
    }
    f.title_count = kChartTitleLines;
    f.title_width = kTitleWidth;
}

const char* value_title_suffix(int16_t kind, int16_t sub_kind, bool normalized) {
    if (kind == kPlotXChart || kind == kPlotChart2) return normalized ? " (Normalized)" : "";
    // This test must precede the plain P chart test, or a normalized P chart would get the
    // proportion wording. A normalized U chart still falls through to its rate wording.
    if (normalized && (sub_kind == kNpChart || sub_kind == kPChart)) return " (Normalized Proportions)";
    if (sub_kind == kUChart) return " (Per Sample; Rate) ";
    if (sub_kind == kPChart) return " (Proportion per Sample) ";
    return "";
}

void write_value_title(ChartDescription& d, ChartFrame& f, int16_t kind, int16_t sub_kind,
                       bool normalized) {
    blank_line(d.value_axis_title[0]);
    blank_line(d.value_axis_title[1]);
    // The second title line is not used by any kind, so its length is 0.
    f.value_title_lengths[1] = 0;
    if (kind == kPlotHotelling) {
        // The 12 characters are copied without a terminator; the length stored next tells where
        // the text ends.
        std::memcpy(d.value_axis_title[0], "Hotelling T\xFD", 12);
        f.value_title_lengths[0] = 12;
        return;
    }
    char name[kLabelChars];
    std::memcpy(name, variable_name(sample_statistics().measurement_variable), kLabelChars);
    LineText line;
    if (kind == kPlotChart2 && !normalized) {
        static const char* const kWords[3] = {"Ranges (", "Standard Deviations (", "Variances ("};
        const char* word = kWords[std::clamp<int>(sub_kind, 1, 3) - 1];
        modlib::squeeze_name(name);
        const int n = modlib::trimmed_length(name, kLabelChars) - 1;
        const int at = 1 + int(std::strlen(word));
        line.text(1, word);
        modlib::put_output_text(int16_t(at), int16_t(n), name);
        line.text(at + n, ")");
    } else {
        modlib::put_output_text(1, kLabelChars, name);
        line.text(1 + kLabelChars, value_title_suffix(kind, sub_kind, normalized));
    }
    line.copy_to(d.value_axis_title[0], kChartLineChars);
    // Blanks are collapsed before the length is taken, so the length fits the text as it will be
    // drawn.
    modlib::collapse_blanks(d.value_axis_title[0], kValueTitleColumns);
    f.value_title_lengths[0] = int16_t(modlib::trimmed_length(d.value_axis_title[0], kValueTitleColumns));
}

void write_sample_labels(ChartDescription& d, ChartFrame& f, int16_t kind, int k, int step) {
    // Labels stand at whole multiples of the step, up to the space in the description: 47 samples
    // with step 5 give 47 / 5 = 9 labels, at 5 to 45. The step must not be zero.
    const int n = std::min(k / step, kLowerLabelTexts);
    for (int j = 1; j <= n; ++j) {
        sample_axis_label(kind, j * step, d.lower_label_text[j - 1]);
        d.lower_label_value[j - 1] = float(j * step);
    }
    f.lower_label_count = int16_t(n);
}

// Label i counts from 1 and is stored at i - 1: 1 is the centre, 2 and 3 the limits, 4 and 5 the
// warning lines.
void set_right_label(ChartDescription& d, int i, float value, const char* prefix, int width) {
    d.right_label_value[0][i - 1] = value;
    value_label(d.right_label_text[0][i - 1], prefix, value, width);
}

void set_style(ChartDescription& d, int p, uint8_t type, uint8_t style, uint8_t marker) {
    d.graph_type[p - 1] = type;
    d.line_style[p - 1] = style;
    d.marker[p - 1] = marker;
}

// The series of one chart, written one after the other into the point buffer.
class SeriesOfChart {
public:
    SeriesOfChart(ChartDescription& d, ChartFrame& f, int16_t kind, int k, const ChartResultTable& t,
                  const ChartLevels& levels)
        : d_(d), f_(f), t_(t), w_(d, kPointCells), k_(k), kx_(float(k)),
          t2_(kind == kPlotHotelling), warnings_(levels.warnings && !t2_),
          centre_(levels.normalized || t2_ ? 0.0f : levels.centre), low_(levels.lower_warning),
          high_(levels.upper_warning), outside_(size_t(k) + 1, 0) {}
    // False when they do not fit the buffer.
    bool write() {
        // The calls stop at the first series that does not fit. Their order sets the order in the
        // buffer, and statistic must run before outside_marks because it fills the flags used
        // there.
        const bool ok = centre_line() && limits() && warning_lines() && statistic() && smoothing() &&
                        edge_marks() && outside_marks();
        return ok && !w_.full();
    }

private:
    float cell(int i, int column) const { return t_.at(i, column); }
    bool centre_line();
    bool limits();
    bool warning_lines();
    bool statistic();
    bool smoothing();
    bool edge_marks();
    bool outside_marks();

    ChartDescription& d_;
    ChartFrame& f_;
    const ChartResultTable& t_;
    SeriesWriter w_;
    int k_;
    float kx_;
    // Members are initialised in the order of declaration, so t2_ must stay ahead of warnings_ and
    // centre_, whose initialisers read it.
    bool t2_, warnings_;
    float centre_, low_, high_;
    // Holds k + 1 flags so that it can be indexed by sample number from 1; entry 0 is unused.
    std::vector<uint8_t> outside_;
};

bool SeriesOfChart::centre_line() {
    // The line runs past the first and last samples almost to the frame: for 25 samples from 0.01
    // to 25.99.
    const bool ok = w_.begin(1, 2) && w_.point(0.01f, centre_) && w_.point(kx_ + 0.99f, centre_);
    w_.end();
    // The T² chart still writes this series, but marks it as not in use and gives it no label.
    set_style(d_, 1, t2_ ? modlib::kPlotNotInUse : modlib::kLine, 0, 0);
    if (!t2_) set_right_label(d_, 1, centre_, "", 8);
    return ok;
}

// The LCL of every sample, a gap and the UCLs (the T² chart: its UCLs only).
bool SeriesOfChart::limits() {
    // For 25 samples this is 25 LCLs, one gap and 25 UCLs, 51 points in all; a T² chart has just
    // the 25 UCLs.
    bool ok = w_.begin(7, t2_ ? k_ : 2 * k_ + 1);
    if (!t2_) {
        for (int i = 1; ok && i <= k_; ++i) ok = value_point(w_, float(i), cell(i, kLclColumn));
        // Without the gap the step line would join the last LCL to the first UCL.
        ok = ok && w_.gap();
    }
    for (int i = 1; ok && i <= k_; ++i) ok = value_point(w_, float(i), cell(i, kUclColumn));
    w_.end();
    set_style(d_, 7, modlib::kStep, 4, 0);
    // The right-hand labels show the last sample's limits, so with no samples there is no row to
    // read.
    if (k_ >= 1) {
        if (!t2_) set_right_label(d_, 2, cell(k_, kLclColumn), "", 8);
        set_right_label(d_, 3, cell(k_, kUclColumn), "", 8);
    }
    return ok;
}

bool SeriesOfChart::warning_lines() {
    // A chart without warning lines counts as success; returning false would refuse the whole
    // plot.
    if (!warnings_) return true;
    // Five points: two for the lower line, a gap and two for the upper. Both lines run from sample
    // 1 to sample k.
    const bool ok = w_.begin(3, 5) && w_.point(1, low_) && w_.point(kx_, low_) && w_.gap() &&
                    w_.point(1, high_) && w_.point(kx_, high_);
    w_.end();
    set_style(d_, 3, modlib::kLine, 1, 0);
    set_right_label(d_, 4, low_, "W:", 6);
    set_right_label(d_, 5, high_, "W:", 6);
    return ok;
}

bool SeriesOfChart::statistic() {
    bool ok = w_.begin(9, k_);
    for (int i = 1; ok && i <= k_; ++i) {
        const float x = cell(i, kValueColumn);
        ok = value_point(w_, float(i), x);
        // The T² chart has no lower limit, so a missing value is passed in place of the table's
        // LCL column.
        const float lcl = t2_ ? modlib::missing_real() : cell(i, kLclColumn);
        outside_[size_t(i)] = uint8_t(modlib::outside_limits(x, lcl, cell(i, kUclColumn)));
    }
    w_.end();
    set_style(d_, 9, modlib::kLine, 3, 1);
    return ok;
}

bool SeriesOfChart::smoothing() {
    const ChartOptions& o = chart_options();
    if (o.smoothing_mode == kSmoothingNone) return true;
    bool ok = w_.begin(5, k_);
    // Smoothed values come from smoothing_line for each sample and go through value_point like the
    // statistic.
    for (int i = 1; ok && i <= k_; ++i) ok = value_point(w_, float(i), smoothing_line(t_, k_, i));
    w_.end();
    set_style(d_, 5, modlib::kLine, 5, 1);
    if (o.smoothing_mode == kSmoothingMoving) {
        // Legend index 4 belongs to series 5, the smoothing line styled just above.
        LineText().integer(1, o.moving_average_span, 2).text(3, "pt.Mvg").copy_to(d_.legend_1[4], kLabelChars);
        LineText().text(1, "Average").copy_to(d_.legend_2[4], kLabelChars);
    } else {
        LineText().text(1, "Exp.Smth").copy_to(d_.legend_1[4], kLabelChars);
        LineText().text(1, "l=").real(3, o.ewma_lambda, 6).copy_to(d_.legend_2[4], kLabelChars);
    }
    return ok;
}

// The last sample's limits and the warning lines at the right edge.
bool SeriesOfChart::edge_marks() {
    // Equal to the upper end of the sample axis, so the marks sit on the right edge of the plot:
    // 25.995 for 25 samples.
    const float edge = kx_ + 0.995f;
    // The count must match the points written below: four with both limits and warning lines, one
    // for a T² chart.
    bool ok = w_.begin(8, (t2_ ? 1 : 2) + (warnings_ ? 2 : 0));
    if (k_ >= 1) {
        ok = ok && value_point(w_, edge, cell(k_, kUclColumn));
        if (!t2_) ok = ok && value_point(w_, edge, cell(k_, kLclColumn));
    }
    if (warnings_) ok = ok && w_.point(edge, high_) && w_.point(edge, low_);
    w_.end();
    set_style(d_, 8, modlib::kScatter, 0, 1);
    f_.colours[7] = modlib::plot_style_defaults().colours[2];
    return ok;
}

bool SeriesOfChart::outside_marks() {
    // How many samples lie outside is known only once the flags have been read, so no count is
    // given at the start.
    bool ok = w_.begin(4, 0);
    for (int i = 1; ok && i <= k_; ++i)
        if (outside_[size_t(i)]) ok = w_.point(float(i), cell(i, kValueColumn));
    w_.end(true);
    set_style(d_, 4, modlib::kScatter, 0, 3);
    return ok;
}

// The value range: the warning lines as drawn and every value and limit present.
ValueRange value_range(int16_t kind, int k, const ChartResultTable& t, const ChartLevels& levels) {
    ValueRange r;
    // Warning lines widen the range only when they are drawn; otherwise they would squeeze the
    // data for nothing. The T² chart skips them because its levels are those of an X chart.
    if (levels.warnings && kind != kPlotHotelling) {
        r.take(levels.lower_warning);
        r.take(levels.upper_warning);
    }
    for (int i = 1; i <= k; ++i) {
        r.take(t.at(i, kValueColumn));
        if (kind != kPlotHotelling) r.take(t.at(i, kLclColumn));
        r.take(t.at(i, kUclColumn));
    }
    return r;
}

AxisRange value_axis(int16_t kind, const ValueRange& r, bool normalized) {
    AxisRange a;
    a.minimum = r.minimum;
    a.maximum = r.maximum;
    // A chart without any value still gets a drawable axis.
    if (a.minimum > a.maximum) {
        // This must come before scale_axis, which would otherwise receive the inverted start
        // values.
        a.minimum = 0.0f;
        a.maximum = 1.0f;
    }
    modlib::scale_axis(a.minimum, a.maximum, a.step, 14, 14);
    // Dispersions and counts cannot be negative, so their axis starts at 0, set after the scaling
    // so that rounding cannot move it. Normalized values can lie below 0 and keep the scaled
    // minimum.
    if ((kind == kPlotChart2 || kind == kPlotAttribute) && !normalized) a.minimum = 0.0f;
    // The minimum is cut to a whole number and not allowed below zero: 3.7 becomes 3.
    if (kind == kPlotHotelling) a.minimum = std::max(0.0f, std::trunc(a.minimum));
    return a;
}

}  // namespace

void plot_control_chart(int16_t kind, int k, const ChartResultTable& table, int16_t sub_kind) {
    show_preparing_graph_line();
    ChartDescription& d = chart_description();
    ChartFrame f;
    reset_chart_series(d);
    // Holding k to the table's rows keeps the loops over samples inside the table.
    k = std::clamp<int>(k, 0, table.rows);
    const int step = sample_label_step(k);
    write_sample_labels(d, f, kind, k, step);
    // For 25 samples the axis runs from 0.005 to 25.995, which leaves room beside the first and
    // last points.
    f.sample_axis = AxisRange{0.005f, float(k) + 0.995f, float(step)};
    // chart_levels has no T² case, so the X chart's levels fill the structure; the T² titles and
    // series do not draw them.
    const ChartLevels levels = chart_levels(kind == kPlotHotelling ? kPlotXChart : kind);
    write_titles(d, f, kind, sub_kind, levels);
    write_value_title(d, f, kind, sub_kind, levels.normalized);
    blank_line(d.sample_axis_title);
    std::memcpy(d.sample_axis_title, "Samples", 7);
    f.sample_title_length = 7;
    const ValueRange range = value_range(kind, k, table, levels);
    const bool fits = SeriesOfChart(d, f, kind, k, table, levels).write();
    f.value_axis = value_axis(kind, range, levels.normalized && kind != kPlotHotelling);
    // Padding is tried only if the series fitted. Either failure ends here, before the description
    // reaches the driver.
    if (!fits || !pad_plot_series(plot_point_buffer(), d.point_count, d.start, kChartSeries)) {
        refuse_too_many_points();
        return;
    }
    describe_control_chart(d, f);
}

}  // namespace qua
