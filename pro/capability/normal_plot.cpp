// The capability sample's normal probability plot and its chart description.
#include "pro/capability/normal_plot.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/far_address.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/normal_plot_line.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/ranks.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_texts.h"
#include "pro/module_state.h"

namespace process {
namespace {

using namespace modlib;

// Turns the sorted sample into points of value against expected normal value and hands them to the
// graph programs together with a reference line and a probability grid. capability_normal_plot
// ranks the values, fills the data block and reserves the grid block. normal_probability_grid then
// computes the grid and the ranges, and describe_normal_plot_chart writes the three plots and the
// axes into the graph store and starts the output. The point blocks are passed on by their start
// in the shared point array, so nothing may clear that array before the chart is drawn.
const char kNormalFault[] = " Error in normal probability routine.";
const char kGraphicsFault[] = " Error in graphics routine. ";
// Missing in both coordinates; it fills the places of the data block that have no value.
const GraphPoint kGap{missing_real(), missing_real()};

void set_legend(PlotRecord& plot, const char* first, const char* second) {
    set_plot_legend(plot, first, second, 8);
}

// The three counts are set alike, so gap points count as stored and defined too.
void set_block(PlotRecord& plot, PointBlock* block, int16_t count) {
    plot.first_block = host::far_address_of(block);
    plot.supplied_points = plot.stored_points = plot.defined_points = count;
}

// The older title form: three top lines, the X and the Y title.
void write_normal_plot_texts(const NormalPlotData& d) {
    GraphStore& store = *graph_store();
    GraphDescriptionTexts texts{};
    for (int k = 0; k < 3; ++k) texts.title_lines[k] = d.titles[k];
    texts.x_label = d.x_title;
    texts.x_length = int(std::strlen(d.x_title));
    texts.y_label = d.y_title;
    texts.y_length = int(std::strlen(d.y_title));
    init_graph_description(texts, host::far_address_of(&session_block().colours));
    AxesRecord& axes = store.axes;
    // All axes are drawn first, then the ticks are set one by one: outside on the left, none on
    // the right, inside at the bottom and top.
    for (AxisStyle& style : axes.style) style.drawn = 1;
    axes.style[kLeftY].major_ticks = kTicksOutside;
    axes.style[kLeftY].minor_ticks = kTicksOff;
    axes.style[kRightY].major_ticks = axes.style[kRightY].minor_ticks = kTicksOff;
    for (Axis x : {kLowerX, kTopX}) axes.style[x].major_ticks = axes.style[x].minor_ticks = kTicksInside;
}

// Plot 2: the reference line.
void reference_line(PlotRecord& plot, GraphPoint* ends, const NormalReferenceLine& line, NormalPlotRanges& r) {
    normal_reference_plot(plot, ends, line, r);
    set_legend(plot, "Normal", "Expected");
}

// Takes the ranges by value, because they are rescaled on the way and the caller's copy must stay
// as it was. Without a graph store nothing is drawn.
void describe_normal_plot_chart(const NormalPlotData& d, const NormalReferenceLine& line, NormalPlotRanges r) {
    GraphStore* store = graph_store();
    if (!store) return;
    ChartPointArray& array = chart_point_array();
    PointBlock* data = array.block(d.data_start);
    PointBlock* grid = array.block(d.grid_start);
    // The description is cleared before the plot records are set up, so that nothing of an earlier
    // chart shows through.
    reset_graph_description();
    for (int n = 1; n <= kPlotCount; ++n) init_plot_record(n);
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    PlotRecord& values = store->plots[0];
    set_legend(values, "", "");
    values.graph_type = kScatter;
    // Passes the block's capacity rather than the sample size, so the gap points at its end are
    // included.
    set_block(values, data, data->capacity);
    values.marker = 0;
    values.marker_colour = 1;
    values.option75 = 1;
    values.figures = 0;
    // The order matters: the reference line takes the ranges as computed, while the grid and the
    // axes below need them after scaling.
    reference_line(store->plots[1], store->point_blocks[1].points, line, r);
    scale_normal_plot_ranges(r);
    PlotRecord& levels = store->plots[2];
    set_legend(levels, "", "");
    normal_grid_plot(levels, grid, r);
    write_normal_plot_texts(d);
    set_normal_plot_axis_ranges(store->axes, r);
    normal_probability_labels(block_points(grid));
    run_graph_output();
}

bool z_of(double p, float& z) {
    int16_t fault = 0;
    double v = 0.0;
    inverse_normal(p, fault, v);
    z = float(v);
    // A fault is left to the caller, which must not use z in that case.
    return fault == 0;
}

void refuse(const char* text, int length) {
    beep_times(1);
    show_message_wait_key(length, text);
}

}  // namespace

int normal_probability_grid(const NormalPlotData& d) {
    ChartPointArray& array = chart_point_array();
    GraphPoint* grid = array.points(d.grid_start);
    GraphPoint* data = array.points(d.data_start);
    // A missing block and a failed grid line both return 1, before the chart description is
    // touched.
    if (!grid || !data) return 1;
    if (!normal_grid_points(grid)) return 1;
    NormalReferenceLine line = normal_plot_reference_line(int(d.n), data);
    const NormalPlotRanges r = normal_plot_ranges(line, grid);
    // The line is zeroed only after the ranges were computed from it, so switching it off doesn't
    // change the scale of the plot.
    if (d.suppress_line) line.slope = line.intercept = 0.0f;
    describe_normal_plot_chart(d, line, r);
    flush_input();
    return 0;
}

bool capability_normal_plot() {
    const CapabilitySample& s = capability_sample();
    // Every value is plotted, so that the plot shows the whole sample.
    const int32_t n = s.n;
    show_capability_message(" Ranking data ... ");
    // At least one element, so that an empty sample still has a valid buffer.
    std::vector<float> ranks(size_t(std::max(n, 1)));
    mean_ranks_of_ties(s.sorted, ranks.data(), n);
    ChartPointArray& array = chart_point_array();
    // Empties the point array first, so both blocks start from a clear array and earlier points
    // are dropped.
    array.clear();
    // A small sample still gets a block of the least size; the places past n become gaps.
    const int32_t room = std::max<int32_t>(n, kLeastPlotPoints);
    NormalPlotData d;
    d.n = n;
    d.data_start = array.add_block(room);
    d.grid_start = array.add_block(kNormalGridPoints);
    // The pointers are fetched only after both blocks have been added, and a missing one ends the
    // plot with a message.
    GraphPoint* points = array.points(d.data_start);
    if (!points || !array.points(d.grid_start)) {
        refuse(kGraphicsFault, int(sizeof kGraphicsFault - 1));
        return false;
    }
    for (int32_t i = 0; i < room; ++i) {
        if (i >= n) {
            points[i] = kGap;
            continue;
        }
        // For n = 10 the first rank gives 2/31 = 0.065 and the last 29/31 = 0.935. Ranks from 1 to
        // n always stay strictly between 0 and 1, where the inverse normal is finite.
        const double p = (3.0 * ranks[size_t(i)] - 1.0) / (3.0 * n + 1.0);
        float z = 0.0f;
        if (!z_of(p, z)) {
            refuse(kNormalFault, int(sizeof kNormalFault - 1));
            return false;
        }
        points[i] = GraphPoint{s.sorted[i], z};
    }
    std::memset(d.titles, ' ', sizeof d.titles);
    const std::string title = "Normal Probability Plot for Variable: " + variable_name(s.variable);
    // The title lines are fixed fields of 62 characters padded with blanks, without a terminating
    // zero, so a long variable name is cut off.
    std::memcpy(d.titles[0], title.data(), std::min<size_t>(title.size(), 62));
    show_capability_message(" Preparing plot ... ");
    if (normal_probability_grid(d) != 0) {
        refuse(kGraphicsFault, int(sizeof kGraphicsFault - 1));
        return false;
    }
    return true;
}

}  // namespace process
