// Style files (".gra", "config.gra"): the input as the style file that the utility applies
// to a graph, over the values not set and over all of them, on the graph driver's graph with
// a line, a bar plot with its points (typed in as the data layout screen takes them), a
// title and a label. A refused file leaves the graph and its point buffer exactly as they
// were; an accepted one changes no count, record address or point, leaves a graph of the
// graph kind (see check_graph), and the graph is then drawn as the viewer's metafile.
#include <cstring>

#include "fuzz/support/driver_graph.h"
#include "fuzz/support/fuzz_target.h"
#include "graph/base/after_load.h"
#include "graph/base/point_store.h"
#include "graph/draw/draw_graph.h"
#include "graph/draw/device.h"
#include "modlib/core/graph/graph_file.h"

namespace {

constexpr const char* kFile = "FUZZ.GRA";

void give_points(modlib::GraphContext& c, modlib::PlotRecord& plot, modlib::GraphType type, int n) {
    plot.graph_type = type;
    graph_base::PointCursor cursor;
    graph_base::open_plot_cursor(cursor, plot, 0);
    FUZZ_REQUIRE(graph_base::append_point_block(cursor, c, n), "the points have room in the point buffer");
    for (int i = 0; i < n; ++i) graph_base::write_point_at(cursor, i, float(i + 1), float((i * 7) % 5 + 1));
    graph_base::store_plot_counts(cursor, plot);
    plot.supplied_points = int16_t(n);
}

// The driver's graph with two plots of data, a title and a label.
graph_view::DriverImage& chart() {
    graph_view::DriverImage& d = fuzz::fresh_driver_graph();
    modlib::GraphContext& c = d.context;
    give_points(c, d.plots[0], modlib::kLine, 6);
    give_points(c, d.plots[1], modlib::kBarX, 4);
    d.plots[1].bar_width = 0.5f;
    c.plot_count = 2;
    std::strcpy(d.titles[0].text, "Yield");
    c.label_count = 1;
    std::strcpy(d.labels[0].text, "peak");
    d.labels[0].data_x = 3;
    d.labels[0].data_y = 4;
    return d;
}

struct Shape {
    modlib::GraphContext context;
    modlib::PlotRecord plots[2];
};

// What a style never changes: the context's counts and addresses, the plots' counts and
// chains.
bool same_shape(const Shape& a, const graph_view::DriverImage& d) {
    const modlib::GraphContext& c = d.context;
    if (c.kind != a.context.kind || c.plot_count != a.context.plot_count ||
        c.label_count != a.context.label_count || c.mark_count != a.context.mark_count ||
        c.point_buffer_used != a.context.point_buffer_used ||
        std::memcmp(c.plots, a.context.plots, sizeof c.plots) != 0 ||
        std::memcmp(c.titles, a.context.titles, sizeof c.titles) != 0)
        return false;
    for (int p = 0; p < 2; ++p) {
        const modlib::PlotRecord &x = d.plots[p], &y = a.plots[p];
        if (x.stored_points != y.stored_points || x.defined_points != y.defined_points ||
            x.supplied_points != y.supplied_points || std::memcmp(&x.first_block, &y.first_block, 4) != 0)
            return false;
    }
    return true;
}

void apply(modlib::StyleMerge how) {
    graph_view::DriverImage& d = chart();
    modlib::GraphContext& c = d.context;
    const Shape shape{c, {d.plots[0], d.plots[1]}};
    const std::vector<uint8_t> before = fuzz::driver_graph_bytes();
    if (modlib::load_graph_config(kFile, c, how) != 0) {
        FUZZ_REQUIRE(fuzz::driver_graph_bytes() == before, "a refused style file leaves the graph as it was");
        return;
    }
    FUZZ_REQUIRE(same_shape(shape, d), "a style changes no count, address or chain of the graph");
    fuzz::check_graph(d);
    if (graph_base::fix_up_after_load(c) == 0) graph_draw::draw_graph(c, graph_draw::kMetafile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::write_input(kFile, data, size);
    apply(modlib::StyleMerge::kFillUnset);
    apply(modlib::StyleMerge::kReplace);
    return 0;
}
