// The catalogue's robust-design part and the problem-type texts. The texts are code page
// 437 (0xF3 less-or-equal, 0xEC infinity, 0xE4 capital sigma, 0xFD superscript two,
// 0xE6 mu, 0xE5 small sigma); they are kept with a backquote for each apostrophe until the
// panel first runs.
#include "exp/robust/robust_catalog.h"

#include <cstring>
#include <string_view>

namespace design {
namespace {

// Fixed tables and one shared text buffer supply the robust designs with array sizes and
// problem-type wording. The constant strings are measured at compile time, blank-padded into the
// buffer on first use, and edited in place once by prepare_problem_type_texts; the name and
// formula readers then copy trimmed pieces out. Array numbers count from 1 and problem types from
// 0, and both fall back to the first entry when out of range. In each row the two factor counts
// add up to the most factors: {18, 8, 2, 1, 3, 7} has 1 two-level and 7 three-level factors, 8 in
// all.
constexpr ArrayEntry kEntries[kOrthogonalArrays] = {
    {4, 3, 2, 3, 0, 0},    {8, 7, 2, 7, 0, 0},    {9, 4, 3, 4, 0, 0},   {12, 11, 2, 11, 0, 0},
    {16, 15, 2, 15, 0, 0}, {16, 5, 4, 5, 0, 0},   {18, 8, 2, 1, 3, 7},  {25, 6, 5, 6, 0, 0},
    {27, 13, 3, 13, 0, 0}, {32, 31, 2, 31, 0, 0}, {32, 10, 2, 1, 4, 9},
};

constexpr const char* kNames[kProblemTypes] = {
    "Maximize average S/N ratio as specified in dep. vars",
    "Smaller-the-better",
    "Nominal-the-best",
    "Larger-the-better",
    "Signed-target",
    "Fraction defective",
    "Number defective per interval (accumulation analysis)",
};

// A literal is split after a hex escape when the next character is itself a hex digit: unsplit,
// \xF3 followed by 1 would be read as one longer escape.
constexpr const char* kLines[kProblemTypes + 1][2] = {
    {"It is assumed that dependent variable(s) contain appropriate Signal-to-",
     "Noise (S/N) Ratios or means; no transformations are performed."},
    {"Dep. vars values (y`s) are in range 0\xF3y<\xEC.  Ideal value is 0.  Data are",
     "transformed as: ETA = -10*log10((\xE4y\xFD)/N)"},
    {"Dep. vars values (y`s) are in range 0\xF3y<+\xEC.  Ideal value > 0.  Data are",
     "transformed as: ETA = 10*log10(\xE6\xFD/\xE5\xFD) (\xE6-mean, \xE5\xFD-variance)"},
    {"Dep. vars values (y`s) are in range 0<y<+\xEC.  Infinity (\xEC) is ideal value.",
     "Data are transformed as: ETA = -10*log10(1/N*\xE4(1/y\xFD))"},
    {"Dep. vars values (y`s) are in range -\xEC<y<+\xEC.  -\xEC<Ideal value<+\xEC.  Data",
     "are transformed as: ETA = -10*log10(\xE5\xFD) (\xE5\xFD-variance)"},
    {"One dependent variable contains proportion (p) defective (0\xF3p\xF3" "1). Ideal",
     "value is 0. Data are transformed as: ETA = -10*log10(p/(1-p))"},
    {"Each dep. var. represents one time interval; data specify the no. defect",
     "in respective interval. No`s defective are transformed to probits (omega)"},
    {"NOTE: transformations are performed WITHIN observations ACROSS variables.",
     " Refer to manual for a list of S/N ratios for static and dynamic problems."},
};

// set_field copies a text's full length whatever the field width, so a longer string would overrun
// its neighbour. A text of exactly the width passes, because no NUL is stored.
constexpr bool texts_fit() {
    for (const char* name : kNames)
        if (std::string_view(name).size() > size_t(kTypeNameLength)) return false;
    for (const auto& pair : kLines)
        for (const char* line : pair)
            if (std::string_view(line).size() > size_t(kTypeLineLength)) return false;
    return true;
}
static_assert(texts_fit());

// The field gets no terminating NUL, so its readers must go by the width.
void set_field(char* field, int width, const char* text) {
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Trailing blanks and NULs are dropped; an all-blank field gives 0.
int trimmed(const char* text, int width) {
    int n = width;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return n;
}

}  // namespace

// Array 7 reads index 6, the 18-run array; 0 or 12 reads index 0.
const ArrayEntry& array_entry(int a) { return kEntries[a >= 1 && a <= kOrthogonalArrays ? a - 1 : 0]; }

const char* array_name(int a) {
    return orthogonal_array_catalog().names[a >= 1 && a <= kOrthogonalArrays ? a - 1 : 0];
}

RobustRequest& robust_request() {
    static RobustRequest request;
    return request;
}

// The fraction-defective type takes a single variable because that one holds the proportion
// itself.
int most_dependents(int problem_type) {
    return problem_type == kFractionDefective ? 1 : problem_type == kAccumulation ? 10 : 200;
}

// The nominal and signed-target formulas use a variance within the observation, which needs two
// values.
int fewest_dependents(int problem_type) {
    return problem_type == kNominalBest || problem_type == kSignedTarget || problem_type == kAccumulation ? 2 : 1;
}

ProblemTypeTexts& problem_type_texts() {
    // The buffer is built once and returned by writable reference, so the apostrophe conversion
    // lasts for the rest of the run.
    static ProblemTypeTexts texts = [] {
        ProblemTypeTexts t{};
        for (int k = 0; k < kProblemTypes; ++k) set_field(t.names[k], kTypeNameLength, kNames[k]);
        // The bound is inclusive here because the description pairs number one more than the
        // types: the notes come last.
        for (int k = 0; k <= kProblemTypes; ++k)
            for (int i = 0; i < 2; ++i) set_field(t.lines[k][i], kTypeLineLength, kLines[k][i]);
        t.converted = false;
        return t;
    }();
    return texts;
}

void convert_description_line(char* line) {
    for (int i = 0; i < kTypeLineLength; ++i)
        if (line[i] == '`') line[i] = '\'';
}

void prepare_problem_type_texts() {
    ProblemTypeTexts& t = problem_type_texts();
    if (t.converted) return;
    // The notes pair is left out of the loop; it has no backquotes to convert.
    for (int k = 0; k < kProblemTypes; ++k)
        for (auto& line : t.lines[k]) convert_description_line(line);
    t.converted = true;
}

// Fills all 53 characters without a NUL, so the caller must use the returned length: type 1
// returns 18 for "Smaller-the-better".
int problem_type_name(int type, char* text53) {
    const ProblemTypeTexts& t = problem_type_texts();
    const int k = type >= 0 && type < kProblemTypes ? type : 0;
    std::memcpy(text53, t.names[k], kTypeNameLength);
    return trimmed(text53, kTypeNameLength);
}

int eta_formula(int type, char* text74) {
    const ProblemTypeTexts& t = problem_type_texts();
    const int k = type >= 0 && type < kProblemTypes ? type : 0;
    // The explicit length is needed because the stored line has no NUL to stop at.
    const std::string_view line(t.lines[k][1], kTypeLineLength);
    const size_t at = line.find("ETA");
    // Blanking first leaves the tail blank after the shorter copy. For type 1 "ETA" is at offset
    // 16, so 58 characters are copied; types 0 and 6 have no "ETA" and return 0 with a blank
    // field.
    std::memset(text74, ' ', kTypeLineLength);
    if (at == std::string_view::npos) return 0;
    std::memcpy(text74, line.data() + at, line.size() - at);
    return trimmed(text74, kTypeLineLength);
}

}  // namespace design
