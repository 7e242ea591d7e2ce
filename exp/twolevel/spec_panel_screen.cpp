// The screen of the two-level specification dialog: frame, title, the two item sets and the
// values beside them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/twolevel/spec_panel.h"
#include "exp/twolevel/spec_panel_parts.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

constexpr int kFrameRows = 14;
constexpr int kItemColumn = 6;
constexpr int kHintRow = 13;
constexpr const char* kTitle = "Design & Analysis of Experiments with Two-Level Factors";

const std::vector<uint8_t>& generate_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        5, 2, {kItemColumn}, {4},
        {"a - Analyze results of experiments or generate design:",
         "f - number of Factors (indep. variables; min=2, max=11):",
         "n - Number of runs (cases, experiments; min=4, max=128):",
         "b - number of blocks (min=1, max=4):"});
    return d;
}

const std::vector<uint8_t>& analyse_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        5, 1, {kItemColumn}, {6},
        {"a - Analyze results of experiments or generate design:", "v - Variables:", "",
         "b - Blocking variable:", "", "d - Design (if no independent variables in file)"});
    return d;
}

void field_text(int row, int column, const std::string& text) { show_field_text(row, column, text); }

std::string number_text(int value, int width) { return right_aligned(value, width); }

std::string name_or_none(int variable) {
    char name[8];
    const int n = variable > 0 ? squeezed_name(variable, name) : 0;
    return n > 0 ? std::string(name, size_t(n)) : "NONE";
}

void draw_frame_and_title() {
    draw_panel_frame(kFrameRows, 6, kTitle, 0);
}

void draw_mode() {
    static const ChoiceText kModes[3] = {{15, "GENERATE DESIGN"}, {15, "ANALYZE RESULTS"}, {}};
    show_choice_text(5, 61, 16, design_spec().mode, kModes);
}

void draw_generation_values() {
    const DesignSpec& s = design_spec();
    clear_cells(7, 64, 2);
    field_text(7, 64, number_text(s.factors, 2));
    clear_cells(9, 64, 3);
    field_text(9, 64, number_text(s.runs, 3));
    clear_cells(11, 44, 4);
    field_text(11, 44, s.blocks < 1 ? "NONE" : number_text(s.blocks, 2));
}

std::string independent_text() {
    const int count = design_case_block().independent_count;
    if (count < 1) return "NONE";
    const DesignWorkArea& area = *design_work();
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (count <= 5) text += name_or_none(area.list1[i]) + ", ";
        else text += number_text(area.list1[i], 3);
    }
    return text;
}

void draw_analysis_values() {
    const DesignSpec& s = design_spec();
    write_text_at(6, 23, 10, "dependent:");
    clear_cells(6, 34, 46);
    field_text(6, 34, name_or_none(s.dependent));
    write_text_at(7, 11, 22, "independent (factors):");
    clear_cells(7, 34, 46);
    field_text(7, 34, independent_text().substr(0, 46));
    clear_cells(8, 30, 9);
    field_text(8, 30, name_or_none(s.blocking));
    write_text_at(11, 10, 40, "Number of factors:   ; Number of blocks:");
    clear_cells(11, 29, 2);
    field_text(11, 29, number_text(s.factors, 2));
    clear_cells(11, 51, 2);
    field_text(11, 51, number_text(s.blocks, 2));
    write_text_at(12, 10, 15, "Number of runs:");
    clear_cells(12, 27, 3);
    field_text(12, 27, number_text(s.runs, 3));
}

}  // namespace

int squeezed_name(int variable, char* text8) {
    if (variable < 1 || variable > kMaxVariables) return 0;
    int n = 0;
    for (char c : design_work()->names[variable - 1])
        if (c != ' ' && c != '\0') text8[n++] = c;
    return n;
}

uint8_t& current_spec_item() {
    SpecPanelState& s = spec_panel_state();
    return analysing() ? s.analyse_item : s.generate_item;
}

int16_t spec_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    static const uint8_t generate_grid[4] = {1, 2, 3, 4};
    static const uint8_t analyse_grid[4] = {1, 2, 4, 6};
    const bool a = analysing();
    return step_item_menu(a ? analyse_menu() : generate_menu(), a ? analyse_grid : generate_grid, 4,
                          current_spec_item(), draw_only, extended, key);
}

void draw_spec_panel() {
    DesignFlagBlock& flags = design_flag_block();
    if (flags.redraw[kRedrawFrame]) {
        draw_frame_and_title();
        set_all_redraw_flags();
        flags.redraw[kRedrawFrame] = 0;
    } else {
        // The other mode's items and values go.
        clear_rect(4, 2, 78, 9);
    }
    spec_menu_step(1, 0, 0);
    draw_mode();
    if (analysing()) draw_analysis_values();
    else draw_generation_values();
    for (int i = 1; i < kRedrawFlags; ++i) flags.redraw[i] = 0;
    show_spec_hint();
}

void show_spec_hint_text(const char* text) {
    clear_cells(kHintRow, 2, 78);
    set_colour_highlight();
    write_text_at(kHintRow, kItemColumn, int(std::strlen(text)), text);
    set_colour_normal();
}

void show_spec_hint() {
    show_spec_hint_text(request_complete() ? " change design or press <cr> to continue "
                                           : " select VARIABLES (press v) ");
}

void show_factor_panel(const char (*names)[8], int count, const int16_t* numbers) {
    if (count < 1) return;
    const int top = count > 6 ? 1 : 6;
    const int height = std::min(count + 3, 25);
    open_box(top, 58, 19, height, 1);
    set_colour_bar();
    const std::string head = "Indep. Vars:" + number_text(count, 3);
    write_text_at(top + 1, 60, int(head.size()), head.c_str());
    set_colour_normal();
    for (int i = 0; i < count && top + 2 + i < top + height - 1; ++i) {
        const int v = numbers[i];
        std::string line = number_text(v, 3) + "-";
        if (v >= 1 && v <= kMaxVariables)
            for (char c : names[v - 1])
                if (c != ' ' && c != '\0') line += c;
        write_text_at(top + 2 + i, 60, int(line.size()), line.c_str());
    }
}

}  // namespace design
