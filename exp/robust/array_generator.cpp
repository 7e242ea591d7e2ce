// The orthogonal-array generator and its stored arrays.
#include "exp/robust/array_generator.h"

#include <cstring>

#include "exp/design_tables.h"
#include "exp/latin/latin_table.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/run_table.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"

namespace design {
namespace {

using namespace modlib;

// Fills the shared run table with the array whose number the catalogue holds as chosen.
// generate_orthogonal_array checks the number, clears the table, sets the progress total and hands
// over to one builder: a direct rule, products of signs, Latin squares or a copy of a stored
// table. Levels are counted from 1, and the number of levels of each column and the run order are
// stored beside them. The enum values have to follow the catalogue's order, because the switch
// compares them with the catalogue number.
enum ArrayNumber : int {
    // The arrays by their place in the catalogue.
    kArrayL4 = 1, kArrayL8, kArrayL9, kArrayL12, kArrayL16, kArrayLPrime16, kArrayL18,
    kArrayL25, kArrayL27, kArrayL32, kArrayLPrime32,
};

// Where each generated column of L16 and L32 goes.
constexpr uint8_t kL32Order[31] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 11, 13, 14, 15, 16,
                                   17, 18, 20, 24, 19, 21, 22, 25, 26, 28, 23, 27, 29, 30, 31};
// Products of the fourth round come out as pairs before triples, so generated column 11 is a
// product of two base columns and 12 a product of three. The swap of 11 and 12 puts that triple
// first; the other columns keep their place.
constexpr uint8_t kL16Order[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15};

constexpr uint8_t kL12[12][11] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
    {1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}, {1, 2, 1, 2, 2, 1, 2, 2, 1, 1, 2},
    {1, 2, 2, 1, 2, 2, 1, 2, 1, 2, 1}, {1, 2, 2, 2, 1, 2, 2, 1, 2, 1, 1},
    {2, 1, 2, 2, 1, 1, 2, 2, 1, 2, 1}, {2, 1, 2, 1, 2, 2, 2, 1, 1, 1, 2},
    {2, 1, 1, 2, 2, 2, 1, 2, 2, 1, 1}, {2, 2, 2, 1, 1, 1, 1, 2, 2, 1, 2},
    {2, 2, 1, 2, 1, 2, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 2, 1, 2, 1, 2, 2, 1},
};

constexpr uint8_t kL18[18][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 2, 2, 2, 2, 2, 2}, {1, 1, 3, 3, 3, 3, 3, 3},
    {1, 2, 1, 1, 2, 2, 3, 3}, {1, 2, 2, 2, 3, 3, 1, 1}, {1, 2, 3, 3, 1, 1, 2, 2},
    {1, 3, 1, 2, 1, 3, 2, 3}, {1, 3, 2, 3, 2, 1, 3, 1}, {1, 3, 3, 1, 3, 2, 1, 2},
    {2, 1, 1, 3, 3, 2, 2, 1}, {2, 1, 2, 1, 1, 3, 3, 2}, {2, 1, 3, 2, 2, 1, 1, 3},
    {2, 2, 1, 2, 3, 1, 3, 2}, {2, 2, 2, 3, 1, 2, 1, 3}, {2, 2, 3, 1, 2, 3, 2, 1},
    {2, 3, 1, 3, 2, 3, 1, 2}, {2, 3, 2, 1, 3, 1, 2, 3}, {2, 3, 3, 2, 1, 2, 3, 1},
};

