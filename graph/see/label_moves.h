// Moving a point with the arrow keys while a label or mark is placed: the graphics cursor,
// the steps, and the hint bar that keeps to the half of the screen away from the point.
#pragma once

#include <cstdint>

#include "graph/see/label_edit.h"

namespace graph_see {

// The graphics cursor at the point, held to the device.
void place_cursor(int x, int y);
// An arrow key moves the point by the step; false for any other key. Crossing the middle
// of the screen sends the hint bar to the other half.
bool move_point(uint16_t key, const CursorSteps& steps, int& x, int& y);
// The same, but the point stays inside the device: a move that would leave it is not made.
bool move_point_within(uint16_t key, const CursorSteps& steps, int& x, int& y);
// Sends the hint bar away when a move from y0 to y1 crosses the middle of the screen.
void follow_with_hint(int y0, int y1);

}  // namespace graph_see
