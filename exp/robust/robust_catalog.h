// The robust-design part of the orthogonal-array catalogue: the eleven arrays' runs and
// level counts, what the robust design panel asks for (dependent variables, problem type)
// and what the signal-to-noise pass finds (observations per run), and the names and
// description lines of the seven problem types.
#pragma once

#include <cstdint>

#include "exp/design_tables.h"

namespace design {

// One array of the catalogue: its runs, its most factors, and its factors by level count
// (the second count 0 for an array of one level count).
struct ArrayEntry {
    uint8_t runs;
    uint8_t max_factors;
    uint8_t first_levels;
    uint8_t first_count;
    uint8_t second_levels;
    uint8_t second_count;
};

// Array a (1 to 11); any other number gives the first.
const ArrayEntry& array_entry(int a);
// The array's 4-character name (blank-padded), from the shared catalogue.
const char* array_name(int a);

// How the values of one observation's dependent variables become one S/N value (ETA).
enum ProblemType : int16_t {
    kUserDefined = 0,
    kSmallerBetter = 1,
    kNominalBest = 2,
    kLargerBetter = 3,
    kSignedTarget = 4,
    kFractionDefective = 5,
    kAccumulation = 6,
};
constexpr int kProblemTypes = 7;

struct RobustRequest {
    int16_t dependents = 0;    // dependent variables chosen (0 to 200)
    int16_t problem_type = kUserDefined;
    int16_t replicates = 0;    // observations of each run, from the S/N pass
};
RobustRequest& robust_request();

// The limits of the variable lists by problem type.
constexpr int kMaxFactorVariables = 65;
int most_dependents(int problem_type);
int fewest_dependents(int problem_type);

constexpr int kTypeNameLength = 53;
constexpr int kTypeLineLength = 74;
struct ProblemTypeTexts {
    char names[kProblemTypes][kTypeNameLength];
    // Pair k describes type k; pair 7 holds the two notes.
    char lines[kProblemTypes + 1][2][kTypeLineLength];
    bool converted;  // the apostrophes of pairs 0 to 6 put in
};
// The texts as they stand; the first call of prepare_problem_type_texts puts the
// apostrophes in.
ProblemTypeTexts& problem_type_texts();
void prepare_problem_type_texts();

// The backquotes of one 74-character line become apostrophes.
void convert_description_line(char* line);

// The trimmed name of a problem type, and its second description line from "ETA" on
// (empty when the line has none).
int problem_type_name(int type, char* text53);
int eta_formula(int type, char* text74);

}  // namespace design
