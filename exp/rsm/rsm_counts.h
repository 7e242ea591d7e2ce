// The figures of a central composite design that follow from the request: the cube sizes
// that each number of factors allows, the centre, star and total runs, the admissible
// numbers of blocks, and the design title of the sheets.
#pragma once

#include <cstdint>

namespace design {

constexpr int kMinRsmFactors = 2;
constexpr int kMaxCubeSizes = 2;
constexpr int kMaxBlockChoices = 3;

// What rsm_design_size gives for the request.
struct RsmDesignCounts {
    int16_t runs = 0;
    int16_t cube_points = 0;
    int16_t star_points = 0;
    int16_t cube_centre_points = 0;
    int16_t star_centre_points = 0;
    int16_t fraction = 1;  // fractional replication: 1 full, 2 a half, 4 a quarter
};

// The cube sizes for k factors (their number is the result) and the counts of the design
// with the chosen size; a choice beyond the sizes is reset to 1.
int rsm_cube_sizes(int k, int16_t (&sizes)[kMaxCubeSizes]);
RsmDesignCounts rsm_design_size(int k, int blocks, int order, int16_t& cube_choice);

// The admissible numbers of blocks of the design (the choice indexes them, reset to 1 when
// beyond them); the chosen number. blocking_unavailable: only one block is possible.
int rsm_block_choices(int k, int fraction, int16_t& block_choice, bool& blocking_unavailable);

// "2**(" k "-" p ")" and " second order central composite design" or " first order
// design", blank-filled to 62 characters; the first free column (1-based).
int rsm_design_title(char* title62, int k, int p, int order);

}  // namespace design
