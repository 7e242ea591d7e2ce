// Cube sizes, point counts, block choices and the design title of central composite designs.
#include "exp/rsm/rsm_counts.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace design {

// Derives the run counts, block choices and title of a central composite design from its arguments
// alone, with no shared state. rsm_design_size builds on rsm_cube_sizes, and the fraction it
// yields is what rsm_block_choices takes to narrow the numbers of blocks. Choices out of range are
// written back as 1 through their reference parameters.
int rsm_cube_sizes(int k, int16_t (&sizes)[kMaxCubeSizes]) {
    if (k <= 4) {
        sizes[0] = int16_t(1 << std::max(k, 0));
        return 1;
    }
    if (k <= 7) {
        sizes[0] = int16_t(1 << k);
        sizes[1] = int16_t(1 << (k - 1));
        return 2;
    }
    sizes[0] = 128;  // a half of 2**8
    sizes[1] = 64;   // a quarter
    return 2;
}

RsmDesignCounts rsm_design_size(int k, int blocks, int order, int16_t& cube_choice) {
    int16_t sizes[kMaxCubeSizes] = {};
    const int n = rsm_cube_sizes(k, sizes);
    if (cube_choice < 1 || cube_choice > n) cube_choice = 1;
    RsmDesignCounts c;
    c.cube_points = sizes[cube_choice - 1];
    // From 8 factors on the first size is already a half, so choices 1 and 2 mean fractions 2 and
    // 4; below that they mean 1 and 2.
    c.fraction = int16_t(k >= 8 ? 2 * cube_choice : cube_choice);
    c.cube_centre_points = int16_t(blocks > 1 ? blocks : 2);
    if (k >= 8) c.cube_centre_points = std::max<int16_t>(c.cube_centre_points, 4);
    if (order == 2) {
        c.star_points = int16_t(2 * k);
        c.star_centre_points = int16_t(k == 2 || k == 5 ? 2 : 1);
    }
    // Three factors in one block, second order: 8 + 6 + 2 + 1 = 17 runs.
    c.runs = int16_t(c.cube_points + c.star_points + c.cube_centre_points + c.star_centre_points);
    return c;
}

int rsm_block_choices(int k, int fraction, int16_t& block_choice, bool& blocking_unavailable) {
    static const int kOne[] = {1}, kTwo[] = {1, 2}, kFour[] = {1, 2, 4};
    const int* list = kFour;
    int n = 3;
    const bool full = fraction == 1;
    if (k <= 2 || (k == 5 && !full)) {
        list = kOne;
        n = 1;
    } else if (k <= 4 || (k == 6 && !full)) {
        list = kTwo;
        n = 2;
    }
    blocking_unavailable = n == 1;
    if (block_choice < 1 || block_choice > n) block_choice = 1;
    return list[block_choice - 1];
}

int rsm_design_title(char* title62, int k, int p, int order) {
    std::string k_text = std::to_string(k);
    if (k_text.size() < 2) k_text.insert(0, 1, ' ');
    std::string text = "2**(" + k_text + "-" + std::to_string(p) + ")";
    text += order == 2 ? " second order central composite design" : " first order design";
    std::memset(title62, ' ', 62);
    const size_t n = std::min<size_t>(text.size(), 62);
    std::memcpy(title62, text.data(), n);
    // For k = 3, p = 0 and order 2 the title has 47 characters, so the result is 48.
    return int(n) + 1;
}

}  // namespace design
