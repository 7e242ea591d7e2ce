// The stored squares, built once from their rules, and the Latin design's parameters.
#include "exp/latin/latin_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "modlib/stats/combinatorics.h"

namespace design {
namespace {

// Each start is the previous one plus count * n * n: 1 + 2 * 9 = 19, then 19 + 3 * 16 = 67. Order
// 9 ends at 429 + 2 * 81 - 1 = 590, which is kSquareCells, so a changed count shifts all later
// starts and the array size.
constexpr int16_t kStarts[kOrders] = {1, 19, 67, 167, 203, 301, 429};
constexpr uint8_t kCounts[kOrders] = {2, 3, 4, 1, 2, 2, 2};

// Rows and columns from 0, levels from 1.
constexpr int cyclic(int n, int a, int i, int j) { return (a * i + j) % n + 1; }

// Squares of one order are mutually orthogonal, which overlaying needs. Orders 3, 5 and 7 are
// prime and use multiples of the row: order 5, s 2, i 3, j 4 gives (6 + 4) % 5 + 1 = 1. Orders 4
// and 8 combine a permuted row with the column by exclusive or: order 4, s 2, i 1, j 3 gives (2 ^
// 3) + 1 = 2. Order 6 has a single square, as no orthogonal pair exists.
constexpr int rule_cell(int n, int s, int i, int j) {
    constexpr int f4[3][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}};
    constexpr int f8[2][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 4, 1, 5, 6, 2, 7, 3}};
    constexpr int six[6][6] = {{1, 2, 3, 4, 5, 6}, {2, 1, 6, 5, 3, 4}, {3, 6, 2, 1, 4, 5},
                               {4, 3, 5, 2, 6, 1}, {5, 4, 1, 6, 2, 3}, {6, 5, 4, 3, 1, 2}};
    constexpr int g9[9] = {0, 6, 3, 1, 7, 4, 2, 8, 5};
    switch (n) {
    case 3:
    case 5:
    case 7: return cyclic(n, s, i, j);
    case 4: return (f4[s - 1][i] ^ j) + 1;
    case 6: return six[i][j];
    case 8: return (f8[s - 1][i] ^ j) + 1;
    default: {
        // Order 9 adds row and column as two base-3 digits without carry; square 2 permutes the
        // rows first. Square 1 with i 4 and j 5 has digits 1,1 and 1,2, whose sum 2,0 gives level
        // 7.
        const int r = s == 1 ? i : g9[i];
        const int p = r / 3, q = r % 3, u = j / 3, v = j % 3;
        return 3 * ((p + u) % 3) + (q + v) % 3 + 1;
    }
    }
}

LatinSquareTable make_table() {
    LatinSquareTable t;
    for (int o = 0; o < kOrders; ++o) {
        t.square_start[o] = kStarts[o];
        t.square_count[o] = kCounts[o];
        const int n = kMinOrder + o;
        for (int s = 1; s <= kCounts[o]; ++s)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    t.square_cells[kStarts[o] - 1 + (s - 1) * n * n + i * n + j] = uint8_t(rule_cell(n, s, i, j));
    }
    // The fields hold no terminating zero, so the length passed must match the text.
    auto name = [](LatinDesignName& d, int length, const char* mixed, const char* upper) {
        d.length = int16_t(length);
        std::memset(d.mixed, ' ', sizeof d.mixed);
        std::memset(d.upper, ' ', sizeof d.upper);
        std::memcpy(d.mixed, mixed, std::strlen(mixed));
        std::memcpy(d.upper, upper, std::strlen(upper));
    };
    name(t.design_names[0], 12, "Latin Square", "LATIN SQUARE");
    name(t.design_names[1], 18, "Greco Latin Square", "GRECO LATIN SQUARE");
    name(t.design_names[2], 24, "Hyper-Greco Latin Square", "HYPER-GRECO LATIN SQUARE");
    return t;
}

bool order_stored(int order) { return order >= kMinOrder && order <= kMaxOrder; }

}  // namespace

LatinSquareTable& latin_square_table() {
    static LatinSquareTable table = make_table();
    return table;
}

int stored_squares(int order) {
    return order_stored(order) ? latin_square_table().square_count[order - kMinOrder] : 0;
}

// Levels start at 1, so 0 marks a request outside the stored squares.
int square_cell(int order, int square, int row, int column) {
    if (!order_stored(order) || square < 1 || square > stored_squares(order) || row < 1 ||
        row > order || column < 1 || column > order)
        return 0;
    const LatinSquareTable& t = latin_square_table();
    const int at = t.square_start[order - kMinOrder] - 1 + (square - 1) * order * order +
                   (row - 1) * order + (column - 1);
    return t.square_cells[at];
}

// Counts the ways to pick the k = factors - 2 squares to overlay. Order 5 stores four squares, so
// 5 factors give C(4,3) = 4. With too few squares for a binomial, q / k is used: order 3 with 4
// factors gives 2 / 2 = 1, order 6 gives 1 / 2 = 0.
int count_valid_designs(int order, int factors) {
    const int q = stored_squares(order);
    const int k = factors - 2;
    // Also keeps the division below from a zero k.
    if (k < 1) return 0;
    if (k == 2 && q >= 3) return modlib::binomial_coefficient(int16_t(q), 2);
    if (k == 3 && q >= 4) return modlib::binomial_coefficient(int16_t(q), 3);
    return q / k;
}

int generation_factors() {
    const int f = latin_square_counts().factors;
    return f >= 3 && f <= kMaxLatinFactors ? f : 3;
}

const LatinDesignName& latin_design_name(int factors) {
    const int f = factors >= 3 && factors <= kMaxLatinFactors ? factors : 3;
    return latin_square_table().design_names[f - 3];
}

// The caller's buffer must hold 62 characters; no terminating zero is written.
int latin_title(char* title62) {
    const int n = latin_square_table().order;
    const LatinDesignName& name = latin_design_name(latin_square_counts().factors);
    const std::string text =
        std::to_string(n) + " by " + std::to_string(n) + " " + std::string(name.mixed, size_t(name.length));
    std::memset(title62, ' ', 62);
    const size_t used = std::min(text.size(), size_t(62));
    std::memcpy(title62, text.data(), used);
    return int(used);
}

uint8_t& level_letters() {
    static uint8_t flag = 0;
    return flag;
}

}  // namespace design
