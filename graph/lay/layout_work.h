// The layout editor's working data: copies of the parent's context and of the records the
// screens edit (titles, labels, axes, the first three scale tables), the values derived
// from them, and the copy in and copy back that tie them to the parent. The copy back runs
// on every way out of the program, so that the parent always gets the working data.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace graph_lay {

using modlib::AxesRecord;
using modlib::AxisScaling;
using modlib::AxisStyle;
using modlib::GraphContext;
using modlib::GraphLabel;
using modlib::PlotRecord;
using modlib::ScaleValueTable;
using modlib::TitleRecord;

constexpr int kAxisGroups = 4;   // left Y, lower X, right Y, top X
constexpr int kNumericScales = 3;  // left Y, X, right Y
constexpr int kTitleTextLargest = 80;

// The states the screens leave.
constexpr uint8_t kStateCatchLabel = 1;
constexpr uint8_t kStateShowGraph = 3;
constexpr uint8_t kStateQuit = 4;
constexpr uint8_t kStateGeneral = 9;
constexpr uint8_t kStateData = 10;
constexpr uint8_t kStateLabels = 11;

// The error codes of the layout editor.
constexpr int16_t kErrorBadRange = 226;       // "Improper variable range"
constexpr int16_t kErrorFile = 227;           // "Problem with specified file"
constexpr int16_t kErrorNothingToExport = 228;  // "Empty variables to export"
constexpr int16_t kErrorNoRoom = 229;         // "No room, data not imported"
constexpr int16_t kErrorMenuBase = 500;

struct LayoutWork {
    GraphContext* parent = nullptr;
    alignas(4) GraphContext context{};
    alignas(4) TitleRecord titles[modlib::kTitleCount]{};
    alignas(4) GraphLabel labels[modlib::kLabelCount]{};
    alignas(4) AxesRecord axes{};
    alignas(4) ScaleValueTable tables[kNumericScales]{};
    // Where the copies go back (none when the context has no such record).
    TitleRecord* parent_titles[modlib::kTitleCount]{};
    AxesRecord* parent_axes = nullptr;
    ScaleValueTable* parent_tables[kNumericScales]{};

    // Per axis group: the value format and its switch (off: chosen automatically).
    int16_t value_format[kAxisGroups]{};
    bool format_on[kAxisGroups]{};
    // Per numeric scale: manual when last seen, and no data at its last rescale.
    bool manual[kNumericScales]{};
    bool no_data[kNumericScales]{};
    // The graph type of all plots (10 when they differ).
    uint8_t global_type = modlib::kPlotNotInUse;
    uint8_t start_state = 0;
    bool copied_in = false;
    bool copied_back = false;
};

LayoutWork& work();

// The plot records of the graph (slots 0 to the plot count - 1, at most 10).
int plot_slots();
PlotRecord* graph_plot(int slot);

// Copies the data of the parent's context in (labels compacted first).
void copy_in(GraphContext& parent);

// Ends the program: exit code 0, the working data copied back with the rescale flag set.
[[noreturn]] void finish();
// Ends the program with the error code in the context and exit code 1, after the copy back.
[[noreturn]] void fail(int16_t code);
// For the menu error handler: state 9 and 500 + n, then as fail.
[[noreturn]] void fail_with_state(uint8_t state, int16_t code);

}  // namespace graph_lay
