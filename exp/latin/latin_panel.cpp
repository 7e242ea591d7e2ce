// The Latin specification panel's loop and items: the mode, the design, the levels and
// the choice of squares of generation, the variables of an analysis with the data check,
// and proceeding with the squares drawn, taken or chosen.
#include "exp/latin/latin_panel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/latin/latin_check.h"
#include "exp/latin/latin_panel_parts.h"
#include "exp/latin/latin_table.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/list_helpers.h"
#include "modlib/stats/uniform_random.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Runs the key loop of the specification panel, where the user either sets up a square to generate
// or names the variables of an experiment to analyse. latin_spec_panel settles mode and order,
// draws, reads a key and passes it to the menu, to run_item or to proceed, which returns 0 when
// the panel can be left. The items write their choices into the shared design records and raise
// the redraw flags, so the next pass shows them. LatinPanelState carries the check result, its two
// flags and the random seed between passes.
constexpr const char* kNoDataFile =
    "To analyze data, first select a data file on previous menu (press <esc>) ";
constexpr const char* kNoGreco = " No Greco Latin square available for these no. of levels.";
constexpr const char* kNoHyperGreco =
    " No Hyper-Greco Latin square available for these no. of levels.";
constexpr const char* kBothLists = " Select both a dependent and independent variables. ";
constexpr const char* kThreeIndependents = " Select at least three independent variables.";
constexpr int kMessageRow = 16;

bool data_file_open() { return session_block().data_file_status == 3; }

