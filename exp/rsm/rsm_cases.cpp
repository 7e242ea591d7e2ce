// Reading the cases of a central composite experiment.
#include "exp/rsm/rsm_cases.h"

#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

// Turns the cases of the open data file into the runs of a response-surface design and judges
// whether they form a valid one. read_rsm_cases clears the shared design state, then
// pass_over_cases hands copies of cases to take_copy, which classifies, checks and stores them.
// The counter valid_cases is both the number of runs stored and the next free slot, so the
// clearing has to come before the pass. settle_design afterwards derives the design's counts from
// the stored runs and returns the first error it meets. Warnings and error travel back in an
// RsmReading, which show_rsm_case_messages puts on the screen.
constexpr double kCodeLimit = 32000.0;
constexpr double kResponseLimit = 1.0e30;
constexpr int kWarningRow = 18;
// The point types start at 1 because store_levels returns 0 for a copy that is left out.
constexpr uint8_t kCubePoint = 1;
constexpr uint8_t kStarPoint = 2;
constexpr uint8_t kCentrePoint = 3;

// The reading in progress: the counts of accepted runs and the response statistics.
struct Pass {
    RsmReading reading;
    int cube = 0;
    int star = 0;
    // The highest block code of an accepted run; when there are star points it is taken as the
    // number of their block.
    int largest_block = 1;
    float alpha_plus = 0.0f;  // the last positive star level of an accepted star run
    double mean = 0.0;
    double squares = 0.0;
};

// The levels of one copy into its run, from the last factor to the first: the point type,
// or 0 when the copy is left out (a missing or out-of-range level silently; a level
// pattern that is no design point with warning 1).
uint8_t store_levels(const uint8_t* buffer, int run, Pass& pass, float& alpha_plus) {
    const DesignWorkArea& area = *design_work();
    RsmDesignMatrix& m = rsm_design_matrix();
    bool cube = false, centre = false, star = false, positive = false;
    // Going down from the last factor and keeping the first positive star level met, the
    // highest-numbered factor that has one decides alpha_plus.
    for (int i = design_case_block().independent_count; i >= 1; --i) {
        bool missing = false;
        const float level = float(case_value(buffer, area.list1[i - 1], missing));
        if (missing || std::fabs(level) > kCodeLimit) return 0;
        // The comparison is exact: (1, -1, 1) is a cube run, (0, 0, 0) a centre run and (1.682, 0,
        // 0) a star run.
        if (level == 1.0f || level == -1.0f) {
            cube = true;
        } else if (level == 0.0f) {
            centre = true;
        } else {
            star = true;
            if (level > 0.0f && !positive) {
                positive = true;
                alpha_plus = level;
            }
        }
        // Row 0 is kept for the response. If the copy is rejected later its levels stay in the
        // slot, but valid_cases does not move, so the next copy overwrites them.
        if (run <= kMaxRsmRuns) m.levels[i][run - 1] = level;
    }
    // Unit levels may not mix with other levels, and a star run needs at least one zero: (1, 0, 0)
    // and (1.5, 1.5) both end here.
    if ((cube && (centre || star)) || (star && !centre)) {
        pass.reading.warning = 1;
        pass.reading.invalid_codes = true;
        return 0;
    }
    // Tested after the pattern, so a surplus copy counts as too many only if its levels form a
    // design point.
    if (run > kMaxRsmRuns) {
        pass.reading.warning = 3;
        pass.reading.too_many = true;
        return 0;
    }
    return cube ? kCubePoint : star ? kStarPoint : kCentrePoint;
}

