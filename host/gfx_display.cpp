// The display workstation: a 640 by 480 raster of 16 colours, off-screen pixel areas that
// keep the screen's coordinates, the graphics cursor laid over the picture, and the
// graphics mode that shows it (gfx_screen.cpp).
#include <algorithm>
#include <cmath>

#include "host/gfx_display.h"
#include "host/gfx_font.h"
#include "host/gfx_screen.h"
#include "host/gfx_text_layer.h"
#include "host/gfx_workstation.h"

namespace host {
namespace {

// All pixel areas together may hold this many screens.
constexpr size_t kAreaBudget = 4;
// Pixels from the centre to the end of an arm: the cross is 7 + 1 + 7 = 15 pixels wide.
constexpr int kCursorArm = 7;

// Rounds down, where integer division would round towards zero. With a unit of 50, -1 gives -1 and
// not 0, so a point just off the left or lower edge does not land on the first pixel.
int floor_div(int value, int unit) {
    return int(std::floor(double(value) / unit));
}

class DisplayOutput;
// The display most recently created, not owned; the functions at the end read the picture through
// it.
DisplayOutput* g_display = nullptr;

// Each primitive is first collected in mask_ in screen coordinates, begun by begin() and limited
// by it to the clip rectangle, then painted in one go on the screen or the selected pixel area.
// version_ rises whenever the visible picture may have changed; picture() and texts() use it to
// decide whether their cached results still hold.
class DisplayOutput : public GfxOutput {
public:
    DisplayOutput() {
        DeviceProfile p = device_profile(DeviceKind::kDisplay, false);
        unit_x_ = p.unit_x;
        unit_y_ = p.unit_y;
        screen_.reset(p.pixels_x, p.pixels_y, 0);
        g_display = this;
    }
    ~DisplayOutput() override {
        if (graphics_) graphics_mode_leave();
        // A newer display may have taken the pointer over, and then it must be left alone.
        if (g_display == this) g_display = nullptr;
    }

    // Clears the screen whichever target is selected. Its recorded texts go too, as their pixels
    // are gone.
    void clear(const Workstation& ws) override {
        std::fill(screen_.pixels.begin(), screen_.pixels.end(), uint8_t(ws.background));
        texts_[0].clear();
        ++version_;
    }

    void polyline(const Workstation& ws, const CgiPoint* points, int count) override {
        std::vector<PixelPoint> pixels = to_pixels(points, count);
        // begin() resets the mask, so it has to come before any mask_ call, and paint() after the
        // last.
        begin(ws);
        Pen pen;
        // With a unit of 50, a width of 120 gives 2.4 and so 2 pixels; a width of 20 rounds to 0
        // and is raised to 1, so that thin lines stay visible.
        pen.width = std::max(1, int(std::lround(double(ws.line.width) / unit_x_)));
        pen.dashes = &dash_pattern(ws.line.type);
        mask_polyline(mask_, pixels.data(), count, pen);
        paint(ws, uint8_t(ws.line.colour), 0);
    }

    void polymarker(const Workstation& ws, const CgiPoint* points, int count) override {
        const MarkerShape& shape = marker_shape(ws.marker.type);
        int size = std::max(1, int(std::lround(double(ws.marker.height) / unit_y_)));
        // Strokes run between pixel centres, so ends 8 pixels apart cover 9 pixels: hence one less
        // than the size.
        double span = size - 1;
        begin(ws);
        std::vector<PixelPoint> stroke;
        Pen pen;
        for (int i = 0; i < count; ++i) {
            PixelPoint centre = to_pixel(points[i]);
            for (const std::vector<UnitPoint>& line : shape.strokes) {
                stroke.clear();
                for (const UnitPoint& u : line)
                    stroke.push_back({centre.column + int(std::lround(u.x * span)),
                                      centre.row - int(std::lround(u.y * span))});
                if (shape.filled) mask_polygon(mask_, stroke.data(), int(stroke.size()));
                else mask_polyline(mask_, stroke.data(), int(stroke.size()), pen);
            }
        }
        // All markers share one mask, so a pixel covered by two of them is painted once. That
        // matters in a writing mode whose result depends on what is already there.
        paint(ws, uint8_t(ws.marker.colour), 0);
    }

    void fill_area(const Workstation& ws, const CgiPoint* points, int count) override {
        std::vector<PixelPoint> pixels = to_pixels(points, count);
        begin(ws);
        if (ws.fill.interior == kInteriorHollow) {
            // Repeating the first point closes the outline: four corners become a polyline of five
            // points.
            pixels.push_back(pixels[0]);
            mask_polyline(mask_, pixels.data(), count + 1, Pen{});
        } else {
            mask_polygon(mask_, pixels.data(), count);
        }
        paint(ws, uint8_t(ws.fill.colour),
              ws.fill.interior == kInteriorPattern ? ws.fill.pattern : 0);
    }

