// The result-matrix copy: markers of cells without a statistic become the display codes
// the results sheet knows.
#include "modlib/stats/result_matrix.h"

#include <bit>

#include "modlib/stats/result_markers.h"

namespace modlib {
namespace {

// Markers are compared by their bits: they are tiny numbers that arithmetic never makes.
uint32_t display_bits(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if (bits == std::bit_cast<uint32_t>(kNotComputable)) return kMissingBits;
    if (bits == std::bit_cast<uint32_t>(kRuleMarker)) return kRuleBits;
    if (bits == std::bit_cast<uint32_t>(kEmptyMarker)) return kEmptyBits;
    return bits;
}

}  // namespace

void copy_result_matrix(const float* source, float* destination, int16_t leading_dimension,
                        int16_t columns, int16_t rows, int8_t* column_flags) {
    if (rows < 0 || columns < 0 || rows > leading_dimension) return;
    for (int32_t c = 0; c < columns; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t at = c * leading_dimension + r;
            destination[at] = std::bit_cast<float>(display_bits(source[at]));
        }
        column_flags[c] = 0;
    }
}

}  // namespace modlib
