// Binomial coefficients, combination listing, binary logarithms and packed indices against
// hand-worked values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modlib/stats/combinatorics.h"

namespace {

using namespace modlib;

// Pins the combinatorial helpers to small literal tables, with the out-of-range input of each
// group beside its ordinary values. The listing tests all go through listed(), which runs
// list_combinations on a buffer prefilled with 0xEE and turns every counted row into a string, so
// bytes the call never wrote show up as dots. The count comes back through a reference and alone
// decides how many rows are read.
TEST(BinomialCoefficient, Values) {
    const struct {
        // c stops at the int16_t maximum: 20 choose 10 is 184756 and 300 choose 2 is 44850, and
        // both are expected as 32767.
        int16_t n, k, c;
    } cases[] = {
        {0, 0, 1},    {5, 0, 1},     {5, 5, 1},     {5, 2, 10},     {11, 2, 55},
        {11, 4, 330}, {11, 5, 462},  {20, 10, 32767},
        {24, 1, 24},  {32, 2, 496},  {33, 3, 5456}, {200, 1, 200},  {300, 2, 32767},
        {15, 7, 6435},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binomial_coefficient(c.n, c.k), c.c) << c.n << " choose " << c.k;
}

TEST(BinomialCoefficient, OutOfRangeIsZero) {
    EXPECT_EQ(binomial_coefficient(4, 5), 0);
    EXPECT_EQ(binomial_coefficient(4, -1), 0);
    EXPECT_EQ(binomial_coefficient(-4, 2), 0);
}

// A refused list has count 0 and so comes back as an empty vector. Items print as one digit up to
// 9; 10 and 11 become ':' and ';'.
std::vector<std::string> listed(int16_t k, int16_t n, int16_t& count, int16_t row_length = 12,
                                int16_t capacity = 40) {
    std::vector<uint8_t> m(static_cast<size_t>(row_length) * capacity, 0xEE);
    list_combinations(m.data(), k, n, count, row_length, capacity);
    std::vector<std::string> rows;
    for (int r = 0; r < count; ++r) {
        std::string s;
        for (int c = 0; c < row_length; ++c) {
            uint8_t v = m[static_cast<size_t>(r) * row_length + c];
            s += v == 0xEE ? '.' : static_cast<char>('0' + v);
        }
        rows.push_back(s);
    }
    return rows;
}

TEST(ListCombinations, ColexOrder) {
    int16_t count = -1;
    // k comes before n. The first n bytes of a row are the chosen items ascending and then zeros;
    // the rest of the row stays untouched.
    EXPECT_EQ(listed(2, 4, count),
              (std::vector<std::string>{"1200........", "1300........", "2300........",
                                        "1400........", "2400........", "3400........"}));
    EXPECT_EQ(count, 6);
    const std::vector<std::string> three = listed(3, 5, count);
    ASSERT_EQ(count, 10);
    const char* want[] = {"123", "124", "134", "234", "125", "135", "235", "145", "245", "345"};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(three[r].substr(0, 5), std::string(want[r]) + "00");
}

TEST(ListCombinations, AllOrNone) {
    int16_t count = -1;
    EXPECT_EQ(listed(4, 4, count), (std::vector<std::string>{"1234........"}));
    EXPECT_EQ(listed(0, 3, count), (std::vector<std::string>{"000........."}));
    EXPECT_EQ(count, 1);
}

TEST(ListCombinations, ListThatDoesNotFitIsRefused) {
    int16_t count = -1;
    EXPECT_TRUE(listed(3, 11, count, 12, 100).empty());  // 165 rows for 100
    EXPECT_EQ(count, 0);
    // 13 choose 2 is only 78 rows, so here the row length is what refuses the list.
    EXPECT_TRUE(listed(2, 13, count, 12, 100).empty());  // 13 items in 12-byte rows
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(listed(5, 4, count).empty());
    EXPECT_TRUE(listed(-1, 4, count).empty());
    EXPECT_EQ(count, 0);
    // A capacity equal to the row count must still be accepted.
    listed(3, 11, count, 12, 165);
    EXPECT_EQ(count, 165);
}

TEST(CeilLog2, Values) {
    const int16_t n[] = {-5, 0, 1, 2, 3, 4, 5, 8, 9, 128, 129, 32767};
    // The smallest e with 2^e >= n, so 128 gives 7 and 129 gives 8; anything below 1 gives 0.
    const int16_t want[] = {0, 0, 0, 1, 2, 2, 3, 3, 4, 7, 8, 15};
    for (size_t i = 0; i < std::size(n); ++i) EXPECT_EQ(ceil_log2(n[i]), want[i]) << n[i];
}

TEST(TriangleNumbers, ValuesAndPackedIndex) {
    EXPECT_EQ(triangle_number(0), 0);
    EXPECT_EQ(triangle_number(4), 10);
    EXPECT_EQ(triangle_number(255), 32640);
    EXPECT_EQ(triangle_number_below(1), 0);
    EXPECT_EQ(triangle_number_below(4), 6);
    // Indices are 1-based and symmetric: the larger one picks the row, 3 * 2 / 2 + 2 = 5.
    EXPECT_EQ(packed_index(3, 2), 5);
    EXPECT_EQ(packed_index(2, 3), 5);
    EXPECT_EQ(packed_index(1, 1), 1);
    EXPECT_EQ(packed_index(4, 4), 10);
}

}  // namespace
