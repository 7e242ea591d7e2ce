// The data check of a Latin design. The data are accepted only when they are the design:
// every design variable uses the codes 1 to n, the n x n runs cross every pair of design
// variables completely (each pair of levels in exactly one run), and every run holds the
// same number of cases. Each pass starts at the first case of the file.
#include "exp/latin/latin_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/latin/latin_table.h"
#include "exp/latin/latin_work.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using namespace modlib;

// Reads the open data file up to twice and fills the shared work records when the data pass.
// check_latin_design_data clears the old results, then runs a CheckPass that tallies the cases of
// each code combination. design_found turns the tallies into a run table and tests it, and a
// second CheckPass matches the cases to that table for the run means. The passes cannot be swapped
// or joined, because the second needs the order and the table that the first leads to. An error
// stops the work at once and travels in the LatinCheck, which report_latin_check later puts on the
// screen.
constexpr int kMaxCells = 6561;   // 9 x 9 x 9 x 9
// The 128th use of a cell ends the pass, so the uint8_t counter never comes near its wrap at 255.
constexpr int kMaxCellCases = 127;
constexpr double kResponseLimit = 1.0e30;
constexpr int kWarningRow = 16;

// The cell counts of the first pass (in the place of the variable dialog's candidates) and
// the first case of each cell.
struct CheckScratch {
    // Indexed by cell_index. The counts must be zero before the first pass, which clear_results
    // sees to.
    uint8_t counts[kMaxCells];
    // Meaningful only where the count is not zero: an entry is written when its cell gets a first
    // case, and clear_results leaves it alone.
    int32_t first_case[kMaxCells];
};

// The scratch lies over the shared work area, so nothing else may use that space until
// crossing_fault and replication_fault have read it.
CheckScratch& check_scratch() { return text_layout<CheckScratch>(*design_work()); }

// A value of the case buffer and whether it is missing: the missing pattern (by its bits),
// any other NaN, or the variable's missing-data code.
struct CaseValue {
    double value = 0.0;
    bool missing = false;
};

// v is 1-based and the values start 8 bytes into the buffer: with 4-byte values, variable 3 is at
// 8 + 2 * 4 = 16.
CaseValue value_of(const uint8_t* buffer, int v) {
    const DesignWorkArea& area = *design_work();
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    const uint8_t* at = buffer + 8 + (v - 1) * vs;
    CaseValue c;
    if (vs == 8) {
        std::memcpy(&c.value, at, 8);
        c.missing = double_not_missing(c.value) == 0;
    } else {
        float f;
        std::memcpy(&f, at, 4);
        c.missing = single_not_missing(f) == 0;
        c.value = f;
    }
    // The missing-data code is compared byte for byte in the width of the file, so a 4-byte value
    // is tested as stored and not after widening to double. The codes in area.missing have the
    // same stride as the values.
    c.missing = c.missing || std::isnan(c.value) ||
                std::memcmp(at, area.missing + (v - 1) * vs, size_t(vs)) == 0;
    return c;
}

// kSilent leaves a case out without a word to the user; kInvalid leaves it out and, in the first
// pass, counts it for the warning.
enum class Verdict { kUse, kSilent, kInvalid };

// The dependent value and the codes of one case.
Verdict examine(const uint8_t* buffer, const int16_t (&limits)[5], int (&codes)[5], double& y) {
    // The dependent value is tested before the codes, so a case that lacks it is silent even when
    // its codes are bad too.
    const CaseValue dependent = value_of(buffer, design_spec().dependent);
    if (dependent.missing || std::fabs(dependent.value) > kResponseLimit) return Verdict::kSilent;
    y = dependent.value;
    const int count = design_case_block().independent_count;
    const int16_t* list = design_work()->list1;
    // Factors beyond the chosen ones get code 1, which adds nothing to the cell index.
    for (int j = kMaxLatinFactors; j > count; --j) codes[j - 1] = 1;
    for (int j = count; j >= 1; --j) {
        const CaseValue c = value_of(buffer, list[j - 1]);
        // With a limit of 9 the codes 2.5, 0 and 10 are invalid, and so is a missing one. What
        // passes is a small whole number, so the conversion to int below is exact.
        if (c.missing || c.value != std::floor(c.value) || c.value < 1.0 || c.value > limits[j - 1])
            return Verdict::kInvalid;
        codes[j - 1] = int(c.value);
    }
    return Verdict::kUse;
}

