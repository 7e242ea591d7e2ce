// The ranked table of the Pareto analysis and its chart summary.
#include "qua/special/pareto/pareto_table.h"

#include <algorithm>
#include <cstring>

#include "host/key_words.h"
#include "modlib/core/data/case_names.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Ranks the tally's categories by value and derives from them a table of value, running total,
// percentage and cumulative percentage. The sort rearranges only the tally's order list;
// pareto_table then walks that list, labelling each row and accumulating the sums, and shows the
// finished table in a scroll sheet when the summary was asked for. The result is a single shared
// table that each call overwrites, and the chart reads it afterwards. The caller must have filled
// the order list first.
constexpr char kSorting[] = " Sorting ... ";

void fill_text(char* field, int length, const char* text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(length)));
}

// A zero byte counts as blank too, so an empty label is recognised whichever way it is padded.
bool all_blank(const char* text, int n) {
    for (int i = 0; i < n; ++i)
        if (text[i] != ' ' && text[i] != '\0') return false;
    return true;
}

bool raw_data() { return chart_options().pareto_input == kRawInput; }

// Names apply to aggregated data only, where each row is a case; rows of raw data are codes. Both
// the label width and the label text depend on this answer, so they must use the same test.
bool named_cases() {
    const auto& l = modlib::file_layout();
    return !raw_data() && l.has_case_names && l.case_name_size >= 1 && l.case_name_size <= 20;
}

void headings(ParetoTable& t) {
    const char* unit = raw_data() ? " Count  " : " Value  ";
    const char* first[kParetoColumns] = {"", " Cumul. ", "", " Cumul. "};
    const char* second[kParetoColumns] = {unit, unit, "Percent ", "Percent "};
    for (int c = 0; c < kParetoColumns; ++c) {
        fill_text(t.headings_first[c], 8, first[c]);
        fill_text(t.headings_second[c], 8, second[c]);
        // Counts and their running totals are whole numbers; the two percentage columns, and all
        // columns of aggregated data, keep format 0.
        t.display_codes[c] = raw_data() && c < 2 ? kWholeNumbers : 0;
    }
    char name[8];
    std::memcpy(name, variable_name(sample_statistics().measurement_variable), 8);
    modlib::squeeze_name(name);
    char line[kParetoTitleLength + 1];
    std::memset(line, ' ', sizeof line);
    std::memcpy(line, "Variable: ", 10);
    std::memcpy(line + 10, name, 8);
    fill_text(t.titles[0], kParetoTitleLength, "Pareto Chart & Analysis");
    std::memcpy(t.titles[1], line, kParetoTitleLength);
    fill_text(t.titles[2], kParetoTitleLength, "");
    auto& h = modlib::sheet_headings();
    std::memset(h.heading, ' ', sizeof h.heading);
    std::memcpy(h.heading[2], "Category", 8);
}

// Row r's label: a case's name, a code's value label, or the code (left-aligned for the
// chart's axis, right-aligned in five characters for the summary).
void row_label(ParetoTable& t, int r, int k, int16_t action) {
    char* label = t.label(r);
    std::memset(label, ' ', size_t(t.label_width));
    const ParetoTally& tally = pareto_tally();
    if (named_cases()) {
        char name[modlib::kCaseNameLength];
        // k is the category's place in the tally, not its rank r: the label goes to row r but is
        // looked up under k.
        modlib::read_case_name(tally.case_numbers[k - 1], name);
        std::memcpy(label, name, kParetoLabelChars);
        return;
    }
    const int32_t code = raw_data() ? sample_code_table().codes[k - 1] : tally.case_numbers[k - 1];
    if (raw_data()) {
        float value = float(code);
        char found[8];
        std::memset(found, ' ', sizeof found);
        // A value label is used only if the lookup succeeds and the text is not blank; otherwise
        // the code itself becomes the label.
        if (modlib::lookup_value_label(value, found, sample_statistics().measurement_variable, 0) == 0 &&
            !all_blank(found, 8)) {
            std::memcpy(label, found, sizeof found);
            return;
        }
    }
    char text[8];
    modlib::integer_text(code, 5, text);
    if (action == kParetoSummary) {
        // The code 42 becomes three blanks and 42, placed from the second character on, so that
        // the units of all rows line up.
        std::memcpy(label + 1, text, 5);
        return;
    }
    // For the chart the leading blanks are dropped, so 42 starts at the first character. The
    // search stops at the fifth character, so at least one is always copied.
    const char* digits = text;
    while (*digits == ' ' && digits < text + 4) ++digits;
    std::memcpy(label, digits, size_t(text + 5 - digits));
}

