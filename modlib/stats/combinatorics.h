// Counting and listing subsets, powers of two, and positions in packed triangular
// matrices. All 16-bit, as the design tables are.
#pragma once

#include <cstdint>

namespace modlib {

// n! / (k! (n - k)!); 0 when k < 0, k > n or n < 0; a value above 32767 gives 32767.
int16_t binomial_coefficient(int16_t n, int16_t k);

// Lists the k-subsets of {1 .. n} in co-lexicographic order (the largest member changes
// slowest: 12, 13, 23, 14, 24, 34), one subset per row of a byte matrix of row_capacity
// rows of row_length bytes, row r from byte (r - 1) * row_length; each listed row is
// cleared over n bytes and gets the item numbers ascending in its first k bytes, and
// count := C(n, k). When the list does not fit (n above row_length, more rows than
// row_capacity) or k, n are out of range (n is at most 255: the items are bytes), count
// := 0 and the matrix is left alone.
void list_combinations(uint8_t* matrix, int16_t k, int16_t n, int16_t& count,
                       int16_t row_length, int16_t row_capacity);

// The smallest i >= 0 with 2^i >= n.
int16_t ceil_log2(int16_t n);

// n (n + 1) / 2 and n (n - 1) / 2.
int16_t triangle_number(int16_t n);
int16_t triangle_number_below(int16_t n);

// 1-based position of element (i, j) in a packed symmetric matrix stored by rows of its
// lower triangle: triangle_number_below(max(i, j)) + min(i, j).
int16_t packed_index(int16_t i, int16_t j);

}  // namespace modlib