// Mixed-radix index with the first factor fastest. With limits 9, 9, 9, 1, 1 the codes 2, 3, 1, 1,
// 1 give (3 - 1) * 9 + (2 - 1) = 19. Codes must lie within 1 to their limits, or the index leaves
// its cell.
int cell_index(const int (&codes)[5], const int16_t (&limits)[5]) {
    int index = 0;
    for (int j = kMaxLatinFactors; j >= 1; --j) index = index * limits[j - 1] + (codes[j - 1] - 1);
    return index;
}

// The squeezed name of design variable j (1-based).
std::string factor_name(int j) {
    const int v = design_work()->list1[j - 1];
    std::string name;
    // A variable number out of range gives an empty name instead of a read outside the names
    // table.
    if (v >= 1 && v <= kMaxVariables)
        for (char c : design_work()->names[v - 1])
            if (c != ' ' && c != '\0') name += c;
    return name;
}

std::string codes_text(const int8_t (*table)[128], int run, int factors) {
    std::string text;
    for (int j = 1; j <= factors; ++j) {
        if (j > 1) text += ',';
        text += std::to_string(table[j - 1][run - 1]);
    }
    return text;
}

// One pass over the file; the first pass counts the cells, the second the run means.
class CheckPass {
public:
    // limits and check are held by reference, so both must outlive the pass.
    CheckPass(bool first, const int16_t (&limits)[5], LatinCheck& check)
        : first_(first), limits_(limits), check_(check) {}

    // The first pass: the largest code of each factor. The second: the running mean and
    // sum of squares of the dependent variable.
    int largest[kMaxLatinFactors] = {0, 0, 0, 0, 0};
    double mean_ = 0.0;
    // The sum of squared deviations from the mean, not of the raw values; divided by the valid
    // cases less one it gives the variance.
    double squares_ = 0.0;

    // false when the pass ended with an error.
    bool run() {
        DesignCaseBlock& block = design_case_block();
        // Both passes count from zero again. The second relies on it, since add_to_run takes its
        // divisor from valid_cases.
        block.cases_passed = 0;
        block.valid_cases = 0;
        block.cases_used = 0.0;
        block.second_sum = 0.0;
        block.pass_done = 0;
        // Only the error is reset: the warning and the invalid cases found by the first pass must
        // survive the second for the report.
        check_.error = kLatinNoError;
        rewind_data_file();
        open_progress_bar_for_cases();
        const int32_t cases = session_block().case_count;
        bool ok = true;
        for (int32_t n = 1; n <= cases && ok; ++n) {
            const CaseRead r = read_case(n, design_work()->cells);
            advance_progress_bar(n);
            // A skipped case touches no counter, whereas a case that examine rejects still counts
            // as passed and used.
            if (r == kCaseSkip) continue;
            if (r == kCaseStop) {
                check_.error = kLatinReadFailed;
                ok = false;
                break;
            }
            // When this turns false, count_cell has already stored the error and its reason.
            ok = take_case(n);
        }
        // Reached after a failure too, so the bar is closed and the file rewound however the pass
        // ends.
        finish_progress_bar();
        rewind_data_file();
        block.pass_done = 1;
        return ok;
    }

private:
    // How often a case is used: ceil(w) times for a weight of 2 or more, else once.
    static int32_t uses_of_case() {
        const WeightState& w = weight_state();
        // A weight of 1.5 gives one use and 2.5 gives three. The negated comparison also sends a
        // NaN weight to one use.
        if (!w.on || !(w.weight_single >= 2.0f)) return 1;
        const double u = std::ceil(double(w.weight_single));
        // The cap keeps the conversion within int32_t, where a larger double would be undefined
        // behaviour.
        return u >= 2.0e9 ? int32_t(2000000000) : int32_t(u);
    }

