// The gage study's specification dialog: generate a design (numbers of operators, parts and
// trials) or analyse a study (the variables of the four roles and the factors' codes), the
// state of the request with its hint, and the work that Enter starts.
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/sample_codes.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/limited_value_field.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "pro/gage/gage_analysis.h"
#include "pro/gage/gage_design.h"
#include "pro/gage/gage_procedure.h"
#include "pro/gage/gage_study.h"
#include "pro/letter_menu.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/number_entry.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// The items by their rows from row 5 (the menu's item numbers).
enum Item : uint8_t { kItemMode = 1, kItemOperators = 3, kItemParts = 4, kItemTrials = 5, kItemMeasure = 6, kItemCodes = 8 };

constexpr int kMenuRow = 5;
// What request_state returns. While a design is generated, kNeedCodes stands for a design above
// kMostCells, and kNeedVariables does not occur.
constexpr int16_t kNeedVariables = 1, kNeedCodes = 2, kReady = 3;

const char kTitle[] = "Specifying Repeatability and Reproducibility Analysis";
const char kNoDataFile[] = " To analyze data first select data file (prev. menu).";
const char kFirstVariables[] = " First select variables.";
const char kDuplicate[] = " This variable already selected; duplication ignored.";
const char kCodesTooMany[] = " Design too large; max: N Oper. * N Parts * N Trials \xF3 1800.";
const char kMultiple[] = " Multiple references to a cell in design (ignored).";
const char kEmptyCells[] = " Some cells in design are empty; design not balanced.";
const char kNoVariance[] = " All measures are the same; no variance.";

bool generating() { return rr_study().mode == kGenerateDesign; }
int frame_rows() { return generating() ? 13 : 15; }
int message_row() { return generating() ? 11 : 14; }

// Trial codes are required just when a variable of trials is chosen, since that role is optional:
// counts 3, 10 and 0 are complete without it and incomplete with it.
bool codes_complete() {
    const RRCodeTable& c = rr_codes();
    return c.count[kOperatorFactor] > 0 && c.count[kPartFactor] > 0 &&
           (c.count[kTrialFactor] > 0 || rr_study().trial_chosen != 1);
}

// Generating depends on the product alone: 2 * 10 * 2 = 40 is ready, while 10 * 20 * 10 = 2000
// exceeds 1800 and gives kNeedCodes. In analysis the variables are tested before the codes, as
// codes belong to a variable. The measures are not tested here; start_work asks for them.
int16_t request_state() {
    const RRStudy& s = rr_study();
    if (generating()) return int32_t(s.operators) * s.parts * s.trials <= kMostCells ? kReady : kNeedCodes;
    if (!(s.operator_chosen == 1 && s.part_chosen == 1)) return kNeedVariables;
    return codes_complete() ? kReady : kNeedCodes;
}

struct SpecsScreen {
    LetterMenu menu;
    PendingKey pending;
    bool message_stands = false;  // a message on the message row outlasts one hint
};

// Both menus give a row the same item number, so kPlaces and run_item serve either mode. The empty
// entries with number 0 keep the later items in their rows.
void build_menu(SpecsScreen& screen) {
    if (generating()) {
        screen.menu.build(kMenuRow, 1, 6,
                          {"a - Analyze results or generate a design:", "", "o - number of Operators:",
                           "p - number of Parts:", "t - number of Trials:"},
                          {kItemMode, 0, kItemOperators, kItemParts, kItemTrials});
        return;
    }
    screen.menu.build(kMenuRow, 1, 6,
                      {"a - Analyze results or generate a design:", "",
                       "o - variable with codes specifying Operators:", "p - variable with codes specifying Parts:",
                       "t - variable with codes specifying Trials:", "m - variable with Measures:", "",
                       "c - Codes (for operators, parts, trials):"},
                      {kItemMode, 0, kItemOperators, kItemParts, kItemTrials, kItemMeasure, 0, kItemCodes});
}

