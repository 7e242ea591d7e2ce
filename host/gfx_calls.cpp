// The kit's calls: the open workstations (one per device), the checks of every argument,
// the last error code, the call record, and the hand-over to the device's output side.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/environment.h"
#include "host/interrupts.h"
#include "host/printer.h"
#include "host/gfx_workstation.h"
#include "host/whole_file.h"

namespace host {
namespace {

constexpr const char* kDeviceNames[kDeviceKinds] = {"DISPLAY", "PRINTER", "PLOTTER", "METAFIL"};
constexpr const char* kDefaultPlotterFile = "qrx_plot.hpgl";
constexpr const char* kDefaultMetafile = "metafile.cgm";

// Never freed: a workstation left open at exit writes nothing and leaves the terminal to
// the terminal layer's own restore.
Workstation* g_open[kDeviceKinds] = {};
int16_t g_last_error = 0;

Workstation* find(int16_t handle) {
    return handle >= 1 && handle <= kDeviceKinds ? g_open[handle - 1] : nullptr;
}

bool is_colour(int16_t c) { return c >= 0 && c < kCgiColours; }

// One call: its record line (on recording workstations) and its result.
class Call {
public:
    Call(int16_t handle, const char* name) : ws_(find(handle)) {
        if (ws_ && ws_->recording) {
            on_ = true;
            line_ = name;
        }
    }
    Workstation* ws() const { return ws_; }

    Call& number(long v) {
        if (on_) line_ += " " + std::to_string(v);
        return *this;
    }
    Call& point(CgiPoint p) {
        if (on_) line_ += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        return *this;
    }
    Call& box(const CgiBox& b) { return point({b.x1, b.y1}).point({b.x2, b.y2}); }
    Call& points(int count, const CgiPoint* p) {
        if (on_ && p && count >= 0 && count <= kCgiMaxPoints)
            for (int i = 0; i < count; ++i) point(p[i]);
        return *this;
    }
    Call& text(const char* t) {
        if (!on_ || !t) return *this;
        line_ += " \"";
        for (size_t i = 0; t[i] && i <= size_t(kCgiMaxTextLength); ++i) {
            uint8_t c = uint8_t(t[i]);
            if (c == '"' || c == '\\') {
                line_ += '\\';
                line_ += char(c);
            } else if (c < 0x20 || c >= 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                line_ += hex;
            } else {
                line_ += char(c);
            }
        }
        line_ += '"';
        return *this;
    }
    // What the call answers, after " ->".
    Call& answer() {
        if (on_ && !answered_) line_ += " ->";
        answered_ = true;
        return *this;
    }