    bool take_case(int32_t n) {
        DesignCaseBlock& block = design_case_block();
        int codes[kMaxLatinFactors];
        double y = 0.0;
        const int32_t uses = uses_of_case();
        const Verdict verdict = examine(design_work()->cells, limits_, codes, y);
        // Goes up once for a case whatever its weight, while cases_passed goes up by the number of
        // uses.
        block.cases_used += 1.0;
        if (verdict != Verdict::kUse) {
            // Every use of the case would be left out alike.
            block.cases_passed = int32_t(std::min<int64_t>(int64_t(block.cases_passed) + uses, INT32_MAX));
            // Invalid cases are counted in the first pass only, as the second meets the same cases
            // again and would double the number.
            if (verdict == Verdict::kInvalid && first_) {
                check_.warning = kLatinInvalidCodes;
                if (check_.invalid_cases++ == 0) check_.first_invalid = n;
            }
            return true;
        }
        for (int32_t u = 1; u <= uses; ++u) {
            ++block.cases_passed;
            // valid_cases goes up after the use is taken, which is why add_to_run adds 1 to it for
            // its divisor.
            if (first_ ? !count_cell(codes, n) : !add_to_run(codes, y)) return false;
            ++block.valid_cases;
        }
        return true;
    }

    bool count_cell(const int (&codes)[5], int32_t n) {
        // The largest codes are what design_found later takes the order from.
        for (int j = 0; j < kMaxLatinFactors; ++j) largest[j] = std::max(largest[j], codes[j]);
        CheckScratch& s = check_scratch();
        const int cell = cell_index(codes, limits_);
        if (s.counts[cell] == 0) s.first_case[cell] = n;
        if (++s.counts[cell] > kMaxCellCases) {
            check_.error = kLatinTooManyCases;
            std::string text;
            for (int j = 1; j <= design_case_block().independent_count; ++j)
                text += (j > 1 ? "," : "") + std::to_string(codes[j - 1]);
            check_.reason = "Codes " + text + " (from case " + std::to_string(s.first_case[cell]) +
                            ") occur more than 127 times.";
            return false;
        }
        return true;
    }

    bool add_to_run(const int (&codes)[5], double y) {
        LatinWork& w = latin_work();
        const int n = latin_square_table().order;
        const int run = match_latin_run(w.design.data_matrix, n * n, design_case_block().independent_count, codes);
        if (run < 1) return true;
        const double valid = double(design_case_block().valid_cases + 1);
        // Updating step by step avoids a second reading for the deviations. For the values 2 and 4
        // the mean goes from 2 to 3, and squares_ grows by (4 - 3) * (4 - 2) = 2. d must be taken
        // before mean_ changes.
        const double d = y - mean_;
        mean_ += d / valid;
        squares_ += (y - mean_) * d;
        // The count goes up first because the next line divides by it.
        ++w.run_counts[run - 1];
        run_mean(run) += (y - run_mean(run)) / w.run_counts[run - 1];
        return true;
    }

    bool first_;
    const int16_t (&limits_)[5];
    LatinCheck& check_;
};

void clear_results() {
    LatinWork& w = latin_work();
    std::memset(check_scratch().counts, 0, sizeof check_scratch().counts);
    latin_grand_mean() = 0.0;
    latin_grand_deviation() = 0.0;
    for (int r = 0; r < kMaxRuns; ++r) {
        w.design.response[r] = 0.0;
        w.run_counts[r] = 0;
        w.design.run_order[r] = int16_t(r + 1);
    }
    // Factors the design lacks keep level 0 in this table; the lookups that go back to the cells
    // read such a 0 as code 1.
    std::memset(w.design.data_matrix, 0, sizeof w.design.data_matrix);
}

