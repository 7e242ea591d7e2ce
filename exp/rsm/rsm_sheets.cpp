// The sheets of the response-surface summary: the design sheet (action d) in the current
// run order with its display options (letters or numbers, blank columns, run order), and
// the fraction and block generators of a generated design.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/rsm/rsm_counts.h"
#include "exp/rsm/rsm_summary_parts.h"
#include "exp/twolevel/effect_words.h"
#include "exp/twolevel/run_order.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Upper limit for the block column, the factors and the added columns together; ask_blank_columns
// keeps the total within it.
constexpr int kSheetColumns = 50;
constexpr int kText = 8;
constexpr int kRowLabel = 3;

// The design sheet's numbers and texts: the largest design with as many columns as the
// sheet takes.
struct DesignSheet {
    // The cells are packed by the actual number of runs, not by kMaxRsmRuns. Column c starts at c
    // * n.
    float numbers[kSheetColumns * kMaxRsmRuns];
    char texts[kSheetColumns * kMaxRsmRuns * kText];
    char labels_first[kSheetColumns][kText];
    char labels_second[kSheetColumns][kText];
    char row_labels[kMaxRsmRuns][kRowLabel];
    int8_t flags[kSheetColumns];
};

// One static instance, refilled by build_design_sheet before each display. The pointers handed to
// the scrollsheet refer to it.
DesignSheet& design_sheet() {
    static DesignSheet sheet;
    return sheet;
}