// Where each item's value stands (generate, analyse).
struct FieldPlace {
    int row, generate_column, analyse_column;
};
constexpr FieldPlace kPlaces[9] = {{0, 0, 0},  {5, 49, 49}, {6, 0, 0},   {7, 32, 53}, {8, 28, 49},
                                   {9, 29, 50}, {10, 0, 35}, {11, 0, 0},  {12, 0, 49}};

int field_column(int item) { return generating() ? kPlaces[item].generate_column : kPlaces[item].analyse_column; }

// The rest of the field is cleared first, so that a shorter value leaves no tail of the old one.
void show_value(int item, const std::string& text) {
    const int row = kPlaces[item].row, column = field_column(item);
    clear_cells(row, column, 79 - column);
    show_field_text(row, column, int(text.size()), text.c_str());
}

std::string number_text(int16_t n) { return n == 0 ? "NONE" : integer_text(n, 3); }

// A role that is not chosen shows NONE even when its variable number is still stored:
// choose_variable keeps that number to offer it again.
std::string role_text(int16_t chosen, int16_t variable) {
    return chosen == 1 && variable > 0 ? variable_name(variable) : std::string("NONE");
}

void draw_fields() {
    const RRStudy& s = rr_study();
    show_value(kItemMode, generating() ? "GENERATE DESIGN" : "ANALYZE STUDY");
    if (generating()) {
        show_value(kItemOperators, number_text(s.operators));
        show_value(kItemParts, number_text(s.parts));
        show_value(kItemTrials, number_text(s.trials));
        return;
    }
    show_value(kItemOperators, role_text(s.operator_chosen, s.operator_variable));
    show_value(kItemParts, role_text(s.part_chosen, s.part_variable));
    show_value(kItemTrials, role_text(s.trial_chosen, s.trial_variable));
    show_value(kItemMeasure, role_text(s.measure_chosen, s.measure_variable));
    const RRCodeTable& c = rr_codes();
    show_value(kItemCodes, c.count[kOperatorFactor] > 0 && c.count[kPartFactor] > 0 && codes_complete()
                               ? "Selected"
                               : "NONE");
}

void draw_screen(SpecsScreen& screen) {
    session_block().progress_rows_requested = int16_t(message_row());
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, frame_rows(), 1);
    draw_frame_separator(3);
    set_colour_normal();
    write_text_at(2, 6, int(sizeof kTitle - 1), kTitle);
    build_menu(screen);
    // An empty key of its own: a key waiting in screen.pending belongs to the menu run in rr_specs
    // that follows the drawing.
    PendingKey none;
    screen.menu.run(none);
    draw_fields();
}

// Runs on each pass of the loop, after the fields. A message that check_duplicate_variable has
// left on the row is spared once: the flag is taken down here, and the next pass writes the hint
// over it. The row below the frame is cleared in either case, so the limit line goes as soon as
// the design fits.
void show_hint(SpecsScreen& screen) {
    const int state = request_state();
    const int below = frame_rows() + 1;
    clear_cells(below, 1, 80);
    if (screen.message_stands) {
        screen.message_stands = false;
        return;
    }
    const int row = message_row();
    if (!generating()) {
        show_message_row_text(row, state == kNeedVariables ? " select VARIABLES"
                                   : state == kNeedCodes   ? " select CODES (press c)"
                                                           : " press <cr> to continue");
        return;
    }
    if (state == kReady) {
        show_message_row_text(row, " change parameters or <cr>");
        return;
    }
    show_message_row_text(row, " Design too large; change parameters");
    const std::string line = " Design too large; limit: N Operators * N Parts * N Trials \xF3 1800. ";
    write_text_at(below, 1, int(line.size()), line.c_str());
}

void tell(const char* text, int length) {
    beep_times(1);
    show_message_wait_key(length, text);
}

