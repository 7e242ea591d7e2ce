// Normal probability plots of effects and of response-surface estimates: ranking, plotting
// positions (3r - 1) / (3N + 1), the point series in the module work array, and the graph
// description (plots, axes, titles, probability labels) handed to the graph programs.
#include "exp/twolevel/normal_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/twolevel/analysis_parts.h"
#include "exp/twolevel/effect_sorting.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/far_address.h"
#include "modlib/core/dos/laid_over.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/normal_plot_line.h"
#include "modlib/core/graph/point_block.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/ranks.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// The three series in the module work array (4-byte cells counted from 1).
constexpr int kAllCell = 1;
constexpr int kMainCell = 1501;
constexpr int kGridCell = 2001;

uint8_t* series_start(int cell) { return module_work_array() + 4 * (cell - 1); }
PointBlock* series_block(int cell) { return laid_over<PointBlock>(series_start(cell)); }

// Where the plot's messages go: the computing box and the texts beside it.
struct MessagePlace {
    int row;
    int box_column;
    int text_column;
};

void plot_message(const MessagePlace& m, const char* text17) {
    set_colour_window();
    write_text_at(m.row, m.text_column, 17, text17);
    set_colour_normal();
}

// The values to plot and what they are: the sorted values carry their numbers.
struct PlotValues {
    int n = 0;          // plotted
    int total = 0;      // N: every effect or parameter, with an estimate or not
    int main_first = 0; // numbers of the main effects
    int main_count = 0;
};

// Sorts and ranks the values in the analysis cells, stores the two estimate series and the
// grid's levels. False after a fault of the normal quantiles (the message shown).
bool prepare_series(const PlotValues& v, const MessagePlace& place) {
    AnalysisCells& c = analysis_cells();
    plot_message(place, " Sorting data... ");
    heapsort_with_companion(v.n, c.sorted, c.companion);
    for (int i = 0; i < v.n; ++i) c.order[i] = int16_t(c.companion[i]);
    plot_message(place, " Ranking data... ");
    mean_ranks_of_ties(c.sorted, c.companion, v.n);

    PointBlock* all = lay_point_block(series_start(kAllCell), std::max(v.n, 10));
    PointBlock* main = lay_point_block(series_start(kMainCell), std::max(v.main_count, 10));
    GraphPoint* all_points = block_points(all);
    GraphPoint* main_points = block_points(main);
    for (int i = 0; i < kStaticPoints; ++i)
        all_points[i] = main_points[i] = GraphPoint{missing_real(), missing_real()};
    int16_t fault = 0;
    int stored_main = 0;
    for (int t = 0; t < v.n; ++t) {
        const double p = (3.0 * c.companion[t] - 1.0) / (3.0 * v.total + 1.0);
        double z = 0.0;
        int16_t f = 0;
        inverse_normal(p, f, z);
        fault = int16_t(fault | f);
        const GraphPoint point{c.sorted[t], float(z)};
        all_points[t] = point;
        const int number = c.order[t];
        if (number >= v.main_first && number < v.main_first + v.main_count)
            main_points[stored_main++] = point;
    }
    PointBlock* grid = lay_point_block(series_start(kGridCell), kNormalGridPoints);
    if (!normal_grid_points(block_points(grid))) fault = 1;
    if (fault) {
        beep_times(1);
        show_message_wait_key(38, " Error in normal probability routine. ");
        return false;
    }
    plot_message(place, " Preparing graph ");
    return true;
}

void set_legend(PlotRecord& plot, const char* first, const char* second) {
    set_plot_legend(plot, first, second, 10);
}

void scatter_plot(PlotRecord& plot, PointBlock* block, uint8_t marker, uint8_t colour) {
    plot.graph_type = kScatter;
    plot.first_block = host::far_address_of(block);
    plot.supplied_points = plot.stored_points = plot.defined_points = block->capacity;
    plot.marker = marker;
    plot.marker_colour = colour;
    plot.marker_size = 0;
    plot.option75 = 1;
    plot.figures = 0;
    plot.figures_size = 0;
}

void set_axis_styles(AxesRecord& axes) {
    AxisStyle& left = axes.style[kLeftY];
    left.drawn = 1;
    left.scale_values = kValuesNumeric;
    left.major_ticks = kTicksOutside;
    left.major_tick_size = 2;
    left.minor_ticks = kTicksOff;
    AxisStyle& lower = axes.style[kLowerX];
    lower.drawn = 1;
    lower.scale_values = kValuesNumeric;
    lower.major_ticks = lower.minor_ticks = kTicksInside;
    lower.major_tick_size = lower.minor_tick_size = 2;
    AxisStyle& right = axes.style[kRightY];
    right.drawn = 1;
    right.major_ticks = right.minor_ticks = kTicksOff;
    AxisStyle& top = axes.style[kTopX];
    top.drawn = 1;
    top.major_ticks = top.minor_ticks = kTicksInside;
    top.major_tick_size = top.minor_tick_size = 2;
}

void set_normal_plot_titles(const NormalPlotCall& call) {
    GraphStore& store = *graph_store();
    GraphDescriptionTexts texts{};
    for (int k = 0; k < 3; ++k) texts.title_lines[k] = call.titles + kTitleWidth * k;
    texts.x_label = call.x_text;
    texts.x_length = call.x_length;
    texts.y_label = call.y_text;
    texts.y_length = call.y_length;
    init_graph_description(texts, host::far_address_of(&session_block().colours));
    copy_title_text("Probabilities", 13, store.titles[9]);
    set_axis_styles(store.axes);
}

