// The sheets of the Latin summary: the design by runs (item d) with its options box
// (letters or numbers, blank columns, run order), and the picture of the generated square
// (item l).
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "exp/blank_columns.h"
#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/latin/latin_summary.h"
#include "exp/latin/latin_table.h"
#include "exp/latin/latin_work.h"
#include "exp/twolevel/run_order.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Shows two scrollable sheets, the runs in their order and the square itself, and redraws each
// until the user leaves it. Both lay LatinSheetTexts over the shared work area, so a sheet must be
// filled completely before it is shown and only one can exist at a time. sheet_call hands pointers
// into that area to the scroll sheet. F1 comes back as a key code, changes a display setting kept
// outside the functions, and the loop then builds the sheet again from the new state.
constexpr int kMaxColumns = 50;
constexpr int kLabelLength = 8;
constexpr int kMaxLatinRuns = kMaxOrder * kMaxOrder;

struct LatinSheetTexts {
    // Sized for the widest text, 8 characters. The builders pack entries at the text length in
    // use, so entry c starts at c times that length and not at c * kLabelLength.
    char labels_first[kMaxColumns * kLabelLength];
    char labels_second[kMaxColumns * kLabelLength];
    char row_labels[kMaxLatinRuns][kLabelLength];
    int8_t flags[kMaxColumns];
    char cells[kMaxLatinRuns * kMaxColumns * kLabelLength];
};

bool analysing() { return design_spec().mode == kModeAnalyse; }

