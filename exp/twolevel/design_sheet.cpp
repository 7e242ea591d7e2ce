// The design sheet of the two-level summary (action d): one row per run in the current run
// order, the block, factor and extra columns, and the options box of F1 (letters or
// numbers, signs or numbers, blank columns, run order).
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/twolevel/run_order.h"
#include "exp/twolevel/sheet_texts.h"
#include "exp/twolevel/summary_actions.h"
#include "exp/twolevel/twolevel_work.h"
#include "host/key_words.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Run numbers are right-aligned in three characters, so runs 1 to 999 fit whole; set_text would
// cut a longer number on the right.
constexpr int kRowLabelLength = 3;

// A layout that show_design_sheet lays over the shared work area. Its texts are blank-filled
// fields of fixed width with no terminating null, so readers must go by the length. Labels and
// cells are packed by the text length in force, 3 for a design and 8 for an analysis, and mean
// nothing when read with the other length.
struct DesignSheetTexts {
    // Column labels, text length characters each, one after the other.
    char labels_first[kMaxSheetColumns * 8];
    char labels_second[kMaxSheetColumns * 8];
    char row_labels[kMaxRuns][kRowLabelLength];
    int8_t flags[kMaxSheetColumns];
    char cells[kMaxRuns * kMaxSheetColumns * 3];  // also 13 columns of 8 characters
};
// The run count cancels out, leaving 13 * 8 = 104 characters per run on the left, so the check
// holds from 35 sheet columns upwards (35 * 3 = 105). An analysis writes text for its block and
// factor columns, and those have to stay within the 13.
static_assert(kMaxRuns * 13 * 8 <= kMaxRuns * kMaxSheetColumns * 3);

bool analysing() { return design_spec().mode == kModeAnalyse; }

