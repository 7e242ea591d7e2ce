// Text measures and placement, the same on every device, so that the sizes a program
// derives from the character heights hold wherever it draws.
//
// A character cell is w wide and 2w high; the base line lies 0.4w above its bottom and the
// capitals reach 1.2w above the base line (the character height), as in DejaVu Sans Mono,
// whose advance is 0.6 em. On the display w is a whole number of pixels, at least 8; on
// the other devices the capitals are at least the device's smallest height.
#include <algorithm>
#include <cmath>

#include "host/gfx_workstation.h"

namespace host {
namespace {

constexpr double kCapPerCell = 1.2;    // character height / cell width
constexpr double kDescentPerCell = 0.4;
constexpr int kDisplayMaxCell = 160;

int16_t to_word(double v) {
    return int16_t(std::clamp(std::lround(v), -32768L, 32767L));
}

// A point of the text's own axes (along, across) turned by quarter turns counter-clockwise.
void turn(int quarter_turns, double a, double b, double& dx, double& dy) {
    switch (quarter_turns & 3) {
        case 1: dx = -b; dy = a; break;
        case 2: dx = -a; dy = -b; break;
        case 3: dx = b; dy = -a; break;
        default: dx = a; dy = b; break;
    }
}

}  // namespace

TextMetrics text_metrics(const DeviceProfile& profile, int16_t height) {
    TextMetrics m;
    if (profile.whole_pixels) {
        long w = std::lround(double(height) / profile.unit_y / kCapPerCell);
        w = std::clamp(w, long(kDisplaySmallestCellWidth), long(kDisplayMaxCell));
        m.cell_width = double(w);
        m.cell_height = double(2 * w);
        m.char_height = double(std::lround(kCapPerCell * double(w)));
        m.descent = double(std::lround(kDescentPerCell * double(w)));
    } else {
        double w = std::clamp(double(std::max(height, profile.char_height_min)) / kCapPerCell, 1.0, 16383.0);
        m.cell_width = w;
        m.cell_height = 2 * w;
        m.char_height = kCapPerCell * w;
        m.descent = kDescentPerCell * w;
    }
    return m;
}

CgiCharacterSize character_size(const DeviceProfile& profile, const TextMetrics& m) {
    CgiCharacterSize s;
    s.char_width = to_word(m.cell_width * profile.unit_x);
    s.char_height = to_word(m.char_height * profile.unit_y);
    s.cell_width = s.char_width;
    s.cell_height = to_word(m.cell_height * profile.unit_y);
    return s;
}

void font_dimensions(const DeviceProfile& profile, const TextMetrics& m,
                     int16_t answer[kCgiFontDimensionWords]) {
    CgiCharacterSize s = character_size(profile, m);
    answer[0] = s.char_width;
    answer[1] = s.char_height;
    answer[2] = s.cell_width;
    answer[3] = s.cell_height;
    answer[4] = to_word((m.cell_height - m.descent) * profile.unit_y);
    answer[5] = to_word(m.descent * profile.unit_y);
    answer[6] = to_word((m.cell_height - m.descent - m.char_height) * profile.unit_y);
    answer[7] = to_word((m.cell_height - m.char_height) * profile.unit_y);
}

TextPlacement place_text(const DeviceProfile& profile, const TextMetrics& m, int quarter_turns,
                         int horizontal, int vertical, CgiPoint anchor, int length) {
    TextPlacement p;
    p.anchor = anchor;
    double run = m.cell_width * length;
    double half_run = profile.whole_pixels ? std::floor(run / 2) : run / 2;
    double half_cell = profile.whole_pixels ? std::floor(m.cell_height / 2) : m.cell_height / 2;
    p.along = horizontal == kAlignCentre ? -half_run : horizontal == kAlignRight ? -run : 0;
    switch (vertical) {
        case kAlignBase: p.across = -m.descent; break;
        case kAlignHalf: p.across = -half_cell; break;
        case kAlignCap: p.across = -(m.descent + m.char_height); break;
        case kAlignTop: p.across = -m.cell_height; break;
        default: p.across = 0; break;  // bottom
    }
    // The anchor in layout units: on the display the lower left corner of its pixel.
    double ax = profile.whole_pixels ? std::floor(double(anchor.x) / profile.unit_x) : anchor.x;
    double ay = profile.whole_pixels ? std::floor(double(anchor.y) / profile.unit_y) : anchor.y;
    const double frame[4][2] = {{p.along, p.across},
                                {p.along + run, p.across},
                                {p.along + run, p.across + m.cell_height},
                                {p.along, p.across + m.cell_height}};
    for (int i = 0; i < 4; ++i) {
        double dx = 0, dy = 0;
        turn(quarter_turns, frame[i][0], frame[i][1], dx, dy);
        double x = (ax + dx) * profile.unit_x, y = (ay + dy) * profile.unit_y;
        p.extent.corners[i] = {to_word(x), to_word(y)};
        p.extent.on_device[i] =
            x >= 0 && y >= 0 && x <= profile.largest_x && y <= profile.largest_y ? 1 : 0;
    }
    return p;
}

void text_baseline_start(const TextPlacement& place, const TextMetrics& metrics,
                         int quarter_turns, double& x, double& y) {
    double dx = 0, dy = 0;
    turn(quarter_turns, place.along, place.across + metrics.descent, dx, dy);
    x = place.anchor.x + dx;
    y = place.anchor.y + dy;
}

}  // namespace host
