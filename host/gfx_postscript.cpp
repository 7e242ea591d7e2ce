// The printer: PostScript level 2, one page per picture, sent to the print spool ("prn")
// when the workstation closes. Device units are 1/1440 inch on a printable area of 10 by
// 7.5 inches (7.5 by 10 upright) placed half an inch from the paper's lower left corner,
// which fits both A4 and Letter. Text is set in Courier, stretched to the kit's cells; the
// Greek letters and signs that ISO 8859-1 lacks come from the Symbol font.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/gfx_glyphs.h"
#include "host/gfx_paged.h"
#include "host/gfx_shapes.h"
#include "host/printer.h"

namespace host {
namespace {

constexpr double kPointsPerUnit = 72.0 / 1440.0;
constexpr double kMarginPoints = 36;
// Courier's advance and capital height, per unit of its size.
constexpr double kCourierAdvance = 0.6, kCourierCapHeight = 0.562;
// The Symbol font's capital height, per unit of its size.
constexpr double kSymbolCapHeight = 0.673;

// A character that ISO 8859-1 lacks and the Symbol font has.
bool from_symbol(uint8_t c) { return c >= 0x80 && latin1_of_cp437(c) == '?' && symbol_font_code(c) != 0; }

std::string ps_string(const std::string& cp437) {
    std::string out = "(";
    for (char ch : cp437) {
        uint8_t c = latin1_of_cp437(uint8_t(ch));
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += char(c);
        }
    }
    return out + ")";
}

class PostScriptOutput : public PagedOutput {
public:
    explicit PostScriptOutput(bool portrait) : portrait_(portrait) {}

    void polyline(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        state(ws, ws.line.colour, ws.line.width, ws.line.type);
        path(points, count, false);
        page_ += "stroke\n";
    }

    void polymarker(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        state(ws, ws.marker.colour, ws.profile.line_width_min, 1);
        bool filled = marker_shape(ws.marker.type).filled;
        for (const auto& stroke : marker_strokes(ws.marker.type, points, count, ws.marker.height)) {
            path(stroke.data(), int(stroke.size()), filled);
            page_ += filled ? "fill\n" : "stroke\n";
        }
    }

    void fill_area(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        if (ws.fill.interior == kInteriorHollow) {
            state(ws, ws.fill.colour, ws.profile.line_width_min, 1);
            path(points, count, true);
            page_ += "stroke\n";
            return;
        }
        bool pattern = ws.fill.interior == kInteriorPattern;
        if (pattern && ws.writing_mode == kModeReplace) {
            state(ws, ws.background, ws.line.width, 1);
            path(points, count, true);
            page_ += "eofill\n";
        }
        if (!pattern) {
            state(ws, ws.fill.colour, ws.line.width, 1);
            path(points, count, true);
            page_ += "eofill\n";
            return;
        }
        state(ws, ws.fill.colour, ws.profile.line_width_min, 1);
        hatch(ws, points, count);
    }

