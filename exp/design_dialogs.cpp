// Dialog parts of the design families.
#include "exp/design_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {

using namespace modlib;

// Collects the screen and data steps that design dialogs are built from. The dialogs work on one
// shared design work area: the file's names and missing codes are copied into it, the variable
// lists point into it, and the pass reads each case into its cell buffer. So the copy has to come
// before the variable dialog and before case values are tested for missing data. Number entries
// and box menus loop until they have an acceptable answer or are cancelled.
std::string right_aligned(int value, int width) {
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s.insert(0, size_t(width - int(s.size())), ' ');
    return s;
}

void show_field_text(int row, int column, const std::string& text) {
    set_colour_field();
    write_text_at(row, column, int(text.size()), text.c_str());
    set_colour_normal();
}

void draw_panel_frame(int rows, int title_column, const char* title, int short_title_width) {
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, rows, 1);
    const uint8_t* f = frame_style(1);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 3, 1, 80);
    set_colour_bar();
    write_text_at(2, title_column, int(std::strlen(title)), title);
    set_colour_normal();
    if (short_title_width <= 0) return;
    const SessionBlock& s = session_block();
    // The stored length is clamped at both ends, so a negative length writes nothing and a long
    // title stops at the width allowed.
    write_text_at(2, 55, std::clamp<int>(s.short_title_length, 0, short_title_width), s.short_title);
}

// Copies both tables whole, not just the variables in use. The candidate names and the
// missing-data test in case_value read these copies, so run this after another file is opened and
// before either is used.
void copy_file_variables() {
    DesignWorkArea& area = *design_work();
    const DataFileWork& work = data_file_work();
    std::memcpy(area.names, work.names, sizeof area.names);
    std::memcpy(area.missing, work.missing, sizeof area.missing);
}

TwoListDialog all_variables_dialog(int16_t*& dependent_room) {
    DesignWorkArea& area = *design_work();
    const int16_t nv = session_block().variable_count;
    struct Candidates {
        char names[kMaxVariables][8];
        int16_t numbers[kMaxVariables];
        int16_t dependent[1];
    };
    // The candidates are laid over the work area's texts, and the returned dialog holds pointers
    // into them. Those texts must not be used for anything else until the dialog has ended.
    Candidates& c = text_layout<Candidates>(area);
    std::memcpy(c.names, area.names, sizeof c.names);
    // Variable numbers are 1-based while the array is 0-based: variable 1 goes into numbers[0].
    for (int v = 1; v <= nv; ++v) c.numbers[v - 1] = int16_t(v);
    dependent_room = c.dependent;
    TwoListDialog dialog;
    dialog.names = &c.names[0][0];
    dialog.name_count = nv;
    dialog.candidates = c.numbers;
    dialog.candidate_count = nv;
    return dialog;
}

// The factor numbers go straight into list1 of the work area, whereas the response passes through
// the one-element room and comes back in choice. The counts are copied whatever the result, so
// callers must look at the result before using choice.
int select_factor_variables(int16_t most, bool factors_optional, FactorChoice& choice) {
    int16_t* dependent = nullptr;
    TwoListDialog dialog = all_variables_dialog(dependent);
    dialog.lists[0] = {17, 76, "INDEPENDENT VARIABLES:", 22, most, design_work()->list1, 0};
    dialog.lists[1] = {21, 20, "DEPENDENT VARIABLE:", 19, 1, dependent, 0};
    dialog.first_list_optional = factors_optional;
    const int result = select_two_variable_lists(dialog);
    choice.factors = dialog.lists[0].count;
    choice.dependent = dialog.lists[1].count > 0 ? dependent[0] : 0;
    return result;
}