constexpr uint8_t kL27[27][13] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 3, 3, 3},
    {1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 1, 1}, {1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2, 2, 2},
    {1, 3, 3, 3, 1, 1, 1, 3, 3, 3, 2, 2, 2}, {1, 3, 3, 3, 2, 2, 2, 1, 1, 1, 3, 3, 3},
    {1, 3, 3, 3, 3, 3, 3, 2, 2, 2, 1, 1, 1}, {2, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3},
    {2, 1, 2, 3, 2, 3, 1, 2, 3, 1, 2, 3, 1}, {2, 1, 2, 3, 3, 1, 2, 3, 1, 2, 3, 1, 2},
    {2, 2, 3, 1, 1, 2, 3, 2, 3, 1, 3, 1, 2}, {2, 2, 3, 1, 2, 3, 1, 3, 1, 2, 1, 2, 3},
    {2, 2, 3, 1, 3, 1, 2, 1, 2, 3, 2, 3, 1}, {2, 3, 1, 2, 1, 2, 3, 3, 1, 2, 2, 3, 1},
    {2, 3, 1, 2, 2, 3, 1, 1, 2, 3, 3, 1, 2}, {2, 3, 1, 2, 3, 1, 2, 2, 3, 1, 1, 2, 3},
    {3, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2}, {3, 1, 3, 2, 2, 1, 3, 2, 1, 3, 2, 1, 3},
    {3, 1, 3, 2, 3, 2, 1, 3, 2, 1, 3, 2, 1}, {3, 2, 1, 3, 1, 3, 2, 2, 1, 3, 3, 2, 1},
    {3, 2, 1, 3, 2, 1, 3, 3, 2, 1, 1, 3, 2}, {3, 2, 1, 3, 3, 2, 1, 1, 3, 2, 2, 1, 3},
    {3, 3, 2, 1, 1, 3, 2, 3, 2, 1, 2, 1, 3}, {3, 3, 2, 1, 2, 1, 3, 1, 3, 2, 3, 2, 1},
    {3, 3, 2, 1, 3, 2, 1, 2, 1, 3, 1, 3, 2},
};

constexpr uint8_t kLPrime32[32][10] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 3, 3, 3, 3, 3, 3, 3, 3},
    {1, 1, 4, 4, 4, 4, 4, 4, 4, 4}, {1, 2, 1, 1, 2, 2, 3, 3, 4, 4}, {1, 2, 2, 2, 1, 1, 4, 4, 3, 3},
    {1, 2, 3, 3, 4, 4, 1, 1, 2, 2}, {1, 2, 4, 4, 3, 3, 2, 2, 1, 1}, {1, 3, 1, 2, 3, 4, 1, 2, 3, 4},
    {1, 3, 2, 1, 4, 3, 2, 1, 4, 3}, {1, 3, 3, 4, 1, 2, 3, 4, 1, 2}, {1, 3, 4, 3, 2, 1, 4, 3, 2, 1},
    {1, 4, 1, 2, 4, 3, 3, 4, 2, 1}, {1, 4, 2, 1, 3, 4, 4, 3, 1, 2}, {1, 4, 3, 4, 2, 1, 1, 2, 4, 3},
    {1, 4, 4, 3, 1, 2, 2, 1, 3, 4}, {2, 1, 1, 4, 1, 4, 2, 3, 2, 3}, {2, 1, 2, 3, 2, 3, 1, 4, 1, 4},
    {2, 1, 3, 2, 3, 2, 4, 1, 4, 1}, {2, 1, 4, 1, 4, 1, 3, 2, 3, 2}, {2, 2, 1, 4, 2, 3, 4, 1, 3, 2},
    {2, 2, 2, 3, 1, 4, 3, 2, 4, 1}, {2, 2, 3, 2, 4, 1, 2, 3, 1, 4}, {2, 2, 4, 1, 3, 2, 1, 4, 2, 3},
    {2, 3, 1, 3, 3, 1, 2, 4, 4, 2}, {2, 3, 2, 4, 4, 2, 1, 3, 3, 1}, {2, 3, 3, 1, 1, 3, 4, 2, 2, 4},
    {2, 3, 4, 2, 2, 4, 3, 1, 1, 3}, {2, 4, 1, 3, 4, 2, 4, 2, 1, 3}, {2, 4, 2, 4, 3, 1, 3, 1, 2, 4},
    {2, 4, 3, 1, 2, 4, 2, 4, 3, 1}, {2, 4, 4, 2, 1, 3, 1, 3, 4, 2},
};

