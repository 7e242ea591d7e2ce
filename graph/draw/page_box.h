// The part of the picture that a device gives it and the sizes that follow from it: the
// page box from the output options (printer and plotter) or the whole device, and the
// line widths and marker heights by size index.
#pragma once

#include "graph/draw/device.h"

namespace graph_draw {

constexpr int kUnusableOutputOptions = 998;

struct PageFit {
    DeviceBox box;
    double page_width = 1, page_height = 1;
};

// The printer's and the plotter's page box: false for options that leave no picture (an
// origin at or beyond 100 %, a size of 0 %, a negative or unset value, no options at all).
bool fit_page_box(const host::WorkstationInfo& info, const modlib::OutputOptions* options,
                  PageFit& fit);
// The display's and the metafile's: the whole device.
PageFit whole_device(const host::WorkstationInfo& info);

// trunc() of a size that exact arithmetic makes a whole number, not one below it.
double whole(double size);

// Device units per point when the page is taken as 10 inches wide.
double units_per_point(const host::WorkstationInfo& info, double page_width);
void fill_line_and_marker_tables(const host::WorkstationInfo& info, double per_point,
                                 SizeTables& sizes);

}  // namespace graph_draw
