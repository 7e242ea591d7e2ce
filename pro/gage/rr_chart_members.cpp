// The gage study's members of the chart descriptions: the summary plot, the range and sigma
// charts, the combined measurement plot and the box-and-whisker plot.
#include "modlib/core/graph/graph_records.h"
#include "pro/charts/chart_descriptions.h"
#include "pro/gage/rr_plots.h"

namespace process {

using namespace modlib;

namespace {

// Beyond 50 cells the control charts leave out the X grid and the X ticks.
constexpr float kMostGriddedCells = 50.0f;

}  // namespace

void describe_rr_summary_chart(const ChartPointArray& points, ChartPlotSpec& spec) {
    ChartMember m;
    m.x_scaling = kManual;
    m.pad_points = true;
    m.x_ticks_off_after_labels = true;
    m.grid_lines = kGridLeftY;
    describe_chart(points, spec, m);
}

void describe_rr_control_chart(const ChartPointArray& points, ChartPlotSpec& spec, float x_maximum) {
    ChartMember m;
    m.x_scaling = kManual0;
    m.plot2_marker_exception = false;
    m.fill_from_defaults = true;
    m.right_scale_values = kValuesText;
    m.right_major_ticks = m.right_minor_ticks = kTicksOff;
    const bool gridded = !(x_maximum > kMostGriddedCells);
    m.grid_lines = gridded ? kGridBoth : kGridLeftY;
    m.x_major_ticks = gridded ? kTicksInside : kTicksOff;
    describe_chart(points, spec, m);
}

void describe_rr_measurement_chart(const ChartPointArray& points, ChartPlotSpec& spec) {
    ChartMember m;
    m.x_scaling = kManual0;
    m.pad_points = true;
    m.styling = PlotStyling::kMeasurements;
    m.fill_from_defaults = true;
    m.right_scale_values = kValuesText;
    m.grid_lines = kGridBoth;
    m.x_major_ticks = kTicksInside;
    describe_chart(points, spec, m);
}

void describe_rr_box_chart(const ChartPointArray& points, ChartPlotSpec& spec) {
    ChartMember m;
    m.plots = 5;
    m.x_scaling = kManual0;
    m.pad_points = true;
    m.styling = PlotStyling::kBoxes;
    m.right_scale_values = kValuesText;
    m.grid_lines = kGridLeftY;
    m.x_major_ticks = kTicksInside;
    describe_chart(points, spec, m);
}

}  // namespace process
