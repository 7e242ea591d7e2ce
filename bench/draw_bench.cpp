// A chart of 5,000 points as the viewer shows it: the graph drawn through the device layer
// on the display (layout, axes with ticks, values and grid, a line with markers and a
// fitted line) and the picture encoded as sixel graphics for the terminal.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/chart_points.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "host/arena.h"
#include "host/gfx_display.h"
#include "host/gfx_sixel.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/graph_store.h"

namespace {

constexpr int kPoints = 5000;

modlib::GraphContext& chart() {
    static modlib::GraphContext* context = [] {
        modlib::GraphStore& s = *modlib::graph_store();
        static char lines[3][62];  // 62 characters each, as the modules keep them
        std::memset(lines, ' ', sizeof lines);
        std::memcpy(lines[0], "Control chart of the mean", 25);
        modlib::GraphDescriptionTexts texts{{lines[0], lines[1], lines[2]}, "Mean", 4, "Sample", 6};
        modlib::init_graph_description(texts, host::far_address_of(&s.titles[0]));
        modlib::init_graph_context(s.context, 3);
        s.axes.scaling[modlib::kLeftY] = {0, modlib::kManual0, -15, 15, 5};
        s.axes.scaling[modlib::kLowerX] = {0, modlib::kManual0, 0, 5000, 500};
        for (auto& style : s.axes.style) style.drawn = 1, style.colour = 1, style.values_colour = 1;
        modlib::init_plot_record(1);
        modlib::PlotRecord& plot = s.plots[0];
        std::vector<modlib::GraphPoint> points;
        for (int i = 0; i < kPoints; ++i)
            points.push_back({float(i), float(12 * std::sin(i / 80.0) * std::cos(i / 900.0))});
        bench::chain_points(plot, points);
        plot.graph_type = modlib::kLine;
        plot.line_colour = 10;
        plot.marker = 2;
        plot.marker_colour = 12;
        plot.option75 = 1;
        plot.fitted_function = 1;
        plot.fit_colour = 14;
        std::strcpy(plot.legend1, "Mean");
        return &s.context;
    }();
    return *context;
}

void DrawChart5000(benchmark::State& state) {
    modlib::GraphContext& context = chart();
    for (auto _ : state) benchmark::DoNotOptimize(graph_draw::draw_graph(context, graph_draw::kDisplay));
}
BENCHMARK(DrawChart5000)->Unit(benchmark::kMillisecond);

void DrawChart5000AsSixel(benchmark::State& state) {
    modlib::GraphContext& context = chart();
    size_t bytes = 0;
    for (auto _ : state) {
        graph_draw::draw_graph(context, graph_draw::kDisplay);
        uint64_t version = 0;
        std::string out;
        host::sixel_encode(*host::display_picture(version), host::palette(false), out);
        bytes = out.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(DrawChart5000AsSixel)->Unit(benchmark::kMillisecond);

}  // namespace
