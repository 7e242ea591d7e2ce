// The graph description of the robust-design plots: titles and axes, one plot record per
// series with its points in the module work array (a series of ten or more points is used
// in place, a shorter one is copied into the plot's own block), the scale labels, and the
// hand-off to the graph programs.
#include "exp/robust/robust_graph.h"

#include <algorithm>
#include <cstring>

#include "exp/design_spec.h"
#include "host/far_address.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/point_block.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/key_source.h"

namespace design {
namespace {

using namespace modlib;

// Turns a RobustGraph into the graph store's records and runs the graph output on them. Sizes are
// checked before anything is changed; then the store is reset, titles and axes are filled, and
// each series is laid behind its header in the module work array. One template record is adjusted
// for each series and copied into that series' plot slot. The records refer to one another by far
// address, so the store and the work array must keep their contents until the output has run.
constexpr int kLegendLength = 8;

// The title records' style before a text is copied, the titles of the graph, and its axes.
void set_robust_graph_titles(const RobustGraph& g) {
    GraphStore& store = *graph_store();
    store.plot_template.option79 = 0;
    store.plot_template.option75 = 0;
    store.context.colours = host::far_address_of(&session_block().colours);
    // Each title starts empty and linked into the context, so a title that gets no text below is
    // still a valid empty string.
    for (int t = 0; t < kTitleCount; ++t) {
        TitleRecord& title = store.titles[t];
        title.one = 1;
        title.capacity = 79;
        title.zero8 = 0;
        title.text[0] = '\0';
        store.context.titles[t] = host::far_address_of(&title);
    }
    for (int t = 0; t < 3; ++t) copy_title_text(g.title_lines + 62 * t, 62, store.titles[t]);
    // Names of up to 8 characters are copied by their length. A longer x title takes the other
    // route, which reads 72 characters whatever x_length says.
    if (g.x_length <= 8) copy_title_text(g.x_title, g.x_length, store.titles[5]);
    else copy_title_72(store.titles[5], g.x_title);
    copy_title_text(g.y_title, g.y_length, store.titles[7]);
    AxesRecord& axes = store.axes;
    for (AxisStyle& style : axes.style) style.drawn = 1;
    AxisStyle& left = axes.style[kLeftY];
    left.scale_values = kValuesNumeric;
    left.size = 0;
    left.major_ticks = left.minor_ticks = kTicksInside;
    left.major_tick_size = left.minor_tick_size = 2;
    AxisStyle& lower = axes.style[kLowerX];
    lower.scale_values = kValuesNumeric;
    lower.major_ticks = kTicksInside;
    lower.minor_ticks = kTicksOff;
    lower.major_tick_size = 2;
    lower.minor_tick_size = 0;
    AxisStyle& right = axes.style[kRightY];
    right.size = 0;
    right.major_ticks = right.minor_ticks = kTicksInside;
    right.major_tick_size = right.minor_tick_size = 2;
    AxisStyle& top = axes.style[kTopX];
    top.major_ticks = kTicksInside;
    top.minor_ticks = kTicksOff;
    top.major_tick_size = 2;
    top.minor_tick_size = 0;
    axes.grid_style = 2;
    axes.grid_lines = kGridLeftY;
    for (int i = 0; i < 3; ++i) {
        empty_scale_table(store.tables[i]);
        axes.tables[i] = host::far_address_of(&store.tables[i]);
    }
    // The top axis is given the lower axis's scale table, so the two share one set of labels.
    axes.tables[kTopX] = axes.tables[kLowerX];
    store.context.axes = host::far_address_of(&axes);
}

// The range is taken as given; nothing is derived from the points, so the caller must pass limits
// that hold its data.
void set_scaling(AxisScaling& a, float minimum, float maximum, float step) {
    a.scaling = kManual0;
    a.minimum = minimum;
    a.maximum = maximum;
    a.step = step;
}

// Eight characters, a NUL at index 8 and two blanks fill the 11 bytes. The source needs no NUL but
// must have 8 readable characters.
void set_legend(char* field11, const char* text8) {
    std::memcpy(field11, text8, kLegendLength);
    field11[8] = '\0';
    field11[9] = field11[10] = ' ';
}

// Works on the shared template, so a field that a look leaves alone keeps what the template
// already held.
void apply_look(PlotRecord& plot, const PlotLook& look) {
    plot.graph_type = look.graph_type;
    plot.marker = 0;
    plot.line_size = 0;
    plot.option75 = look.option75;
    plot.option79 = look.option79;
    plot.line_style = look.line_style;
    // A bar plot keeps the line colour of the style.
    if (!look.bars) plot.line_colour = look.line_colour;
    // Must come after the line colour is settled: for a bar plot it picks up the colour already in
    // the template, otherwise the look's own.
    plot.marker_colour = plot.line_colour;
    if (look.bars) {
        plot.bar_width = 0.8f;
        plot.option87 = 0;
        plot.drawn_as = 1;
        plot.fill_colour = look.fill_colour;
        plot.fill_pattern = look.fill_pattern;
    } else if (look.graph_type == kLine && look.fill_colour) {
        // A zero fill colour on a line plot means the fill is left as it is.
        plot.fill_colour = look.fill_colour;
    }
}

}  // namespace

// Rewrites the 8 characters in place, with no NUL.
void centre_name(char* name8) {
    squeeze_name(name8);
    int n = 8;
    while (n > 0 && (name8[n - 1] == ' ' || name8[n - 1] == '\0')) --n;
    // "AB" gets 3 blanks on each side; a three-letter name gets 2 before and 3 after, because the
    // division rounds down.
    const int shift = (8 - n) / 2;
    char centred[8];
    std::memset(centred, ' ', 8);
    std::memcpy(centred + shift, name8, size_t(n));
    std::memcpy(name8, centred, 8);
}

// The length is not checked: the source must have 72 readable characters, blank-padded if its text
// is shorter.
void copy_title_72(TitleRecord& title, const char* text) {
    std::memcpy(title.text, text, 72);
    title.text[72] = '\0';
}

// The caller must supply one look and two legends for each series; they are indexed by series
// number without a check.
bool draw_robust_graph(const RobustGraph& g) {
    GraphStore* store = graph_store();
    if (!store) return false;
    // The series one after another in the module work array, each behind its header.
    size_t bytes = 0;
    for (const Series& s : g.series) bytes += sizeof(PointBlock) + s.points.size() * sizeof(GraphPoint);
    // Both limits are tested before the reset, so a graph that is refused leaves the previous
    // description untouched.
    if (bytes > size_t(kWindowStackOffset) || g.series.size() > size_t(kPlotCount)) return false;
    reset_graph_description();
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    for (int n = 2; n <= kPlotCount; ++n) init_plot_record(n);
    // The first record, as the reset left it, becomes the template. This has to precede
    // set_robust_graph_titles, which changes two option bytes in the template.
    store->plot_template = store->plots[0];
    store->plot_template.figures = 0;
    store->plot_template.figures_size = 0;
    set_robust_graph_titles(g);
    AxesRecord& axes = store->axes;
    // Left and right axes get the same range, so a point reads the same against either.
    set_scaling(axes.scaling[kLeftY], g.y_minimum, g.y_maximum, g.y_step);
    set_scaling(axes.scaling[kRightY], g.y_minimum, g.y_maximum, g.y_step);
    set_scaling(axes.scaling[kLowerX], g.x_minimum, g.x_maximum, 1.0f);
    // Has to follow set_robust_graph_titles, which turns the major ticks of the lower and top axes
    // on.
    if (g.bar_axes) {
        axes.grid_style = 2;
        axes.grid_lines = kGridLeftY;
        AxisStyle& lower = axes.style[kLowerX];
        lower.major_ticks = lower.minor_ticks = kTicksOff;
        lower.major_tick_size = 0;
        AxisStyle& top = axes.style[kTopX];
        top.major_ticks = top.minor_ticks = kTicksOff;
        top.major_tick_size = 0;
    }
    uint8_t* at = module_work_array();
    for (size_t s = 0; s < g.series.size(); ++s) {
        const int n = int(g.series[s].points.size());
        PointBlock* header = lay_point_block(at, n);
        std::memcpy(block_points(header), g.series[s].points.data(), size_t(n) * sizeof(GraphPoint));
        // Advances by the same header-plus-points size that was summed for the limit above, so the
        // series cannot go past what was checked.
        at += sizeof(PointBlock) + size_t(n) * sizeof(GraphPoint);
        PlotRecord& plot = store->plot_template;
        StaticPointBlock& own = store->point_blocks[s];
        // The result tells where the points ended up: still behind the header, or copied into the
        // store's own block. The plot must refer to the block that really holds them.
        const GraphPoint* points = fill_point_block(*header, block_points(header), own);
        plot.first_block = points == block_points(header) ? host::far_address_of(header) : host::far_address_of(&own);
        // The counts are never below ten: 4 points are recorded as 10, 12 points as 12.
        plot.supplied_points = plot.stored_points = plot.defined_points = int16_t(std::max(10, n));
        set_legend(plot.legend1, g.legends[2 * s]);
        set_legend(plot.legend2, g.legends[2 * s + 1]);
        apply_look(plot, g.looks[s]);
        // The template is copied whole, so its changes for the next series do not reach this plot.
        store->plots[s] = plot;
        store->context.plots[s] = host::far_address_of(&store->plots[s]);
    }
    store->context.plot_count = kPlotCount;
    // Labels go in after the titles and axes are set, because that step empties the scale tables.
    for (const ScaleLabel& label : g.labels) add_scale_label(label.position, label.text);
    run_graph_output();
    // Discards waiting keystrokes, so that they do not act on the screen that follows.
    flush_input();
    return true;
}

}  // namespace design
