// Rounding of a data range to a readable axis scale.
#pragma once

namespace modlib {

// The grid step for the range lo to hi with at most `count` intervals, tried with the
// multipliers 1, 2, 5, 10, 20, 50 of a power of ten, and the grid limits around the range:
// `lower` the last grid line strictly below lo, `upper` the first one not below hi. A range
// that is not finite and positive comes back as it stands with step 1.
void nice_axis_step(float lo, float hi, float& lower, float& upper, int count, float& step);

// Widens minimum to maximum by a tenth on each side (a range narrower than 0.00001 by 0.01
// first) and rounds it to the grid of nice_axis_step with at least 5 and at most
// min(count_a, count_b) intervals; the step is halved when fewer than 5 remain. Every range
// gives a drawable axis, lower below upper with a positive step: bounds come in either
// order, a bound that is not a finite number takes the other one (0 when neither is), bounds
// are held within 1.0E37, and limits too close for 4-byte reals are first moved apart by a
// thousandth of their size.
void scale_axis(float& minimum, float& maximum, float& step, int count_a, int count_b);

}  // namespace modlib
