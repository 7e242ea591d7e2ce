// The drawing interface of the graphics driver kit (its loader is cgi_loader.h): workstations
// opened by device name, their information words, line, marker, fill and text attributes,
// polylines, markers, fill areas, bars and text with its extent, clipping, colour indices,
// and on the display the graphics mode, the graphics cursor, off-screen pixel areas and the
// writing and copy modes. Every call returns 0 or a negative error code; the kit keeps the
// last error code (cgi_last_error).
//
// Devices: "DISPLAY " a 640 by 480 raster of 16 colours shown on the terminal; "PRINTER "
// PostScript to the print spool; "PLOTTER " HP-GL/2 to the file QRX_PLOTTER_FILE (default
// "qrx_plot.hpgl"); "METAFIL " a binary CGM file named by METAOUTPUT (default
// "metafile.cgm"). ORIENTATION=portrait turns the printer's and the plotter's page upright
// (landscape otherwise). With QRX_GFX_RECORD=FILE every workstation only records: each call
// is appended to FILE as one line, and nothing is drawn (for tests that compare call lists).
//
// Coordinates are device coordinates, 0 to the largest x and y of the workstation, y growing
// upwards. Colour index 0 is the background: black on the display, the paper's white on the
// others; 1 is white on the display and black on paper; 2-15 red, green, blue, yellow, cyan,
// magenta, dark grey, light grey, light red, light green, light blue, brown, light cyan,
// light magenta; on paper each is a dark hue that reads on white (yellow a dark ochre, the
// light colours deeper forms of their hue).
#pragma once

#include <cstdint>
#include <string>

