// The graph that the graph files and style files are read into: the graph driver's own
// image, set up as `view` sets it up before it loads a file (output options not set, the
// point buffer from DOS memory), put back into that first state before each input; and the
// invariants of a graph that a reader accepted.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/view/driver_image.h"

namespace fuzz {

// The image in its first state.
graph_view::DriverImage& fresh_driver_graph();

// The bytes a reader may change: the image and the whole point buffer.
std::vector<uint8_t> driver_graph_bytes();

// An accepted graph: a context of the graph kind on the image's own records, counts in range,
// every chain of points inside the point buffer holding the points its plot counts, texts
// that end in their fields, and no infinite coordinate, scale, size or margin.
void check_graph(const graph_view::DriverImage& image);

}  // namespace fuzz
