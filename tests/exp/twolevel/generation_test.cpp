// Two-level designs from the generator tables: the generators and blocks chosen for a table
// of requests, the defining relation and its word-length pattern (worked out by hand from the
// generators, and matching the published minimum-aberration patterns), the parameter check
// with its errors, and the runs in standard order with blocks and replicates.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exp/twolevel/design_generator.h"
#include "exp/twolevel/effect_words.h"
#include "exp/twolevel/twolevel_work.h"

namespace {

using namespace design;

std::string letters_of(int32_t word) {
    EffectList list;
    split_effect_word(word, list);
    char text[kMaxFactors];
    return std::string(text, size_t(effect_text(list, true, text, kMaxFactors)));
}

std::string words_text(const int32_t* words, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += letters_of(words[i]);
    }
    return s;
}

struct Row {
    int runs, factors, blocks;
    const char* fraction;    // generators of the generated factors, in order
    const char* block_words;
    int resolution;
    std::map<int, int> pattern;  // word length -> words
};

// Generators from the table; patterns from the products of the generators (by hand for the
// small ones: 2**(7-4) has I = ABD = ACE = BCF = ABCG and their products, 7 words of three
// letters, 7 of four and ABCDEFG).
const Row kRows[] = {
    {4, 3, 1, "AB", "", 3, {{3, 1}}},
    {4, 2, 2, "", "AB", 0, {}},
    {8, 3, 4, "", "AB AC", 0, {}},
    {8, 4, 2, "AB", "AC", 3, {{3, 1}}},
    {8, 6, 1, "AB AC BC", "", 3, {{3, 4}, {4, 3}}},
    {8, 7, 1, "AB AC BC ABC", "", 3, {{3, 7}, {4, 7}, {7, 1}}},
    {16, 4, 1, "", "", 0, {}},
    {16, 4, 4, "", "ABD ACD", 0, {}},
    {16, 5, 1, "ABCD", "", 5, {{5, 1}}},
    {16, 5, 2, "ABC", "BCD", 4, {{4, 1}}},
    {16, 5, 4, "ABC", "BCD ACD", 4, {{4, 1}}},
    {16, 6, 4, "BCD ACD", "ABC ABD", 4, {{4, 3}}},
    {16, 7, 1, "ABC BCD ACD", "", 4, {{4, 7}}},
    {16, 8, 1, "BCD ACD ABC ABD", "", 4, {{4, 14}, {8, 1}}},
    {16, 9, 1, "ABC BCD ACD ABD ABCD", "", 3, {{3, 4}, {4, 14}, {5, 8}, {7, 4}, {8, 1}}},
    {16, 11, 1, "ABC BCD ACD ABD ABCD AB AC", "", 3,
     {{3, 12}, {4, 26}, {5, 28}, {6, 24}, {7, 20}, {8, 13}, {9, 4}}},
    {32, 5, 4, "", "ABC CDE", 0, {}},
    {32, 6, 2, "ABCDE", "ABC", 6, {{6, 1}}},
    {32, 6, 4, "ABC", "ABD BCDE", 4, {{4, 1}}},
    {32, 7, 1, "ABCD ABDE", "", 4, {{4, 1}, {5, 2}}},
    {32, 9, 1, "BCDE ACDE ABDE ABCE", "", 4, {{4, 6}, {5, 8}, {8, 1}}},
    {32, 9, 4, "ABC BCD CDE ACD", "ADE BDE", 4, {{4, 10}, {6, 4}, {8, 1}}},
    {64, 7, 2, "ABCDEF", "ACEG", 7, {{7, 1}}},
    {64, 8, 4, "ABCD ABEF", "ACE CDH", 5, {{5, 2}, {6, 1}}},
    {128, 8, 1, "ABCDEFG", "", 8, {{8, 1}}},
    {128, 9, 4, "ACDFG BCEFG", "ACH ABI", 6, {{6, 3}}},
    {128, 10, 2, "ABCG BCDE ACDF", "ADI", 5, {{5, 3}, {6, 3}, {7, 1}}},
    {128, 11, 1, "ABCG BCDE ACDF ABCDEFG", "", 5, {{5, 6}, {6, 6}, {7, 2}, {8, 1}}},
};

