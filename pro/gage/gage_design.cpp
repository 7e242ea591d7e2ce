// The gage study's design: run list, run order and saving.
#include "pro/gage/gage_design.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/key_words.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/notices.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/user_port.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/stats/uniform_random.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/session/start_panel.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "pro/box_menu.h"
#include "pro/gage/gage_study.h"
#include "pro/line_text.h"
#include "pro/result_sheet.h"

namespace process {
namespace {

using namespace modlib;

// Shows a new study's run list in a sheet, reorders it on request and writes it to a new data
// file. The runs themselves stay fixed: a design table holds the three factor indices in standard
// order, and a separate vector of 1-based run numbers says which run stands in which row. Sheet
// and file are both produced by looking up the table through that vector, so a reordering touches
// the vector alone. Saving rebuilds the table from the three counts, then writes the header, then
// the cases, then closes the unit.
constexpr int kSaveUnit = 4;
constexpr int kNewVariables = 4;
// Serves both as the missing code of the new variables and as the measurement written for each
// run, so a saved design reads as having no measurements yet. The two uses must keep the same
// value.
constexpr float kEmptyMeasure = -9999.0f;
constexpr int16_t kIndexFormat = 4;
// 520 is 2 * 256 + 8.
constexpr int16_t kMeasureFormat = 520;  // 8 wide, 2 decimals
constexpr int kItemOrder = 1, kItemSave = 2;
const char kDefaultName[] = "DESIGN.QRX";
constexpr int16_t kReportColumn = 7;

// The design's runs: operator, part and trial index of each in standard order.
struct RRDesign {
    int operators = 0, parts = 0, trials = 0;
    // One vector a factor, picked by the factor constants; the same position in the three vectors
    // belongs to the same run.
    std::vector<int16_t> index[3];
};

// Parts vary fastest, then trials, then operators, so P consecutive runs share operator and trial;
// shuffle_blocks relies on these blocks. With O = 2, P = 3, T = 2, run 4 is operator 1, trial 2,
// part 1, and run 7 is operator 2, trial 1, part 1.
RRDesign build_design(int O, int P, int T) {
    RRDesign d{O, P, T, {}};
    for (int i = 1; i <= O; ++i)
        for (int t = 1; t <= T; ++t)
            for (int p = 1; p <= P; ++p) {
                d.index[kOperatorFactor].push_back(int16_t(i));
                d.index[kPartFactor].push_back(int16_t(p));
                d.index[kTrialFactor].push_back(int16_t(t));
            }
    return d;
}

int key_hint(uint8_t show) { return draw_key_hint(show, " F1-Options "); }

// The sheet's rows in the order: row n the run order(n).
void fill_sheet(ResultSheet& sheet, const RRDesign& d, const std::vector<int16_t>& order) {
    const int32_t n = int32_t(order.size());
    open_progress_bar(n);
    for (int32_t row = 1; row <= n; ++row) {
        advance_progress_bar(row);
        // Run numbers count from 1 and the vectors from 0, hence the run - 1 in the lookup below.
        const int run = order[size_t(row - 1)];
        sheet.set_row_label(row, integer_text(row, 5).c_str(), 5);
        const int factors[3] = {kOperatorFactor, kPartFactor, kTrialFactor};
        for (int c = 1; c <= 3; ++c)
            sheet.set_text(row, c, integer_text(d.index[factors[c - 1]][size_t(run - 1)], 4).c_str());
        sheet.set_text(row, 4, "    ");
    }
    finish_progress_bar();
}

// The first item's text depends on the present order but its code does not: the caller just asks
// change_order to switch to the other state.
int order_menu(bool randomised) {
    BoxMenu m;
    m.row = 1;
    m.column = 1;
    m.width = 26;
    m.height = 4;
    m.items = {randomised ? "a - stAndard order" : "r - Randomize trials", "s - Save design"};
    m.codes = {kItemOrder, kItemSave};
    return choose_in_box(m);
}

// Randomised: back to the standard order by passes that swap neighbours; else the parts of
// each block at random, the seed from the seconds of the clock.
void change_order(std::vector<int16_t>& order, int parts, bool& randomised) {
    const int row = session_block().progress_rows_requested;
    show_computing_box(row > 1 ? row - 1 : 1, 3);
    if (randomised) {
        // The order is a permutation of 1 to n, so ascending numbers are the standard order.
        // Passes repeat until one makes no swap: 3 1 2 becomes 1 2 3 in the first pass and the
        // second confirms it. As shuffling keeps runs inside their block, the number of passes
        // stays at or below the number of parts.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (size_t k = 1; k < order.size(); ++k)
                if (order[k - 1] > order[k]) {
                    std::swap(order[k - 1], order[k]);
                    swapped = true;
                }
        }
    } else {
        int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
        get_dos_time(hours, minutes, seconds, hundredths);
        shuffle_blocks(order, parts, -seconds);
    }
    randomised = !randomised;
}

// The four variables of the new file in the last four of the 300 places.
struct NewVariables {
    char names[kMaxVariables][8];
    uint8_t missing[kMaxVariables * 8];
    int16_t formats[kMaxVariables];
};

void describe_new_variables(NewVariables& v, int value_size) {
    const char* names[kNewVariables] = {"Operator", "Part", "Trials", "Measure"};
    for (int k = 0; k < kNewVariables; ++k) {
        // With 300 places, k = 0 to 3 gives the places 296 to 299, counted from 0.
        const int at = kMaxVariables - kNewVariables + k;
        std::memset(v.names[at], ' ', 8);
        std::memcpy(v.names[at], names[k], std::strlen(names[k]));
        right_justify_name(v.names[at]);
        const double d = kEmptyMeasure;
        const float f = kEmptyMeasure;
        // Missing codes are packed at the file's value size, so the place's byte offset depends on
        // it: place 296 starts at byte 2368 with 8-byte values and at byte 1184 with 4-byte
        // values. The array has room for the larger size.
        if (value_size == 8) std::memcpy(v.missing + at * 8, &d, 8);
        else std::memcpy(v.missing + at * 4, &f, 4);
        v.formats[at] = k < 3 ? kIndexFormat : kMeasureFormat;
    }
}

void put_value(uint8_t* at, double value, int value_size) {
    if (value_size == 8) {
        std::memcpy(at, &value, 8);
    } else {
        const float f = float(value);
        std::memcpy(at, &f, 4);
    }
}

// The header and variable descriptions of the new file, with the open file's layout kept
// aside (the new file gets none of its areas) and put back: 0 written.
int write_header(const char* name, const char* header, int32_t cases, int value_size) {
    SessionBlock& s = session_block();
    // A copy, not a reference: the lines below change the shared layout in place, and this copy is
    // what brings the open file's layout back.
    const FileLayout kept = file_layout();
    FileLayout& l = file_layout();
    l.name_area_size = 0;
    l.label_area_size = 0;
    l.text_area_size = 0;
    l.case_name_size = 0;
    // The value size has to be set before compute_file_layout, which works on the shared layout.
    l.value_size = int16_t(value_size);
    compute_file_layout(s.variable_count);
    // Static because the arrays take 300 * (8 + 8 + 2) = 5400 bytes; it also leaves the 296 places
    // not described here at zero.
    static NewVariables v;
    describe_new_variables(v, value_size);
    DesignFileRequest request;
    request.data_unit = s.data_unit;
    request.new_unit = kSaveUnit;
    request.file_name = name;
    request.n_new = kNewVariables;
    request.names = &v.names[0][0];
    request.missing = v.missing;
    request.formats = v.formats;
    request.header80 = header;
    request.cases = cases;
    // The report says where the run list went when a report is printed.
    const bool reported = (s.output_device == kOutputDisk || s.output_device == kOutputPrinter) &&
                          s.report_style != kStyleBrief;
    request.display_name = "DESIGN";
    request.report_column = reported ? kReportColumn : 0;
    int16_t old_count = 0;
    const int written = write_design_data_file(request, old_count);
    // Variable count and layout are put back before the result is looked at, so the session
    // describes the open file again after a failed write too.
    s.variable_count = old_count;
    file_layout() = kept;
    return written == 0 ? 0 : 1;
}

// The runs as cases at the new file's data position: 0, or 1 after a failed write.
int write_runs(const RRDesign& d, const std::vector<int16_t>& order, int value_size) {
    const int32_t case_bytes = kNewVariables * value_size;
    // The start position is read from the unit table, so write_header must have run on this unit
    // first. From there the position is kept here: with 4-byte values a case takes 16 bytes, and
    // row 3 starts 32 bytes after row 1.
    int32_t position = unit_table().position[kSaveUnit - 1];
    uint8_t buffer[kNewVariables * 8];
    open_progress_bar(int32_t(order.size()));
    for (size_t row = 0; row < order.size(); ++row) {
        const size_t run = size_t(order[row] - 1);
        put_value(buffer, d.index[kOperatorFactor][run], value_size);
        put_value(buffer + value_size, d.index[kPartFactor][run], value_size);
        put_value(buffer + 2 * value_size, d.index[kTrialFactor][run], value_size);
        // The order of the four values must match the names in describe_new_variables: operator,
        // part, trial, measurement.
        put_value(buffer + 3 * value_size, kEmptyMeasure, value_size);
        if (write_unit_at(kSaveUnit, position, buffer, case_bytes) != 0) {
            finish_progress_bar();
            return 1;
        }
        position += case_bytes;
        advance_progress_bar(int32_t(row + 1));
    }
    finish_progress_bar();
    return 0;
}

// The sheet's bottom border where the file prompt's box opens below a long design.
void close_sheet_frame() {
    set_colour_frame();
    // Line-drawing characters of the DOS character set: double-line corners and bar, then 0xCA as
    // the upward tee where the column dividers meet the border.
    draw_horizontal_line(0xC8, 0xCD, 0xBC, 20, 11, 56);
    for (int column : {22, 33, 44, 55}) write_char_at(20, column, 0xCA);
    set_colour_normal();
    clear_to_bottom(21);
}

}  // namespace

