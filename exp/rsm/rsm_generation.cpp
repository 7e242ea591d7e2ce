// The cube, centre and star portions of a central composite design.
#include "exp/rsm/rsm_generation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

// The generator words by number of factors: the block words for k = 3 to 8 and the fraction
// words for k = 5 to 8, two each (a digit names a factor, 1234 = A.B.C.D).
constexpr int32_t kBlockWords[6][2] = {{123, 0},    {1234, 0},   {123, 2345},
                                       {123, 0},    {1357, 1256}, {135, 348}};
constexpr int32_t kFractionWords[4][2] = {{1234, 0}, {12345, 0}, {123456, 0}, {1234, 1256}};
constexpr int32_t kHalfOfEight = 1234567;

void show_progress_text(const char* text) {
    const int row = modlib::session_block().progress_rows_requested;
    modlib::clear_cells(row, 6, 72);
    modlib::set_colour_bar();
    modlib::write_text_at(row, 6, int(std::strlen(text)), text);
    modlib::set_colour_normal();
}

float level_sign(int16_t digit) { return digit == 1 ? -1.0f : 1.0f; }

// The next combination in standard order: the first digit fastest.
void advance_level_counter(int16_t* digits, int n) {
    for (int i = 0; i < n; ++i) {
        if (++digits[i] <= 2) return;
        digits[i] = 1;
    }
}

// The product of the levels in the run (0-based) of the factors that the word's digits
// name, from the most significant digit.
float generator_product(int32_t word, int run, const RsmDesignMatrix& m) {
    float product = 1.0f;
    const std::string digits = std::to_string(word);
    const int n = int(std::log10(double(word))) + 1;
    for (int i = 0; i < n && i < int(digits.size()); ++i) {
        const int f = digits[size_t(i)] - '0';
        if (f >= 1 && f <= kMaxRsmFactors) product *= m.levels[f][run];
    }
    return product;
}

void clear_design_row(RsmDesignMatrix& m, int run, int k) {
    for (int j = 1; j <= k; ++j) m.levels[j][run] = 0.0f;
}

// The word of all k factors, 12...k.
int32_t all_factors_word(int k) {
    int32_t word = 0;
    for (int j = 1; j <= k; ++j) word = 10 * word + j;
    return word;
}

void choose_generators(RsmDesignMatrix& m, int k, int p, int f, int b) {
    std::memset(m.generator_words, 0, sizeof m.generator_words);
    const int32_t* fraction = k >= 5 ? kFractionWords[k - 5] : nullptr;
    const int32_t* blocks = k >= 3 ? kBlockWords[k - 3] : nullptr;
    for (int i = 0; i < p && i < 2 && fraction; ++i) m.generator_words[2 + i] = fraction[i];
    if (k == 8 && f == 2) m.generator_words[2] = kHalfOfEight;
    if (b <= 1 || !blocks) return;
    if (f == 1 && b == 2) {
        m.generator_words[0] = all_factors_word(k);
    } else if (f == 1 && b == 4) {
        m.generator_words[0] = blocks[0];
        m.generator_words[1] = k == 5 ? blocks[1] : (fraction ? fraction[0] : 0);
    } else {
        m.generator_words[0] = blocks[0];
        if (b == 4) m.generator_words[1] = blocks[1];
    }
}

void generate_cube(RsmDesignMatrix& m, int k, int p, int cube_points, int b) {
    const int basic = k - p;
    for (int j = 0; j < basic; ++j) m.level_counter[j] = 1;
    for (int r = 0; r < cube_points; ++r) {
        for (int j = 1; j <= basic; ++j) m.levels[j][r] = level_sign(m.level_counter[j - 1]);
        for (int i = 1; i <= p; ++i)
            m.levels[basic + i][r] = generator_product(m.generator_words[1 + i], r, m);
        int block = 1;
        if (b > 1) {
            const int s1 = int(generator_product(m.generator_words[0], r, m));
            if (b == 2) {
                block = s1 == 1 ? 2 : 1;
            } else {
                const int s2 = int(generator_product(m.generator_words[1], r, m));
                block = 1 + (s1 == 1 ? 2 : 0) + (s2 == 1 ? 1 : 0);
            }
        }
        m.block[r] = uint8_t(block);
        advance_level_counter(m.level_counter, basic);
    }
}

// The basic factors' levels as a decimal key, the highest factor weighted most.
int32_t level_key(const RsmDesignMatrix& m, int run, int basic) {
    int32_t key = 0, weight = 1;
    for (int j = 1; j <= basic; ++j, weight *= 10) key += int32_t(m.levels[j][run]) * weight;
    return key;
}

// A copy of runs with their blocks, in the module work array while the design is sorted.
struct RunCopy {
    float levels[kMaxRsmFactors + 1][kMaxRsmRuns];
    uint8_t block[kMaxRsmRuns];
};

RunCopy& run_copy() { return module_work_record<RunCopy>(); }