    int16_t text(const Workstation& ws, const TextPlacement& place,
                 const std::string& text) override {
        draw_begin(ws);
        const TextMetrics& m = ws.text.metrics;
        if (ws.writing_mode == kModeReplace) {
            state(ws, ws.background, ws.line.width, 1);
            path(place.extent.corners, 4, true);
            page_ += "fill\n";
        }
        state(ws, ws.text.colour, ws.line.width, 1);
        double x = 0, y = 0;
        text_baseline_start(place, m, ws.text.quarter_turns, x, y);
        const std::string courier = "/ISOCourier findfont [" + format_number(m.cell_width / kCourierAdvance) +
                                    " 0 0 " + format_number(m.char_height / kCourierCapHeight) +
                                    " 0 0] makefont setfont ";
        page_ += "gsave " + format_number(x) + " " + format_number(y) + " translate " +
                 format_number(90.0 * ws.text.quarter_turns) + " rotate 0 0 moveto ";
        if (std::none_of(text.begin(), text.end(), [](char c) { return from_symbol(uint8_t(c)); })) {
            page_ += courier + ps_string(text) + " show grestore\n";
            return 0;
        }
        // Runs of ISO 8859-1 characters in Courier, each from its first cell; the Greek
        // letters and signs that set lacks from the Symbol font, centred in their cells.
        const std::string symbol = "/Symbol findfont " + format_number(m.char_height / kSymbolCapHeight) +
                                   " scalefont setfont ";
        for (size_t i = 0; i < text.size();) {
            const std::string at = format_number(double(i) * m.cell_width);
            const uint8_t c = uint8_t(text[i]);
            if (from_symbol(c)) {
                char glyph[8];
                std::snprintf(glyph, sizeof glyph, "(\\%03o)", symbol_font_code(c));
                page_ += symbol + glyph + " dup stringwidth pop " + format_number(m.cell_width) +
                         " exch sub 2 div " + at + " add 0 moveto show\n";
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && !from_symbol(uint8_t(text[end]))) ++end;
            page_ += at + " 0 moveto " + courier + ps_string(text.substr(i, end - i)) + " show\n";
            i = end;
        }
        page_ += "grestore\n";
        return 0;
    }

    int16_t finish(const Workstation& ws) override {
        close_last_page();
        if (page_count() == 0) return 0;
        std::string doc = prolog(ws) + pages_ + "%%Trailer\n%%Pages: " +
                          std::to_string(page_count()) + "\n%%EOF\n";
        const int rc = printer_write(doc.data(), doc.size());
        if (printer_close() == 0 && rc == 0) return 0;
        switch (printer_fault()) {
            case PrinterFault::kDiskFull: return kCgiDiskFull;
            case PrinterFault::kWriteFault: return kCgiInternalError;
            default: return kCgiPrinterNotReady;
        }
    }

private:
    bool page_start(const Workstation& ws, int number) override {
        emitted_ = Emitted{};
        page_ += "%%Page: " + std::to_string(number) + " " + std::to_string(number) + "\nsave\n";
        if (portrait_)
            page_ += format_number(kMarginPoints) + " " + format_number(kMarginPoints) + " translate ";
        else
            page_ += format_number(kMarginPoints + ws.profile.largest_y * kPointsPerUnit) + " " +
                     format_number(kMarginPoints) + " translate 90 rotate ";
        page_ += format_number(kPointsPerUnit) + " dup scale 1 setlinecap 1 setlinejoin\ngsave\n";
        if (ws.background == 0) return false;
        state(ws, ws.background, ws.line.width, 1);
        page_ += "0 0 " + std::to_string(ws.profile.largest_x) + " " +
                 std::to_string(ws.profile.largest_y) + " rectfill\n";
        return true;
    }

    void page_end() override { page_ += "grestore\nrestore\nshowpage\n"; }

    std::string prolog(const Workstation& ws) const {
        double w = (portrait_ ? ws.profile.largest_x : ws.profile.largest_y) * kPointsPerUnit;
        double h = (portrait_ ? ws.profile.largest_y : ws.profile.largest_x) * kPointsPerUnit;
        return "%!PS-Adobe-3.0\n%%Creator: QRX graphics kit\n%%LanguageLevel: 2\n"
               "%%BoundingBox: " + format_number(kMarginPoints) + " " + format_number(kMarginPoints) + " " +
               format_number(std::ceil(kMarginPoints + w)) + " " + format_number(std::ceil(kMarginPoints + h)) +
               "\n%%Orientation: " + (portrait_ ? "Portrait" : "Landscape") +
               "\n%%Pages: " + std::to_string(page_count()) +
               "\n%%EndComments\n%%BeginProlog\n/M /moveto load def /L /lineto load def\n"
               "/ISOCourier /Courier findfont dup length dict begin\n"
               "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
               "  /Encoding ISOLatin1Encoding def currentdict end definefont pop\n"
               "%%EndProlog\n";
    }

