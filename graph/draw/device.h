// The viewer's one device layer over the graphics kit: the workstation of the device that is
// drawn on, its page box and size tables, the attributes in force, and the primitives that
// the drawing uses. The first failure of a checked kit call is kept (`device_fail`,
// `device_error`); after it every primitive does nothing, so that a picture ends at its
// first fault.
#pragma once

#include <array>
#include <cstdint>

#include "host/gfx_kit.h"
#include "modlib/core/graph/graph_records.h"

namespace graph_draw {

// Devices by number, and their names in the drivers' configuration.
enum DeviceNumber : int { kDisplay = 0, kPrinter = 1, kPlotter = 2, kMetafile = 3 };
constexpr int kDevices = 4;
extern const char* const DeviceNameList[kDevices];

constexpr int kSizeSteps = 10;  // size indices 0-9 of lines, markers and texts
constexpr int kMarkerNone = 6;  // a plot's marker type that draws no marker

// Text-screen colour 0-15 -> device colour index.
constexpr uint8_t ColourIndexMap[16] = {0, 4, 3, 6, 2, 7, 13, 9, 8, 12, 11, 14, 10, 15, 5, 1};
// A text attribute's two nibbles (foreground low, background high) as device colours.
constexpr uint8_t device_colours_of(uint8_t attribute) {
    return uint8_t(ColourIndexMap[attribute & 15] | ColourIndexMap[attribute >> 4] << 4);
}

// The nominal text sizes in points, by size index.
constexpr double TextPointSizes[kSizeSteps] = {5, 7, 9, 11, 14, 18, 24, 36, 52, 72};

// Sizes of one device in device units, by size index: the widths of lines, the heights of
// markers, and for texts the character height and the cell that the kit answers for it.
using LineWidthTable = std::array<int16_t, kSizeSteps>;
using MarkerHeightTable = std::array<int16_t, kSizeSteps>;
using CharHeightTable = std::array<int16_t, kSizeSteps>;
using CellWidthTable = std::array<int16_t, kSizeSteps>;
using CellHeightTable = std::array<int16_t, kSizeSteps>;
struct SizeTables {
    LineWidthTable line_width{};
    MarkerHeightTable marker_height{};
    CharHeightTable char_height{};
    CellWidthTable cell_width{};
    CellHeightTable cell_height{};
};

// A rectangle of device coordinates, y growing upwards.
struct DeviceBox {
    int left = 0, bottom = 0, right = 0, top = 0;
};

// The 7 bytes of a text's style in titles and labels.
struct [[gnu::packed]] TextStyle {
    uint8_t unused[2];
    uint8_t colour;
    uint8_t size;
    uint8_t rotation;    // quarter turns counter-clockwise
    uint8_t horizontal;  // kit alignment codes
    uint8_t vertical;
};
static_assert(sizeof(TextStyle) == 7);

struct LineStyle {
    int style = 0, width_index = 0, colour = 1;
};

struct DeviceState {
    bool open = false;
    int device = kDisplay;
    int16_t handle = 0;
    host::WorkstationInfo info;
    int x_pixel = 1, y_pixel = 1;  // device units per pixel
    bool colour = true;
    int largest_x = 0, largest_y = 0;
    DeviceBox page;
    double page_width = 1, page_height = 1;
    SizeTables sizes;
    int symbol_width = 0, symbol_height = 0;  // the legend's symbol box
    // Attributes in force.
    LineStyle line, saved_line;
    int fill_interior = 1, fill_colour = 1;
    int background = 0;
    bool markers_off = false;  // the marker type in force draws nothing
    host::CgiBox clip;
    // The first failure: a kit error code (negative) or a drawing error; 0 none.
    int error = 0;
};

DeviceState& device_state();
inline int device_error() { return device_state().error; }
inline bool device_failed() { return device_state().error != 0; }
// Keeps the first failure.
void fail_drawing(int code);
// A checked kit call failed: the picture ends with the kit's last error code, which
// draw_graph returns and the viewer ends with (state 9, exit code 1).
void device_fail();
// A checked kit call: false, after device_fail, when it failed.
bool kit_ok(int16_t rc);

// Opens the device unless it is the one open; another open device is closed first.
bool select_device(int device);
// Selects the device, derives its page box (error 998 for unusable output options on the
// printer and the plotter) and size tables, sets the writing mode and clears the device
// to the context's background colour.
bool prepare_device(int device, const modlib::GraphContext& context);
// The display first returns to text mode; the workstation is closed (and its file written).
bool close_device();
// The exit path: the display back in text mode when it is open.
void leave_graphics();

// Paper (the printer, the plotter, the metafile) is white: there a chart's background is the
// paper's, and its texts, axes and frame are printed black (`frame_ink`); the display keeps
// the chart's own colours.
bool on_paper();
int frame_ink(int colour);

void clear_device(int colour);
// On paper the background is always the paper's (0).
void set_background_colour(int colour);

// Style indices as the records hold them; size indices outside 0-9 are held to that range.
void set_line_style(int style, int width_index, int colour);
void set_line_attributes(const LineStyle& line);  // the same, from a record
void restore_line_attributes();
void set_marker_style(int type, int size_index, int colour);
void set_fill_style(int interior, int colour);
// Texts on paper are black whatever their colour.
void set_text_style(int rotation, int size_index, int colour);
void set_text_alignment(int horizontal, int vertical);
void apply_text_style(const TextStyle& style);
void set_clip(int x1, int y1, int x2, int y2);
void clip_to_device();

void draw_line(int x1, int y1, int x2, int y2);
void draw_rectangle(int x1, int y1, int x2, int y2);
void draw_bar(int x1, int y1, int x2, int y2);
void draw_outline(int n, const host::CgiPoint* points);
void draw_marker(int x, int y);
void draw_markers(int n, const host::CgiPoint* points);
void draw_polyline(int n, const host::CgiPoint* points);
void draw_text(int x, int y, const char* text);
// The text that the printf format makes of the values (at most 143 characters) at the point.
[[gnu::format(printf, 3, 4)]] void draw_text_format(int x, int y, const char* format, ...);
// Only when n >= 4: the fill area of all n points, the polyline through the first n - 3
// and markers on them, as asked (the caller appends three closing points for the fill).
void draw_point_set(bool markers, bool lines, bool fill, int n, const host::CgiPoint* points);

// A device coordinate as the kit takes it.
int16_t to_coordinate(long value);
inline host::CgiPoint device_point(long x, long y) { return {to_coordinate(x), to_coordinate(y)}; }

}  // namespace graph_draw
