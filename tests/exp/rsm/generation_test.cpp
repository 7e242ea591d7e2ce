// Central composite designs as the generation builds them: the composition of every request
// (cube sizes, centre and star points, runs, blocks and the rotatable star distance, from the
// rules of the design's construction worked out by hand), the fraction and block generators,
// the cube in standard order with its blocks from the signs of the block generators, the
// centre points after the cube, and the star portion as a block of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/rsm/rsm_counts.h"
#include "exp/rsm/rsm_generation.h"
#include "exp/rsm/rsm_panel_parts.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace design;

class Generation : public screen_test::HeadlessScreen {
protected:
    void SetUp() override { start(""); }
    // The design of k factors with the cube size, order and block choice of the dialog.
    RsmGeneration generate(int k, int cube_choice, int order, int block_choice) {
        DesignSpec& s = design_spec();
        s = DesignSpec{};
        s.factors = int16_t(k);
        s.rsm_order = int16_t(order);
        RsmPanelState& p = rsm_panel_state();
        p.cube_choice = int16_t(cube_choice);
        p.block_choice = int16_t(block_choice);
        update_rsm_design_counts();
        return generate_rsm_design();
    }
    static float level(int factor, int run) { return rsm_design_matrix().levels[factor][run]; }
    static int block(int run) { return rsm_design_matrix().block[run]; }
    // The product of the levels of the factors whose digits the word holds.
    static float product(int32_t word, int run) {
        float p = 1.0f;
        for (char c : std::to_string(word)) p *= level(c - '0', run);
        return p;
    }
};

struct Composition {
    int k, cube_choice, order, block_choice;
    int cube, star, cube_centre, star_centre, runs, blocks, fraction;
    double alpha;
};

// From the construction: the cube 2**k (a half from 5 factors on as the second size, a half
// or a quarter for 8), 2 centre points (b with blocks, at least 4 for 8 factors), 2k star
// points at the fourth root of the cube points with 1 centre point (2 for 2 and 5 factors).
const Composition kCompositions[] = {
    {2, 1, 2, 1, 4, 4, 2, 2, 12, 1, 1, 1.41421},
    {2, 1, 1, 1, 4, 0, 2, 0, 6, 1, 1, 0},
    {3, 1, 2, 1, 8, 6, 2, 1, 17, 1, 1, 1.68179},
    {3, 1, 2, 2, 8, 6, 2, 1, 17, 2, 1, 1.68179},
    {4, 1, 2, 1, 16, 8, 2, 1, 27, 1, 1, 2.0},
    {4, 1, 1, 1, 16, 0, 2, 0, 18, 1, 1, 0},
    {5, 1, 2, 3, 32, 10, 4, 2, 48, 4, 1, 2.37841},
    {5, 2, 2, 1, 16, 10, 2, 2, 30, 1, 2, 2.0},
    {6, 1, 2, 3, 64, 12, 4, 1, 81, 4, 1, 2.82843},
    {6, 2, 2, 2, 32, 12, 2, 1, 47, 2, 2, 2.37841},
    {7, 1, 2, 1, 128, 14, 2, 1, 145, 1, 1, 3.36359},
    {7, 2, 1, 3, 64, 0, 4, 0, 68, 4, 2, 0},
    {8, 1, 2, 1, 128, 16, 4, 1, 149, 1, 2, 3.36359},
    {8, 2, 2, 1, 64, 16, 4, 1, 85, 1, 4, 2.82843},
    {8, 1, 1, 2, 128, 0, 4, 0, 132, 2, 2, 0},
};

TEST_F(Generation, CompositionOfEveryRequest) {
    for (const Composition& c : kCompositions) {
        SCOPED_TRACE("k " + std::to_string(c.k) + " choice " + std::to_string(c.cube_choice) +
                     " order " + std::to_string(c.order));
        const RsmGeneration g = generate(c.k, c.cube_choice, c.order, c.block_choice);
        const DesignSpec& s = design_spec();
        EXPECT_EQ(s.cube_points, c.cube);
        EXPECT_EQ(s.star_points, c.star);
        EXPECT_EQ(s.cube_centre_points, c.cube_centre);
        EXPECT_EQ(s.star_centre_points, c.star_centre);
        EXPECT_EQ(s.runs, c.runs);
        EXPECT_EQ(s.blocks, c.blocks);
        EXPECT_EQ(g.fraction, c.fraction);
        if (c.order == 2) {
            EXPECT_NEAR(s.star_distance, c.alpha, 5e-6);
        }
    }
}

