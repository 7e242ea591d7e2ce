// Interaction tables and alias structures of the generated arrays against the published
// standard tables: for the two-level arrays the interaction of columns i and j is column
// i XOR j; the L27 table was derived independently (each column a vector of GF(3)^3 fitted
// to the array in Python, the interaction of u and v carried by u + v and u + 2v) and agrees
// with the published one. L9, L12 and L18 name no interaction column. The confounding test
// with sums beyond 32 bits, and marks of an earlier design that do not survive.
#include <cmath>
#include <set>

#include "exp/robust/interactions.h"
#include "tests/exp/robust/robust_fixture.h"

namespace {

using namespace design;
using namespace robust_test;

class Interactions : public RobustScreen {
protected:
    static int pair_number(int i, int l, int k) {
        int p = 0;
        for (int a = 1; a <= k; ++a)
            for (int b = a + 1; b <= k; ++b) {
                ++p;
                if (a == i && b == l) return p;
            }
        return 0;
    }
    static char mark(int factor, int pair) { return alias_tables().marks[factor - 1][pair - 1]; }
    static std::string cell(int row, int column) { return std::string(alias_tables().table[column - 1][row - 1], 8); }
    // The factors marked for the pair.
    static std::set<int> marked(int pair, int k, char m) {
        std::set<int> s;
        for (int f = 1; f <= k; ++f)
            if (mark(f, pair) == m) s.insert(f);
        return s;
    }
    static std::string padded(const std::string& text) { return text + std::string(8 - text.size(), ' '); }
};

TEST_F(Interactions, TwoLevelArraysConfoundEachPairWithTheColumnOfTheirXor) {
    for (auto [array, k] : {std::pair{L8, 7}, std::pair{L16, 15}, std::pair{L32, 31}}) {
        SCOPED_TRACE(array);
        generate(array);
        ASSERT_EQ(interaction_and_aliases(1), 0);
        const AliasTables& t = alias_tables();
        EXPECT_EQ(t.pairs, k * (k - 1) / 2);
        EXPECT_EQ(t.two_level, 1);
        EXPECT_EQ(t.balanced, 1);
        EXPECT_EQ(t.largest_count, 1);
        for (int i = 1; i <= k; ++i)
            for (int l = i + 1; l <= k; ++l) {
                const int p = pair_number(i, l, k);
                EXPECT_EQ(marked(p, k, '*'), std::set<int>{i ^ l}) << i << " x " << l;
                EXPECT_TRUE(marked(p, k, 'p').empty());
                EXPECT_EQ(t.counts[p - 1], 1);
            }
        ASSERT_EQ(interaction_and_aliases(2), 0);
        EXPECT_EQ(t.no_interaction, 0);
        for (int i = 1; i <= k; ++i)
            for (int l = i + 1; l <= k; ++l) {
                const std::string number = std::to_string(i ^ l);
                EXPECT_EQ(cell(l, i), padded(number)) << i << " x " << l;
                EXPECT_EQ(cell(i, l), padded(number));
            }
        EXPECT_EQ(cell(1, 1), "1       ");
    }
}

TEST_F(Interactions, LettersNameTheColumnsInTheTableAndTheLabels) {
    sheet_toggle_flag() = 1;
    generate(L8);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    ASSERT_EQ(interaction_and_aliases(2), 0);
    EXPECT_EQ(cell(2, 1), "C       ");
    EXPECT_EQ(cell(7, 6), "A       ");
    EXPECT_EQ(std::string(alias_tables().pair_labels[0][0], 2), "A ");
    EXPECT_EQ(std::string(alias_tables().pair_labels[0][1], 2), "B ");
    generate(L32);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    ASSERT_EQ(interaction_and_aliases(2), 0);
    // Columns 27 to 31 are AA to AE; 1 x 26 is column 27.
    EXPECT_EQ(std::string(alias_tables().factor_labels[26], 8), "AA      ");
    EXPECT_EQ(cell(26, 1), "AA      ");
    EXPECT_EQ(cell(31, 30), "A       ");
    char label[2];
    write_factor_label(label, 52, true);
    EXPECT_EQ(std::string(label, 2), "AZ");
    write_factor_label(label, 12, false);
    EXPECT_EQ(std::string(label, 2), "12");
}

TEST_F(Interactions, GeneratedL27NamesTheTwoColumnsOfEachInteraction) {
    // From the GF(3) vectors of the columns; column i < l, the two columns ascending.
    struct Entry { int i, l, a, b; };
    const std::vector<Entry> expected = {
        {1, 2, 3, 4},   {1, 3, 2, 4},   {1, 4, 2, 3},   {1, 5, 6, 7},   {1, 6, 5, 7},    {1, 7, 5, 6},
        {1, 8, 9, 10},  {1, 9, 8, 10},  {1, 10, 8, 9},  {1, 11, 12, 13}, {1, 12, 11, 13}, {1, 13, 11, 12},
        {2, 3, 1, 4},   {2, 4, 1, 3},   {2, 5, 8, 11},  {2, 6, 9, 12},  {2, 7, 10, 13},  {2, 8, 5, 11},
        {2, 9, 6, 12},  {2, 10, 7, 13}, {2, 11, 5, 8},  {2, 12, 6, 9},  {2, 13, 7, 10},  {3, 4, 1, 2},
        {3, 5, 9, 13},  {3, 6, 10, 11}, {3, 7, 8, 12},  {3, 8, 7, 12},  {3, 9, 5, 13},   {3, 10, 6, 11},
        {3, 11, 6, 10}, {3, 12, 7, 8},  {3, 13, 5, 9},  {4, 5, 10, 12}, {4, 6, 8, 13},   {4, 7, 9, 11},
        {4, 8, 6, 13},  {4, 9, 7, 11},  {4, 10, 5, 12}, {4, 11, 7, 9},  {4, 12, 5, 10},  {4, 13, 6, 8},
        {5, 6, 1, 7},   {5, 7, 1, 6},   {5, 8, 2, 11},  {5, 9, 3, 13},  {5, 10, 4, 12},  {5, 11, 2, 8},
        {5, 12, 4, 10}, {5, 13, 3, 9},  {6, 7, 1, 5},   {6, 8, 4, 13},  {6, 9, 2, 12},   {6, 10, 3, 11},
        {6, 11, 3, 10}, {6, 12, 2, 9},  {6, 13, 4, 8},  {7, 8, 3, 12},  {7, 9, 4, 11},   {7, 10, 2, 13},
        {7, 11, 4, 9},  {7, 12, 3, 8},  {7, 13, 2, 10}, {8, 9, 1, 10},  {8, 10, 1, 9},   {8, 11, 2, 5},
        {8, 12, 3, 7},  {8, 13, 4, 6},  {9, 10, 1, 8},  {9, 11, 4, 7},  {9, 12, 2, 6},   {9, 13, 3, 5},
        {10, 11, 3, 6}, {10, 12, 4, 5}, {10, 13, 2, 7}, {11, 12, 1, 13}, {11, 13, 1, 12}, {12, 13, 1, 11},
    };
    ASSERT_EQ(expected.size(), 78u);
    generate(L27);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    EXPECT_EQ(alias_tables().two_level, 0);
    for (const Entry& e : expected) {
        const int p = pair_number(e.i, e.l, 13);
        // Each carries two of the interaction's four degrees of freedom: partly confounded.
        EXPECT_EQ(marked(p, 13, '*'), (std::set<int>{e.a, e.b})) << e.i << " x " << e.l;
        EXPECT_EQ(alias_tables().counts[p - 1], 2);
    }
    ASSERT_EQ(interaction_and_aliases(2), 0);
    EXPECT_EQ(alias_tables().no_interaction, 0);
    EXPECT_EQ(cell(2, 1), "3,4     ");
    EXPECT_EQ(cell(13, 11), "1,12    ");
    EXPECT_EQ(cell(8, 3), "7,12    ");
}

TEST_F(Interactions, L9L12AndL18NameNoInteractionColumn) {
    generate(L9);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    for (int i = 1; i <= 4; ++i)
        for (int l = i + 1; l <= 4; ++l) {
            std::set<int> others;
            for (int f = 1; f <= 4; ++f)
                if (f != i && f != l) others.insert(f);
            EXPECT_EQ(marked(pair_number(i, l, 4), 4, '*'), others) << i << " x " << l;
        }
    ASSERT_EQ(interaction_and_aliases(2), 0);
    EXPECT_EQ(alias_tables().no_interaction, 1);

    generate(L12);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    EXPECT_EQ(alias_tables().two_level, 1);
    for (int i = 1; i <= 11; ++i)
        for (int l = i + 1; l <= 11; ++l) {
            const int p = pair_number(i, l, 11);
            EXPECT_TRUE(marked(p, 11, '*').empty());
            EXPECT_EQ(marked(p, 11, 'p').size(), 9u) << i << " x " << l;
        }
    ASSERT_EQ(interaction_and_aliases(2), 0);
    EXPECT_EQ(alias_tables().no_interaction, 1);

    generate(L18);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    EXPECT_EQ(alias_tables().two_level, 0);
    ASSERT_EQ(interaction_and_aliases(2), 0);
    EXPECT_EQ(alias_tables().no_interaction, 1);
}

TEST_F(Interactions, HelmertContrastsOfFourLevels) {
    const uint8_t levels[8] = {1, 2, 3, 4, 1, 2, 3, 4};
    int8_t rows[kMaxContrasts][kMaxRobustRuns] = {};
    EXPECT_TRUE(column_contrasts(rows, levels, 4, 8));
    EXPECT_EQ(std::vector<int>(rows[0], rows[0] + 4), (std::vector<int>{-1, -1, -1, 3}));
    EXPECT_EQ(std::vector<int>(rows[1], rows[1] + 4), (std::vector<int>{-1, -1, 2, 0}));
    EXPECT_EQ(std::vector<int>(rows[2], rows[2] + 4), (std::vector<int>{-1, 1, 0, 0}));
    const uint8_t unbalanced[4] = {1, 1, 1, 2};
    EXPECT_FALSE(column_contrasts(rows, unbalanced, 2, 4));
}

TEST_F(Interactions, SumsBeyondThirtyTwoBitsStillClassifyTheInteraction) {
    // Two 9-level factors in all 81 combinations, and X = (Y + Z) mod 9 + 1, which carries
    // part of their interaction. Python on the same contrasts: T = 15,052, A = 138,240,
    // B = 460,800; A.B = 6.37e10 is beyond 32 bits (wrapped it turns negative), T^2 < A.B.
    uint8_t y[81], z[81], x[81];
    for (int r = 0; r < 81; ++r) {
        y[r] = uint8_t(r / 9 + 1);
        z[r] = uint8_t(r % 9 + 1);
        x[r] = uint8_t((r / 9 + r % 9) % 9 + 1);
    }
    static int8_t rx[kMaxContrasts][kMaxRobustRuns], ry[kMaxContrasts][kMaxRobustRuns], rz[kMaxContrasts][kMaxRobustRuns];
    column_contrasts(rx, x, 9, 81);
    column_contrasts(ry, y, 9, 81);
    column_contrasts(rz, z, 9, 81);
    EXPECT_EQ(confounding_of_interaction({rx, 8}, {ry, 8}, {rz, 8}, 81), kPartlyConfounded);
    // Y itself is not confounded with the interaction of Y and Z.
    EXPECT_EQ(confounding_of_interaction({ry, 8}, {ry, 8}, {rz, 8}, 81), kNotConfounded);
    // A two-level column that is the product of two others: completely confounded.
    uint8_t a[4] = {1, 1, 2, 2}, b[4] = {1, 2, 1, 2}, c[4] = {1, 2, 2, 1};
    static int8_t ra[kMaxContrasts][kMaxRobustRuns], rb[kMaxContrasts][kMaxRobustRuns], rc[kMaxContrasts][kMaxRobustRuns];
    column_contrasts(ra, a, 2, 4);
    column_contrasts(rb, b, 2, 4);
    column_contrasts(rc, c, 2, 4);
    EXPECT_EQ(confounding_of_interaction({rc, 1}, {ra, 1}, {rb, 1}, 4), kCompletelyConfounded);
}

TEST_F(Interactions, MarksOfAnEarlierDesignDoNotSurvive) {
    // Marks left everywhere, as an earlier and larger design would leave them.
    std::memset(alias_tables().marks, '*', sizeof alias_tables().marks);
    generate(L4);
    ASSERT_EQ(interaction_and_aliases(1), 0);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(marked(p, 3, '*').size(), 1u) << p;
    EXPECT_EQ(marked(1, 3, '*'), std::set<int>{3});
    for (int f = 1; f <= kMaxAliasFactors; ++f)
        for (int p = 4; p <= kMaxPairs; ++p) ASSERT_EQ(mark(f, p), ' ');
}

}  // namespace
