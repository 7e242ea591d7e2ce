// W. H. Press, B. P. Flannery, S. A. Teukolsky, W. T. Vetterling, Numerical Recipes: The Art
// of Scientific Computing (Cambridge University Press, 1986), chapter 7, routine RAN2:
// the congruential generator j := (1366 j + 150889) mod 714025 whose outputs are shuffled
// through a table of 97 entries (Bays and Durham, ACM TOMS 2 (1976) 59-64).
#include "modlib/stats/uniform_random.h"

#include <cstdlib>

namespace modlib {
namespace {

constexpr int64_t kModulus = 714025;
constexpr int64_t kMultiplier = 1366;
constexpr int64_t kIncrement = 150889;
constexpr int kTableSize = 97;
constexpr float kReciprocal = 1.0f / 714025.0f;

// 64-bit so that a seed the caller changed cannot overflow; for every seed the published
// 32-bit arithmetic handles the result is the same.
int32_t step(int64_t seed) {
    return static_cast<int32_t>((kMultiplier * seed + kIncrement) % kModulus);
}

UniformRandomState g_state{};

}  // namespace

void uniform_random(UniformRandomState& state, int32_t& seed, float& result) {
    if (seed < 0 || state.initialised == 0) {
        state.initialised = 1;
        // Remainder with the sign of the dividend, then its magnitude: a first seed above
        // the increment would otherwise give negative table entries.
        int64_t s = std::llabs((kIncrement - int64_t{seed}) % kModulus);
        for (int i = 0; i < kTableSize; ++i) {
            s = step(s);
            state.table[i] = static_cast<int32_t>(s);
        }
        s = step(s);
        state.current = static_cast<int32_t>(s);
        seed = static_cast<int32_t>(s);
    }
    // current lies in [0, modulus) by construction, so j is 1 to 97.
    int64_t j = 1 + (int64_t{kTableSize} * state.current) / kModulus;
    state.current = state.table[j - 1];
    result = static_cast<float>(state.current) * kReciprocal;
    seed = step(seed);
    state.table[j - 1] = seed;
}

void uniform_random(int32_t& seed, float& result) {
    uniform_random(g_state, seed, result);
}

}  // namespace modlib
