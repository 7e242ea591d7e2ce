// Binomial coefficients, the co-lexicographic listing of combinations (D. E. Knuth, The Art
// of Computer Programming 4A, Addison-Wesley 2011, section 7.2.1.3, Algorithm L: the
// combinations of t out of n in colex order), binary logarithms and triangular numbers.
#include "modlib/stats/combinatorics.h"

#include <algorithm>
#include <cstring>

namespace modlib {
namespace {

constexpr int64_t kInt16Max = 32767;
constexpr int kLargestItem = 255;  // item numbers are bytes

// C(n, k) by the exact product C := C (n - i + 1) / i, stopping once it passes the cap;
// each partial product is itself a binomial coefficient, so every division is exact.
int64_t capped_binomial(int64_t n, int64_t k, int64_t cap) {
    if (n < 0 || k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    int64_t c = 1;
    for (int64_t i = 1; i <= k; ++i) {
        c = c * (n - i + 1) / i;
        if (c > cap) return cap + 1;
    }
    return c;
}

}  // namespace

int16_t binomial_coefficient(int16_t n, int16_t k) {
    const int64_t c = capped_binomial(n, k, kInt16Max);
    return static_cast<int16_t>(std::min(c, kInt16Max));
}

void list_combinations(uint8_t* matrix, int16_t k, int16_t n, int16_t& count,
                       int16_t row_length, int16_t row_capacity) {
    count = 0;
    if (n < 0 || n > kLargestItem || k < 0 || k > n || n > row_length) return;
    const int64_t total = capped_binomial(n, k, kInt16Max);
    if (total > row_capacity) return;
    // c[0 .. k-1] the current subset, ascending; position k stands for n + 1 above it.
    int c[kLargestItem + 1];
    for (int i = 0; i < k; ++i) c[i] = i + 1;
    c[k] = n + 1;
    for (int64_t r = 0; r < total; ++r) {
        uint8_t* row = matrix + r * row_length;
        std::memset(row, 0, static_cast<size_t>(n));
        for (int i = 0; i < k; ++i) row[i] = static_cast<uint8_t>(c[i]);
        // Next subset: grow the lowest position that does not meet the one above it and
        // reset those below to 1, 2, ...
        int j = 0;
        while (j < k && c[j] + 1 == c[j + 1]) ++j;
        if (j == k) break;
        ++c[j];
        for (int i = 0; i < j; ++i) c[i] = i + 1;
    }
    count = static_cast<int16_t>(total);
}

int16_t ceil_log2(int16_t n) {
    int16_t i = 0;
    int32_t power = 1;
    while (power < n) {
        power *= 2;
        ++i;
    }
    return i;
}

int16_t triangle_number(int16_t n) { return static_cast<int16_t>(int32_t{n} * (n + 1) / 2); }

int16_t triangle_number_below(int16_t n) {
    return static_cast<int16_t>(int32_t{n} * (n - 1) / 2);
}

int16_t packed_index(int16_t i, int16_t j) {
    return static_cast<int16_t>(triangle_number_below(std::max(i, j)) + std::min(i, j));
}

}  // namespace modlib
