// Uniform random numbers for randomised run orders: a linear congruential generator
// shuffled through a 97-entry table.
#pragma once

#include <cstdint>

namespace modlib {

// The generator's whole state: the shuffle table, the current output value and the flag
// that the table has been built (0 until the first call).
struct UniformRandomState {
    int32_t table[97];
    int32_t current;
    int32_t initialised;
};

// Next number in [0, 1). A negative seed, or the first call, builds a new table from the
// seed; the seed is advanced in place, so passing it back continues the sequence.
void uniform_random(int32_t& seed, float& result);

// The same on a state of the caller's (the routine above uses one static state).
void uniform_random(UniformRandomState& state, int32_t& seed, float& result);

}  // namespace modlib