void not_a_design(LatinCheck& check, const std::string& reason) {
    check.error = kLatinNotADesign;
    check.reason = reason;
}

// The code combinations with cases, in the order of the codes (the first variable
// slowest), as the runs of the run table; their number.
int collect_runs(int n, const int16_t (&limits)[5], int factors) {
    LatinWork& w = latin_work();
    const CheckScratch& s = check_scratch();
    // An absent fourth or fifth factor has limit 1, so its loop runs once and the walk covers just
    // the real combinations.
    const int top4 = std::min<int>(limits[3], n), top5 = std::min<int>(limits[4], n);
    const int32_t steps = int32_t(n) * n * n * top4 * top5;
    open_progress_bar(steps);
    const SessionBlock& session = session_block();
    set_colour_window();
    write_text_at(session.progress_rows_actual - 1, session.progress_bar_column, 30,
                  "Checking validity of design ...");
    set_colour_normal();
    int runs = 0;
    int32_t step = 0;
    int codes[kMaxLatinFactors];
    for (codes[0] = 1; codes[0] <= n; ++codes[0])
        for (codes[1] = 1; codes[1] <= n; ++codes[1])
            for (codes[2] = 1; codes[2] <= n; ++codes[2])
                for (codes[3] = 1; codes[3] <= top4; ++codes[3])
                    for (codes[4] = 1; codes[4] <= top5; ++codes[4]) {
                        advance_progress_bar(++step);
                        if (s.counts[cell_index(codes, limits)] == 0) continue;
                        ++runs;
                        // Combinations beyond the table's size are still counted but not stored,
                        // so the total can be reported without writing past the table.
                        if (runs > kMaxRuns) continue;
                        for (int j = 0; j < kMaxLatinFactors; ++j)
                            if (j < 3 || j < factors) w.design.data_matrix[j][runs - 1] = int8_t(codes[j]);
                    }
    finish_progress_bar();
    return runs;
}

int first_case_of_run(int run, const int16_t (&limits)[5]) {
    const LatinWork& w = latin_work();
    int codes[kMaxLatinFactors];
    // The levels of absent factors are 0 in the table, and code 1 is what examine gave them when
    // the cells were counted.
    for (int j = 0; j < kMaxLatinFactors; ++j) codes[j] = std::max<int>(1, w.design.data_matrix[j][run - 1]);
    return check_scratch().first_case[cell_index(codes, limits)];
}

// Every pair of design variables crosses completely: the reason when one does not.
std::string crossing_fault(int n, int factors, const int16_t (&limits)[5]) {
    const auto& table = latin_work().design.data_matrix;
    const int runs = n * n;
    for (int a = 1; a <= factors; ++a)
        for (int b = a + 1; b <= factors; ++b) {
            int seen[kMaxOrder][kMaxOrder] = {};
            for (int r = 1; r <= runs; ++r) {
                const int la = table[a - 1][r - 1], lb = table[b - 1][r - 1];
                // It is enough to look for a repeat: n x n runs spread over n x n level pairs
                // without one must hit each pair exactly once. This needs the run count already
                // checked by design_found and levels from 1 to n.
                if (++seen[la - 1][lb - 1] < 2) continue;
                return "Case " + std::to_string(first_case_of_run(r, limits)) + " (codes " +
                       codes_text(table, r, factors) + ") repeats level " + std::to_string(la) +
                       " of " + factor_name(a) + " with level " + std::to_string(lb) + " of " +
                       factor_name(b) + ".";
            }
        }
    return "";
}