// One of the design's numbers in its field: lower < n <= upper.
void enter_design_number(int item, int16_t& value, float lower, float upper) {
    modlib::LimitedValueField f;
    f.row = kPlaces[item].row;
    f.column = field_column(item);
    f.width = 3;
    f.real = false;
    f.lower = lower;
    f.upper = upper;
    f.message_row = message_row();
    f.message_column = 50;
    float unused = 0.0f;
    int16_t entered = value;
    if (modlib::enter_limited_value(f, unused, entered) == 0) value = entered;
}

// Pointers into the one record of rr_study(), so that writing through them changes the study
// itself; the record is static, so they do not dangle.
struct Role {
    int16_t* variable;
    int16_t* chosen;
    int factor;  // its code list, -1 for the measures
};

Role role_of(int item) {
    RRStudy& s = rr_study();
    switch (item) {
    case kItemOperators: return {&s.operator_variable, &s.operator_chosen, kOperatorFactor};
    case kItemParts: return {&s.part_variable, &s.part_chosen, kPartFactor};
    case kItemTrials: return {&s.trial_variable, &s.trial_chosen, kTrialFactor};
    default: return {&s.measure_variable, &s.measure_chosen, -1};
    }
}

// The roles in the order in which an item's neighbours are tested and visited.
std::vector<int> others_of(int item) {
    switch (item) {
    case kItemOperators: return {kItemParts, kItemTrials, kItemMeasure};
    case kItemParts: return {kItemOperators, kItemTrials, kItemMeasure};
    case kItemTrials: return {kItemOperators, kItemParts, kItemMeasure};
    default: return {kItemOperators, kItemParts, kItemTrials};
    }
}

// The first other role that holds the new variable loses it, with the tone and the message.
void check_duplicate_variable(int16_t variable, const std::vector<int>& others, int row, bool& told) {
    // Stopping at the first match is enough while no two chosen roles share a variable, a rule
    // this test keeps because choose_variable runs it before storing a number. A number left in a
    // role that is not chosen does not count as a duplicate.
    for (int other : others) {
        const Role r = role_of(other);
        if (*r.chosen != 1 || *r.variable != variable) continue;
        *r.variable = 0;
        *r.chosen = 0;
        beep_times(1);
        clear_cells(row, 1, 80);
        set_colour_highlight_reverse();
        write_text_at(row, 1, int(sizeof kDuplicate - 1), kDuplicate);
        set_colour_normal();
        told = true;
        return;
    }
}

// After a variable: the bar to the codes, or to the first role still empty.
void move_bar(SpecsScreen& screen, int item) {
    // The codes come next unless a role is still empty. After the measures just operators and
    // parts are tested, so the optional trials do not hold the bar back; after operators with
    // parts chosen, the bar goes to the trials if they are empty.
    uint8_t next = kItemCodes;
    const std::vector<int> order = item == kItemMeasure ? std::vector<int>{kItemOperators, kItemParts}
                                                        : others_of(item);
    for (int other : order)
        if (*role_of(other).chosen != 1) {
            next = uint8_t(other);
            break;
        }
    // With the measures chosen last and the codes already there, nothing is left to select, so the
    // bar stays on the measures.
    if (item == kItemMeasure && next == kItemCodes && codes_complete()) next = kItemMeasure;
    screen.menu.set_current(next);
}

// Entry starts by giving up the old choice and its codes, which would not fit another variable. If
// the entry is abandoned the role stays unchosen, but its number remains as the next default:
// operators on variable 3, cancelled, show NONE and offer 3 again.
void choose_variable(SpecsScreen& screen, int item) {
    const Role r = role_of(item);
    // The trials are optional, so choosing them again drops them without asking for a variable; a
    // further choice asks.
    if (item == kItemTrials && *r.chosen == 1) {
        *r.chosen = 0;
        rr_codes().count[kTrialFactor] = 0;
        return;
    }
    *r.chosen = 0;
    if (r.factor >= 0) rr_codes().count[r.factor] = 0;
    int16_t variable = *r.variable >= 1 ? *r.variable : 1;
    const int row = kPlaces[item].row, column = field_column(item);
    clear_cells(row, column, 79 - column);
    if (!enter_variable_number(row, column, message_row(), variable)) return;
    check_duplicate_variable(variable, others_of(item), message_row(), screen.message_stands);
    *r.variable = variable;
    *r.chosen = 1;
    move_bar(screen, item);
}

