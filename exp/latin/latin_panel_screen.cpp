// The screen of the Latin specification panel: frame and title, the items of the two
// modes with their values, and the hint row.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/latin/latin_panel.h"
#include "exp/latin/latin_panel_parts.h"
#include "exp/latin/latin_table.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using namespace modlib;

// Draws the panel and steps its menus, one for each mode, from the shared design records and the
// items remembered in LatinPanelState. draw_latin_panel redraws the frame or clears the inside,
// draws the menu, writes the mode's values beside the items and ends with the hint. The rows of
// items, values and menu descriptors are separate fixed numbers that have to agree with one
// another.
constexpr int kFrameRows = 15;
constexpr int kItemColumn = 6;
constexpr const char* kTitle = "Design & Analysis of Latin Square Designs";
constexpr const char* kModeItem = "a - Analyze results of experiments or generate design:";

// Four items from row 5, two rows apart, fall on rows 5, 7, 9 and 11. latin_item_row and
// draw_generation_values repeat these rows, and latin_menu_step repeats the count as grid_rows, so
// a change here has to be made there too.
const std::vector<uint8_t>& generate_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        5, 2, {kItemColumn}, {4},
        {kModeItem, "d - Design:", "l - number of Levels (min=3, max=9):", "s - Specific design:"});
    return d;
}

const std::vector<uint8_t>& analyse_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(4, 2, {kItemColumn}, {2}, {kModeItem, "v - Variables:"});
    return d;
}

void field_text(int row, int column, const std::string& text) {
    set_colour_field();
    write_text_at(row, column, int(text.size()), text.c_str());
    set_colour_normal();
}

std::string squeezed(int variable) {
    std::string name;
    if (variable >= 1 && variable <= kMaxVariables)
        for (char c : design_work()->names[variable - 1])
            if (c != ' ' && c != '\0') name += c;
    return name;
}

std::string design_text(int factors) {
    if (factors == 4) return "4 factor Greco Latin Square";
    if (factors == 5) return "5 factor Hyper-Greco Latin Square";
    return "3 factor Latin Square";
}

std::string specific_text() {
    LatinSquareTable& t = latin_square_table();
    // Drawing also stores the fresh count in the square table, so the stored number follows a
    // change of order or design.
    t.valid_designs = int16_t(count_valid_designs(t.order, generation_factors()));
    if (t.valid_designs == 1) return "Only 1 valid design available ";
    if (t.selection_mode == kRandomSquares)
        return "Design randomly selected from " + std::to_string(t.valid_designs) + " valid designs";
    return "Design selected by user";
}

void draw_generation_values() {
    field_text(5, 61, "GENERATE DESIGN");
    clear_cells(7, 18, 40);
    field_text(7, 18, design_text(generation_factors()));
    clear_cells(9, 44, 3);
    field_text(9, 44, std::to_string(latin_square_table().order));
    clear_cells(11, 28, 50);
    field_text(11, 28, specific_text());
}

std::string design_line() {
    const DesignSpec& spec = design_spec();
    if (spec.dependent <= 0 || design_case_block().independent_count < 1)
        return "NO DESIGN SPECIFIED YET (select variables to specify design)";
    const int n = latin_square_table().order;
    const int r = latin_square_counts().replications;
    const LatinDesignName& name = latin_design_name(latin_square_counts().factors);
    // The design's name is taken by its length, not up to a terminator. The whole line reads like
    // "4 by 4 ... with 2 replications", with the singular for exactly one.
    return std::to_string(n) + " by " + std::to_string(n) + " " + std::string(name.mixed, size_t(name.length)) +
           " with " + std::to_string(r) + " " + (r == 1 ? "replication" : "replications");
}

void draw_analysis_values() {
    const DesignSpec& spec = design_spec();
    field_text(4, 61, "ANALYZE RESULTS");
    write_text_at(6, 23, 10, "dependent:");
    clear_cells(6, 34, 46);
    field_text(6, 34, spec.dependent > 0 ? squeezed(spec.dependent) : "NONE");
    write_text_at(7, 11, 22, "independent (factors):");
    clear_cells(7, 34, 46);
    const int count = design_case_block().independent_count;
    std::string names;
    for (int i = 0; i < count; ++i) {
        std::string name = squeezed(design_work()->list1[i]);
        // Each name is padded or cut to nine places, so the 45 characters shown hold five names in
        // even columns.
        name.resize(9, ' ');
        names += name;
    }
    field_text(7, 34, count > 0 ? names.substr(0, 45) : "NONE");
    write_text_at(9, 10, 36, "Design specified in these variables:");
    clear_cells(11, 6, 74);
    field_text(11, 6, design_line());
}

}  // namespace

uint8_t& current_latin_item() {
    LatinPanelState& s = latin_panel_state();
    return latin_analysing() ? s.analyse_item : s.generate_item;
}

int latin_item_row(int item) { return latin_analysing() ? 2 + 2 * item : 3 + 2 * item; }

int16_t latin_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    static const uint8_t grid[4] = {1, 2, 3, 4};
    MenuState menu;
    const bool a = latin_analysing();
    menu.descriptor = a ? analyse_menu().data() : generate_menu().data();
    menu.grid = grid;
    menu.grid_rows = a ? 2 : 4;
    menu.grid_columns = 1;
    uint8_t& item = current_latin_item();
    // item refers to the remembered item of the current mode, so each mode keeps its own place.
    // One outside the menu's range goes back to the mode item before choose_from_menu sees it, and
    // the driver's new position is written back afterwards.
    if (item < 1 || item > menu.grid_rows) item = kLatinMode;
    menu.current_item = item;
    menu.row = item;
    const int16_t result = choose_from_menu(0, draw_only, extended, key, menu);
    item = menu.current_item;
    return result;
}

void draw_latin_frame() {
    draw_panel_frame(kFrameRows, 6, kTitle, 24);
}

void draw_latin_panel() {
    DesignFlagBlock& flags = design_flag_block();
    // Without the frame flag the inside still has to be cleared, since the two modes put their
    // items on different rows. The flags are then lowered, so a mere cursor move does not redraw
    // the frame.
    if (flags.redraw[kRedrawFrame]) draw_latin_frame();
    else clear_rect(4, 2, 78, 9);
    for (auto& flag : flags.redraw) flag = 0;
    latin_menu_step(1, 0, 0);
    if (latin_analysing()) draw_analysis_values();
    else draw_generation_values();
    // Written last, which also wipes a "Computing" hint left by the key before.
    show_latin_hint(latin_prompt_state() == 1 ? " select VARIABLES (press v) "
                                              : " change design or press <cr> to continue ");
}

void show_latin_hint(const char* text) {
    clear_cells(kLatinHintRow, 2, 78);
    set_colour_highlight();
    write_text_at(kLatinHintRow, kItemColumn, int(std::strlen(text)), text);
    set_colour_normal();
}

}  // namespace design