    int16_t text(const Workstation& ws, const TextPlacement& place,
                 const std::string& text) override {
        const TextMetrics& m = ws.text.metrics;
        GlyphRun run;
        // The run is made before any painting, so a failure leaves the target as it was. The
        // metrics serve as pixel counts here.
        if (!render_glyph_run(text, int(m.cell_width), int(m.cell_height), int(m.descent), run))
            return kCgiUnableToLocateDriver;
        // The anchor pixel's lower left corner, counted from the screen's bottom edge.
        int ax = floor_div(place.anchor.x, unit_x_), ay = floor_div(place.anchor.y, unit_y_);
        int along = int(place.along), across = int(place.across);
        auto screen_pixel = [&](int i, int j) {
            // Column i counts from the run's left and row j from its top, while b counts upward
            // from the anchor, hence the flip.
            int a = along + i, b = across + run.height - 1 - j;  // the cell's lower left
            int x = ax + a, y = ay + b;
            switch (ws.text.quarter_turns & 3) {
                // Turning a pixel moves its lower left corner to another of its corners, hence the
                // extra -1. For one quarter turn the pixel at a = 0, b = 0 lies just left of the
                // anchor's corner, at x = ax - 1, y = ay.
                case 1: x = ax - b - 1; y = ay + a; break;
                case 2: x = ax - a - 1; y = ay - b - 1; break;
                case 3: x = ax + b; y = ay - a - 1; break;
                default: break;
            }
            return PixelPoint{x, screen_.height - 1 - y};
        };
        // Replace mode paints the whole block of cells in the background first. The second begin()
        // below then empties the mask, so that it holds only the glyphs' pixels.
        if (ws.writing_mode == kModeReplace) {
            begin(ws);
            for (int j = 0; j < run.height; ++j)
                for (int i = 0; i < run.width; ++i) {
                    PixelPoint p = screen_pixel(i, j);
                    mask_.set(p.column, p.row);
                }
            paint_solid(uint8_t(ws.background), kModeReplace);
        }
        begin(ws);
        for (int j = 0; j < run.height; ++j)
            for (int i = 0; i < run.width; ++i)
                if (run.covers(i, j)) {
                    PixelPoint p = screen_pixel(i, j);
                    mask_.set(p.column, p.row);
                }
        paint(ws, uint8_t(ws.text.colour), 0);
        // Only upright text is recorded as characters as well; turned text exists as pixels alone.
        // The position is in screen coordinates even when an area is the target.
        if ((ws.text.quarter_turns & 3) == 0) {
            const PixelPoint top_left = screen_pixel(0, 0);
            texts_[target_].add({top_left.column, top_left.row, int(m.cell_width),
                                 int(m.cell_height), int(m.descent), uint8_t(ws.text.colour), text});
        }
        return 0;
    }

    int16_t finish(const Workstation&) override { return 0; }

    int16_t graphics_mode(bool on) override {
        // A repeated request does nothing, so entering and leaving stay paired, also with the
        // destructor, which leaves only if the mode is on.
        if (on == graphics_) return 0;
        graphics_ = on;
        if (on) graphics_mode_enter();
        else graphics_mode_leave();
        return 0;
    }

    // The cursor is not drawn into screen_, so drawing and copying do not meet it. Raising the
    // version makes picture() lay it over a fresh copy.
    int16_t cursor(bool shown, CgiPoint at, int16_t form) override {
        cursor_shown_ = shown;
        cursor_at_ = to_pixel(at);
        cursor_form_ = form;
        ++version_;
        return 0;
    }

    int16_t allocate_area(const Workstation& ws, const CgiBox& box, int16_t& area) override {
        PixelBox pixels = to_pixel_box(box);
        size_t bytes = size_t(pixels.right - pixels.left + 1) * size_t(pixels.bottom - pixels.top + 1);
        size_t held = 0;
        int free_slot = 0;
        // Counting down leaves the lowest free slot: with 1 in use and 2 and 3 free, it becomes 3
        // and then 2. Slot 0 stands for the screen, so 0 can mean that none is free.
        for (int k = kCgiMaxPixelAreas; k >= 1; --k) {
            if (areas_[k].in_use) held += areas_[k].pixels.pixels.size();
            else free_slot = k;
        }
        // One byte a pixel: 640 * 480 * 4 allows 1228800 bytes for all areas together, the new one
        // included.
        if (free_slot == 0 || held + bytes > kAreaBudget * screen_.pixels.size())
            return kCgiInsufficientWorkspace;
        Area& a = areas_[free_slot];
        texts_[free_slot].clear();
        a.in_use = true;
        a.box = pixels;
        a.pixels.reset(pixels.right - pixels.left + 1, pixels.bottom - pixels.top + 1,
                       uint8_t(ws.background));
        area = int16_t(free_slot);
        return 0;
    }

