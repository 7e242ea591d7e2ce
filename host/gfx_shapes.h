// The kit's shapes, the same on every device: the 16 colours (on the screen and on paper),
// the dash patterns of the line types, the strokes of the marker types, the fill patterns,
// and the characters of code page 437 as vector devices can write them.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx_kit.h"

namespace host {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
// Index 0 is black on the screen and white on paper, 1 the other way round; on paper the
// other colours are dark hues.
const Rgb* palette(bool paper);
// The terminal's colour (0-7 normal, 8-15 bright) nearest to each colour index.
int terminal_colour(int index);

// On and off lengths in dash units, starting with a stroke; no lengths for a solid line.
struct DashPattern {
    int count = 0;
    uint8_t lengths[6] = {};
};
const DashPattern& dash_pattern(int line_type);

// Marker strokes in a unit box (-0.5 to 0.5 both ways, y up); a filled marker (the dot)
// is one closed stroke to fill.
struct UnitPoint {
    double x = 0, y = 0;
};
struct MarkerShape {
    std::vector<std::vector<UnitPoint>> strokes;
    bool filled = false;
};
const MarkerShape& marker_shape(int marker_type);
// Devices of square units: the strokes of a marker of the given height at each point.
std::vector<std::vector<CgiPoint>> marker_strokes(int marker_type, const CgiPoint* points,
                                                  int count, int height);

// Fill patterns: whether the pattern covers the pixel (column, row from the top), in an
// 8-pixel repeat; and for vector devices the angles of its hatch lines (degrees, 1 or 2).
bool pattern_covers(int pattern, int column, int row);
int hatch_angles(int pattern, int angles[2]);

// A code page 437 character as ISO 8859-1 (PostScript, CGM) or ASCII (HP-GL/2), '?' when
// that set has none.
uint8_t latin1_of_cp437(uint8_t code);
uint8_t ascii_of_cp437(uint8_t code);

}  // namespace host
