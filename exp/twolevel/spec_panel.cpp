// The dialog loop of the two-level specification and its items: the mode, the factors,
// runs and blocks of a design, and the variables, the blocking variable and a design given
// by hand of an analysis.
#include "exp/twolevel/spec_panel.h"

#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/twolevel/case_reader.h"
#include "exp/twolevel/spec_panel_parts.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

constexpr const char* kNoDataFile =
    "To analyze data, first select a data file on previous menu (press <esc>)";
constexpr const char* kRunsPowerOfTwo = " number of runs must be 4, 8, 16, 32, 64, or 128 ";
constexpr const char* kBlocks124 = " number of blocks must be 1, 2, or 4 ";
constexpr const char* kTwoIndependents =
    " Select at least 2 indep. vars. (or use t-test instead).";
constexpr int kMaxIndependents = 11;

bool data_file_open() { return session_block().data_file_status == 3; }

void message(const char* text) {
    beep_times(1);
    show_message(int(std::strlen(text)), text);
}

// A whole number of `digits` characters at (row, column) until it lies in the range, the
// range message after the field; Esc keeps the value as it was. 0 accepted, 1 Esc.
int ask_number(int row, int column, int digits, int16_t& value, int16_t minimum,
               int16_t maximum) {
    return ask_whole_number({row, column, digits, row, column + digits + 2}, value, minimum, maximum);
}

bool one_two_or_four(int16_t blocks) { return blocks == 1 || blocks == 2 || blocks == 4; }

void ask_generation_item(uint8_t item) {
    DesignSpec& s = design_spec();
    if (item == kGenFactors) {
        ask_number(7, 64, 2, s.factors, 2, 11);
    } else if (item == kGenRuns) {
        for (int16_t runs = s.runs; ask_number(9, 64, 3, runs, 4, 128) == 0;) {
            if ((runs & (runs - 1)) == 0) {
                s.runs = runs;
                break;
            }
            message(kRunsPowerOfTwo);
        }
    } else if (item == kGenBlocks) {
        for (int16_t blocks = s.blocks; ask_number(11, 44, 2, blocks, 1, 4) == 0;) {
            if (one_two_or_four(blocks)) {
                s.blocks = blocks;
                break;
            }
            message(kBlocks124);
        }
    }
}

// The analysis of the cases just read: the messages, and after an error the variables
// cleared; the factors and runs from the reading otherwise.
void after_reading(bool after_blocking) {
    SpecPanelState& state = spec_panel_state();
    DesignSpec& s = design_spec();
    DesignCaseBlock& block = design_case_block();
    state.reading = read_twolevel_cases();
    state.cases_read = true;
    clear_rows(15, screen_rows() - 15);  // the computing box under the frame
    show_case_messages(state.reading, after_blocking);
    if (state.reading.error != kNoCaseError) {
        block.independent_count = 0;
        s.dependent = 0;
        state.cases_read = false;
        set_all_redraw_flags();
        return;
    }
    if (block.independent_count > 0) s.factors = block.independent_count;
    if (s.dependent > 0) s.runs = int16_t(block.valid_cases);
}

void choose_variables() {
    DesignSpec& s = design_spec();
    DesignCaseBlock& block = design_case_block();
    for (;;) {
        FactorChoice choice;
        const int result = select_factor_variables(kMaxIndependents, true, choice);
        set_all_redraw_flags();
        if (result != 0) {
            block.independent_count = 0;
            s.dependent = 0;
            return;
        }
        if (choice.factors == 1) {
            message(kTwoIndependents);
            continue;
        }
        block.independent_count = choice.factors;
        s.dependent = choice.dependent;
        break;
    }
    SpecPanelState& state = spec_panel_state();
    state.cases_read = false;
    if (s.dependent == 0) return;
    if (block.independent_count == 0) {
        state.analyse_item = kAnaDesign;
        return;
    }
    draw_spec_panel();
    show_computing_box(20, 20);
    after_reading(false);
}

void choose_blocking_variable() {
    DesignSpec& s = design_spec();
    if (ask_blocking_variable({8, 30, 3, 8, 35}, int16_t(screen_rows()), s.blocking) != 0) {
        s.blocking = 0;
        s.blocks = 1;
        set_all_redraw_flags();
        return;
    }
    draw_spec_panel();
    show_computing_box(20, 20);
    after_reading(true);
    set_all_redraw_flags();
}

void give_design_by_hand() {
    DesignSpec& s = design_spec();
    design_case_block().independent_count = 0;
    spec_panel_state().cases_read = false;
    draw_spec_panel();
    ask_number(11, 29, 2, s.factors, 1, 11);
    if (s.blocking <= 0) {
        for (int16_t blocks = s.blocks; ask_number(11, 51, 2, blocks, 1, 4) == 0;) {
            if (one_two_or_four(blocks)) {
                s.blocks = blocks;
                break;
            }
            message(kBlocks124);
        }
    }
}

void run_item(uint8_t item) {
    DesignSpec& s = design_spec();
    if (item == kItemMode) {
        if (s.mode == kModeGenerate && !data_file_open()) {
            beep_times(1);
            show_message(int(std::strlen(kNoDataFile)), kNoDataFile);
        } else {
            s.mode = s.mode == kModeGenerate ? kModeAnalyse : kModeGenerate;
            if (s.mode == kModeAnalyse) copy_file_variables();
        }
    } else if (!analysing()) {
        ask_generation_item(item);
    } else if (item == kAnaVariables) {
        choose_variables();
    } else if (item == kAnaBlocking) {
        choose_blocking_variable();
    } else if (item == kAnaDesign) {
        give_design_by_hand();
    }
}

// Enter on a complete request: the cases read when they are not yet; false when the
// reading failed (the dialog goes on).
bool leave_forward() {
    show_spec_hint_text(" Computing ... ");
    SpecPanelState& state = spec_panel_state();
    if (analysing() && design_spec().dependent > 0 && !state.cases_read) {
        after_reading(false);
        if (state.reading.error != kNoCaseError) return false;
    }
    return true;
}

}  // namespace

SpecPanelState& spec_panel_state() {
    static SpecPanelState state;
    return state;
}

bool analysing() { return design_spec().mode == kModeAnalyse; }

bool request_complete() { return !analysing() || design_spec().dependent > 0; }

int twolevel_spec_panel() {
    SpecPanelState& state = spec_panel_state();
    state.cases_read = false;
    set_all_redraw_flags();
    if (analysing() && data_file_open()) copy_file_variables();
    for (;;) {
        if (!data_file_open()) design_spec().mode = kModeGenerate;
        draw_spec_panel();
        const bool panel = analysing() && current_spec_item() == kAnaVariables &&
                           design_case_block().independent_count > 0;
        if (panel)
            show_factor_panel(design_work()->names, design_case_block().independent_count,
                              design_work()->list1);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (panel) pop_window();
        if (kind == 2) {
            current_spec_item() = kItemMode;
            return 1;
        }
        if (kind == 1) continue;
        if (key == 13 && request_complete()) {
            if (leave_forward()) return 0;
            continue;
        }
        if (key == 13 || key == ' ') {
            run_item(current_spec_item());
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        if (spec_menu_step(0, 0, letter) == kMenuHandled) run_item(current_spec_item());
    }
}

}  // namespace design
