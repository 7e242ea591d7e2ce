// The mark-bit matrix, the result-matrix copy with its markers, and the list helpers.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/list_helpers.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/result_matrix.h"

namespace {

using namespace modlib;

// Exercises the table support code: result markers, a bit matrix, the copy that turns markers into
// display codes, and small in-place list helpers. The bit matrix is one shared state behind free
// functions, so each of its tests starts with clear_bit_matrix, which sets the dimensions and
// empties it. Display codes and padding are NaN patterns as floats, hence the comparisons through
// bits().
uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

TEST(ResultMarkers, AreTheSinglePrecisionValues) {
    EXPECT_EQ(kNotComputable, -8.88e-36f);
    EXPECT_EQ(kRuleMarker, -7.77e-36f);
    EXPECT_EQ(kEmptyMarker, -9.99e-36f);
    EXPECT_EQ(single_not_missing(std::bit_cast<float>(0xFFFFFFF0u)), 0);
    EXPECT_EQ(single_not_missing(missing_single()), 0);
    // This pattern is also a NaN but lies one below 0xFFFFFFF0, so it counts as present: the check
    // goes by bit pattern, not by isnan.
    EXPECT_EQ(single_not_missing(std::bit_cast<float>(0xFFFFFFEFu)), 1);
    EXPECT_EQ(single_not_missing(kNotComputable), 1);
}

TEST(BitMatrix, ElementsAreAddressedColumnAfterColumn) {
    clear_bit_matrix(3, 4);
    EXPECT_EQ(bit_matrix_rows(), 3);
    set_matrix_bit(2, 3);  // bit (3 - 1) * 3 + 1 = 7
    EXPECT_TRUE(matrix_bit_is_set(2, 3));
    EXPECT_FALSE(matrix_bit_is_set(3, 2));
    EXPECT_FALSE(matrix_bit_is_set(1, 3));
    set_matrix_bit(3, 4);
    clear_matrix_bit(2, 3);
    EXPECT_FALSE(matrix_bit_is_set(2, 3));
    EXPECT_TRUE(matrix_bit_is_set(3, 4));
    clear_bit_matrix(3, 4);
    EXPECT_FALSE(matrix_bit_is_set(3, 4));
}

TEST(BitMatrix, PositionsOutsideAreIgnored) {
    clear_bit_matrix(2, 2);
    // Without a range check (3, 1) would land on bit (1 - 1) * 2 + 2 = 2, which belongs to (1, 2).
    // The loop below therefore looks at every valid cell for a stray bit.
    for (auto [i, j] : {std::pair<int16_t, int16_t>{0, 1}, {1, 0}, {3, 1}, {1, 3}, {-1, -1}}) {
        set_matrix_bit(i, j);
        EXPECT_FALSE(matrix_bit_is_set(i, j));
    }
    for (int16_t i = 1; i <= 2; ++i)
        for (int16_t j = 1; j <= 2; ++j) EXPECT_FALSE(matrix_bit_is_set(i, j));
}

TEST(BitMatrix, LargestTablesFitAndTooLargeOnesAreEmpty) {
    clear_bit_matrix(1000, 6);  // a chart listing
    set_matrix_bit(1000, 6);
    EXPECT_TRUE(matrix_bit_is_set(1000, 6));
    clear_bit_matrix(1000, 100);  // more cells than the matrix holds
    EXPECT_EQ(bit_matrix_rows(), 0);
    // A refused size leaves 0 rows, so even (1, 1) is outside and the set is ignored.
    set_matrix_bit(1, 1);
    EXPECT_FALSE(matrix_bit_is_set(1, 1));
}

TEST(CopyResultMatrix, MarkersBecomeDisplayCodes) {
    // 2 rows used of a leading dimension of 3, 2 columns.
    const float source[6] = {1.5f, kNotComputable, 99.0f, kRuleMarker, kEmptyMarker, 99.0f};
    float destination[6] = {0, 0, -1.0f, 0, 0, -1.0f};
    // One flag per column, seeded with non-zero values to show that the copy resets them.
    int8_t flags[2] = {5, -8};
    copy_result_matrix(source, destination, 3, 2, 2, flags);
    EXPECT_EQ(destination[0], 1.5f);
    EXPECT_EQ(bits(destination[1]), 0xFFFFFFFFu);
    EXPECT_EQ(destination[2], -1.0f);  // beyond the rows: untouched
    EXPECT_EQ(bits(destination[3]), 0xFFFFFFFCu);
    EXPECT_EQ(bits(destination[4]), 0xFFFFFFFDu);
    EXPECT_EQ(destination[5], -1.0f);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 0);
}

