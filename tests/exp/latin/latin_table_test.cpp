// The stored standard squares and the counts of valid designs: every stored square is a
// Latin square with first row 1 .. n, the squares of one order are pairwise orthogonal, the
// two check values of order 9, the cell positions of the table, and the counts of valid
// designs per order for 3, 4 and 5 factors as the table of the design family gives them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "exp/latin/latin_table.h"

namespace {

using namespace design;

TEST(LatinTable, EveryStoredSquareIsALatinSquareStartingWithOneToN) {
    for (int n = kMinOrder; n <= kMaxOrder; ++n)
        for (int s = 1; s <= stored_squares(n); ++s) {
            for (int j = 1; j <= n; ++j) EXPECT_EQ(square_cell(n, s, 1, j), j) << n << "/" << s;
            for (int i = 1; i <= n; ++i) {
                std::set<int> row, column;
                for (int j = 1; j <= n; ++j) {
                    row.insert(square_cell(n, s, i, j));
                    column.insert(square_cell(n, s, j, i));
                }
                EXPECT_EQ(int(row.size()), n) << n << "/" << s << " row " << i;
                EXPECT_EQ(int(column.size()), n) << n << "/" << s << " column " << i;
                EXPECT_EQ(*row.begin(), 1);
                EXPECT_EQ(*row.rbegin(), n);
            }
        }
}

TEST(LatinTable, SquaresOfOneOrderArePairwiseOrthogonal) {
    for (int n = kMinOrder; n <= kMaxOrder; ++n)
        for (int a = 1; a <= stored_squares(n); ++a)
            for (int b = a + 1; b <= stored_squares(n); ++b) {
                std::set<std::pair<int, int>> pairs;
                for (int i = 1; i <= n; ++i)
                    for (int j = 1; j <= n; ++j) pairs.insert({square_cell(n, a, i, j), square_cell(n, b, i, j)});
                EXPECT_EQ(int(pairs.size()), n * n) << "order " << n << ", squares " << a << " and " << b;
            }
}

TEST(LatinTable, CheckValuesOfOrderNineAndTheCellPositions) {
    std::string row, column;
    for (int j = 1; j <= 9; ++j) row += std::to_string(square_cell(9, 1, 4, j));
    for (int i = 1; i <= 9; ++i) column += std::to_string(square_cell(9, 2, i, 1));
    EXPECT_EQ(row, "456789123");
    EXPECT_EQ(column, "174285396");
    const LatinSquareTable& t = latin_square_table();
    // Each order starts after all cells of the smaller ones; 590 cells in all.
    int start = 1;
    for (int n = kMinOrder; n <= kMaxOrder; ++n) {
        EXPECT_EQ(t.square_start[n - kMinOrder], start) << n;
        start += t.square_count[n - kMinOrder] * n * n;
    }
    EXPECT_EQ(start - 1, kSquareCells);
    // Order 6, square 1, row 2 from the table; order 8, square 2: (f(i) XOR j) + 1.
    EXPECT_EQ(square_cell(6, 1, 2, 3), 6);
    EXPECT_EQ(t.square_cells[t.square_start[3] - 1 + 6 + 2], 6);
    EXPECT_EQ(square_cell(8, 2, 2, 1), 5);
    EXPECT_EQ(square_cell(8, 3, 1, 1), 0);  // no third square of order 8
}

TEST(LatinTable, ValidDesignsPerOrder) {
    const int latin[7] = {2, 3, 4, 1, 2, 2, 2};
    const int greco[7] = {1, 3, 6, 0, 1, 1, 1};
    const int hyper[7] = {0, 1, 4, 0, 0, 0, 0};
    for (int n = 3; n <= 9; ++n) {
        EXPECT_EQ(count_valid_designs(n, 3), latin[n - 3]) << n;
        EXPECT_EQ(count_valid_designs(n, 4), greco[n - 3]) << n;
        EXPECT_EQ(count_valid_designs(n, 5), hyper[n - 3]) << n;
    }
    EXPECT_EQ(count_valid_designs(10, 3), 0);
}

TEST(LatinTable, TitleLineNamesTheOrderAndTheDesign) {
    char title[62];
    latin_square_table().order = 5;
    latin_square_counts().factors = 4;
    EXPECT_EQ(latin_title(title), 25);
    EXPECT_EQ(std::string(title, 25), "5 by 5 Greco Latin Square");
    latin_square_counts().factors = 0;  // no design in the variables: named as a Latin square
    latin_title(title);
    EXPECT_EQ(std::string(title, 20), "5 by 5 Latin Square ");
}

}  // namespace
