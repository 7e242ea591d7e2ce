// The random order of a gage study's run list: every block of P rows (one operator and
// trial) keeps its own runs, each once, and the same seed gives the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pro/gage/gage_design.h"

namespace {

using namespace process;

std::vector<int16_t> standard(int n) {
    std::vector<int16_t> order;
    for (int k = 1; k <= n; ++k) order.push_back(int16_t(k));
    return order;
}

TEST(GageDesignOrder, EachBlockHoldsItsPartsOnce) {
    // 2 x 10 x 2: four blocks of ten rows.
    std::vector<int16_t> order = standard(40);
    shuffle_blocks(order, 10, -17);
    ASSERT_EQ(order.size(), 40u);
    EXPECT_NE(order, standard(40));
    for (int block = 0; block < 4; ++block) {
        std::vector<int16_t> runs(order.begin() + 10 * block, order.begin() + 10 * block + 10);
        std::sort(runs.begin(), runs.end());
        for (int k = 0; k < 10; ++k) EXPECT_EQ(runs[size_t(k)], 10 * block + k + 1) << block;
    }
}

TEST(GageDesignOrder, TheSameSeedGivesTheSameOrder) {
    std::vector<int16_t> a = standard(60), b = standard(60), c = standard(60);
    shuffle_blocks(a, 10, -5);
    shuffle_blocks(b, 10, -5);
    shuffle_blocks(c, 10, -6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
