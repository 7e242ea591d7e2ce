// The Latin DESIGN SUMMARY: generation on entry, the key figures on the screen and in the
// report, and the action menu with the results window of analysis mode.
#include "exp/latin/latin_summary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/exp_main.h"
#include "exp/latin/latin_results.h"
#include "exp/latin/latin_table.h"
#include "exp/latin/latin_work.h"
#include "exp/twolevel/design_saving.h"
#include "host/key_words.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// This row is shared by the key hint, the printing and computing messages and the results menu,
// and it is also the row requested for progress display.
constexpr int kHintRow = 17;
constexpr int kMenuRow = 13;
constexpr int kMenuColumn = 6;
constexpr char kRightArrow = 0x1A;

// The values are the positions in the action menu. Item 2 saves in generate mode and opens the
// results in analysis mode.
enum SummaryItem : uint8_t { kItemDesign = 1, kItemSaveOrResults = 2, kItemSquare = 3 };

bool analysing() { return design_spec().mode == kModeAnalyse; }

// The item is kept between passes of the summary loop, so the menu returns to the last one used;
// enter_summary sets it back to the first.
uint8_t& current_item() {
    static uint8_t item = kItemDesign;
    return item;
}

// Built anew on each call because the second entry depends on the mode; both of its texts are 15
// characters wide.
std::vector<uint8_t> action_menu() {
    return make_menu_descriptor(kMenuRow, 1, {kMenuColumn}, {3},
                                {"d - Display/print design by runs", analysing() ? "r - Results    " : "s - Save design",
                                 "l - display actual Latin square"});
}

int16_t menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    return column_menu_step(action_menu(), 3, current_item(), draw_only, extended, key);
}

// The name fields are blank-filled without a terminating zero, so the stored length must bound the
// copy.
std::string name_text(bool upper) {
    const LatinDesignName& name = latin_design_name(latin_square_counts().factors);
    return std::string(upper ? name.upper : name.mixed, size_t(name.length));
}

std::string square_text() {
    const int n = latin_square_table().order;
    return std::to_string(n) + " by " + std::to_string(n) + " " + name_text(false);
}

struct FigureLine {
    const char* label;
    int value;
};
// The screen and the report both take their lines from here, so they cannot differ. Order 5 gives
// 25 runs per replication and 5 levels.
std::vector<FigureLine> figure_lines() {
    const int n = latin_square_table().order;
    return {{"Number of factors (independent variables): ", latin_square_counts().factors},
            {"Number of runs (cases, experiments) per replication: ", n * n},
            {"Number of levels per factor: ", n}};
}

void draw_summary_screen() {
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, 18, 1);
    const uint8_t* f = frame_style(1);
    for (int row : {3, 11}) draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], row, 1, 80);
    set_colour_bar();
    const std::string heading = std::string(analysing() ? "Analysis " : "Design ") + "OF A " + name_text(true);
    write_text_at(2, 6, int(heading.size()), heading.c_str());
    set_colour_normal();
    const SessionBlock& s = session_block();
    // At most 24 characters fit from column 55 to 78, inside the frame; a negative length prints
    // nothing.
    write_text_at(2, 55, std::clamp<int>(s.short_title_length, 0, 24), s.short_title);
    write_text_at(5, 6, 15, "DESIGN SUMMARY:");
    const std::string square = square_text();
    set_colour_field();
    write_text_at(5, 23, int(square.size()), square.c_str());
    set_colour_normal();
    int row = 7;
    for (const FigureLine& line : figure_lines()) {
        const int n = int(std::strlen(line.label));
        write_text_at(row, 6, n, line.label);
        const std::string value = std::to_string(line.value);
        set_colour_field();
        write_text_at(row, 6 + n, int(value.size()), value.c_str());
        set_colour_normal();
        ++row;
    }
}

// The report gets the summary once per entry, although the loop in latin_square_summary calls this
// on every pass.
void print_summary() {
    const SessionBlock& s = session_block();
    LatinSummaryState& state = latin_summary_state();
    if (!state.first_display) return;
    // Cleared before the output tests, so a summary skipped because output was off is not printed
    // later in the same visit.
    state.first_display = false;
    if (s.output_device == kOutputOff || s.report_style == kStyleBrief || !output_is_open()) return;
    clear_cells(kHintRow, 2, 78);
    set_colour_bar();
    write_text_at(kHintRow, kMenuColumn, 14, " Printing ... ");
    set_colour_normal();
    print_data_file_line();
    const std::string heading = std::string(analysing() ? "ANALYSIS " : "DESIGN ") + "OF A " + name_text(true);
    put_output_text(1, int16_t(heading.size()), heading.c_str());
    emit_output_line();
    const std::string summary = "DESIGN SUMMARY:  " + square_text();
    put_output_text(1, int16_t(summary.size()), summary.c_str());
    emit_output_line();
    for (const FigureLine& line : figure_lines()) {
        const std::string text = line.label + std::to_string(line.value);
        put_output_text(1, int16_t(text.size()), text.c_str());
        emit_output_line();
    }
    skip_output_lines(1);
}

void show_hint(bool results) {
    clear_cells(kHintRow, 2, 78);
    set_colour_bar();
    std::string text = results ? " Select output or <Esc>; or press " + std::string(1, kRightArrow) + " "
                               : " Select output or <Esc> ";
    write_text_at(kHintRow, kMenuColumn, int(text.size()), text.c_str());
    set_colour_normal();
}

