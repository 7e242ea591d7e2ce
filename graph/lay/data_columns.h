// The three columns of the data layout screen: which plots they show, their working plot
// copies, the point cursors and the ten visible rows of the point sheet, and the choices
// with "OFF" of the plot options. Loaded from the graph when the program starts and when
// the screen opens; stored back when the screen ends, before the columns move and before
// anything else works on the plots.
#pragma once

#include <cstdint>

#include "graph/base/point_store.h"
#include "graph/lay/layout_work.h"

namespace graph_lay {

constexpr int kDataColumns = 3;
constexpr int kSheetRows = 10;

struct DataColumn {
    int16_t plot = 0;          // the plot number shown
    bool has_plot = false;     // the graph has a record in that slot
    alignas(4) PlotRecord copy{};
    graph_base::PointCursor cursor{};
    int16_t first = 0;         // the point shown in row 0
    alignas(4) float values[kSheetRows][2]{};  // x and y of the visible rows
    // The choices with "OFF" of the plot options (indices into their lists).
    uint8_t marker = 0, fill = 0, outline = 0;
};

DataColumn& data_column(int column);
PlotRecord& column_plot(int column);

// Plot numbers and first rows from the context, the copies and the sheet from the graph.
void load_columns();
// Column a from the graph's plot record of its plot number, its sheet from row `first`.
void load_column(int column, int first);
// The column's visible rows into its chain, its counts and options into its copy, the copy
// into the graph; its plot number and first row into the context.
void store_column(int column);
void store_all_columns();
// While the data screen is open, the columns are stored for the copy back.
void set_columns_open(bool open);
void store_open_columns();

}  // namespace graph_lay
