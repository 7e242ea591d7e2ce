// The robust design panel: the catalogue list of generate mode; in analysis mode the problem
// type, the dependent and independent variables with their checks, and the signal-to-noise
// pass before the panel lets the user go on.
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_family.h"
#include "exp/robust/robust_panel_parts.h"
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

// Runs the panel's key loop until the user goes on or leaves. Generate mode goes straight to the
// catalogue list; analysis mode draws the panel, reads a key and moves the highlight, runs an item
// or proceeds. S/N values are computed once the variables are chosen, or on Enter if they have
// become stale, and sn_computed records which case applies. A failed computation empties the
// variable lists, which keeps Enter from leaving the panel until new lists are chosen.
constexpr const char* kNoDataFile =
    "To analyze data, first select a data file on previous menu (press <esc>)";
constexpr const char* kSelectBoth = " Select both dependent and independent variables.";
constexpr const char* kTwoIndependents = " Select at least two independent variables.";
constexpr const char* kTwoDependents = " Select at least two dependent variables.";
constexpr const char* kInvalidCodes1 =
    "WARNING: Some invalid codes were encountered for at least one of the factors.";
// The literal is split because the c of "code" is a hex digit and would otherwise be taken into
// the escape before it.
constexpr const char* kInvalidCodes2 =
    "Valid codes are 1\xF3" "code\xF3" "9. Cases with invalid codes were ignored.";

// Status 3 is the one value accepted as an open file.
bool data_file_open() { return session_block().data_file_status == 3; }

void refuse(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

// Analysis mode, which needs an open data file: false (after the message) without one.
bool enter_analysis_mode() {
    // Generate mode is set first, so a refusal leaves the panel in that mode; analysis mode is set
    // after the file test passes.
    design_spec().mode = kModeGenerate;
    if (!data_file_open()) {
        panel_message(kNoDataFile);
        return false;
    }
    design_spec().mode = kModeAnalyse;
    copy_file_variables();
    empty_variable_lists();
    // The lists have just been emptied, so values computed from earlier ones no longer apply.
    robust_panel_state().sn_computed = false;
    return true;
}

// The dialog's refusal of the lists chosen, or nullptr when they pass.
const char* list_refusal(int factors, int dependents) {
    // The order decides which message is seen: an empty list is reported first, then a single
    // factor, then too few dependents. Two factors with one dependent pass for smaller-the-better
    // but are refused for nominal-the-best.
    if (factors == 0 || dependents == 0) return kSelectBoth;
    if (factors < 2) return kTwoIndependents;
    if (dependents < fewest_dependents(robust_request().problem_type)) return kTwoDependents;
    return nullptr;
}

// Leaves the outcome in the panel state without showing it; the main loop sees the report flag and
// calls report_computation after its next redraw.
void compute_from_variables() {
    RobustPanelState& state = robust_panel_state();
    // In analysis mode the number of factors is the number of independent variables, and it is
    // stored before the panel is drawn and the pass runs.
    orthogonal_array_catalog().factors = design_case_block().independent_count;
    draw_robust_panel();
    show_computing_box(18, 20);
    state.last = compute_sn_ratios();
    // Set before the result is examined; report_computation takes it back if the pass failed.
    state.sn_computed = true;
    state.report = true;
}

// Repeats the dialog until the lists pass or the user cancels. Cancelling empties both lists,
// including any chosen before.
void choose_variables() {
    DesignWorkArea& area = *design_work();
    RobustRequest& q = robust_request();
    for (;;) {
        int16_t* one_variable = nullptr;  // not used: both lists are the work area's
        TwoListDialog dialog = all_variables_dialog(one_variable);
        dialog.lists[0] = {17, 76, "INDEPENDENT VARIABLES: ", 23, kMaxFactorVariables, area.list1, 0};
        // The upper limit depends on the problem type, for example 1 for fraction defective and 10
        // for accumulation.
        dialog.lists[1] = {21, 76, "DEPENDENT VARIABLES: ", 21, int16_t(most_dependents(q.problem_type)),
                           area.list2, 0};
        if (select_two_variable_lists(dialog) != 0) {
            empty_variable_lists();
            return;
        }
        if (const char* refusal = list_refusal(dialog.lists[0].count, dialog.lists[1].count)) {
            refuse(refusal);
            continue;
        }
        design_case_block().independent_count = dialog.lists[0].count;
        q.dependents = dialog.lists[1].count;
        // The first dependent variable also serves as a marker: proceed computes nothing while it
        // is not above zero.
        design_spec().dependent = area.list2[0];
        break;
    }
    compute_from_variables();
}

void run_item(uint8_t item) {
    RobustPanelState& state = robust_panel_state();
    if (item == kItemMode) {
        if (panel_analysing()) design_spec().mode = kModeGenerate;
        else enter_analysis_mode();
    } else if (item == kItemProblemType) {
        RobustRequest& q = robust_request();
        // Steps through the types and wraps from 6 to 0. The chosen variables stay, but their S/N
        // values belong to the old type and must be computed again.
        q.problem_type = int16_t((q.problem_type + 1) % kProblemTypes);
        state.sn_computed = false;
    } else if (item == kItemVariables) {
        choose_variables();
    }
}

// After a computation from the variables item: its message, or the warning of invalid
// codes after a clean pass.
void report_computation() {
    RobustPanelState& state = robust_panel_state();
    // Cleared at once so that the main loop reports each computation a single time.
    state.report = false;
    beep_times(1);
    if (state.last.result != kSnDone) {
        const std::string text = sn_result_message(state.last);
        if (!text.empty()) show_message_wait_key(int(text.size()), text.c_str());
        // After a failure the lists, the factor count and the computed flag are all reset, so the
        // user starts again from an empty selection.
        empty_variable_lists();
        orthogonal_array_catalog().factors = 0;
        state.sn_computed = false;
        return;
    }
    if (!state.last.invalid_codes) return;
    set_colour_highlight_reverse();
    // Three rows are used, two for the warning and one for the key prompt, and all three are
    // cleared afterwards.
    write_text_at(kPanelMessageRow, 1, int(std::strlen(kInvalidCodes1)), kInvalidCodes1);
    write_text_at(kPanelMessageRow + 1, 1, int(std::strlen(kInvalidCodes2)), kInvalidCodes2);
    set_colour_normal();
    wait_key_at_prompt(kPanelMessageRow + 2, 1, 1);
    clear_rows(kPanelMessageRow, 3);
}

// Enter with both lists chosen: the S/N values computed when they are stale. False when
// that computation failed (the lists are emptied, no message).
bool proceed() {
    RobustPanelState& state = robust_panel_state();
    write_panel_prompt(" Computing ... ");
    // Values computed from the variables item are reused; a change of problem type in between
    // brings the computation here.
    if (design_spec().dependent > 0 && !state.sn_computed) {
        state.last = compute_sn_ratios();
        state.sn_computed = true;
        if (state.last.result != kSnDone) {
            state.sn_computed = false;
            empty_variable_lists();
            return false;
        }
    }
    return true;
}

// Generate mode: the catalogue list. 0 accepted, 1 Esc, 2 back to the panel.
int choose_array() {
    // Any choice other than accepting or Esc asks for analysis mode. The result is 2 even when no
    // data file is open; the mode is then still generate, and the main loop comes back to this
    // list.
    draw_robust_panel();
    int8_t selection[kOrthogonalArrays];
    const int choice = choose_orthogonal_array(selection);
    if (choice == kArrayAccepted) {
        write_panel_prompt(" Computing ... ");
        return 0;
    }
    if (choice == kArrayLeftWithEsc) return 1;
    enter_analysis_mode();
    return 2;
}

// Between keys: the variables or the problem type of the highlighted item, else the prompt.
bool show_item_help() {
    // The result tells the caller whether a window is open that it must remove. The variables item
    // falls through to the prompt when there are no variables or the box is not shown.
    const uint8_t item = robust_panel_state().item;
    if (item == kItemVariables && design_case_block().independent_count > 0 && show_variable_lists_box()) return true;
    if (item == kItemProblemType) {
        show_problem_type();
        return true;
    }
    write_panel_prompt(both_lists_chosen() ? " change design or press <cr> " : " select VARIABLES (press v) ");
    return false;
}

}  // namespace

