// Reading the cases of a two-level experiment.
#include "exp/twolevel/case_reader.h"

#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/twolevel/twolevel_work.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using modlib::file_layout;

constexpr double kFactorLimit = 32000.0;
constexpr double kResponseLimit = 1.0e30;
constexpr int kWarningRow = 15;

// The value of variable v of the case and whether it is missing.
struct CaseValue {
    double value = 0.0;
    bool missing = false;
};

CaseValue value_of(const uint8_t* case_buffer, const DesignWorkArea&, int v) {
    CaseValue c;
    c.value = case_value(case_buffer, v, c.missing);
    return c;
}

// The factors' codes of one copy into its row: false when a code is missing, out of range
// or not +1/-1 (the copy is then left out).
bool store_factor_codes(const uint8_t* buffer, const DesignWorkArea& area, int row,
                        TwoLevelWork& work, CaseReading& reading) {
    const int count = design_case_block().independent_count;
    for (int i = count; i >= 1; --i) {
        CaseValue c = value_of(buffer, area, area.list1[i - 1]);
        // Only the integer part of a 4-byte real counts.
        const float single = float(c.value);
        const double code = std::trunc(double(single));
        if (c.missing || std::fabs(c.value) > kFactorLimit || (code != 1.0 && code != -1.0)) {
            reading.warning = kInvalidFactorCode;
            ++reading.factor_left_out;
            return false;
        }
        if (row > kMaxRuns) continue;
        work.data_matrix[i - 1][row - 1] = int8_t(code);
    }
    return true;
}

bool store_block_code(const uint8_t* buffer, const DesignWorkArea& area, int row,
                      TwoLevelWork& work, CaseReading& reading, int& largest) {
    const int16_t blocking = design_spec().blocking;
    if (blocking <= 0) {
        if (row <= kMaxRuns) work.data_block[row - 1] = 1;
        return true;
    }
    CaseValue c = value_of(buffer, area, blocking);
    const double code = std::trunc(double(float(c.value)));
    if (c.missing || std::fabs(c.value) > kFactorLimit || code < 1.0 || code > 4.0) {
        reading.warning = kInvalidBlockCode;
        ++reading.block_left_out;
        return false;
    }
    if (row > kMaxRuns) return true;
    work.data_block[row - 1] = uint8_t(code);
    if (int(code) > largest) largest = int(code);
    return true;
}

// Response statistics, updated one row at a time.
struct Running {
    double mean = 0.0;
    double squares = 0.0;
};

// One copy of a case: its row is valid cases + 1.
void take_copy(const uint8_t* buffer, DesignWorkArea& area, TwoLevelWork& work,
               CaseReading& reading, Running& running, int& largest) {
    DesignCaseBlock& block = design_case_block();
    ++block.cases_passed;
    const int row = block.valid_cases + 1;
    if (!store_factor_codes(buffer, area, row, work, reading)) return;
    if (!store_block_code(buffer, area, row, work, reading, largest)) return;
    if (row > kMaxRuns) {
        reading.warning = kTooManyCases;
        reading.too_many = true;
        return;
    }
    const int16_t dependent = design_spec().dependent;
    if (dependent <= 0) {
        ++block.valid_cases;
        return;
    }
    CaseValue y = value_of(buffer, area, dependent);
    if (y.missing || std::fabs(y.value) > kResponseLimit) return;
    work.response[row - 1] = y.value;
    const double old_mean = running.mean;
    running.mean += (y.value - old_mean) / row;
    running.squares += (y.value - running.mean) * (y.value - old_mean);
    ++block.valid_cases;
}

// Every block 1 to b holds a run, b being 1, 2 or 4.
bool blocks_numbered_in_order(const TwoLevelWork& work, int rows, int largest) {
    if (largest != 1 && largest != 2 && largest != 4) return false;
    bool seen[kMaxBlocks + 1] = {};
    for (int r = 0; r < rows && r < kMaxRuns; ++r) seen[work.data_block[r]] = true;
    for (int b = 1; b <= largest; ++b)
        if (!seen[b]) return false;
    return true;
}