// Every run holds the replications' number of cases: the reason when one does not.
std::string replication_fault(int n, int factors, int replications, const int16_t (&limits)[5]) {
    const CheckScratch& s = check_scratch();
    const auto& table = latin_work().design.data_matrix;
    for (int r = 1; r <= n * n; ++r) {
        int codes[kMaxLatinFactors];
        for (int j = 0; j < kMaxLatinFactors; ++j) codes[j] = std::max<int>(1, table[j][r - 1]);
        const int count = s.counts[cell_index(codes, limits)];
        // The total alone does not show this: at order 3, 18 cases make two replications even if
        // one run has 3 cases and another has 1.
        if (count == replications) continue;
        return "Codes " + codes_text(table, r, factors) + " (from case " +
               std::to_string(s.first_case[cell_index(codes, limits)]) + ") have " + std::to_string(count) +
               (count == 1 ? " case" : " cases") + "; every run needs " + std::to_string(replications) + ".";
    }
    return "";
}

// The checks after the first pass: true when the second pass may follow.
bool design_found(LatinCheck& check, const CheckPass& pass, const int16_t (&limits)[5]) {
    const int factors = design_case_block().independent_count;
    const int n = pass.largest[0];
    const int32_t valid = design_case_block().valid_cases;
    // Stored before the tests, so a failed check leaves it set as well; the second pass reads it
    // to size the run table.
    latin_square_table().order = int16_t(std::max(n, 0));
    // Without a single valid case the largest code is still 0 and ends here too.
    if (n < 2) {
        not_a_design(check, "Variable " + factor_name(1) + " has fewer than 2 levels.");
        return false;
    }
    // Only the largest codes are compared. A factor that skips a level in between is caught later,
    // as its pairs then cannot all differ.
    for (int j = 2; j <= factors; ++j)
        if (pass.largest[j - 1] != n) {
            not_a_design(check, "Variable " + factor_name(j) + " uses the codes 1 to " +
                                    std::to_string(pass.largest[j - 1]) + ", variable " + factor_name(1) +
                                    " 1 to " + std::to_string(n) + ".");
            return false;
        }
    const int runs = n * n;
    if (valid < runs) {
        check.error = kLatinTooFewCases;
        return false;
    }
    latin_square_counts().replications = int16_t(std::min<int32_t>(valid / runs, 32767));
    // At order 3 there are 9 runs: 27 valid cases make 3 replications, while 28 leave a remainder
    // of 1 and are refused.
    if (valid % runs != 0) {
        not_a_design(check, std::to_string(valid) + " valid cases are no whole number of replications of " +
                                std::to_string(runs) + " runs.");
        return false;
    }
    const int found = collect_runs(n, limits, factors);
    if (found != runs) {
        not_a_design(check, std::to_string(found) + " different code combinations; a " + std::to_string(n) +
                                " by " + std::to_string(n) + " design has " + std::to_string(runs) + ".");
        return false;
    }
    std::string fault = crossing_fault(n, factors, limits);
    // Runs only when the crossing is complete, so a reason names the first fault found and not
    // several.
    if (fault.empty()) fault = replication_fault(n, factors, latin_square_counts().replications, limits);
    if (!fault.empty()) {
        not_a_design(check, fault);
        return false;
    }
    return true;
}

}  // namespace

void latin_level_limits(int16_t (&limits)[5], int factors) {
    // The products of the limits are 729, 6561 and 3125, so cell_index stays below kMaxCells. A
    // higher limit needs larger scratch arrays.
    static const int16_t kThree[5] = {9, 9, 9, 1, 1}, kFour[5] = {9, 9, 9, 9, 1}, kFive[5] = {5, 5, 5, 5, 5};
    const int16_t* chosen = factors <= 3 ? kThree : factors == 4 ? kFour : kFive;
    std::copy(chosen, chosen + 5, limits);
}

