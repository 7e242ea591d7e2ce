// The results menu of an analysed gage study: its summary, two tables and five plots.
#include <cstring>
#include <string>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "pro/box_menu.h"
#include "pro/gage/gage_procedure.h"
#include "pro/gage/gage_study.h"
#include "pro/gage/gage_tables.h"
#include "pro/gage/rr_plots.h"
#include "pro/letter_menu.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// Runs the results screen of an analysed study: a framed page with the study's main figures, a
// letter menu on it, and the tables and plots started from there. The loop in rr_results draws the
// page, waits for an item and passes its code to run_item, which calls the output; then the page
// is drawn anew. The item codes link the menu, the redrawing of the hot letters and the dispatch.
// Figures come from the shared study and cell records, so the analysis must have succeeded before.
enum Item : uint8_t { kItemDescriptives = 1, kItemAnova = 2, kItemCombined = 5, kItemOperators = 6,
                      kItemParts = 7, kItemBoxes = 8, kItemSummary = 9 };

constexpr int kMenuRow = 9;
constexpr int kFrameRows = 20;
constexpr int kMostChosenTrials = 25;
// Letters, codes and the texts in build_menu run in parallel, one entry a menu row, and must be
// changed together. Entries 3 and 4 have code 0 and no letter: they fall on rows 11 and 12, and
// row 12 carries the "PLOTS" heading.
const char kLetters[] = "da  copbr";
const uint8_t kCodes[9] = {kItemDescriptives, kItemAnova, 0, 0, kItemCombined, kItemOperators,
                           kItemParts, kItemBoxes, kItemSummary};
const char kOneTrial[] = " This plot not available when No. of trials = 1.";

void build_menu(LetterMenu& menu) {
    menu.build(kMenuRow, 1, 6,
               {"d - Descriptive stats (by operator & part)", "a - Analysis of variance (components of variance)",
                "", "", "c - Combined plot by operators & parts", "o - range/sigma chart by Operators",
                "p - range/sigma chart by Parts", "b - Box-and-whiskers plot",
                "r - Repeatability & reproducibility summary plot"},
               std::vector<uint8_t>(kCodes, kCodes + 9));
}

void show_label(int row, int column, const std::string& text) {
    set_colour_normal();
    write_text_at(row, column, int(text.size()), text.c_str());
}

void show_value(int row, int column, const std::string& text) {
    show_field_text(row, column, int(text.size()), text.c_str());
}

// "Operators (NAME): " and the count at the column; the column after it.
int show_factor(int column, const char* label, int variable, int count) {
    const std::string text = std::string(label) + " (" + variable_name(variable) + "): ";
    show_label(5, column, text);
    show_value(5, column + int(text.size()), integer_text(count, 5));
    return column;
}

void draw_screen(LetterMenu& menu) {
    const RRStudy& s = rr_study();
    const RRCellArray& c = rr_cells();
    session_block().progress_rows_requested = kRRResultsMessageRow;
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, kFrameRows, 1);
    draw_frame_separator(3);
    draw_frame_separator(6);
    set_colour_normal();
    show_label(2, 5, "Gage Repeatability and Reproducibility Results");
    const char* file = session_block().data_file_name;
    const int length = trimmed_length(file, 40) - 1;
    // The file name is set flush right inside the frame: 10 characters start at column 69 and end
    // at 78. A blank name is not shown.
    if (length > 0) show_label(2, 79 - length, std::string(file, size_t(length)));
    show_label(4, 5, "Variable: ");
    show_value(4, 15, variable_name(s.measure_variable));
    show_label(4, 29, "Mean: ");
    show_value(4, 35, real_text(float(c.grand_mean), 7));
    show_label(4, 46, "Std.Dev.: ");
    show_value(4, 56, real_text(float(c.sd), 7));
    show_label(4, 67, "N: ");
    show_value(4, 70, integer_text(c.filled, 5));
    show_factor(5, "Operators", s.operator_variable, s.operators);
    show_factor(33, "Parts", s.part_variable, s.parts);
    if (s.trial_chosen == 1) {
        show_factor(57, "Trials", s.trial_variable, s.trials);
    } else {
        show_label(5, 57, "Trials: ");
        show_value(5, 65, "1");
    }
    show_label(8, 28, "RESULTS");
    show_label(12, 28, "PLOTS");
    // A key holder of its own, so that a key still waiting in rr_results is not used up by drawing
    // the menu.
    PendingKey none;
    menu.run(none);
}