TEST(TwoLevelGeneration, TableRowsGiveTheirGeneratorsRelationAndResolution) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::to_string(row.runs) + " runs, " + std::to_string(row.factors) +
                     " factors, " + std::to_string(row.blocks) + " blocks");
        ASSERT_EQ(check_twolevel_parameters(int16_t(row.blocks), int16_t(row.factors), int16_t(row.runs)), 0);
        TwoLevelParameters p;
        ASSERT_EQ(generate_twolevel_design(int16_t(row.blocks), int16_t(row.factors), int16_t(row.runs), p), 0);
        const TwoLevelWork& w = twolevel_work();
        EXPECT_EQ(words_text(w.generator_words + 2, p.p), row.fraction);
        const int block_count = row.blocks == 4 ? 2 : row.blocks == 2 ? 1 : 0;
        EXPECT_EQ(words_text(w.generator_words, block_count), row.block_words);
        EXPECT_EQ(p.resolution, row.resolution);
        std::map<int, int> pattern;
        for (int i = 0; i < p.words; ++i) ++pattern[count_word_factors(w.relation[i])];
        EXPECT_EQ(pattern, row.pattern);
        EXPECT_EQ(p.words, p.p ? (1 << p.p) - 1 : 0);
    }
}

TEST(TwoLevelGeneration, DefiningRelationListsGeneratorWordsThenProducts) {
    TwoLevelParameters p;
    ASSERT_EQ(generate_twolevel_design(1, 6, 8, p), 0);
    // D = AB, E = AC, F = BC: ABD, ACE, BCF, then the pairs 12, 13, 23 and the triple.
    std::vector<std::string> words;
    char text[kMaxFactors];
    for (int i = 0; i < p.words; ++i)
        words.emplace_back(text, size_t(effect_text(twolevel_work().relation[i], true, text, kMaxFactors)));
    EXPECT_EQ(words, (std::vector<std::string>{"ABD", "ACE", "BCF", "BCDE", "ACDF", "ABEF", "DEF"}));
}