// Repeats the entry until the product of the list lengths fits the cells. Giving up clears all
// three counts, also those of codes accepted earlier, so request_state falls back to kNeedCodes.
void enter_codes() {
    const RRStudy& s = rr_study();
    if (!(s.operator_chosen == 1 && s.part_chosen == 1)) {
        tell(kFirstVariables, int(sizeof kFirstVariables - 1));
        return;
    }
    static modlib::SampleCodeLists lists;
    static modlib::ScannedCodes scanned;
    RRCodeTable& table = rr_codes();
    const int list_count = s.trial_chosen == 1 ? 3 : 2;
    const int16_t variables[3] = {s.operator_variable, s.part_variable, s.trial_variable};
    for (;;) {
        for (int l = 0; l < modlib::kCodeLists; ++l) {
            // The lists are static and keep their contents between calls, so the counts start from
            // 0 on each pass, also after a refused design.
            lists.counts[l] = 0;
            lists.capacity[l] = kMostCodes;
            lists.variables[l] = l < list_count ? variables[l] : 0;
        }
        lists.list_count = int16_t(list_count);
        lists.max_code = 32000;
        lists.window_hint_always = true;
        lists.variable_names = &process_data_file_work().names[0][0];
        scanned.limit = modlib::kScanRoom;
        if (modlib::enter_sample_codes(lists, scanned) == 1) {
            table.count[0] = table.count[1] = table.count[2] = 0;
            return;
        }
        // Lists of 10, 20 and 10 codes give 2000, above 1800, and the entry starts again. An empty
        // list makes the product 0, which passes here; codes_complete then still returns false if
        // it is the operators', the parts' or a chosen trial variable's. Three capacities of 300
        // multiply to 27,000,000, within 32 bits.
        int32_t product = 1;
        for (int l = 0; l < list_count; ++l) product *= lists.counts[l];
        if (product <= kMostCells) break;
        tell(kCodesTooMany, int(sizeof kCodesTooMany - 1));
    }
    for (int l = 0; l < 3; ++l) {
        table.count[l] = l < list_count ? lists.counts[l] : int16_t(0);
        for (int k = 0; k < table.count[l]; ++k) table.code[l][k] = lists.codes[l][k];
    }
}

// " Empty cell: operator 2, part 5, trial 1." with the cell's codes.
void tell_empty_cell(int32_t cell) {
    const RRCellArray& c = rr_cells();
    const RRCodeTable& t = rr_codes();
    if (cell < 1) return;
    // Two steps lead from the 1-based cell number to a code: the cell gives the factor's level,
    // and the level gives the code. With 10 parts, cell 7 is part level 7 and so
    // code[kPartFactor][6].
    const int16_t o = t.code[kOperatorFactor][c.index[kOperatorFactor][cell - 1] - 1];
    const int16_t p = t.code[kPartFactor][c.index[kPartFactor][cell - 1] - 1];
    const int16_t trial = t.code[kTrialFactor][c.index[kTrialFactor][cell - 1] - 1];
    const std::string text = " No measurement in the cell of operator " + std::to_string(o) + ", part " +
                             std::to_string(p) + ", trial " + std::to_string(trial) + ".";
    show_message_wait_key(int(text.size()), text.c_str());
}