// Fields have a fixed width and no terminating zero: short text is padded with blanks and long
// text is cut.
void set_text(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

std::string right(const std::string& text, int width) {
    // Text that is already wide enough comes back whole; the cutting is left to set_text.
    return text.size() >= size_t(width) ? text : std::string(size_t(width) - text.size(), ' ') + text;
}

std::string variable_name(int variable) {
    if (variable < 1 || variable > kMaxVariables) return "";
    return std::string(design_work()->names[variable - 1], 8);
}

// A factor cell of an analysis: the level's value label, else the number in characters 4
// and 5.
std::string analysed_level(int level, int factor) {
    float value = float(level);
    char label[8];
    // A return of 0 means that a label was found; it is taken as 8 characters with its padding.
    if (lookup_value_label(value, label, design_work()->list1[factor - 1], 0) == 0) return std::string(label, 8);
    return right(std::to_string(level), 5);
}

struct SheetShape {
    int columns = 0;
    int text_length = 3;
};

SheetShape build_design_sheet(LatinSheetTexts& t, std::span<float> numbers) {
    const int runs = latin_square_counts().runs, k = latin_square_counts().factors;
    const LatinSummaryState& state = latin_summary_state();
    const bool a = analysing();
    SheetShape s;
    // Value labels and variable names need 8 characters, while a generated design needs 3 for a
    // sign and a digit.
    s.text_length = a ? 8 : 3;
    s.columns = std::min(k + state.extra_columns, kMaxColumns);
    const int L = s.text_length;
    // Cells run down the columns: with 9 runs and length 3, row 2 of column 1 (both from 0) starts
    // at (1 * 9 + 2) * 3 = 33. The numbers use the same order.
    auto cell = [&](int row, int column) { return t.cells + (size_t(column) * runs + size_t(row)) * size_t(L); };
    // Everything is blanked first, because the added columns get no text below and would otherwise
    // show what was left in the area.
    std::memset(t.cells, ' ', sizeof t.cells);
    open_progress_bar(k * runs);
    for (int r = 0; r < runs; ++r) set_text(t.row_labels[r], kLabelLength, right(std::to_string(r + 1), 3));
    for (int f = 1; f <= k; ++f) {
        const int c = f - 1;
        t.flags[c] = -100;
        set_text(t.labels_first + c * L, L, "");
        if (a) set_text(t.labels_second + c * L, L, variable_name(design_work()->list1[f - 1]));
        else if (sheet_toggle_flag()) set_text(t.labels_second + c * L, L, right(std::string(1, factor_letter(f)), 2));
        else set_text(t.labels_second + c * L, L, right(std::to_string(f), 2));
        for (int p = 0; p < runs; ++p) {
            // Row p shows the run that stands at place p of the run order, while the row label
            // stays p + 1. A new order therefore moves the contents and not the labels.
            const int level = latin_level(f, latin_run_order()[p]);
            numbers[c * runs + p] = float(level);
            set_text(cell(p, c), L, a ? analysed_level(level, f) : " +" + std::to_string(level));
            advance_progress_bar((f - 1) * runs + p + 1);
        }
    }
    finish_progress_bar();
    for (int c = k; c < s.columns; ++c) {
        set_text(t.labels_first + c * L, L, a ? "" : "DV:");
        set_text(t.labels_second + c * L, L, a ? variable_name(design_spec().dependent) : right(std::to_string(c - k + 1), 2));
        t.flags[c] = a ? 0 : -100;
        // The mean is looked up through the same run order as the levels, so it stays beside the
        // levels of its run. Blank columns get zeros.
        for (int p = 0; p < runs; ++p) numbers[c * runs + p] = a ? float(run_mean(latin_run_order()[p])) : 0.0f;
    }
    return s;
}

// The options box: 1 letters/numbers, 2 blank columns, 3 order; 0 Esc.
int latin_display_options(bool letters, int16_t order_mode) {
    const std::vector<uint8_t> d = make_menu_descriptor(
        2, 1, {3}, {3},
        {letters ? "l - NUMBERS/Letters" : "l - LETTERS/numbers", "a - Add blank columns",
         order_mode == 1 ? "o - randomized Order" : "o - standard Order  "});
    return choose_in_box(d, 3, 1, 1, 25, 5);
}

void ask_blank_columns() {
    LatinSummaryState& state = latin_summary_state();
    // With 4 factors up to 46 columns can be added. The inner max below keeps the upper bound from
    // falling under 1, as std::clamp requires.
    const int most = kMaxColumns - latin_square_counts().factors;
    // Esc keeps the count as the box brought it into range.
    state.extra_columns = int16_t(std::clamp<int>(state.extra_columns, 1, std::max(most, 1)));
    enter_blank_columns(state.extra_columns, most);
}

// Esc arrives as 0 and matches no branch, so the sheet is redrawn unchanged.
void apply_option(int choice) {
    LatinSummaryState& state = latin_summary_state();
    if (choice == 1) {
        sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    } else if (choice == 2) {
        ask_blank_columns();
    } else if (choice == 3) {
        state.order_mode = state.order_mode == 1 ? 2 : 1;
        // Mode 1 is the standard order and 2 the random one. The run order is rewritten in place,
        // and the next build of the sheet picks it up.
        order_runs(state.order_mode == 1 ? kStandardOrder : kRandomOrder, latin_run_order(), nullptr, 1,
                   latin_square_counts().runs);
    }
}

ScrollSheetCall sheet_call(LatinSheetTexts& t, std::span<float> numbers, int rows, int columns, int text_length) {
    ScrollSheetCall call;
    // The call holds bare pointers to the shared texts and numbers, so these must stay untouched
    // until show_scrollsheet returns.
    call.numbers = numbers.data();
    call.texts = t.cells;
    call.column_flags = t.flags;
    call.labels_first = t.labels_first;
    call.labels_second = t.labels_second;
    call.row_labels = &t.row_labels[0][0];
    call.titles = &sheet_text_block().titles[0][0];
    call.rows_declared = int16_t(rows);
    call.columns_declared = int16_t(columns);
    call.rows_used = int16_t(rows);
    call.columns_used = int16_t(columns);
    call.rows_to_show = 16;
    call.row_label_width = 5;
    call.heading_mode = 1;
    call.row_label_length = kLabelLength;
    call.text_length = int16_t(text_length);
    call.column_label_length = int16_t(text_length);
    call.options = kSheetFunctionKeys | kSheetFlagFormats;
    return call;
}

}  // namespace

