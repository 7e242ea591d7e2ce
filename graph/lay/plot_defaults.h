// Settings of the whole graph that reach every plot: the option defaults of a plot's graph
// type, one graph type for all plots and one figures setting for all plots, applied to the
// graph's plot records and to the data screen's copies alike.
#pragma once

#include "graph/lay/layout_work.h"

namespace graph_lay {

// Fitted function off, the fit, marker and line sizes 0, and by graph type the flags and
// the style that the type starts with.
void reset_plot_options(PlotRecord& plot);

// The global graph type (unless it is 10) to every plot in use, with its option defaults.
void apply_global_graph_type();
// The figures setting of the context (unless it is 4, MIXED) to every plot.
void apply_global_figures();

// After the data screen: the plots in use decide the global graph type (10 when they
// differ), and figures that differ from plot 0's make the figures setting MIXED.
void settle_global_settings();

}  // namespace graph_lay