int ask_whole_number(const NumberEntry& e, int16_t& value, int16_t minimum, int16_t maximum) {
    for (;;) {
        // Entry restarts from the caller's value on each round, so a refused number is not offered
        // again. The field is one cell wider than the digits: 2 digits give a width and an end
        // position of 3.
        int16_t entered = value, cursor = 1, end = int16_t(e.digits + 1);
        float real = 0;
        const NumberField field{e.row, e.column, e.digits + 1, 0, 0, 0, 0, e.message_row, e.message_column, 0};
        if (enter_number_in_range(field, cursor, end, real, entered) != 0) return 1;
        if (check_number_range(e.message_row, e.message_column, entered, minimum, maximum) != 0) continue;
        clear_cells(e.message_row, e.message_column, 12);
        value = entered;
        return 0;
    }
}

namespace {

// Compares with the design's response and the first independent_count entries of list1, so these
// must be set before a blocking variable is asked for.
bool already_selected(int variable) {
    if (variable == design_spec().dependent) return true;
    const DesignWorkArea& area = *design_work();
    for (int i = 0; i < design_case_block().independent_count; ++i)
        if (area.list1[i] == variable) return true;
    return false;
}

}  // namespace

int ask_blocking_variable(const NumberEntry& entry, int prompt_row, int16_t& variable) {
    constexpr const char* kPrompt = "enter the variable (number) of variable containing blocking info (codes)";
    const int16_t nv = session_block().variable_count;
    for (;;) {
        clear_rows(prompt_row, 1);
        write_text_at(prompt_row, 1, int(std::strlen(kPrompt)), kPrompt);
        // The flag is switched on only for this entry and its earlier value put back before the
        // result is looked at, so cancelling also leaves the entry state as it was found.
        auto& field = entry_field_state();
        const int32_t outer = field.variable_field;
        field.variable_field = 1;
        // With no variable chosen yet (0), the entry starts at 1, the lowest number accepted.
        int16_t chosen = variable > 0 ? variable : 1;
        const int cancelled = ask_whole_number(entry, chosen, 1, nv);
        field.variable_field = outer;
        clear_rows(prompt_row, 1);
        if (cancelled) return 1;
        if (!already_selected(chosen)) {
            variable = chosen;
            return 0;
        }
        // Names are fixed 8-character fields without a terminator, hence the explicit length;
        // blanks and zero bytes are dropped so that the message shows no padding.
        std::string name;
        for (char c : std::string(design_work()->names[chosen - 1], 8))
            if (c != ' ' && c != '\0') name += c;
        const std::string text = " Variable " + name + " already selected ";
        beep_times(1);
        show_message_wait_key(int(text.size()), text.c_str());
    }
}

int16_t step_item_menu(const std::vector<uint8_t>& descriptor, const uint8_t* grid, int rows,
                       uint8_t& item, uint8_t draw_only, uint8_t extended, uint16_t key) {
    MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid;
    menu.grid_rows = rows;
    menu.grid_columns = 1;
    menu.current_item = item;
    // The menu state is built anew for each step, so the highlighted row is found from the item:
    // item 3 in a grid of 1, 2, 3 gives row 3. Only item carries over between steps.
    for (int r = 0; r < rows; ++r)
        if (grid[r] == item) menu.row = int16_t(r + 1);
    const int16_t result = choose_from_menu(0, draw_only, extended, key, menu);
    item = menu.current_item;
    return result;
}

int16_t column_menu_step(const std::vector<uint8_t>& descriptor, int items, uint8_t& item, uint8_t draw_only,
                         uint8_t extended, uint16_t key) {
    static const uint8_t grid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The count is held to 1 .. 16 because the grid has 16 entries; a larger one would read past
    // its end.
    return step_item_menu(descriptor, grid, items < 1 ? 1 : items > 16 ? 16 : items, item, draw_only, extended, key);
}

