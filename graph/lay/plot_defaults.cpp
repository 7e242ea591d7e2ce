// Option defaults and the settings that cover every plot.
#include "graph/lay/plot_defaults.h"

#include "graph/lay/data_columns.h"
#include "graph/lay/plot_options.h"

namespace graph_lay {
namespace {

constexpr uint8_t kFiguresMixed = 4;
constexpr uint8_t kStyleLine = 0;
constexpr uint8_t kStyleBox = 1;

bool is_bar(uint8_t type) { return type >= modlib::kBarX && type <= modlib::kBarTop; }

// Every plot record of the graph, then the data screen's copies.
template <class Visit>
void for_every_plot(Visit visit) {
    for (int i = 0; i < plot_slots(); ++i)
        if (PlotRecord* plot = graph_plot(i)) visit(*plot);
    for (int a = 0; a < kDataColumns; ++a) visit(column_plot(a));
}

}  // namespace

void reset_plot_options(PlotRecord& plot) {
    plot.fitted_function = 0;
    plot.fit_size = 0;
    plot.marker_size = 0;
    plot.line_size = 0;
    plot.line2_size = 0;
    const uint8_t type = plot.graph_type;
    if (type == modlib::kLine || type == modlib::kStep) {
        plot.option75 = 0;
        plot.option79 = 0;
    } else if (type == modlib::kMinMaxX || type == modlib::kMinMaxY) {
        plot.drawn_as = kStyleLine;
    } else if (is_bar(type)) {
        plot.option75 = 0;
        plot.option87 = 0;
        plot.drawn_as = kStyleBox;
    } else if (type == modlib::kBarDev) {
        plot.option87 = 0;
        plot.drawn_as = kStyleBox;
    }
}

void apply_global_graph_type() {
    const uint8_t type = work().global_type;
    if (type >= modlib::kPlotNotInUse) return;
    for_every_plot([type](PlotRecord& plot) {
        if (plot.graph_type == modlib::kPlotNotInUse) return;
        plot.graph_type = type;
        reset_plot_options(plot);
    });
    for (int a = 0; a < kDataColumns; ++a) load_column_options(a);
}

void apply_global_figures() {
    const GraphContext& c = work().context;
    if (c.figures == kFiguresMixed) return;
    for_every_plot([&c](PlotRecord& plot) {
        plot.figures = c.figures;
        plot.figures_colour = c.figures_colour;
        plot.figures_size = c.figures_size;
    });
}

void settle_global_settings() {
    LayoutWork& w = work();
    int type = -1;
    bool differ = false;
    for (int i = 0; i < plot_slots(); ++i) {
        const PlotRecord* plot = graph_plot(i);
        if (!plot || plot->graph_type == modlib::kPlotNotInUse) continue;
        if (type >= 0 && plot->graph_type != type) differ = true;
        type = plot->graph_type;
    }
    if (differ) w.global_type = modlib::kPlotNotInUse;
    else if (type >= 0) w.global_type = uint8_t(type);

    const PlotRecord* first = graph_plot(0);
    for (int i = 1; first && i < plot_slots(); ++i) {
        const PlotRecord* plot = graph_plot(i);
        if (plot && plot->figures != first->figures) w.context.figures = kFiguresMixed;
    }
}

}  // namespace graph_lay