void tone_message(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

void clear_variables() {
    design_spec().dependent = 0;
    design_case_block().independent_count = 0;
}

// Analysis needs an open data file, so without one the mode stays as it was after the message.
// Entering analysis copies the file's variables and drops an earlier selection; going back to
// generation keeps the selection, and the order is settled on the next pass of the loop.
void switch_mode() {
    DesignSpec& s = design_spec();
    if (s.mode == kModeAnalyse) {
        s.mode = kModeGenerate;
        return;
    }
    if (!data_file_open()) {
        beep_times(1);
        set_colour_highlight_reverse();
        write_text_at(kMessageRow, 1, int(std::strlen(kNoDataFile)), kNoDataFile);
        set_colour_normal();
        wait_key_at_prompt(kMessageRow + 1, 1, 1);
        clear_to_bottom(kMessageRow);
        return;
    }
    s.mode = kModeAnalyse;
    copy_file_variables();
    clear_variables();
}

void step_design() {
    LatinSquareCounts& c = latin_square_counts();
    // A design of f factors takes f - 2 squares, and each step asks for one more, wrapping after
    // three: 3 factors give k = 2 (Greco), 4 give k = 3 (Hyper-Greco), and 5 give k = 1, the plain
    // square again.
    const int k = (generation_factors() - 2) % 3 + 1;
    if (stored_squares(latin_square_table().order) < k) {
        // The square asked for cannot be made at this order: said, and a Latin square.
        c.factors = 3;
        tone_message(k == 2 ? kNoGreco : kNoHyperGreco);
    } else {
        c.factors = int16_t(k + 2);
    }
}

void ask_levels() {
    LatinSquareTable& t = latin_square_table();
    for (;;) {
        int16_t entered = t.order, cursor = 1, end = 3;
        float real = 0;
        const NumberField field{9, 44, 3, 0, 0, 0, 0, kLatinHintRow, 50, 0};
        if (enter_number_in_range(field, cursor, end, real, entered) != 0) return;
        if (check_number_range(kLatinHintRow, 50, entered, kMinOrder, kMaxOrder) != 0) continue;
        t.order = entered;
        // Chosen squares are numbers into the list stored for one order and mean nothing at
        // another, so they are zeroed, and the design falls back to three factors, which need just
        // one square.
        latin_square_counts().factors = 3;
        std::fill(std::begin(t.chosen_squares), std::end(t.chosen_squares), int16_t(0));
        return;
    }
}

void run_check() {
    LatinPanelState& state = latin_panel_state();
    int16_t limits[5];
    latin_level_limits(limits, design_case_block().independent_count);
    state.check = check_latin_design_data(limits);
    state.check_done = true;
}

// Repeats the dialog until it has a dependent and at least three independent variables, or is
// given up, which empties the selection and zeroes the factors. The check runs here at once, but
// its messages wait: report is set, and report_check shows them after the loop has redrawn the
// panel.
void choose_variables() {
    DesignWorkArea& area = *design_work();
    DesignSpec& s = design_spec();
    DesignCaseBlock& block = design_case_block();
    for (;;) {
        int16_t* dependent = nullptr;
        TwoListDialog dialog = all_variables_dialog(dependent);
        dialog.lists[0] = {17, 20, "DEPENDENT VARIABLE: ", 20, 1, dependent, 0};
        dialog.lists[1] = {21, 76, "INDEPENDENT VARIABLES: ", 23, kMaxLatinFactors, area.list1, 0};
        const int result = select_two_variable_lists(dialog);
        set_all_redraw_flags();
        if (result != 0) {
            clear_variables();
            latin_square_counts().factors = 0;
            return;
        }
        if (dialog.lists[0].count < 1 || dialog.lists[1].count < 1) {
            tone_message(kBothLists);
            continue;
        }
        if (dialog.lists[1].count < 3) {
            tone_message(kThreeIndependents);
            continue;
        }
        s.dependent = dependent[0];
        block.independent_count = dialog.lists[1].count;
        break;
    }
    latin_square_counts().factors = block.independent_count;
    draw_latin_panel();
    show_computing_box(kLatinHintRow, 20);
    run_check();
    LatinPanelState& state = latin_panel_state();
    if (state.check.error == kLatinNoError) {
        const int n = latin_square_table().order;
        // Counts whole squares of n * n cases: 32 valid cases at order 4 give 32 / 16 = 2, and an
        // incomplete remainder is dropped by the integer division.
        latin_square_counts().replications = int16_t(block.valid_cases / (n * n));
    }
    state.report = true;
    set_all_redraw_flags();
}

void run_item(uint8_t item) {
    LatinSquareTable& t = latin_square_table();
    if (item == kLatinMode) {
        switch_mode();
    } else if (latin_analysing()) {
        // Item 2 is the variables here but the design in generate mode, as the enum gives both the
        // same value, so the mode has to be tested before the item.
        if (item == kLatinVariables) choose_variables();
    } else if (item == kLatinDesign) {
        step_design();
    } else if (item == kLatinLevels) {
        ask_levels();
    } else if (item == kLatinSpecific) {
        t.selection_mode = t.selection_mode == kRandomSquares ? kSquaresByUser : kRandomSquares;
    }
    set_all_redraw_flags();
}

// k different squares among the q stored ones.
void draw_squares(int k) {
    LatinSquareTable& t = latin_square_table();
    const int q = stored_squares(t.order);
    std::vector<int16_t> left(static_cast<size_t>(q));
    // The first m places of left hold the numbers not yet drawn; taking out a drawn one and
    // shortening m is what keeps the squares different.
    for (int i = 0; i < q; ++i) left[size_t(i)] = int16_t(i + 1);
    int m = q;
    for (int c = 0; c < k && m > 0; ++c) {
        float u = 0.0f;
        uniform_random(latin_panel_state().seed, u);
        // Turns u into a place from 1 to m: with m = 3, u = 0.5 gives 1.5 + 0.5 = 2. A u of 1
        // would give 3.5, which rounds to 4, so the clamp brings it back to 3.
        const int j = std::clamp(int(std::lround(double(u) * m + 0.5)), 1, m);
        t.chosen_squares[c] = left[size_t(j - 1)];
        remove_list_entry(left.data(), int16_t(m), int16_t(j));
        --m;
    }
}

// Enter with the panel complete: 0 to leave for the summary, 1 to stay.
int proceed() {
    LatinPanelState& state = latin_panel_state();
    LatinSquareTable& t = latin_square_table();
    show_latin_hint(" Computing ... ");
    if (latin_analysing()) {
        // Entering the panel clears check_done, so variables kept from an earlier visit are
        // checked here; those chosen during this visit have been checked already. If the report
        // returns true, the selection is dropped and the panel stays.
        if (design_spec().dependent > 0 && !state.check_done) {
            run_check();
            if (report_latin_check(state.check, false)) {
                clear_variables();
                set_all_redraw_flags();
                return 1;
            }
        }
        return 0;
    }
    const int k = generation_factors() - 2;
    t.valid_designs = int16_t(count_valid_designs(t.order, generation_factors()));
    // With no choice to make, the first k stored squares are taken and the other places zeroed: k
    // = 2 gives 1, 2, then zeros.
    if (t.valid_designs <= 1) {
        for (int i = 0; i < kMaxChosenSquares; ++i) t.chosen_squares[i] = int16_t(i < k ? i + 1 : 0);
        return 0;
    }
    if (t.selection_mode == kRandomSquares) {
        draw_squares(k);
        return 0;
    }
    int8_t marks[4] = {};
    if (select_latin_squares(9, " Select Latin Squares ", 22, k, marks) != 0) {
        set_all_redraw_flags();
        return 1;
    }
    return 0;
}

// The messages of the check that the variables item ran.
void report_check() {
    LatinPanelState& state = latin_panel_state();
    if (!state.report) return;
    // Lowered before reporting, so the messages come up once per selection and not on each pass of
    // the loop.
    state.report = false;
    if (report_latin_check(state.check, true)) {
        clear_variables();
        set_all_redraw_flags();
        draw_latin_panel();
    }
    state.check = LatinCheck{};
}

void enter_panel() {
    LatinPanelState& state = latin_panel_state();
    LatinSquareCounts& c = latin_square_counts();
    if (c.factors > kMaxLatinFactors) c.factors = kMaxLatinFactors;
    state.check_done = false;
    int hours, minutes, seconds, hundredths;
    get_dos_time(hours, minutes, seconds, hundredths);
    // The clock's seconds give a seed from 0 to -59. One number is drawn and thrown away here, and
    // draw_squares goes on from the same seed variable.
    state.seed = -seconds;
    float u = 0.0f;
    uniform_random(state.seed, u);
    if (design_case_block().independent_count == 0) design_spec().dependent = 0;
    clear_output_line();
    session_block().progress_rows_requested = kLatinHintRow;
    if (latin_analysing() && data_file_open()) copy_file_variables();
    set_all_redraw_flags();
}

// The generate side after an analysis: the order of the data may have no stored squares
// (2 or more than the design's squares), so the order comes back into 3 to 9 and a design
// with more squares than the order stores becomes a Latin square.
void settle_generation() {
    LatinSquareTable& t = latin_square_table();
    t.order = int16_t(std::clamp<int>(t.order, kMinOrder, kMaxOrder));
    if (stored_squares(t.order) < generation_factors() - 2) latin_square_counts().factors = 3;
}

}  // namespace