// One copy of a case: its run is valid runs + 1. The counts change only for an accepted
// copy, so that they always describe the runs stored.
void take_copy(const uint8_t* buffer, Pass& pass) {
    DesignCaseBlock& block = design_case_block();
    const DesignSpec& spec = design_spec();
    RsmDesignMatrix& m = rsm_design_matrix();
    ++block.cases_passed;
    const int run = block.valid_cases + 1;
    // A local value, so that a star run dropped below for its block code or response leaves
    // pass.alpha_plus as it was.
    float alpha_plus = pass.alpha_plus;
    const uint8_t type = store_levels(buffer, run, pass, alpha_plus);
    if (type == 0) return;
    // Without a blocking variable, star runs get block 2 and cube and centre runs block 1.
    int code = type == kStarPoint ? 2 : 1;
    if (spec.blocking > 0) {
        bool missing = false;
        const double value = case_value(buffer, spec.blocking, missing);
        if (missing || std::fabs(value) > kCodeLimit) return;
        // Truncation turns 2.7 into block 2 and 0.9 into 0, which is rejected. The limit of 5
        // leaves room for four cube blocks and a star block.
        code = int(std::trunc(double(float(value))));
        if (code < 1 || code > 5) {
            pass.reading.warning = 2;
            pass.reading.invalid_blocks = true;
            return;
        }
    }
    if (spec.dependent > 0) {
        bool missing = false;
        const double y = case_value(buffer, spec.dependent, missing);
        // The last test that can drop the copy. Nothing below returns early, so the mean, the
        // squares and valid_cases stay in step.
        if (missing || std::fabs(y) > kResponseLimit) return;
        m.levels[0][run - 1] = float(y);
        // Running update of mean and squared deviations, with run as the count including this one.
        // Responses 2 and 4 give mean 2 and squares 0, then mean 3 and squares (4 - 3) * (4 - 2) =
        // 2.
        const double old_mean = pass.mean;
        pass.mean += (y - old_mean) / run;
        pass.squares += (y - pass.mean) * (y - old_mean);
    }
    m.block[run - 1] = uint8_t(code);
    m.point_type[run - 1] = type;
    if (code > pass.largest_block) pass.largest_block = code;
    if (type == kCubePoint) ++pass.cube;
    if (type == kStarPoint) {
        ++pass.star;
        pass.alpha_plus = alpha_plus;
    }
    ++block.valid_cases;
}

void clear_design(DesignSpec& spec) {
    DesignWorkArea& area = *design_work();
    RsmDesignMatrix& m = rsm_design_matrix();
    DesignCaseBlock& block = design_case_block();
    block.cases_passed = 0;
    block.valid_cases = 0;
    block.cases_used = 0.0;
    block.second_sum = 0.0;
    spec.star_points = spec.cube_points = 0;
    spec.cube_centre_points = spec.star_centre_points = 0;
    spec.star_distance = 0.0f;
    // An unblocked reading keeps this 1; settle_design replaces it only when there is a blocking
    // variable.
    spec.blocks = 1;
    std::memset(m.levels, 0, sizeof m.levels);
    std::memset(m.point_type, 0, sizeof m.point_type);
    std::memset(m.block, 0, sizeof m.block);
    std::memset(m.run_order, 0, sizeof m.run_order);
    for (int i = 0; i < kStatisticCells; ++i) area.means[i] = area.deviations[i] = 0.0;
}

// The blocks of a blocked experiment: 1, 2 or 4 cube blocks, each holding a run, and the
// star points (where there are any) alone with centre points in the block after them.
int16_t check_blocks(int runs, int cube_blocks, int largest, bool stars) {
    const RsmDesignMatrix& m = rsm_design_matrix();
    if (cube_blocks != 1 && cube_blocks != 2 && cube_blocks != 4) return kRsmInvalidBlockCount;
    // Indexed directly by block code; take_copy admits only 1 to 5, so slot 0 stays unused.
    bool seen[6] = {};
    for (int r = 0; r < runs; ++r) seen[m.block[r]] = true;
    for (int b = 1; b <= cube_blocks; ++b)
        if (!seen[b]) return kRsmInvalidBlockCount;
    if (!stars) return kRsmNoError;
    for (int r = 0; r < runs; ++r) {
        const bool in_star_block = m.block[r] == largest;
        // With 3 as the largest code, a star run in block 2 or a cube run in block 3 fails, while
        // a centre run passes in either.
        if ((m.point_type[r] == kStarPoint) != in_star_block && m.point_type[r] != kCentrePoint)
            return kRsmStarBlockMixed;
    }
    return kRsmNoError;
}