    int16_t done(int16_t rc = 0) {
        if (rc != 0) {
            g_last_error = rc;
            if (on_) line_ += " -> error " + std::to_string(rc);
        }
        if (on_) ws_->output->note(line_);
        return rc;
    }
    int16_t no_workstation() {
        g_last_error = kCgiInvalidRange;
        return kCgiInvalidRange;
    }

private:
    Workstation* ws_;
    bool on_ = false;
    bool answered_ = false;
    std::string line_;
};

// A picture that could not be written out: the critical-error handler answers, as DOS asks
// it when a driver's write fails; true for Retry.
bool retry_write(DeviceKind kind) {
    CriticalError error;
    error.writing = true;
    error.allowed = kAllowRetry | kAllowFail;
    // The printer's spool file that failed to take the job is a disk's write fault.
    if (kind == DeviceKind::kPrinter && printer_fault() != PrinterFault::kWriteFault) {
        error.disk = false;
        error.code = 2;  // not ready
        std::memcpy(error.device, "PRN     ", 8);
    } else {
        error.code = 10;  // write fault
        error.drive = 2;
    }
    return raise_critical_error(error) == CriticalAnswer::kRetry;
}

int16_t failed(int16_t code) {
    g_last_error = code;
    return code;
}

bool device_kind_of(const char* name, DeviceKind& kind) {
    if (!name) return false;
    std::string n;
    for (size_t i = 0; name[i] && i < 16; ++i) n += char(std::toupper(uint8_t(name[i])));
    while (!n.empty() && n.back() == ' ') n.pop_back();
    for (int k = 0; k < kDeviceKinds; ++k)
        if (n == kDeviceNames[k]) {
            kind = DeviceKind(k);
            return true;
        }
    return false;
}

bool env_is(const char* name, const char* value) {
    const char* v = env_get(name);
    if (!v) return false;
    std::string lower;
    for (size_t i = 0; v[i]; ++i) lower += char(std::tolower(uint8_t(v[i])));
    return lower == value;
}

std::string env_or(const char* name, const char* fallback) {
    const char* v = env_get(name);
    return v && *v ? v : fallback;
}

// The request's attributes, checked.
bool take_request(const CgiOpenRequest& r, Workstation& ws) {
    const int16_t* w = r.words;
    bool interior_ok = w[7] >= kInteriorHollow && w[7] <= kInteriorPattern;
    bool pattern_ok = (w[8] >= 1 && w[8] <= kCgiPatterns) || (w[8] == 0 && w[7] != kInteriorPattern);
    if (w[1] < 1 || w[1] > kCgiLineTypes || !is_colour(w[2]) || w[3] < 1 ||
        w[3] > kCgiMarkerTypes || !is_colour(w[4]) || w[5] != 1 || !is_colour(w[6]) ||
        !interior_ok || !pattern_ok || !is_colour(w[9]))
        return false;
    const DeviceProfile& p = ws.profile;
    ws.line = {w[1], p.line_width_min, w[2]};
    ws.marker = {w[3], p.marker_height_min, w[4]};
    ws.fill = {w[7], int16_t(std::max<int16_t>(w[8], 1)), w[9]};
    ws.text.height = int16_t(p.largest_y / 40);
    ws.text.metrics = text_metrics(p, ws.text.height);
    ws.text.colour = w[6];
    ws.clip = {0, 0, p.largest_x, p.largest_y};
    return true;
}

// The file a plotter or metafile goes to: a name the file layer takes.
std::string output_file(const char* variable, const char* fallback, int16_t& error) {
    std::string file = env_or(variable, fallback);
    if (whole_file_folder_exists(file.c_str())) return file;
    error = kCgiInternalError;
    return std::string();
}

std::unique_ptr<GfxOutput> make_output(DeviceKind kind, bool portrait, int16_t& error) {
    std::string file;
    switch (kind) {
        case DeviceKind::kDisplay: return make_display_output();
        case DeviceKind::kPrinter: return make_postscript_output(portrait, error);
        case DeviceKind::kPlotter:
            file = output_file("QRX_PLOTTER_FILE", kDefaultPlotterFile, error);
            return file.empty() ? nullptr : make_hpgl_output(file);
        case DeviceKind::kMetafile:
            file = output_file("METAOUTPUT", kDefaultMetafile, error);
            return file.empty() ? nullptr : make_cgm_output(file);
    }
    return nullptr;
}

// A rectangle with its corners in order.
CgiBox ordered(const CgiBox& b) {
    return {std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2),
            std::max(b.y1, b.y2)};
}

bool on_device(const Workstation& ws, const CgiBox& b) {
    return b.x1 >= 0 && b.y1 >= 0 && b.x2 <= ws.profile.largest_x && b.y2 <= ws.profile.largest_y;
}

// Whether the clip rectangle leaves nothing of the device.
bool clipped_away(const Workstation& ws) { return ws.clip.x1 > ws.clip.x2 || ws.clip.y1 > ws.clip.y2; }

// A primitive's points: a count within the kit's limits.
bool points_ok(int16_t count, const CgiPoint* points, int least) {
    return points && count >= least && count <= kCgiMaxPoints;
}

// A call that sets one attribute: the value checked, then stored.
template <class Store>
int16_t set_attribute(int16_t handle, const char* name, int16_t value, bool valid, Store store) {
    Call call(handle, name);
    if (!call.ws()) return call.no_workstation();
    call.number(value);
    if (!valid) return call.done(kCgiInvalidRange);
    store(*call.ws());
    return call.done();
}

// A call that only the display can do, with its arguments recorded.
template <class Act>
int16_t display_call(Call& call, Act act) {
    if (!call.ws()) return call.no_workstation();
    return call.done(act(*call.ws()));
}

}  // namespace

