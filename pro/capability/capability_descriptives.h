// The descriptive statistics of the capability sample: the sort of its values with their
// case numbers, the silent step (median, quartiles, the 4-byte ascending values) run on
// every entry of the results screen, and the statistics sheet.
#pragma once

#include <cstdint>

namespace process {

// Heapsort of n keys ascending, each tag moving with its key; equal keys in no particular
// order.
void heap_sort_with_tags(double* keys, float* tags, int32_t n);

// silent: median, quartiles and the 4-byte values of the sorted sample; else the sheet.
void capability_descriptives(bool silent);

}  // namespace process
