// Ranks of sorted values, ties sharing the mean of their positions.
#pragma once

#include <cstdint>

namespace modlib {

// ranks[i] := the 1-based rank of sorted[i]; each run of equal values gets the mean of its
// positions. n not above 0 does nothing.
void mean_ranks_of_ties(const float* sorted, float* ranks, int32_t n);

}  // namespace modlib