// Pads with blanks, cuts what is too long and writes no terminating zero. An empty text therefore
// blanks the field.
void set_text(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

// Text already as wide as the field comes back uncut: width 3 turns "7" into "  7" but leaves
// "1234" alone.
std::string right(const std::string& text, int width) {
    return text.size() >= size_t(width) ? text : std::string(size_t(width) - text.size(), ' ') + text;
}

// A second-order design needs the column even with one cube block, because its star runs form a
// block of their own.
bool block_column() { return design_spec().blocks > 1 || design_spec().rsm_order == 2; }

int factor_columns() { return design_spec().factors + (block_column() ? 1 : 0); }

// An analysed level: its value label when the file has one, else the number in 8
// characters with as many decimals as fit.
std::string analysed_level(float level, int factor) {
    char label[8];
    float value = level;
    // A return of 0 means that a label was found. The label is taken as a fixed 8 characters, so
    // it needs no terminator.
    if (lookup_value_label(value, label, design_work()->list1[factor - 1], 0) == 0)
        return std::string(label, 8);
    // The shared output line serves as scratch space here. It is cleared before use so no old text
    // mixes in, and again afterwards so the number is not left for later output.
    clear_output_line();
    int16_t column = 1;
    put_real_auto(level, kText, column, ' ');
    const std::string text(output_line().text, kText);
    clear_output_line();
    return text;
}

// When analysing, the heading is the variable's full 8-character name, or empty for a number out
// of range. Otherwise factor 3 appears as its letter or as "    3", depending on the toggle.
std::string factor_heading(int f) {
    if (rsm_summary_analysing()) {
        const int v = design_work()->list1[f - 1];
        return v >= 1 && v <= kMaxVariables ? std::string(design_work()->names[v - 1], 8) : "";
    }
    if (sheet_toggle_flag()) return "   " + std::string(1, factor_letter(f));
    return "   " + right(std::to_string(f), 2);
}

// Fills the sheet for the current run order; the columns in use.
int build_design_sheet() {
    DesignSheet& t = design_sheet();
    const DesignSpec& s = design_spec();
    const RsmDesignMatrix& m = rsm_design_matrix();
    const bool a = rsm_summary_analysing();
    // n is both the number of rows filled and the stride of the arrays. The caller declares s.runs
    // rows to the scrollsheet, so the two agree as long as runs does not exceed kMaxRsmRuns.
    const int n = std::min<int>(s.runs, kMaxRsmRuns);
    const int columns = factor_columns() + rsm_summary_state().extra_columns;
    // With n = 20, row 3 of column 2 starts at (2 * 20 + 3) * 8 = 344.
    auto cell = [&](int r, int c) { return t.texts + (size_t(c) * size_t(n) + size_t(r)) * kText; };
    open_progress_bar(int32_t(n) * columns);
    int32_t filled = 0;
    // Rows are numbered by their place in the current order, not by the run's index in the design
    // matrix.
    for (int r = 0; r < n; ++r) set_text(t.row_labels[r], kRowLabel, right(std::to_string(r + 1), 3));
    int c = 0;
    if (block_column()) {
        t.flags[c] = -3;
        set_text(t.labels_first[c], kText, "");
        set_text(t.labels_second[c], kText,
                 a && s.blocking > 0 ? std::string(design_work()->names[s.blocking - 1], 8) : " Block  ");
        for (int r = 0; r < n; ++r) {
            // run_order holds run numbers from 1, while block and levels count runs from 0. The
            // factor and response columns use the same mapping, so a row stays one run across the
            // sheet.
            t.numbers[c * n + r] = float(m.block[m.run_order[r] - 1]);
            set_text(cell(r, c), kText, "");
            advance_progress_bar(++filled);
        }
        ++c;
    }
    for (int f = 1; f <= s.factors; ++f, ++c) {
        // Columns whose content is in the texts carry -100. Factor levels are texts when
        // analysing, because they may be value labels, and plain numbers when designing.
        t.flags[c] = int8_t(a ? -100 : 0);
        set_text(t.labels_first[c], kText, "");
        set_text(t.labels_second[c], kText, factor_heading(f));
        for (int r = 0; r < n; ++r) {
            const float level = m.levels[f][m.run_order[r] - 1];
            t.numbers[c * n + r] = level;
            set_text(cell(r, c), kText, a ? analysed_level(level, f) : "");
            advance_progress_bar(++filled);
        }
    }
    // c carries on after the factors, so this loop fills exactly the extra columns. When analysing
    // they show the response; when designing they are blank columns headed " DV: 1", " DV: 2" and
    // so on.
    for (int e = 1; c < columns; ++e, ++c) {
        t.flags[c] = int8_t(a ? 0 : -100);
        set_text(t.labels_first[c], kText, "");
        set_text(t.labels_second[c], kText,
                 !a ? " DV:" + right(std::to_string(e), 2)
                    : s.dependent > 0 ? std::string(design_work()->names[s.dependent - 1], 8) : "");
        for (int r = 0; r < n; ++r) {
            // The zero of a design column is a filler: its flag of -100 goes with the blank text
            // set in the next statement.
            t.numbers[c * n + r] = a ? m.levels[0][m.run_order[r] - 1] : 0.0f;
            set_text(cell(r, c), kText, "");
            advance_progress_bar(++filled);
        }
    }
    finish_progress_bar();
    return columns;
}

// The options box: 1 letters/numbers, 2 blank columns, 3 run order; 0 Esc.
int rsm_display_options(bool letters, int16_t state, int blocks) {
    // Offers the step that follows from the present state. The wording has to agree with
    // next_run_order_state, which makes the actual change in apply_option.
    const char* order = state == kStandardOrder                    ? "o - randomized Order"
                        : state == kRandomOrder && blocks > 1 ? "o - randomize blOcks"
                                                              : "o - standard Order";
    // The capitals show what the choice brings: with letters on display the item reads
    // NUMBERS/Letters.
    const std::vector<uint8_t> d = make_menu_descriptor(
        2, 1, {3}, {3}, {letters ? "l - NUMBERS/Letters" : "l - LETTERS/numbers", "a - Add blank columns", order});
    return choose_in_box(d, 3, 1, 1, 25, 5);
}

void ask_blank_columns() {
    RsmSummaryState& st = rsm_summary_state();
    // Five factors and a block column leave 50 - 6 = 44.
    const int16_t most = int16_t(kSheetColumns - factor_columns());
    open_box(15, 1, 80, 4, 1);
    constexpr const char* kPrompt = "Enter the number of blank columns to be added to the scrollsheet:";
    write_text_at(16, 3, int(std::strlen(kPrompt)), kPrompt);
    // Proposes at least 1 even when no columns were added so far. The inner maximum keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    int16_t count = int16_t(std::clamp<int>(st.extra_columns, 1, std::max<int>(most, 1)));
    for (;;) {
        int16_t cursor = 1, end = 4, entered = count;
        float real = 0;
        const NumberField field{16, 69, 4, 0, 0, 0, 0, 16, 74, 0};
        // Any nonzero result leaves extra_columns as it was. An entry outside 0 to most starts the
        // loop again with the original proposal, and 0 is accepted and removes the added columns.
        if (enter_number_in_range(field, cursor, end, real, entered) != 0) break;
        if (check_number_range(16, 74, entered, 0, most) != 0) continue;
        st.extra_columns = entered;
        break;
    }
    pop_window();
}

void apply_option(int choice) {
    RsmSummaryState& st = rsm_summary_state();
    if (choice == 1) {
        // The flag is shared with the generator sheets and with rsm_factor_mark, so the change
        // also shows in the column names of a model built later.
        sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    } else if (choice == 2) {
        ask_blank_columns();
    } else if (choice == 3) {
        // The star portion counts as a block here, as it does in the block numbers of the runs.
        const int blocks = rsm_blocks_with_star();
        RsmDesignMatrix& m = rsm_design_matrix();
        // The new state is stored first, since order_runs builds the order from it. The levels are
        // not passed along: the sheet reaches them through run_order, so the design matrix keeps
        // its sequence.
        st.run_order_state = next_run_order_state(st.run_order_state, blocks);
        order_runs(st.run_order_state, m.run_order, m.block, blocks, design_spec().runs);
    }
}

int design_title(char* title62) {
    const RsmSummaryState& st = rsm_summary_state();
    // The returned width goes into title_width, which both sheets hold at 32 or more.
    return rsm_design_title(title62, design_spec().factors, st.generators, design_spec().rsm_order);
}

void refuse(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

// One column of generator words, rows labelled as given: as letters, or the decimal words.
void generator_sheet(const char* title, const char* heading, const char* caption,
                     const int32_t* words, int count, int first_label, bool labels_are_factors) {
    // Redraws in a loop until the scrollsheet returns 1, and F1 switches between letters and
    // decimal words on the way. The local layout has two rows, so count must not exceed 2; both
    // callers keep to that.
    DesignWorkArea& area = *design_work();
    struct Texts {
        char row_labels[2][8];
        char heading_first[1][8];
        char heading_second[1][8];
        int8_t flags[1];
        char cells[2][8];
    };
    // These texts lie in the design work area rather than in storage of their own, so whatever was
    // laid out there before is overwritten.
    Texts& t = text_layout<Texts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    set_row_caption(caption);
    int16_t row = 1, column = 1;
    for (;;) {
        const bool letters = sheet_toggle_flag() != 0;
        for (int i = 0; i < count; ++i) {
            const int label = first_label + i;
            // For generated factors the label follows the letters toggle like the cells do; block
            // generators keep their number in either form.
            set_text(t.row_labels[i], 8,
                     labels_are_factors && letters ? "    " + std::string(1, factor_letter(label))
                                                   : right(std::to_string(label), 5));
            EffectList list;
            split_effect_word(words[i], list);
            // The buffer is read back as exactly 8 characters below, so a terminating zero is not
            // relied on.
            char text[8];
            effect_text(list, true, text, 8);
            set_text(t.cells[i], 8, letters ? std::string(text, 8) : right(std::to_string(words[i]), 8));
            numbers[i] = 0.0f;
        }
        t.flags[0] = -100;
        set_text(t.heading_first[0], 8, "");
        set_text(t.heading_second[0], 8, heading);
        SheetTextBlock& titles = sheet_text_block();
        set_title_line(1, title);
        const int width = design_title(titles.titles[1]);
        set_title_line(3, letters_numbers_line(letters));
        ScrollSheetCall call;
        call.numbers = numbers.data();
        call.texts = &t.cells[0][0];
        call.column_flags = t.flags;
        call.labels_first = t.heading_first[0];
        call.labels_second = t.heading_second[0];
        call.row_labels = &t.row_labels[0][0];
        call.titles = &titles.titles[0][0];
        call.rows_declared = call.rows_used = int16_t(count);
        call.columns_declared = call.columns_used = 1;
        call.rows_to_show = 16;
        call.columns_to_show = 1;
        call.row_label_width = 10;
        call.column_width = 10;
        call.title_width = int16_t(std::max(width, 32));
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = 8;
        call.column_label_length = 8;
        call.options = kSheetFunctionKeys | kSheetFlagFormats | kSheetNoShow | kSheetNoGraph;
        call.key_hint = hint_letters_numbers;
        // The cursor goes in here and is read back after the call, so that switching the display
        // does not send the user back to the first cell.
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return;
        row = call.row;
        // The column can come back with a negative sign; its absolute value is the position to
        // return to.
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out == host::kScanF1) sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    }
}

}  // namespace

