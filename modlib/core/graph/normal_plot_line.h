// The parts of a normal probability plot that every module draws alike: the reference line
// (the straight line that a normal sample with the points' mean and standard deviation would
// follow), the ranges of the two axes, and the probability grid with its labels.
#pragma once

#include "modlib/core/graph/graph_records.h"

namespace modlib {

struct NormalReferenceLine {
    float x_minimum;
    float x_maximum;
    float slope;
    float intercept;
    float mean;
    float spread;     // the standard deviation when the x values differ, else the sum of squares (0)
    float y_minimum;
    float y_maximum;
};

// Over the n (x, y) pairs: extremes, the running mean and sum of squares of x, and the line
// through (x minimum, (x minimum - mean) / s) and (x maximum, (x maximum - mean) / s).
// Without spread the slope and intercept are 0; with no pairs the extremes stay at
// +3.0e32 / -3.0e32.
NormalReferenceLine normal_plot_reference_line(int n, const GraphPoint* pairs);

// The probability levels of the grid, each a line of three points (two ends and a gap).
inline constexpr int kNormalGridLevels = 12;
inline constexpr int kNormalGridPoints = 3 * kNormalGridLevels;
inline constexpr double kNormalLevels[kNormalGridLevels] = {0.01, 0.05, 0.15, 0.25, 0.35, 0.45,
                                                            0.55, 0.65, 0.75, 0.85, 0.95, 0.99};

// Stores the grid's lines at the levels' expected normal values (X left at 0 until the X axis
// is scaled). False after a fault of the normal quantiles.
bool normal_grid_points(GraphPoint* grid);

// The ranges of the two axes, widened as the plots need.
struct NormalPlotRanges {
    float x_min, x_max, x_step = 1.0f;
    float y_min, y_max, y_step = 1.0f;
};

// The points' ranges, the Y range widened to the grid's lowest and highest level.
NormalPlotRanges normal_plot_ranges(const NormalReferenceLine& line, const GraphPoint* grid);

// The reference line's two ends across the Y range (across the X range when it is flat), the
// X range widened to them, and the plot record's line fields. The legend is the caller's.
void normal_reference_plot(PlotRecord& plot, GraphPoint* ends, const NormalReferenceLine& line,
                           NormalPlotRanges& r);

// Scales both axes; the Y axis loses a step it does not need above the highest value.
void scale_normal_plot_ranges(NormalPlotRanges& r);

// The grid lines across the scaled X axis and the grid plot's record (block, dashed line in
// the third default colour). The legend is the caller's.
void normal_grid_plot(PlotRecord& levels, PointBlock* grid, const NormalPlotRanges& r);

// Manual scaling of the four axes to the ranges, no grid lines.
void set_normal_plot_axis_ranges(AxesRecord& axes, const NormalPlotRanges& r);

// Labels .01 to .99 on the right axis at the grid's levels.
void normal_probability_labels(const GraphPoint* grid);

}  // namespace modlib