LatinPanelState& latin_panel_state() {
    static LatinPanelState state;
    return state;
}

bool latin_analysing() { return design_spec().mode == kModeAnalyse; }

int latin_prompt_state() {
    if (!latin_analysing()) return 3;
    return design_spec().dependent > 0 && design_case_block().independent_count > 0 ? 3 : 1;
}

int latin_spec_panel() {
    enter_panel();
    for (;;) {
        if (!data_file_open()) design_spec().mode = kModeGenerate;
        if (!latin_analysing()) settle_generation();
        draw_latin_panel();
        report_check();
        // The count window is opened and popped within one pass, before an item can run or change
        // the mode; popup remembers whether there is one to pop.
        const bool popup = !latin_analysing();
        if (popup) count_valid_latin_designs();
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (popup) pop_window();
        if (kind == 2) {
            current_latin_item() = kLatinMode;
            return 1;
        }
        if (kind == 1) {
            latin_menu_step(0, 1, key);
            continue;
        }
        // Enter goes on when the panel is complete. In analysis without variables it falls through
        // and runs the current item instead, as the space bar does.
        if (key == 13 && latin_prompt_state() == 3) {
            if (proceed() == 0) return 0;
            continue;
        }
        if (key == 13 || key == ' ') {
            show_latin_hint(" Computing... ");
            run_item(current_latin_item());
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        if (latin_menu_step(0, 0, letter) == kMenuHandled) {
            show_latin_hint(" Computing... ");
            run_item(current_latin_item());
        }
    }
}

}  // namespace design