// Run `from` of the design into run `to` of the copy; a centre run when from is negative.
void copy_run(const RsmDesignMatrix& m, int from, RunCopy& c, int to, int k, uint8_t block) {
    for (int j = 1; j <= k; ++j) c.levels[j][to] = from >= 0 ? m.levels[j][from] : 0.0f;
    c.block[to] = block;
}

void take_copy_back(RsmDesignMatrix& m, const RunCopy& c, int n, int k) {
    for (int r = 0; r < n; ++r) {
        for (int j = 1; j <= k; ++j) m.levels[j][r] = c.levels[j][r];
        m.block[r] = c.block[r];
    }
}

// Bubble sort of the first n runs by their keys (ascending; equal keys keep their order),
// `before(a, b)` telling when two neighbours exchange; the runs are rewritten in that order.
template <class Exchange>
void sort_runs(RsmDesignMatrix& m, int n, int k, Exchange exchange) {
    for (int r = 0; r < n; ++r) m.scratch_index[r] = int16_t(r);
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int r = 1; r < n; ++r)
            if (exchange(m.sort_keys[r - 1], m.sort_keys[r])) {
                std::swap(m.sort_keys[r - 1], m.sort_keys[r]);
                std::swap(m.scratch_index[r - 1], m.scratch_index[r]);
                exchanged = true;
            }
    }
    RunCopy& c = run_copy();
    for (int r = 0; r < n; ++r) copy_run(m, m.scratch_index[r], c, r, k, m.block[m.scratch_index[r]]);
    take_copy_back(m, c, n, k);
}

// Sorts the cube runs by block (standard order within each block) and puts the cube's
// centre points after each block; the runs of the cube portion.
int sort_cube_into_blocks(RsmDesignMatrix& m, int k, int basic, int cube_points, int b,
                          int centre_points) {
    show_progress_text(" Sorting ... ");
    int32_t weight = 1;
    for (int j = 0; j < basic; ++j) weight *= 10;
    for (int r = 0; r < cube_points; ++r) m.sort_keys[r] = m.block[r] * weight + level_key(m, r, basic);
    sort_runs(m, cube_points, k, [](int32_t a, int32_t b) { return a > b; });
    show_progress_text(" Finishing design ... ");
    const int per_block = std::max(1, centre_points / b);
    RunCopy& c = run_copy();
    int to = 0;
    for (int r = 0; r < cube_points; ++r) {
        copy_run(m, r, c, to++, k, m.block[r]);
        if (r + 1 < cube_points && m.block[r + 1] == m.block[r]) continue;
        for (int i = 0; i < per_block && to < kMaxRsmRuns; ++i) copy_run(m, -1, c, to++, k, m.block[r]);
    }
    take_copy_back(m, c, to, k);
    return to;
}

// The cube runs in standard order whatever their blocks, the centre runs after them.
void order_cube_portion(RsmDesignMatrix& m, int k, int basic, int runs) {
    for (int r = 0; r < runs; ++r) {
        bool centre = true;
        for (int j = 1; j <= k; ++j) centre = centre && m.levels[j][r] == 0.0f;
        m.sort_keys[r] = centre ? 0 : level_key(m, r, basic);
    }
    sort_runs(m, runs, k, [](int32_t a, int32_t b) { return b != 0 && (a > b || a == 0); });
}

}  // namespace

RsmGeneration generate_rsm_design() {
    show_progress_text(" Generating design ... ");
    DesignSpec& s = design_spec();
    RsmDesignMatrix& m = rsm_design_matrix();
    const int k = s.factors, F = std::max<int>(s.cube_points, 1), b = s.blocks;
    std::memset(m.levels, 0, sizeof m.levels);
    std::memset(m.block, 0, sizeof m.block);
    std::memset(m.point_type, 0, sizeof m.point_type);
    if (s.rsm_order == 2 && s.star_points > 0)
        s.star_distance = float(std::pow(2.0 * k * F / s.star_points, 0.25));
    RsmGeneration g;
    g.fraction = int16_t((1 << k) / F);
    g.generators = modlib::ceil_log2(g.fraction);
    const int p = g.generators, basic = k - p;
    choose_generators(m, k, p, g.fraction, b);
    generate_cube(m, k, p, F, b);
    int cube_runs = F + s.cube_centre_points;
    if (b <= 1) {
        for (int r = F; r < cube_runs; ++r) {
            clear_design_row(m, r, k);
            m.block[r] = 1;
        }
    } else {
        cube_runs = sort_cube_into_blocks(m, k, basic, F, b, s.cube_centre_points);
    }
    int run = cube_runs;
    if (s.rsm_order == 2) {
        const uint8_t star_block = uint8_t(m.block[cube_runs - 1] + 1);
        for (int j = 1; j <= k; ++j)
            for (const float sign : {-1.0f, 1.0f}) {
                clear_design_row(m, run, k);
                m.levels[j][run] = sign * s.star_distance;
                m.block[run++] = star_block;
            }
        for (int c = 0; c < s.star_centre_points; ++c) {
            clear_design_row(m, run, k);
            m.block[run++] = star_block;
        }
    }
    order_cube_portion(m, k, basic, cube_runs);
    s.runs = int16_t(run);
    return g;
}

}  // namespace design
