// The mark-bit matrix: a static bit array addressed column after column, so that the bits
// of one column of the table are consecutive.
#include "modlib/stats/bit_matrix.h"

#include <cstring>

namespace modlib {
namespace {

struct BitMatrix {
    uint8_t bits[kBitMatrixBits / 8];
    int16_t rows;
    int16_t columns;
};

BitMatrix g_matrix{};

// Bit number of (i, j), or -1 outside the matrix.
int32_t bit_number(int16_t i, int16_t j) {
    if (i < 1 || i > g_matrix.rows || j < 1 || j > g_matrix.columns) return -1;
    return (int32_t{j} - 1) * g_matrix.rows + (i - 1);
}

}  // namespace

void clear_bit_matrix(int16_t rows, int16_t columns) {
    std::memset(g_matrix.bits, 0, sizeof g_matrix.bits);
    if (rows < 1 || columns < 1 || int32_t{rows} * columns > kBitMatrixBits) {
        rows = 0;
        columns = 0;
    }
    g_matrix.rows = rows;
    g_matrix.columns = columns;
}

void set_matrix_bit(int16_t i, int16_t j) {
    const int32_t b = bit_number(i, j);
    if (b >= 0) g_matrix.bits[b / 8] |= static_cast<uint8_t>(1u << (b % 8));
}

void clear_matrix_bit(int16_t i, int16_t j) {
    const int32_t b = bit_number(i, j);
    if (b >= 0) g_matrix.bits[b / 8] &= static_cast<uint8_t>(~(1u << (b % 8)));
}

bool matrix_bit_is_set(int16_t i, int16_t j) {
    const int32_t b = bit_number(i, j);
    return b >= 0 && (g_matrix.bits[b / 8] >> (b % 8)) & 1u;
}

int16_t bit_matrix_rows() { return g_matrix.rows; }

}  // namespace modlib
