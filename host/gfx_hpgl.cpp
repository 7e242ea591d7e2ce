// The plotter: HP-GL/2 in plotter units (1/1016 inch) on a plot of 10 by 7.5 inches (7.5 by
// 10 upright), written to its file when the workstation closes; a page per picture. Colour
// index c is pen c + 1, its colour set by the palette commands; line types are user line
// types; text is the stick font in the kit's cells, the Greek letters and signs it lacks
// drawn in their cells.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "host/gfx_glyphs.h"
#include "host/gfx_paged.h"
#include "host/gfx_shapes.h"
#include "host/whole_file.h"

namespace host {
namespace {

constexpr double kMillimetresPerUnit = 25.4 / 1016;
constexpr double kUnitsPerCentimetre = 400;
// The stick font's cell is 1.5 times its character width.
constexpr double kStickCellPerWidth = 1.5;

int pen_of(int colour) { return (colour & 15) + 1; }

class HpglOutput : public PagedOutput {
public:
    explicit HpglOutput(std::string file) : file_(std::move(file)) {}

    void polyline(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        pen(ws, ws.line.colour, ws.line.width, ws.line.type);
        trace(points, count, false);
    }

    void polymarker(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        pen(ws, ws.marker.colour, ws.profile.line_width_min, 1);
        bool filled = marker_shape(ws.marker.type).filled;
        for (const auto& stroke : marker_strokes(ws.marker.type, points, count, ws.marker.height)) {
            if (filled) polygon(stroke.data(), int(stroke.size()), "FT1;FP0;");
            else trace(stroke.data(), int(stroke.size()), false);
        }
    }

    void fill_area(const Workstation& ws, const CgiPoint* points, int count) override {
        draw_begin(ws);
        if (ws.fill.interior == kInteriorHollow) {
            pen(ws, ws.fill.colour, ws.profile.line_width_min, 1);
            trace(points, count, true);
            return;
        }
        bool pattern = ws.fill.interior == kInteriorPattern;
        if (pattern && ws.writing_mode == kModeReplace) {
            pen(ws, ws.background, ws.profile.line_width_min, 1);
            polygon(points, count, "FT1;FP0;");
        }
        pen(ws, ws.fill.colour, ws.profile.line_width_min, 1);
        if (!pattern) {
            polygon(points, count, "FT1;FP0;");
            return;
        }
        // The hatch as the pen's own strokes, cut to the area by the even-odd rule, so that
        // every plotter and viewer draws the same pattern.
        for (const auto& segment : hatch_segments(ws, points, count)) trace(segment.data(), 2, false);
    }