void clear_data_columns(DesignWorkArea& area, TwoLevelWork& work) {
    for (int i = 0; i < kStatisticCells; ++i) area.means[i] = area.deviations[i] = 0.0;
    for (int i = 0; i < kMaxRuns; ++i) {
        work.response[i] = 0.0;
        work.run_order[i] = 0;
    }
    std::memset(work.data_matrix, 0, sizeof work.data_matrix);
}

}  // namespace

CaseReading read_twolevel_cases() {
    CaseReading reading;
    DesignWorkArea& area = *design_work();
    TwoLevelWork& work = twolevel_work();
    DesignCaseBlock& block = design_case_block();
    DesignSpec& spec = design_spec();
    block.cases_passed = 0;
    block.valid_cases = 0;
    block.cases_used = 0.0;
    block.second_sum = 0.0;
    block.pass_done = 0;
    int largest = 1;
    if (spec.blocking > 0) spec.blocks = 1;
    clear_data_columns(area, work);

    Running running;
    const bool read = pass_over_cases([&](const uint8_t* buffer) {
        take_copy(buffer, area, work, reading, running, largest);
    });
    if (!read) {
        reading.error = kCaseReadFailed;
        return reading;
    }

    const int rows = block.valid_cases;
    if (rows < 4) {
        reading.error = kTooFewCases;
    } else if (spec.blocking > 0 && !blocks_numbered_in_order(work, rows, largest)) {
        reading.error = kInvalidBlockCount;
    } else {
        if (spec.blocking > 0) spec.blocks = int16_t(largest);
        if (spec.dependent > 0) {
            if (!(running.squares > 0.0)) reading.error = kNoVariance;
            else running.squares = std::sqrt(running.squares / (rows - 1));
        }
    }
    area.means[0] = running.mean;
    area.deviations[0] = running.squares;
    return reading;
}

namespace {

void show_warning_lines(const std::string& first, const std::string& second) {
    modlib::clear_rows(kWarningRow, 2);
    modlib::set_colour_highlight();
    modlib::write_text_at(kWarningRow, 1, int(first.size()), first.c_str());
    modlib::write_text_at(kWarningRow + 1, 1, int(second.size()), second.c_str());
    modlib::set_colour_normal();
    modlib::wait_key_at_prompt(kWarningRow + 1, 80, 1);
    modlib::clear_rows(kWarningRow, 2);
}

std::string left_out_text(int32_t n) {
    return "  (" + std::to_string(n) + (n == 1 ? " case" : " cases") + " left out)";
}

}  // namespace

void show_case_messages(const CaseReading& reading, bool after_blocking) {
    const bool factors = reading.factor_left_out > 0 && !after_blocking;
    const bool blocks = reading.block_left_out > 0;
    const bool too_many = reading.too_many;
    const char* error = nullptr;
    switch (reading.error) {
    case kNoVariance: error = " No variance; all values are the same. "; break;
    case kTooFewCases: error = " Too few (less than 4) valid cases in file "; break;
    case kInvalidBlockCount: error = " Invalid number of blocks; must be 1, 2, or 4. "; break;
    default: break;
    }
    if (!factors && !blocks && !too_many && !error) return;
    modlib::beep_times(1);
    if (factors)
        show_warning_lines(
            "WARNING: Invalid codes (other than +1, -1) were encountered in an independent",
            "variable.  Cases with invalid codes were ignored." + left_out_text(reading.factor_left_out));
    if (blocks)
        show_warning_lines(
            "WARNING: Invalid codes (other than 1, 2, 3, or 4) were encountered in block",
            "indicator variable.  Cases with invalid codes were ignored." +
                left_out_text(reading.block_left_out));
    if (too_many)
        show_warning_lines(
            "WARNING: There are more than 128 valid cases in the data file.  Additional",
            "         cases were ignored.");
    if (error) modlib::show_message(int(std::char_traits<char>::length(error)), error);
}

}  // namespace design
