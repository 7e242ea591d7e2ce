// The response-surface DESIGN SUMMARY: generation on entry, the composition of the design
// on the screen and in the report, and the action menu.
#include "exp/rsm/rsm_summary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/exp_main.h"
#include "exp/rsm/rsm_generation.h"
#include "exp/rsm/rsm_summary_parts.h"
#include "exp/twolevel/design_saving.h"
#include "host/key_words.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using namespace modlib;

// Shows the finished design or the design found in the data, and offers the actions on it.
// enter_summary() must run first: it resets the summary state and either generates the design or
// works out the fraction from the cube points. composition() then formats the request once for
// both the screen and the report, so the two show the same figures. The loop in
// rsm_design_summary() draws, prints once per entry, reads a key and hands the chosen item to
// run_item(), until Esc ends it.
constexpr int kMessageRow = 20;
constexpr int kMenuColumn = 6;

// Values 2 to 4 are used twice, so an item number has a meaning only together with
// rsm_summary_analysing(). The analysis values equal those of RsmAction, which lets run_item()
// pass them on with a plain cast.
enum SummaryItem : uint8_t {
    kItemDisplay = 1,
    kItemSave = 2,        // design mode
    kItemFraction = 3,
    kItemBlocks = 4,
    kItemParameters = 2,  // analysis mode
    kItemNormalPlot = 3,
    kItemContour = 4,
    kItemSurface = 5,
};

std::string number_text(int value, int width) { return right_aligned(value, width); }

// The labels stand in the order of item numbers 1 to 4, because the grid in menu_step() maps each
// position to the same number.
const std::vector<uint8_t>& design_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        15, 1, {kMenuColumn}, {4},
        {"d - Display/print design", "s - Save design", "f - generators of Fractional design",
         "b - generators of Blocking variable"});
    return d;
}

const std::vector<uint8_t>& analysis_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        14, 1, {kMenuColumn}, {5},
        {"d - Display/print design", "p - Parameter estimates & analysis of variance",
         "n - Normal probability plot of parameters", "c - Contour plot",
         "s - Save response surface data"});
    return d;
}

// One cursor serves both modes. enter_summary() puts it back to the first item, without which a 5
// left by an analysis would point past the four items of the design menu.
uint8_t& current_item() {
    static uint8_t item = kItemDisplay;
    return item;
}

int16_t menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    static const uint8_t grid[5] = {1, 2, 3, 4, 5};
    const bool a = rsm_summary_analysing();
    MenuState menu;
    menu.descriptor = a ? analysis_menu().data() : design_menu().data();
    menu.grid = grid;
    // Rows beyond the fourth exist in analysis mode alone, so the fifth grid entry is left out for
    // a design.
    menu.grid_rows = a ? 5 : 4;
    menu.grid_columns = 1;
    uint8_t& item = current_item();
    menu.row = item;
    menu.current_item = item;
    const int16_t result = choose_from_menu(0, draw_only, extended, key, menu);
    // The menu state is built anew for each call, so the cursor has to be copied back or it would
    // not move.
    item = menu.current_item;
    return result;
}

// The lines of the composition, as the screen and the report show them.
struct Composition {
    std::string design;        // "First order response surface design for  3 factors"
    std::string runs;
    std::string points_label;  // "Design points: " and, second order, "Cube: "
    std::string centre_label;
    std::string cube_points, cube_centre, star_points, star_centre;
    std::string blocks;
    std::string replications;
};

// Takes the numbers from the request but the fraction from the summary state, so enter_summary()
// has to come before it. A fraction of 1 reads "Full factorial design"; 4 reads as a 1/4
// fractional factorial.
Composition composition() {
    const DesignSpec& s = design_spec();
    const RsmSummaryState& st = rsm_summary_state();
    const bool second = s.rsm_order == 2;
    Composition c;
    c.design = std::string(second ? "Second order central composite design for "
                                  : "First order response surface design for ") +
               number_text(s.factors, 2) + " factors";
    c.runs = number_text(s.runs, 3);
    c.cube_points = number_text(s.cube_points, 3);
    c.cube_centre = number_text(s.cube_centre_points, 3);
    c.star_points = number_text(s.star_points, 2);
    c.star_centre = number_text(s.star_centre_points, 2);
    c.blocks = number_text(s.blocks, 2);
    c.replications = st.fraction == 1 ? "Full factorial design"
                                      : "1/" + number_text(st.fraction, 3) + " fractional factorial";
    return c;
}