// The level of every column of the stored table, run by run.
template <size_t Runs, size_t Columns>
void copy_stored(const uint8_t (&table)[Runs][Columns]) {
    RobustRunTable& t = robust_run_table();
    for (size_t r = 0; r < Runs; ++r) {
        // The stored tables go run by run, the run table column by column, so the indexes swap.
        for (size_t c = 0; c < Columns; ++c) t.run_level[c][r] = table[r][c];
        t.run_order[r] = uint8_t(r + 1);
        advance_progress_bar(int32_t((r + 1) * Columns));
    }
}

void set_factor_levels(int first, int last, int levels) {
    for (int f = first; f <= last; ++f) robust_run_table().factor_levels[f - 1] = uint8_t(levels);
}

void generate_l4() {
    RobustRunTable& t = robust_run_table();
    for (int r = 1; r <= 4; ++r) {
        // Runs 1 to 4 give a = 1, 1, 2, 2 and b = 1, 2, 1, 2, and the third column then becomes 1,
        // 2, 2, 1.
        const int a = (r - 1) / 2 + 1, b = (r - 1) % 2 + 1;
        run_level(1, r) = uint8_t(a);
        run_level(2, r) = uint8_t(b);
        run_level(3, r) = uint8_t(a == b ? 1 : 2);
        t.run_order[r - 1] = uint8_t(r);
        advance_progress_bar(r);
    }
    set_factor_levels(1, 3, 2);
}

// The signs of one generated run: each base column in turn, then every product of it
// with base columns before it, smaller products first.
int place_run_columns(const int8_t* signs, int k, int8_t* columns) {
    // Room for five base columns, where the longest list is the 10 pairs or the 10 triples of 5.
    constexpr int kRowLength = 5, kRows = 10;
    uint8_t subsets[kRows * kRowLength];
    int placed = 0;
    for (int i = 1; i <= k; ++i) {
        columns[placed++] = signs[i - 1];
        for (int m = 2; m <= i; ++m) {
            int16_t count = 0;
            list_combinations(subsets, int16_t(m), int16_t(i), count, kRowLength, kRows);
            for (int s = 0; s < count; ++s) {
                const uint8_t* members = subsets + s * kRowLength;
                // Subsets without i were placed in an earlier round. The check looks at the last
                // member only, which relies on members in ascending order. For i = 3 the pairs 1-3
                // and 2-3 stay and 1-2 drops out; in all, k base columns yield 2^k - 1 columns, 7
                // for k = 3.
                if (members[m - 1] != i) continue;
                int product = 1;
                for (int j = 0; j < m; ++j) product *= signs[members[j] - 1];
                columns[placed++] = int8_t(product);
            }
        }
    }
    return placed;
}

void generate_two_level(int runs, int factors, const uint8_t* order) {
    RobustRunTable& t = robust_run_table();
    const int k = ceil_log2(int16_t(runs));
    int8_t limits[5], signs[5];
    for (int i = 0; i < 5; ++i) {
        // With limit 1, step 2 and reset -1 each sign alternates between -1 and 1, and the last
        // base column changes fastest.
        limits[i] = 1;
        signs[i] = -1;
    }
    set_factor_levels(1, factors, 2);
    for (int g = 1; g <= runs; ++g) {
        int8_t columns[kMaxArrayColumns];
        const int placed = place_run_columns(signs, k, columns);
        for (int f = 1; f <= placed && f <= factors; ++f) {
            const int column = order ? order[f - 1] : f;
            run_level(column, g) = uint8_t(columns[f - 1] > 0 ? 1 : 2);
        }
        next_level_combination(limits, signs, k, 2, -1);
        // Generation begins with every base sign at -1, level 2, and ends with all at 1, level 1.
        // Numbering backwards makes the all-ones run the first: of 8 runs, g = 1 gets order 8 and
        // g = 8 gets order 1.
        t.run_order[g - 1] = uint8_t(runs - g + 1);
        advance_progress_bar(g);
    }
}

