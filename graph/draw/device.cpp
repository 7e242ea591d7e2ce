// The device layer: workstation, page box and size tables, attributes and primitives.
#include "graph/draw/device.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graph/draw/page_box.h"
#include "host/interrupts.h"

namespace graph_draw {

// Drives one graphics workstation through a single global state. prepare_device opens the device,
// derives its page and size tables and clears it; this comes before the style setters, which look
// up sizes in those tables. Setters pass attributes to the kit and keep those needed later, and
// primitives narrow coordinates to 16 bits before drawing. The first recorded error stays in the
// state and makes later setters and primitives return early, so callers can draw on without
// testing each call.
const char* const DeviceNameList[kDevices] = {"DISPLAY ", "PRINTER ", "PLOTTER ", "METAFIL "};

namespace {

constexpr int16_t kMeasureHeight = 2000;
constexpr int16_t kFallbackCharHeight = 2000, kFallbackRestHeight = 750;
constexpr int kWritingMode = host::kModeReplace;
constexpr int kTwoColours = 2;
constexpr int kBlackOnPaper = 1;
constexpr int kFormattedTextBytes = 144;

DeviceState g_state;

int size_index(int index) { return std::clamp(index, 0, kSizeSteps - 1); }

bool open_device(int device) {
    DeviceState& s = g_state;
    host::CgiOpenRequest request;
    request.device_name = DeviceNameList[device];
    if (!kit_ok(host::cgi_open_workstation(request, s.handle, s.info))) return false;
    // Marked open before graphics mode is entered, so that if entering fails, close_device still
    // closes the workstation.
    s.open = true;
    s.device = device;
    if (device == kDisplay && !kit_ok(host::cgi_enter_graphics_mode(s.handle))) return false;
    return true;
}

// The line attributes in the kit, without remembering them.
void send_line(const LineStyle& line) {
    DeviceState& s = g_state;
    if (device_failed()) return;
    // Record styles count from 0 and the kit's line types from 1. The chain stops at the first
    // call that fails.
    kit_ok(host::cgi_line_type(s.handle, int16_t(line.style + 1))) &&
        kit_ok(host::cgi_line_width(s.handle, s.sizes.line_width[size_index(line.width_index)])) &&
        kit_ok(host::cgi_line_colour(s.handle, int16_t(line.colour)));
}

// Character heights by size index as the device answers them.
bool fill_text_tables(double per_point) {
    DeviceState& s = g_state;
    host::CgiCharacterSize set;
    if (!kit_ok(host::cgi_character_height(s.handle, kMeasureHeight, set))) return false;
    int16_t answer[host::kCgiFontDimensionWords] = {};
    double char_height = kFallbackCharHeight, rest = kFallbackRestHeight;
    // The font dimensions just asked for belong to kMeasureHeight, set above. This call bypasses
    // kit_ok on purpose of its result: a device that can't answer, or answers a sum of zero or
    // less, leaves the fallback sizes in use and the picture goes on.
    if (host::cgi_inquire(s.handle, host::kCgiInquireFontDimensions, answer) == 0 &&
        answer[1] + answer[7] > 0) {
        char_height = answer[1];
        rest = answer[7];
    }
    // A nominal point size covers the character height plus the rest, and k keeps only the
    // character's share. With the fallbacks that share is 2000 / 2750, about 0.727, so at 35 units
    // per point a 14 point text asks for about 356 units.
    const double k = char_height / (char_height + rest) * per_point;
    for (int i = 0; i < kSizeSteps; ++i) {
        double height = std::clamp(whole(TextPointSizes[i] * k), 1.0, 32767.0);
        if (!kit_ok(host::cgi_character_height(s.handle, int16_t(height), set))) return false;
        // The tables hold what the kit answered, which can differ from the height asked for;
        // layout must use these figures to match the drawn text.
        s.sizes.char_height[i] = set.char_height;
        s.sizes.cell_width[i] = set.cell_width;
        s.sizes.cell_height[i] = set.cell_height;
    }
    return true;
}

bool derive_page(int device, const modlib::GraphContext& context) {
    DeviceState& s = g_state;
    PageFit fit = whole_device(s.info);
    // Only the printer and the plotter fit their page to the output options; the display and the
    // metafile take the whole device.
    if (device == kPrinter || device == kPlotter) {
        auto* options = host::resolve_as<modlib::OutputOptions>(context.output_options);
        if (!fit_page_box(s.info, options, fit)) {
            fail_drawing(kUnusableOutputOptions);
            return false;
        }
    }
    s.page = fit.box;
    s.page_width = fit.page_width;
    s.page_height = fit.page_height;
    return true;
}

}  // namespace

DeviceState& device_state() { return g_state; }

void fail_drawing(int code) {
    // Later failures are often consequences of the first, so they must not overwrite its code.
    if (g_state.error == 0) g_state.error = code;
}

void device_fail() { fail_drawing(host::cgi_last_error()); }

bool kit_ok(int16_t rc) {
    if (rc == 0) return true;
    device_fail();
    return false;
}

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and
// throw the point to the opposite side.
int16_t to_coordinate(long value) { return int16_t(std::clamp(value, -32768L, 32767L)); }

bool select_device(int device) {
    DeviceState& s = g_state;
    if (s.open && s.device == device) return true;
    // The state describes one workstation only, so the old one must be closed before open_device
    // overwrites its handle.
    if (s.open && !close_device()) return false;
    if (!open_device(device)) return false;
    const int16_t* w = s.info.words;
    s.x_pixel = host::checked_divide(w[host::kInfoLargestX], w[host::kInfoPixelsX]);
    s.y_pixel = host::checked_divide(w[host::kInfoLargestY], w[host::kInfoPixelsY]);
    s.colour = w[host::kInfoColours] != kTwoColours;
    return true;
}

bool prepare_device(int device, const modlib::GraphContext& context) {
    DeviceState& s = g_state;
    // An error kept from earlier drawing also stops the preparation, before any device is opened.
    if (device_failed() || !select_device(device)) return false;
    s.largest_x = s.info.words[host::kInfoLargestX];
    s.largest_y = s.info.words[host::kInfoLargestY];
    s.clip = {0, 0, int16_t(s.largest_x), int16_t(s.largest_y)};
    if (!derive_page(device, context)) return false;
    // Needs the page width that derive_page has just stored, and both the line and marker tables
    // and the text tables are scaled by it.
    const double per_point = units_per_point(s.info, s.page_width);
    fill_line_and_marker_tables(s.info, per_point, s.sizes);
    if (!fill_text_tables(per_point)) return false;
    // The symbol box is four character cells of the smallest text size wide and one high, so the
    // text tables must be filled first.
    s.symbol_width = 4 * s.sizes.cell_width[0];
    s.symbol_height = s.sizes.cell_height[0];
    host::cgi_writing_mode(s.handle, kWritingMode);
    clear_device(context.background_colour);
    return !device_failed();
}

bool close_device() {
    DeviceState& s = g_state;
    if (!s.open) return true;
    if (s.device == kDisplay) host::cgi_return_to_text_mode(s.handle);
    // Cleared before the close call, so a failed close is not tried again on the same handle.
    s.open = false;
    return kit_ok(host::cgi_close_workstation(s.handle));
}

void leave_graphics() {
    DeviceState& s = g_state;
    // Only the screen mode is restored; the workstation stays open and its state is left as it
    // was.
    if (s.open && s.device == kDisplay) host::cgi_return_to_text_mode(s.handle);
}

bool on_paper() { return g_state.device != kDisplay; }

int frame_ink(int colour) { return on_paper() ? kBlackOnPaper : colour; }

void clear_device(int colour) {
    if (device_failed()) return;
    set_background_colour(colour);
    host::cgi_clear_workstation(g_state.handle);
}

void set_background_colour(int colour) {
    DeviceState& s = g_state;
    // Paper takes 0 whatever is asked. A two-colour display keeps 1 and turns every other colour,
    // such as 7, into 0.
    if (on_paper()) colour = 0;
    else if (!s.colour) colour = colour == 1 ? 1 : 0;
    // Starts as the present background, so the state keeps its old value if the call stores no
    // answer.
    int16_t in_force = int16_t(s.background);
    host::cgi_background_colour(s.handle, int16_t(std::clamp(colour, -1, 255)), in_force);
    s.background = in_force;
}

void set_line_style(int style, int width_index, int colour) {
    set_line_attributes(LineStyle{style, width_index, colour});
}

void set_line_attributes(const LineStyle& line) {
    // Remembered apart from sending, so that restore_line_attributes can bring this style back
    // after draw_bar or draw_outline has sent its own.
    g_state.line = line;
    send_line(line);
}

void restore_line_attributes() { send_line(g_state.line); }

void set_marker_style(int type, int size_index_, int colour) {
    DeviceState& s = g_state;
    if (device_failed()) return;
    // Types 0 to 5 go to the kit as 1 to 6; a negative type or one from kMarkerNone up only sets
    // the flag that the marker primitives test.
    s.markers_off = type < 0 || type >= kMarkerNone;
    if (!s.markers_off && !kit_ok(host::cgi_marker_type(s.handle, int16_t(type + 1)))) return;
    kit_ok(host::cgi_marker_height(s.handle, s.sizes.marker_height[size_index(size_index_)])) &&
        kit_ok(host::cgi_marker_colour(s.handle, int16_t(colour)));
}

void set_fill_style(int interior, int colour) {
    DeviceState& s = g_state;
    if (device_failed()) return;
    // An interior of 0 or less is still filled, solid in the background colour, so it covers what
    // was drawn beneath it.
    if (interior <= 0) {
        host::cgi_fill_interior(s.handle, host::kInteriorSolid);
        colour = s.background;
    } else if (interior == 1) {
        host::cgi_fill_interior(s.handle, host::kInteriorSolid);
    } else {
        host::cgi_fill_interior(s.handle, host::kInteriorPattern);
        // Patterns start at interior 2, which is style index 1; interior 5 gives index 4.
        host::cgi_fill_style_index(s.handle, int16_t(std::min(interior - 1, 255)));
        // With two colours a pattern shows only in the one that differs from the background.
        if (!s.colour) colour = s.background == 0 ? 1 : 0;
    }
    s.fill_interior = interior;
    // Kept because draw_bar and draw_outline draw their edges in this colour.
    s.fill_colour = colour;
    kit_ok(host::cgi_fill_colour(s.handle, int16_t(colour)));
}

void set_text_style(int rotation, int size, int colour) {
    DeviceState& s = g_state;
    if (device_failed()) return;
    host::CgiCharacterSize set;
    // Rotation is sent in tenths of a degree and wraps at four quarter turns: 3 gives 2700, and 5
    // gives 900 like 1.
    kit_ok(host::cgi_character_height(s.handle, s.sizes.char_height[size_index(size)], set)) &&
        kit_ok(host::cgi_text_colour(s.handle, int16_t(frame_ink(colour)))) &&
        kit_ok(host::cgi_text_rotation(s.handle, int16_t(900 * (rotation & 3))));
}

void set_text_alignment(int horizontal, int vertical) {
    if (device_failed()) return;
    kit_ok(host::cgi_text_alignment(g_state.handle, int16_t(horizontal), int16_t(vertical)));
}

void apply_text_style(const TextStyle& style) {
    set_text_style(style.rotation, style.size, style.colour);
    set_text_alignment(style.horizontal, style.vertical);
}

void set_clip(int x1, int y1, int x2, int y2) {
    DeviceState& s = g_state;
    if (device_failed()) return;
    s.clip = {to_coordinate(x1), to_coordinate(y1), to_coordinate(x2), to_coordinate(y2)};
    kit_ok(host::cgi_clip_rectangle(s.handle, s.clip));
}

void clip_to_device() { set_clip(0, 0, g_state.largest_x, g_state.largest_y); }

void draw_polyline(int n, const host::CgiPoint* points) {
    if (device_failed() || n < 2) return;
    // Points past kCgiMaxPoints are not drawn, so a longer line has to be split by the caller into
    // pieces that share their end points.
    host::cgi_polyline(g_state.handle, int16_t(std::min(n, host::kCgiMaxPoints)), points);
}

void draw_line(int x1, int y1, int x2, int y2) {
    const host::CgiPoint line[2] = {device_point(x1, y1), device_point(x2, y2)};
    draw_polyline(2, line);
}

void draw_rectangle(int x1, int y1, int x2, int y2) {
    // The fifth point repeats the first, since a polyline does not close itself.
    const host::CgiPoint ring[5] = {device_point(x1, y1), device_point(x1, y2),
                                    device_point(x2, y2), device_point(x2, y1),
                                    device_point(x1, y1)};
    draw_polyline(5, ring);
}

void draw_bar(int x1, int y1, int x2, int y2) {
    DeviceState& s = g_state;
    if (device_failed()) return;
    const host::CgiBox box{to_coordinate(x1), to_coordinate(y1), to_coordinate(x2),
                           to_coordinate(y2)};
    host::cgi_bar(s.handle, box);
    // The edge goes out through send_line, not set_line_attributes, so the caller's line style
    // stays remembered for the restore below.
    send_line(LineStyle{0, 0, s.fill_colour});
    draw_rectangle(x1, y1, x2, y2);
    restore_line_attributes();
}

void draw_outline(int n, const host::CgiPoint* points) {
    if (device_failed()) return;
    send_line(LineStyle{0, 0, g_state.fill_colour});
    // Draws the points as given; the ring closes only if the caller repeats the first point at the
    // end.
    draw_polyline(n, points);
    restore_line_attributes();
}

void draw_marker(int x, int y) {
    if (device_failed() || g_state.markers_off) return;
    const host::CgiPoint at = device_point(x, y);
    kit_ok(host::cgi_polymarker(g_state.handle, 1, &at));
}

void draw_markers(int n, const host::CgiPoint* points) {
    if (device_failed() || g_state.markers_off || n < 1) return;
    host::cgi_polymarker(g_state.handle, int16_t(std::min(n, host::kCgiMaxPoints)), points);
}

void draw_text(int x, int y, const char* text) {
    // A null or empty text is no error: nothing is drawn and the picture goes on.
    if (device_failed() || !text || !*text) return;
    kit_ok(host::cgi_text(g_state.handle, to_coordinate(x), to_coordinate(y), text));
}

void draw_text_format(int x, int y, const char* format, ...) {
    char text[kFormattedTextBytes];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    draw_text(x, y, text);
}

void draw_point_set(bool markers, bool lines, bool fill, int n, const host::CgiPoint* points) {
    if (device_failed() || n < 4) return;
    // The last three points only close the fill area. With n = 10 the fill takes all 10 and the
    // line and markers take 7; with n = 4 a single point remains, which can carry a marker but
    // neither line nor fill.
    if (fill && n - 3 >= 2) host::cgi_fill_area(g_state.handle, int16_t(n), points);
    if (lines) draw_polyline(n - 3, points);
    if (markers) draw_markers(n - 3, points);
}

}  // namespace graph_draw