    int16_t free_area(int16_t area) override {
        if (!valid_area(area)) return kCgiInvalidRange;
        areas_[area] = Area{};
        texts_[area].clear();
        // Drawing goes back to the screen, as the freed area has no raster left to draw on.
        if (target_ == area) target_ = 0;
        return 0;
    }

    int16_t select_target(int16_t area) override {
        if (area != 0 && !valid_area(area)) return kCgiInvalidRange;
        target_ = area;
        return 0;
    }

    int16_t copy_pixels(const Workstation& ws, int16_t source, const CgiBox& box,
                        CgiPoint to) override {
        if (source != 0 && !valid_area(source)) return kCgiInvalidRange;
        PixelBox from = to_pixel_box(box);
        const Raster& src = source == 0 ? screen_ : areas_[source].pixels;
        PixelPoint src_origin = origin_of(source);
        PixelPoint corner = to_pixel(to);  // where the box's lower left pixel lands
        PixelPoint dst_origin = origin_of(target_);
        // Boxes are in screen coordinates, so each side's origin is subtracted to index its own
        // raster. The target is the box's lower left pixel, while the block is copied from its
        // top: rows 100 to 104 sent to row 200 start at row 200 - 4 = 196.
        copy_block(src, from.left - src_origin.column, from.top - src_origin.row,
                   from.right - from.left + 1, from.bottom - from.top + 1, target(),
                   corner.column - dst_origin.column,
                   corner.row - (from.bottom - from.top) - dst_origin.row,
                   ws.copy_mode == kCopyXor);
        // The recorded texts move by the same shift as the pixels: in that example 200 - 104 = 96
        // rows down, which takes row 100 to 196.
        texts_[target_].copy_from(texts_[source], from, corner.column - from.left,
                                  corner.row - from.bottom);
        // Pixel areas are not shown, so a change to one leaves the cached picture valid.
        if (target_ == 0) ++version_;
        return 0;
    }

    // The reference is to a cached copy that a later call rebuilds in place after a change, so it
    // should not be kept as a snapshot. The caller gets the version to compare with the last one
    // it saw.
    const Raster& picture(uint64_t& version) {
        version = version_;
        if (picture_version_ != version_ || picture_.pixels.empty()) {
            picture_ = screen_;
            if (cursor_shown_) draw_cursor();
            picture_version_ = version_;
        }
        return picture_;
    }

    const PictureTexts& texts() {
        uint64_t version = 0;
        // picture() comes first, so the texts are worked out from the current raster, cursor
        // included, and cached under the same version.
        const Raster& shown = picture(version);
        if (texts_version_ != version) {
            shown_texts_ = texts_[0].shown(shown);
            texts_version_ = version;
        }
        return shown_texts_;
    }

private:
    // Pixel (0, 0) of the raster is the screen position box.left, box.top.
    struct Area {
        bool in_use = false;
        PixelBox box;  // on the screen
        Raster pixels;
    };

    // The largest coordinate (a whole number of pixels from 0) still falls on the last
    // pixel, so that the device's whole range covers the raster.
    PixelPoint to_pixel(CgiPoint p) const {
        // With a unit of 50 and 640 columns, x = 32000 divides to 640 and is moved to 639, while
        // 32001 stays outside. Rows count downward, so up = 0 becomes row 479.
        int column = floor_div(p.x, unit_x_), up = floor_div(p.y, unit_y_);
        if (column == screen_.width && p.x == screen_.width * unit_x_) --column;
        if (up == screen_.height && p.y == screen_.height * unit_y_) --up;
        return {column, screen_.height - 1 - up};
    }
    std::vector<PixelPoint> to_pixels(const CgiPoint* points, int count) const {
        std::vector<PixelPoint> pixels(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) pixels[size_t(i)] = to_pixel(points[i]);
        return pixels;
    }
    PixelBox to_pixel_box(const CgiBox& box) const {
        // Takes the corners in any order. The larger y is higher up and so gives the smaller row;
        // all four edges are inclusive.
        PixelPoint a = to_pixel({std::min(box.x1, box.x2), std::max(box.y1, box.y2)});
        PixelPoint b = to_pixel({std::max(box.x1, box.x2), std::min(box.y1, box.y2)});
        return {a.column, a.row, b.column, b.row};
    }
    bool valid_area(int16_t area) const {
        // The range is tested before areas_ is indexed. 0, the screen, does not count as an area,
        // so callers that accept it test for it themselves.
        return area >= 1 && area <= kCgiMaxPixelAreas && areas_[area].in_use;
    }
    PixelPoint origin_of(int16_t area) const {
        return area == 0 ? PixelPoint{0, 0} : PixelPoint{areas_[area].box.left, areas_[area].box.top};
    }
    Raster& target() { return target_ == 0 ? screen_ : areas_[target_].pixels; }