TEST_F(Generation, BlockChoicesFollowTheCube) {
    bool unavailable = false;
    int16_t choice = 2;
    EXPECT_EQ(rsm_block_choices(2, 1, choice, unavailable), 1);
    EXPECT_TRUE(unavailable);
    EXPECT_EQ(choice, 1);
    choice = 3;
    EXPECT_EQ(rsm_block_choices(5, 1, choice, unavailable), 4);
    EXPECT_FALSE(unavailable);
    choice = 2;
    EXPECT_EQ(rsm_block_choices(5, 2, choice, unavailable), 1);
    EXPECT_TRUE(unavailable);
    choice = 3;
    EXPECT_EQ(rsm_block_choices(6, 2, choice, unavailable), 1);  // 1 or 2 only: back to 1
    choice = 2;
    EXPECT_EQ(rsm_block_choices(6, 2, choice, unavailable), 2);
    choice = 3;
    EXPECT_EQ(rsm_block_choices(8, 4, choice, unavailable), 4);
    // The cube sizes: a choice beyond them starts again with the first.
    int16_t cube = 3;
    EXPECT_EQ(rsm_design_size(5, 1, 2, cube).cube_points, 32);
    EXPECT_EQ(cube, 1);
    cube = 2;
    EXPECT_EQ(rsm_design_size(4, 1, 2, cube).cube_points, 16);
}

TEST_F(Generation, FractionAndBlockGenerators) {
    struct Case {
        int k, cube_choice, block_choice;
        int32_t words[4];  // block 1, block 2, fraction 1, fraction 2
    };
    const Case cases[] = {
        {3, 1, 2, {123, 0, 0, 0}},
        {5, 2, 1, {0, 0, 1234, 0}},           // E = ABCD
        {5, 1, 3, {123, 2345, 0, 0}},
        {6, 1, 3, {123, 12345, 0, 0}},        // ABC and ABCDE
        {6, 2, 2, {123, 0, 12345, 0}},
        {7, 2, 3, {1357, 1256, 123456, 0}},   // ACEG and ABEF
        {7, 1, 3, {1357, 123456, 0, 0}},
        {8, 1, 1, {0, 0, 1234567, 0}},        // H = ABCDEFG
        {8, 2, 3, {135, 348, 1234, 1256}},    // G = ABCD, H = ABEF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("k " + std::to_string(c.k));
        generate(c.k, c.cube_choice, 2, c.block_choice);
        const int32_t* w = rsm_design_matrix().generator_words;
        EXPECT_EQ(std::vector<int32_t>(w, w + 4), std::vector<int32_t>(c.words, c.words + 4));
    }
}

// Every request's cube: two-level, in standard order of its basic factors, the generated
// factors the products of their generators, each run in the block its generators' signs give.
TEST_F(Generation, CubeRunsInStandardOrderWithTheirBlocks) {
    for (const Composition& c : kCompositions) {
        SCOPED_TRACE("k " + std::to_string(c.k) + " choice " + std::to_string(c.cube_choice));
        const RsmGeneration g = generate(c.k, c.cube_choice, c.order, c.block_choice);
        const int32_t* w = rsm_design_matrix().generator_words;
        const int basic = c.k - g.generators;
        for (int r = 0; r < c.cube; ++r) {
            for (int j = 1; j <= basic; ++j) ASSERT_EQ(level(j, r), (r >> (j - 1)) & 1 ? 1.0f : -1.0f);
            for (int i = 1; i <= g.generators; ++i) ASSERT_EQ(level(basic + i, r), product(w[1 + i], r));
            int expected = 1;
            if (c.blocks == 2) expected = product(w[0], r) > 0 ? 2 : 1;
            if (c.blocks == 4) expected = 1 + (product(w[0], r) > 0 ? 2 : 0) + (product(w[1], r) > 0 ? 1 : 0);
            ASSERT_EQ(block(r), expected) << "run " << r + 1;
        }
    }
}

TEST_F(Generation, CentrePointsFollowTheCubeBlockByBlockAndTheStarFormsTheLastBlock) {
    // 3 factors in 2 blocks: one centre point per block, block 1 first; the star portion is
    // block 3 with -a, +a on each axis and its one centre point.
    generate(3, 1, 2, 2);
    const double a = design_spec().star_distance;
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(level(j, 8), 0.0f);
        EXPECT_EQ(level(j, 9), 0.0f);
    }
    EXPECT_EQ(block(8), 1);
    EXPECT_EQ(block(9), 2);
    for (int axis = 1; axis <= 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const int r = 10 + 2 * (axis - 1) + side;
            for (int j = 1; j <= 3; ++j)
                EXPECT_FLOAT_EQ(level(j, r), j == axis ? float(side ? a : -a) : 0.0f) << r;
            EXPECT_EQ(block(r), 3);
        }
    EXPECT_EQ(block(16), 3);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(level(j, 16), 0.0f);

    // 8 factors, a half in 2 blocks: two centre points per block.
    generate(8, 1, 1, 2);
    for (int r = 128; r < 132; ++r) {
        EXPECT_EQ(level(1, r), 0.0f);
        EXPECT_EQ(block(r), r < 130 ? 1 : 2);
    }
}

TEST_F(Generation, DesignTitle) {
    char title[62];
    EXPECT_EQ(rsm_design_title(title, 5, 1, 2), 48);
    EXPECT_EQ(std::string(title, 47), "2**( 5-1) second order central composite design");
    EXPECT_EQ(rsm_design_title(title, 3, 0, 1), 29);
    EXPECT_EQ(std::string(title, 29), "2**( 3-0) first order design ");
}

}  // namespace
