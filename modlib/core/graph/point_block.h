// Point blocks laid out in a work array or a buffer: the 8-byte head, then its points.
#pragma once

#include "modlib/core/graph/graph_records.h"

namespace modlib {

// A new block over `bytes` for `capacity` points, all in use, with no block after it; the
// points keep their bytes.
PointBlock* lay_point_block(void* bytes, int capacity);
// The same, every point missing.
PointBlock* lay_missing_point_block(void* bytes, int capacity);

}  // namespace modlib
