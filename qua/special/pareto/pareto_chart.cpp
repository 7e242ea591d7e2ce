// The Pareto chart's plot and its chart description.
#include "qua/special/pareto/pareto_chart.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/far_address.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/graph/graph_output.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/plot_steps.h"
#include "qua/charts/point_series.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/special/present_series.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

using namespace modlib;

// Turns the ranked table into a graph of two series, the category values as bars and their running
// totals as a line. plot_pareto_chart works out the labels, the titles and both vertical axes, has
// the points written to the shared plot point buffer and then calls describe_pareto_chart. That
// function resets the graph store, fills it through the plot template and starts the graph output.
// The table must already be sorted and totalled, because its last row supplies the smallest value
// and the total from which the axes are built.
constexpr uint8_t kParetoColours[kChartSeries] = {10, 1, 5, 1, 15, 11, 10, 13, 14, 15};
constexpr int kLowerTitleChars = 31;
constexpr float kBarWidth = 0.8f;
constexpr uint8_t kBarFill = 6;

bool raw_data() { return chart_options().pareto_input == kRawInput; }

// Fills a fixed-length field: blanks up to the end, no terminator, and a text longer than the
// field is cut.
void set_text(char* field, int length, const char* text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(length)));
}

void category_labels(const ParetoTable& t, int n, ParetoLabels& labels, AxisRange& axis) {
    // Up to 36 categories each get a label. Beyond that the labels are thinned so that they still
    // span the whole axis within the 36 slots: for n = 100 the step is 100 / 35 + 1 = 3, which
    // labels 1, 4, ... 100, 34 in all.
    const int step = n <= kParetoLabels ? 1 : n / 35 + 1;
    labels.count = 0;
    for (int x = 1; x <= n && labels.count < kParetoLabels; x += step, ++labels.count) {
        std::memcpy(labels.texts[labels.count], t.label(x), kLabelChars);
        labels.positions[labels.count] = float(x);
    }
    // One free unit on either side keeps the bars at 1 and n, which are 0.8 wide, clear of the
    // axis ends.
    axis = AxisRange{0.0f, float(n + 1), float(step)};
}

void titles(ChartDescription& d, ChartFrame& f, const ParetoTable& t) {
    for (auto& line : d.title_lines) std::memset(line, ' ', kChartLineChars);
    std::memcpy(d.title_lines[0], t.titles[0], kParetoTitleLength);
    std::memcpy(d.title_lines[1], t.titles[1], kParetoTitleLength);
    f.title_count = 3;
    // The width comes from the first title alone and is passed along with each title line; the
    // third line stays blank.
    f.title_width = int16_t(trimmed_length(d.title_lines[0], kChartLineChars) - 1);
    set_text(d.value_axis_title[0], kChartLineChars, raw_data() ? "Counts" : "Values");
    set_text(d.value_axis_title[1], kChartLineChars, "Percent");
    f.value_title_lengths[0] = 6;
    f.value_title_lengths[1] = 7;
    char* lower = d.sample_axis_title;
    set_text(lower, kChartLineChars, "Categories (variable:         )");
    // The eight characters of the name fill positions 22 to 29, between the colon and the closing
    // bracket. The blanks are collapsed only afterwards, because these offsets fit the uncollapsed
    // text.
    std::memcpy(lower + 22, variable_name(sample_statistics().measurement_variable), 8);
    collapse_blanks(lower, kLowerTitleChars);
    f.sample_title_length = int16_t(trimmed_length(lower, kLowerTitleChars) - 1);
}