    int16_t text(const Workstation& ws, const TextPlacement& place,
                 const std::string& text) override {
        draw_begin(ws);
        const TextMetrics& m = ws.text.metrics;
        if (ws.writing_mode == kModeReplace) {
            pen(ws, ws.background, ws.profile.line_width_min, 1);
            polygon(place.extent.corners, 4, "FT1;FP0;");
        }
        pen(ws, ws.text.colour, ws.profile.line_width_min, 1);
        static const char* const kDirections[4] = {"1,0", "0,1", "-1,0", "0,-1"};
        static const int kAlong[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const int turns = ws.text.quarter_turns & 3;
        double x = 0, y = 0;
        text_baseline_start(place, m, turns, x, y);
        page_ += "SI" + format_number(m.cell_width / kStickCellPerWidth / kUnitsPerCentimetre) + "," +
                 format_number(m.char_height / kUnitsPerCentimetre) + ";DI" + kDirections[turns] +
                 ";LO1;";
        // Runs of the stick font's characters as labels, each from its first cell; the
        // Greek letters and signs it lacks drawn in their cells.
        for (size_t i = 0; i < text.size();) {
            const uint8_t c = uint8_t(text[i]);
            if (c >= 0x80 && has_drawn_glyph(c)) {
                for (const auto& stroke : glyph_strokes(c, place, m, turns, int(i)))
                    trace(stroke.data(), int(stroke.size()), false);
                ++i;
                continue;
            }
            const double at = double(i) * m.cell_width;
            page_ += "PU" + std::to_string(std::lround(x + at * kAlong[turns][0])) + "," +
                     std::to_string(std::lround(y + at * kAlong[turns][1])) + ";LB";
            for (; i < text.size() && !(uint8_t(text[i]) >= 0x80 && has_drawn_glyph(uint8_t(text[i]))); ++i)
                page_ += char(ascii_of_cp437(uint8_t(text[i])));
            page_ += "\x03\n";
        }
        return 0;
    }

    int16_t finish(const Workstation&) override {
        close_last_page();
        if (page_count() == 0) return 0;
        std::string doc = "IN;\nNP32;\n";
        for (int c = 0; c < 16; ++c) {
            const Rgb& rgb = palette(true)[c];
            doc += "PC" + std::to_string(pen_of(c)) + "," + std::to_string(rgb.r) + "," +
                   std::to_string(rgb.g) + "," + std::to_string(rgb.b) + ";";
        }
        doc += "\n";
        for (int type = 2; type <= kCgiLineTypes; ++type) {
            const DashPattern& d = dash_pattern(type);
            int total = 0;
            for (int i = 0; i < d.count; ++i) total += d.lengths[i];
            doc += "UL" + std::to_string(type);
            for (int i = 0; i < d.count; ++i) doc += "," + format_number(100.0 * d.lengths[i] / total);
            doc += ";";
        }
        doc += "\n" + pages_ + "PU;SP0;\n";
        return output_file_result(write_whole_file(file_.c_str(), doc));
    }

private:
    bool page_start(const Workstation& ws, int number) override {
        emitted_ = Emitted{};
        if (number > 1) page_ += "PG;\n";
        if (ws.background == 0) return false;
        pen(ws, ws.background, ws.profile.line_width_min, 1);
        page_ += "PU0,0;FT1;RA" + std::to_string(ws.profile.largest_x) + "," +
                 std::to_string(ws.profile.largest_y) + ";\n";
        return true;
    }

    void page_end() override {}

    // Pen, width and line type as needed; the clip window first.
    void pen(const Workstation& ws, int colour, int width, int line_type) {
        if (!emitted_.clipped || !same_box(emitted_.clip, ws.clip)) {
            page_ += "IW" + std::to_string(ws.clip.x1) + "," + std::to_string(ws.clip.y1) + "," +
                     std::to_string(ws.clip.x2) + "," + std::to_string(ws.clip.y2) + ";\n";
            emitted_.clipped = true;
            emitted_.clip = ws.clip;
        }
        if (pen_of(colour) != emitted_.pen) {
            page_ += "SP" + std::to_string(pen_of(colour)) + ";";
            emitted_.pen = pen_of(colour);
            emitted_.width = -1;  // a pen brings its own width
        }
        if (width != emitted_.width) {
            page_ += "PW" + format_number(width * kMillimetresPerUnit) + ";";
            emitted_.width = width;
        }
        if (line_type != emitted_.line_type) {
            if (line_type <= 1) {
                page_ += "LT;";
            } else {
                const DashPattern& d = dash_pattern(line_type);
                int total = 0;
                for (int i = 0; i < d.count; ++i) total += d.lengths[i];
                int unit = std::max<int>(ws.profile.largest_x, ws.profile.largest_y) / 200;
                page_ += "LT" + std::to_string(line_type) + "," +
                         format_number(total * unit * kMillimetresPerUnit) + ",1;";
            }
            emitted_.line_type = line_type;
        }
    }

    void trace(const CgiPoint* points, int count, bool closed) {
        page_ += "PU" + std::to_string(points[0].x) + "," + std::to_string(points[0].y) + ";PD";
        for (int i = 1; i < count; ++i) {
            if (i > 1) page_ += ',';
            page_ += std::to_string(points[i].x) + "," + std::to_string(points[i].y);
            if (i % 16 == 0) page_ += "\n";
        }
        if (closed) page_ += "," + std::to_string(points[0].x) + "," + std::to_string(points[0].y);
        page_ += ";PU;\n";
    }

    // The points as a polygon, filled by `fill` (fill type, then the fill command).
    void polygon(const CgiPoint* points, int count, const std::string& fill) {
        page_ += "PU" + std::to_string(points[0].x) + "," + std::to_string(points[0].y) + ";PM0;PD";
        for (int i = 1; i < count; ++i) {
            if (i > 1) page_ += ',';
            page_ += std::to_string(points[i].x) + "," + std::to_string(points[i].y);
        }
        page_ += ";PM2;" + fill + "PU;\n";
    }

    // The pieces of the pattern's lines (1/80 of the plot apart) that lie inside the area.
    static std::vector<std::array<CgiPoint, 2>> hatch_segments(const Workstation& ws, const CgiPoint* points,
                                                                int count) {
        std::vector<std::array<CgiPoint, 2>> out;
        const double spacing = std::max<int>(ws.profile.largest_x, ws.profile.largest_y) / 80;
        int angles[2];
        const int n = hatch_angles(ws.fill.pattern, angles);
        for (int k = 0; k < n; ++k) {
            const double a = angles[k] * std::numbers::pi / 180;
            const double dx = std::cos(a), dy = std::sin(a), nx = -dy, ny = dx;
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (int i = 0; i < count; ++i) {
                low = std::min(low, nx * points[i].x + ny * points[i].y);
                high = std::max(high, nx * points[i].x + ny * points[i].y);
            }
            for (double t = std::ceil(low / spacing) * spacing; t <= high; t += spacing) {
                std::vector<double> along;
                for (int i = 0; i < count; ++i) {
                    const CgiPoint& p = points[i];
                    const CgiPoint& q = points[(i + 1) % count];
                    const double tp = nx * p.x + ny * p.y, tq = nx * q.x + ny * q.y;
                    if ((tp <= t) == (tq <= t)) continue;
                    const double u = (t - tp) / (tq - tp);
                    along.push_back(dx * (p.x + u * (q.x - p.x)) + dy * (p.y + u * (q.y - p.y)));
                }
                std::sort(along.begin(), along.end());
                for (size_t j = 0; j + 1 < along.size(); j += 2) {
                    auto at = [&](double s) {
                        return CgiPoint{int16_t(std::lround(t * nx + s * dx)), int16_t(std::lround(t * ny + s * dy))};
                    };
                    out.push_back({at(along[j]), at(along[j + 1])});
                }
            }
        }
        return out;
    }

    struct Emitted {
        bool clipped = false;
        CgiBox clip;
        int pen = -1, width = -1, line_type = -1;
    };

    std::string file_;
    Emitted emitted_;
};

}  // namespace

std::unique_ptr<GfxOutput> make_hpgl_output(const std::string& file) {
    return std::make_unique<HpglOutput>(file);
}

}  // namespace host
