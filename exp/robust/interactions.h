// The two-factor interactions of a robust design: for every pair of factors, the factor
// columns with which its interaction is confounded, completely or partly (the alias
// structure), and from those the standard interaction table, which names the columns that
// carry each interaction. The factors are the run table's, as the catalogue counts them.
#pragma once

#include <cstdint>

#include "exp/robust/run_table.h"

namespace design {

constexpr int kMaxAliasFactors = 31;
constexpr int kMaxPairs = 472;
constexpr int kFactorLabelLength = 8;

struct AliasTables {
    char factor_labels[kMaxAliasFactors][kFactorLabelLength];
    char pair_labels[kMaxPairs][2][2];          // the pair's two factor labels
    char marks[kMaxAliasFactors][kMaxPairs];    // by factor, then pair: '*', 'p' or blank
    int16_t counts[kMaxPairs];                  // the pair's interaction columns
    int16_t largest_count;
    char table[kMaxAliasFactors][kMaxAliasFactors][8];  // [column][row]
    int16_t pairs;
    uint8_t two_level;      // every factor has two levels
    uint8_t no_interaction; // the table names no column
    uint8_t balanced;       // every contrast sums to 0 over the runs
};
AliasTables& alias_tables();

// What confounding_of_interaction finds.
enum Confounding : int {
    kNotConfounded = 0,
    kCompletelyConfounded = 1,
    kPartlyConfounded = 2,
    kNeither = 3,
};

// The Helmert contrasts of a column of `levels` levels over n runs: contrast j (1 to
// levels - 1) is v = levels - j at level v + 1, -1 at levels 1 to v and 0 above. Row j - 1
// of `rows` (n entries each); false when one of them does not sum to 0.
constexpr int kMaxContrasts = 8;
bool column_contrasts(int8_t (*rows)[kMaxRobustRuns], const uint8_t* level_of_run, int levels, int n);

// The interaction of the columns with contrasts y and z against the column with contrasts
// x, over n runs, from the sums of |x.y.z|, |x.x| and |yz.yz| over every triple of
// contrasts (computed in 64 bits).
struct ContrastSet {
    const int8_t (*rows)[kMaxRobustRuns];
    int count;
};
int confounding_of_interaction(const ContrastSet& x, const ContrastSet& y, const ContrastSet& z, int n);

// The 2-character label of factor f: A to Z and AA to AZ for letters, the number
// left-justified for numbers.
void write_factor_label(char* label2, int factor, bool letters);

// Mode 2 builds the interaction table from the marks of the last alias computation; any
// other mode computes the alias structure. 0, or 1 when the user broke off.
int interaction_and_aliases(int mode);

}  // namespace design
