// The results window and menu of the Latin summary, and the analysed data as a square:
// the two factors that cross completely as its rows and columns, the others' levels in
// its cells.
#include "exp/latin/latin_results.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/latin/latin_summary.h"
#include "exp/latin/latin_table.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Lets the user pick an output of the analysis from a small window, and shows the analysed data as
// a scrolling square. show_latin_results_window draws the window and latin_results_menu works it,
// handing the choice to latin_anova. For the square, find_square_factors looks for two factors
// that cross completely, build_square_sheet fills the texts and titles, and
// show_latin_data_by_square displays them, building the sheet anew each time round. Order, factors
// and variable numbers come from the shared design records, which have to be set first.
constexpr int kWindowRow = 12;
constexpr int kWindowColumn = 29;
constexpr int kItemColumn = 32;
constexpr char kLeftArrow = 0x1B;

const std::vector<std::string>& results_items() {
    static const std::vector<std::string> items = {"m - Marginal means", "p - Plot of means", "v - analysis of Variance"};
    return items;
}

const std::vector<uint8_t>& results_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(kWindowRow + 1, 1, {kItemColumn}, {3}, results_items());
    return d;
}

int16_t results_step(uint8_t& item, uint8_t draw_only, uint8_t extended, uint16_t key) {
    return column_menu_step(results_menu(), 3, item, draw_only, extended, key);
}

int choice_of_letter(uint16_t letter) { return letter == 'm' ? 1 : letter == 'p' ? 2 : letter == 'v' ? 3 : 0; }

void show_result(int choice, uint8_t& done) {
    latin_title(sheet_text_block().titles[1]);
    latin_anova(int16_t(choice));
    done = 1;
}

// The name is copied out first, so that squeezing it leaves the one in the work area as it is. A
// valid variable gives exactly eight characters; a number out of range gives an empty string.
std::string squeezed_name(int variable) {
    if (variable < 1 || variable > kMaxVariables) return "";
    char name[8];
    std::memcpy(name, design_work()->names[variable - 1], 8);
    squeeze_name(name);
    return std::string(name, 8);
}

// The value label of a level of design variable f, else the level's number right-aligned.
std::string level_label(int f, int level) {
    float value = float(level);
    char label[8];
    if (lookup_value_label(value, label, design_work()->list1[f - 1], 0) == 0) return std::string(label, 8);
    // A level without a label is padded to eight characters, the width of a label: level 3 becomes
    // seven blanks and a 3.
    const std::string number = std::to_string(level);
    return std::string(8 - number.size(), ' ') + number;
}

void set_text(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

// Text tables of the sheet, eight characters to an entry and without terminators. cells is packed
// by the actual order n, not by kMaxOrder, one column after another.
struct SquareSheetTexts {
    char labels_first[kMaxOrder][8];
    char labels_second[kMaxOrder][8];
    char row_labels[kMaxOrder][8];
    int8_t flags[kMaxOrder];
    char cells[kMaxOrder * kMaxOrder * 8];
};

// With letters on, level 3 is C, c or 3 for the first, second or third nested factor; with letters
// off it is 3 for each of them. Adding 48 gives a digit for levels 0 to 9 only.
char nested_char(int level, int which) {
    if (!level_letters()) return char(level + 48);
    return which == 1 ? char(level + 64) : which == 2 ? char(level + 96) : char(level + 48);
}

// The sheet of the square with the other factors' levels in its cells; the title width.
int build_square_sheet(SquareSheetTexts& t, std::span<float> numbers, int row_factor, int column_factor) {
    const int n = latin_square_table().order, k = latin_square_counts().factors;
    std::memset(&t, ' ', sizeof t);
    for (int l = 1; l <= n; ++l) {
        set_text(t.row_labels[l - 1], 8, level_label(row_factor, l));
        set_text(t.labels_first[l - 1], 8, squeezed_name(design_work()->list1[column_factor - 1]));
        set_text(t.labels_second[l - 1], 8, level_label(column_factor, l));
        t.flags[l - 1] = -100;
    }
    std::string others;
    for (int r = 1; r <= n * n; ++r) {
        const int i = latin_level(row_factor, r), j = latin_level(column_factor, r);
        // A level outside the square has no cell, and its index would fall in another cell or
        // outside the table.
        if (i < 1 || i > n || j < 1 || j > n) continue;
        // Each column takes n cells: at n = 4, row 2 and column 3 give (2 * 4 + 1) * 8 = 72, and
        // numbers uses the same position, 9, without the factor of eight.
        char* cell = t.cells + (size_t(j - 1) * n + size_t(i - 1)) * 8;
        numbers[(j - 1) * n + (i - 1)] = 0.0f;
        int which = 0;
        for (int f = 1; f <= k; ++f) {
            if (f == row_factor || f == column_factor) continue;
            // With three factors a single one is nested and gets its full label. With more, each
            // takes one character from the left: level 2 of all three nested factors in a
            // five-factor square reads Bb2 with letters on.
            if (k == 3) set_text(cell, 8, level_label(f, latin_level(f, r)));
            else cell[which] = nested_char(latin_level(f, r), which + 1);
            ++which;
        }
    }
    for (int f = 1; f <= k; ++f)
        if (f != row_factor && f != column_factor) others += " " + squeezed_name(design_work()->list1[f - 1]);
    clear_title_lines();
    SheetTextBlock& titles = sheet_text_block();
    const int width = latin_title(titles.titles[0]);
    std::string second = std::string(k > 3 ? "Variables" : "Variable") + " Nested in Latin Square:" + others;
    set_title_line(2, second.c_str());
    collapse_blanks(titles.titles[1], kTitleWidth);
    set_row_caption(squeezed_name(design_work()->list1[row_factor - 1]).c_str());
    return std::max<int>(width, std::min<int>(int(second.size()), kTitleWidth));
}

}  // namespace