std::string device_output_file(const char* device_name) {
    DeviceKind kind;
    if (!device_name || !device_kind_of(device_name, kind)) return {};
    switch (kind) {
        case DeviceKind::kPrinter: return printer_spool_file();
        case DeviceKind::kPlotter: return env_or("QRX_PLOTTER_FILE", kDefaultPlotterFile);
        case DeviceKind::kMetafile: return env_or("METAOUTPUT", kDefaultMetafile);
        default: return {};
    }
}

int16_t cgi_open_workstation(const CgiOpenRequest& request, int16_t& handle,
                             WorkstationInfo& info) {
    handle = 0;
    DeviceKind kind;
    if (!device_kind_of(request.device_name, kind)) return failed(kCgiUnableToDetermineDriver);
    if (request.words[0] != 1 || request.words[10] != 1) return failed(kCgiIncompatible);
    if (g_open[int(kind)]) return failed(kCgiDriverAlreadyOpen);
    bool portrait = (kind == DeviceKind::kPrinter || kind == DeviceKind::kPlotter) &&
                    env_is("ORIENTATION", "portrait");
    auto ws = std::make_unique<Workstation>();
    ws->profile = device_profile(kind, portrait);
    if (!take_request(request, *ws)) return failed(kCgiInvalidRange);
    int16_t error = kCgiInternalError;
    const char* record = env_get("QRX_GFX_RECORD");
    if (record && *record) {
        ws->output = make_record_output(record, error);
        ws->recording = true;
    } else {
        ws->output = make_output(kind, portrait, error);
    }
    if (!ws->output) return failed(error);
    g_open[int(kind)] = ws.release();
    handle = int16_t(int(kind) + 1);
    fill_workstation_info(g_open[int(kind)]->profile, info);
    if (g_open[int(kind)]->recording)
        g_open[int(kind)]->output->note(std::string("open_workstation ") +
                                        kDeviceNames[int(kind)] + " -> " + std::to_string(handle));
    return 0;
}

int16_t cgi_close_workstation(int16_t handle) {
    Call call(handle, "close_workstation");
    Workstation* ws = call.ws();
    if (!ws) return call.no_workstation();
    call.done();
    ws->output->graphics_mode(false);
    int16_t rc = ws->output->finish(*ws);
    // A full disk is no critical error (DOS reports it as a short write): nothing to retry.
    while (rc != 0 && rc != kCgiDiskFull && !ws->recording && retry_write(ws->profile.kind))
        rc = ws->output->finish(*ws);
    g_open[handle - 1] = nullptr;
    delete ws;
    return rc == 0 ? 0 : failed(rc);
}

int16_t cgi_clear_workstation(int16_t handle) {
    Call call(handle, "clear_workstation");
    if (!call.ws()) return call.no_workstation();
    call.ws()->output->clear(*call.ws());
    return call.done();
}

int16_t cgi_enter_graphics_mode(int16_t handle) {
    Call call(handle, "enter_graphics_mode");
    return display_call(call, [](Workstation& ws) { return ws.output->graphics_mode(true); });
}

int16_t cgi_return_to_text_mode(int16_t handle) {
    Call call(handle, "return_to_text_mode");
    return display_call(call, [](Workstation& ws) { return ws.output->graphics_mode(false); });
}

int16_t cgi_place_graphics_cursor(int16_t handle, int16_t x, int16_t y) {
    Call call(handle, "place_graphics_cursor");
    call.point({x, y});
    return display_call(call, [&](Workstation& ws) -> int16_t {
        if (!on_device(ws, {x, y, x, y})) return kCgiInvalidRange;
        int16_t rc = ws.output->cursor(true, {x, y}, ws.cursor_form);
        if (rc == 0) {
            ws.cursor_shown = true;
            ws.cursor_at = {x, y};
        }
        return rc;
    });
}

int16_t cgi_remove_graphics_cursor(int16_t handle) {
    Call call(handle, "remove_graphics_cursor");
    return display_call(call, [](Workstation& ws) {
        int16_t rc = ws.output->cursor(false, ws.cursor_at, ws.cursor_form);
        if (rc == 0) ws.cursor_shown = false;
        return rc;
    });
}

