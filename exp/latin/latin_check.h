// The check that the chosen variables of the open data file hold a Latin, Greco-Latin or
// Hyper-Greco-Latin design: two passes over the file, the first finding the order, the
// code combinations and the runs, the second the run means and the statistics of the
// dependent variable; and the words of its warnings and errors.
#pragma once

#include <cstdint>
#include <string>

namespace design {

enum LatinCheckWarning : int16_t {
    kLatinNoWarning = 0,
    kLatinInvalidCodes = 1,
};

enum LatinCheckError : int16_t {
    kLatinNoError = 0,
    kLatinNoVariance = 2,
    kLatinReadFailed = 3,
    kLatinTooFewCases = 4,
    kLatinNotADesign = 6,
    kLatinTooManyCases = 8,
};

// The largest accepted code of each of the five design factors for the number of factors.
void latin_level_limits(int16_t (&limits)[5], int factors);

struct LatinCheck {
    int16_t warning = kLatinNoWarning;
    int16_t error = kLatinNoError;
    int32_t invalid_cases = 0;     // cases left out for an invalid code
    int32_t first_invalid = 0;     // the first of them (its case number)
    std::string reason;            // what makes the data no design (error 6 and 8)
};

// Reads the open data file twice with the variables of the request; on success writes the
// order, runs, replications and factors, the design, the run means and counts and the
// statistics of the dependent variable.
LatinCheck check_latin_design_data(const int16_t (&limits)[5]);

// The first run (1-based) of the run table whose levels of the first `factors` factors
// are the codes; -1 when none is.
int match_latin_run(const int8_t (*run_table)[128], int runs, int factors, const int* codes);

// The messages of a check after it ran from the variables item: the warning lines, or the
// error's reason and message. True when the check failed (the caller clears the variables).
bool report_latin_check(const LatinCheck& check, bool show_warning);

}  // namespace design
