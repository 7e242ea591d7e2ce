// Generation of a central composite design into the response-surface layout of the design
// work area: the two-level cube (full or fractional, from the fixed generator words) split
// into blocks, its centre points, the star points at the rotatable distance and their centre
// points, in the order the design sheet first shows them.
#pragma once

#include <cstdint>

namespace design {

// What the generation leaves besides the design: the fraction f = 2**k / F and the number
// of fraction generators p (the smallest p with 2**p >= f).
struct RsmGeneration {
    int16_t fraction = 1;
    int16_t generators = 0;
};

// The design of the request (its factors, blocks, order and point counts); sets the star
// distance of a second-order design.
RsmGeneration generate_rsm_design();

}  // namespace design
