// The stored standard squares of orders 3 to 9 and the parameters of the current Latin
// design (LatinSquareTable), the rule that counts the valid designs of an order, the design
// names and title line, and the flag that shows the levels of squares as letters or digits.
// The factors, the runs and the replications of the design are the shared
// LatinSquareCounts, which the design saver reads.
#pragma once

#include <cstdint>

#include "exp/design_tables.h"

namespace design {

constexpr int kMinOrder = 3;
constexpr int kMaxOrder = 9;
constexpr int kOrders = kMaxOrder - kMinOrder + 1;
constexpr int kSquareCells = 590;
constexpr int kMaxLatinFactors = 5;
constexpr int kMaxChosenSquares = 3;

constexpr int16_t kRandomSquares = 1;
constexpr int16_t kSquaresByUser = 2;

struct LatinDesignName {
    int16_t length;
    char mixed[25];
    char upper[25];
};

struct LatinSquareTable {
    int16_t square_start[kOrders];   // 1-based position in square_cells of each order's first
    uint8_t square_count[kOrders];
    uint8_t square_cells[kSquareCells];
    int16_t order = 3;
    int16_t selection_mode = kRandomSquares;
    int16_t valid_designs = 0;
    int16_t chosen_squares[kMaxChosenSquares] = {};
    LatinDesignName design_names[3];
};
LatinSquareTable& latin_square_table();

// The stored squares of an order (0 outside 3 to 9).
int stored_squares(int order);
// Level (1 to n) in row i, column j (1-based) of stored square s of the order.
int square_cell(int order, int square, int row, int column);

// The valid designs of the order for 3, 4 or 5 factors.
int count_valid_designs(int order, int factors);

// The factors of the generate side: a value outside 3 to 5 counts as 3.
int generation_factors();

// The names for 3, 4 or 5 factors (others as 3).
const LatinDesignName& latin_design_name(int factors);

// n " by " n " " and the mixed-case name, blank-filled to 62 characters; the characters used.
int latin_title(char* title62);

// Nonzero: the levels of squares show as letters; zero (at start): as digits.
uint8_t& level_letters();

}  // namespace design