void field_text(int row, int column, const std::string& text) { show_field_text(row, column, text); }

void text_at(int row, int column, const std::string& text) {
    write_text_at(row, column, int(text.size()), text.c_str());
}

void draw_summary_screen() {
    const bool a = rsm_summary_analysing();
    const bool second = design_spec().rsm_order == 2;
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, 22, 1);
    const uint8_t* f = frame_style(1);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 3, 1, 80);
    // The line sits two rows above the first menu item: the menu starts at row 14 in analysis mode
    // and at row 15 for a design.
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], a ? 12 : 13, 1, 80);
    set_colour_bar();
    const std::string heading = std::string(a ? "Analysis" : "Design") +
                                (second ? " of a Second Order Central Composite Design"
                                        : " of a First Order Response Surface Design");
    text_at(2, 5, heading);
    set_colour_normal();
    if (!a) {
        const SessionBlock& s = session_block();
        // At most 25 characters from column 55 end at column 79, just inside the frame at column
        // 80; the clamp also turns a negative length into 0.
        write_text_at(2, 55, std::clamp<int>(s.short_title_length, 0, 25), s.short_title);
    }
    const Composition c = composition();
    text_at(5, 6, "DESIGN: ");
    field_text(5, 14, c.design);
    text_at(7, 6, "Number of runs (cases, experiments): ");
    field_text(7, 43, c.runs);
    // The label is empty for a first order design, and the value columns below move with its
    // length: 43 without it, 49 with the six characters of "Cube: ".
    const std::string cube = second ? "Cube: " : "";
    text_at(8, 28, "Design points: " + cube);
    field_text(8, 43 + int(cube.size()), c.cube_points);
    text_at(9, 28, "Center points: " + cube);
    field_text(9, 43 + int(cube.size()), c.cube_centre);
    if (second) {
        text_at(8, 56, "Star: ");
        field_text(8, 62, c.star_points);
        text_at(9, 56, "Star: ");
        field_text(9, 62, c.star_centre);
    }
    text_at(10, 6, "Number of blocks: ");
    field_text(10, 24, c.blocks);
    text_at(11, 6, "Number of replications: ");
    field_text(11, 30, c.replications);
}

void print_line(const std::string& text, int column = 1) {
    put_output_text(int16_t(column), int16_t(text.size()), text.c_str());
    emit_output_line();
}

void print_summary() {
    const SessionBlock& s = session_block();
    // Nothing is printed with the output off or closed, or with a report style no fuller than
    // brief; the screen shows the summary all the same.
    if (s.output_device == kOutputOff || s.report_style <= kStyleBrief || !output_is_open()) return;
    const bool second = design_spec().rsm_order == 2;
    set_colour_bar();
    write_text_at(kMessageRow, kMenuColumn, 14, " Printing ... ");
    set_colour_normal();
    print_data_file_line();
    const Composition c = composition();
    // "DESIGN" in a field of 7 columns, "ANALYSIS" in 8.
    print_line(std::string(rsm_summary_analysing() ? "ANALYSIS" : "DESIGN ") +
               (second ? " OF A SECOND ORDER CENTRAL COMPOSITE DESIGN"
                       : " OF A FIRST ORDER RESPONSE SURFACE DESIGN"));
    print_line("DESIGN: " + c.design);
    print_line("Number of runs (cases, experiments): " + c.runs);
    const std::string cube = second ? "  Cube: " : "";
    print_line("Design points: " + cube + c.cube_points + (second ? "   Star: " + c.star_points : ""), 8);
    print_line("Center points: " + cube + c.cube_centre + (second ? "   Star: " + c.star_centre : ""), 8);
    print_line("Number of blocks: " + c.blocks);
    print_line("Number of replications: " + c.replications);
    emit_output_line();
}

void show_prompt(const char* text) {
    clear_cells(kMessageRow, 2, 78);
    set_colour_bar();
    write_text_at(kMessageRow, kMenuColumn, int(std::strlen(text)), text);
    set_colour_normal();
}