// Plot 3: the reference line, with the main effects' markers.
void reference_plot(PlotRecord& reference, const PlotRecord& mains, GraphPoint* ends,
                    const NormalReferenceLine& line, NormalPlotRanges& r) {
    normal_reference_plot(reference, ends, line, r);
    set_legend(reference, "Normal", "Expected");
    reference.line_size = 0;
    reference.marker = mains.marker;
    reference.marker_colour = mains.marker_colour;
    reference.marker_size = mains.marker_size;
}

// Plot 4: the probability levels as horizontal lines across the scaled X axis.
void grid_plot(PlotRecord& levels, PointBlock* grid, const NormalPlotRanges& r) {
    normal_grid_plot(levels, grid, r);
    set_legend(levels, "", "");
    levels.line_size = 0;
}

}  // namespace

int normal_plot_graph(const NormalPlotCall& call) {
    GraphStore* store = graph_store();
    if (!store) return 0;
    PointBlock* grid = series_block(kGridCell);
    const GraphPoint* grid_points = block_points(grid);
    const NormalReferenceLine line = normal_plot_reference_line(call.count, block_points(series_block(kAllCell)));
    NormalPlotRanges r = normal_plot_ranges(line, grid_points);

    reset_graph_description();
    for (int n = 1; n <= kPlotCount; ++n) init_plot_record(n);
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    PlotRecord& effects = store->plots[0];
    set_legend(effects, call.kind == kSurfacePlotKind ? "Other" : "Interact.", "Effects");
    scatter_plot(effects, series_block(kAllCell), 0, 9);
    PlotRecord& mains = store->plots[1];
    set_legend(mains, "Main", "Effects");
    scatter_plot(mains, series_block(kMainCell), 2, 5);
    reference_plot(store->plots[2], mains, store->point_blocks[2].points, line, r);
    scale_normal_plot_ranges(r);
    grid_plot(store->plots[3], grid, r);

    set_normal_plot_titles(call);
    set_normal_plot_axis_ranges(store->axes, r);
    store->axes.scaling[kTopX].type = 0;
    normal_probability_labels(grid_points);
    run_graph_output();
    flush_input();
    return 0;
}

namespace {

// The plot's title, axis texts and legend of the reference line, then the graph.
void plot_with_texts(int n, int kind) {
    SheetTextBlock& t = sheet_text_block();
    set_title_line(1, "Normal Probability Plot of Effects");
    std::memcpy(t.x_axis, "Effect  ", 8);
    std::memcpy(t.y_axis, "Expected Normal Value   ", 24);
    std::memcpy(t.heading_first[1], "Normal  ", 8);
    std::memcpy(t.heading_second[1], "Expected", 8);
    NormalPlotCall call;
    call.count = n;
    call.x_text = t.x_axis;
    call.x_length = 6;
    call.y_text = t.y_axis;
    call.y_length = 21;
    call.titles = &t.titles[0][0];
    call.kind = kind;
    normal_plot_graph(call);
}

}  // namespace

void twolevel_normal_plot(int count, int k) {
    AnalysisCells& c = analysis_cells();
    const MessagePlace place{20, 20, 19};
    show_computing_box(place.row, place.box_column);
    PlotValues v;
    v.total = count;
    v.main_first = 1;
    v.main_count = k;
    for (int e = 0; e < count; ++e) {
        if (!double_not_missing(c.estimate[e])) continue;
        c.sorted[v.n] = float(c.estimate[e]);
        c.companion[v.n] = float(e + 1);
        ++v.n;
    }
    if (!prepare_series(v, place)) return;
    plot_with_texts(v.n, kTwoLevelPlotKind);
}

void rsm_normal_plot(int16_t& option, int16_t& fault) {
    fault = 0;
    reset_window_depth();
    const DesignFlagBlock& flags = design_flag_block();
    AnalysisCells& c = analysis_cells();
    const int total = std::clamp<int>(flags.effect_count, 0, kMaxEffects);
    // The estimates leave the module work array, which is about to hold the points.
    const std::span<const float> estimates = module_work_cells();
    PlotValues v;
    v.total = total;
    v.main_first = flags.first_linear;
    v.main_count = design_spec().factors;
    for (int e = 0; e < total; ++e) {
        c.work[e] = estimates[e];
    }
    for (int e = 0; e < total; ++e) {
        const float b = float(c.work[e]);
        if (!single_not_missing(b)) continue;
        c.sorted[v.n] = b;
        c.companion[v.n] = float(e + 1);
        ++v.n;
    }
    const int row = session_block().progress_rows_requested;
    const MessagePlace place{row, 7, 6};
    show_computing_box(place.row, place.box_column);
    if (!prepare_series(v, place)) {
        fault = 1;
        return;
    }
    std::string third = "Dependent Variable: ";
    const int16_t dependent = design_spec().dependent;
    if (dependent >= 1 && dependent <= kMaxVariables)
        for (char ch : design_work()->names[dependent - 1])
            if (ch != ' ' && ch != '\0') third += ch;
    set_title_line(3, third.c_str());
    plot_with_texts(v.n, 100 + option);
}

}  // namespace design
