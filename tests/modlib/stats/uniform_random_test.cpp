// The shuffled congruential generator against a separate transcription of the published
// recurrence (a short Python program: j := (1366 j + 150889) mod 714025, 97-entry table,
// output y / 714025 in single precision), values pasted as hexadecimal floats.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "modlib/stats/uniform_random.h"

namespace {

using modlib::UniformRandomState;
using modlib::uniform_random;

struct Sequence {
    int32_t seed;
    float first[6];
    int32_t seed_after;  // the seed after the sixth number
};

const Sequence kSequences[] = {
    {-30,
     {0x1.fa35b2p-1f, 0x1.2650acp-2f, 0x1.4dae8cp-1f, 0x1.c8829cp-1f, 0x1.15ed6ap-1f,
      0x1.22b0ecp-2f},
     417900},
    {-1,
     {0x1.c49274p-3f, 0x1.56346ep-3f, 0x1.1ed0ecp-1f, 0x1.d4451ep-3f, 0x1.d64602p-2f,
      0x1.3f2db4p-5f},
     640106},
    // First call with a positive seed: the table is built all the same.
    {1,
     {0x1.18a4c4p-1f, 0x1.9f0fa8p-3f, 0x1.bcd302p-1f, 0x1.d9cd88p-2f, 0x1.960d50p-3f,
      0x1.b69e3ap-3f},
     630809},
    {0,
     {0x1.ebe840p-2f, 0x1.9feb34p-5f, 0x1.619026p-4f, 0x1.868a5ep-5f, 0x1.f96990p-1f,
      0x1.6bde32p-1f},
     278445},
    // Above the increment: the remainder is negative and its magnitude starts the table.
    {200000,
     {0x1.81eb76p-2f, 0x1.549504p-1f, 0x1.ba4c7ap-1f, 0x1.806418p-2f, 0x1.bbaef2p-6f,
      0x1.1c8842p-1f},
     561987},
};

TEST(UniformRandom, FirstNumbersMatchTheRecurrence) {
    for (const Sequence& s : kSequences) {
        UniformRandomState state{};
        int32_t seed = s.seed;
        for (int i = 0; i < 6; ++i) {
            float u = -1.0f;
            uniform_random(state, seed, u);
            EXPECT_EQ(u, s.first[i]) << "seed " << s.seed << " number " << i + 1;
        }
        EXPECT_EQ(seed, s.seed_after) << "seed " << s.seed;
    }
}

TEST(UniformRandom, NegativeSeedRestartsTheTable) {
    UniformRandomState state{};
    int32_t seed = -1;
    float u = 0.0f;
    for (int i = 0; i < 10; ++i) uniform_random(state, seed, u);
    seed = -30;
    uniform_random(state, seed, u);
    EXPECT_EQ(u, 0x1.fa35b2p-1f);
}

TEST(UniformRandom, ZeroSeedOnALaterCallContinues) {
    UniformRandomState state{};
    int32_t seed = -30;
    float u = 0.0f;
    uniform_random(state, seed, u);
    seed = 0;
    uniform_random(state, seed, u);
    EXPECT_EQ(u, 0x1.2650acp-2f);  // the second number of seed -30: no new table
}

TEST(UniformRandom, ExtremeSeedsStayInsideTheTable) {
    UniformRandomState state{};
    int32_t seed = INT32_MIN;
    float u = 0.0f;
    const float expected[3] = {0x1.bdad74p-1f, 0x1.b3ebd4p-1f, 0x1.a49810p-4f};
    for (float e : expected) {
        uniform_random(state, seed, u);
        EXPECT_EQ(u, e);
    }
    EXPECT_EQ(seed, 41056);

    // A seed far above the modulus on a running generator is reduced, not overflowed.
    seed = 2000000000;
    uniform_random(state, seed, u);
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 714025);
}

TEST(UniformRandom, ValuesLieInTheUnitInterval) {
    UniformRandomState state{};
    int32_t seed = -7;
    for (int i = 0; i < 200000; ++i) {
        float u = -1.0f;
        uniform_random(state, seed, u);
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(UniformRandom, SharedGeneratorFollowsTheSameSequence) {
    int32_t seed = -30;
    float u = 0.0f;
    uniform_random(seed, u);
    EXPECT_EQ(u, 0x1.fa35b2p-1f);
    uniform_random(seed, u);
    EXPECT_EQ(u, 0x1.2650acp-2f);
}

}  // namespace
