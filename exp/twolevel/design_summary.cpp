// The two-level DESIGN SUMMARY: generation and matching on entry, the key figures on the
// screen and in the report, the action menu and the results submenu of analysis mode.
#include "exp/twolevel/design_summary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/twolevel/design_generator.h"
#include "exp/twolevel/design_saving.h"
#include "exp/twolevel/sheet_texts.h"
#include "exp/twolevel/summary_actions.h"
#include "exp/twolevel/twolevel_analysis.h"
#include "exp/twolevel/twolevel_work.h"
#include "host/key_words.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// The six actions take rows 14 to 19. The results box also starts on row 14, its three items on
// rows 15 to 17, and the message row lies below both.
constexpr int kMenuRow = 14;
constexpr int kMenuColumn = 6;
constexpr int kMessageRow = 21;
constexpr int kValueColumn = 49;
constexpr int kResultsColumn = 29;
// Characters that draw as arrows in the PC's code page 437, used only in the hint texts. The keys
// themselves are compared with the host scan codes.
constexpr char kRightArrow = 0x1A;
constexpr char kLeftArrow = 0x1B;

// Positions in action_menu counted from 1; the order there and the cases in run_action must change
// together. Item 2 saves the design or opens the results, depending on the mode.
enum SummaryItem : uint8_t {
    kItemDesign = 1,
    kItemSaveOrResults = 2,
    kItemAliases = 3,
    kItemAliasMatrix = 4,
    kItemFraction = 5,
    kItemBlocks = 6,
};

bool analysing() { return design_spec().mode == kModeAnalyse; }

// Handed out by reference because column_menu_step moves it. It outlives a call of the summary, so
// enter_summary puts it back to the first item.
uint8_t& current_item() {
    static uint8_t item = kItemDesign;
    return item;
}

// Built anew on each call because the text and hot letter of item 2 depend on the mode.
std::vector<uint8_t> action_menu() {
    return make_menu_descriptor(
        kMenuRow, 1, {kMenuColumn}, {6},
        {"d - Display/print design", analysing() ? "r - Results" : "s - Save design",
         "a - Aliases of all main effects and two-way interactions", "m - alias Matrix",
         "f - generators of Fractional design", "b - generators of Blocking variable"});
}

// Shared by the passive box and the live submenu so that both show the same lines. The order must
// match the option numbers of results_option, since the submenu passes its item position to the
// analysis.
const std::vector<std::string>& results_items() {
    static const std::vector<std::string> items = {"e - main Effects & interactions",
                                                   "p - normal Probability plot",
                                                   "v - analysis of Variance"};
    return items;
}

// Aligns to the right by padding; a number wider than the field is returned whole.
std::string number_text(int value, int width) {
    std::string s = std::to_string(value);
    return s.size() >= size_t(width) ? s : std::string(size_t(width) - s.size(), ' ') + s;
}

std::string replications_text() {
    const TwoLevelParameters& p = twolevel_parameters();
    // A fraction run once is described by its size: with p = 2 the text is " 1/4 fractional
    // factorial ", from 1 << 2. Full designs and repeated fractions show the plain count.
    if (p.replicates < 2 && p.p >= 1)
        return " 1/" + std::to_string(1 << p.p) + " fractional factorial ";
    return number_text(p.replicates, 4);
}

// The lines of the key figures: label and value, as the screen and the report show them.
struct FigureLine {
    // Holds only a pointer, so a label must be a string literal or something else that outlives
    // the line; the value owns its text.
    const char* label;
    std::string value;
};
std::vector<FigureLine> figure_lines() {
    const TwoLevelParameters& p = twolevel_parameters();
    return {{"Number of factors (independent variables):", number_text(p.k, 4)},
            {"Number of runs (cases, experiments): ", number_text(p.runs, 4)},
            {"Number of blocks: ", number_text(p.blocks, 4)},
            {"Number of replications:", replications_text()}};
}