// Text longer than the field loses its right end and shorter text is padded with blanks. No null
// is written, so neighbouring fields can be packed without gaps.
void set_text(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

// Pads on the left only. Text already wider than the width comes back whole, and it is set_text
// that cuts it to the field.
std::string right(const std::string& text, int width) {
    return text.size() >= size_t(width) ? text : std::string(size_t(width) - text.size(), ' ') + text;
}

// A factor cell of an analysis: the value label of the level when the file has one.
std::string analysed_level(int8_t level, int factor) {
    // The names are used here only as a test: a null pointer means there are no independent
    // variables whose labels could be looked up. The factor number is 1-based, and list1 gives the
    // variable that stands for it.
    const char (*names)[8] = factor_variable_names();
    if (names) {
        float value = float(level);
        char label[8];
        const int variable = design_work()->list1[factor - 1];
        if (lookup_value_label(value, label, variable, 0) == 0) return std::string(label, 8);
    }
    // Without a label the level is shown right-aligned in 8 characters, the analysis cell width. A
    // level other than +1 or -1 shows as a question mark.
    return right(level == 1 ? "+1" : level == -1 ? "-1" : "?", 8);
}

// Both forms are three characters wide, matching the design sheet's text length, so switching
// between signs and numbers leaves the column layout unchanged.
std::string design_level(int8_t level) {
    if (summary_display().numbers_signs) return level == 1 ? " +1" : level == -1 ? " -1" : "  ?";
    return std::string(" ") + design_sign_char(level) + " ";
}

struct SheetShape {
    int columns = 0;
    int text_length = 3;
    bool block_column = false;
};

// Fills numbers, texts, labels and flags of the sheet.
SheetShape build_design_sheet(DesignSheetTexts& t, std::span<float> numbers) {
    // Columns are laid down from left to right as block, factors and extra columns, with c
    // carrying the next free column across the three parts. Any new kind of column must also be
    // counted in s.columns, because show_design_sheet passes that count on to the sheet.
    const TwoLevelParameters& p = twolevel_parameters();
    const TwoLevelWork& work = twolevel_work();
    const SummaryDisplay& d = summary_display();
    const bool a = analysing();
    const bool letters = sheet_toggle_flag() != 0;
    const char (*names)[8] = factor_variable_names();
    SheetShape s;
    s.text_length = a ? 8 : 3;
    s.block_column = p.blocks > 1;
    s.columns = (s.block_column ? 1 : 0) + p.k + d.extra_columns;
    const int n = p.runs, L = s.text_length;
    // Cells are stored column by column and packed by the real number of runs, not by kMaxRuns.
    // With 8 runs and 3-character texts, row 2 of column 1 (both counted from 0) starts at (1 * 8
    // + 2) * 3 = 30. The numbers use the same column * n + row order.
    auto cell = [&](int row, int column) { return t.cells + (size_t(column) * n + size_t(row)) * size_t(L); };
    auto first = [&](int column) { return t.labels_first + column * L; };
    auto second = [&](int column) { return t.labels_second + column * L; };
    for (int r = 0; r < n; ++r) set_text(t.row_labels[r], kRowLabelLength, right(std::to_string(r + 1), 3));
    int c = 0;
    if (s.block_column) {
        // The flag -100 goes with columns whose cells are filled as text; the dependent variable
        // below gets 0 and only numbers.
        t.flags[c] = -100;
        if (a) {
            const int16_t blocking = design_spec().blocking;
            set_text(first(c), L, "");
            set_text(second(c), L, blocking > 0 ? std::string(design_work()->names[blocking - 1], 8) : " Block  ");
        } else {
            // A three-character column cannot hold the whole word, so it is split over the two
            // label lines.
            set_text(first(c), L, "Blo");
            set_text(second(c), L, "ck");
        }
        for (int r = 0; r < n; ++r) {
            // run_order holds run numbers counted from 1, hence the -1 when indexing the block,
            // the matrix and the response. These arrays stay in their own order; only the sheet
            // rows follow the run order.
            const int run = work.run_order[r];
            numbers[c * n + r] = float(work.block[run - 1]);
            set_text(cell(r, c), L, right(std::to_string(work.block[run - 1]), L));
        }
        ++c;
    }
    for (int f = 1; f <= p.k; ++f, ++c) {
        t.flags[c] = -100;
        set_text(first(c), L, "");
        // Variable names exist only in an analysis and take precedence over the letters/numbers
        // toggle. In a design the letter or number is padded to 2 characters, which puts a single
        // character in the middle of the 3-wide column.
        if (names) set_text(second(c), L, std::string(names[f - 1], 8));
        else if (letters) set_text(second(c), L, right(std::string(1, factor_letter(f)), L == 3 ? 2 : 5));
        else set_text(second(c), L, right(std::to_string(f), L == 3 ? 2 : 5));
        for (int r = 0; r < n; ++r) {
            const int8_t level = work.matrix[f - 1][work.run_order[r] - 1];
            numbers[c * n + r] = float(level);
            set_text(cell(r, c), L, a ? analysed_level(level, f) : design_level(level));
        }
    }
    for (int e = 1; e <= d.extra_columns; ++e, ++c) {
        if (a) {
            // In an analysis the extra column carries the measured response; enter_summary sets
            // the count to 1 there. Its text cells are left unfilled, since flag 0 makes it a
            // numeric column.
            t.flags[c] = 0;
            const int16_t dependent = design_spec().dependent;
            set_text(first(c), L, "");
            set_text(second(c), L, dependent > 0 ? std::string(design_work()->names[dependent - 1], 8) : "");
            for (int r = 0; r < n; ++r) numbers[c * n + r] = float(work.response[work.run_order[r] - 1]);
        } else {
            t.flags[c] = -100;
            set_text(first(c), L, "DV:");
            set_text(second(c), L, right(std::to_string(e), 2));
            for (int r = 0; r < n; ++r) {
                numbers[c * n + r] = 0.0f;
                set_text(cell(r, c), L, "");
            }
        }
    }
    return s;
}

// The item names the order it would switch to, not the current one, so it has to agree with
// next_run_order_state. The step to block order is offered only with more than one block. All
// three texts are 20 characters long, so the box keeps its width.
const char* order_item_text(int16_t state, int blocks) {
    if (state == kStandardOrder) return "o - randomized Order";
    if (state == kRandomOrder && blocks > 1) return "o - sorted by blOcks";
    return "o - standard Order  ";
}

}  // namespace

// The options box: 1 letters/numbers, 2 numbers/signs, 3 blank columns, 4 run order; 0 Esc.
int twolevel_display_options(bool letters, int16_t state, int blocks) {
    const std::vector<uint8_t> d = make_menu_descriptor(
        2, 1, {3}, {4},
        {letters ? "l - NUMBERS/Letters" : "l - LETTERS/numbers", "n - Numbers/Signs",
         "a - Add blank columns", order_item_text(state, blocks)});
    return choose_in_box(d, 4, 1, 1, 25, 6);
}