namespace {

// The menu of a box already open, until an item is chosen or Esc; the box is closed.
int choose_in_open_box(const std::vector<uint8_t>& descriptor, int items) {
    // The grid has 8 entries, so a box menu can hold at most 8 items.
    static const uint8_t grid[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid;
    menu.grid_rows = items;
    menu.grid_columns = 1;
    menu.current_item = 1;
    int choice = 0;
    for (;;) {
        uint16_t key = 0;
        // Draws the menu with the current highlight before each key is read, so a move made by the
        // previous key becomes visible.
        choose_from_menu(0, 1, 0, key, menu);
        const int kind = read_key_code(key);
        if (kind == 2) break;
        if (kind == 1) {
            // Keys of this kind go to the menu driver as extended keys and never choose an item;
            // the loop then draws again.
            choose_from_menu(0, 0, 1, key, menu);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        uint16_t word = letter;
        // Enter and Space take the highlighted item without asking the driver. Any other key goes
        // to it in lower case and ends the loop only when the driver reports it handled; otherwise
        // another key is awaited.
        if (key == 13 || key == ' ' || choose_from_menu(0, 0, 0, word, menu) == kMenuHandled) {
            choice = menu.current_item;
            break;
        }
    }
    pop_window();
    return choice;
}

}  // namespace

int choose_in_box(const std::vector<uint8_t>& descriptor, int items, int row, int column, int width,
                  int height) {
    open_box(row, column, width, height, 1);
    return choose_in_open_box(descriptor, items);
}

int choose_in_box(const BoxMenu& box) {
    const int n = int(box.items.size());
    const int first_row = box.first_item_row > 0 ? box.first_item_row : box.row + 1;
    const int item_column = box.item_column > 0 ? box.item_column : box.column + 2;
    const std::vector<uint8_t> d = make_menu_descriptor(first_row, 1, {item_column}, {n}, box.items);
    // A box at row 5 with 4 items and no sizes given puts its first item on row 6 and is 6 rows
    // high, two of them for the frame.
    open_box(box.row, box.column, box.width, box.height > 0 ? box.height : n + 2, 1);
    if (box.heading) {
        set_colour_bar();
        write_text_at(box.heading_row, box.heading_column, int(std::strlen(box.heading)), box.heading);
        set_colour_normal();
    }
    return choose_in_open_box(d, n);
}

double case_value(const uint8_t* buffer, int v, bool& missing) {
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    // The case starts with its 8-byte case number, then one value per variable.
    const uint8_t* at = buffer + 8 + (v - 1) * vs;
    double value;
    if (vs == 8) {
        std::memcpy(&value, at, 8);
    } else {
        float single;
        std::memcpy(&single, at, 4);
        value = single;
    }
    // The code is compared byte for byte in the file's own precision, before any widening could
    // matter. The codes are packed at the same width as the values, so the same step finds them.
    missing = std::memcmp(at, design_work()->missing + (v - 1) * vs, size_t(vs)) == 0 || std::isnan(value);
    return value;
}

bool pass_over_cases(const std::function<void(const uint8_t* buffer)>& take_copy) {
    DesignWorkArea& area = *design_work();
    DesignCaseBlock& block = design_case_block();
    const WeightState& weight = weight_state();
    const int32_t cases = session_block().case_count;
    block.pass_done = 0;
    rewind_data_file();
    open_progress_bar_for_cases();
    for (int32_t n = 1; n <= cases; ++n) {
        const CaseRead r = read_case(n, area.cells);
        advance_progress_bar(n);
        if (r == kCaseSkip) continue;
        if (r == kCaseStop) {
            finish_progress_bar();
            block.pass_done = 1;
            return false;
        }
        // Counts cases, not copies: a case of weight 3 adds 1. The counter is not reset here, so a
        // caller wanting a fresh count must clear it first.
        block.cases_used += 1.0;
        const float w = weight.on ? weight.weight_single : 1.0f;
        // The buffer is overwritten by the next read, so the callback must take what it needs
        // before it returns.
        take_copy(area.cells);
        // A weight of 2 gives 2 calls in all, 2.5 gives 3 and 3 gives 3; a weight below 2, such as
        // 1.5, gives one.
        for (int copies = 1; w >= 2.0f && float(copies) < w; ++copies) take_copy(area.cells);
    }
    finish_progress_bar();
    block.pass_done = 1;
    return true;
}

}  // namespace design
