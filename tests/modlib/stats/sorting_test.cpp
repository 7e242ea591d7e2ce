// Heapsort with companions and mid-ranks of ties, checked against hand-worked orders and
// ranks (and against std::sort on keys drawn from a fixed table).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "modlib/stats/heapsort.h"
#include "modlib/stats/ranks.h"

namespace {

using modlib::heapsort_pairs;
using modlib::mean_ranks_of_ties;

// Covers an in-place ascending sort that moves an integer companion along with each float key, and
// the ranking that gives equal keys the mean of their positions. Companions filled with original
// positions let a caller trace each sorted key back to its source. The ranking only compares runs
// of neighbours, so it needs keys already in the order the sort produces.
TEST(HeapsortPairs, SortsKeysAndCarriesCompanions) {
    float keys[] = {3.5f, -1.0f, 7.25f, 0.0f, 2.0f, -4.5f, 10.0f};
    int32_t companions[] = {1, 2, 3, 4, 5, 6, 7};
    heapsort_pairs(keys, companions, 7);
    const float want_keys[] = {-4.5f, -1.0f, 0.0f, 2.0f, 3.5f, 7.25f, 10.0f};
    const int32_t want_companions[] = {6, 2, 4, 5, 1, 3, 7};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(keys[i], want_keys[i]);
        EXPECT_EQ(companions[i], want_companions[i]);
    }
}

TEST(HeapsortPairs, TiesKeepTheirCompanionsTogether) {
    float keys[] = {2.0f, 1.0f, 2.0f, 1.0f, 2.0f};
    int32_t companions[] = {20, 10, 21, 11, 22};
    heapsort_pairs(keys, companions, 5);
    EXPECT_EQ((std::vector<float>(keys, keys + 5)),
              (std::vector<float>{1.0f, 1.0f, 2.0f, 2.0f, 2.0f}));
    // Heapsort is not stable, so the order of companions within a run of equal keys is not
    // promised. Each run is sorted before comparing: two keys of 1, then three of 2.
    std::sort(companions, companions + 2);
    std::sort(companions + 2, companions + 5);
    EXPECT_EQ((std::vector<int32_t>(companions, companions + 5)),
              (std::vector<int32_t>{10, 11, 20, 21, 22}));
}

TEST(HeapsortPairs, ManyKeysAgreeWithAnOrdinarySort) {
    std::vector<float> keys;
    std::vector<int32_t> companions;
    uint32_t x = 12345;
    for (int32_t i = 0; i < 1001; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the keys are the same on every run and
        // platform.
        x = x * 1103515245u + 12345u;
        // 1001 keys share at most 200 values, from -100 to 99, which guarantees ties.
        keys.push_back(static_cast<float>((x >> 16) % 200) - 100.0f);
        companions.push_back(i);
    }
    const std::vector<float> original = keys;
    std::vector<float> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    heapsort_pairs(keys.data(), companions.data(), 1001);
    EXPECT_EQ(keys, sorted);
    // Looking keys up through their companions holds whatever order ties end in.
    for (int32_t i = 0; i < 1001; ++i) EXPECT_EQ(original[companions[i]], keys[i]);
}

TEST(HeapsortPairs, ZeroOneAndNegativeCountsLeaveTheArrays) {
    float key = 5.0f;
    int32_t companion = 9;
    heapsort_pairs(&key, &companion, 1);
    EXPECT_EQ(key, 5.0f);
    EXPECT_EQ(companion, 9);
    // With no items the pointers must not be read, so null is accepted.
    heapsort_pairs(nullptr, nullptr, 0);
    heapsort_pairs(nullptr, nullptr, -3);
    float two[] = {2.0f, 1.0f};
    int32_t c2[] = {1, 2};
    heapsort_pairs(two, c2, 2);
    EXPECT_EQ(two[0], 1.0f);
    EXPECT_EQ(c2[0], 2);
}

TEST(MeanRanksOfTies, RunsShareTheMeanOfTheirPositions) {
    // In the fourth case the 4s fill positions 4, 5 and 6 and each gets 5.
    const struct {
        std::vector<float> sorted;
        std::vector<float> ranks;
    } cases[] = {
        {{1, 2, 2, 3}, {1, 2.5f, 2.5f, 4}},
        {{1, 2, 3}, {1, 2, 3}},
        {{5, 5, 5, 5}, {2.5f, 2.5f, 2.5f, 2.5f}},
        {{-1, -1, 0, 4, 4, 4}, {1.5f, 1.5f, 3, 5, 5, 5}},
        {{7}, {1}},
    };
    for (const auto& c : cases) {
        std::vector<float> ranks(c.sorted.size(), -1.0f);
        mean_ranks_of_ties(c.sorted.data(), ranks.data(), static_cast<int32_t>(c.sorted.size()));
        EXPECT_EQ(ranks, c.ranks);
    }
}

TEST(MeanRanksOfTies, NoItemsWritesNothing) {
    float rank = -1.0f;
    mean_ranks_of_ties(nullptr, &rank, 0);
    mean_ranks_of_ties(nullptr, &rank, -1);
    EXPECT_EQ(rank, -1.0f);
}

}  // namespace
