// The capability sample's normal probability plot and its chart description.
#include "pro/capability/normal_plot.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/far_address.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/normal_plot_line.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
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

constexpr int kGridLevels = 12;
constexpr int kGridPoints = 3 * kGridLevels;
constexpr double kLevels[kGridLevels] = {0.01, 0.05, 0.15, 0.25, 0.35, 0.45,
                                         0.55, 0.65, 0.75, 0.85, 0.95, 0.99};
const char kNormalFault[] = " Error in normal probability routine.";
const char kGraphicsFault[] = " Error in graphics routine. ";
const GraphPoint kGap{missing_real(), missing_real()};

struct PlotRanges {
    float x_min, x_max, x_step = 1.0f;
    float y_min, y_max, y_step = 1.0f;
};

void set_legend(PlotRecord& plot, const char* first, const char* second) {
    std::memset(plot.legend1, ' ', sizeof plot.legend1);
    std::memset(plot.legend2, ' ', sizeof plot.legend2);
    std::memcpy(plot.legend1, first, std::min(std::strlen(first), size_t(8)));
    std::memcpy(plot.legend2, second, std::min(std::strlen(second), size_t(8)));
    plot.legend1[8] = plot.legend2[8] = '\0';
}

void set_block(PlotRecord& plot, PointBlock* block, int16_t count) {
    plot.first_block = host::far_address_of(block);
    plot.supplied_points = plot.stored_points = plot.defined_points = count;
}

void set_scaling(AxisScaling& a, const float minimum, const float maximum, const float step) {
    a.scaling = kManual;
    a.minimum = minimum;
    a.maximum = maximum;
    a.step = step;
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
    for (AxisStyle& style : axes.style) style.drawn = 1;
    axes.style[kLeftY].major_ticks = kTicksOutside;
    axes.style[kLeftY].minor_ticks = kTicksOff;
    axes.style[kRightY].major_ticks = axes.style[kRightY].minor_ticks = kTicksOff;
    for (Axis x : {kLowerX, kTopX}) axes.style[x].major_ticks = axes.style[x].minor_ticks = kTicksInside;
}

// Plot 2: the reference line across the Y range (across the X range when it is flat).
void reference_line(PlotRecord& plot, GraphPoint* ends, const NormalReferenceLine& line, PlotRanges& r) {
    if (line.slope != 0.0f) {
        const float x1 = (r.y_min - line.intercept) / line.slope;
        const float x2 = (r.y_max - line.intercept) / line.slope;
        ends[0] = GraphPoint{x1, r.y_min};
        ends[1] = GraphPoint{x2, r.y_max};
        r.x_min = std::min({r.x_min, x1, x2});
        r.x_max = std::max({r.x_max, x1, x2});
    } else {
        ends[0] = GraphPoint{r.x_min, line.intercept};
        ends[1] = GraphPoint{r.x_max, line.intercept};
    }
    plot.graph_type = kLine;
    plot.supplied_points = 2;
    set_legend(plot, "Normal", "Expected");
    plot.line_colour = plot_style_defaults().colours[1];
    plot.option75 = 0;
    plot.option79 = 0;
}

// Probability labels .01 to .99 on the right axis at the grid lines.
void probability_labels(const GraphPoint* grid) {
    for (int l = 0; l < kGridLevels; ++l) {
        clear_output_line();
        int16_t written = 0, column = 1;
        put_real_formatted(float(kLevels[l]), 4, 2, written, column, ' ');
        add_axis_value_label(grid[3 * l].y, output_line().text);
        clear_output_line();
    }
}

void describe_normal_plot_chart(const NormalPlotData& d, const NormalReferenceLine& line, PlotRanges r) {
    GraphStore* store = graph_store();
    if (!store) return;
    ChartPointArray& array = chart_point_array();
    PointBlock* data = array.block(d.data_start);
    PointBlock* grid = array.block(d.grid_start);
    reset_graph_description();
    for (int n = 1; n <= kPlotCount; ++n) init_plot_record(n);
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    PlotRecord& values = store->plots[0];
    set_legend(values, "", "");
    values.graph_type = kScatter;
    set_block(values, data, data->capacity);
    values.marker = 0;
    values.marker_colour = 1;
    values.option75 = 1;
    values.figures = 0;
    reference_line(store->plots[1], store->point_blocks[1].points, line, r);
    const float y_unscaled = r.y_max;
    scale_axis(r.y_min, r.y_max, r.y_step, 15, 14);
    if (r.y_max - r.y_step > y_unscaled) r.y_max -= r.y_step;
    scale_axis(r.x_min, r.x_max, r.x_step, 10, 10);
    GraphPoint* g = block_points(grid);
    for (int l = 0; l < kGridLevels; ++l) {
        g[3 * l].x = r.x_min;
        g[3 * l + 1].x = r.x_max;
    }
    PlotRecord& levels = store->plots[2];
    set_legend(levels, "", "");
    levels.graph_type = kLine;
    set_block(levels, grid, kGridPoints);
    levels.line_style = 2;
    levels.line_colour = plot_style_defaults().colours[2];
    levels.marker = 1;
    levels.marker_colour = levels.line_colour;
    levels.option75 = 1;
    levels.option79 = 0;
    write_normal_plot_texts(d);
    AxesRecord& axes = store->axes;
    set_scaling(axes.scaling[kLeftY], r.y_min, r.y_max, r.y_step);
    set_scaling(axes.scaling[kRightY], r.y_min, r.y_max, r.y_step);
    set_scaling(axes.scaling[kLowerX], r.x_min, r.x_max, r.x_step);
    set_scaling(axes.scaling[kTopX], r.x_min, r.x_max, r.x_step);
    axes.grid_lines = kGridNone;
    probability_labels(g);
    run_graph_output();
}

bool z_of(double p, float& z) {
    int16_t fault = 0;
    double v = 0.0;
    inverse_normal(p, fault, v);
    z = float(v);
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
    if (!grid || !data) return 1;
    for (int l = 0; l < kGridLevels; ++l) {
        float z = 0.0f;
        if (!z_of(kLevels[l], z)) return 1;
        grid[3 * l] = GraphPoint{0.0f, z};
        grid[3 * l + 1] = GraphPoint{0.0f, z};
        grid[3 * l + 2] = kGap;
    }
    NormalReferenceLine line = normal_plot_reference_line(int(d.n), data);
    PlotRanges r{line.x_minimum, line.x_maximum, 1.0f, std::min(line.y_minimum, grid[0].y),
                 std::max(line.y_maximum, grid[3 * (kGridLevels - 1)].y), 1.0f};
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
    std::vector<float> ranks(size_t(std::max(n, 1)));
    mean_ranks_of_ties(s.sorted, ranks.data(), n);
    ChartPointArray& array = chart_point_array();
    array.clear();
    const int32_t room = std::max<int32_t>(n, kLeastPlotPoints);
    NormalPlotData d;
    d.n = n;
    d.data_start = array.add_block(room);
    d.grid_start = array.add_block(kGridPoints);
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
    std::memcpy(d.titles[0], title.data(), std::min<size_t>(title.size(), 62));
    show_capability_message(" Preparing plot ... ");
    if (normal_probability_grid(d) != 0) {
        refuse(kGraphicsFault, int(sizeof kGraphicsFault - 1));
        return false;
    }
    return true;
}

}  // namespace process
