// Loading and storing the data screen's columns.
#include "graph/lay/data_columns.h"

#include <algorithm>

#include "graph/lay/plot_options.h"
#include "graph/lay/point_sheet.h"

namespace graph_lay {
namespace {

DataColumn g_columns[kDataColumns];
bool g_open = false;

// The first of the three consecutive plot numbers: as the context keeps it, held so that
// all three lie among the plots.
int first_plot_number() {
    const int slots = plot_slots();
    const int first = work().context.shown_plots[0];
    return slots >= kDataColumns ? std::clamp(first, 0, slots - kDataColumns) : 0;
}

}  // namespace

DataColumn& data_column(int column) { return g_columns[column]; }
PlotRecord& column_plot(int column) { return g_columns[column].copy; }

void load_column(int column, int first) {
    DataColumn& c = g_columns[column];
    const PlotRecord* plot = graph_plot(c.plot);
    c.has_plot = plot != nullptr;
    c.copy = PlotRecord{};
    if (plot) c.copy = *plot;
    else c.copy.graph_type = modlib::kPlotNotInUse;
    c.first = int16_t(std::max(first, 0));
    load_column_options(column);
    load_sheet_rows(column);
}

void load_columns() {
    const int first_plot = first_plot_number();
    for (int a = 0; a < kDataColumns; ++a) {
        g_columns[a].plot = int16_t(first_plot + a);
        load_column(a, work().context.sheet_scroll[a]);
    }
}

void store_column(int column) {
    DataColumn& c = g_columns[column];
    store_column_options(column);
    store_sheet_column(column);
    if (PlotRecord* plot = c.has_plot ? graph_plot(c.plot) : nullptr) *plot = c.copy;
    work().context.shown_plots[column] = uint8_t(c.plot);
    work().context.sheet_scroll[column] = c.first;
}

void store_all_columns() {
    for (int a = 0; a < kDataColumns; ++a) store_column(a);
}

void set_columns_open(bool open) { g_open = open; }

void store_open_columns() {
    if (g_open) store_all_columns();
    g_open = false;
}

}  // namespace graph_lay
