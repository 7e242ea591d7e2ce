// The gage study's records.
#include "pro/gage/gage_study.h"

#include <cstring>

#include "modlib/core/data/value_labels.h"
#include "modlib/stats/missing_value.h"
#include "pro/line_text.h"

namespace process {

RRStudy& rr_study() {
    static RRStudy study;
    return study;
}

RRCodeTable& rr_codes() {
    static RRCodeTable codes;
    return codes;
}

RRCellArray& rr_cells() {
    static RRCellArray cells;
    return cells;
}

// The order of the loops is the numbering of rr_cell_number and has to change with it: with 10
// parts and 2 trials, operator 1, trial 2, part 3 is reached at k = 12, which is cell 13 = 0 + 10
// + 3. Cells beyond kMostCells are not laid out.
void lay_out_rr_cells(RRCellArray& cells, int operators, int parts, int trials) {
    int32_t k = 0;
    for (int i = 1; i <= operators; ++i)
        for (int t = 1; t <= trials; ++t)
            for (int p = 1; p <= parts && k < kMostCells; ++p) {
                cells.measurement[k] = modlib::missing_real();
                cells.index[kOperatorFactor][k] = int16_t(i);
                cells.index[kPartFactor][k] = int16_t(p);
                cells.index[kTrialFactor][k] = int16_t(t);
                ++k;
            }
}

int rr_factor_variable(int factor) {
    const RRStudy& s = rr_study();
    switch (factor) {
    case kOperatorFactor: return s.operator_chosen == 1 ? s.operator_variable : 0;
    case kPartFactor: return s.part_chosen == 1 ? s.part_variable : 0;
    default: return s.trial_chosen == 1 ? s.trial_variable : 0;
    }
}

// Returns false for a role without a variable, a level outside 1 to kMostCodes, a failed lookup or
// a blank label; label8 is not to be used then, and rr_code_text blanks it before writing the
// code.
bool rr_code_label(int factor, int level, char label8[8]) {
    const int variable = rr_factor_variable(factor);
    if (variable <= 0 || level < 1 || level > kMostCodes) return false;
    float value = float(rr_codes().code[factor][level - 1]);
    if (modlib::lookup_value_label(value, label8, variable, 0) != 0) return false;
    for (int k = 0; k < 8; ++k)
        if (label8[k] != ' ' && label8[k] != '\0') return true;
    return false;
}

void rr_code_text(int factor, int level, char text8[8]) {
    if (rr_code_label(factor, level, text8)) return;
    std::memset(text8, ' ', 8);
    const int16_t code = level >= 1 && level <= kMostCodes ? rr_codes().code[factor][level - 1] : int16_t(level);
    std::memcpy(text8, integer_text(code, 5).data(), 5);
}

// Just the chosen flags fall; the variable numbers stay, so rr_factor_variable gives 0 while the
// dialog can still offer the old numbers.
void forget_gage_choices() {
    RRStudy& s = rr_study();
    s.measure_chosen = s.operator_chosen = s.part_chosen = s.trial_chosen = 0;
    RRCodeTable& c = rr_codes();
    c.count[0] = c.count[1] = c.count[2] = 0;
    s.average_statistic = 0.0f;
}

}  // namespace process
