// Automatic scaling while the user edits: the fit of one automatic scale to the plots'
// data (the graph programs' rule), the last manual values kept while a scale is automatic,
// and a Y scale without data that follows the other Y scale.
#pragma once

namespace graph_lay {

// Scales by number: 0 left Y, 1 X, 2 right Y (the scale records of the axes).
constexpr int kLeftYScale = 0;
constexpr int kXScale = 1;
constexpr int kRightYScale = 2;

// 1 when no plot gives the scale a point (its record stays); else the record is fitted and
// 0. A logarithmic scale that cannot take the data becomes linear and the program ends
// with error 225.
int autoscale_axis(int scale);
// The scale's mode byte has moved between automatic and manual: on automatic its values
// are kept and it is fitted (the result is its no-data flag); on manual the kept values
// come back, when any were kept.
void switch_scale_mode(int scale);
// The Y scale (0 or 2) takes the other Y scale's type and limits; its mode stays.
void copy_other_y_scale(int scale);
bool scale_is_automatic(int scale);

// At program start and after the data screen: every automatic scale fitted, the Y scales
// without data following the other one, the type fields of the Y scales protected while
// they are automatic without data.
void rescale_after_data();

}  // namespace graph_lay
