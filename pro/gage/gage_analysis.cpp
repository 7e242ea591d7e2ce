// The analysis initialisation of the gage study.
#include "pro/gage/gage_analysis.h"

#include <cmath>

#include "modlib/core/data/data_file.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/status_boxes.h"
#include "pro/case_values.h"
#include "pro/gage/gage_study.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// Decides whether a gage study can be analysed, by filling its cells in one pass over the data
// file. A case's operator, part and trial codes are matched against the code table to find a cell,
// and its measurement goes there while a running mean and sum of squares are updated. The study
// record, code table and cell array are shared with the rest of the module, and the codes must be
// in the table before the pass starts, since the cell layout is sized from their counts.
constexpr double kLargestCode = 32000.0;
constexpr int kMostUses = 1 << 30;

// The case's code of a factor: false when it is missing, beyond 32000 or not whole.
bool code_of(const uint8_t* case_buffer, int variable, double& code) {
    if (!case_value(case_buffer, variable, code)) return false;
    return std::fabs(code) <= kLargestCode && code == std::trunc(code);
}

bool matches(int32_t k, const double code_values[3], bool trial_compared) {
    const RRCellArray& cells = rr_cells();
    const RRCodeTable& codes = rr_codes();
    for (int f = 0; f < 3; ++f) {
        if (f == kTrialFactor && !trial_compared) continue;
        const int level = cells.index[f][k - 1];
        if (level < 1 || level > codes.count[f]) return false;
        if (double(codes.code[f][level - 1]) != code_values[f]) return false;
    }
    return true;
}

int32_t cell_count() {
    const RRStudy& s = rr_study();
    return int32_t(s.operators) * s.parts * s.trials;
}

}  // namespace

// The guess lives on between calls and starts again at case 1, so a file in design order costs one
// comparison a case. It is checked before it is returned, so a wrong guess costs only the scan
// over the cells. The scan does not move the guess: after a gap in the file, later cases may go on
// being found by scanning.
int32_t locate_rr_cell(const double code_values[3], int32_t case_number) {
    static int32_t guess = 0;
    const bool trial_compared = rr_study().trial_chosen == 1;
    const int32_t n = cell_count();
    if (case_number == 1) guess = 0;
    ++guess;
    if (guess <= n && matches(guess, code_values, trial_compared)) return guess;
    for (int32_t k = 1; k <= n; ++k)
        if (matches(k, code_values, trial_compared)) return k;
    return 0;
}

RRInitResult rr_init_analysis() {
    RRStudy& s = rr_study();
    RRCodeTable& codes = rr_codes();
    RRCellArray& cells = rr_cells();
    s.average_statistic = s.statistic_sigma = 0.0f;
    show_message_row_text(session_block().progress_rows_requested, " Initializing analysis ... ");
    s.operators = codes.count[kOperatorFactor];
    s.parts = codes.count[kPartFactor];
    s.trials = codes.count[kTrialFactor] > 0 ? codes.count[kTrialFactor] : int16_t(1);
    if (codes.count[kTrialFactor] == 0) codes.code[kTrialFactor][0] = 1;
    lay_out_rr_cells(cells, s.operators, s.parts, s.trials);
    RRInitResult r;
    cells.filled = cells.copies = 0;
    cells.distinct_cases = 0.0;
    double mean = 0.0, sum_of_squares = 0.0;
    const int32_t cases = session_block().case_count;
    // A 0 here means the factor is not read from the case, which leaves its code value at the
    // preset 1.
    const int variables[3] = {s.operator_variable, s.part_variable, s.trial_chosen == 1 ? s.trial_variable : 0};
    static uint8_t case_buffer[8 + 8 * 300];
    open_progress_bar_for_cases();
    for (int32_t k = 1; k <= cases; ++k) {
        const CaseRead read = read_case_unnamed(k, case_buffer);
        if (read == kCaseSkip) continue;
        if (read == kCaseStop) {
            rewind_data_file();
            finish_progress_bar();
            r.status = kStudyReadFailed;
            return r;
        }
        const int uses = uses_of_case(kMostUses);
        for (int use = 1; use <= uses; ++use) {
            // Copies and distinct cases are counted before the codes are tested, so they include
            // cases that end up in no cell.
            ++cells.copies;
            if (use == uses) cells.distinct_cases += 1.0;
            double code_values[3] = {0.0, 0.0, 1.0};
            bool usable = true;
            for (int f = 0; f < 3 && usable; ++f)
                if (variables[f] > 0) usable = code_of(case_buffer, variables[f], code_values[f]);
            if (!usable) continue;
            const int32_t cell = locate_rr_cell(code_values, k);
            double y = 0.0;
            if (cell == 0 || s.measure_chosen != 1 || !case_value(case_buffer, s.measure_variable, y)) continue;
            // The first measurement of a cell stays. A case used twice meets its own value on the
            // second use and is reported as a duplicate too.
            if (!is_missing_real(cells.measurement[cell - 1])) {
                r.duplicate = 1;
                continue;
            }
            // The cells keep 4-byte values; the grand mean and the total sum of squares are
            // those of the values kept, so that the analysis of variance adds up to its total
            // also when the file holds more digits than 4 bytes do.
            const float kept = float(y);
            // Updating formula for mean and squares, which needs no second pass. Values 2 and 4:
            // after the first the mean is 2 and the sum 0; then d = 2, the mean becomes 3 and the
            // sum (4 - 3) * 2 = 2.
            const int32_t n = cells.filled + 1;
            const double d = kept - mean;
            mean += d / n;
            sum_of_squares += (kept - mean) * d;
            cells.measurement[cell - 1] = kept;
            cells.filled = n;
        }
        advance_progress_bar(k);
    }
    rewind_data_file();
    finish_progress_bar();
    cells.grand_mean = mean;
    const int32_t n = cell_count();
    r.status = kStudyCellsEmpty;
    for (int32_t k = 1; k <= n; ++k)
        if (is_missing_real(cells.measurement[k - 1])) {
            r.first_empty_cell = k;
            return r;
        }
    if (cells.filled != n) return r;
    r.status = kStudyNoVariance;
    // Written as a negation so that a sum that is not a number is refused as well. A single cell
    // has sum 0 and leaves here, before the division by filled - 1.
    if (!(sum_of_squares > 0.0)) return r;
    r.status = kStudyReady;
    cells.sd = std::sqrt(sum_of_squares / (cells.filled - 1));
    return r;
}

}  // namespace process
