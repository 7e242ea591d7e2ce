// Sorting real keys in place, each carrying a 32-bit companion.
#pragma once

#include <cstdint>

namespace modlib {

// Sorts keys[0 .. n-1] ascending and moves companions[i] with keys[i]; equal keys end in
// any order. Fewer than two items are left as they are.
void heapsort_pairs(float* keys, int32_t* companions, int32_t n);

}  // namespace modlib
