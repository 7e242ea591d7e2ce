// The robust design summary: generation on entry, the screen, the printed summary and the
// action menu.
#include "exp/robust/robust_summary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/exp_main.h"
#include "exp/robust/array_generator.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_family.h"
#include "exp/robust/robust_texts.h"
#include "exp/robust/run_table.h"
#include "exp/twolevel/design_saving.h"
#include "exp/twolevel/sheet_texts.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Generates the chosen orthogonal array and runs the summary screen from which it is shown, saved
// or examined for aliases. On entry the catalogue's factor and run counts are set from the chosen
// entry and the generator fills the run table; after that the summary is drawn, printed if output
// allows, and a key loop starts the actions. The texts for screen, printout and sheet titles are
// built from the same catalogue entry, so they agree. Saving copies the run table, with its
// current run order, into the matrix the saver reads.
constexpr int kMenuRow = 12;
constexpr int kMenuColumn = 6;

enum SummaryItem : uint8_t { kItemDesign = 1, kItemSave = 2, kItemAliases = 3 };

std::string factors_word(int count) { return count == 1 ? "factor" : "factors"; }

std::string trimmed_name(int a) { return trimmed_text(array_name(a), 4); }

// Looked up anew at each call, so the texts follow the catalogue's current choice.
const ArrayEntry& chosen_entry() { return array_entry(orthogonal_array_catalog().chosen); }

std::string factors_line() {
    return "No. of factors: " + right_aligned(orthogonal_array_catalog().factors, 2) + "; " + robust_levels_text();
}

std::string runs_line() {
    return "Number of runs (cases, experiments): " + right_aligned(orthogonal_array_catalog().runs, 3);
}

const std::vector<uint8_t>& action_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        kMenuRow, 1, {kMenuColumn}, {3}, {"d - Display/print design", "s - Save design", "a - Alias structure"});
    return d;
}

// The item is the caller's variable: a step for a key can move it, and the loop then runs the
// action it names.
int16_t menu_step(uint8_t& item, uint8_t draw_only, uint8_t extended, uint16_t key) {
    return column_menu_step(action_menu(), 3, item, draw_only, extended, key);
}

void write_prompt(const char* text) {
    clear_cells(kSummaryPromptRow, 2, 78);
    set_colour_bar();
    write_text_at(kSummaryPromptRow, kMenuColumn, int(std::strlen(text)), text);
    set_colour_normal();
}

// Starts by clearing the screen and its windows, which also removes what a previous action left
// behind, such as the box drawn by save_design.
void draw_summary_screen() {
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, 17, 1);
    const uint8_t* f = frame_style(1);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 3, 1, 80);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 10, 1, 80);
    set_colour_bar();
    constexpr const char* kHeading = "Design of a Robust Design Experiment ";
    write_text_at(2, 6, int(std::strlen(kHeading)), kHeading);
    set_colour_normal();
    const SessionBlock& s = session_block();
    if (s.data_file_status == 3) {
        const std::string name = trimmed_text(s.data_file_name, 40).substr(0, 25);
        write_text_at(2, 55, int(name.size()), name.c_str());
    }
    write_text_at(5, 6, 15, "DESIGN SUMMARY:");
    const std::string array = "Orthogonal array " + trimmed_name(orthogonal_array_catalog().chosen);
    write_text_at(5, 23, int(array.size()), array.c_str());
    write_text_at(7, 6, 16, "No. of factors: ");
    // The number has its own colour, so the line is written in three pieces that join at columns
    // 22 and 24; their widths must be kept in step.
    set_colour_field();
    write_text_at(7, 22, 2, right_aligned(orthogonal_array_catalog().factors, 2).c_str());
    set_colour_normal();
    const std::string rest = "; " + robust_levels_text();
    write_text_at(7, 24, int(rest.size()), rest.c_str());
    const std::string runs = runs_line();
    write_text_at(8, 6, int(runs.size()), runs.c_str());
}

void print_line(const std::string& text) {
    put_output_text(1, int16_t(text.size()), text.c_str());
    emit_output_line();
}

void print_summary() {
    const SessionBlock& s = session_block();
    // Nothing is printed when output is off or not open, or in the brief report style; the screen
    // summary is shown all the same.
    if (s.output_device == kOutputOff || s.report_style == kStyleBrief || !output_is_open()) return;
    write_prompt(" Printing ... ");
    print_data_file_line();
    print_line(std::string("DESIGN ") + "OF A ROBUST DESIGN EXPERIMENT ");
    print_line("DESIGN SUMMARY: Orthogonal array " + trimmed_name(orthogonal_array_catalog().chosen));
    print_line(factors_line());
    print_line(runs_line());
    emit_output_line();
}

