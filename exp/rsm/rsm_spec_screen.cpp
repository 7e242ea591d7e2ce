// The screen of the response-surface specification dialog: frame, titles, the two item
// sets with their values, the hint of the request's state and the box of design points.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/rsm/rsm_counts.h"
#include "exp/rsm/rsm_panel_parts.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Draws the specification panel from the shared request and panel state, without changing the
// request itself. draw_rsm_spec_panel() is the way in: it clears or frames the panel, draws the
// item menu of the current mode, writes the values beside the items and ends with the hint. The
// menu labels and the values are placed separately, so the row numbers in the drawing functions
// have to match the menu descriptors.
constexpr int kFrameRows = 17;
constexpr int kItemColumn = 6;
constexpr int kHintRow = 16;
constexpr const char* kTitle = "Design & Analysis of Response Surface Designs ";
constexpr const char* kSecondOrder = "second order composite (cube & star)";
constexpr const char* kFirstOrder = "first order (cube portion only)";

// The empty labels are spacers. Counting from row 5 they put the items on rows 5, 7, 9, 11 and 14,
// where draw_design_values() writes the values. Adding or removing a label shifts the items below
// it.
const std::vector<uint8_t>& design_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        5, 1, {kItemColumn}, {10},
        {"a - Analyze results of experiments or generate design:", "",
         "f - number of Factors (indep. variables; min=2, max=8):", "", "d - Design:", "",
         "n - Number of runs (cases, experiments):", "", "", "b - number of Blocks:"});
    return d;
}

// Starting at row 4 with a step of 2, the items fall on rows 4, 6 and 8, the rows used by
// draw_analysis_values().
const std::vector<uint8_t>& analysis_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        4, 2, {kItemColumn}, {3},
        {"a - Analyze results of experiments or generate design:", "v - Variables:",
         "b - Blocking variable:"});
    return d;
}

void field_text(int row, int column, const std::string& text) { show_field_text(row, column, text); }

std::string number_text(int value, int width) { return right_aligned(value, width); }

std::string name_text(int variable) {
    char name[8];
    // The name comes back without a terminating zero, so the string is built from the returned
    // length.
    const int n = rsm_squeezed_name(variable, name);
    return std::string(name, size_t(n));
}

void draw_frame_and_title() {
    draw_panel_frame(kFrameRows, 6, kTitle, 25);
}

void draw_design_values() {
    const DesignSpec& s = design_spec();
    const RsmPanelState& state = rsm_panel_state();
    field_text(5, 62, "GENERATE DESIGN");
    field_text(7, 63, number_text(s.factors, 2));
    field_text(9, 19, s.rsm_order == 2 ? kSecondOrder : kFirstOrder);
    field_text(11, 48, number_text(s.runs, 3));
    write_text_at(12, 10, 28, "Resulting fractional design:");
    field_text(12, 39, state.fraction == 1 ? "FULL" : "1/" + number_text(state.fraction, 3));
    field_text(14, 29, number_text(s.blocks, 2));
}

std::string independent_text() {
    const int count = design_case_block().independent_count;
    if (count < 1) return "NONE";
    const DesignWorkArea& area = *design_work();
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Up to five factors are listed by name. From six on their variable numbers are shown in
        // three columns each, so eight factors take 24 characters.
        if (count <= 5) text += (i > 0 ? ", " : "") + name_text(area.list1[i]);
        else text += number_text(area.list1[i], 3);
    }
    return text;
}

void draw_design_of_data() {
    const DesignSpec& s = design_spec();
    const bool second = s.rsm_order == 2;
    write_text_at(11, 10, 18, "Number of factors:");
    field_text(11, 29, number_text(s.factors, 2));
    write_text_at(12, 10, 16, "Order of design:");
    field_text(12, 27, second ? kSecondOrder : kFirstOrder);
    write_text_at(13, 10, 53, "Number of runs:       Design points: Cube:      Star:");
    write_text_at(14, 32, 31, "Center points: Cube:      Star:");
    write_text_at(15, 10, 47, "Fractional replication:       Number of blocks:");
    field_text(13, 26, number_text(s.runs, 3));
    field_text(13, 53, number_text(s.cube_points, 3));
    field_text(14, 53, number_text(s.cube_centre_points, 3));
    if (second) {
        field_text(13, 64, number_text(s.star_points, 3));
        field_text(14, 64, number_text(s.star_centre_points, 3));
    } else {
        // The long labels above include "Star:" from column 58 on, which has no meaning in a first
        // order design and is wiped again.
        clear_cells(13, 58, 20);
        clear_cells(14, 58, 20);
    }
    // The clamp keeps the shift within int. Five factors give 32 runs of the full cube, so 16 cube
    // points show as a fraction of 1/2. Without cube points the text is "1" and the division is
    // avoided.
    const int cube_runs = 1 << std::clamp<int>(s.factors, 0, 15);
    field_text(15, 34, s.cube_points > 0 ? "1/" + number_text(cube_runs / s.cube_points, 3) : "1");
    field_text(15, 58, number_text(s.blocks, 3) + (second ? " (plus one star)" : ""));
}

