// Drawn glyphs of the Greek letters and mathematical signs of code page 437, and their codes
// in the Symbol font.
//
// A glyph is a few strokes in its cell: x from 0 to 1 across the cell, y in character
// heights above the base line (1 the top of the capitals, 0.7 the small letters, -0.33 the
// bottom of the cell).
#include "host/gfx_glyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {
namespace {

struct GlyphPoint {
    double x = 0, y = 0;
};
using Stroke = std::vector<GlyphPoint>;
using Glyph = std::vector<Stroke>;

constexpr uint8_t kFirstGlyph = 0xE0, kLastGlyph = 0xFE;
constexpr int kGlyphs = kLastGlyph - kFirstGlyph + 1;

// An ellipse about (cx, cy) of radii rx and ry, closed.
Stroke ellipse(double cx, double cy, double rx, double ry) {
    constexpr int kSides = 16;
    Stroke s;
    for (int i = 0; i <= kSides; ++i) {
        const double a = 2 * std::numbers::pi * (i % kSides) / kSides;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

std::vector<Glyph> build_glyphs() {
    std::vector<Glyph> g(kGlyphs);
    auto at = [&](uint8_t code) -> Glyph& { return g[size_t(code - kFirstGlyph)]; };
    at(0xE0) = {ellipse(0.42, 0.35, 0.26, 0.35), {{0.85, 0.72}, {0.66, 0.35}, {0.88, 0}}};  // α
    at(0xE1) = {{{0.22, -0.33}, {0.22, 0.8}, {0.35, 0.97}, {0.55, 1}, {0.72, 0.9}, {0.74, 0.7},
                 {0.55, 0.55}, {0.4, 0.55}, {0.55, 0.55}, {0.8, 0.4}, {0.8, 0.15}, {0.6, 0},
                 {0.4, 0}, {0.22, 0.1}}};                                                 // ß β
    at(0xE2) = {{{0.82, 1}, {0.2, 1}, {0.2, 0}}};                                         // Γ
    at(0xE3) = {{{0.1, 0.7}, {0.9, 0.7}}, {{0.32, 0.7}, {0.3, 0}}, {{0.68, 0.7}, {0.72, 0}}};  // π
    at(0xE4) = {{{0.85, 1}, {0.15, 1}, {0.55, 0.5}, {0.15, 0}, {0.85, 0}}};               // Σ
    at(0xE5) = {ellipse(0.42, 0.33, 0.27, 0.33), {{0.42, 0.66}, {0.92, 0.66}}};          // σ
    at(0xE6) = {{{0.2, -0.33}, {0.2, 0.7}}, {{0.2, 0.2}, {0.32, 0.03}, {0.5, 0}, {0.68, 0.08},
                 {0.78, 0.25}}, {{0.78, 0.7}, {0.78, 0.1}, {0.88, 0}}};                   // µ
    at(0xE7) = {{{0.1, 0.7}, {0.9, 0.7}}, {{0.5, 0.7}, {0.5, 0.12}, {0.62, 0}, {0.78, 0.05}}};  // τ
    at(0xE8) = {ellipse(0.5, 0.5, 0.36, 0.3), {{0.5, 1}, {0.5, 0}}, {{0.3, 1}, {0.7, 1}},
                {{0.3, 0}, {0.7, 0}}};                                                    // Φ
    at(0xE9) = {ellipse(0.5, 0.5, 0.34, 0.5), {{0.3, 0.5}, {0.7, 0.5}}};                  // Θ
    at(0xEA) = {{{0.1, 0}, {0.36, 0}, {0.36, 0.12}, {0.18, 0.35}, {0.16, 0.65}, {0.3, 0.92},
                 {0.5, 1}, {0.7, 0.92}, {0.84, 0.65}, {0.82, 0.35}, {0.64, 0.12}, {0.64, 0},
                 {0.9, 0}}};                                                              // Ω
    at(0xEB) = {ellipse(0.45, 0.3, 0.28, 0.3), {{0.6, 0.56}, {0.3, 0.8}, {0.36, 0.97}, {0.55, 1},
                 {0.78, 0.92}}};                                                          // δ
    at(0xEC) = {ellipse(0.3, 0.4, 0.2, 0.17), ellipse(0.7, 0.4, 0.2, 0.17)};              // ∞
    at(0xED) = {ellipse(0.5, 0.35, 0.32, 0.35), {{0.62, 1}, {0.38, -0.33}}};               // φ
    at(0xEE) = {{{0.8, 0.64}, {0.6, 0.7}, {0.35, 0.68}, {0.22, 0.55}, {0.3, 0.4}, {0.6, 0.37}},
                {{0.3, 0.4}, {0.16, 0.25}, {0.22, 0.07}, {0.45, 0}, {0.8, 0.06}}};        // ε
    at(0xEF) = {{{0.2, 0}, {0.2, 0.45}, {0.28, 0.64}, {0.5, 0.72}, {0.72, 0.64}, {0.8, 0.45},
                 {0.8, 0}}};                                                              // ∩
    at(0xF0) = {{{0.15, 0.15}, {0.85, 0.15}}, {{0.15, 0.42}, {0.85, 0.42}},
                {{0.15, 0.69}, {0.85, 0.69}}};                                            // ≡
    at(0xF1) = {{{0.5, 0.9}, {0.5, 0.3}}, {{0.2, 0.6}, {0.8, 0.6}}, {{0.2, 0.05}, {0.8, 0.05}}};  // ±
    at(0xF2) = {{{0.2, 0.95}, {0.8, 0.65}, {0.2, 0.35}}, {{0.2, 0.1}, {0.8, 0.1}}};        // ≥
    at(0xF3) = {{{0.8, 0.95}, {0.2, 0.65}, {0.8, 0.35}}, {{0.2, 0.1}, {0.8, 0.1}}};        // ≤
    at(0xF4) = {{{0.5, -0.33}, {0.5, 0.9}, {0.6, 1}, {0.75, 0.95}}};                       // ⌠
    at(0xF5) = {{{0.5, 1}, {0.5, -0.23}, {0.4, -0.33}, {0.25, -0.28}}};                    // ⌡
    at(0xF6) = {{{0.15, 0.45}, {0.85, 0.45}}, ellipse(0.5, 0.78, 0.07, 0.06),
                ellipse(0.5, 0.12, 0.07, 0.06)};                                          // ÷
    at(0xF7) = {{{0.15, 0.55}, {0.32, 0.66}, {0.5, 0.6}, {0.68, 0.5}, {0.85, 0.6}},
                {{0.15, 0.25}, {0.32, 0.36}, {0.5, 0.3}, {0.68, 0.2}, {0.85, 0.3}}};      // ≈
    at(0xF8) = {ellipse(0.5, 0.85, 0.16, 0.15)};                                          // °
    at(0xF9) = {ellipse(0.5, 0.4, 0.09, 0.08), ellipse(0.5, 0.4, 0.04, 0.04)};            // ∙
    at(0xFA) = {ellipse(0.5, 0.4, 0.05, 0.05)};                                           // ·
    at(0xFB) = {{{0.08, 0.45}, {0.22, 0.52}, {0.45, 0}, {0.75, 1.05}, {0.95, 1.05}}};     // √
    at(0xFC) = {{{0.3, 0.55}, {0.3, 1}}, {{0.3, 0.88}, {0.45, 1}, {0.62, 0.96}, {0.68, 0.85},
                 {0.68, 0.55}}};                                                          // ⁿ
    at(0xFD) = {{{0.3, 0.9}, {0.42, 1}, {0.6, 1}, {0.7, 0.9}, {0.66, 0.8}, {0.3, 0.5}, {0.72, 0.5}}};  // ²
    at(0xFE) = {{{0.25, 0.1}, {0.75, 0.1}, {0.75, 0.6}, {0.25, 0.6}, {0.25, 0.1}},
                {{0.25, 0.2}, {0.75, 0.2}}, {{0.25, 0.3}, {0.75, 0.3}}, {{0.25, 0.4}, {0.75, 0.4}},
                {{0.25, 0.5}, {0.75, 0.5}}};                                              // ■
    return g;
}

const std::vector<Glyph>& glyphs() {
    static const std::vector<Glyph> table = build_glyphs();
    return table;
}

// The Symbol font's codes of E0h to FEh (0: none there).
constexpr uint8_t kSymbolCodes[kGlyphs] = {
    0x61, 0x62, 0x47, 0x70, 0x53, 0x73, 0x6D, 0x74,  // α β Γ π Σ σ µ τ
    0x46, 0x51, 0x57, 0x64, 0xA5, 0x66, 0x65, 0xC7,  // Φ Θ Ω δ ∞ φ ε ∩
    0xBA, 0xB1, 0xB3, 0xA3, 0xF3, 0xF5, 0xB8, 0xBB,  // ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0xB0, 0xB7, 0xD7, 0xD6, 0x00, 0x00, 0x00,        // ° ∙ · √ ⁿ ² ■
};

}  // namespace

bool has_drawn_glyph(uint8_t code) { return code >= kFirstGlyph && code <= kLastGlyph; }

std::vector<std::vector<CgiPoint>> glyph_strokes(uint8_t code, const TextPlacement& place,
                                                 const TextMetrics& metrics, int quarter_turns,
                                                 int index) {
    std::vector<std::vector<CgiPoint>> strokes;
    if (!has_drawn_glyph(code)) return strokes;
    double x0 = 0, y0 = 0;
    text_baseline_start(place, metrics, quarter_turns, x0, y0);
    // The text's own axes on the device: along its run and up across it.
    static const int kAlong[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int t = quarter_turns & 3;
    const double ax = kAlong[t][0], ay = kAlong[t][1], ux = -ay, uy = ax;
    for (const Stroke& line : glyphs()[size_t(code - kFirstGlyph)]) {
        strokes.emplace_back();
        for (const GlyphPoint& p : line) {
            const double along = (index + p.x) * metrics.cell_width, up = p.y * metrics.char_height;
            const double x = x0 + along * ax + up * ux, y = y0 + along * ay + up * uy;
            strokes.back().push_back({int16_t(std::clamp(std::lround(x), -32768L, 32767L)),
                                      int16_t(std::clamp(std::lround(y), -32768L, 32767L))});
        }
    }
    return strokes;
}

uint8_t symbol_font_code(uint8_t code) {
    return has_drawn_glyph(code) ? kSymbolCodes[code - kFirstGlyph] : 0;
}

}  // namespace host