// Enter in state 3: 0 when the analysis is ready, 1 to stay in the dialog.
int start_work() {
    show_message_row_text(message_row(), " Computing... ");
    const RRStudy& s = rr_study();
    if (generating()) {
        rr_design_summary(s.operators, s.parts, s.trials);
        return 1;
    }
    // Without a variable of measures every cell would be empty: asked for first.
    if (s.measure_chosen != 1) {
        tell(kFirstVariables, int(sizeof kFirstVariables - 1));
        return 1;
    }
    const RRInitResult r = rr_init_analysis();
    switch (r.status) {
    case kStudyCellsEmpty:
        tell(kEmptyCells, int(sizeof kEmptyCells - 1));
        tell_empty_cell(r.first_empty_cell);
        return 1;
    case kStudyNoVariance:
        tell(kNoVariance, int(sizeof kNoVariance - 1));
        return 1;
    case kStudyReadFailed:
        return 1;
    default:
        // Repeated references to a cell are a mere warning: the message is shown and the analysis
        // still goes ahead with 0.
        if (r.duplicate == 1) tell(kMultiple, int(sizeof kMultiple - 1));
        return 0;
    }
}

// One chosen item; true when the whole screen is to be drawn again.
bool run_item(SpecsScreen& screen, int item) {
    RRStudy& s = rr_study();
    if (item == kItemMode) {
        if (session_block().data_file_status != 3) {
            tell(kNoDataFile, int(sizeof kNoDataFile - 1));
            return false;
        }
        s.mode = generating() ? kAnalyseStudy : kGenerateDesign;
        screen.menu.set_current(kItemMode);
        return true;
    }
    if (generating()) {
        // The lower bounds are exclusive: at least 2 operators, 3 parts and 1 trial. The upper
        // bounds together allow 5,000,000 cells, so the limit of 1800 is left to request_state.
        if (item == kItemOperators) enter_design_number(item, s.operators, 1.0f, 100.0f);
        if (item == kItemParts) enter_design_number(item, s.parts, 2.0f, 500.0f);
        if (item == kItemTrials) enter_design_number(item, s.trials, 0.0f, 100.0f);
        return false;
    }
    if (item == kItemCodes) {
        enter_codes();
        return true;
    }
    choose_variable(screen, item);
    return false;
}

}  // namespace

// Returns 0 when start_work has the analysis ready and 1 when the user leaves. The mode persists
// in the static study from an earlier visit, so it is forced to generating if the data file is not
// at status 3.
int rr_specs() {
    if (session_block().data_file_status != 3) rr_study().mode = kGenerateDesign;
    reset_window_depth();
    SpecsScreen screen;
    build_menu(screen);
    screen.menu.set_current(kItemMode);
    bool redraw = true;
    for (;;) {
        if (redraw) draw_screen(screen);
        redraw = false;
        draw_fields();
        show_hint(screen);
        int item = screen.menu.run(screen.pending);
        // The menu returned no item, so the key is read and sorted here: kind 2 leaves, kind 1 is
        // handed to the next menu run, and the rest are taken as characters.
        if (item == 0) {
            uint16_t key = 0;
            const int kind = read_key_code(key);
            if (kind == 2) return 1;
            if (kind == 1) {
                screen.pending = PendingKey{true, true, key};
                // When generating, these are rows 11 to 14 and cross the frame's bottom row 13;
                // the redraw that follows paints it again.
                for (int r = message_row(); r < message_row() + 4; ++r) clear_cells(r, 2, 78);
                redraw = true;
                continue;
            }
            // Enter starts the work when the request is complete; otherwise it falls through and
            // acts like the space bar, opening the item under the bar.
            if (key == 13 && request_state() == kReady) {
                if (start_work() == 0) return 0;
                redraw = true;
                continue;
            }
            if (key == 13 || key == ' ') {
                item = screen.menu.current();
            } else {
                uint8_t lower = 0;
                lower_case_char(uint8_t(key), lower);
                screen.pending = PendingKey{true, false, lower};
                continue;
            }
        }
        redraw = run_item(screen, item);
    }
}

}  // namespace process