namespace host {

// Error codes.
constexpr int16_t kCgiDeviceNotCapable = -5000;      // an inquiry the device cannot answer
constexpr int16_t kCgiDiskFull = -3098;              // the output file's disk is full
constexpr int16_t kCgiInternalError = -3097;         // the output file cannot be written
constexpr int16_t kCgiUnableToLocateDriver = -3090;  // the display's font is missing
constexpr int16_t kCgiUnableToDetermineDriver = -3089;  // no device of that name
constexpr int16_t kCgiDriverAlreadyOpen = -3086;     // that device is open already
constexpr int16_t kCgiInsufficientWorkspace = -3008; // pixel-area memory used up
constexpr int16_t kCgiPrinterNotReady = -3006;       // the print spool cannot be opened
constexpr int16_t kCgiIncompatible = -3004;          // an open request of another form
constexpr int16_t kCgiInvalidRange = -3001;          // an argument out of range, a bad handle
constexpr int16_t kCgiIncapable = -3000;             // the device cannot do the operation

// Limits.
constexpr int kCgiMaxPoints = 8192;      // points of one polyline, marker set or fill area
constexpr int kCgiMaxTextLength = 254;   // characters of one text
constexpr int kCgiColours = 16;
constexpr int kCgiMaxPixelAreas = 32;

struct CgiPoint {
    int16_t x = 0, y = 0;
};

// A rectangle by two corners, in either order.
struct CgiBox {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Open request words: 0 the request form (1), 1 line type, 2 line colour, 3 marker type,
// 4 marker colour, 5 text font (1), 6 text colour, 7 fill interior, 8 fill style index
// (0 when the interior has none), 9 fill colour, 10 coordinates (1: y grows upwards).
constexpr int kCgiOpenWords = 11;
struct CgiOpenRequest {
    int16_t words[kCgiOpenWords] = {1, 1, 1, 3, 1, 1, 1, 0, 0, 1, 1};
    const char* device_name = nullptr;  // "DISPLAY ", "PRINTER ", "PLOTTER ", "METAFIL "
};

// Information words of an open workstation (those not named here are 0).
constexpr int kCgiInfoWords = 66;
enum CgiInfoWord : int {
    kInfoPixelsX = 0,        // pixels across
    kInfoPixelsY = 1,        // pixels up
    kInfoColours = 13,       // colour indices (2: a two-colour device)
    kInfoLargestX = 51,      // largest device coordinates
    kInfoLargestY = 52,
    kInfoLineWidthMin = 62,  // line widths, device units
    kInfoLineWidthMax = 63,
    kInfoMarkerHeightMin = 64,  // marker heights, device units
    kInfoMarkerHeightMax = 65,
};
struct WorkstationInfo {
    int16_t words[kCgiInfoWords] = {};
};
static_assert(sizeof(WorkstationInfo) == 2 * kCgiInfoWords);

// Line types: 1 solid, 2 dashed, 3 dotted, 4 dash-dot, 5 medium dashes, 6 dash-dot-dot,
// 7 short dashes. Marker types: 1 dot, 2 plus, 3 asterisk, 4 circle, 5 diagonal cross,
// 6 diamond. Fill interiors: 0 hollow (the outline in the fill colour), 1 solid, 2 pattern;
// patterns (style index) 1 horizontal lines, 2 vertical lines, 3 rising diagonals,
// 4 falling diagonals, 5 square grid, 6 diagonal grid.
constexpr int kCgiLineTypes = 7;
constexpr int kCgiMarkerTypes = 6;
constexpr int kCgiPatterns = 6;
enum CgiInterior : int16_t { kInteriorHollow = 0, kInteriorSolid = 1, kInteriorPattern = 2 };

// Text alignment. Horizontal: the anchor at the text's left end, middle or right end.
// Vertical: the anchor on the base line, at the middle of the character cell, at the top
// of the capitals, at the bottom or at the top of the cell.
enum CgiHorizontal : int16_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
enum CgiVertical : int16_t {
    kAlignBase = 0, kAlignHalf = 1, kAlignCap = 2, kAlignBottom = 3, kAlignTop = 4
};

// Writing modes: replace (text stands on its cells in the background colour, patterns fill
// their gaps with it), transparent (only the strokes), exclusive or (the colour index is
// combined with the pixel's; on paper as replace).
enum CgiWritingMode : int16_t { kModeXor = 1, kModeReplace = 4, kModeTransparent = 16 };
// Raster copy modes.
enum CgiCopyMode : int16_t { kCopyReplace = 0, kCopyXor = 1 };
// Graphics cursor forms: a small cross, a cross-hair over the whole screen, a small square,
// a corner that opens to the upper right.
enum CgiCursorForm : int16_t {
    kCursorCross = 0, kCursorCrossHair = 1, kCursorSquare = 2, kCursorCorner = 3
};

// What a character height actually set, in device units.
struct CgiCharacterSize {
    int16_t char_width = 0, char_height = 0, cell_width = 0, cell_height = 0;
};

// The box of a text: corners 0 to 3 in the text's own direction (the start and the end of
// its bottom edge, then the end and the start of its top edge), each with a flag that is 1
// when the corner lies on the device.
struct CgiTextExtent {
    CgiPoint corners[4];
    int16_t on_device[4] = {};
};

// The inquiry of the current font's dimensions, 8 words: 0 character width, 1 character
// height (base line to the top of the capitals), 2 cell width, 3 cell height, 4 base line to
// the top of the cell, 5 bottom of the cell to the base line, 6 the room above the capitals,
// 7 the cell height less the character height.
constexpr int16_t kCgiInquireFontDimensions = 11;
constexpr int kCgiFontDimensionWords = 8;

// Workstations.
int16_t cgi_open_workstation(const CgiOpenRequest& request, int16_t& handle,
                             WorkstationInfo& info);
// Writes the picture out (printer, plotter, metafile) and closes; the display leaves
// graphics mode first. A write that fails asks the critical-error handler (a device error
// for the printer, a write fault on drive C for the files), which may retry it.
int16_t cgi_close_workstation(int16_t handle);
// The file that the output of a device (by its name, as cgi_open_workstation takes it)
// lands in: the printer's spool file (none when a command takes the printer's output), the
// plotter's HP-GL file, the metafile; empty for the display and for a name of no device.
std::string device_output_file(const char* device_name);
// The display: the screen in the background colour. The others: a new page or picture
// (when the current one has anything on it) in the background colour.
int16_t cgi_clear_workstation(int16_t handle);
int16_t cgi_enter_graphics_mode(int16_t handle);
int16_t cgi_return_to_text_mode(int16_t handle);

// Graphics cursor (display).
int16_t cgi_place_graphics_cursor(int16_t handle, int16_t x, int16_t y);
int16_t cgi_remove_graphics_cursor(int16_t handle);
int16_t cgi_graphics_cursor_form(int16_t handle, int16_t form);

// Primitives. Polylines take 2 or more points, fill areas 3 or more (closed and filled by
// the even-odd rule), marker sets 1 or more.
int16_t cgi_polyline(int16_t handle, int16_t count, const CgiPoint* points);
int16_t cgi_polymarker(int16_t handle, int16_t count, const CgiPoint* points);
int16_t cgi_fill_area(int16_t handle, int16_t count, const CgiPoint* points);
// A filled rectangle in the fill attributes.
int16_t cgi_bar(int16_t handle, const CgiBox& box);
// A zero-ended text of code page 437 characters at the anchor.
int16_t cgi_text(int16_t handle, int16_t x, int16_t y, const char* text);
int16_t cgi_text_extent(int16_t handle, int16_t x, int16_t y, const char* text,
                        CgiTextExtent& extent);

// Text attributes. A character height is the nearest the device has (the display's text
// keeps whole pixels and at least 8 by 16 pixel cells); a rotation in tenths of a degree
// counter-clockwise goes to the nearest quarter turn.
int16_t cgi_character_height(int16_t handle, int16_t height, CgiCharacterSize& set);
int16_t cgi_text_rotation(int16_t handle, int16_t tenths);
int16_t cgi_text_colour(int16_t handle, int16_t colour);
int16_t cgi_text_alignment(int16_t handle, int16_t horizontal, int16_t vertical);
// Inquiries: kCgiInquireFontDimensions fills kCgiFontDimensionWords words.
int16_t cgi_inquire(int16_t handle, int16_t code, int16_t* answer);

// Line and marker attributes; widths and heights in device units, kept within the
// device's range.
int16_t cgi_line_type(int16_t handle, int16_t type);
int16_t cgi_line_width(int16_t handle, int16_t width);
int16_t cgi_line_colour(int16_t handle, int16_t colour);
int16_t cgi_marker_type(int16_t handle, int16_t type);
int16_t cgi_marker_height(int16_t handle, int16_t height);
int16_t cgi_marker_colour(int16_t handle, int16_t colour);

// Fill attributes.
int16_t cgi_fill_interior(int16_t handle, int16_t interior);
int16_t cgi_fill_style_index(int16_t handle, int16_t pattern);
int16_t cgi_fill_colour(int16_t handle, int16_t colour);

// Modes and colours.
int16_t cgi_writing_mode(int16_t handle, int16_t mode);
// Sets the background colour, or with -1 only asks; `in_force` gets the colour in force.
int16_t cgi_background_colour(int16_t handle, int16_t colour, int16_t& in_force);
int16_t cgi_raster_copy_mode(int16_t handle, int16_t mode);
// Primitives outside the rectangle are cut off (always within the device).
int16_t cgi_clip_rectangle(int16_t handle, const CgiBox& box);

// Off-screen pixel areas (display). An area holds the pixels of a rectangle of the screen
// and keeps the screen's coordinates: drawing into it, or copying to and from it, uses the
// same device coordinates as the screen. Area 0 is the screen itself.
int16_t cgi_allocate_pixel_area(int16_t handle, const CgiBox& box, int16_t& area);
int16_t cgi_free_pixel_area(int16_t handle, int16_t area);
int16_t cgi_select_drawing_target(int16_t handle, int16_t area);
// Copies the pixels of `box` in the source (an area, or 0 the screen) to the drawing
// target so that the box's lower left corner lands at (x, y), in the raster copy mode.
int16_t cgi_copy_pixels(int16_t handle, int16_t source, const CgiBox& box, int16_t x,
                        int16_t y);

// The last error code any call returned (0 when none failed yet).
int16_t cgi_last_error();

}  // namespace host
