// Handing a table of statistics to the results sheet.
#pragma once

#include <cstdint>

namespace modlib {

// Copies a rows x columns matrix of reals, stored column after column with
// leading_dimension reals per column, into destination (same layout; it may be source
// itself), turning kNotComputable into the missing pattern, kRuleMarker into kRuleBits and
// kEmptyMarker into kEmptyBits; then clears the columns flag bytes. Nothing is copied when
// rows exceeds leading_dimension or a size is below 0.
void copy_result_matrix(const float* source, float* destination, int16_t leading_dimension,
                        int16_t columns, int16_t rows, int8_t* column_flags);

}  // namespace modlib
