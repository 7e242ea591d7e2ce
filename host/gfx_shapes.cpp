// The kit's colours, dash patterns, marker strokes and fill patterns.
#include "host/gfx_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/cp437.h"

namespace host {
namespace {

constexpr Rgb kScreenColours[16] = {
    {0, 0, 0},       {255, 255, 255}, {170, 0, 0},     {0, 170, 0},
    {0, 0, 170},     {255, 255, 85},  {0, 170, 170},   {170, 0, 170},
    {85, 85, 85},    {170, 170, 170}, {255, 85, 85},   {85, 255, 85},
    {85, 85, 255},   {170, 85, 0},    {85, 255, 255},  {255, 85, 255},
};
// On paper every colour is a dark hue that reads on white (a contrast of at least 4.3 to 1
// against the paper): the light colours of the screen become deeper forms of their hue.
constexpr Rgb kPaperColours[16] = {
    {255, 255, 255}, {0, 0, 0},       {170, 0, 0},     {0, 128, 0},
    {0, 0, 170},     {150, 105, 0},   {0, 120, 130},   {150, 0, 150},
    {85, 85, 85},    {115, 115, 115}, {210, 40, 20},   {0, 140, 70},
    {40, 60, 220},   {140, 70, 0},    {0, 100, 170},   {190, 0, 130},
};
// Terminal colours: 0 black, 1 red, 2 green, 3 brown, 4 blue, 5 magenta, 6 cyan, 7 light
// grey, and 8-15 their bright forms.
constexpr int kTerminalColours[16] = {0, 15, 1, 2, 4, 11, 6, 5, 8, 7, 9, 10, 12, 3, 14, 13};

const DashPattern kDashes[8] = {
    {},                          // (no type 0)
    {},                          // 1 solid
    {2, {6, 2}},                 // 2 "─── ───"
    {2, {1, 2}},                 // 3 "·······"
    {4, {4, 2, 1, 2}},           // 4 "─·─·─·─"
    {2, {3, 2}},                 // 5 "── ── ─"
    {6, {4, 2, 1, 2, 1, 2}},     // 6 "─··─··─"
    {2, {2, 2}},                 // 7 "─ ─ ─ ─"
};

std::vector<UnitPoint> ring(double radius, int sides) {
    std::vector<UnitPoint> points;
    for (int i = 0; i <= sides; ++i) {
        double a = 2 * std::numbers::pi * (i % sides) / sides;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

std::vector<MarkerShape> build_markers() {
    std::vector<MarkerShape> m(7);
    const std::vector<UnitPoint> across = {{-0.5, 0}, {0.5, 0}}, up = {{0, -0.5}, {0, 0.5}};
    const std::vector<UnitPoint> rising = {{-0.5, -0.5}, {0.5, 0.5}};
    const std::vector<UnitPoint> falling = {{-0.5, 0.5}, {0.5, -0.5}};
    const std::vector<UnitPoint> short_rising = {{-0.35, -0.35}, {0.35, 0.35}};
    const std::vector<UnitPoint> short_falling = {{-0.35, 0.35}, {0.35, -0.35}};
    // The dot is a disc of a little more than half the marker's height, so that the
    // smallest one still shows as a dot of a few pixels on the screen.
    m[1].strokes = {ring(0.3, 12)};
    m[1].filled = true;
    m[2].strokes = {across, up};
    m[3].strokes = {across, up, short_rising, short_falling};
    m[4].strokes = {ring(0.5, 16)};
    m[5].strokes = {rising, falling};
    m[6].strokes = {{{0, 0.5}, {0.5, 0}, {0, -0.5}, {-0.5, 0}, {0, 0.5}}};
    return m;
}

}  // namespace

const Rgb* palette(bool paper) { return paper ? kPaperColours : kScreenColours; }

int terminal_colour(int index) { return kTerminalColours[index & 15]; }

const DashPattern& dash_pattern(int line_type) {
    return kDashes[line_type >= 1 && line_type <= 7 ? line_type : 1];
}

const MarkerShape& marker_shape(int marker_type) {
    static const std::vector<MarkerShape> shapes = build_markers();
    return shapes[marker_type >= 1 && marker_type <= 6 ? marker_type : 3];
}

std::vector<std::vector<CgiPoint>> marker_strokes(int marker_type, const CgiPoint* points,
                                                  int count, int height) {
    std::vector<std::vector<CgiPoint>> strokes;
    for (int i = 0; i < count; ++i)
        for (const std::vector<UnitPoint>& line : marker_shape(marker_type).strokes) {
            strokes.emplace_back();
            for (const UnitPoint& u : line)
                strokes.back().push_back(
                    {int16_t(std::clamp(std::lround(points[i].x + u.x * height), -32768L, 32767L)),
                     int16_t(std::clamp(std::lround(points[i].y + u.y * height), -32768L, 32767L))});
        }
    return strokes;
}

bool pattern_covers(int pattern, int column, int row) {
    int c = column & 7, r = row & 7;
    switch (pattern) {
        case 1: return r == 0;
        case 2: return c == 0;
        case 3: return ((c + r) & 7) == 0;
        case 4: return ((c - r) & 7) == 0;
        case 5: return r == 0 || c == 0;
        case 6: return ((c + r) & 7) == 0 || ((c - r) & 7) == 0;
        default: return true;
    }
}

int hatch_angles(int pattern, int angles[2]) {
    switch (pattern) {
        case 1: angles[0] = 0; return 1;
        case 2: angles[0] = 90; return 1;
        case 3: angles[0] = 45; return 1;
        case 4: angles[0] = 135; return 1;
        case 5: angles[0] = 0; angles[1] = 90; return 2;
        case 6: angles[0] = 45; angles[1] = 135; return 2;
        default: angles[0] = 0; return 1;
    }
}

uint8_t latin1_of_cp437(uint8_t code) {
    char32_t point = cp437_to_unicode(code);
    if (code >= 0x20 && code < 0x7F) return code;
    return point >= 0xA0 && point <= 0xFF ? uint8_t(point) : uint8_t('?');
}

uint8_t ascii_of_cp437(uint8_t code) {
    return code >= 0x20 && code < 0x7F ? code : uint8_t('?');
}

}  // namespace host
