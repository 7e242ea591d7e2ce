// The design sheet of the robust design summary (action d): one row per run in the current
// run order, the factor columns and the blank response columns, and the options box of F1
// (letters or numbers, blank columns, run order).
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "exp/blank_columns.h"
#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/robust/robust_summary.h"
#include "exp/robust/run_table.h"
#include "exp/twolevel/run_order.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Shows the array as a scrolling sheet and lets the user change how it is presented. Each turn of
// the loop rebuilds texts and numbers from the catalogue, the run table and the display settings,
// passes pointers to them to the scroll sheet, and then leaves, redisplays or opens the options
// box. A chosen option changes shared state and returns nothing, so the rebuild at the top of the
// loop is what makes it visible. Factor and blank columns together must stay within the 65 columns
// the buffers are sized for.
constexpr int kMostColumns = 65;  // factors and blank columns
constexpr int kText = 3;

// Laid over the design work area, not allocated. The texts are three-character fields without
// NULs, and the cells are packed by the actual run count, so their positions change with the
// array.
struct RobustSheetTexts {
    char labels_first[kMostColumns][kText];
    char labels_second[kMostColumns][kText];
    char row_labels[kMaxArrayRuns][kText];
    int8_t flags[kMostColumns];
    char cells[kMaxArrayRuns * kMostColumns * kText];
};

// Longer text is cut to three characters and shorter text is padded on the right with blanks.
void set_text(char* field, const std::string& text) {
    std::memset(field, ' ', kText);
    std::memcpy(field, text.data(), std::min(text.size(), size_t(kText)));
}

// Pads on the left, so 7 becomes two blanks and "7"; text of three or more characters comes back
// unchanged.
std::string right(const std::string& text) {
    return text.size() >= size_t(kText) ? text : std::string(size_t(kText) - text.size(), ' ') + text;
}

// Factor 1 is A, 26 is Z, 27 is AA and 31 is AE. With letters off the heading is the factor
// number.
std::string factor_heading(int f, bool letters) {
    if (!letters) return right(std::to_string(f));
    if (f <= 26) return right(std::string(1, char('A' + f - 1)));
    return right(std::string("A") + char('A' + f - 27));
}

// With 13 factors, 52 columns remain for responses.
int most_blank_columns() { return kMostColumns - orthogonal_array_catalog().factors; }

// The cells, headings and row labels; the number of columns.
int build_sheet(RobustSheetTexts& t, std::span<float> numbers) {
    const OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    const RobustRunTable& runs = robust_run_table();
    const int n = c.runs, k = c.factors;
    // The stored count may have been entered for an array with fewer factors, so it is limited
    // again here before it is used to index the buffers.
    const int blanks = std::clamp<int>(robust_display().blank_columns, 0, most_blank_columns());
    const bool letters = sheet_toggle_flag() != 0;
    // Cells run down one column before the next begins: with 9 runs, row 2 of column 1 (both from
    // 0) starts at (1*9+2)*3 = 33. The numbers use the same order without the factor 3.
    auto cell = [&](int row, int column) { return t.cells + (size_t(column) * n + size_t(row)) * kText; };
    for (int r = 0; r < n; ++r) set_text(t.row_labels[r], right(std::to_string(r + 1)));
    for (int f = 1; f <= k; ++f) {
        t.flags[f - 1] = -100;
        set_text(t.labels_first[f - 1], "");
        set_text(t.labels_second[f - 1], factor_heading(f, letters));
        for (int r = 0; r < n; ++r) {
            // The row label is the position in the sequence, while the level comes from the run
            // that the run order puts there; reordering therefore moves the levels and leaves the
            // labels at 1, 2, 3.
            const int level = run_level(f, runs.run_order[r]);
            numbers[(f - 1) * n + r] = float(level);
            // Blank, plus sign and a one-digit level fill the three characters exactly.
            set_text(cell(r, f - 1), " +" + std::to_string(level));
        }
    }
    // Response columns follow the factors directly: with 4 factors the first blank column is index
    // 4. Their numbers are zero and their texts blank.
    for (int e = 1; e <= blanks; ++e) {
        const int column = k + e - 1;
        t.flags[column] = -100;
        set_text(t.labels_first[column], "DV:");
        set_text(t.labels_second[column], right(std::to_string(e)));
        for (int r = 0; r < n; ++r) {
            numbers[column * n + r] = 0.0f;
            set_text(cell(r, column), "");
        }
    }
    return k + blanks;
}

