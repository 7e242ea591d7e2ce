// What a picture of a graph keeps while it is drawn and afterwards (the viewer places labels
// and marks with it): the local copy of the axes record, the boxes of the layout, the
// transforms of the four axes and the places of the legend and the value texts.
#pragma once

#include "graph/draw/device.h"
#include "modlib/core/graph/graph_records.h"

namespace graph_draw {

constexpr int kAxes = 4;             // left Y, lower X, right Y, top X
constexpr int TitleGap = 200;            // between stacked titles and around the page
constexpr int kValueGap = TitleGap / 2;  // between value texts and their axis
constexpr int kPlotAreaNoRoom = 224;

struct PlotArea {
    int left = 0, bottom = 0, right = 0, top = 0, width = 0, height = 0;
};

// One axis's scale as the drawing uses it.
struct AxisScale {
    double minimum = 0, maximum = 0, step = 0;
    bool logarithmic = false;
    bool from_minimum = false;  // steps counted from the minimum (origin modes 1 and 3)
    bool usable = false;        // a positive range, positive limits on a logarithmic axis
    bool stepped = false;       // usable with a step that gives a bounded number of steps
};

// Value -> device coordinate of one axis.
struct AxisMap {
    double low = 0;    // the minimum, or its log10
    double scale = 0;  // device units per value (or per decade)
    bool logarithmic = false;
    int origin = 0;    // plot left (X axes) or bottom (Y axes)
    int limit = 0;     // the device's largest x or y
    // floor(origin + d), held to 0 .. limit; a missing or impossible value gives 0.
    int map(double value) const;
    // The same without the limit of the device: below 0 is 0, beyond 32767 is 32767.
    int map_unlimited(double value) const;
    double offset(double value) const;
};

// How the values of an X axis stand: in one row, in two staggered rows, or upright.
enum class ValueRows { kOneRow, kTwoRows, kUpright };

// What the layout measured of an axis's scale values.
struct ValueMeasure {
    int count = 0;
    int widest = 0;
    int first_width = 0, last_width = 0;
    ValueRows rows = ValueRows::kOneRow;  // X axes
};

struct Picture {
    const modlib::GraphContext* context = nullptr;
    modlib::AxesRecord axes{};   // top X takes the lower X scale
    DeviceBox page;              // the page box, shrunk as the layout goes on
    DeviceBox title_box;         // the box the titles stand in
    DeviceBox frame;             // the box the axis lines run along
    PlotArea plot;
    DeviceBox inner;             // the inner clip box
    AxisScale scales[kAxes];
    AxisMap maps[kAxes];
    ValueMeasure values[kAxes];
    int legend_x = 0, legend_y = 0;
    int value_size = 0, value_colour = 1;  // of every axis's values and of the legend
};

Picture& picture();

// The axis group of a record byte 50: 0 the left Y axis, anything else the right one.
inline int y_axis_of(uint8_t y_scale) { return y_scale == 0 ? modlib::kLeftY : modlib::kRightY; }

// A legend text's characters (at most 10) without its trailing blanks: a text of blanks
// names nothing.
constexpr int kLegendTextRoom = 10;
int legend_text_length(const char* text);
// The widest of the two legend texts of a plot, in characters.
int legend_length(const modlib::PlotRecord& plot);
// The text of a title, label or legend slot: at most `room` characters up to a NUL.
int text_length(const char* text, int room);

}  // namespace graph_draw