void shuffle_blocks(std::vector<int16_t>& order, int parts, int32_t seed) {
    float u = 0.0f;
    uniform_random(seed, u);
    const int32_t n = int32_t(order.size());
    std::vector<int16_t> scratch;
    // Without the test on parts, a block size of 0 would leave start where it is and the loop
    // would not end. The last block may be short, and a single leftover row is not visited, having
    // nothing to swap with.
    for (int32_t start = 1; start < n && parts > 0; start += parts) {
        const int32_t size = std::min<int32_t>(parts, n - start + 1);
        std::vector<int16_t> block(order.begin() + (start - 1), order.begin() + (start - 1 + size));
        scratch.clear();
        for (int32_t m = size; m > 0; --m) {
            uniform_random(seed, u);
            // Draws without replacement: one of the m runs left is picked and removed. With m = 3
            // and u = 0.7 the product 2.1 gives position 2, the last of them. The minimum keeps a
            // u of 1, or a product rounded up to m, inside the block.
            const int32_t at = std::min<int32_t>(int32_t(u * float(m)), m - 1);
            scratch.push_back(block[size_t(at)]);
            block.erase(block.begin() + at);
        }
        std::copy(scratch.begin(), scratch.end(), order.begin() + (start - 1));
    }
}

int save_rr_design(int operators, int parts, int trials, const std::vector<int16_t>& order) {
    const SessionBlock& s = session_block();
    const bool open = s.data_file_status == 3;
    char start_name[kFileNameLength];
    std::memset(start_name, ' ', sizeof start_name);
    if (open) std::memcpy(start_name, s.data_file_name, kFileNameLength);
    else std::memcpy(start_name, kDefaultName, sizeof kDefaultName - 1);
    char header[kHeaderTextLength];
    std::memset(header, ' ', sizeof header);
    if (open) std::memcpy(header, s.data_file_header, sizeof header);
    if (order.size() > 12) close_sheet_frame();
    char name[kFileNameLength + 1];
    // The open data file is refused there and another name asked for.
    OutputFileRequest request;
    request.prompt = " Enter file name: ";
    request.prompt_length = 18;
    request.unit = kSaveUnit;
    request.header = header;
    request.header_of_file = true;
    request.start_name = start_name;
    if (enter_output_file(name, request) != 0) return 1;
    // The new file takes over the open file's value size; without an open file it gets 4-byte
    // values.
    const int value_size = open && file_layout().value_size == 8 ? 8 : 4;
    const RRDesign d = build_design(operators, parts, trials);
    if (write_header(name, header, int32_t(order.size()), value_size) != 0) return 1;
    if (write_runs(d, order, value_size) != 0) {
        // From here on the header is already in the new file, so a failed write has to give up the
        // unit rather than close it as a finished file.
        abandon_unit(kSaveUnit);
        return 1;
    }
    if (close_unit(kSaveUnit) != 0) {
        warn_with_notice(Notice::kFileOperationError);
        return 1;
    }
    if (open) rewind_data_unit();
    return 0;
}

