// The orthogonal-array generator: every array's size and levels, every pair of its columns
// balanced (each combination of levels equally often), the two-level arrays against the
// rule that column j is the interaction of the base columns named by the bits of j, the
// arrays listed in the catalogue (L8, L9) run by run, the columns built from the stored
// squares, the odometer, and a catalogue number out of range.
#include <algorithm>
#include <map>
#include <utility>

#include "tests/exp/robust/robust_fixture.h"

namespace {

using namespace design;
using namespace robust_test;

struct ArrayCase {
    int array;
    int runs;
    std::vector<int> levels;  // of each column
};

std::vector<int> repeat(int n, int value) { return std::vector<int>(size_t(n), value); }
std::vector<int> mixed(int first, int count, int rest) {
    std::vector<int> v{first};
    v.insert(v.end(), size_t(count), rest);
    return v;
}

const std::vector<ArrayCase>& cases() {
    static const std::vector<ArrayCase> all = {
        {L4, 4, repeat(3, 2)},        {L8, 8, repeat(7, 2)},      {L9, 9, repeat(4, 3)},
        {L12, 12, repeat(11, 2)},     {L16, 16, repeat(15, 2)},   {LPrime16, 16, repeat(5, 4)},
        {L18, 18, mixed(2, 7, 3)},    {L25, 25, repeat(6, 5)},    {L27, 27, repeat(13, 3)},
        {L32, 32, repeat(31, 2)},     {LPrime32, 32, mixed(2, 9, 4)},
    };
    return all;
}

class Generation : public RobustScreen {};

TEST_F(Generation, EveryArrayHasItsLevelsAndEveryPairOfColumnsIsBalanced) {
    for (const ArrayCase& a : cases()) {
        SCOPED_TRACE(a.array);
        generate(a.array);
        const auto& t = robust_run_table();
        const int k = int(a.levels.size());
        for (int f = 1; f <= k; ++f) {
            EXPECT_EQ(t.factor_levels[f - 1], a.levels[size_t(f - 1)]) << f;
            std::map<int, int> seen;
            for (int r = 1; r <= a.runs; ++r) ++seen[run_level(f, r)];
            EXPECT_EQ(int(seen.size()), a.levels[size_t(f - 1)]) << f;
            for (auto [level, n] : seen) EXPECT_EQ(n * a.levels[size_t(f - 1)], a.runs) << f;
        }
        for (int f = 1; f <= k; ++f)
            for (int g = f + 1; g <= k; ++g) {
                std::map<std::pair<int, int>, int> pairs;
                for (int r = 1; r <= a.runs; ++r) ++pairs[{run_level(f, r), run_level(g, r)}];
                const int cells = a.levels[size_t(f - 1)] * a.levels[size_t(g - 1)];
                ASSERT_EQ(int(pairs.size()), cells) << f << " x " << g;
                for (const auto& [combination, n] : pairs) EXPECT_EQ(n * cells, a.runs) << f << " x " << g;
            }
        // The run order holds every run once.
        std::vector<int> order(t.run_order, t.run_order + a.runs);
        std::sort(order.begin(), order.end());
        for (int r = 1; r <= a.runs; ++r) EXPECT_EQ(order[size_t(r - 1)], r);
    }
}

TEST_F(Generation, TwoLevelColumnsAreTheInteractionsNamedByTheBitsOfTheirNumber) {
    for (auto [array, k] : {std::pair{L8, 3}, std::pair{L16, 4}, std::pair{L32, 5}}) {
        generate(array);
        const int runs = 1 << k;
        for (int p = 1; p <= runs; ++p)
            for (int j = 1; j < runs; ++j) {
                // Base column b (bit b - 1 of j) is at level 2 where bit k - b of p - 1 is 1.
                int at_two = 0;
                for (int b = 1; b <= k; ++b)
                    if ((j >> (b - 1)) & 1) at_two += ((p - 1) >> (k - b)) & 1;
                EXPECT_EQ(level_at(j, p), at_two % 2 ? 2 : 1) << array << " run " << p << " column " << j;
            }
        // The first display starts with the run whose levels are all 1.
        for (int j = 1; j < runs; ++j) EXPECT_EQ(level_at(j, 1), 1);
    }
}

TEST_F(Generation, L16AndL32InteractionColumnsAreProductsOfTheirFactors) {
    auto product = [](int a, int b, int r) { return run_level(a, r) == run_level(b, r) ? 1 : 2; };
    generate(L16);
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(run_level(11, r), product(1, 10, r)) << r;  // ABD = A x BD
        EXPECT_EQ(run_level(12, r), product(4, 8, r)) << r;   // CD
    }
    generate(L32);
    for (int r = 1; r <= 32; ++r) {
        EXPECT_EQ(run_level(19, r), product(3, 16, r)) << r;  // ABE = AB x E
        EXPECT_EQ(run_level(20, r), product(4, 16, r)) << r;  // CE
        EXPECT_EQ(run_level(24, r), product(8, 16, r)) << r;  // DE
    }
}

