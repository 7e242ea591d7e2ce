// The reference line, axis ranges and probability grid of a normal probability plot.
#include "modlib/core/graph/normal_plot_line.h"

#include <algorithm>
#include <cmath>

#include "host/far_address.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/missing_value.h"

namespace modlib {

NormalReferenceLine normal_plot_reference_line(int n, const GraphPoint* pairs) {
    double mean = 0.0, ss = 0.0;
    double x_min = 3.0e32, x_max = -3.0e32, y_min = 3.0e32, y_max = -3.0e32;
    int count = pairs ? std::max(n, 0) : 0;
    for (int i = 0; i < count; ++i) {
        double x = pairs[i].x, y = pairs[i].y;
        double g = x - mean;
        mean += g / (i + 1);
        ss += (x - mean) * g;
        x_min = std::min(x_min, x);
        x_max = std::max(x_max, x);
        y_min = std::min(y_min, y);
        y_max = std::max(y_max, y);
    }
    double slope = 0.0, intercept = 0.0, spread = ss;
    if (ss > 0.0 && count > 1 && x_max > x_min) {
        double s = std::sqrt(ss / (count - 1));
        double e = (x_min - mean) / s;
        double f = (x_max - mean) / s;
        slope = (f - e) / (x_max - x_min);
        intercept = f - slope * x_max;
        spread = s;
    }
    return NormalReferenceLine{float(x_min), float(x_max), float(slope), float(intercept),
                               float(mean), float(spread), float(y_min), float(y_max)};
}

bool normal_grid_points(GraphPoint* grid) {
    int16_t fault = 0;
    for (int l = 0; l < kNormalGridLevels; ++l) {
        double z = 0.0;
        int16_t f = 0;
        inverse_normal(kNormalLevels[l], f, z);
        fault = int16_t(fault | f);
        grid[3 * l] = GraphPoint{0.0f, float(z)};
        grid[3 * l + 1] = GraphPoint{0.0f, float(z)};
        grid[3 * l + 2] = GraphPoint{missing_real(), missing_real()};
    }
    return fault == 0;
}

NormalPlotRanges normal_plot_ranges(const NormalReferenceLine& line, const GraphPoint* grid) {
    return NormalPlotRanges{line.x_minimum, line.x_maximum, 1.0f, std::min(line.y_minimum, grid[0].y),
                            std::max(line.y_maximum, grid[3 * (kNormalGridLevels - 1)].y), 1.0f};
}

void normal_reference_plot(PlotRecord& plot, GraphPoint* ends, const NormalReferenceLine& line,
                           NormalPlotRanges& r) {
    if (line.slope != 0.0f) {
        const float x1 = (r.y_min - line.intercept) / line.slope;
        const float x2 = (r.y_max - line.intercept) / line.slope;
        ends[0] = GraphPoint{x1, r.y_min};
        ends[1] = GraphPoint{x2, r.y_max};
        r.x_min = std::min({r.x_min, x1, x2});
        r.x_max = std::max({r.x_max, x1, x2});
    } else {
        ends[0] = GraphPoint{r.x_min, line.intercept};
        ends[1] = GraphPoint{r.x_max, line.intercept};
    }
    plot.graph_type = kLine;
    plot.supplied_points = 2;
    plot.line_colour = plot_style_defaults().colours[1];
    plot.option75 = 0;
    plot.option79 = 0;
}

void scale_normal_plot_ranges(NormalPlotRanges& r) {
    const float y_unscaled = r.y_max;
    scale_axis(r.y_min, r.y_max, r.y_step, 15, 14);
    if (r.y_max - r.y_step > y_unscaled) r.y_max -= r.y_step;
    scale_axis(r.x_min, r.x_max, r.x_step, 10, 10);
}

void normal_grid_plot(PlotRecord& levels, PointBlock* grid, const NormalPlotRanges& r) {
    GraphPoint* points = block_points(grid);
    for (int l = 0; l < kNormalGridLevels; ++l) {
        points[3 * l].x = r.x_min;
        points[3 * l + 1].x = r.x_max;
    }
    levels.graph_type = kLine;
    levels.first_block = host::far_address_of(grid);
    levels.supplied_points = levels.stored_points = levels.defined_points = kNormalGridPoints;
    levels.line_style = 2;
    levels.line_colour = plot_style_defaults().colours[2];
    levels.marker = 1;
    levels.marker_colour = levels.line_colour;
    levels.option75 = 1;
    levels.option79 = 0;
}

namespace {

void set_scaling(AxisScaling& a, float minimum, float maximum, float step) {
    a.scaling = kManual;
    a.minimum = minimum;
    a.maximum = maximum;
    a.step = step;
}

}  // namespace

void set_normal_plot_axis_ranges(AxesRecord& axes, const NormalPlotRanges& r) {
    set_scaling(axes.scaling[kLeftY], r.y_min, r.y_max, r.y_step);
    set_scaling(axes.scaling[kRightY], r.y_min, r.y_max, r.y_step);
    set_scaling(axes.scaling[kLowerX], r.x_min, r.x_max, r.x_step);
    set_scaling(axes.scaling[kTopX], r.x_min, r.x_max, r.x_step);
    axes.grid_lines = kGridNone;
}

void normal_probability_labels(const GraphPoint* grid) {
    for (int l = 0; l < kNormalGridLevels; ++l) {
        clear_output_line();
        int16_t written = 0, column = 1;
        put_real_formatted(float(kNormalLevels[l]), 4, 2, written, column, ' ');
        add_axis_value_label(grid[3 * l].y, output_line().text);
        clear_output_line();
    }
}

}  // namespace modlib