void show_rsm_design_sheet() {
    // Each turn of the loop rebuilds the sheet, because an option may have changed the headings,
    // the number of columns or the run order. The loop ends when the scrollsheet returns 1.
    DesignSheet& t = design_sheet();
    const DesignSpec& s = design_spec();
    const bool a = rsm_summary_analysing();
    set_row_caption("Run");
    int16_t row = 1, column = 1;
    for (;;) {
        const int columns = build_design_sheet();
        SheetTextBlock& titles = sheet_text_block();
        set_title_line(1, "Design Summary");
        const int width = design_title(titles.titles[1]);
        set_title_line(3, a ? "" : letters_numbers_line(sheet_toggle_flag() != 0));
        ScrollSheetCall call;
        call.numbers = t.numbers;
        call.texts = t.texts;
        call.column_flags = t.flags;
        call.labels_first = &t.labels_first[0][0];
        call.labels_second = &t.labels_second[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.titles = &titles.titles[0][0];
        call.rows_declared = call.rows_used = s.runs;
        call.columns_declared = kSheetColumns;
        call.columns_used = int16_t(columns);
        call.rows_to_show = 16;
        call.columns_to_show = 6;
        call.row_label_width = 10;
        call.column_width = 10;
        call.title_width = int16_t(std::max(width, 32));
        call.heading_mode = 1;
        call.row_label_length = kRowLabel;
        call.text_length = kText;
        call.column_label_length = kText;
        // Function keys are enabled for a generated design but not when analysing, where the sheet
        // has no display options.
        call.options = uint16_t(kSheetFlagFormats | kSheetNoShow | (a ? 0 : kSheetFunctionKeys));
        call.key_hint = a ? nullptr : hint_options;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return;
        row = call.row;
        column = int16_t(std::abs(int(call.column)));
        // Any other key that leaves the sheet simply shows it again at the same place.
        if (a || call.key_out != host::kScanF1) continue;
        const RsmSummaryState& st = rsm_summary_state();
        apply_option(rsm_display_options(sheet_toggle_flag() != 0, st.run_order_state, rsm_blocks_with_star()));
    }
}

bool show_rsm_fraction_generators() {
    const RsmSummaryState& st = rsm_summary_state();
    // A fraction of 1 is the full design, which has no generators. False tells the caller that no
    // sheet was shown.
    if (st.fraction <= 1) {
        refuse(" No fractional design was specified ");
        return false;
    }
    // The generated factors are the last p: with 6 factors and 2 generators the rows are labelled
    // 5 and 6. The limit of 2 matches the rows generator_sheet can hold.
    const int k = design_spec().factors, p = std::min<int>(st.generators, 2);
    // The fraction generators start at slot 2 of generator_words, after the two slots read for the
    // blocks.
    generator_sheet("Fractional Design Generators", " Alias  ", "Factor",
                    rsm_design_matrix().generator_words + 2, p, k - p + 1, true);
    return true;
}

bool show_rsm_block_generators() {
    const int b = design_spec().blocks;
    if (b < 2) {
        refuse(" There is no blocking in this design ");
        return false;
    }
    // Four blocks come from two generator words, two blocks from one.
    generator_sheet("Blocking Generators", "Generat.", "Block", rsm_design_matrix().generator_words,
                    b == 4 ? 2 : 1, 1, false);
    return true;
}

}  // namespace design