// The window is not removed here; the summary loop repaints the whole screen on its next pass.
void explain_saving() {
    draw_window(17, 2, 78, 4, 1);
    set_colour_window();
    constexpr const char* kFirst = "The design will be saved as displayed via option d.  To add blank columns";
    constexpr const char* kSecond = "or randomize runs use option d.";
    write_text_at(18, 4, int(std::strlen(kFirst)), kFirst);
    write_text_at(19, 4, int(std::strlen(kSecond)), kSecond);
    set_colour_normal();
}

void save_design() {
    explain_saving();
    // The saver gets local copies, so nothing it may write to them reaches the letter flag or the
    // summary state.
    int16_t letters = sheet_toggle_flag(), extra = latin_summary_state().extra_columns;
    int16_t unused1 = 0, unused2 = 0, family = kFamilyLatin;
    save_design_file(letters, extra, unused1, unused2, family);
}

// The results window and menu until the user leaves it; a letter typed on the summary is
// its first key.
void results(uint16_t letter) {
    // After a result was shown, the summary and its menu are redrawn and the results window opens
    // again, now without a first key. Only the exit without a result pops the window, since the
    // redraw clears the window stack itself.
    for (;;) {
        show_latin_results_window();
        uint8_t done = 0;
        latin_results_menu(letter, kHintRow, done);
        letter = 0;
        if (!done) {
            pop_window();
            return;
        }
        draw_summary_screen();
        menu_step(1, 0, 0);
    }
}

void run_action(uint8_t item) {
    clear_cells(kHintRow, 2, 78);
    set_colour_bar();
    write_text_at(kHintRow, kMenuColumn, 24, " Computing ...          ");
    set_colour_normal();
    // Items 2 and 3 have one meaning per mode, so the analysing tests must come before the plain
    // ones.
    if (item == kItemDesign) show_latin_design_sheet();
    else if (item == kItemSaveOrResults && analysing()) results(0);
    else if (item == kItemSaveOrResults) save_design();
    else if (item == kItemSquare && analysing()) show_latin_data_by_square();
    else if (item == kItemSquare) show_actual_latin_square();
}

void enter_summary() {
    LatinSummaryState& state = latin_summary_state();
    // Analysis starts with one dependent column; in generate mode the number of blank columns from
    // an earlier visit is kept.
    if (analysing()) state.extra_columns = 1;
    state.order_mode = 1;
    state.first_display = true;
    current_item() = kItemDesign;
    session_block().progress_rows_requested = kHintRow;
    // In analysis mode with at least one independent variable, the levels already in the work area
    // are kept; generating here would overwrite them with the stored squares.
    if (!analysing() || design_case_block().independent_count < 1) generate_latin_design();
}

}  // namespace

LatinSummaryState& latin_summary_state() {
    static LatinSummaryState state;
    return state;
}

// strchr also matches the terminating zero of the string, so key 0 has to be excluded first. The
// letter must already be in lower case.
bool is_latin_results_key(uint16_t key) { return key != 0 && std::strchr("mpv", key) != nullptr; }

// Factor 1 is the row, factor 2 the column, and each chosen square supplies one more factor. At
// order 3, row 2 and column 3 make run 6; square 1 gives level (1 + 2) % 3 + 1 = 1, so the run's
// levels are 2, 3, 1. The order and the chosen squares must be set before the call.
void generate_latin_design() {
    LatinSquareTable& t = latin_square_table();
    LatinSquareCounts& c = latin_square_counts();
    const int n = t.order, squares = generation_factors() - 2;
    // Writes the corrected number back: a count outside 3 to 5 was taken as 3, and the names and
    // figures read this field.
    c.factors = int16_t(squares + 2);
    TwoLevelWork& w = latin_work().design;
    open_progress_bar(n * n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const int r = (i - 1) * n + j;
            w.matrix[0][r - 1] = int8_t(i);
            w.matrix[1][r - 1] = int8_t(j);
            for (int m = 1; m <= squares; ++m)
                w.matrix[1 + m][r - 1] = int8_t(square_cell(n, t.chosen_squares[m - 1], i, j));
            // The run order starts as the standard order, run r at position r.
            w.run_order[r - 1] = int16_t(r);
            advance_progress_bar(r);
        }
    finish_progress_bar();
    c.runs = int16_t(n * n);
}

int latin_square_summary() {
    enter_summary();
    for (;;) {
        // Everything is repainted on each pass because the sheets, messages and windows of the
        // last action may still cover the screen.
        draw_summary_screen();
        print_summary();
        menu_step(1, 0, 0);
        // While the cursor is on the results item, its window is shown as a preview beside the
        // menu. It is popped as soon as a key arrives, because results() opens its own.
        const bool results_item = analysing() && current_item() == kItemSaveOrResults;
        show_hint(results_item);
        if (results_item) show_latin_results_window();
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (results_item) pop_window();
        if (kind == 2) return 1;
        if (kind == 1) {
            // The right arrow steps into the previewed window; other extended keys go to the menu.
            if (results_item && key == host::kScanRight) results(0);
            else menu_step(0, 1, key);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        // The results letters work from any menu item and are tested before the menu sees the key.
        if (analysing() && is_latin_results_key(letter)) {
            results(letter);
            continue;
        }
        // Enter and space run the current item without asking the menu; a letter runs an item only
        // if menu_step reports it as handled.
        if (key == 13 || key == ' ' || menu_step(0, 0, letter) == kMenuHandled) run_action(current_item());
    }
}

}  // namespace design