    // Colour, line width and dashes as needed; the clip rectangle first.
    void state(const Workstation& ws, int colour, int width, int line_type) {
        if (!emitted_.clipped || !same_box(emitted_.clip, ws.clip)) {
            page_ += "grestore gsave " + std::to_string(ws.clip.x1) + " " +
                     std::to_string(ws.clip.y1) + " " +
                     std::to_string(ws.clip.x2 - ws.clip.x1 + 1) + " " +
                     std::to_string(ws.clip.y2 - ws.clip.y1 + 1) + " rectclip\n";
            emitted_ = Emitted{};
            emitted_.clipped = true;
            emitted_.clip = ws.clip;
        }
        if (colour != emitted_.colour) {
            const Rgb& c = palette(true)[colour & 15];
            page_ += format_number(c.r / 255.0) + " " + format_number(c.g / 255.0) + " " + format_number(c.b / 255.0) +
                     " setrgbcolor\n";
            emitted_.colour = colour;
        }
        if (width != emitted_.width) {
            page_ += std::to_string(width) + " setlinewidth\n";
            emitted_.width = width;
        }
        if (line_type != emitted_.line_type) {
            const DashPattern& d = dash_pattern(line_type);
            int unit = std::max<int>(ws.profile.largest_x, ws.profile.largest_y) / 200;
            page_ += "[";
            for (int i = 0; i < d.count; ++i) {
                if (i) page_ += ' ';
                page_ += std::to_string(d.lengths[i] * unit);
            }
            page_ += "] 0 setdash\n";
            emitted_.line_type = line_type;
        }
    }

    void path(const CgiPoint* points, int count, bool closed) {
        page_ += "newpath";
        for (int i = 0; i < count; ++i) {
            page_ += " " + std::to_string(points[i].x) + " " + std::to_string(points[i].y) +
                     (i ? " L" : " M");
            if (i % 8 == 7) page_ += "\n";
        }
        page_ += closed ? " closepath\n" : "\n";
    }

    // The pattern's lines across the area, clipped to it.
    void hatch(const Workstation& ws, const CgiPoint* points, int count) {
        int x1 = points[0].x, x2 = x1, y1 = points[0].y, y2 = y1;
        for (int i = 1; i < count; ++i) {
            x1 = std::min<int>(x1, points[i].x);
            x2 = std::max<int>(x2, points[i].x);
            y1 = std::min<int>(y1, points[i].y);
            y2 = std::max<int>(y2, points[i].y);
        }
        double r = std::hypot(x2 - x1, y2 - y1) / 2 + 1;
        int spacing = std::max<int>(ws.profile.largest_x, ws.profile.largest_y) / 80;
        int angles[2];
        int n = hatch_angles(ws.fill.pattern, angles);
        page_ += "gsave\n";
        path(points, count, true);
        page_ += "eoclip newpath " + format_number((x1 + x2) / 2.0) + " " + format_number((y1 + y2) / 2.0) + " translate\n";
        for (int k = 0; k < n; ++k)
            page_ += "gsave " + std::to_string(angles[k]) + " rotate " + format_number(-r) + " " +
                     std::to_string(spacing) + " " + format_number(r) + " { dup " + format_number(-r) +
                     " exch M " + format_number(r) + " exch L } for stroke grestore\n";
        page_ += "grestore\n";
    }

    struct Emitted {
        bool clipped = false;
        CgiBox clip;
        int colour = -1, width = -1, line_type = -1;
    };

    bool portrait_;
    Emitted emitted_;
};

}  // namespace

std::unique_ptr<GfxOutput> make_postscript_output(bool portrait, int16_t& error) {
    if (printer_status() != kPrinterReady) {
        error = kCgiPrinterNotReady;
        return nullptr;
    }
    return std::make_unique<PostScriptOutput>(portrait);
}

}  // namespace host
