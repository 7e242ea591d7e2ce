// The frequency table of the capability sample with the frequencies of a normal
// distribution of the centre and sigma used, and the Kolmogorov-Smirnov and chi-square tests
// of its fit: the class-layout box, the table, the tests and their sheet.
#pragma once

#include <cstdint>

namespace process {

constexpr int kMostClasses = 50;
constexpr int kFrequencyColumns = 10;
// The p level of a result that is not significant, shown as "n.s.".
constexpr float kNotSignificant = -8.88e-36f;

// Classes 1 to n: class i has the upper boundary L + (i - 1) w with w = (U - L) / (n - 1);
// class 1 reaches down to minus infinity, class n up to plus infinity.
struct ClassLayout {
    float lower = 0.0f;
    float upper = 0.0f;
    int16_t classes = 16;
};

struct FrequencyTable {
    int16_t classes = 0;
    float width = 0.0f;                         // w
    int16_t decimals = 0;                       // of the boundary texts, 8: as many as fit
    float boundary[kMostClasses] = {};          // b_i
    float cells[kFrequencyColumns][kMostClasses] = {};  // by column (1 observed ... 10 chi-square)
    char labels[kMostClasses][8] = {};          // the boundary texts, "+∞" for the last
    char chi_texts[kMostClasses][8] = {};
    float pooled_observed[kMostClasses] = {};   // the counts the chi-square pooling changes
    float pooled_expected[kMostClasses] = {};
};

// The table of the n ascending values: each value counts once, in the first class whose
// boundary it does not exceed (the last class takes the rest).
void build_frequency_table(const ClassLayout& layout, const float* sorted, int32_t n, float centre,
                           float sigma, FrequencyTable& table);

// The largest difference of the cumulative proportions and its p level.
void ks_statistic(const FrequencyTable& table, int32_t n, float& d, float& p);
// The p level of d sqrt(N): .20 .15 .10 .05 .01 for the first critical value below it,
// else not significant.
float ks_p_level(float statistic);

struct ChiSquareFit {
    int16_t df = 0;         // may be negative (shown as 0)
    float chi_square = 0.0f;
    float p = kNotSignificant;
};
// Classes with an expected count below 5 pooled into the next (the last into the last kept
// class); column 10 holds the contributions.
ChiSquareFit chi_square_fit(FrequencyTable& table, int parameters);

// The class-layout box at the row: 0 Enter, 1 Esc.
int frequency_table_options(int row, ClassLayout& layout, float lowest, float highest);

// Item 9: the table and its tests in the sheet. Item 14: only the table (for the histogram).
constexpr int kItemFrequency = 9;
constexpr int kItemHistogram = 14;
void normality_tests(const ClassLayout& layout, int item);

// The table last built.
FrequencyTable& frequency_table();

}  // namespace process
