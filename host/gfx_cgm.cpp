// The metafile: binary CGM (ISO 8632-3) of version 1 elements, written to its file when the
// workstation closes; a picture per picture. The defaults of the encoding hold: 16-bit
// integers, indices and integer VDC, 8-bit colour indices and colour components, 32-bit
// fixed-point reals. Colours are indexed through a colour table of the kit's 16 colours on
// paper; line widths and marker sizes are absolute (in VDC); text uses the font "Courier",
// the Greek letters and signs that ISO 8859-1 lacks drawn in their character cells.
#include <algorithm>
#include <cmath>

#include "host/gfx_glyphs.h"
#include "host/gfx_paged.h"
#include "host/gfx_shapes.h"
#include "host/whole_file.h"

namespace host {
namespace {

// Element classes and ids.
enum : int { kDelimiter = 0, kMetafileDescriptor = 1, kPictureDescriptor = 2, kControl = 3,
             kPrimitive = 4, kAttribute = 5 };
// Ids count from 1 again within a class, so the same number may appear in several of these enums.
// An id has meaning only together with the class that put_element packs beside it.
enum : int { kBeginMetafile = 1, kEndMetafile = 2, kBeginPicture = 3, kBeginPictureBody = 4,
             kEndPicture = 5 };
enum : int { kMetafileVersion = 1, kMetafileDescription = 2, kMaximumColourIndex = 9,
             kMetafileElementList = 11, kFontList = 13 };
enum : int { kColourSelectionMode = 2, kLineWidthMode = 3, kMarkerSizeMode = 4, kVdcExtent = 6,
             kBackgroundColour = 7 };
enum : int { kClipRectangle = 5, kClipIndicator = 6 };
enum : int { kPolyline = 1, kPolymarker = 3, kText = 4, kPolygon = 7 };
enum : int { kLineType = 2, kLineWidth = 3, kLineColour = 4, kMarkerType = 6, kMarkerSize = 7,
             kMarkerColour = 8, kTextFontIndex = 10, kTextPrecision = 11, kTextColour = 14,
             kCharacterHeight = 15, kCharacterOrientation = 16, kTextAlignment = 18,
             kInteriorStyle = 22, kFillColour = 23, kHatchIndex = 24, kColourTable = 34 };

// The kit's line types as the standard's (1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot).
constexpr int kCgmLineType[8] = {1, 1, 2, 3, 4, 2, 5, 2};
// Both tables are indexed by the kit's alignment values, so their order must follow those
// constants.
constexpr int kCgmHorizontal[3] = {1, 2, 3};      // left, centre, right
constexpr int kCgmVertical[5] = {4, 3, 2, 5, 1};  // base, half, cap, bottom, top

// Parameters of one element.
class Params {
public:
    // The high byte goes first whatever the host's byte order. Only the low 16 bits are kept: -1
    // becomes FF FF, and a value outside 16 bits would wrap.
    Params& word(int v) {
        bytes_ += char((v >> 8) & 0xFF);
        bytes_ += char(v & 0xFF);
        return *this;
    }
    Params& byte(int v) {
        bytes_ += char(v & 0xFF);
        return *this;
    }
    Params& point(int x, int y) { return word(x).word(y); }
    // The whole part is the floor, so the fraction counts upward from it for negative values as
    // well: -0.25 is written as -1 and 0.75 * 65536 = 49152.
    Params& fixed(double v) {
        double whole = std::floor(v);
        return word(int(whole)).word(int(std::lround((v - whole) * 65536)) & 0xFFFF);
    }
    // A length byte of 255 would announce the long string form, so a string is cut at 254
    // characters and one length byte always suffices.
    Params& text(const std::string& s) {
        size_t n = std::min<size_t>(s.size(), 254);
        byte(int(n));
        bytes_.append(s, 0, n);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// One element: its header (the long form when the parameters take 31 bytes or more, in
// partitions of at most 32766 bytes) and its parameters, padded to a 16-bit boundary.
void put_element(std::string& out, int cls, int id, const std::string& params = std::string()) {
    auto word = [&](int v) {
        out += char((v >> 8) & 0xFF);
        out += char(v & 0xFF);
    };
    // Class in the top four bits, id in the next seven, length in the low five. A polyline of two
    // points has 8 parameter bytes, so its header is 0x4000 | 0x20 | 8 = 0x4028.
    int head = (cls << 12) | (id << 5);
    if (params.size() < 31) {
        word(head | int(params.size()));
        out += params;
    } else {
        // A length field of 31 announces the long form, where each partition starts with a length
        // word of its own. That is why 31 bytes already need it.
        word(head | 31);
        // The top bit of the length word is the flag that more follows, which leaves 15 bits for
        // the length. The size must stay even, so that the next partition's length word falls on a
        // 16-bit boundary without padding in between.
        constexpr size_t kPartition = 32766;
        for (size_t at = 0; at < params.size(); at += kPartition) {
            size_t n = std::min(kPartition, params.size() - at);
            bool more = at + n < params.size();
            word((more ? 0x8000 : 0) | int(n));
            out.append(params, at, n);
        }
    }
    // The pad byte is not counted in the length. Partitions before the last are even, so the
    // parity of the whole tells whether the last one is odd.
    if (params.size() % 2) out += '\0';
}

// Drawing calls append elements to page_, each attribute just before the primitive that needs it
// and only when it differs from the value in emitted_. page_start opens a picture and forgets
// those values, page_end closes it, and finish wraps the collected pictures in the metafile's own
// elements and writes the file.
class CgmOutput : public PagedOutput {
public:
    explicit CgmOutput(std::string file) : file_(std::move(file)) {}

    void polyline(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        line(ws, ws.line.colour, ws.line.width, ws.line.type);
        put_element(page_, kPrimitive, kPolyline, point_list(points, count));
    }

    void polymarker(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        if (ws.marker.type <= 5) {
            set(kMarkerType, emitted_.marker_type, ws.marker.type, Params().word(ws.marker.type));
            set(kMarkerSize, emitted_.marker_size, ws.marker.height, Params().word(ws.marker.height));
            set(kMarkerColour, emitted_.marker_colour, ws.marker.colour,
                Params().byte(ws.marker.colour));
            put_element(page_, kPrimitive, kPolymarker, point_list(points, count));
            return;
        }
        // The diamond has no marker type of its own here: its outline.
        line(ws, ws.marker.colour, ws.profile.line_width_min, 1);
        // line() has recorded the marker's colour and width as the line attributes in force, so a
        // following polyline writes its own again where they differ.
        for (const auto& stroke : marker_strokes(ws.marker.type, points, count, ws.marker.height))
            put_element(page_, kPrimitive, kPolyline, point_list(stroke.data(), int(stroke.size())));
    }

    void fill_area(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        clip(ws);
        bool pattern = ws.fill.interior == kInteriorPattern;
        // A hatch leaves the ground between its lines as it was. In replace mode the same polygon
        // is therefore filled with the background first, and the hatch goes over it.
        if (pattern && ws.writing_mode == kModeReplace) solid(ws.background, points, count);
        // Interior styles of the standard: 0 hollow, 1 solid, 3 hatch. The comparison with
        // emitted_ comes after solid(), which may just have changed both style and colour.
        int style = ws.fill.interior == kInteriorHollow ? 0 : pattern ? 3 : 1;
        set(kInteriorStyle, emitted_.interior, style, Params().word(style));
        set(kFillColour, emitted_.fill_colour, ws.fill.colour, Params().byte(ws.fill.colour));
        if (pattern) set(kHatchIndex, emitted_.hatch, ws.fill.pattern, Params().word(ws.fill.pattern));
        put_element(page_, kPrimitive, kPolygon, point_list(points, count));
    }

    int16_t text(const Workstation& ws, const TextPlacement& place,
                 const std::string& text) override {
        draw_begin(ws);
        clip(ws);
        if (ws.writing_mode == kModeReplace) solid(ws.background, place.extent.corners, 4);
        const TextMetrics& m = ws.text.metrics;
        int height = int(std::lround(m.char_height));
        set(kTextColour, emitted_.text_colour, ws.text.colour, Params().byte(ws.text.colour));
        set(kCharacterHeight, emitted_.char_height, height, Params().word(height));
        // The up vector for each quarter turn, counterclockwise. The base vector is the up vector
        // turned clockwise, (y, -x): for one turn, up (-1, 0) gives base (0, 1), so the text runs
        // upward.
        static const int kUp[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        int t = ws.text.quarter_turns & 3;
        set(kCharacterOrientation, emitted_.turns, t,
            Params().point(kUp[t][0], kUp[t][1]).point(kUp[t][1], -kUp[t][0]));
        // Without drawn characters the whole string, even an empty one, is one text element at the
        // anchor, and the reader of the metafile does the aligning.
        if (std::none_of(text.begin(), text.end(), [](char c) { return drawn(uint8_t(c)); })) {
            // Both alignments share one number for the comparison in set(). The vertical one is
            // below 5, so a factor of 8 keeps the pairs apart. The path below must build its key
            // the same way, as both use emitted_.alignment.
            int alignment = ws.text.horizontal * 8 + ws.text.vertical;
            set(kTextAlignment, emitted_.alignment, alignment,
                Params().word(kCgmHorizontal[ws.text.horizontal]).word(kCgmVertical[ws.text.vertical])
                    .fixed(0).fixed(0));
            put_text(place.anchor.x, place.anchor.y, text);
            return 0;
        }
        // Runs of ISO 8859-1 characters, each from its first cell on the base line; the
        // Greek letters and signs that set lacks drawn in their cells.
        set(kTextAlignment, emitted_.alignment, kAlignLeft * 8 + kAlignBase,
            Params().word(kCgmHorizontal[kAlignLeft]).word(kCgmVertical[kAlignBase]).fixed(0).fixed(0));
        // The direction in which the cells advance, which must agree with the base vectors derived
        // from kUp above.
        static const int kAlong[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        double x = 0, y = 0;
        text_baseline_start(place, m, t, x, y);
        // Each piece is placed from its index in the string, not from where the last one ended, so
        // differences in the reader's font widths do not add up. With cells 100 wide and no turn,
        // a string of one plain, one drawn and two plain characters gives text at x, strokes in
        // cell 1 and text at x + 200.
        for (size_t i = 0; i < text.size();) {
            if (drawn(uint8_t(text[i]))) {
                line(ws, ws.text.colour, ws.profile.line_width_min, 1);
                for (const auto& stroke : glyph_strokes(uint8_t(text[i]), place, m, t, int(i)))
                    put_element(page_, kPrimitive, kPolyline, point_list(stroke.data(), int(stroke.size())));
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && !drawn(uint8_t(text[end]))) ++end;
            // The offset is rounded once, after the multiplication, so a fractional cell width
            // does not drift along the line.
            const double at = double(i) * m.cell_width;
            put_text(int(std::lround(x + at * kAlong[t][0])), int(std::lround(y + at * kAlong[t][1])),
                     text.substr(i, end - i));
            i = end;
        }
        return 0;
    }

    int16_t finish(const Workstation&) override {
        close_last_page();
        // With no picture drawn no file is written, and the call still succeeds.
        if (page_count() == 0) return 0;
        std::string doc;
        // The order is fixed by the standard: begin metafile, its descriptors, the pictures, end
        // metafile. The document is built in memory and handed over in one write.
        put_element(doc, kDelimiter, kBeginMetafile, Params().text(leaf_name()).bytes());
        put_element(doc, kMetafileDescriptor, kMetafileVersion, Params().word(1).bytes());
        put_element(doc, kMetafileDescriptor, kMetafileDescription,
                    Params().text("QRX graphics kit").bytes());
        // One entry: the drawing-plus-control set.
        put_element(doc, kMetafileDescriptor, kMetafileElementList,
                    Params().word(1).word(-1).word(1).bytes());
        put_element(doc, kMetafileDescriptor, kMaximumColourIndex, Params().byte(15).bytes());
        put_element(doc, kMetafileDescriptor, kFontList, Params().text("Courier").bytes());
        doc += pages_;
        put_element(doc, kDelimiter, kEndMetafile);
        return output_file_result(write_whole_file(file_.c_str(), doc));
    }

private:
    bool page_start(const Workstation& ws, int number) override {
        // Attributes fall back to their defaults at the start of a picture, so nothing written in
        // the previous one counts as in force.
        emitted_ = Emitted{};
        put_element(page_, kDelimiter, kBeginPicture,
                    Params().text("Picture " + std::to_string(number)).bytes());
        // The picture descriptors must stand between the begin of the picture and the begin of its
        // body. Mode 0 means indexed colours here, and absolute sizes in the two elements that
        // follow.
        put_element(page_, kPictureDescriptor, kColourSelectionMode, Params().word(0).bytes());
        put_element(page_, kPictureDescriptor, kLineWidthMode, Params().word(0).bytes());
        put_element(page_, kPictureDescriptor, kMarkerSizeMode, Params().word(0).bytes());
        put_element(page_, kPictureDescriptor, kVdcExtent,
                    Params().point(0, 0).point(ws.profile.largest_x, ws.profile.largest_y).bytes());
        const Rgb& bg = palette(true)[ws.background & 15];
        put_element(page_, kPictureDescriptor, kBackgroundColour,
                    Params().byte(bg.r).byte(bg.g).byte(bg.b).bytes());
        put_element(page_, kDelimiter, kBeginPictureBody);
        Params table;
        // The first index to set, then 16 colours of three bytes: 49 bytes in all, so put_element
        // takes the long form and adds a pad byte. The table comes before any primitive of the
        // body that uses an index.
        table.byte(0);
        for (int c = 0; c < 16; ++c) {
            const Rgb& rgb = palette(true)[c];
            table.byte(rgb.r).byte(rgb.g).byte(rgb.b);
        }
        put_element(page_, kAttribute, kColourTable, table.bytes());
        put_element(page_, kAttribute, kTextFontIndex, Params().word(1).bytes());
        // Precision 2 is stroke, which asks the reader to follow height, orientation and alignment
        // exactly.
        put_element(page_, kAttribute, kTextPrecision, Params().word(2).bytes());
        return ws.background != 0;
    }

    void page_end() override { put_element(page_, kDelimiter, kEndPicture); }

    std::string leaf_name() const {
        // The colon also ends a drive prefix, so both "C:\\OUT\\A.CGM" and "C:A.CGM" give "A.CGM".
        // A name without a separator is used whole.
        size_t cut = file_.find_last_of("\\/:");
        return cut == std::string::npos ? file_ : file_.substr(cut + 1);
    }

    // A character that ISO 8859-1 lacks and that has strokes of its own.
    static bool drawn(uint8_t c) { return c >= 0x80 && latin1_of_cp437(c) == '?' && has_drawn_glyph(c); }

    // A final text element at (x, y), its characters in ISO 8859-1.
    void put_text(int x, int y, const std::string& cp437) {
        // One byte for each character, so positions in the string remain cell positions. A
        // character without a counterpart becomes '?'.
        std::string latin1;
        for (char c : cp437) latin1 += char(latin1_of_cp437(uint8_t(c)));
        Params p;
        // The word 1 marks the text as final: no appended text follows.
        p.point(x, y).word(1).text(latin1);
        put_element(page_, kPrimitive, kText, p.bytes());
    }

    static std::string point_list(const CgiPoint* points, int count) {
        // Four bytes a point, so seven points (28 bytes) still fit the short form and eight (32
        // bytes) take the long one.
        Params p;
        for (int i = 0; i < count; ++i) p.point(points[i].x, points[i].y);
        return p.bytes();
    }

    // An attribute element, when its value differs from the one in force.
    void set(int id, int& in_force, int value, const Params& params) {
        // The caller has built the parameters either way; an unchanged value just adds nothing to
        // the page. in_force must be the field of emitted_ that belongs to this id.
        if (in_force == value) return;
        in_force = value;
        put_element(page_, kAttribute, id, params.bytes());
    }

    void clip(const Workstation& ws) {
        // emitted_.clip means something only once clipped is set, so the flag is tested first. The
        // first call in a picture writes the rectangle and switches clipping on; later calls write
        // a rectangle only when it changes.
        if (emitted_.clipped && same_box(emitted_.clip, ws.clip)) return;
        put_element(page_, kControl, kClipRectangle,
                    Params().point(ws.clip.x1, ws.clip.y1).point(ws.clip.x2, ws.clip.y2).bytes());
        if (!emitted_.clipped) put_element(page_, kControl, kClipIndicator, Params().word(1).bytes());
        emitted_.clipped = true;
        emitted_.clip = ws.clip;
    }

    // Shared by lines, markers drawn as outlines and glyph strokes. emitted_ keeps the kit's type,
    // not the standard's, so a change from type 0 to 1 writes the solid type again.
    void line(const Workstation& ws, int colour, int width, int type) {
        clip(ws);
        set(kLineType, emitted_.line_type, type, Params().word(kCgmLineType[type & 7]));
        set(kLineWidth, emitted_.line_width, width, Params().word(width));
        set(kLineColour, emitted_.line_colour, colour, Params().byte(colour));
    }

    // Does not set the clip rectangle, so callers run clip() first. It goes through the same
    // emitted_ fields as fill_area, which lets the fill that follows restore its own style and
    // colour.
    void solid(int colour, const CgiPoint* points, int count) {
        set(kInteriorStyle, emitted_.interior, 1, Params().word(1));
        set(kFillColour, emitted_.fill_colour, colour, Params().byte(colour));
        put_element(page_, kPrimitive, kPolygon, point_list(points, count));
    }

    // What the current picture has been told so far. -1 stands for not yet written, which makes
    // the first use of an attribute write it.
    struct Emitted {
        bool clipped = false;
        CgiBox clip;
        int line_type = -1, line_width = -1, line_colour = -1;
        int marker_type = -1, marker_size = -1, marker_colour = -1;
        int interior = -1, fill_colour = -1, hatch = -1;
        int text_colour = -1, char_height = -1, turns = -1, alignment = -1;
    };

    // Serves as the path that finish writes to and, cut to its last part, as the metafile's name.
    std::string file_;
    Emitted emitted_;
};

}  // namespace

std::unique_ptr<GfxOutput> make_cgm_output(const std::string& file) {
    return std::make_unique<CgmOutput>(file);
}

}  // namespace host