// The buffer must hold kTitleWidth characters. Callers write the title by the returned length.
int design_title_line(char* title) {
    const TwoLevelParameters& p = twolevel_parameters();
    return twolevel_design_title(title, p.k, p.p, p.resolution, p.standard != 0);
}

// Clears the screen and the windows too, so no box may be expected to survive it. The summary loop
// calls it on each pass to wipe whatever the last action left behind.
void draw_summary_screen() {
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, 22, 1);
    const uint8_t* f = frame_style(1);
    // The tee characters join the two rules to the frame's sides. The key figures stand between
    // them on rows 7 to 10.
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 3, 1, 80);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 12, 1, 80);
    set_colour_bar();
    const std::string heading =
        std::string(analysing() ? "Analysis " : "Design ") + "of an Experiment with Two-Level Factors";
    write_text_at(2, 3, int(heading.size()), heading.c_str());
    set_colour_normal();
    write_text_at(5, 6, 15, "DESIGN SUMMARY:");
    char title[kTitleWidth];
    const int n = design_title_line(title);
    set_colour_field();
    write_text_at(5, 23, n, title);
    set_colour_normal();
    int row = 7;
    for (const FigureLine& line : figure_lines()) {
        write_text_at(row, 6, int(std::strlen(line.label)), line.label);
        set_colour_field();
        write_text_at(row, kValueColumn, int(line.value.size()), line.value.c_str());
        set_colour_normal();
        ++row;
    }
}

void print_summary() {
    const auto& s = session_block();
    // Nothing is printed unless output is on, the report style is at least short and the output is
    // open. The test comes before the note is drawn, so no note flashes up for nothing.
    if (s.output_device == kOutputOff || s.report_style < kStyleShort || !output_is_open()) return;
    // The note is not taken down here; the redraw at the top of the summary loop removes it.
    draw_window(19, 30, 17, 3, 1);
    set_colour_window();
    write_text_at(20, 31, 14, " Printing ... ");
    set_colour_normal();
    print_data_file_line();
    const std::string heading =
        std::string(analysing() ? "ANALYSIS " : "DESIGN ") + "OF AN EXPERIMENT WITH TWO-LEVEL FACTORS";
    put_output_text(1, int16_t(heading.size()), heading.c_str());
    emit_output_line();
    emit_output_line();
    char title[kTitleWidth];
    const int n = design_title_line(title);
    put_output_text(1, 15, "DESIGN SUMMARY:");
    put_output_text(18, int16_t(n), title);
    emit_output_line();
    for (const FigureLine& line : figure_lines()) {
        put_output_text(1, int16_t(std::strlen(line.label)), line.label);
        // Labels start in column 1 here and in column 6 on the screen, so the value moves left by
        // the same 5, from 49 to 44. The longest label has 42 characters and still leaves a blank
        // before the value.
        put_output_text(kValueColumn - 5, int16_t(line.value.size()), line.value.c_str());
        emit_output_line();
    }
    emit_output_line();
}

void show_message_row(bool results_hint) {
    // The row is cleared first because the two hints differ in length and the end of the longer
    // one would stay visible. The frame's sides are left alone.
    clear_cells(kMessageRow, 2, 78);
    set_colour_bar();
    std::string text = " Select output or <Esc> ";
    if (results_hint) text = " Select output or <Esc>; or press " + std::string(1, kRightArrow) + " ";
    write_text_at(kMessageRow, kMenuColumn, int(text.size()), text.c_str());
    set_colour_normal();
}

// The results items beside the menu while r is the current item: dim, no hot letters.
void show_results_box() {
    // Opens a window that the summary loop pops as soon as a key has been read.
    open_box(kMenuRow, kResultsColumn, 35, 5, 1);
    for (size_t i = 0; i < results_items().size(); ++i)
        write_text_at(kMenuRow + 1 + int(i), kResultsColumn + 2, int(results_items()[i].size()),
                      results_items()[i].c_str());
}