TEST(TwoLevelGeneration, ParameterErrorsInTheOrderOfTheTests) {
    struct Case {
        int blocks, factors, runs, error;
    };
    const Case cases[] = {
        {1, 0, 16, kTooFewFactors},
        {2, 1, 16, kBlockedOneFactor},
        {1, 4, 256, kTooManyRuns},
        {1, 4, 2, kTooFewRuns},
        {3, 4, 16, kBlocksNotAllowed},
        {1, 4, 12, kRunsNotPowerOfTwo},
        {2, 11, 128, kTooManyFactorsAndBlocks},
        {4, 10, 128, kTooManyFactorsAndBlocks},
        {2, 3, 4, kTooManyFactorsAndBlocks},
        {4, 3, 4, kTooManyFactorsAndBlocks},
        {4, 2, 8, kTooManyFactorsAndBlocks},
        {1, 8, 8, kTooManyFactorsAndBlocks},
        {1, 1, 4, kTwoLevelOk},
        {4, 9, 128, kTwoLevelOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_twolevel_parameters(int16_t(c.blocks), int16_t(c.factors), int16_t(c.runs)), c.error)
            << c.blocks << " blocks, " << c.factors << " factors, " << c.runs << " runs";
    EXPECT_STREQ(twolevel_error_text(kRunsNotPowerOfTwo), " Number of runs not a multiple of 2 ");
}

// The table's four-block rows for these requests put a main effect among the block
// contrasts (8 runs / 4 factors: D = AB with blocks AC and BC, whose product AB is D).
TEST(TwoLevelGeneration, BlocksThatConfoundAMainEffectAreRefused) {
    EXPECT_EQ(check_twolevel_parameters(4, 4, 8), kTooManyFactorsAndBlocks);
    EXPECT_EQ(check_twolevel_parameters(4, 5, 8), kTooManyFactorsAndBlocks);
    EXPECT_EQ(check_twolevel_parameters(4, 7, 16), kTooManyFactorsAndBlocks);
    // Their two-block forms stay.
    EXPECT_EQ(check_twolevel_parameters(2, 4, 8), kTwoLevelOk);
    EXPECT_EQ(check_twolevel_parameters(2, 5, 8), kTwoLevelOk);
    EXPECT_EQ(check_twolevel_parameters(2, 7, 16), kTwoLevelOk);
}

TEST(TwoLevelGeneration, RunsInStandardOrderWithGeneratedFactorsAndBlocks) {
    TwoLevelParameters p;
    ASSERT_EQ(generate_twolevel_design(4, 3, 8, p), 0);
    const TwoLevelWork& w = twolevel_work();
    for (int run = 1; run <= 8; ++run) {
        const int a = (run - 1) & 1 ? 1 : -1, b = (run - 1) & 2 ? 1 : -1, c = (run - 1) & 4 ? 1 : -1;
        EXPECT_EQ(w.matrix[0][run - 1], a);
        EXPECT_EQ(w.matrix[1][run - 1], b);
        EXPECT_EQ(w.matrix[2][run - 1], c);
        // Blocks from AB and AC: (-,-) 1, (-,+) 2, (+,-) 3, (+,+) 4.
        const int s1 = a * b, s2 = a * c;
        EXPECT_EQ(w.block[run - 1], (s1 < 0 ? 1 : 3) + (s2 < 0 ? 0 : 1)) << run;
        EXPECT_EQ(w.run_order[run - 1], run);
    }
    ASSERT_EQ(generate_twolevel_design(1, 7, 8, p), 0);
    for (int run = 1; run <= 8; ++run) {
        // G = ABC.
        EXPECT_EQ(w.matrix[6][run - 1], w.matrix[0][run - 1] * w.matrix[1][run - 1] * w.matrix[2][run - 1]);
    }
}

TEST(TwoLevelGeneration, RunsBeyondTheFullFactorialAreReplicates) {
    TwoLevelParameters p;
    ASSERT_EQ(generate_twolevel_design(2, 4, 32, p), 0);
    EXPECT_EQ(p.replicates, 2);
    EXPECT_EQ(p.p, 0);
    const TwoLevelWork& w = twolevel_work();
    for (int run = 1; run <= 16; ++run) {
        for (int f = 0; f < 4; ++f) EXPECT_EQ(w.matrix[f][run + 15], w.matrix[f][run - 1]);
        EXPECT_EQ(w.block[run + 15], w.block[run - 1]);
    }
    // One factor in four runs: two replicates of the two-run design.
    ASSERT_EQ(generate_twolevel_design(1, 1, 4, p), 0);
    EXPECT_EQ(p.replicates, 2);
    EXPECT_EQ((std::vector<int>{w.matrix[0][0], w.matrix[0][1], w.matrix[0][2], w.matrix[0][3]}),
              (std::vector<int>{-1, 1, -1, 1}));
}

TEST(EffectWords, DigitPairsTenAndElevenAreOneFactor) {
    EffectList list;
    split_effect_word(1210, list);  // A.B.J
    char text[kMaxFactors];
    EXPECT_EQ(std::string(text, size_t(effect_text(list, true, text, kMaxFactors))), "ABJ");
    EXPECT_EQ(std::string(text, size_t(effect_text(list, false, text, kMaxFactors))), "1210");
    split_effect_word(11, list);
    EXPECT_EQ(count_word_factors(list), 1);
    EXPECT_EQ(list.factor[0], 11);
    EffectList a, b, product;
    split_effect_word(124, a);
    split_effect_word(234, b);
    EXPECT_EQ(multiply_words(a, b, product), 2);  // ABD.BCD = AC
    EXPECT_EQ(std::string(text, size_t(effect_text(product, true, text, kMaxFactors))), "AC");
}

}  // namespace