int16_t cgi_graphics_cursor_form(int16_t handle, int16_t form) {
    Call call(handle, "graphics_cursor_form");
    call.number(form);
    return display_call(call, [&](Workstation& ws) -> int16_t {
        if (form < kCursorCross || form > kCursorCorner) return kCgiInvalidRange;
        int16_t rc = ws.output->cursor(ws.cursor_shown, ws.cursor_at, form);
        if (rc == 0) ws.cursor_form = form;
        return rc;
    });
}

int16_t cgi_polyline(int16_t handle, int16_t count, const CgiPoint* points) {
    Call call(handle, "polyline");
    if (!call.ws()) return call.no_workstation();
    call.number(count).points(count, points);
    if (!points_ok(count, points, 2)) return call.done(kCgiInvalidRange);
    if (!clipped_away(*call.ws())) call.ws()->output->polyline(*call.ws(), points, count);
    return call.done();
}

int16_t cgi_polymarker(int16_t handle, int16_t count, const CgiPoint* points) {
    Call call(handle, "polymarker");
    if (!call.ws()) return call.no_workstation();
    call.number(count).points(count, points);
    if (!points_ok(count, points, 1)) return call.done(kCgiInvalidRange);
    if (!clipped_away(*call.ws())) call.ws()->output->polymarker(*call.ws(), points, count);
    return call.done();
}

int16_t cgi_fill_area(int16_t handle, int16_t count, const CgiPoint* points) {
    Call call(handle, "fill_area");
    if (!call.ws()) return call.no_workstation();
    call.number(count).points(count, points);
    if (!points_ok(count, points, 3)) return call.done(kCgiInvalidRange);
    if (!clipped_away(*call.ws())) call.ws()->output->fill_area(*call.ws(), points, count);
    return call.done();
}

int16_t cgi_bar(int16_t handle, const CgiBox& box) {
    Call call(handle, "bar");
    if (!call.ws()) return call.no_workstation();
    call.box(box);
    CgiBox b = ordered(box);
    const CgiPoint corners[4] = {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}};
    if (!clipped_away(*call.ws())) call.ws()->output->fill_area(*call.ws(), corners, 4);
    return call.done();
}

int16_t cgi_text(int16_t handle, int16_t x, int16_t y, const char* text) {
    Call call(handle, "text");
    if (!call.ws()) return call.no_workstation();
    call.point({x, y}).text(text);
    size_t length = text ? strnlen(text, size_t(kCgiMaxTextLength) + 1) : 0;
    if (!text || length > size_t(kCgiMaxTextLength)) return call.done(kCgiInvalidRange);
    Workstation& ws = *call.ws();
    if (length == 0 || clipped_away(ws)) return call.done();
    TextPlacement place = place_text(ws.profile, ws.text.metrics, ws.text.quarter_turns,
                                     ws.text.horizontal, ws.text.vertical, {x, y}, int(length));
    return call.done(ws.output->text(ws, place, std::string(text, length)));
}

int16_t cgi_text_extent(int16_t handle, int16_t x, int16_t y, const char* text,
                        CgiTextExtent& extent) {
    Call call(handle, "text_extent");
    if (!call.ws()) return call.no_workstation();
    call.point({x, y}).text(text);
    size_t length = text ? strnlen(text, size_t(kCgiMaxTextLength) + 1) : 0;
    if (!text || length > size_t(kCgiMaxTextLength)) return call.done(kCgiInvalidRange);
    Workstation& ws = *call.ws();
    extent = place_text(ws.profile, ws.text.metrics, ws.text.quarter_turns, ws.text.horizontal,
                        ws.text.vertical, {x, y}, int(length))
                 .extent;
    call.answer();
    for (const CgiPoint& corner : extent.corners) call.point(corner);
    for (int16_t flag : extent.on_device) call.number(flag);
    return call.done();
}