// The summary's items without their hot letters while the results submenu runs.
void dim_action_items() {
    const std::vector<uint8_t> d = action_menu();
    // The descriptor reads from the vector's memory, so d must live as long as m.
    MenuDescriptor m(d.data());
    for (int k = 1; k <= m.items(); ++k)
        write_text_at(kMenuRow + k - 1, kMenuColumn, m.item_length(k), m.item_text(k));
}

void run_analysis(int option) {
    const TwoLevelParameters& p = twolevel_parameters();
    // The title goes into the first line of the shared sheet titles, and its width is passed on
    // with the option.
    const int width = twolevel_design_title(sheet_text_block().titles[0], p.k, p.p, p.resolution,
                                            p.standard != 0);
    twolevel_analysis(option, width, p.resolution);
}

// Expects a lower-case letter. The numbers follow the order of results_items, and 0 means the key
// is not a results key.
int results_option(uint16_t key) { return key == 'e' ? 1 : key == 'p' ? 2 : key == 'v' ? 3 : 0; }

}  // namespace

bool is_results_key(uint16_t key) { return results_option(key) != 0; }

// The results submenu of analysis mode, entered with a results key or the right arrow (0).
void twolevel_results_menu(uint16_t initial_key) {
    // Remembers the last results item, so reopening the submenu starts where the user left it.
    static uint8_t item = 1;
    const std::vector<uint8_t> d = make_menu_descriptor(kMenuRow + 1, 1, {kResultsColumn + 2}, {3}, results_items());
    // A letter typed in the summary runs its analysis at once, with no submenu drawn. Callers pass
    // 0 or a key that is_results_key accepts; any other key would reach the analysis as option 0.
    if (initial_key != 0) {
        run_analysis(results_option(initial_key));
        return;
    }
    dim_action_items();
    open_box(kMenuRow, kResultsColumn, 35, 5, 1);
    clear_cells(kMessageRow, 2, 78);
    set_colour_bar();
    const std::string text = " Select output or <esc>; or press " + std::string(1, kLeftArrow) + " ";
    write_text_at(kMessageRow, kMenuColumn, int(text.size()), text.c_str());
    set_colour_normal();
    for (;;) {
        column_menu_step(d, 3, item, 1, 0, 0);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2 || (kind == 1 && key == host::kScanLeft)) break;
        if (kind == 1) {
            column_menu_step(d, 3, item, 0, 1, key);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        // Enter and space take the current item. For a letter column_menu_step has to run first,
        // because it moves item to the match that run_analysis then reads.
        if (key == 13 || key == ' ' || column_menu_step(d, 3, item, 0, 0, letter) == kMenuHandled) {
            // The box is popped before the analysis starts, so the window stack is back to the
            // caller's depth. Control then returns to the summary, which redraws its screen.
            pop_window();
            run_analysis(item);
            return;
        }
    }
    pop_window();
}

// One state for the whole program: the sheet's options change it, and saving reads the extra
// columns from it.
SummaryDisplay& summary_display() {
    static SummaryDisplay display;
    return display;
}

// Null in design mode or without independent variables, which callers use as the sign to fall back
// on letters or numbers. The static buffer is refilled on each call, and its 8-character names
// have no terminating null. Only the first count entries are set, with blanks for a variable
// number out of range.
const char (*factor_variable_names())[8] {
    static char names[kMaxFactors][8];
    const int count = design_case_block().independent_count;
    if (!analysing() || count < 1) return nullptr;
    const DesignWorkArea& area = *design_work();
    for (int i = 0; i < count && i < kMaxFactors; ++i) {
        const int v = area.list1[i];
        if (v >= 1 && v <= kMaxVariables) std::memcpy(names[i], area.names[v - 1], 8);
        else std::memset(names[i], ' ', 8);
    }
    return names;
}

