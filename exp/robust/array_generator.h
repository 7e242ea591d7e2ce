// The generator of the eleven orthogonal arrays: L4 by its rule; L8, L16 and L32 from base
// columns and their interactions; L9, L'16 and L25 from the stored standard Latin squares;
// L12, L18, L27 and L'32 from stored tables. Each writes every column of the array into the
// run table, with the columns' levels and the standard order of the runs.
#pragma once

#include <cstdint>

namespace design {

// The array chosen in the catalogue, with its factors and runs as the catalogue holds
// them; the computing box stands on the prompt row. 0, or 1 after the error message
// (nothing written).
int generate_orthogonal_array(int prompt_row);

// An odometer over n digits: digit n grows by step; a digit that passes its limit becomes
// reset and the digit before it grows; past digit 1 it wraps without notice.
void next_level_combination(const int8_t* limits, int8_t* digits, int n, int step, int reset);

}  // namespace design