void show_summary(ParetoTable& t) {
    modlib::ScrollSheetCall call;
    call.numbers = t.cells;
    call.texts = &t.cell_texts[0][0];
    call.text_length = 8;
    call.column_flags = t.display_codes;
    call.labels_first = &t.headings_first[0][0];
    call.labels_second = &t.headings_second[0][0];
    call.row_labels = t.row_labels;
    call.titles = &t.titles[0][0];
    call.rows_declared = call.rows_used = t.rows;
    call.columns_declared = call.columns_used = call.columns_to_show = kParetoColumns;
    call.rows_to_show = 16;
    call.row_label_width = t.label_width;
    call.column_width = 8;
    call.title_width = 23;
    call.heading_mode = 1;
    call.output_device = &modlib::session_block().output_device;
    call.row_label_length = t.label_width;
    call.column_label_length = 8;
    call.row = call.column = 1;
    if (modlib::window_depth() > 1) modlib::pop_window();
    for (;;) {
        call.options = modlib::kSheetFlagFormats | modlib::kSheetDoubleCells;
        if (modlib::show_scrollsheet(call) == 1) break;
        // Any key other than F8 that does not end the sheet just shows it again.
        if (call.key_out != host::kScanF8) continue;
        // F8 toggles between two widths: 24 - 8 = 16 and 24 - 16 = 8. The text length follows the
        // column width.
        call.column_width = int16_t(24 - call.column_width);
        call.text_length = call.column_width;
    }
}

}  // namespace

ParetoTable& pareto_result_table() {
    static ParetoTable t;
    return t;
}

// Exchanges neighbours until a pass changes nothing, largest value first; the values stay in place
// and only their indices move. Values 3, 9, 5 turn the order 1, 2, 3 into 2, 3, 1. The comparison
// is strict, so equal values keep their previous order and the loop ends. A second call on a
// sorted list takes one pass.
void sort_pareto_order(ParetoTally& t) {
    const int n = t.categories;
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int r = 2; r <= n; ++r) {
            int16_t& a = t.order[r - 2];
            int16_t& b = t.order[r - 1];
            if (t.values[a - 1] < t.values[b - 1]) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
}

void pareto_table(int16_t action) {
    ParetoTable& t = pareto_result_table();
    ParetoTally& tally = pareto_tally();
    const int n = std::clamp<int>(tally.categories, 0, kParetoCategories);
    // The row count and label width are set before any row is filled, since row_label blanks its
    // label to that width.
    t.rows = int16_t(n);
    t.label_width = named_cases() ? kParetoLabelChars : 8;
    headings(t);
    // The sorting notice goes to the message row that the calling screen has set.
    const int row = chart_message_row();
    modlib::clear_cells(row, 6, 70);
    modlib::set_colour_bar();
    modlib::write_text_at(row, 6, int(sizeof kSorting - 1), kSorting);
    modlib::set_colour_normal();
    sort_pareto_order(tally);
    double total = 0, percent = 0;
    modlib::open_progress_bar(n);
    for (int r = 1; r <= n; ++r) {
        const int k = tally.order[r - 1];
        row_label(t, r, k, action);
        const double x = tally.values[k - 1];
        total += x;
        t.at(r, 1) = x;
        t.at(r, 2) = total;
        // Mean times count stands in for the grand total, which the running sum reaches only at
        // the last row. For the values 50, 30 and 20 it is 100, so the shares are 50, 30 and 20
        // and the cumulative column reads 50, 80, 100.
        t.at(r, 3) = x * 100.0 / (tally.mean * n);
        percent += t.at(r, 3);
        t.at(r, 4) = percent;
        modlib::advance_progress_bar(r);
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    modlib::reset_window_depth();
    if (action == kParetoSummary) show_summary(t);
}

}  // namespace qua
