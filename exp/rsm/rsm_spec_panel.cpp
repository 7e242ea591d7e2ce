// The dialog loop of the response-surface specification and its items: the mode, the
// factors, order, cube and blocks of a design, and the variables and the blocking variable
// of an analysis with the reading of their cases.
#include "exp/rsm/rsm_spec_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/rsm/rsm_counts.h"
#include "exp/rsm/rsm_panel_parts.h"
#include "exp/twolevel/spec_panel.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Runs the loop in which a response-surface request is put together, either a design to generate
// or an analysis of the open data file. enter_dialog() first brings the shared request into range,
// then each pass draws the panel, reads one key and moves the menu, runs an item or leaves. Items
// write to design_spec(), design_case_block() and rsm_panel_state(). When generating,
// update_rsm_design_counts() derives runs and points from the choices. When analysing,
// read_cases() takes factors and runs from the data and sets cases_read, without which Enter
// cannot leave.
constexpr int kMessageRow = 16;
constexpr int kRangeColumn = 50;
constexpr int kNoteRow = 18;
constexpr const char* kNoDataFile =
    "To analyze data, first select a data file on previous menu (press <esc>)";
constexpr const char* kNoBlocking = " No blocking available in this design. ";
constexpr const char* kTwoIndependents = " Select at least two independent variables.";
constexpr const char* kBothLists = " Select both a dependent and independent variables. ";

bool data_file_open() { return session_block().data_file_status == 3; }

