// Axis scales and transforms.
#include "graph/draw/axis_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace graph_draw {
namespace {

// Takes axis values to device coordinates and back for the four axes of a picture.
// read_axis_scales turns the scaling groups of the axes record into scales, and set_axis_scales
// then combines those with the plot area into one transform per axis, so it has to run second, and
// again after either input changes. The map functions apply these transforms. Most functions work
// on the Picture they are given, but the label mapping and the unmap functions read the shared
// g_picture.
Picture g_picture;

// floor(v) held to [low, high]; a value that exact arithmetic makes whole stays whole. An
// infinite value (the offset of 0 on a logarithmic axis) lies beyond its end.
int held(double v, double low, double high) {
    if (std::isnan(v)) return 0;
    // Minus infinity must leave here: in the sum below it would meet plus infinity and give NaN,
    // which has no defined conversion to int.
    if (std::isinf(v)) return int(v < 0 ? low : high);
    // The nudge grows with the size of v: 2.9999999999 becomes about 3.0000000029 and floors to 3
    // instead of 2.
    return int(std::clamp(std::floor(v + 1e-9 * std::max(1.0, std::fabs(v))), low, high));
}

}  // namespace

Picture& picture() { return g_picture; }

int text_length(const char* text, int room) {
    // The bound is tested before the character is read, so a field filled to its end without a
    // terminator gives `room`.
    int n = 0;
    while (n < room && text[n] != '\0') ++n;
    return n;
}

int legend_text_length(const char* text) {
    // Trailing blanks don't count: "AB  " has length 2, and a text of blanks only has length 0.
    int n = text_length(text, kLegendTextRoom);
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

int legend_length(const modlib::PlotRecord& plot) {
    return std::max(legend_text_length(plot.legend1), legend_text_length(plot.legend2));
}

double AxisMap::offset(double value) const {
    if (std::isnan(value)) return NAN;
    if (!logarithmic) return (value - low) * scale;
    // Zero and negative values have no logarithm; minus infinity makes held() place them at
    // coordinate 0.
    if (!(value > 0)) return -HUGE_VAL;
    return (std::log10(value) - low) * scale;
}

int AxisMap::map(double value) const {
    if (std::isnan(value)) return 0;
    double d = offset(value);
    // An infinite value times a zero scale is NaN, even though the value itself passed the first
    // test.
    if (std::isnan(d)) return 0;
    return held(origin + d, 0, limit);
}

int AxisMap::map_unlimited(double value) const {
    if (std::isnan(value)) return 0;
    double d = offset(value);
    if (std::isnan(d)) return 0;
    return held(origin + d, 0, 32767);
}

AxisScale axis_scale_of(const modlib::AxisScaling& group) {
    AxisScale s;
    s.minimum = group.minimum;
    s.maximum = group.maximum;
    s.step = group.step;
    s.logarithmic = group.type == 1;
    s.from_minimum = group.scaling == modlib::kAuto || group.scaling == modlib::kManual;
    // These conditions keep the later divisions by the range away from zero and the logarithm of
    // the minimum finite.
    s.usable = std::isfinite(s.minimum) && std::isfinite(s.maximum) && s.maximum > s.minimum &&
               (!s.logarithmic || s.minimum > 0);
    // A range of 0 to 2000 with step 1 would need 2000 steps, over kMostSteps, so the axis stays
    // usable but is not stepped.
    s.stepped = s.usable && std::isfinite(s.step) && s.step > 0 &&
                (s.maximum - s.minimum) / s.step <= kMostSteps;
    return s;
}

void read_axis_scales(Picture& p) {
    for (int j = 0; j < kAxes; ++j) p.scales[j] = axis_scale_of(p.axes.scaling[j]);
}

void set_axis_scales(Picture& p) {
    const DeviceState& d = device_state();
    for (int j = 0; j < kAxes; ++j) {
        const AxisScale& s = p.scales[j];
        const bool x_axis = j == modlib::kLowerX || j == modlib::kTopX;
        AxisMap& m = p.maps[j];
        m = AxisMap{};
        m.logarithmic = s.logarithmic;
        m.origin = x_axis ? p.plot.left : p.plot.bottom;
        m.limit = x_axis ? d.largest_x : d.largest_y;
        // An unusable axis keeps the default low and scale, but its origin and limit are already
        // set, so mapping on it still has a defined start and end.
        if (!s.usable) continue;
        const double length = x_axis ? p.plot.width : p.plot.height;
        if (s.logarithmic) {
            log_axis_scale(s, length, m);
            continue;
        }
        m.low = s.minimum;
        // An axis from 0 to 50 over 10000 units gets scale 200, so the value 20 lies 4000 units
        // from the origin.
        m.scale = length / (s.maximum - m.low);
    }
}

void log_axis_scale(const AxisScale& scale, double length, AxisMap& map) {
    // From 10 to 1000 over 6000 units, low is 1 and scale is 3000 per decade, so the value 100
    // lies 3000 units from the origin.
    map.low = std::log10(scale.minimum);
    map.scale = length / (std::log10(scale.maximum) - map.low);
}

int map_lower_x(const Picture& p, double value) { return p.maps[modlib::kLowerX].map(value); }
int map_left_y(const Picture& p, double value) { return p.maps[modlib::kLeftY].map(value); }
int map_top_x(const Picture& p, double value) { return p.maps[modlib::kTopX].map(value); }
int map_right_y(const Picture& p, double value) { return p.maps[modlib::kRightY].map(value); }

bool point_in_ranges(const Picture& p, int y_axis, double x, double y) {
    const AxisScale& sx = p.scales[modlib::kLowerX];
    const AxisScale& sy = p.scales[y_axis];
    if (std::isnan(x) || std::isnan(y)) return false;
    return x >= sx.minimum && x <= sx.maximum && y >= sy.minimum && y <= sy.maximum;
}

int map_label_x(double value) { return g_picture.maps[modlib::kLowerX].map_unlimited(value); }
int map_label_y(double value) { return g_picture.maps[modlib::kLeftY].map_unlimited(value); }

namespace {

// The inverse of the transform; a logarithmic axis gives the value, not its logarithm.
double unmap(const AxisMap& m, int coordinate) {
    // A zero scale can't be inverted, so every coordinate then gives the axis's low end.
    double v = m.scale == 0 ? m.low : (coordinate - m.origin) / m.scale + m.low;
    // Holding the exponent to 30 either way keeps the power finite and above zero for coordinates
    // far off the axis.
    return m.logarithmic ? std::pow(10.0, std::clamp(v, -30.0, 30.0)) : v;
}

}  // namespace

double unmap_x(int x) { return unmap(g_picture.maps[modlib::kLowerX], x); }
double unmap_y(int y) { return unmap(g_picture.maps[modlib::kLeftY], y); }

}  // namespace graph_draw