namespace {

// Generation and, in analysis mode, the data put into the design's order: false after a
// parameter error.
bool enter_summary() {
    SummaryDisplay& d = summary_display();
    d.run_order_state = 1;
    current_item() = kItemDesign;
    const DesignSpec& s = design_spec();
    TwoLevelParameters& p = twolevel_parameters();
    // Must come before the lines below, which use the k and blocks it leaves in p.
    if (generate_twolevel_design(s.blocks, s.factors, s.runs, p) != 0) return false;
    // The blank columns kept from an earlier design, as many as still fit the sheet.
    const int room = kMaxSheetColumns - p.k - (p.blocks > 1 ? 1 : 0);
    // An analysis has exactly one extra column, the response. design_extra is left untouched
    // there, so the count chosen for designs is not lost.
    d.extra_columns = int16_t(analysing() ? 1 : std::clamp<int>(d.design_extra, 0, room));
    if (analysing() && design_case_block().independent_count >= 1) {
        TwoLevelWork& w = twolevel_work();
        // Without a blocking variable all cases belong to block 1. This is filled in before the
        // cases are sorted.
        if (s.blocking <= 0)
            for (int i = 0; i < kMaxRuns; ++i) w.data_block[i] = 1;
        sort_cases_to_standard_order();
        // Only a warning: after a key the summary opens all the same.
        if (!p.standard) {
            warning_tone();
            constexpr const char* kText =
                "The design specified in the data file is not a standard 2**(k-p) design.";
            set_colour_highlight_reverse();
            write_text_at(15, 1, int(std::strlen(kText)), kText);
            set_colour_normal();
            wait_key_at_prompt(15, 80, 1);
        }
    }
    return true;
}

void run_action(uint8_t item) {
    const TwoLevelParameters& p = twolevel_parameters();
    switch (item) {
    case kItemDesign: show_design_sheet(); break;
    case kItemSaveOrResults:
        if (analysing()) {
            twolevel_results_menu(0);
        } else {
            show_saving_note(17, 3, 17);
            // save_design_file takes its arguments by reference, so it gets copies, and the
            // toggle, the display state and the design parameters stay as they are. Saved or
            // cancelled, the summary menu comes back.
            int16_t letters = sheet_toggle_flag(), extra = summary_display().extra_columns;
            int16_t k = p.k, fraction = p.p, family = kFamilyTwoLevel;
            save_design_file(letters, extra, k, fraction, family);
        }
        break;
    case kItemAliases: show_alias_table(); break;
    case kItemAliasMatrix: show_alias_matrix(); break;
    case kItemFraction: show_fraction_generators(); break;
    case kItemBlocks: show_block_generators(); break;
    default: break;
    }
}

}  // namespace

int twolevel_design_summary() {
    // A parameter error ends the summary before anything is drawn, with the same return value 1 as
    // leaving by Esc.
    if (!enter_summary()) return 1;
    draw_summary_screen();
    // Printed once on entry, outside the loop, so going back to the menu does not repeat the
    // report.
    print_summary();
    for (;;) {
        draw_summary_screen();
        const std::vector<uint8_t> d = action_menu();
        uint8_t& item = current_item();
        column_menu_step(d, 6, item, 1, 0, 0);
        const bool results = analysing() && item == kItemSaveOrResults;
        show_message_row(results);
        if (results) show_results_box();
        uint16_t key = 0;
        const int kind = read_key_code(key);
        // The box stands only while the key is awaited. Popping it before the key is looked at
        // leaves the stack balanced on every path below.
        if (results) pop_window();
        if (kind == 2) return 1;
        if (kind == 1) {
            if (results && key == host::kScanRight) twolevel_results_menu(0);
            else column_menu_step(d, 6, item, 0, 1, key);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        // The letters e, p and v work from any item in an analysis and are tested before the
        // menu's own. They clash with none of its hot letters d, r, a, m, f and b.
        if (analysing() && is_results_key(letter)) {
            twolevel_results_menu(letter);
            continue;
        }
        // item refers to current_item, so after a hot letter run_action gets the item that
        // column_menu_step has just selected; Enter and space skip that step and run the current
        // one.
        if (key == 13 || key == ' ' || column_menu_step(d, 6, item, 0, 0, letter) == kMenuHandled)
            run_action(item);
    }
}

}  // namespace design
