// The option fields of the moving-average screen, edited in place and kept in the chart
// options for the run: centre line and sigma (computed or a standard), for CUSUM the error
// probabilities, the shift to detect and the V-mask's sample, for MA and EWMA the limit and
// warning multiples and the type of moving average.
#pragma once

#include <cstdint>

namespace qua {

// Item code 1 c, 2 s, 3 a or u, 4 b or l, 5 e or w, 6 v or m; every refused value sounds the
// tone, names its bounds on the message row and is asked again.
void edit_moving_average_option(int16_t code, bool cusum);

// The type dialog of the MA and EWMA charts: an n-point moving average (1 < n <= 20, at most
// half the samples) or an EWMA with its lambda; Esc leaves the smoothing mode as it was.
void moving_average_type_dialog();

}  // namespace qua
