// The description drivers and their text writers: one parameterised driver and one writer,
// with the bytes and title rules in which the graph kinds differ.
#include "qua/charts/description_drivers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/far_address.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/message_line.h"

namespace qua {
namespace {

using namespace modlib;

constexpr char kNothingToPlot[] = " Nothing to plot; check parameters of control chart.";
constexpr int kTitleTextChars = 80;
constexpr int kTwoChartTitleWidth = 72;
constexpr int kOcCommonTitleWidth = 41;

// The bytes a writer sets in one axis group.
struct AxisBytes {
    uint8_t drawn;
    uint8_t scale_values;
    uint8_t major_ticks;
    uint8_t minor_ticks;
};

enum class TitleRule {
    kByCount,      // five lines exactly at the width, fewer without their trailing blanks
    kFiveAt72,     // always five lines of 72 characters
    kOcTrimmed,    // fewer than five: each with one trailing blank; five: cut at 41
};

// What sets one graph kind's description apart.
struct Member {
    AxisBytes left, lower, right, top;
    bool left_format_off = false;         // the left axis's number format 0
    uint8_t writer_grid_lines = 2;        // as the writer leaves them
    TitleRule titles = TitleRule::kByCount;
    uint8_t grid_style = 2;               // as the driver leaves them
    uint8_t grid_lines = 3;
    uint8_t right_scaling = kManual0;     // the right Y scaling mode (the range is always written)
    bool oc_sample_scaling = false;       // lower X: MANUAL/0 with switch 1, else MANUAL
    bool unit_sample_step = false;
    bool no_legends = false;
    bool no_figures_size = false;
    uint8_t lower_drawn_after_labels = 1;
    bool numeric_without_labels = false;  // no lower labels: numeric lower scale values
    bool no_lower_ticks = false;          // lower and top ticks off after the labels
    bool refuse_empty = false;
};

constexpr Member kControlChart{.left = {1, kValuesNumeric, 2, 2},
                               .lower = {1, kValuesNumeric, 2, 0},
                               .right = {1, kValuesText, 0, 0},
                               .top = {1, kValuesOff, 2, 2},
                               .left_format_off = true};

// The regression chart: numeric lower ticks both ways and no text on the right.
constexpr Member regression_member() {
    Member m = kControlChart;
    m.lower = {1, kValuesNumeric, 2, 2};
    m.right = {1, kValuesOff, 2, 2};
    return m;
}
constexpr Member kRegressionChart = regression_member();

constexpr Member oc_member() {
    Member m = regression_member();
    m.lower = {1, kValuesText, 2, 2};
    m.writer_grid_lines = 3;
    m.titles = TitleRule::kOcTrimmed;
    m.right_scaling = kAuto0;
    m.oc_sample_scaling = true;
    m.no_figures_size = true;
    m.numeric_without_labels = true;
    m.refuse_empty = true;
    return m;
}
constexpr Member kOcChart = oc_member();

constexpr Member kTwoCharts{.left = {0, kValuesOff, 0, 0},
                            .lower = {0, kValuesText, 0, 0},
                            .right = {0, kValuesText, 0, 0},
                            .top = {0, kValuesOff, 0, 0},
                            .titles = TitleRule::kFiveAt72,
                            .grid_style = 0,
                            .grid_lines = 0,
                            .right_scaling = kAuto0,
                            .unit_sample_step = true,
                            .no_legends = true,
                            .lower_drawn_after_labels = 0,
                            .no_lower_ticks = true};

void set_axis(AxisStyle& style, const AxisBytes& b) {
    style.drawn = b.drawn;
    style.scale_values = b.scale_values;
    style.major_ticks = b.major_ticks;
    style.minor_ticks = b.minor_ticks;
}

void write_title_lines(GraphStore& store, const ChartDescription& d, const ChartFrame& f,
                       TitleRule rule) {
    const int lines = rule == TitleRule::kFiveAt72 ? kChartTitleLines
                                                   : std::clamp<int>(f.title_count, 0, kChartTitleLines);
    for (int t = 0; t < lines; ++t) {
        const char* line = d.title_lines[t];
        TitleRecord& title = store.titles[t];
        switch (rule) {
        case TitleRule::kFiveAt72:
            put_title_text(line, kTwoChartTitleWidth, title);
            break;
        case TitleRule::kOcTrimmed:
            if (f.title_count < kChartTitleLines)
                put_title_text(line, trimmed_length(line, kChartLineChars), title);
            else
                copy_title_text(line, kOcCommonTitleWidth, title);
            break;
        case TitleRule::kByCount:
            if (f.title_count == kChartTitleLines) put_title_text(line, f.title_width, title);
            else copy_title_text(line, f.title_width, title);
            break;
        }
    }
}

// The titles, the fixed bytes of the axes and the empty scale tables.
void write_chart_texts(GraphStore& store, const ChartDescription& d, const ChartFrame& f,
                       const Member& m) {
    store.plot_template.option79 = 0;
    store.plot_template.option75 = 0;
    // Every title empty and linked, the scale tables empty and linked; then the chart's own.
    static const std::string blank(kChartLineChars, ' ');
    const GraphDescriptionTexts none{{blank.c_str(), blank.c_str(), blank.c_str()}, blank.c_str(), 0,
                                     blank.c_str(), 0};
    init_graph_description_2(none, host::far_address_of(&session_block().colours));
    write_title_lines(store, d, f, m.titles);
    copy_title_text(d.sample_axis_title, f.sample_title_length, store.titles[5]);
    if (f.value_title_lengths[0] > 0)
        put_title_text(d.value_axis_title[0], f.value_title_lengths[0], store.titles[7]);
    if (f.value_title_lengths[1] > 0)
        put_title_text(d.value_axis_title[1], f.value_title_lengths[1], store.titles[8]);
    AxesRecord& axes = store.axes;
    set_axis(axes.style[kLeftY], m.left);
    if (m.left_format_off) axes.style[kLeftY].value_format = 0;
    set_axis(axes.style[kLowerX], m.lower);
    set_axis(axes.style[kRightY], m.right);
    set_axis(axes.style[kTopX], m.top);
    axes.grid_style = 2;
    axes.grid_lines = m.writer_grid_lines;
}

void set_range(AxisScaling& scaling, uint8_t mode, const AxisRange& r) {
    scaling.scaling = mode;
    scaling.minimum = r.minimum;
    scaling.maximum = r.maximum;
    scaling.step = r.step;
}

void put_legend(char* field, const char* text8, bool none) {
    std::memset(field, ' ', 11);
    field[0] = '\0';
    if (none) return;
    std::memcpy(field, text8, kLabelChars);
    field[kLabelChars] = '\0';
}

// Plot slot p (0-based) from the template, its block in place in the point buffer.
void describe_series(GraphStore& store, const ChartDescription& d, const ChartFrame& f, int p,
                     const Member& m, modlib::PointBlock* block) {
    PlotRecord& t = store.plot_template;
    put_legend(t.legend1, d.legend_1[p], m.no_legends);
    put_legend(t.legend2, d.legend_2[p], m.no_legends);
    t.graph_type = d.graph_type[p];
    t.supplied_points = t.stored_points = t.defined_points = d.point_count[p];
    t.first_block = host::far_address_of(block);
    t.figures = 0;
    const bool scatter = d.graph_type[p] == kScatter;
    t.marker = scatter ? d.marker[p] : 0;
    t.option75 = scatter ? 0 : d.marker[p];
    t.marker_colour = t.line_colour = f.colours[p];
    t.fill_colour = plot_style_defaults().colours[0];
    t.option79 = 0;
    t.line_style = d.line_style[p];
    store.plots[p] = t;
    store.context.plots[p] = host::far_address_of(&store.plots[p]);
}

void add_labels(const ChartDescription& d, const ChartFrame& f) {
    const int n = std::clamp<int>(f.lower_label_count, 0, kLowerLabelTexts);
    for (int i = 0; i < n; ++i) add_scale_label(d.lower_label_value[i], d.lower_label_text[i]);
}

void add_side_labels(const ChartDescription& d) {
    for (int i = 0; i < kRightLabelRows; ++i)
        for (int j = 0; j < 2; ++j)
            if (!is_missing_real(d.right_label_value[j][i]))
                add_right_scale_label(d.right_label_value[j][i], d.right_label_text[j][i]);
    for (int i = 0; i < kLeftLabelRows; ++i)
        for (int j = 0; j < 2; ++j)
            if (!is_missing_real(d.left_label_value[j][i]))
                add_left_scale_label(d.left_label_value[j][i], d.left_label_text[j][i]);
}

bool any_series(const ChartDescription& d) {
    for (int16_t s : d.start)
        if (s > 0) return true;
    return false;
}

void describe(const ChartDescription& d, const ChartFrame& f, const Member& m) {
    GraphStore* store = graph_store();
    if (!store) return;
    reset_graph_description();
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    for (int n = 2; n <= kPlotCount; ++n) init_plot_record(n);
    store->plot_template = store->plots[0];
    store->plot_template.figures = 0;
    write_chart_texts(*store, d, f, m);
    if (m.no_figures_size) store->plot_template.figures_size = 0;
    AxesRecord& axes = store->axes;
    axes.grid_lines = m.grid_lines;
    axes.grid_style = m.grid_style;
    set_range(axes.scaling[kLeftY], kManual0, f.value_axis);
    set_range(axes.scaling[kRightY], m.right_scaling, f.value_axis);
    AxisRange sample = f.sample_axis;
    if (m.unit_sample_step) sample.step = 1.0f;
    const uint8_t lower_mode = m.oc_sample_scaling && f.sample_scaling != 1 ? kManual : kManual0;
    set_range(axes.scaling[kLowerX], lower_mode, sample);
    const PlotPointBuffer& buffer = plot_point_buffer();
    for (int p = 0; p < kChartSeries; ++p) {
        if (d.start[p] <= 0) continue;
        // A block that would reach past the buffer is never handed over.
        modlib::PointBlock* block = buffer.block(d.start[p]);
        const int cells = 2 + 2 * std::max<int>(d.point_count[p], 0);
        if (!block || d.start[p] - 1 + cells > kPointCells) continue;
        describe_series(*store, d, f, p, m, block);
    }
    store->context.plot_count = kPlotCount;
    add_labels(d, f);
    axes.style[kLowerX].drawn = m.lower_drawn_after_labels;
    if (m.numeric_without_labels && f.lower_label_count <= 0)
        axes.style[kLowerX].scale_values = kValuesNumeric;
    if (m.no_lower_ticks) {
        axes.style[kLowerX].major_ticks = axes.style[kLowerX].minor_ticks = 0;
        axes.style[kTopX].major_ticks = axes.style[kTopX].minor_ticks = 0;
    }
    add_side_labels(d);
    if (m.refuse_empty && !any_series(d)) {
        beep_times(1);
        show_message_wait_key(int(sizeof kNothingToPlot - 1), kNothingToPlot);
        return;
    }
    run_graph_output();
}

// The value and the text into the first empty slot of the table; the axis shows texts.
void add_side_label(int axis, float value, const char* text8) {
    GraphStore* store = graph_store();
    if (!store || !text8) return;
    store->axes.style[axis].scale_values = kValuesText;
    ScaleValueTable& table = store->tables[axis];
    const int slot = first_empty_scale_slot(table);
    if (slot < 0) return;
    const int n = trimmed_length(text8, kLabelChars) - 1;
    std::memcpy(table.texts[slot], text8, size_t(n));
    table.texts[slot][n] = '\0';
    table.values[slot] = value;
}

}  // namespace

void put_title_text(const char* text, int length, TitleRecord& title) {
    if (!text || length <= 0) return;
    // A title holds 80 characters: a longer text is cut at the line.
    const int n = std::min(length, kTitleTextChars);
    std::memcpy(title.text, text, size_t(n));
    title.text[n] = '\0';
}

void add_right_scale_label(float value, const char* text8) { add_side_label(kRightY, value, text8); }

void add_left_scale_label(float value, const char* text8) { add_side_label(kLeftY, value, text8); }

void describe_control_chart(const ChartDescription& d, const ChartFrame& f) {
    describe(d, f, kControlChart);
}

void describe_regression_chart(const ChartDescription& d, const ChartFrame& f) {
    describe(d, f, kRegressionChart);
}

void describe_two_charts(const ChartDescription& d, const ChartFrame& f) { describe(d, f, kTwoCharts); }

void describe_oc_chart(const ChartDescription& d, const ChartFrame& f) { describe(d, f, kOcChart); }

}  // namespace qua