// Only the chosen item's hot letter stays marked while a box is open.
void redraw_rr_menu_letters(uint8_t chosen) {
    set_colour_normal();
    // The other letters are written over in the normal colour; rows with code 0 are left out
    // because they have no letter.
    for (int k = 0; k < 9; ++k)
        if (kCodes[k] != 0 && kCodes[k] != chosen) write_text_at(kMenuRow + k, 6, 1, kLetters + k);
}

// 0 with the chart type, 1 after Esc.
int choose_rr_chart_type(int16_t& type) {
    BoxMenu m;
    m.row = 13;
    m.column = 4;
    m.width = 26;
    m.height = 4;
    m.items = {"r - plot Range chart", "s - plot Sigma chart"};
    m.codes = {1, 2};
    const int chosen = choose_in_box(m);
    if (chosen == 0) return 1;
    // The box's item code becomes the chart type directly, so the codes 1 and 2 must stay equal to
    // the range and sigma chart constants. After Esc the caller's type is left unchanged.
    type = int16_t(chosen);
    return 0;
}

void control_chart(uint8_t item) {
    const RRStudy& s = rr_study();
    // Ranges and sigmas are formed from the repeated trials of a cell, and a single measurement
    // has no spread to plot.
    if (s.trials == 1) {
        beep_times(1);
        show_message_wait_key(int(sizeof kOneTrial - 1), kOneTrial);
        return;
    }
    show_message_row_text(kRRResultsMessageRow, " Select chart type ");
    // The sigma chart is preset: with more than 25 trials the user is not asked and this type is
    // plotted. Up to 25 the box offers both.
    int16_t type = kSigmaChart;
    if (s.trials <= kMostChosenTrials) {
        redraw_rr_menu_letters(item);
        if (choose_rr_chart_type(type) != 0) return;
    }
    rr_plots(type, item == kItemOperators ? kByOperators : kByParts);
}

void run_item(uint8_t item) {
    switch (item) {
    case kItemDescriptives: rr_descriptives(); break;
    case kItemAnova: rr_anova(); break;
    case kItemCombined: rr_plots(kSigmaChart, kCombinedPlot); break;
    case kItemOperators:
    case kItemParts: control_chart(item); break;
    case kItemBoxes: rr_plots(kSigmaChart, kBoxPlot); break;
    case kItemSummary: rr_summary_plot(); break;
    default: break;
    }
}

}  // namespace

int rr_results() {
    reset_window_depth();
    LetterMenu menu;
    build_menu(menu);
    menu.set_current(kItemDescriptives);
    const SessionBlock& session = session_block();
    bool first = true;
    PendingKey pending;
    for (;;) {
        draw_screen(menu);
        // The report header is printed once a visit, after the page is first drawn;
        // print_gage_header itself narrows this down to disk and printer.
        if (first && session.output_device != kOutputOff && session.report_style > kStyleBrief) {
            show_message_row_text(kRRResultsMessageRow, " Printing ... ");
            print_gage_header();
        }
        first = false;
        int item = 0;
        while (item == 0) {
            // The menu gets the first chance at a pending key. If it yields no item, a key is
            // read: Esc leaves, a key marked pending goes round to the menu again, and any other
            // result takes the current item.
            item = menu.run(pending);
            if (item != 0) break;
            show_message_row_text(kRRResultsMessageRow, " Select output or <Esc> ");
            const MenuKey key = read_menu_key(kMenuRow, pending);
            if (key == MenuKey::kEscape) return 1;
            if (key == MenuKey::kPending) continue;
            item = menu.current();
        }
        // The trailing blanks make this text at least as long as the prompt it replaces, so that
        // nothing of the prompt is left beside it.
        show_message_row_text(kRRResultsMessageRow, " Computing ...           ");
        run_item(uint8_t(item));
    }
}

}  // namespace process