// Both series are in the variable's units: column 1 of the table gives the bars, column 2, the
// running total, the line. The x value is the rank, which is also where category_labels places its
// texts. Returns false when a point or gap was not accepted or the writer ended up full.
bool series(ChartDescription& d, const ParetoTable& t, int n) {
    const int points = std::max(n, kLeastSeriesPoints);
    SeriesWriter w(d, kPointCells);
    for (int p = 1; p <= 2; ++p) {
        bool ok = w.begin(p, points);
        for (int k = 1; ok && k <= n; ++k) ok = w.point(float(k), float(t.at(k, p)));
        // A table with fewer rows than the least series length is filled up with gaps, so the
        // block has the length announced to begin().
        for (int k = n; ok && k < points; ++k) ok = w.gap();
        // The block is closed even after a failed point, before the failure is returned.
        w.end();
        if (!ok) return false;
    }
    d.graph_type[0] = kBarX;
    d.graph_type[1] = kLine;
    d.marker[0] = 0;
    d.marker[1] = 1;
    d.line_style[0] = d.line_style[1] = 0;
    const char* unit = raw_data() ? "Count   " : "Value   ";
    std::memcpy(d.legend_1[0], unit, kLabelChars);
    std::memcpy(d.legend_1[1], "Cumul.  ", kLabelChars);
    std::memcpy(d.legend_2[1], unit, kLabelChars);
    return !w.full();
}

void put_legend(char* field, const char* text8) {
    std::memset(field, ' ', 11);
    std::memcpy(field, text8, kLabelChars);
    field[kLabelChars] = '\0';
}

void set_axis(AxisStyle& style, uint8_t values, uint8_t major, uint8_t minor) {
    style.drawn = 1;
    style.scale_values = values;
    style.major_ticks = major;
    style.minor_ticks = minor;
}

void set_range(AxisScaling& scaling, const AxisRange& r) {
    scaling.scaling = kManual0;
    scaling.minimum = r.minimum;
    scaling.maximum = r.maximum;
    scaling.step = r.step;
}

// The titles, the fixed bytes of the axes and the empty scale tables.
void write_pareto_chart_texts(GraphStore& store, const ChartDescription& d, const ChartFrame& f) {
    store.plot_template.option79 = 0;
    store.plot_template.option75 = 0;
    // Static, so the pointers handed over in `none` remain valid after this function returns.
    static const std::string blank(kChartLineChars, ' ');
    const GraphDescriptionTexts none{{blank.c_str(), blank.c_str(), blank.c_str()}, blank.c_str(), 0,
                                     blank.c_str(), 0};
    // The description starts out with blank titles of length 0; the real ones are put in after
    // this call.
    init_graph_description_2(none, host::far_address_of(&session_block().colours));
    for (int k = 0; k < std::clamp<int>(f.title_count, 0, kChartTitleLines); ++k)
        put_title_text(d.title_lines[k], f.title_width, store.titles[k]);
    copy_title_text(d.sample_axis_title, f.sample_title_length, store.titles[5]);
    put_title_text(d.value_axis_title[0], f.value_title_lengths[0], store.titles[7]);
    copy_title_text(d.value_axis_title[1], f.value_title_lengths[1], store.titles[9]);
    AxesRecord& axes = store.axes;
    set_axis(axes.style[kLeftY], kValuesNumeric, 2, 2);
    axes.style[kLeftY].value_format = 0;
    set_axis(axes.style[kLowerX], kValuesText, 2, 0);
    set_axis(axes.style[kRightY], kValuesNumeric, 2, 2);
    set_axis(axes.style[kTopX], kValuesOff, 2, 0);
    axes.grid_style = 2;
    axes.grid_lines = 2;
}

// Plot slot p (0-based) from the template, which keeps what the slots before it set.
void describe_series(GraphStore& store, const ChartDescription& d, const ChartFrame& f, int p) {
    PlotRecord& t = store.plot_template;
    put_legend(t.legend1, d.legend_1[p]);
    put_legend(t.legend2, d.legend_2[p]);
    t.graph_type = d.graph_type[p];
    const int16_t count = d.point_count[p];
    t.supplied_points = count;
    // The stored length has the same lower bound that series() pads to.
    t.stored_points = t.defined_points = std::max<int16_t>(count, kLeastSeriesPoints);
    t.first_block = host::far_address_of(plot_point_buffer().block(d.start[p]));
    t.figures = p == 0 ? 2 : 0;
    t.line_style = d.line_style[p];
    // Because the template carries over from slot to slot, both branches set marker, option75 and
    // option79. Without the assignment in the second branch the line would inherit the bars'
    // option79 of 1. The bar width and fill pattern are set for bars only and simply stay in the
    // line's record.
    if (d.graph_type[p] == kBarX) {
        t.drawn_as = 1;
        t.marker = d.marker[p];
        t.fill_pattern = kBarFill;
        t.fill_colour = f.colours[p];
        t.option79 = 1;
        t.bar_width = kBarWidth;
        t.option75 = 0;
    } else {
        t.marker = 0;
        t.option75 = d.marker[p];
        t.line_colour = f.colours[p];
        t.option79 = 0;
        t.fill_colour = plot_style_defaults().colours[0];
        t.marker_colour = f.colours[p];
    }
    // The slot gets its own copy and the context the address of that copy, so later changes to the
    // template do not reach it.
    store.plots[p] = t;
    store.context.plots[p] = host::far_address_of(&store.plots[p]);
}

}  // namespace

