// The run list of a new gage study: the design in standard order (operator, trial, part
// fastest) in the results sheet, the parts of each operator and trial put into a random
// order and back, and the run list saved as a new data file with an empty measurement column.
#pragma once

#include <cstdint>
#include <vector>

namespace process {

// The design of O x P x T runs shown until the user leaves the sheet.
void rr_design_summary(int operators, int parts, int trials);

// The runs of every block of `parts` rows in a random order from the generator started with
// the seed (one draw first), each block keeping its runs.
void shuffle_blocks(std::vector<int16_t>& order, int parts, int32_t seed);

// The run list in the order shown as a new data file: 0 written, 1 cancelled or failed
// (nothing of the new file is left then).
int save_rr_design(int operators, int parts, int trials, const std::vector<int16_t>& order);

}  // namespace process
