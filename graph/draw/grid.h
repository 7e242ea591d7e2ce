// Grid lines at the steps of the lower X and left Y axes, and the reference lines (or the
// box) of the axes record.
#pragma once

#include "graph/draw/picture.h"

namespace graph_draw {

void draw_grid(const Picture& p);
void draw_reference_lines(const Picture& p);

}  // namespace graph_draw
