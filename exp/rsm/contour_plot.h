// Contour plots of a fitted response surface over two chosen factors, every other factor at
// its centre: the levels from the rounded range of the responses, the contour lines traced
// pair of levels by pair of levels into point blocks of the module work array, the design
// points, and the graph description handed to the graph programs.
#pragma once

#include "exp/twolevel/design_saving.h"

namespace design {

// The most pairs of levels a plot draws: one plot record each, and one more for the design
// points, within the ten records of the graph description.
constexpr int kMaxContourPairs = 9;
constexpr int kPairPoints = 322;  // 161 for each level of a pair
constexpr int kPairCells = 646;   // a point block's header and its points, in 4-byte cells

// The arguments the summary passes (those of the surface data): the first and second factor
// (1 to k, different), the analysis (2 complete, 1 cube only), the intercept, whether
// interaction columns were built and wanted (2 with, 1 without the interaction term).
void contour_plot(const SurfaceRequest& request);

}  // namespace design