namespace {

void ask_blank_columns() {
    SummaryDisplay& d = summary_display();
    const TwoLevelParameters& p = twolevel_parameters();
    // The room left after the factors and a possible block column. With 5 factors in 2 blocks it
    // is kMaxSheetColumns - 6.
    const int16_t most = int16_t(kMaxSheetColumns - p.k - (p.blocks > 1 ? 1 : 0));
    open_box(15, 1, 80, 4, 1);
    constexpr const char* kPrompt = "Enter the number of blank columns to be added to the scrollsheet:";
    write_text_at(16, 3, int(std::strlen(kPrompt)), kPrompt);
    // The proposed count is at least 1 even when no blank columns are set yet. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires. Entering 0 is
    // still accepted, and removes the columns.
    int16_t count = int16_t(std::clamp<int>(d.extra_columns, 1, std::max<int>(most, 1)));
    for (;;) {
        int16_t cursor = 1, end = 3;
        float real = 0;
        const NumberField field{16, 70, 3, 0, 0, 0, 0, 16, 74, 0};
        int16_t entered = count;
        // Leaving the field without a number keeps the old count, while a number out of range asks
        // again. Both ways out of the loop reach pop_window, so the box does not stay on the
        // window stack.
        if (enter_number_in_range(field, cursor, end, real, entered) != 0) break;
        if (check_number_range(16, 74, entered, 0, most) != 0) continue;
        d.extra_columns = entered;
        // Kept apart from extra_columns so that enter_summary can bring the count back for a later
        // design.
        d.design_extra = entered;
        break;
    }
    pop_window();
}

void apply_option(int choice) {
    SummaryDisplay& d = summary_display();
    TwoLevelParameters& p = twolevel_parameters();
    // Only state is changed here; the display follows when show_design_sheet rebuilds the sheet on
    // its next pass. Choice 0 (Esc) matches no branch and changes nothing. Blank columns are
    // refused with a tone in an analysis, where the extra column belongs to the response.
    if (choice == 1) sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    else if (choice == 2) d.numbers_signs = d.numbers_signs ? 0 : 1;
    else if (choice == 3 && !analysing()) ask_blank_columns();
    else if (choice == 3) warning_tone();
    else if (choice == 4) {
        // The state must advance first, because order_runs rewrites the run order for the state it
        // is given.
        d.run_order_state = next_run_order_state(d.run_order_state, p.blocks);
        order_runs(d.run_order_state, twolevel_work().run_order, twolevel_work().block, p.blocks, p.runs);
    }
}

}  // namespace

// Each pass builds the whole sheet, shows it and, after F1, applies one option and starts again.
// Rebuilding is needed because the options can change labels, cell texts, column count and row
// order.
void show_design_sheet() {
    DesignWorkArea& area = *design_work();
    DesignSheetTexts& t = text_layout<DesignSheetTexts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    const TwoLevelParameters& p = twolevel_parameters();
    set_row_caption("Run");
    int16_t row = 1, column = 1;
    for (;;) {
        const SheetShape s = build_design_sheet(t, numbers);
        SheetTextBlock& titles = sheet_text_block();
        set_title_line(1, "Design Summary");
        // Title lines are counted from 1 in set_title_line but from 0 in the array, so titles[1]
        // is the second line, between the two set by call.
        const int width = twolevel_design_title(titles.titles[1], p.k, p.p, p.resolution, p.standard != 0);
        const char* third = analysing() ? "" : letters_numbers_line(sheet_toggle_flag() != 0);
        set_title_line(3, third);
        ScrollSheetCall call;
        call.numbers = numbers.data();
        call.texts = t.cells;
        call.column_flags = t.flags;
        call.labels_first = t.labels_first;
        call.labels_second = t.labels_second;
        call.row_labels = &t.row_labels[0][0];
        call.titles = &titles.titles[0][0];
        // The declared sizes must equal those build_design_sheet packed with, or the sheet would
        // read cells from the wrong rows and columns.
        call.rows_declared = p.runs;
        call.columns_declared = int16_t(s.columns);
        call.rows_used = p.runs;
        call.columns_used = int16_t(s.columns);
        call.rows_to_show = 16;
        call.columns_to_show = int16_t(s.columns);
        call.row_label_width = 5;
        // One more than the text, which leaves a blank between columns: 4 for a design, 9 for an
        // analysis.
        call.column_width = int16_t(s.text_length + 1);
        call.title_width = int16_t(std::max<int>(width, int(std::strlen(third))));
        call.heading_mode = 1;
        call.row_label_length = kRowLabelLength;
        call.text_length = int16_t(s.text_length);
        call.column_label_length = int16_t(s.text_length);
        call.options = kSheetFunctionKeys | kSheetFlagFormats;
        call.key_hint = hint_options;
        call.row = row;
        call.column = column;
        const int16_t result = show_scrollsheet(call);
        if (result == 1) return;
        row = call.row;
        // Row and column carry over to the next pass, so the sheet reopens where the user left it.
        // The column can come back negative, and only its size is wanted.
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out != host::kScanF1) continue;
        apply_option(twolevel_display_options(sheet_toggle_flag() != 0, summary_display().run_order_state, p.blocks));
    }
}

}  // namespace design