// A choice other than 1 to 3 changes nothing, and the sheet is simply shown again.
void apply_option(int choice) {
    RobustDisplay& d = robust_display();
    if (choice == 1) {
        sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    } else if (choice == 2) {
        enter_blank_columns(d.blank_columns, most_blank_columns());
    } else if (choice == 3) {
        // Mode 1 becomes 2 and anything else becomes 1. The shared run order is rewritten at once,
        // so the next rebuild shows the new sequence.
        d.order_mode = int16_t(d.order_mode == 1 ? 2 : 1);
        order_array_runs(d.order_mode, robust_run_table().run_order, orthogonal_array_catalog().runs);
    }
}

}  // namespace

// Reorders in place. The runs are widened to 16 bits for order_runs and narrowed back afterwards,
// so run numbers must fit in a byte. Mode 2 asks for random order, any other mode for standard
// order.
void order_array_runs(int16_t mode, uint8_t* run_order, int runs) {
    int16_t order[kMaxRobustRuns];
    // Keeps the copy loops inside the local array.
    runs = std::clamp(runs, 0, kMaxRobustRuns);
    for (int i = 0; i < runs; ++i) order[i] = run_order[i];
    order_runs(mode == 2 ? kRandomOrder : kStandardOrder, order, nullptr, 1, runs);
    for (int i = 0; i < runs; ++i) run_order[i] = uint8_t(order[i]);
}

// The wording depends on the current setting, but the positions do not: apply_option relies on
// letters, blank columns and order being choices 1, 2 and 3.
int robust_display_options(bool letters, int16_t order_mode) {
    BoxMenu box;
    box.items = {letters ? "l - NUMBERS/Letters" : "l - LETTERS/numbers", "a - Add blank columns",
                 order_mode == 1 ? "o - randomized Order" : "o - standard Order"};
    return choose_in_box(box);
}

// Returns when the scroll sheet reports 1; any other result leads to another turn of the loop.
void show_robust_design_sheet() {
    DesignWorkArea& area = *design_work();
    RobustSheetTexts& t = text_layout<RobustSheetTexts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    const OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    set_row_caption("Run");
    int16_t row = 1, column = 1;
    for (;;) {
        const int columns = build_sheet(t, numbers);
        SheetTextBlock& titles = sheet_text_block();
        set_title_line(1, "Design Summary");
        // robust_title writes the second title line in place; its width is kept because the title
        // block must be as wide as the longer of that line and the third.
        const int width = robust_title(titles.titles[1]);
        const char* third = letters_numbers_line(sheet_toggle_flag() != 0);
        set_title_line(3, third);
        ScrollSheetCall call;
        call.numbers = numbers.data();
        call.texts = t.cells;
        call.column_flags = t.flags;
        call.labels_first = &t.labels_first[0][0];
        call.labels_second = &t.labels_second[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.titles = &titles.titles[0][0];
        call.rows_declared = c.runs;
        call.columns_declared = int16_t(columns);
        call.rows_used = c.runs;
        call.columns_used = int16_t(columns);
        call.rows_to_show = 16;
        call.columns_to_show = int16_t(columns);
        call.row_label_width = 5;
        call.column_width = kText + 1;
        call.title_width = int16_t(std::max<int>(width, int(std::strlen(third))));
        call.heading_mode = 1;
        call.row_label_length = kText;
        call.text_length = kText;
        call.column_label_length = kText;
        call.options = kSheetFunctionKeys | kSheetFlagFormats;
        call.key_hint = hint_options;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return;
        // The position is carried into the next call so that the view stays where the user left
        // it. The column's sign is dropped, since it is used as a plain column number.
        row = call.row;
        column = int16_t(std::abs(int(call.column)));
        // Keys other than F1 go straight back to the sheet without the options box.
        if (call.key_out != host::kScanF1) continue;
        apply_option(robust_display_options(sheet_toggle_flag() != 0, robust_display().order_mode));
    }
}

}  // namespace design
