// What a variable chart's specifications screen and report say beside its statistics: the
// measured cases that no sample took because their codes lie outside the range of codes, and
// a sigma of 0 (every sample of a range chart has range 0), which leaves the charts without
// control limits; and the outputs refused while the sigma they need is 0.
#pragma once

#include <cstdint>

namespace qua {

// Measured cases left out for their codes (raw input), as the last reduction counted them.
int32_t cases_left_out_for_codes();

// The sigma that chart 1 (the X chart) or chart 2 uses: computed, or the standard.
float sigma_in_use(int chart);

// The range chart of samples that all have range 0: its sigma from the ranges is 0.
bool ranges_all_zero(int16_t kind);

// The screen's notes from (row, column), each line at most 27 characters: the cases left out
// (two lines), then, for a range chart (kind 1) whose ranges are all 0 and whose sigma in use
// is 0, the sigma (two lines, cleared when a standard sigma is in use).
void show_chart_notes(int row, int column, int16_t kind);

// True, with one beep and the message, when chart 1 (`chart1`) or chart 2 (`chart2`) is
// asked for while the sigma it uses is 0: its limits would have no width.
bool refused_without_sigma(bool chart1, bool chart2);

}  // namespace qua