void describe_pareto_chart(const ChartDescription& d, const ChartFrame& f, const AxisRange& percent,
                           const ParetoLabels& labels) {
    GraphStore* store = graph_store();
    if (!store) return;
    reset_graph_description();
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    for (int n = 2; n <= kPlotCount; ++n) init_plot_record(n);
    // Taken after the reset and before the texts and series are written, since both of those steps
    // change the template.
    store->plot_template = store->plots[0];
    store->plot_template.figures = 0;
    write_pareto_chart_texts(*store, d, f);
    AxesRecord& axes = store->axes;
    axes.grid_lines = 2;
    axes.grid_style = 2;
    set_range(axes.scaling[kLeftY], f.value_axis);
    set_range(axes.scaling[kRightY], percent);
    set_range(axes.scaling[kLowerX], f.sample_axis);
    for (int p = 0; p < kChartSeries; ++p) {
        // A block that would reach past the buffer is never handed over.
        const int cells = 2 + 2 * std::max<int>(d.point_count[p], 0);
        if (d.start[p] <= 0 || d.start[p] - 1 + cells > kPointCells) continue;
        describe_series(*store, d, f, p);
    }
    store->context.plot_count = kPlotCount;
    // The lower axis shows texts instead of numbers, and these labels supply them at the positions
    // of their categories.
    for (int i = 0; i < std::clamp<int>(labels.count, 0, kParetoLabels); ++i)
        add_scale_label(labels.positions[i], labels.texts[i]);
    axes.style[kLowerX].drawn = 1;
    run_graph_output();
}

void plot_pareto_chart(const ParetoTable& t, int n) {
    show_preparing_graph_line();
    // Limits the plot to rows the table holds; with no rows there is no total to scale by.
    n = std::clamp<int>(n, 0, t.rows);
    if (n < 1) return;
    ChartDescription& d = chart_description();
    ChartFrame f;
    std::memcpy(f.colours, kParetoColours, sizeof f.colours);
    reset_chart_series(d);
    ParetoLabels labels;
    category_labels(t, n, labels, f.sample_axis);
    titles(d, f, t);
    const double total = t.at(n, 2);
    AxisRange& left = f.value_axis;
    // The rows are in descending order, so the last one holds the smallest value in column 1 and
    // the grand total in column 2.
    left = AxisRange{float(t.at(n, 1)), float(total), 20.0f};
    scale_axis(left.minimum, left.maximum, left.step, 14, 14);
    if (left.minimum < 0) left.minimum = 0;
    // Both axes must cover the same span for the line to read as a percentage, so this uses the
    // minimum after scaling and clamping. With a total of 200 and a left minimum of 20 the left
    // axis runs from 20 to 210 and the right one from 10 to 105; the value 100 then lies level
    // with 50 percent.
    const AxisRange percent{float(left.minimum * 100.0 / total), 105.0f, 10.0f};
    left.maximum = float(total * 105.0 / 100.0);
    // If either step fails the plot is refused and nothing is handed to the graph output.
    if (!series(d, t, n) ||
        !pad_present_series(d)) {
        refuse_too_many_points();
        return;
    }
    describe_pareto_chart(d, f, percent, labels);
}

}  // namespace qua
