// Small helpers on lists and words: swaps, reversal, removal, logical arrays, and padding
// a point list to the ten pairs a plot block holds.
#pragma once

#include <cstdint>

namespace modlib {

void swap_bytes(uint8_t& a, uint8_t& b);
void swap_words(int16_t& a, int16_t& b);
void swap_longs(int32_t& a, int32_t& b);

// Reverses list[0 .. n-1] in place.
void reverse_words(int16_t* list, int16_t n);

// Removes entry k (1-based) of a list of n entries, moving the later ones up; entry n keeps
// its old value and n is the caller's to change. A k outside 1 .. n does nothing.
void remove_list_entry(int16_t* list, int16_t n, int16_t k);

// Sets the low byte of each of n 2-byte logicals to 1 (true), leaving the high byte.
void set_all_true(uint16_t* logicals, int16_t n);

// list[start .. count] (1-based) holds x/y pairs; while (count - start) div 2 is below 9 a
// pair of missing values is appended at count + 1 and count grows by 2, so that the list
// ends with at least ten pairs. At most ten pairs are appended.
void pad_pair_list(int32_t& count, int32_t start, int32_t* list);
void pad_pair_list(int32_t& count, int32_t start, float* list);

}  // namespace modlib
