// The start of a gage study's analysis: one pass over the data file puts each usable case
// into the cell of its operator, part and trial codes, then the study is checked (every cell
// filled, the measurements not all equal) and its grand mean and standard deviation formed.
#pragma once

#include <cstdint>

namespace process {

constexpr int16_t kStudyReady = 0;
constexpr int16_t kStudyCellsEmpty = 1;
constexpr int16_t kStudyNoVariance = 2;
constexpr int16_t kStudyReadFailed = 99;

struct RRInitResult {
    int16_t status = kStudyReady;
    int16_t duplicate = 0;          // 1 when a case fell into a cell already filled
    int32_t first_empty_cell = 0;   // with status 1: the first cell without a measurement
};

// O, P and T from the code counts (T at least 1); the cells laid out and filled.
RRInitResult rr_init_analysis();

// The cell (1-based) whose codes equal the case's code values (operator, part, trial; the
// trial compared only when a trial variable is chosen), 0 when there is none. Files in the
// design's order are placed by a guess that moves one cell a case.
int32_t locate_rr_cell(const double code_values[3], int32_t case_number);

}  // namespace process