// The counts of the request from the runs read; the error of the design they form.
int16_t settle_design(const Pass& pass, DesignSpec& spec) {
    const RsmDesignMatrix& m = rsm_design_matrix();
    const int runs = design_case_block().valid_cases;
    const bool stars = pass.star > 0;
    if (runs < 4) return kRsmTooFewCases;
    spec.cube_points = int16_t(pass.cube);
    spec.star_points = int16_t(pass.star);
    if (stars) spec.star_distance = pass.alpha_plus;
    if (spec.blocking > 0) {
        // The star block is not a cube block: codes up to 3 with star points mean 2 cube blocks.
        // Star points with code 1 alone give 0, which check_blocks refuses.
        spec.blocks = int16_t(pass.largest_block - (stars ? 1 : 0));
        if (const int16_t e = check_blocks(runs, spec.blocks, pass.largest_block, stars)) return e;
    }
    // Without a response the reading ends here, with the centre counts left at 0 and the order
    // untouched.
    if (spec.dependent <= 0) return kRsmNoError;
    int centre = 0, star_centre = 0;
    for (int r = 0; r < runs; ++r) {
        if (m.point_type[r] != kCentrePoint) continue;
        ++centre;
        if (stars && m.block[r] == pass.largest_block) ++star_centre;
    }
    if (spec.blocking > 0) {
        spec.cube_centre_points = int16_t(centre - star_centre);
        spec.star_centre_points = int16_t(star_centre);
    } else if (!stars) {
        spec.cube_centre_points = int16_t(centre);
    } else {
        // Unblocked centre runs all carry code 1, so their block cannot tell the portions apart.
        // One is assigned to the star portion and the rest to the cube: 5 become 4 and 1.
        spec.cube_centre_points = int16_t(centre > 0 ? centre - 1 : 0);
        spec.star_centre_points = int16_t(centre > 0 ? 1 : 0);
    }
    // An unblocked design with star points therefore needs two centre runs, since a single one
    // leaves the cube portion with none.
    if (spec.cube_centre_points < spec.blocks || (stars && spec.star_centre_points < 1))
        return kRsmInvalidCentrePoints;
    if (spec.cube_points == 0 || (stars && spec.star_points == 0)) return kRsmInvalidDesignPoints;
    // Written as a negation so that a sum that is not a number is refused too.
    if (!(pass.squares > 0.0)) return kRsmNoVariance;
    spec.rsm_order = int16_t(stars ? 2 : 1);
    return kRsmNoError;
}

}  // namespace

RsmReading read_rsm_cases() {
    DesignWorkArea& area = *design_work();
    DesignCaseBlock& block = design_case_block();
    DesignSpec& spec = design_spec();
    clear_design(spec);
    Pass pass;
    // After a failed pass the file is not rewound here and no design is settled from the runs read
    // so far.
    if (!pass_over_cases([&pass](const uint8_t* buffer) { take_copy(buffer, pass); })) {
        pass.reading.error = kRsmReadFailed;
        return pass.reading;
    }
    modlib::rewind_data_file();
    pass.reading.error = settle_design(pass, spec);
    area.means[0] = pass.mean;
    const int runs = block.valid_cases;
    // The divisor is runs - 1: responses 2 and 4 give sqrt(2 / 1), about 1.41. A single run or
    // equal responses give 0 instead of a division by zero.
    area.deviations[0] = runs > 1 && pass.squares > 0.0 ? std::sqrt(pass.squares / (runs - 1)) : 0.0;
    return pass.reading;
}

namespace {

// Waits for a key before clearing its lines, so that several warnings of one reading can use the
// same rows in turn.
void show_warning_lines(const char* first, const char* second) {
    modlib::clear_rows(kWarningRow, 2);
    modlib::set_colour_highlight_reverse();
    modlib::write_text_at(kWarningRow, 1, int(std::strlen(first)), first);
    modlib::write_text_at(kWarningRow + 1, 1, int(std::strlen(second)), second);
    modlib::set_colour_normal();
    modlib::wait_key_with_prompt_at(kWarningRow + 2, 1);
    modlib::clear_rows(kWarningRow, 2);
}

const char* error_text(int16_t error) {
    switch (error) {
    case kRsmNoVariance: return " No variance; all values are the same. ";
    case kRsmTooFewCases: return " Too few (less than 4) valid cases in file ";
    case kRsmInvalidBlockCount: return " Invalid number of blocks; must be 1, 2, or 4. ";
    case kRsmInvalidCentrePoints: return " Invalid number of center points. ";
    case kRsmInvalidDesignPoints: return " Invalid number of design points; Invalid design. ";
    case kRsmStarBlockMixed: return " Invalid block codes; the star points must form the last block. ";
    // kRsmReadFailed ends here, so that error alone brings neither a tone nor a message.
    default: return nullptr;
    }
}

}  // namespace

void show_rsm_case_messages(const RsmReading& reading, bool after_blocking) {
    const bool codes = reading.invalid_codes && !after_blocking;
    const char* error = error_text(reading.error);
    if (!codes && !reading.invalid_blocks && !reading.too_many && !error) return;
    modlib::beep_times(1);
    if (codes)
        show_warning_lines(
            "WARNING: Some invalid design codes were encountered in an indepent variable.",
            "Cases with invalid codes were ignored.");
    if (reading.invalid_blocks)
        show_warning_lines(
            "WARNING: Invalid codes (other than 1, 2, 3, or 4) were encountered in block",
            "indicator variable.  Cases with invalid codes were ignored.");
    if (reading.too_many)
        show_warning_lines(
            "WARNING: There are more than 208 valid cases in the data file.  Additional",
            "         cases were ignored.");
    if (error) modlib::show_message_wait_key(int(std::strlen(error)), error);
}

}  // namespace design
