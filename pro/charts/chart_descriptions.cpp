// The chart-description driver of the process module's plots and its text writer, with the
// members of the sampling plans (the OC / power curve, the samples against the sequential
// plan).
#include "pro/charts/chart_descriptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/far_address.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/message_line.h"
#include "pro/shared/chart_helpers.h"

namespace process {
namespace {

using namespace modlib;

// Turns a filled parameter block and point array into the graph store's chart description and runs
// the graph output on it. describe_chart works in a fixed order: reset the description, take a
// template record, write titles and axis bytes, set the scaling, describe the present plots, add
// the labels, then draw or refuse. A ChartMember carries what differs between chart kinds, and the
// functions at the end only fill one in and pass it on. The plots share one template in the store,
// so a field set for one plot stays in force for later ones until it is overwritten.
constexpr char kNothingToPlot[] = " Nothing to plot; check parameters of control chart.";
constexpr int kCommonTopLength = 41;
constexpr uint8_t kLegendMark = 0xF3;
constexpr float kWidestBar = 3.0e15f;

void write_top_titles(GraphStore& store, const ChartPlotSpec& spec, const ChartMember& m) {
    const int lines = std::clamp<int>(spec.top_count, 0, kTopTitleLines);
    for (int t = 0; t < lines; ++t) {
        const char* line = spec.top_titles[t];
        // Without trimming, every line uses the common top_length. With trimming, a full set of
        // five lines gets 41 characters each, while fewer lines are each cut to their own text, at
        // most 80 characters.
        int length = spec.top_length;
        if (m.trimmed_top_titles)
            length = lines >= kTopTitleLines ? kCommonTopLength
                                             : std::min(trimmed_length(line, kTitleLineChars), kTitleLineChars);
        put_title_text(line, length, store.titles[t]);
    }
}

void write_axis_bytes(AxesRecord& axes, const ChartMember& m) {
    for (AxisStyle& style : axes.style) style.drawn = 1;
    AxisStyle& left = axes.style[kLeftY];
    left.scale_values = kValuesNumeric;
    left.major_ticks = kTicksInside;
    left.minor_ticks = kTicksInside;
    left.value_format = 0;
    // Both X axes share the member's tick marks, but only the lower one takes its scale values;
    // the top axis starts with none, and describe_chart turns text values on there for histograms.
    for (Axis x : {kLowerX, kTopX}) {
        AxisStyle& style = axes.style[x];
        style.scale_values = x == kLowerX ? m.x_scale_values : uint8_t(kValuesOff);
        style.major_ticks = m.x_major_ticks;
        style.minor_ticks = m.x_minor_ticks;
    }
    AxisStyle& right = axes.style[kRightY];
    right.scale_values = m.right_scale_values;
    right.major_ticks = m.right_major_ticks;
    right.minor_ticks = m.right_minor_ticks;
    if (m.right_format_off) right.value_format = 0;
    axes.grid_lines = m.grid_lines;
    axes.grid_style = m.grid_style;
}

// The titles, the axes' styles and the empty scale tables.
void write_chart_texts(GraphStore& store, const ChartPlotSpec& spec, const ChartMember& m) {
    store.plot_template.option79 = 0;
    store.plot_template.option75 = 0;
    static const char blanks[kTitleLineChars + 1] =
        "                                                                                ";
    GraphDescriptionTexts none{{blanks, blanks, blanks}, blanks, 0, blanks, 0};
    // The description is set up with blank texts before the real titles are stored: top lines in
    // slots 0 to 4, the X title in 5, the Y titles in 7 and 8. A Y title of length 0 is not stored
    // at all.
    init_graph_description_2(none, host::far_address_of(&session_block().colours));
    write_top_titles(store, spec, m);
    copy_title_text(spec.x_title, spec.x_title_length, store.titles[5]);
    if (spec.y_title_length[0] > 0) put_title_text(spec.y_titles[0], spec.y_title_length[0], store.titles[7]);
    if (spec.y_title_length[1] > 0) put_title_text(spec.y_titles[1], spec.y_title_length[1], store.titles[8]);
    write_axis_bytes(store.axes, m);
}

void set_scaling(AxisScaling& scaling, uint8_t mode, const AxisRange& range) {
    scaling.scaling = mode;
    scaling.minimum = range.minimum;
    scaling.maximum = range.maximum;
    scaling.step = range.step;
}

// Fills 11 bytes of the legend line: the 8 characters, a NUL and two blanks. The source field has
// no terminator of its own, so exactly 8 bytes are taken.
void set_legend(char* line, const char* text8) {
    std::memcpy(line, text8, 8);
    line[8] = '\0';
    line[9] = line[10] = ' ';
}

bool blank8(const char* text8) {
    // NUL counts as blank, because a cleared legend is a NUL followed by 7 blanks.
    for (int k = 0; k < 8; ++k)
        if (text8[k] != ' ' && text8[k] != '\0') return false;
    return true;
}

// Legend line 2 of the measurement plots: "≤ " and the legend when there is one.
void set_marked_legend(char* line, const char* text8) {
    if (blank8(text8)) {
        line[0] = '\0';
        std::memset(line + 1, ' ', 10);
        return;
    }
    line[0] = char(kLegendMark);
    line[1] = ' ';
    std::memcpy(line + 2, text8, 8);
    line[10] = '\0';
}

// The member's own style bytes of plot i (0-based) in the template.
void style_plot(PlotRecord& t, const ChartPlotSpec& spec, int i, const ChartMember& m) {
    const uint8_t type = spec.graph_type[i];
    const uint8_t symbol = spec.symbol_or_line[i];
    const uint8_t colour = spec.colour[i];
    // Runs after describe_plot has set the general style bytes, so what is assigned here wins. For
    // measurement plots the symbol byte becomes the marker even on lines, where the general rule
    // would set the marker to 0 and put the symbol into option75.
    switch (m.styling) {
    case PlotStyling::kMeasurements:
        t.marker = symbol;
        t.option75 = type == kScatter ? 0 : 1;
        set_marked_legend(t.legend2, spec.legend2[i]);
        break;
    case PlotStyling::kBoxes:
        if (type == kMinMaxX) {
            t.option75 = 0;
            t.drawn_as = symbol;
            // The first plot gets the narrower bars, 0.15 against 0.25 for later ones. These are
            // fixed widths, unlike the histogram's, which follow from the data.
            t.bar_width = i == 0 ? 0.15f : 0.25f;
            t.partner_slot = uint8_t(i + 1);
            t.fill_pattern = 4;
        } else if (type != kPlotNotInUse) {
            t.option75 = 1;
            t.marker = symbol;
        }
        if (type != kPlotNotInUse) t.fill_colour = t.marker_colour = colour;
        break;
    case PlotStyling::kHistogram:
        if (type == kBarX && i == 0) {
            // The class bars: boxes hatched in the plot's colour, so that the normal curve
            // and the limit lines drawn over them stay in sight (a fill of pattern 0 and
            // colour 0 would erase them to the background).
            t.drawn_as = 1;
            t.option75 = 0;
            t.fill_pattern = kFillRisingHatch;
            t.fill_colour = colour;
        } else if (type == kBarX) {
            t.drawn_as = 0;
            t.line_style = spec.pattern[i];
            t.line_colour = t.fill_colour = t.line2_colour = colour;
        }
        t.figures = 0;
        break;
    case PlotStyling::kPlain:
        break;
    }
}

// The first bar's width: eight tenths of the distance between its first two x values.
float bar_width(const GraphPoint* p, int count) {
    if (!p || count < 2) return 0.0f;
    // The absolute distance lets the x values run in either direction: 10 and 12.5 give 0.8 * 2.5
    // = 2. The cap applies to the distance, so no width exceeds 2.4e15. A single point has no
    // distance and gives 0.
    const float d = std::fabs(p[1].x - p[0].x);
    return 0.8f * std::min(kWidestBar, d);
}

// Plot i (0-based) from the template: its block (in place or padded), counts, legends and
// style bytes.
void describe_plot(GraphStore& store, const ChartPointArray& points, const ChartPlotSpec& spec,
                   int i, const ChartMember& m) {
    PlotRecord& t = store.plot_template;
    // The block is dereferenced below without a test; describe_chart calls this only for slots
    // whose block exists.
    PointBlock* block = points.block(spec.start[i]);
    int count = spec.count[i];
    if (m.pad_points) {
        // fill_point_block returns the points actually to be used. If they are the block's own,
        // the record points into the chart array; otherwise it points to this plot's block in the
        // store. Either way the count is raised to at least kStaticPoints to match.
        GraphPoint* used = fill_point_block(*block, block_points(block), store.point_blocks[i]);
        t.first_block = used == block_points(block) ? host::far_address_of(block)
                                                     : host::far_address_of(&store.point_blocks[i]);
        count = std::max(count, int(kStaticPoints));
    } else {
        t.first_block = host::far_address_of(block);
    }
    t.supplied_points = t.stored_points = t.defined_points = int16_t(count);
    set_legend(t.legend1, spec.legend1[i]);
    set_legend(t.legend2, spec.legend2[i]);
    t.line_style = spec.pattern[i];
    t.graph_type = spec.graph_type[i];
    if (spec.graph_type[i] == kScatter) {
        t.marker = spec.symbol_or_line[i];
        t.option75 = 0;
    } else {
        // For anything but a scatter plot the symbol byte goes into option75 and the marker is
        // cleared; a scatter plot has it the other way round.
        t.marker = 0;
        t.option75 = spec.symbol_or_line[i];
    }
    t.line_colour = spec.colour[i];
    t.option79 = 0;
    t.marker_colour = i == 1 && m.plot2_marker_exception ? 10 : t.line_colour;
    if (m.fill_from_defaults) t.fill_colour = plot_style_defaults().colours[1];
    style_plot(t, spec, i, m);
    // The width comes from the original block and the count in the parameter block, not from the
    // padded count, so points added as filling play no part in it.
    if (m.styling == PlotStyling::kHistogram && spec.graph_type[i] == kBarX && i == 0)
        t.bar_width = bar_width(block_points(block), spec.count[i]);
    // The finished template is copied into the plot's own record, and the context gets the address
    // of that copy, because the template itself changes with the next plot.
    store.plots[i] = t;
    store.context.plots[i] = host::far_address_of(&store.plots[i]);
}

void add_axis_labels(const ChartPlotSpec& spec, const ChartMember& m) {
    const int n = std::clamp<int>(spec.x_label_count, 0, kMaxXLabels);
    for (int k = 0; k < n; ++k) add_scale_label(spec.x_label_position[k], spec.x_label_text[k]);
    AxesRecord& axes = graph_store()->axes;
    axes.style[kLowerX].drawn = 1;
    if (m.x_ticks_off_after_labels) axes.style[kLowerX].major_ticks = axes.style[kLowerX].minor_ticks = 0;
    if (!m.y_labels) return;
    // Rows whose value is missing are skipped, so tables left as clear_chart_plot_spec set them
    // add no labels. The value index runs inside the row index, which adds both entries of a row
    // before the next row.
    for (int i = 0; i < kRightLabelRows; ++i)
        for (int j = 0; j < 2; ++j)
            if (!is_missing_real(spec.right_values[j][i]))
                add_right_scale_label(spec.right_values[j][i], spec.right_names[j][i]);
    for (int i = 0; i < kLeftLabelRows; ++i)
        for (int j = 0; j < 2; ++j)
            if (!is_missing_real(spec.left_values[j][i]))
                add_left_scale_label(spec.left_values[j][i], spec.left_names[j][i]);
}

bool has_points(const ChartPlotSpec& spec, int plots) {
    // One plot with both a block and a positive count is enough; slots beyond the member's plot
    // number are not looked at.
    for (int i = 0; i < plots; ++i)
        if (spec.start[i] > 0 && spec.count[i] > 0) return true;
    return false;
}

void set_axis_scaling(AxesRecord& axes, const ChartPlotSpec& spec, const ChartMember& m) {
    set_scaling(axes.scaling[kLeftY], kManual0, spec.y);
    // The right axis has three cases: the same manual range as the left, automatic scaling, or,
    // for kUnset, no change to what the description already holds.
    if (m.right_scaling == RightScaling::kAsLeft) set_scaling(axes.scaling[kRightY], kManual0, spec.y);
    if (m.right_scaling == RightScaling::kOff) axes.scaling[kRightY].scaling = kAuto0;
    set_scaling(axes.scaling[kLowerX], m.x_scaling, spec.x);
    if (m.top_scaling_as_x) set_scaling(axes.scaling[kTopX], kManual0, spec.x);
}

}  // namespace

void describe_chart(const ChartPointArray& points, ChartPlotSpec& spec, const ChartMember& m) {
    GraphStore* store = graph_store();
    if (!store) return;
    reset_graph_description();
    store->context.plot_count = kChartPlots;
    store->context.state = 3;
    for (int n = 2; n <= kChartPlots; ++n) init_plot_record(n);
    // The loop above sets up records 2 to 10 only; the first record, as the reset left it, becomes
    // the template for all the plots.
    store->plot_template = store->plots[0];
    store->plot_template.figures = 0;
    write_chart_texts(*store, spec, m);
    set_axis_scaling(store->axes, spec, m);
    const int plots = std::clamp(m.plots, 0, kChartPlots);
    for (int i = 0; i < plots; ++i)
        if (spec.start[i] > 0 && points.block(spec.start[i])) describe_plot(*store, points, spec, i, m);
    store->context.plot_count = kChartPlots;
    add_axis_labels(spec, m);
    AxesRecord& axes = store->axes;
    // Text scale values need labels to show, so a chart without X labels falls back to numeric
    // ones. This must follow write_chart_texts, which stores the member's own choice.
    if (m.refuse_empty && spec.x_label_count <= 0) axes.style[kLowerX].scale_values = kValuesNumeric;
    if (m.styling == PlotStyling::kHistogram) {
        axes.style[kLowerX].scale_values = kValuesNumeric;
        axes.style[kTopX].drawn = 1;
        axes.style[kTopX].scale_values = kValuesText;
    }
    // The test comes after the description has been written, so a refused chart leaves the store
    // filled in; only the output run is skipped, after a beep and a message that waits for a key.
    if (m.refuse_empty && !has_points(spec, plots)) {
        beep_times(1);
        show_message_wait_key(int(sizeof kNothingToPlot - 1), kNothingToPlot);
        return;
    }
    run_graph_output();
}

void describe_power_curve_chart(const ChartPointArray& points, ChartPlotSpec& spec,
                                int steps_from_zero) {
    ChartMember m;
    // Only the value 1 selects kManual0; any other value gives kManual. Both take their range from
    // the parameter block.
    m.x_scaling = steps_from_zero == 1 ? kManual0 : kManual;
    m.right_scaling = RightScaling::kOff;
    m.fill_from_defaults = true;
    m.refuse_empty = true;
    m.trimmed_top_titles = true;
    m.x_scale_values = kValuesText;
    m.x_major_ticks = m.x_minor_ticks = kTicksInside;
    m.grid_lines = kGridBoth;
    describe_chart(points, spec, m);
}

void describe_plan_samples_chart(const ChartPointArray& points, ChartPlotSpec& spec) {
    ChartMember m;
    // The number of plots comes from the caller's parameter block here, and describe_chart clamps
    // it to 0 to 10 before using it.
    m.plots = spec.plot_count;
    m.x_scaling = kManual0;
    m.right_scaling = RightScaling::kUnset;
    m.right_format_off = true;
    m.x_major_ticks = m.x_minor_ticks = kTicksInside;
    m.grid_lines = kGridBoth;
    describe_chart(points, spec, m);
}

}  // namespace process
