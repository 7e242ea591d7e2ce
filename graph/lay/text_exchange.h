// Import and export of plot data as text exchange files, from the data layout screen: the
// dialogs (file name and the range of plots), the exchange help, and the points moved
// between the file and the plots' chains. A file that cannot be taken in whole changes
// nothing in the graph.
#pragma once

namespace graph_lay {

// Ctrl-E: the values of a range of plots, row by row, into a file.
void export_plot_data();
// Ctrl-I: the values of a file behind the data of a range of plots.
void import_plot_data();

}  // namespace graph_lay
