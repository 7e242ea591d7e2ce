// The tracing of one contour level of a fitted second-order surface
// z = b0 + bx x + by y + bxx x**2 + byy y**2 + bxy x y: a march over x across the square
// -W..W and back that solves the level's quadratic equation in y at every step, follows one
// root (the lower half of a closed contour going right, the upper half going left), refines
// the turn at a tip, and clips at the frame where a line leaves the square.
#pragma once

#include "modlib/core/graph/graph_records.h"

namespace design {

constexpr int kMarchSteps = 160;
constexpr int kLevelPoints = kMarchSteps + 1;  // the march's points and the closing break

struct ContourSurface {
    double b0 = 0.0;
    double bx = 0.0;
    double by = 0.0;
    double bxx = 0.0;
    double byy = 0.0;
    double bxy = 0.0;
};

// The half width W of the square and the grid step h (4W / 154) of the march.
struct ContourSquare {
    float half_width = 1.2f;
    float step = 4.0f * 1.2f / 154.0f;
};
ContourSquare contour_square(float star_distance);

// Traces level z into the 161 points (a point with both values missing breaks the line;
// unused points are breaks); true when at least one point of the line was written.
bool trace_contour_level(const ContourSurface& surface, const ContourSquare& square, double z,
                         modlib::GraphPoint* points);

}  // namespace design