    // A new mask limited to the clip rectangle on the drawing target.
    void begin(const Workstation& ws) {
        // The mask keeps screen coordinates for an area too, whose box bounds what can be drawn on
        // it. paint_mask gets origin_of(target_) to find the raster's own pixels.
        PixelBox extent = target_ == 0 ? PixelBox{0, 0, screen_.width - 1, screen_.height - 1}
                                       : areas_[target_].box;
        mask_.reset(intersect(to_pixel_box(ws.clip), extent));
    }
    void paint(const Workstation& ws, uint8_t colour, int pattern) {
        Paint p;
        p.colour = colour;
        p.background = uint8_t(ws.background);
        p.mode = ws.writing_mode;
        p.pattern = pattern;
        paint_mask(target(), origin_of(target_), mask_, p);
        if (target_ == 0) ++version_;
    }
    // Takes its writing mode from the caller instead of the workstation and uses no pattern.
    void paint_solid(uint8_t colour, int16_t mode) {
        Paint p;
        p.colour = colour;
        p.mode = mode;
        paint_mask(target(), origin_of(target_), mask_, p);
        if (target_ == 0) ++version_;
    }

    // The cursor in white, or black where the picture is white.
    void draw_cursor() {
        auto mark = [&](int column, int row) {
            if (column < 0 || row < 0 || column >= picture_.width || row >= picture_.height) return;
            uint8_t& p = picture_.at(column, row);
            // Marking a pixel twice would turn it back: black becomes white, then black again.
            // Each form below therefore visits a pixel once and skips the ones its first loop has
            // done.
            p = p == 1 ? 0 : 1;
        };
        int c = cursor_at_.column, r = cursor_at_.row;
        switch (cursor_form_) {
            case kCursorCrossHair:
                for (int x = 0; x < picture_.width; ++x) mark(x, r);
                for (int y = 0; y < picture_.height; ++y)
                    if (y != r) mark(c, y);
                break;
            case kCursorSquare:
                // The outline of a 9 by 9 square. The top and bottom rows include the corners, so
                // the sides run from -3 to 3 only.
                for (int d = -4; d <= 4; ++d) {
                    mark(c + d, r - 4);
                    mark(c + d, r + 4);
                    if (d != -4 && d != 4) {
                        mark(c - 4, r + d);
                        mark(c + 4, r + d);
                    }
                }
                break;
            case kCursorCorner:
                // The corner pixel belongs to the horizontal arm, so the vertical one starts at 1;
                // it goes up, as rows count downward.
                for (int d = 0; d <= kCursorArm; ++d) mark(c + d, r);
                for (int d = 1; d <= kCursorArm; ++d) mark(c, r - d);
                break;
            default:
                for (int d = -kCursorArm; d <= kCursorArm; ++d) mark(c + d, r);
                for (int d = -kCursorArm; d <= kCursorArm; ++d)
                    if (d != 0) mark(c, r + d);
                break;
        }
    }

    int unit_x_ = 1, unit_y_ = 1;
    Raster screen_;
    // Indexed by the area's number. Entry 0 stays unused, since 0 names the screen.
    Area areas_[kCgiMaxPixelAreas + 1];
    TextLayer texts_[kCgiMaxPixelAreas + 1];  // the screen's, then each area's
    PictureTexts shown_texts_;
    uint64_t texts_version_ = 0;
    int16_t target_ = 0;
    PixelMask mask_;
    bool graphics_ = false;
    bool cursor_shown_ = false;
    PixelPoint cursor_at_;
    int16_t cursor_form_ = kCursorCross;
    // Starts above the two cached versions, so the first request builds the picture and its texts.
    uint64_t version_ = 1;
    uint64_t picture_version_ = 0;
    Raster picture_;
};

}  // namespace

std::unique_ptr<GfxOutput> make_display_output() { return std::make_unique<DisplayOutput>(); }

// Null while no display workstation is open. The raster belongs to the display and is gone once
// that closes.
const Raster* display_picture(uint64_t& version) {
    if (!g_display) return nullptr;
    return &g_display->picture(version);
}

// Holds the texts of the same version that display_picture reports, as both go through picture().
const PictureTexts* display_picture_texts() {
    if (!g_display) return nullptr;
    return &g_display->texts();
}

}  // namespace host