void refuse(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

// A whole number of `digits` characters at (row, column), the range message on the message
// row; 0 accepted, 1 Esc.
int ask_number(int row, int column, int digits, int16_t& value, int16_t minimum, int16_t maximum) {
    return ask_whole_number({row, column, digits, kMessageRow, kRangeColumn}, value, minimum, maximum);
}

// The three fields go together: with the first two at zero rsm_variables_chosen() is false, so the
// request counts as incomplete, and cases_read no longer vouches for an older selection. The
// blocking variable is kept.
void clear_variables() {
    design_case_block().independent_count = 0;
    design_spec().dependent = 0;
    rsm_panel_state().cases_read = false;
}

// Reads the cases of the chosen variables and shows what the reading found (all of it, or
// only an error). After an error the variables are cleared; true for a reading without one.
bool read_cases(bool all_messages, bool after_blocking) {
    RsmPanelState& state = rsm_panel_state();
    DesignSpec& s = design_spec();
    show_computing_box(kMessageRow, 7);
    state.reading = read_rsm_cases();
    // The flags are dropped from a copy, so state.reading keeps the full result even when the user
    // is shown errors alone.
    RsmReading shown = state.reading;
    if (!all_messages) shown.invalid_codes = shown.invalid_blocks = shown.too_many = false;
    show_rsm_case_messages(shown, after_blocking);
    if (state.reading.error != kRsmNoError) {
        clear_variables();
        return false;
    }
    state.cases_read = true;
    // From here the factor and run numbers describe the data and replace those of a design set up
    // in generate mode.
    s.factors = design_case_block().independent_count;
    s.runs = int16_t(design_case_block().valid_cases);
    return true;
}

void ask_design_item(uint8_t item) {
    DesignSpec& s = design_spec();
    RsmPanelState& state = rsm_panel_state();
    if (item == kRsmItemFactors) {
        // A copy is edited, so Esc leaves the request as it was.
        int16_t k = s.factors;
        // Accepting the same number keeps the chosen blocks. A new number puts them back to the
        // first choice, because the block choices depend on the factors.
        if (ask_number(7, 63, 2, k, kMinRsmFactors, kMaxRsmFactors) == 0 && k != s.factors) {
            s.factors = k;
            s.blocks = 1;
            state.block_choice = 1;
        }
    } else if (item == kRsmItemOrder) {
        s.rsm_order = int16_t(s.rsm_order == 2 ? 1 : 2);
    } else if (item == kRsmItemRuns) {
        // The counter just moves on; rsm_design_size() turns it into a cube. Blocks start again
        // because their choices depend on the fraction, which follows from the cube.
        ++state.cube_choice;
        state.block_choice = 1;
        s.blocks = 1;
    } else if (item == kRsmItemBlocks) {
        ++state.block_choice;
        // Needed before the test below, since blocking_unavailable is worked out together with the
        // counts and would otherwise belong to the previous choice.
        update_rsm_design_counts();
        if (state.blocking_unavailable) refuse(kNoBlocking);
    }
    update_rsm_design_counts();
}

void choose_variables() {
    DesignSpec& s = design_spec();
    DesignCaseBlock& block = design_case_block();
    for (;;) {
        FactorChoice choice;
        // Giving up the selection also drops the variables chosen earlier, not just the new ones.
        if (select_factor_variables(kMaxRsmFactors, false, choice) != 0) {
            clear_variables();
            return;
        }
        // Tested first, so one factor without a dependent variable gets this message; no factors
        // at all falls through to the next test.
        if (choice.factors == 1) {
            refuse(kTwoIndependents);
            continue;
        }
        if (choice.factors < 1 || choice.dependent < 1) {
            refuse(kBothLists);
            continue;
        }
        block.independent_count = choice.factors;
        s.dependent = choice.dependent;
        s.factors = choice.factors;
        break;
    }
    draw_rsm_spec_panel(true);
    // For a second order design the cursor moves on to the blocking variable, which such a request
    // needs before it is complete.
    if (read_cases(true, false) && s.rsm_order == 2) rsm_panel_state().analysis_item = kRsmItemBlocking;
}

void choose_blocking_variable() {
    DesignSpec& s = design_spec();
    // A non-zero answer removes the blocking variable, and the design then counts as one block.
    if (ask_blocking_variable({8, 30, 3, kMessageRow, kRangeColumn}, kNoteRow, s.blocking) != 0) {
        s.blocking = 0;
        s.blocks = 1;
    }
    draw_rsm_spec_panel(true);
    // The cases are read again because the reading also covers the blocks. Without chosen
    // variables there is nothing to read yet, and s.blocking simply stays set.
    if (rsm_variables_chosen()) read_cases(true, true);
}

void run_item(uint8_t item) {
    DesignSpec& s = design_spec();
    if (item == kRsmItemMode) {
        // Analysis needs an open file, so the mode stays on generate and the note is wiped after a
        // key.
        if (s.mode == kModeGenerate && !data_file_open()) {
            beep_times(1);
            set_colour_highlight_reverse();
            write_text_at(kNoteRow, 1, int(std::strlen(kNoDataFile)), kNoDataFile);
            set_colour_normal();
            wait_key_with_prompt_at(kNoteRow + 1, 1);
            clear_rows(kNoteRow, 1);
            return;
        }
        s.mode = s.mode == kModeGenerate ? kModeAnalyse : kModeGenerate;
        if (s.mode == kModeAnalyse) {
            // The file's variables are copied before the panel is drawn, in the same order as in
            // enter_dialog().
            copy_file_variables();
            draw_rsm_spec_panel(true);
            if (rsm_variables_chosen()) read_cases(false, false);
        } else {
            // An analysis may have left its own factors and runs in the request, so the counts are
            // derived anew from the factor number now there.
            update_rsm_design_counts();
        }
    } else if (!rsm_analysing()) {
        ask_design_item(item);
    } else if (item == kRsmItemVariables) {
        choose_variables();
    } else if (item == kRsmItemBlocking) {
        choose_blocking_variable();
    }
}

// On entry: the request within what this family takes, and in analysis mode the cases of
// a selection kept from before read again.
void enter_dialog() {
    DesignSpec& s = design_spec();
    DesignCaseBlock& block = design_case_block();
    s.factors = int16_t(std::clamp<int>(s.factors, kMinRsmFactors, kMaxRsmFactors));
    // Must come before the next line: a count above the limit becomes 0 here, and that 0 then
    // clears the dependent variable too.
    if (block.independent_count > kMaxRsmFactors) block.independent_count = 0;
    if (block.independent_count < 1) s.dependent = 0;
    session_block().progress_rows_requested = kMessageRow;
    rsm_panel_state().cases_read = false;
    // Settles the mode before rsm_analysing() is asked below.
    if (!data_file_open()) s.mode = kModeGenerate;
    if (!rsm_analysing()) {
        update_rsm_design_counts();
        return;
    }
    copy_file_variables();
    draw_rsm_spec_panel(true);
    if (rsm_variables_chosen()) read_cases(false, false);
}

}  // namespace