TEST(CopyResultMatrix, InPlaceAndBadSizes) {
    float m[2] = {kNotComputable, -8.8801e-36f};
    int8_t flag = 3;
    // The sizes are leading dimension, columns, rows: one column of two rows here.
    copy_result_matrix(m, m, 2, 1, 2, &flag);
    EXPECT_EQ(bits(m[0]), 0xFFFFFFFFu);
    EXPECT_EQ(m[1], -8.8801e-36f);  // only the exact marker
    float untouched[2] = {kRuleMarker, 0};
    flag = 3;
    // A refused call leaves the flags alone as well as the matrix.
    copy_result_matrix(untouched, untouched, 1, 1, 2, &flag);  // rows above the dimension
    EXPECT_EQ(untouched[0], kRuleMarker);
    EXPECT_EQ(flag, 3);
}

TEST(ListHelpers, Swaps) {
    uint8_t a = 1, b = 2;
    swap_bytes(a, b);
    EXPECT_EQ(a, 2);
    int16_t c = -3, d = 4;
    swap_words(c, d);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(d, -3);
    int32_t e = 100000, f = -7;
    swap_longs(e, f);
    EXPECT_EQ(e, -7);
    EXPECT_EQ(f, 100000);
}

TEST(ListHelpers, ReverseAndRemove) {
    int16_t list[] = {1, 2, 3, 4, 5};
    reverse_words(list, 5);
    EXPECT_EQ((std::vector<int16_t>(list, list + 5)), (std::vector<int16_t>{5, 4, 3, 2, 1}));
    reverse_words(list, 0);
    // Positions are 1-based. Later entries move down one and the last slot keeps its old value,
    // hence the doubled 1; the count is passed by value, so the caller must lower its own.
    remove_list_entry(list, 5, 2);
    EXPECT_EQ((std::vector<int16_t>(list, list + 5)), (std::vector<int16_t>{5, 3, 2, 1, 1}));
    // Removing the last entry has nothing to move, and positions 0 and 6 lie outside the list.
    remove_list_entry(list, 5, 5);
    remove_list_entry(list, 5, 0);
    remove_list_entry(list, 5, 6);
    EXPECT_EQ((std::vector<int16_t>(list, list + 5)), (std::vector<int16_t>{5, 3, 2, 1, 1}));
}

TEST(ListHelpers, SetAllTrueSetsOnlyTheLowByte) {
    uint16_t flags[3] = {0x0000, 0x1200, 0xFFFF};
    // The high byte survives, 0x1200 becoming 0x1201, so a flag must be tested by its low byte.
    // The third word lies beyond the count.
    set_all_true(flags, 2);
    EXPECT_EQ(flags[0], 0x0001);
    EXPECT_EQ(flags[1], 0x1201);
    EXPECT_EQ(flags[2], 0xFFFF);
}

TEST(PadPairList, FillsUpToTenPairs) {
    std::vector<float> list(40, 1.0f);
    int32_t count = 6;  // three pairs in entries 1 to 6
    // The count is the last used entry of the whole array, not the length of this list. Padding
    // runs from the entry after it to start + 19, here entries 7 to 20.
    pad_pair_list(count, 1, list.data());
    EXPECT_EQ(count, 20);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list[i], 1.0f);
    for (int i = 6; i < 20; ++i) EXPECT_EQ(bits(list[i]), 0xFFFFFFFFu) << i;
    EXPECT_EQ(list[20], 1.0f);

    count = 30;  // ten or more pairs from entry 11: nothing to add
    pad_pair_list(count, 11, list.data());
    EXPECT_EQ(count, 30);

    std::vector<int32_t> ints(40, 5);
    count = 10;  // an empty list starting at entry 11
    // Entries 11 to 30 are filled, indices 10 to 29. The integer filler -1 has the same all-ones
    // bits as the float filler.
    pad_pair_list(count, 11, ints.data());
    EXPECT_EQ(count, 30);
    EXPECT_EQ(ints[9], 5);
    EXPECT_EQ(ints[10], -1);
    EXPECT_EQ(ints[29], -1);
    EXPECT_EQ(ints[30], 5);
}

TEST(PadPairList, AStartFarBeyondTheCountAddsAtMostTenPairs) {
    std::vector<int32_t> ints(40, 5);
    int32_t count = 0;
    // Filling up to start + 19 would mean entry 1019, far past this 40-entry array; the limit of
    // 20 added entries stops it at 20.
    pad_pair_list(count, 1000, ints.data());
    EXPECT_EQ(count, 20);
    EXPECT_EQ(ints[20], 5);
}

}  // namespace
