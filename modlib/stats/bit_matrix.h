// The mark-bit matrix of the results sheet: one bit per cell of a rows x columns table.
#pragma once

#include <cstdint>

namespace modlib {

// Room for the largest table the analyses mark (rows x columns bits).
constexpr int32_t kBitMatrixBits = 65536;

// Clears the matrix and takes its dimensions. A table of more than kBitMatrixBits cells,
// or a dimension below 1, gives an empty matrix in which no bit can be set.
void clear_bit_matrix(int16_t rows, int16_t columns);

// Element (i, j), 1-based, is bit number (j - 1) * rows + (i - 1): bit (number mod 8) of
// byte number div 8. A position outside the matrix is ignored (false when read).
void set_matrix_bit(int16_t i, int16_t j);
void clear_matrix_bit(int16_t i, int16_t j);
bool matrix_bit_is_set(int16_t i, int16_t j);

// The row count kept by clear_bit_matrix.
int16_t bit_matrix_rows();

}  // namespace modlib
