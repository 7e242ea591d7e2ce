// Laying point blocks over work bytes.
#include "modlib/core/graph/point_block.h"

#include <algorithm>
#include <span>

#include "modlib/core/dos/laid_over.h"
#include "modlib/stats/missing_value.h"

namespace modlib {

PointBlock* lay_point_block(void* bytes, int capacity) {
    PointBlock* block = laid_over<PointBlock>(bytes);
    if (block) *block = PointBlock{FarAddress{}, int16_t(capacity), int16_t(capacity)};
    return block;
}

PointBlock* lay_missing_point_block(void* bytes, int capacity) {
    PointBlock* block = lay_point_block(bytes, capacity);
    if (!block) return nullptr;
    const std::span<GraphPoint> points = array_over<GraphPoint>(block + 1, size_t(std::max(capacity, 0)));
    std::fill(points.begin(), points.end(), GraphPoint{missing_real(), missing_real()});
    return block;
}

}  // namespace modlib