void rr_design_summary(int operators, int parts, int trials) {
    const RRDesign d = build_design(operators, parts, trials);
    const int32_t n = int32_t(d.index[0].size());
    std::vector<int16_t> order(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) order[size_t(k)] = int16_t(k + 1);
    bool randomised = false;
    // The outer loop builds a new sheet for the present order, and a change of order breaks out to
    // it. Other keys and saving stay in the inner loop with the sheet as it is.
    for (;;) {
        ResultSheet sheet(n, 4, 5, 4, false, 4);
        sheet.set_title(1, "Summary of Design for R & R Study");
        clear_output_line();
        // The title is composed on the shared output line and copied out. The counts go into the
        // gaps of the text: "Operators:" ends at column 10 and its count starts at 12, "Parts:"
        // ends at 23 with its count at 25, "Trials:" ends at 37 with its count at 39.
        line_text(1, "Operators:       Parts:       Trials: ");
        line_integer(12, 3, operators);
        line_integer(25, 3, parts);
        line_integer(39, 3, trials);
        char text[kSheetTitleChars];
        line_copy(text, kSheetTitleChars);
        sheet.set_title(2, text, kSheetTitleChars);
        sheet.set_heading(1, "Oper", "ator");
        sheet.set_heading(2, "", "Part");
        sheet.set_heading(3, "Tri ", "als ");
        sheet.set_heading(4, "Meas", "ure ");
        fill_sheet(sheet, d, order);
        for (;;) {
            if (sheet.show(kSheetCallerTexts | kSheetNoGraph | kSheetFunctionKeys, key_hint) == 1) return;
            if (sheet.key() != host::kScanF1) continue;
            const int choice = order_menu(randomised);
            if (choice == kItemOrder) {
                change_order(order, parts, randomised);
                break;
            }
            if (choice == kItemSave) save_rr_design(operators, parts, trials, order);
        }
    }
}

}  // namespace process
