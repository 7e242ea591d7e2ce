// Inside the graphics kit: what a device is (its coordinate space, information words and
// size ranges), the attributes in force on an open workstation, and the output side that
// each device kind has (the display's raster, PostScript, HP-GL/2, CGM, the call record).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/gfx_kit.h"

namespace host {

enum class DeviceKind : uint8_t { kDisplay, kPrinter, kPlotter, kMetafile };
constexpr int kDeviceKinds = 4;

struct DeviceProfile {
    DeviceKind kind = DeviceKind::kDisplay;
    int16_t largest_x = 0, largest_y = 0;
    int16_t pixels_x = 0, pixels_y = 0;
    int16_t colours = kCgiColours;
    int16_t line_width_min = 1, line_width_max = 1;
    int16_t marker_height_min = 1, marker_height_max = 1;
    int16_t char_height_min = 1;  // devices without pixels: the smallest capitals
    // Device units per text layout unit: text on the display is laid out in whole pixels.
    int16_t unit_x = 1, unit_y = 1;
    bool whole_pixels = false;
};

// The profile of a device kind; `portrait` turns the printer's and plotter's page upright.
DeviceProfile device_profile(DeviceKind kind, bool portrait);
void fill_workstation_info(const DeviceProfile& profile, WorkstationInfo& info);

// Text measures in layout units (pixels on the display, device units elsewhere): every
// character takes a cell of cell_width by 2 * cell_width; the base line lies `descent`
// above the cell's bottom and the capitals reach `char_height` above it.
struct TextMetrics {
    double cell_width = 0, cell_height = 0, char_height = 0, descent = 0;
};
// The display's narrowest character cell in pixels (twice as high as wide).
constexpr int kDisplaySmallestCellWidth = 8;
TextMetrics text_metrics(const DeviceProfile& profile, int16_t height);
CgiCharacterSize character_size(const DeviceProfile& profile, const TextMetrics& metrics);
void font_dimensions(const DeviceProfile& profile, const TextMetrics& metrics,
                     int16_t answer[kCgiFontDimensionWords]);

// Where a text of `length` characters goes: its box (device units) and, in layout units
// relative to the anchor, the offsets of the box's start along the text and of its bottom
// across it.
struct TextPlacement {
    CgiTextExtent extent;
    CgiPoint anchor;
    double along = 0, across = 0;  // box start and bottom, layout units, text's own axes
};
TextPlacement place_text(const DeviceProfile& profile, const TextMetrics& metrics,
                         int quarter_turns, int horizontal, int vertical, CgiPoint anchor,
                         int length);
// Devices without pixels: where the text's base line starts, in device units.
void text_baseline_start(const TextPlacement& place, const TextMetrics& metrics,
                         int quarter_turns, double& x, double& y);

struct LineAttributes {
    int16_t type = 1, width = 1, colour = 1;
};
struct MarkerAttributes {
    int16_t type = 3, height = 1, colour = 1;
};
struct FillAttributes {
    int16_t interior = kInteriorHollow, pattern = 1, colour = 1;
};
struct TextAttributes {
    TextMetrics metrics;
    int16_t height = 1;  // as set, device units
    int16_t colour = 1, quarter_turns = 0;
    int16_t horizontal = kAlignLeft, vertical = kAlignBase;
};

class GfxOutput;

struct Workstation {
    DeviceProfile profile;
    LineAttributes line;
    MarkerAttributes marker;
    FillAttributes fill;
    TextAttributes text;
    int16_t background = 0;
    int16_t writing_mode = kModeReplace;
    int16_t copy_mode = kCopyReplace;
    CgiBox clip;  // x1 <= x2, y1 <= y2, within the device
    bool cursor_shown = false;
    CgiPoint cursor_at;
    int16_t cursor_form = kCursorCross;
    bool recording = false;  // every call goes to the output's record as a line
    std::unique_ptr<GfxOutput> output;
};

// The output side of a workstation. The attributes come from the workstation at each
// primitive; coordinates are checked by the caller (any 16-bit value may come).
class GfxOutput {
public:
    virtual ~GfxOutput() = default;

    virtual void clear(const Workstation& ws) = 0;
    virtual void polyline(const Workstation& ws, const CgiPoint* points, int count) = 0;
    virtual void polymarker(const Workstation& ws, const CgiPoint* points, int count) = 0;
    virtual void fill_area(const Workstation& ws, const CgiPoint* points, int count) = 0;
    // `text` holds code page 437 characters.
    virtual int16_t text(const Workstation& ws, const TextPlacement& place,
                         const std::string& text) = 0;
    // Writes what was drawn: 0 or an error code.
    virtual int16_t finish(const Workstation& ws) = 0;
    // One line of the call record (recording workstations only).
    virtual void note(const std::string& line);

    // The display's own operations.
    virtual int16_t graphics_mode(bool on);
    virtual int16_t cursor(bool shown, CgiPoint at, int16_t form);
    virtual int16_t allocate_area(const Workstation& ws, const CgiBox& box, int16_t& area);
    virtual int16_t free_area(int16_t area);
    virtual int16_t select_target(int16_t area);
    virtual int16_t copy_pixels(const Workstation& ws, int16_t source, const CgiBox& box,
                                CgiPoint to);
};

std::unique_ptr<GfxOutput> make_display_output();
// Each checks that its target can be written; nullptr and `error` when not.
std::unique_ptr<GfxOutput> make_postscript_output(bool portrait, int16_t& error);
// The file is written when the workstation closes.
std::unique_ptr<GfxOutput> make_hpgl_output(const std::string& file);
std::unique_ptr<GfxOutput> make_cgm_output(const std::string& file);
// Stands in for any device: nothing is drawn, pixel areas are only numbered, and the
// call lines are appended to the file `path`.
std::unique_ptr<GfxOutput> make_record_output(const std::string& path, int16_t& error);

}  // namespace host
