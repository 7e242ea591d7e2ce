// The analysis of variance of a two-level experiment: the blocks, the model's effects (the
// main effects, with or without the two-way interactions), the residual with every other
// effect pooled in it, and the effects that the blocks confound, which stay out of the model.
#pragma once

#include <cstdint>

#include "exp/twolevel/analysis_parts.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {

struct AnovaSheet {
    int rows = 0;
    double error_squares = 0.0;
    int error_df = 0;
    bool adjusted = false;  // the sums of squares come from a least-squares fit
    int8_t flags[kAnovaColumns] = {};
};

// Fills the table of the analysis cells and its row labels.
AnovaSheet build_anova_table(const EffectSummary& summary, bool two_way);

// The call of the results sheet for the table.
modlib::ScrollSheetCall anova_sheet_call(AnovaSheet& sheet, int title_width);

}  // namespace design