void save_design() {
    show_saving_note(17, 4, 18);
    RsmSummaryState& st = rsm_summary_state();
    // The values travel in local copies and are not written back, so the saving leaves the request
    // and the summary state as they are.
    int16_t letters = sheet_toggle_flag(), extra = st.extra_columns;
    int16_t k = design_spec().factors, p = st.generators, family = kFamilyResponseSurface;
    save_design_file(letters, extra, k, p, family);
}

// The chosen item; false when the summary goes back to its menu without drawing anew.
bool run_item(uint8_t item) {
    if (item == kItemDisplay) {
        show_rsm_design_sheet();
    } else if (rsm_summary_analysing()) {
        // Has to be asked before the design items, since their numbers 2 to 4 also stand for
        // analysis actions.
        run_rsm_analysis_action(int16_t(item));
    } else if (item == kItemSave) {
        save_design();
    } else if (item == kItemFraction) {
        // The result goes straight to the caller's redraw flag: false keeps the screen that is
        // already there.
        return show_rsm_fraction_generators();
    } else if (item == kItemBlocks) {
        return show_rsm_block_generators();
    }
    return true;
}

void enter_summary() {
    RsmSummaryState& st = rsm_summary_state();
    DesignSpec& s = design_spec();
    RsmDesignMatrix& m = rsm_design_matrix();
    st.extra_columns = int16_t(rsm_summary_analysing() ? 1 : 0);
    st.run_order_state = 1;
    st.plot_interactions = 2;
    current_item() = kItemDisplay;
    session_block().progress_rows_requested = kMessageRow;
    if (rsm_summary_analysing()) {
        // The fraction is the full cube divided by the cube points: 5 factors with 16 points give
        // 32 / 16 = 2, hence one generator. Without cube points it is taken as 1.
        st.fraction = int16_t(s.cube_points > 0 ? (1 << s.factors) / s.cube_points : 1);
        // More cube points than the full cube has make the whole-number division give 0, for
        // example 8 / 16 with 3 factors; the fraction is then set to 1.
        if (st.fraction < 1) st.fraction = 1;
        st.generators = ceil_log2(st.fraction);
    } else {
        const RsmGeneration g = generate_rsm_design();
        st.fraction = g.fraction;
        st.generators = g.generators;
    }
    // Starts with the runs in standard order, 1, 2, 3 and so on. The second limit keeps the loop
    // within the kMaxRsmRuns entries of run_order.
    for (int r = 0; r < s.runs && r < kMaxRsmRuns; ++r) m.run_order[r] = int16_t(r + 1);
}

}  // namespace

// One object for the whole program. enter_summary() resets some of its fields; others, such as
// interactions and analysis_order, are not touched there and carry over to the next entry.
RsmSummaryState& rsm_summary_state() {
    static RsmSummaryState state;
    return state;
}

bool rsm_summary_analysing() { return design_spec().mode == kModeAnalyse; }

// The order less one is the star's share: two blocks make 3 in a second order design and stay 2 in
// a first order one.
int rsm_blocks_with_star() { return design_spec().blocks + design_spec().rsm_order - 1; }

int rsm_design_summary() {
    enter_summary();
    bool first_pass = true, redraw = true;
    for (;;) {
        if (redraw) draw_summary_screen();
        menu_step(1, 0, 0);
        // Printing waits until the screen is drawn, because its note is written on the message
        // row, and it happens in the first pass alone, so later redraws do not repeat the report.
        if (first_pass) print_summary();
        first_pass = false;
        // Set before the key is read, so each pass draws the screen anew unless an item returns
        // false.
        redraw = true;
        show_prompt(" Select output or <Esc> ");
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) return 1;
        if (kind == 1) {
            // The right arrow on the parameter item opens it just as Enter does; elsewhere it is
            // an ordinary cursor key.
            if (rsm_summary_analysing() && key == host::kScanRight && current_item() == kItemParameters)
                redraw = run_item(kItemParameters);
            else menu_step(0, 1, key);
            continue;
        }
        show_prompt(" Computing ... ");
        if (key == 13 || key == ' ') {
            redraw = run_item(current_item());
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        // A matching letter moves the cursor and runs the item at once; another key just leads to
        // a redraw.
        if (menu_step(0, 0, letter) == kMenuHandled) redraw = run_item(current_item());
    }
}

}  // namespace design
