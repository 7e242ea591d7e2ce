// The chart of a results-sheet row or column, built on a fresh description.
#include "modlib/ui/graph/sheet_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/far_address.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/graph/preparing_graph.h"

namespace modlib {
namespace {

constexpr int kMaxXIntervals = 8;
constexpr float kWideXRange = 100.0f;
constexpr float kBarShare = 0.8f;
constexpr float kNoGapYet = 3.0e15f;

bool is_bar(uint8_t type) { return type == kBarX || type == kBarTop || type == kBarDev; }

// The style bytes of `style` (those a reset keeps) over `plot`.
void take_kept_bytes(const PlotRecord& style, PlotRecord& plot) {
    const auto* from = reinterpret_cast<const uint8_t*>(&style);
    auto* to = reinterpret_cast<uint8_t*>(&plot);
    for (size_t i = 0; i < sizeof plot; ++i)
        if (kPlotKeepMask[i / 32] & (1u << (i % 32))) to[i] = from[i];
}

// Plot 1: reset like the others, in the style of the last sheet chart, with the sheet's
// points and type and empty legend lines.
PlotRecord& series_plot(GraphStore& store, const SheetChart& c) {
    for (int k = 1; k <= kPlotCount; ++k) init_plot_record(k);
    PlotRecord& plot = store.plots[0];
    if (store.sheet_plot_saved) take_kept_bytes(store.saved_sheet_plot, plot);
    const int16_t points = std::max<int16_t>(c.n, kStaticPoints);
    c.block->used = points;
    c.block->capacity = points;
    plot.first_block = host::far_address_of(c.block);
    plot.supplied_points = c.n;
    plot.stored_points = points;
    plot.defined_points = points;
    for (char* legend : {plot.legend1, plot.legend2}) {
        legend[0] = '\0';
        std::memset(legend + 1, ' ', sizeof plot.legend1 - 1);
    }
    plot.graph_type = c.graph_type;
    return plot;
}

void sheet_titles(const SheetChart& c) {
    static char blank_titles[3 * 62];
    std::memset(blank_titles, ' ', sizeof blank_titles);
    const char* titles = c.titles ? c.titles : blank_titles;
    GraphDescriptionTexts texts{};
    for (int k = 0; k < 3; ++k) texts.title_lines[k] = titles + 62 * k;
    texts.y_label = c.legend ? c.legend : "";
    texts.y_length = c.legend ? c.legend_length : 0;
    texts.x_label = c.x_label ? c.x_label : "        ";
    texts.x_length = 8;
    init_graph_description(texts, host::far_address_of(&session_block().colours));
}

void sheet_axes(AxesRecord& axes, const SheetChart& c) {
    float y_minimum = c.y_minimum, y_maximum = c.y_maximum, y_step = 1;
    scale_axis(y_minimum, y_maximum, y_step, 10, 10);
    if (c.graph_type == kBarX) y_step = std::ceil(y_step);
    AxisScaling& y = axes.scaling[kLeftY];
    y.scaling = kManual0;
    y.minimum = y_minimum;
    y.maximum = y_maximum;
    y.step = y_step;
    AxisStyle& left = axes.style[kLeftY];
    left.minor_ticks = c.graph_type == kBarX ? kTicksOff : kTicksInside;
    left.scale_values = kValuesNumeric;
    left.major_ticks = kTicksInside;
    left.value_format = 0;
    axes.grid_lines = c.graph_type == kScatter ? kGridBoth : kGridLeftY;
    axes.grid_style = 2;
    AxisStyle& lower = axes.style[kLowerX];
    lower.major_ticks = kTicksInside;
    lower.minor_ticks = kTicksOff;
    lower.value_format = 0;
    axes.style[kRightY].major_ticks = kTicksInside;
    axes.style[kRightY].minor_ticks = kTicksOff;
    axes.style[kTopX].major_ticks = lower.major_ticks;
    AxisScaling& x = axes.scaling[kLowerX];
    x.scaling = kManual0;
    x.minimum = c.x_minimum;
    x.maximum = c.x_maximum;
    if (c.graph_type == kMinMaxX || c.graph_type == kMinMaxY || c.graph_type == kBarX)
        x.maximum += c.x_step;
    x.step = c.x_step;
    axes.scaling[kTopX] = x;
}

// Bars are boxes in the first default colour, as wide as 0.8 of the closest two points;
// other types get their plain option.
void series_style(PlotRecord& plot, const SheetChart& c) {
    if (!is_bar(c.graph_type)) {
        plot.option75 = 1;
        return;
    }
    plot.drawn_as = 1;
    plot.option79 = 1;
    plot.fill_colour = plot_style_defaults().colours[0];
    const GraphPoint* points = block_points(c.block);
    float gap = kNoGapYet;
    for (int i = 1; i < c.n; ++i) gap = std::min(gap, std::fabs(points[i].x - points[i - 1].x));
    plot.bar_width = c.n > 1 ? kBarShare * gap : kBarShare * (c.x_maximum - c.x_minimum);
}

}  // namespace

void sheet_x_scale(float& minimum, float& maximum, float& step) {
    step = 1;
    if (!(maximum > minimum)) maximum = minimum + 1;
    if (maximum - minimum <= kWideXRange) return;
    float lower = minimum, upper = maximum;
    nice_axis_step(minimum, maximum, lower, upper, kMaxXIntervals, step);
    minimum = lower;
    maximum = upper;
}

int describe_sheet_graph(const SheetChart& c) {
    GraphStore* store = graph_store();
    if (!store || !c.block || c.n <= 0) return 1;
    show_preparing_graph();
    PlotRecord& plot = series_plot(*store, c);
    sheet_titles(c);
    sheet_axes(store->axes, c);
    series_style(plot, c);
    store->saved_sheet_plot = plot;
    store->sheet_plot_saved = 1;
    for (int k = 0; k < c.label_count; ++k) add_scale_label(c.label_positions[k], c.label_texts[k]);
    return run_graph_output();
}

}  // namespace modlib