// The generated design where the saver reads it: every column in every run and the current
// run order.
void hand_design_to_saver() {
    ArrayDesignMatrix& m = array_design_matrix();
    const RobustRunTable& t = robust_run_table();
    // The full capacity is copied, not just the part the chosen array uses. The lengths are byte
    // counts, so they cover the runs as long as the elements are one byte wide.
    for (int f = 0; f < kMaxArrayColumns; ++f) std::memcpy(m.levels[f], t.run_level[f], kMaxArrayRuns);
    std::memcpy(m.run_order, t.run_order, kMaxArrayRuns);
}

void save_design() {
    draw_window(16, 1, 80, 4, 1);
    set_colour_window();
    constexpr const char* kFirst = "The design will be saved as displayed via option d.  To add blank columns ";
    constexpr const char* kSecond = "or randomize runs use option d.";
    write_text_at(17, 3, int(std::strlen(kFirst)), kFirst);
    write_text_at(18, 3, int(std::strlen(kSecond)), kSecond);
    set_colour_normal();
    // Has to precede the save call, so that the matrix holds the run order as last set through the
    // display option.
    hand_design_to_saver();
    // The settings are passed through local variables, so whatever the saver does with its
    // arguments, the display settings keep their values.
    int16_t letters = sheet_toggle_flag(), blanks = robust_display().blank_columns;
    int16_t unused1 = 0, unused2 = 0, family = kFamilyRobust;
    save_design_file(letters, blanks, unused1, unused2, family);
}

void run_action(uint8_t item) {
    if (item == kItemDesign) show_robust_design_sheet();
    else if (item == kItemSave) save_design();
    else if (item == kItemAliases) {
        char title[kTitleWidth];
        robust_title(title);
        // The title buffer is filled with blanks and has no terminating NUL, so it goes through a
        // string first. That temporary lives until the call returns, which keeps the pointer valid
        // during the display.
        show_robust_alias_sheets(trimmed_text(title, kTitleWidth).c_str());
    }
}

// Generation at the start of each summary: false after a generator error.
bool enter_summary() {
    OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    const ArrayEntry& e = chosen_entry();
    c.factors = e.max_factors;
    c.runs = e.runs;
    robust_display().order_mode = 1;
    return generate_orthogonal_array(kSummaryPromptRow) == 0;
}

}  // namespace

RobustDisplay& robust_display() {
    static RobustDisplay display;
    return display;
}

std::string robust_levels_text() {
    const ArrayEntry& e = chosen_entry();
    // A second count of zero marks an array whose factors all have the same number of levels;
    // otherwise the two groups are described one after the other.
    if (e.second_count == 0) return "all factors have " + right_aligned(e.first_levels, 3) + " levels";
    return right_aligned(e.first_count, 3) + factors_word(e.first_count) + " with " +
           right_aligned(e.first_levels, 3) + "levels; " + right_aligned(e.second_count, 3) +
           factors_word(e.second_count) + " with " + right_aligned(e.second_levels, 3) + "levels";
}

// Fills the buffer to kTitleWidth with blanks, cuts a longer text there and returns the length
// used. No NUL is written, so callers must work with the width or the length. The total number of
// factors is left out for arrays with two groups, whose text gives a count per group.
int robust_title(char* title62) {
    const ArrayEntry& e = chosen_entry();
    std::string text = trimmed_name(orthogonal_array_catalog().chosen) + ": ";
    if (e.second_count == 0) text += right_aligned(orthogonal_array_catalog().factors, 2) + "factors; ";
    text += robust_levels_text();
    std::memset(title62, ' ', kTitleWidth);
    const size_t n = std::min(text.size(), size_t(kTitleWidth));
    std::memcpy(title62, text.data(), n);
    return int(n);
}

// Runs the summary until it is left. The result is 1 both after a generator error, when no screen
// is drawn, and when the user leaves the menu, so a caller cannot tell the two apart by it.
int robust_design_summary() {
    if (!enter_summary()) return 1;
    // Drawn once before the loop so that the printing prompt appears on a finished screen.
    draw_summary_screen();
    print_summary();
    uint8_t item = kItemDesign;
    for (;;) {
        draw_summary_screen();
        menu_step(item, 1, 0, 0);
        write_prompt(" Select output or <Esc> ");
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) return 1;
        if (kind == 1) {
            // An extended key can move the current item but does not start an action; the next
            // pass redraws the menu with the item it left.
            menu_step(item, 0, 1, key);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        // Enter and space run the current item without a menu step, because the tests before it
        // already decide the condition. For other keys the step must choose an item by its letter,
        // in either case; a key that matches none leads just to a redraw.
        if (key == 13 || key == ' ' || menu_step(item, 0, 0, letter) == kMenuHandled) {
            write_prompt(" Computing ... ");
            run_action(item);
        }
    }
}

}  // namespace design