TEST_F(Generation, L8AndL9AreTheCataloguesListsRunByRun) {
    const int l8[8][7] = {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 2, 2, 1, 1, 2, 2},
                          {1, 2, 2, 2, 2, 1, 1}, {2, 1, 2, 1, 2, 1, 2}, {2, 1, 2, 2, 1, 2, 1},
                          {2, 2, 1, 1, 2, 2, 1}, {2, 2, 1, 2, 1, 1, 2}};
    generate(L8);
    for (int p = 1; p <= 8; ++p)
        for (int j = 1; j <= 7; ++j) EXPECT_EQ(level_at(j, p), l8[p - 1][j - 1]) << p << ", " << j;
    const int l9[9][4] = {{1, 1, 1, 1}, {1, 2, 2, 2}, {1, 3, 3, 3}, {2, 1, 2, 3}, {2, 2, 3, 1},
                          {2, 3, 1, 2}, {3, 1, 3, 2}, {3, 2, 1, 3}, {3, 3, 2, 1}};
    generate(L9);
    for (int p = 1; p <= 9; ++p)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(level_at(j, p), l9[p - 1][j - 1]) << p << ", " << j;
}

TEST_F(Generation, SquareArraysTakeTheStoredSquaresRowByRow) {
    // The stored squares: cyclic for orders 3 and 5, by XOR of the row's first cell for 4.
    const int four[3][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}};
    for (auto [array, n] : {std::pair{L9, 3}, std::pair{LPrime16, 4}, std::pair{L25, 5}}) {
        generate(array);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int run = i * n + j + 1;
                EXPECT_EQ(run_level(1, run), i + 1);
                EXPECT_EQ(run_level(2, run), j + 1);
                for (int s = 1; s <= n - 1; ++s) {
                    const int cell = n == 4 ? (four[s - 1][i] ^ j) + 1 : (s * i + j) % n + 1;
                    EXPECT_EQ(run_level(2 + s, run), cell) << n << " square " << s;
                }
            }
    }
}

TEST_F(Generation, TheOdometerCarriesAndWraps) {
    const int8_t limits[3] = {1, 1, 1};
    int8_t digits[3] = {-1, -1, -1};
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 9; ++i) {
        seen.push_back({digits[0], digits[1], digits[2]});
        next_level_combination(limits, digits, 3, 2, -1);
    }
    EXPECT_EQ(seen[1], (std::vector<int>{-1, -1, 1}));
    EXPECT_EQ(seen[2], (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(seen[7], (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(seen[8], seen[0]);  // past the first digit it wraps
}

TEST_F(Generation, ACatalogueNumberOutOfRangeWritesNothing) {
    generate(L4);
    orthogonal_array_catalog().chosen = 12;
    testing_support::write_file(path("keys.txt"), "x");
    EXPECT_EQ(generate_orthogonal_array(16), 1);
    EXPECT_EQ(run_level(1, 1), 1);  // the L4 still there
    EXPECT_EQ(robust_run_table().factor_levels[0], 2);
    const auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back().back().substr(0, 27), " Error in design generator.");
    EXPECT_EQ(screen_test::beeps_in(dump()), 1);
    orthogonal_array_catalog().chosen = 1;
}

}  // namespace