// The state outlives a visit to the panel, so the highlighted item is kept and robust_design_panel
// clears the computed flag itself.
RobustPanelState& robust_panel_state() {
    static RobustPanelState state;
    return state;
}

bool panel_analysing() { return design_spec().mode == kModeAnalyse; }

bool both_lists_chosen() { return design_case_block().independent_count > 0 && robust_request().dependents > 0; }

// All three are cleared together: both_lists_chosen tests the two counts, proceed the dependent
// variable.
void empty_variable_lists() {
    design_case_block().independent_count = 0;
    design_spec().dependent = 0;
    robust_request().dependents = 0;
}

// Returns 0 to go on and 1 to go back. S/N values of an earlier visit are not reused, and generate
// mode is forced when no data file is open.
int robust_design_panel() {
    RobustPanelState& state = robust_panel_state();
    prepare_problem_type_texts();
    state.sn_computed = false;
    // Dependents without independents are half a selection and are dropped.
    if (design_case_block().independent_count == 0) robust_request().dependents = 0;
    if (!data_file_open()) design_spec().mode = kModeGenerate;
    if (panel_analysing()) copy_file_variables();
    for (;;) {
        if (!panel_analysing()) {
            const int choice = choose_array();
            if (choice != 2) return choice;
            continue;
        }
        draw_robust_panel();
        // Tested after the redraw, so the message appears over a current panel; the next turn
        // draws the panel again.
        if (state.report) {
            report_computation();
            continue;
        }
        const bool box = show_item_help();
        uint16_t key = 0;
        const int kind = read_key_code(key);
        // The box is taken down before the key is acted on, so that whatever the key opens does
        // not stack on top of it.
        if (box) pop_window();
        if (kind == 2) {
            state.item = kItemMode;
            return 1;
        }
        if (kind == 1) {
            robust_menu_step(0, 1, key);
            continue;
        }
        // Enter goes on when both lists are chosen; without them it drops through and runs the
        // highlighted item, as the space bar does.
        if (key == 13 && both_lists_chosen()) {
            if (proceed()) return 0;
            continue;
        }
        if (key == 13 || key == ' ') {
            run_item(state.item);
            continue;
        }
        // Lower-casing makes V and v the same choice, and a letter the menu accepts runs its item
        // at once.
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        if (robust_menu_step(0, 0, letter) == kMenuHandled) run_item(state.item);
    }
}

}  // namespace design