void show_latin_design_sheet() {
    DesignWorkArea& area = *design_work();
    LatinSheetTexts& t = text_layout<LatinSheetTexts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    set_row_caption("Run");
    // Kept outside the loop so that the sheet reopens at the same place after the options box.
    int16_t row = 1, column = 1;
    for (;;) {
        // Built anew on every round, since an option can change the texts, the number of columns
        // or the order of the runs.
        const SheetShape s = build_design_sheet(t, numbers);
        set_title_line(1, "Design Summary");
        const int width = latin_title(sheet_text_block().titles[1]);
        const char* third = analysing() ? "" : letters_numbers_line(sheet_toggle_flag() != 0);
        set_title_line(3, third);
        ScrollSheetCall call = sheet_call(t, numbers, latin_square_counts().runs, s.columns, s.text_length);
        call.columns_to_show = int16_t(std::min(s.columns, analysing() ? 6 : 12));
        call.column_width = int16_t(s.text_length + 1);
        call.title_width = int16_t(std::max<int>(width, int(std::strlen(third))));
        call.key_hint = hint_options;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return;
        row = call.row;
        // The sheet can hand back a negative column; only its size is used as the position.
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out != host::kScanF1) continue;
        apply_option(latin_display_options(sheet_toggle_flag() != 0, latin_summary_state().order_mode));
    }
}

int hint_latin_letters_numbers(uint8_t show) {
    // The width of 12 is returned in every case, also when nothing is drawn, and both wordings
    // fill it exactly.
    if (!show) return 12;
    if (analysing() && latin_square_counts().factors <= 3) return 12;
    set_colour_bar();
    write_text_at(1, 1, 12, level_letters() ? " F1-numbers " : " F1-letters ");
    set_colour_normal();
    return 12;
}

void show_actual_latin_square() {
    DesignWorkArea& area = *design_work();
    LatinSheetTexts& t = text_layout<LatinSheetTexts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    const int n = latin_square_table().order, k = latin_square_counts().factors;
    // A cell has one character for each factor after the first two; the minimum of 1 keeps the
    // field from being empty.
    const int width = std::max(k - 2, 1);
    set_row_caption("Level");
    for (;;) {
        open_progress_bar(n * n);
        for (int i = 1; i <= n; ++i) {
            set_text(t.row_labels[i - 1], kLabelLength, right(std::to_string(i), 3));
            set_text(t.labels_first + (i - 1) * width, width, "");
            set_text(t.labels_second + (i - 1) * width, width, right(std::to_string(i), width));
            t.flags[i - 1] = -100;
        }
        for (int r = 1; r <= n * n; ++r) {
            // Factor 1 gives the row and factor 2 the column. The runs are taken by number and not
            // through the run order, so randomizing does not alter the picture.
            const int i = latin_level(1, r), j = latin_level(2, r);
            char* cell = t.cells + (size_t(j - 1) * n + size_t(i - 1)) * size_t(width);
            for (int m = 1; m <= k - 2; ++m) {
                const int level = latin_level(2 + m, r);
                // With letters on, level 2 becomes B for the third factor, b for the fourth and 2
                // for the fifth, so a five-factor cell can read Bb2. With letters off all are
                // digits.
                cell[m - 1] = !level_letters() ? char(level + 48) : m == 1 ? char(level + 64) : m == 2 ? char(level + 96) : char(level + 48);
            }
            numbers[(j - 1) * n + (i - 1)] = 0.0f;
            advance_progress_bar(r);
        }
        finish_progress_bar();
        clear_title_lines();
        const int title_width = latin_title(sheet_text_block().titles[0]);
        ScrollSheetCall call = sheet_call(t, numbers, n, n, width);
        call.columns_to_show = int16_t(std::min(n, std::max(68 / (width + 2), 1)));
        call.column_width = int16_t(width + 1);
        call.title_width = int16_t(title_width);
        call.key_hint = hint_latin_letters_numbers;
        if (show_scrollsheet(call) == 1) return;
        // Only the flag changes here; the next round writes the cells again with the other
        // characters.
        if (call.key_out == host::kScanF1) level_letters() = level_letters() ? 0 : 1;
    }
}

}  // namespace design