void generate_from_squares(int n, int columns) {
    RobustRunTable& t = robust_run_table();
    set_factor_levels(1, columns, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            // Row i and column j of the square fill the first two array columns, and each further
            // column reads the same cell of another square. For n = 3, i = 2, j = 3 this is run 6,
            // with levels 2 and 3 in front.
            const int run = (i - 1) * n + j;
            run_level(1, run) = uint8_t(i);
            run_level(2, run) = uint8_t(j);
            for (int s = 1; s <= columns - 2; ++s)
                run_level(2 + s, run) = uint8_t(square_cell(n, s, i, j));
            t.run_order[run - 1] = uint8_t(run);
            advance_progress_bar(run * columns);
        }
}

// Zero marks a cell without a level; columns and runs beyond the array keep it, and pass_over_runs
// in the analysis skips levels below 1.
void clear_run_table() {
    RobustRunTable& t = robust_run_table();
    std::memset(t.run_level, 0, sizeof t.run_level);
    std::memset(t.factor_levels, 0, sizeof t.factor_levels);
    for (int r = 0; r < kMaxRobustRuns; ++r) t.run_order[r] = uint8_t(r + 1);
}

}  // namespace

void next_level_combination(const int8_t* limits, int8_t* digits, int n, int step, int reset) {
    for (int d = n; d >= 1; --d) {
        digits[d - 1] = int8_t(digits[d - 1] + step);
        // Stopping at the first digit within its limit is the carry rule. From (-1, 1) with limits
        // 1, step 2 and reset -1, the last digit reaches 3, goes back to -1, and the first becomes
        // 1.
        if (digits[d - 1] <= limits[d - 1]) return;
        digits[d - 1] = int8_t(reset);
    }
}

int generate_orthogonal_array(int prompt_row) {
    const OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    const int a = c.chosen;
    // The check precedes the clearing, so after a refusal the previous run table is still there.
    if (a < 1 || a > kOrthogonalArrays) {
        beep_times(1);
        constexpr const char* kText = " Error in design generator.";
        show_message_wait_key(int(std::strlen(kText)), kText);
        return 1;
    }
    show_computing_box(prompt_row, 6);
    clear_run_table();
    const ArrayEntry& e = array_entry(a);
    const int runs = e.runs;
    // A factor count out of range means the full array. Only the sign-product builder uses this
    // number; the others write all their columns.
    const int factors = c.factors >= 1 && c.factors <= e.max_factors ? c.factors : e.max_factors;
    // The total has to match what the builders report: L4 and the sign-product arrays report run
    // numbers, the rest run number times columns, for instance up to 27 * 13 = 351 for L27.
    open_progress_bar(a == kArrayL4 || a == kArrayL8 || a == kArrayL16 || a == kArrayL32 ? runs : runs * e.max_factors);
    switch (a) {
    case kArrayL4: generate_l4(); break;
    case kArrayL8: generate_two_level(runs, factors, nullptr); break;
    case kArrayL16: generate_two_level(runs, factors, kL16Order); break;
    case kArrayL32: generate_two_level(runs, factors, kL32Order); break;
    case kArrayL9: generate_from_squares(3, 4); break;
    case kArrayLPrime16: generate_from_squares(4, 5); break;
    case kArrayL25: generate_from_squares(5, 6); break;
    case kArrayL12:
        copy_stored(kL12);
        set_factor_levels(1, 11, 2);
        break;
    case kArrayL18:
        copy_stored(kL18);
        set_factor_levels(1, 1, 2);
        set_factor_levels(2, 8, 3);
        break;
    case kArrayL27:
        copy_stored(kL27);
        set_factor_levels(1, 13, 3);
        break;
    // After the range check only L'32 remains for this branch.
    default:
        copy_stored(kLPrime32);
        set_factor_levels(1, 1, 2);
        set_factor_levels(2, 10, 4);
        break;
    }
    finish_progress_bar();
    return 0;
}

}  // namespace design