// Created at the first call and kept until the program ends, so choices and cursor positions
// outlast one visit to the dialog.
RsmPanelState& rsm_panel_state() {
    static RsmPanelState state;
    return state;
}

bool rsm_analysing() { return design_spec().mode == kModeAnalyse; }

bool rsm_variables_chosen() {
    return design_case_block().independent_count >= 2 && design_spec().dependent > 0;
}

RsmRequestState rsm_request_state() {
    if (!rsm_analysing()) return kRsmComplete;
    if (!rsm_variables_chosen()) return kRsmSelectVariables;
    const DesignSpec& s = design_spec();
    // A second order analysis without a blocking variable is incomplete; a first order one is
    // complete with its variables alone.
    return s.blocking > 0 || s.rsm_order == 1 ? kRsmComplete : kRsmSelectBlocking;
}

// Sizes the design twice. The first pass yields the fraction, from which the number of blocks
// follows; the second repeats the sizing with that number, so the stored runs and points agree
// with the stored blocks.
void update_rsm_design_counts() {
    DesignSpec& s = design_spec();
    RsmPanelState& state = rsm_panel_state();
    RsmDesignCounts c = rsm_design_size(s.factors, s.blocks, s.rsm_order, state.cube_choice);
    s.blocks = int16_t(rsm_block_choices(s.factors, c.fraction, state.block_choice,
                                         state.blocking_unavailable));
    c = rsm_design_size(s.factors, s.blocks, s.rsm_order, state.cube_choice);
    state.fraction = c.fraction;
    s.runs = c.runs;
    s.cube_points = c.cube_points;
    s.star_points = c.star_points;
    s.cube_centre_points = c.cube_centre_points;
    s.star_centre_points = c.star_centre_points;
}

int rsm_spec_panel() {
    enter_dialog();
    // True asks for the whole panel. Cursor keys leave it false, so they redraw just the inside,
    // while running an item sets it again.
    bool frame = true;
    for (;;) {
        if (!data_file_open()) design_spec().mode = kModeGenerate;
        draw_rsm_spec_panel(frame);
        frame = false;
        const uint8_t item = rsm_current_item();
        // The two flags exclude each other by mode, so at most one box is open and a single
        // pop_window() after the key removes it.
        const bool cube_panel = !rsm_analysing() && item == kRsmItemRuns;
        const bool factor_panel = rsm_analysing() && item == kRsmItemVariables &&
                                  design_case_block().independent_count > 0;
        if (cube_panel) show_cube_star_panel();
        if (factor_panel)
            show_factor_panel(design_work()->names, design_case_block().independent_count,
                              design_work()->list1);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (cube_panel || factor_panel) pop_window();
        if (kind == 2) {
            rsm_current_item() = kRsmItemMode;
            return 1;
        }
        if (kind == 1) {
            clear_rows(kNoteRow, 4);
            rsm_menu_step(0, 1, key);
            continue;
        }
        // Enter on a complete request leaves from whichever item is current. On an incomplete one
        // it falls through and runs the item, as the space bar does.
        if (key == 13 && rsm_request_state() == kRsmComplete) {
            show_rsm_spec_hint_text(" Computing ... ");
            // A selection whose cases have not been read, or whose reading failed, stays.
            if (!rsm_analysing() || rsm_panel_state().cases_read || read_cases(false, false)) return 0;
            // The failed reading has cleared the variables, so the full redraw shows NONE and asks
            // for a selection.
            frame = true;
            continue;
        }
        show_rsm_spec_hint_text(" Computing... ");
        if (key == 13 || key == ' ') {
            run_item(item);
        } else {
            uint8_t letter = uint8_t(key);
            lower_case_char(letter, letter);
            // The item is fetched again because the letter may have moved the cursor since `item`
            // was taken.
            if (rsm_menu_step(0, 0, letter) == modlib::kMenuHandled) run_item(rsm_current_item());
        }
        frame = true;
    }
}

}  // namespace design