int match_latin_run(const int8_t (*run_table)[128], int runs, int factors, const int* codes) {
    for (int r = 1; r <= runs && r <= kMaxRuns; ++r) {
        bool same = true;
        // Compares the first `factors` levels only, so the zeros kept for absent factors do not
        // prevent a match.
        for (int j = 1; j <= factors && same; ++j) same = run_table[j - 1][r - 1] == codes[j - 1];
        if (same) return r;
    }
    return -1;
}

LatinCheck check_latin_design_data(const int16_t (&limits)[5]) {
    LatinCheck check;
    clear_results();
    CheckPass first(true, limits, check);
    if (!first.run()) return check;
    if (!design_found(check, first, limits)) return check;
    CheckPass second(false, limits, check);
    if (!second.run()) return check;
    // Written as a negation so that a NaN sum also ends as no variance.
    if (!(second.squares_ > 0.0)) {
        check.error = kLatinNoVariance;
        return check;
    }
    const int n = latin_square_table().order;
    const int32_t valid = design_case_block().valid_cases;
    latin_grand_mean() = second.mean_;
    // design_found has made sure of at least n * n valid cases with n of 2 or more, so the divisor
    // is at least 3.
    latin_grand_deviation() = std::sqrt(second.squares_ / double(valid - 1));
    LatinSquareCounts& counts = latin_square_counts();
    counts.runs = int16_t(n * n);
    counts.factors = design_case_block().independent_count;
    TwoLevelWork& d = latin_work().design;
    std::memcpy(d.matrix, d.data_matrix, sizeof d.matrix);
    return check;
}

namespace {

void show_reason_line(const std::string& text) {
    clear_rows(kWarningRow, 1);
    set_colour_highlight_reverse();
    // Cut at 80 characters, so a long reason loses its end instead of running past the row.
    write_text_at(kWarningRow, 1, int(std::min<size_t>(text.size(), 80)), text.c_str());
    set_colour_normal();
}

const char* error_message(int16_t error) {
    switch (error) {
    case kLatinNoVariance: return " No variance; all values are the same. ";
    case kLatinTooFewCases: return " Not enough valid cases in file ";
    case kLatinNotADesign: return " Variables do not specify a valid Latin Square design.";
    case kLatinTooManyCases: return " Too many valid cases; use QRX MANCOVA to analyze.";
    // A read failure has no text here, so report_latin_check beeps for it and returns true without
    // an error message.
    default: return nullptr;
    }
}

}  // namespace

bool report_latin_check(const LatinCheck& check, bool show_warning) {
    // The warning may accompany an error, in which case the error is shown first and the warning
    // after it.
    const bool warned = show_warning && check.warning != kLatinNoWarning;
    if (check.error == kLatinNoError && !warned) return false;
    beep_times(1);
    if (const char* message = error_message(check.error)) {
        if (!check.reason.empty()) show_reason_line(check.reason);
        show_message_wait_key(int(std::strlen(message)), message);
        clear_rows(kWarningRow, 1);
    }
    if (warned) {
        const std::string left_out = "Cases with invalid codes were ignored.  (" +
                                     std::to_string(check.invalid_cases) +
                                     (check.invalid_cases == 1 ? " case" : " cases") + " left out; the first is case " +
                                     std::to_string(check.first_invalid) + ")";
        clear_rows(kWarningRow, 2);
        set_colour_highlight_reverse();
        constexpr const char* kFirst = "WARNING: Some invalid design codes were encountered in an indepent variable.";
        write_text_at(kWarningRow, 1, int(std::strlen(kFirst)), kFirst);
        write_text_at(kWarningRow + 1, 1, int(std::min<size_t>(left_out.size(), 80)), left_out.c_str());
        set_colour_normal();
        wait_key_at_prompt(kWarningRow + 2, 1, 1);
        clear_rows(kWarningRow, 2);
    }
    // A warning alone returns false, because the design was still accepted without the cases left
    // out.
    return check.error != kLatinNoError;
}

}  // namespace design