void draw_analysis_values() {
    const DesignSpec& s = design_spec();
    field_text(4, 62, "ANALYZE RESULTS");
    write_text_at(6, 23, 10, "dependent:");
    field_text(6, 34, s.dependent > 0 ? name_text(s.dependent) : "NONE");
    write_text_at(7, 11, 22, "independent (factors):");
    // Five names of eight characters with their separators need 48 columns; the cut at 45 ends the
    // text at column 78, inside the frame.
    field_text(7, 34, independent_text().substr(0, 45));
    field_text(8, 30, s.blocking > 0 ? name_text(s.blocking) : "NONE");
    write_text_at(10, 10, 36, "Design specified in these variables:");
    if (rsm_variables_chosen()) {
        draw_design_of_data();
    } else {
        constexpr const char* kNone = "NO DESIGN SPECIFIED YET (select variables to specify design)";
        field_text(12, 6, kNone);
    }
}

}  // namespace

// Copies the name without spaces and zero bytes and returns its length; nothing terminates the
// text. Variables count from 1. A number out of range or a blank name gives "NONE" with length 4,
// so the result is not empty.
int rsm_squeezed_name(int variable, char* text8) {
    int n = 0;
    if (variable >= 1 && variable <= kMaxVariables)
        for (char c : design_work()->names[variable - 1])
            if (c != ' ' && c != '\0') text8[n++] = c;
    if (n == 0) {
        std::memcpy(text8, "NONE", 4);
        n = 4;
    }
    return n;
}

// Returns a reference, so the menu and the dialog loop move the cursor through it. Each mode has
// its own position and finds it again after a change of mode.
uint8_t& rsm_current_item() {
    RsmPanelState& s = rsm_panel_state();
    return rsm_analysing() ? s.analysis_item : s.design_item;
}

// The grids turn menu positions into item codes and must list them in the order of the labels.
// Callers pass draw_only 1 to draw, extended 1 for a cursor key, and zeros with a lower-case
// letter.
int16_t rsm_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    static const uint8_t design_grid[5] = {kRsmItemMode, kRsmItemFactors, kRsmItemOrder,
                                           kRsmItemRuns, kRsmItemBlocks};
    static const uint8_t analysis_grid[3] = {kRsmItemMode, kRsmItemVariables, kRsmItemBlocking};
    const bool a = rsm_analysing();
    return step_item_menu(a ? analysis_menu() : design_menu(), a ? analysis_grid : design_grid,
                          a ? 3 : 5, rsm_current_item(), draw_only, extended, key);
}

void draw_rsm_spec_panel(bool frame) {
    if (frame) draw_frame_and_title();
    else clear_rect(4, 2, 78, 12);
    // The menu goes first, and the values are then written beside its labels.
    rsm_menu_step(1, 0, 0);
    if (rsm_analysing()) draw_analysis_values();
    else draw_design_values();
    show_rsm_spec_hint();
}

void show_rsm_spec_hint_text(const char* text) {
    // Wiping the whole row first keeps the end of a longer hint from showing behind a shorter one.
    clear_cells(kHintRow, 2, 78);
    set_colour_bar();
    write_text_at(kHintRow, kItemColumn, int(std::strlen(text)), text);
    set_colour_normal();
}

void show_rsm_spec_hint() {
    switch (rsm_request_state()) {
    case kRsmSelectVariables: show_rsm_spec_hint_text(" select VARIABLES (press v) "); break;
    case kRsmSelectBlocking: show_rsm_spec_hint_text(" select BLOCKING VARIABLE "); break;
    default: show_rsm_spec_hint_text(" change design or press <cr> to continue "); break;
    }
}

// Leaves its box open: the dialog loop closes it with pop_window() after the next key. The numbers
// are those last stored by update_rsm_design_counts().
void show_cube_star_panel() {
    const DesignSpec& s = design_spec();
    open_box(12, 48, 32, 5, 1);
    write_text_at(13, 68, 10, "Cube  Star");
    write_text_at(14, 50, 16, "N design points:");
    write_text_at(15, 50, 16, "N center points:");
    field_text(14, 69, number_text(s.cube_points, 3));
    field_text(14, 75, number_text(s.star_points, 3));
    field_text(15, 69, number_text(s.cube_centre_points, 3));
    field_text(15, 75, number_text(s.star_centre_points, 3));
}

}  // namespace design
