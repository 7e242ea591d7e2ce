// The points of a benchmark's chart: the whole series as the one block of a plot's chain,
// placed in the arena as the graph store's own blocks are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/arena.h"
#include "host/far_address.h"
#include "modlib/core/graph/graph_records.h"

namespace bench {

inline void chain_points(modlib::PlotRecord& plot, const std::vector<modlib::GraphPoint>& series) {
    const int16_t n = int16_t(series.size());
    const size_t bytes = sizeof(modlib::PointBlock) + series.size() * sizeof(modlib::GraphPoint);
    auto* block = static_cast<modlib::PointBlock*>(host::place_in_data_segment(bytes));
    *block = modlib::PointBlock{{}, n, n};
    std::memcpy(static_cast<void*>(modlib::block_points(block)), series.data(),
                series.size() * sizeof(modlib::GraphPoint));
    plot.first_block = host::far_address_of(block);
    plot.supplied_points = plot.stored_points = plot.defined_points = n;
}

}  // namespace bench