int16_t cgi_character_height(int16_t handle, int16_t height, CgiCharacterSize& set) {
    Call call(handle, "character_height");
    if (!call.ws()) return call.no_workstation();
    call.number(height);
    if (height <= 0) return call.done(kCgiInvalidRange);
    Workstation& ws = *call.ws();
    ws.text.height = height;
    ws.text.metrics = text_metrics(ws.profile, height);
    set = character_size(ws.profile, ws.text.metrics);
    call.answer().number(set.char_width).number(set.char_height).number(set.cell_width)
        .number(set.cell_height);
    return call.done();
}

int16_t cgi_text_rotation(int16_t handle, int16_t tenths) {
    int turns = (((tenths % 3600) + 3600) % 3600 + 450) / 900 % 4;
    return set_attribute(handle, "text_rotation", tenths, true,
                         [&](Workstation& ws) { ws.text.quarter_turns = int16_t(turns); });
}

int16_t cgi_text_colour(int16_t handle, int16_t colour) {
    return set_attribute(handle, "text_colour", colour, is_colour(colour),
                         [&](Workstation& ws) { ws.text.colour = colour; });
}

int16_t cgi_text_alignment(int16_t handle, int16_t horizontal, int16_t vertical) {
    Call call(handle, "text_alignment");
    if (!call.ws()) return call.no_workstation();
    call.number(horizontal).number(vertical);
    if (horizontal < kAlignLeft || horizontal > kAlignRight || vertical < kAlignBase ||
        vertical > kAlignTop)
        return call.done(kCgiInvalidRange);
    call.ws()->text.horizontal = horizontal;
    call.ws()->text.vertical = vertical;
    return call.done();
}

int16_t cgi_inquire(int16_t handle, int16_t code, int16_t* answer) {
    Call call(handle, "inquire");
    if (!call.ws()) return call.no_workstation();
    call.number(code);
    if (!answer) return call.done(kCgiInvalidRange);
    if (code != kCgiInquireFontDimensions) return call.done(kCgiDeviceNotCapable);
    font_dimensions(call.ws()->profile, call.ws()->text.metrics, answer);
    call.answer();
    for (int i = 0; i < kCgiFontDimensionWords; ++i) call.number(answer[i]);
    return call.done();
}

int16_t cgi_line_type(int16_t handle, int16_t type) {
    return set_attribute(handle, "line_type", type, type >= 1 && type <= kCgiLineTypes,
                         [&](Workstation& ws) { ws.line.type = type; });
}

int16_t cgi_line_width(int16_t handle, int16_t width) {
    return set_attribute(handle, "line_width", width, width > 0, [&](Workstation& ws) {
        ws.line.width = std::clamp(width, ws.profile.line_width_min, ws.profile.line_width_max);
    });
}

int16_t cgi_line_colour(int16_t handle, int16_t colour) {
    return set_attribute(handle, "line_colour", colour, is_colour(colour),
                         [&](Workstation& ws) { ws.line.colour = colour; });
}

int16_t cgi_marker_type(int16_t handle, int16_t type) {
    return set_attribute(handle, "marker_type", type, type >= 1 && type <= kCgiMarkerTypes,
                         [&](Workstation& ws) { ws.marker.type = type; });
}

int16_t cgi_marker_height(int16_t handle, int16_t height) {
    return set_attribute(handle, "marker_height", height, height > 0, [&](Workstation& ws) {
        ws.marker.height =
            std::clamp(height, ws.profile.marker_height_min, ws.profile.marker_height_max);
    });
}

int16_t cgi_marker_colour(int16_t handle, int16_t colour) {
    return set_attribute(handle, "marker_colour", colour, is_colour(colour),
                         [&](Workstation& ws) { ws.marker.colour = colour; });
}

int16_t cgi_fill_interior(int16_t handle, int16_t interior) {
    return set_attribute(handle, "fill_interior", interior,
                         interior >= kInteriorHollow && interior <= kInteriorPattern,
                         [&](Workstation& ws) { ws.fill.interior = interior; });
}

int16_t cgi_fill_style_index(int16_t handle, int16_t pattern) {
    return set_attribute(handle, "fill_style_index", pattern, pattern >= 1 && pattern <= kCgiPatterns,
                         [&](Workstation& ws) { ws.fill.pattern = pattern; });
}

