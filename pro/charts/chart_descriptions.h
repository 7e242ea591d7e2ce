// The chart descriptions of the process module's plots: one driver fills the module's graph
// description (context, titles, axes, scale tables, plot records) from a plot routine's point
// array and parameter block, then hands it to the graph programs. The members of the family
// differ in a handful of bytes, which a ChartMember lists; the procedures name their own
// members beside their plots.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"
#include "pro/charts/chart_arrays.h"

namespace process {

// How the driver sets a plot's style bytes.
enum class PlotStyling : uint8_t {
    kPlain,        // SCATTER: marker := symbol byte, 75 := 0; else 72 := 0, 75 := symbol byte
    kMeasurements, // 72 := symbol byte always, 75 := 0 for SCATTER else 1, legend 2 marked
    kBoxes,        // MIN-MAX boxes and whiskers with their partners; type 10 left bare
    kHistogram,    // the class bars filled, the other bars outlined
};

// The right Y axis's scaling record.
enum class RightScaling : uint8_t {
    kAsLeft,  // mode MANUAL/0 with the left axis's range
    kOff,     // mode 0
    kUnset,   // as the reset left it
};

struct ChartMember {
    // Driver.
    int plots = kChartPlots;                 // plot entries looked at, from the first
    uint8_t x_scaling = modlib::kManual;     // lower X scaling mode
    RightScaling right_scaling = RightScaling::kAsLeft;
    bool top_scaling_as_x = false;           // top X scaling MANUAL/0 with the X range
    bool pad_points = false;                 // blocks under 10 points padded, counts >= 10
    PlotStyling styling = PlotStyling::kPlain;
    bool plot2_marker_exception = true;      // plot 2's marker colour 10
    bool fill_from_defaults = false;         // byte 77 from the plot-style defaults
    bool x_ticks_off_after_labels = false;   // lower X +8 and +9 := 0 after the labels
    bool y_labels = true;                    // the right and left Y label tables used
    bool refuse_empty = false;               // "Nothing to plot" instead of an empty chart
    // Writer.
    bool trimmed_top_titles = false;         // top lines cut at 41 (or at their end)
    uint8_t x_scale_values = modlib::kValuesNumeric;
    uint8_t x_major_ticks = 0;               // lower and top X +8 ("L")
    uint8_t x_minor_ticks = 0;               // lower and top X +9
    uint8_t right_scale_values = modlib::kValuesOff;
    uint8_t right_major_ticks = modlib::kTicksInside;
    uint8_t right_minor_ticks = modlib::kTicksInside;
    bool right_format_off = false;           // right Y number format 0
    uint8_t grid_lines = modlib::kGridLeftY; // AxesRecord byte 233
    uint8_t grid_style = 2;                  // byte 230
};

// The graph description of the member from the arrays, handed to the graph programs.
void describe_chart(const ChartPointArray& points, ChartPlotSpec& spec, const ChartMember& m);

// The OC / power curve: up to ten curves. With `steps_from_zero` 1 the lower X axis is
// scaled MANUAL/0, else MANUAL. A chart without any point is refused with a message.
void describe_power_curve_chart(const ChartPointArray& points, ChartPlotSpec& spec,
                                int steps_from_zero);

// The samples against the sequential plan: plots 1 to spec.plot_count.
void describe_plan_samples_chart(const ChartPointArray& points, ChartPlotSpec& spec);

}  // namespace process