void show_latin_results_window() {
    open_box(kWindowRow, kWindowColumn, 30, 5, 1);
    for (size_t i = 0; i < results_items().size(); ++i) {
        const std::string& text = results_items()[i];
        // Row and column match those in results_menu, so the menu's items land on the texts
        // already in the box.
        write_hot_text_at(kWindowRow + 1 + int(i), kItemColumn, 1, int(text.size()), text.c_str());
    }
}

void latin_results_menu(uint16_t letter, int hint_row, uint8_t& done) {
    static uint8_t item = 1;
    done = 0;
    // A letter that names an item shows its result without waiting for a key; zero or another
    // letter opens the menu. item is static, so the menu starts at the last position next time.
    if (letter != 0 && choice_of_letter(letter) != 0) {
        item = uint8_t(choice_of_letter(letter));
        show_result(item, done);
        return;
    }
    clear_cells(hint_row, 2, 78);
    set_colour_bar();
    const std::string hint = " Select output or <esc>; or press " + std::string(1, kLeftArrow) + " ";
    write_text_at(hint_row, 6, int(hint.size()), hint.c_str());
    set_colour_normal();
    for (;;) {
        results_step(item, 1, 0, 0);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2 || (kind == 1 && key == host::kScanLeft)) return;
        if (kind == 1) {
            results_step(item, 0, 1, key);
            continue;
        }
        uint8_t lower = uint8_t(key);
        lower_case_char(lower, lower);
        // Enter and space take the current item and are tested first, so they do not reach the
        // menu as letters.
        if (key == 13 || key == ' ' || results_step(item, 0, 0, lower) == kMenuHandled) {
            show_result(item, done);
            return;
        }
    }
}

// Tries the pairs in order and takes the first whose table is full. There are n * n cases for n *
// n combinations, so a full table means each combination came exactly once, and a single repeat
// leaves a gap. Returns 1 with both factors untouched when no pair fits.
int find_square_factors(int& row_factor, int& column_factor) {
    const int n = latin_square_table().order, k = latin_square_counts().factors;
    open_progress_bar(k * (k + 1) / 2);
    int step = 0;
    for (int a = 1; a <= k; ++a)
        for (int b = a + 1; b <= k; ++b) {
            advance_progress_bar(++step);
            bool marked[kMaxOrder][kMaxOrder] = {};
            for (int r = 1; r <= n * n; ++r) {
                const int la = latin_level(a, r), lb = latin_level(b, r);
                if (la >= 1 && la <= kMaxOrder && lb >= 1 && lb <= kMaxOrder) marked[la - 1][lb - 1] = true;
            }
            bool full = true;
            for (int i = 0; i < n && full; ++i)
                for (int j = 0; j < n && full; ++j) full = marked[i][j];
            if (!full) continue;
            finish_progress_bar();
            row_factor = a;
            column_factor = b;
            return 0;
        }
    finish_progress_bar();
    return 1;
}

void show_latin_data_by_square() {
    int row_factor = 0, column_factor = 0;
    if (find_square_factors(row_factor, column_factor) != 0) {
        beep_times(1);
        constexpr const char* kText = " Not a standard design; Latin Square not avaiable. ";
        show_message_wait_key(int(std::strlen(kText)), kText);
        return;
    }
    DesignWorkArea& area = *design_work();
    SquareSheetTexts& t = text_layout<SquareSheetTexts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    const int n = latin_square_table().order;
    for (;;) {
        // Built inside the loop because F1 switches between letters and digits, and the nested
        // levels then have to be written again.
        const int width = build_square_sheet(t, numbers, row_factor, column_factor);
        ScrollSheetCall call;
        call.numbers = numbers.data();
        call.texts = t.cells;
        call.column_flags = t.flags;
        call.labels_first = &t.labels_first[0][0];
        call.labels_second = &t.labels_second[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.titles = &sheet_text_block().titles[0][0];
        call.rows_declared = call.rows_used = int16_t(n);
        call.columns_declared = call.columns_used = int16_t(n);
        call.rows_to_show = 16;
        // Nine characters of row label and seven columns of nine make 72 across; an order of 8 or
        // 9 has to be scrolled.
        call.columns_to_show = int16_t(std::min(n, 7));
        call.row_label_width = 9;
        call.column_width = 9;
        call.title_width = int16_t(width);
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = 8;
        call.column_label_length = 8;
        call.options = kSheetFunctionKeys | kSheetFlagFormats;
        call.key_hint = hint_latin_letters_numbers;
        if (show_scrollsheet(call) == 1) return;
        if (call.key_out == host::kScanF1) level_letters() = level_letters() ? 0 : 1;
    }
}

}  // namespace design