int16_t cgi_fill_colour(int16_t handle, int16_t colour) {
    return set_attribute(handle, "fill_colour", colour, is_colour(colour),
                         [&](Workstation& ws) { ws.fill.colour = colour; });
}

int16_t cgi_writing_mode(int16_t handle, int16_t mode) {
    return set_attribute(handle, "writing_mode", mode,
                         mode == kModeXor || mode == kModeReplace || mode == kModeTransparent,
                         [&](Workstation& ws) { ws.writing_mode = mode; });
}

int16_t cgi_background_colour(int16_t handle, int16_t colour, int16_t& in_force) {
    Call call(handle, "background_colour");
    if (!call.ws()) return call.no_workstation();
    call.number(colour);
    if (colour != -1 && !is_colour(colour)) return call.done(kCgiInvalidRange);
    if (colour != -1) call.ws()->background = colour;
    in_force = call.ws()->background;
    call.answer().number(in_force);
    return call.done();
}

int16_t cgi_raster_copy_mode(int16_t handle, int16_t mode) {
    return set_attribute(handle, "raster_copy_mode", mode, mode == kCopyReplace || mode == kCopyXor,
                         [&](Workstation& ws) { ws.copy_mode = mode; });
}

int16_t cgi_clip_rectangle(int16_t handle, const CgiBox& box) {
    Call call(handle, "clip_rectangle");
    if (!call.ws()) return call.no_workstation();
    call.box(box);
    Workstation& ws = *call.ws();
    CgiBox b = ordered(box);
    ws.clip = {std::max<int16_t>(b.x1, 0), std::max<int16_t>(b.y1, 0),
               std::min(b.x2, ws.profile.largest_x), std::min(b.y2, ws.profile.largest_y)};
    // A rectangle wholly off the device leaves nothing to draw.
    if (ws.clip.x1 > ws.clip.x2 || ws.clip.y1 > ws.clip.y2) ws.clip = {1, 1, 0, 0};
    return call.done();
}

int16_t cgi_allocate_pixel_area(int16_t handle, const CgiBox& box, int16_t& area) {
    Call call(handle, "allocate_pixel_area");
    call.box(box);
    area = 0;
    return display_call(call, [&](Workstation& ws) -> int16_t {
        CgiBox b = ordered(box);
        if (!on_device(ws, b)) return kCgiInvalidRange;
        int16_t rc = ws.output->allocate_area(ws, b, area);
        if (rc == 0) call.answer().number(area);
        return rc;
    });
}

int16_t cgi_free_pixel_area(int16_t handle, int16_t area) {
    Call call(handle, "free_pixel_area");
    call.number(area);
    return display_call(call, [&](Workstation& ws) { return ws.output->free_area(area); });
}

int16_t cgi_select_drawing_target(int16_t handle, int16_t area) {
    Call call(handle, "select_drawing_target");
    call.number(area);
    return display_call(call, [&](Workstation& ws) { return ws.output->select_target(area); });
}

int16_t cgi_copy_pixels(int16_t handle, int16_t source, const CgiBox& box, int16_t x,
                        int16_t y) {
    Call call(handle, "copy_pixels");
    call.number(source).box(box).point({x, y});
    return display_call(call, [&](Workstation& ws) {
        return ws.output->copy_pixels(ws, source, ordered(box), {x, y});
    });
}

int16_t cgi_last_error() { return g_last_error; }

// The operations only the display has: other devices cannot do them.
void GfxOutput::note(const std::string&) {}
int16_t GfxOutput::graphics_mode(bool) { return kCgiIncapable; }
int16_t GfxOutput::cursor(bool, CgiPoint, int16_t) { return kCgiIncapable; }
int16_t GfxOutput::allocate_area(const Workstation&, const CgiBox&, int16_t&) {
    return kCgiIncapable;
}
int16_t GfxOutput::free_area(int16_t) { return kCgiIncapable; }
int16_t GfxOutput::select_target(int16_t) { return kCgiIncapable; }
int16_t GfxOutput::copy_pixels(const Workstation&, int16_t, const CgiBox&, CgiPoint) {
    return kCgiIncapable;
}


}  // namespace host
