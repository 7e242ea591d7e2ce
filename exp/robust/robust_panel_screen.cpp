// The screen of the robust design panel: frame, title, the items with their values, the
// problem-type window and the window of the chosen variables.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_panel_parts.h"
#include "exp/robust/robust_texts.h"
#include "exp/robust/run_table.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Draws the robust design panel on the text screen: frame and title, menu items, and beside them
// the values read from the shared request, work area and case block. A full draw goes frame, menu,
// mode text and then, when analysing, problem type and variable lists, after lists that do not fit
// the type have been emptied. Prompt and message have rows of their own, and the two boxes open
// over the panel. Drawing and key handling go through the same menu step, so both work on one
// current item.
constexpr int kFrameRows = 16;
constexpr int kItemColumn = 6;
constexpr int kListColumn = 34;
constexpr int kListWidth = 46;
constexpr uint8_t kCrossing = 0xC5;  // the single-line crossing of code page 437
constexpr const char* kTitle = "Taguchi Robust Design Methods (Orthogonal Arrays)";
constexpr const char* kModeItem = "a - Analyze results of experiments or generate design:";

const std::vector<uint8_t>& generate_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(5, 2, {kItemColumn}, {1}, {kModeItem});
    return d;
}

const std::vector<uint8_t>& analyse_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        5, 2, {kItemColumn}, {3}, {kModeItem, "p - Problem type:", "v - Variables:"});
    return d;
}

// Variable numbers count from 1. A number out of range gives eight blanks, so the columns built
// from these names stay aligned.
std::string variable_name(int v) {
    if (v < 1 || v > kMaxVariables) return std::string(8, ' ');
    return std::string(design_work()->names[v - 1], 8);
}

// NONE; up to five names; or the numbers, "..." where the next one would pass column 73.
std::string list_text(const int16_t* list, int count) {
    if (count < 1) return "NONE";
    std::string text;
    if (count <= 5) {
        for (int i = 0; i < count; ++i) text += variable_name(list[i]) + "  ";
        // A name takes ten characters with its blanks, so four fill 40 and a fifth reaches the cut
        // at 46, which keeps the text within columns 34 to 79.
        return text.substr(0, kListWidth);
    }
    for (int i = 0; i < count; ++i) {
        // The test comes before the append. At three characters a number, thirteen give 34 + 39 =
        // 73 and a fourteenth still goes in; with 42 characters the sum is 76, so a fifteenth
        // becomes the dots.
        if (kListColumn + int(text.size()) > 73) return text + "...";
        text += right_aligned(list[i], 3);
    }
    return text;
}

void draw_frame_and_title() {
    draw_panel_frame(kFrameRows, 5, kTitle, 0);
    const SessionBlock& s = session_block();
    if (s.data_file_status == 3) {
        // From column 55, 25 characters end at column 79, inside the right edge of the screen.
        const std::string name = trimmed_text(s.data_file_name, 40).substr(0, 25);
        write_text_at(2, 55, int(name.size()), name.c_str());
    }
}

// Lists that the problem type cannot take are emptied.
void fit_lists_to_type() {
    const RobustRequest& q = robust_request();
    const int type = q.problem_type;
    const bool too_many = q.dependents > most_dependents(type);
    // These two types need at least two dependents. With none or one, the factor list is emptied
    // as well, so factors chosen alone do not survive a redraw under them.
    const bool too_few = (type == kNominalBest || type == kSignedTarget) && q.dependents < 2;
    if (too_many || too_few) empty_variable_lists();
}

void draw_analysis_values() {
    const RobustRequest& q = robust_request();
    // Must come before the lists are written below, or the panel would show variables that have
    // just been dropped.
    fit_lists_to_type();
    char name[kTypeNameLength];
    const int n = problem_type_name(q.problem_type, name);
    show_field_text(7, 25, std::string(name, size_t(n)));
    const DesignWorkArea& area = *design_work();
    write_text_at(9, 23, 10, "dependent:");
    show_field_text(9, kListColumn, list_text(area.list2, q.dependents));
    write_text_at(10, 11, 22, "independent (factors):");
    show_field_text(10, kListColumn, list_text(area.list1, design_case_block().independent_count));
}

}  // namespace

int16_t robust_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    RobustPanelState& state = robust_panel_state();
    const bool a = panel_analysing();
    // The generate menu has one item, so an item left on the problem type or the variables while
    // analysing would lie outside it.
    if (!a) state.item = kItemMode;
    return column_menu_step(a ? analyse_menu() : generate_menu(), a ? 3 : 1, state.item, draw_only, extended, key);
}

void draw_robust_panel() {
    draw_frame_and_title();
    robust_menu_step(1, 0, 0);
    show_field_text(5, 61, panel_analysing() ? "ANALYZE RESULTS" : "GENERATE DESIGN");
    if (panel_analysing()) draw_analysis_values();
}

void write_panel_prompt(const char* text) {
    // Clears columns 2 to 79 and leaves the outer columns alone, as this row lies within the 16
    // rows of the frame. The message row lies below the frame and is cleared in full.
    clear_cells(kPanelPromptRow, 2, 78);
    set_colour_highlight();
    write_text_at(kPanelPromptRow, kItemColumn, int(std::strlen(text)), text);
    set_colour_normal();
}

void panel_message(const char* text) {
    beep_times(1);
    clear_cells(kPanelMessageRow, 1, 80);
    set_colour_highlight_reverse();
    write_text_at(kPanelMessageRow, 1, int(std::strlen(text)), text);
    set_colour_normal();
    wait_key_at_prompt(kPanelMessageRow, 80, 1);
    clear_cells(kPanelMessageRow, 1, 80);
}

void show_problem_type() {
    const RobustRequest& q = robust_request();
    const ProblemTypeTexts& t = problem_type_texts();
    // The type indexes the text table below, so it is forced into range first.
    const int type = std::clamp<int>(q.problem_type, 0, kProblemTypes - 1);
    // Four rows hold two text lines between the borders; the other types have a third line on row
    // 14 and need five.
    open_window(11, 2, 78, type == kFractionDefective ? 4 : 5, 1);
    char name[kTypeNameLength];
    const int n = problem_type_name(type, name);
    const std::string head = "Type of Problem: " + std::string(name, size_t(n));
    write_text_at(11, 4, int(head.size()), head.c_str());
    write_text_at(12, 4, kTypeLineLength, t.lines[type][0]);
    write_text_at(13, 4, kTypeLineLength, t.lines[type][1]);
    if (type == kUserDefined) {
        constexpr const char* kRefer = "Refer to manual for a list of S/N ratios for static and dynamic problems.";
        write_text_at(14, 4, int(std::strlen(kRefer)), kRefer);
    } else if (type != kFractionDefective) {
        // The third line common to the remaining types is stored one entry past the last type.
        write_text_at(14, 4, kTypeLineLength, t.lines[kProblemTypes][0]);
    }
    set_colour_normal();
}

bool show_variable_lists_box() {
    const int factors = design_case_block().independent_count;
    const int dependents = robust_request().dependents;
    // No window has been opened at this point, so after false the caller has none to close.
    if (factors < 1 || dependents < 1) return false;
    constexpr int kLeft = 43, kWidth = 37, kRule = 64, kMostShown = 21;
    const int longer = std::max(factors, dependents);
    // The box moves up as it grows: 6 entries give rows 7 to 16, 8 give rows 4 to 15, 11 give rows
    // 2 to 16, and 21 fill rows 1 to 25. Longer lists are cut at 21 entries.
    int top = 7;
    if (longer > 6) top = 4;
    if (longer > 8) top = 2;
    if (longer > 11) top = 1;
    const int height = std::min(longer + 4, 25);
    open_window(top, kLeft, kWidth, height, 1);
    const uint8_t* f = frame_style(1);
    set_colour_frame();
    draw_vertical_line(f[kFrameTopTee], f[kFrameVertical], f[kFrameBottomTee], top, kRule, height);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], top + 2, kLeft, kWidth);
    // Written after both lines, since the horizontal one has just overwritten the vertical one in
    // this cell.
    write_char_at(top + 2, kRule, kCrossing);
    set_colour_window();
    const std::string left = right_aligned(factors, 2) + " Factors Levels";
    const std::string right = right_aligned(dependents, 3) + "Dep. Vars";
    write_text_at(top + 1, kLeft + 2, int(left.size()), left.c_str());
    write_text_at(top + 1, kRule + 1, int(right.size()), right.c_str());
    const DesignWorkArea& area = *design_work();
    const RobustRunTable& t = robust_run_table();
    auto entry = [&](int v) { return right_aligned(v, 3) + "-" + variable_name(v); };
    for (int i = 0; i < kMostShown && top + 3 + i < top + height - 1; ++i) {
        const int row = top + 3 + i;
        if (i < factors) {
            const std::string e = entry(area.list1[i]);
            write_text_at(row, kLeft + 2, int(e.size()), e.c_str());
            const std::string levels = right_aligned(t.factor_levels[std::min(i, kMaxRobustFactors - 1)], 1);
            // The factor entry fills columns 45 to 56, so the level count at 59 stays clear of
            // both the name and the rule at 64.
            write_text_at(row, 59, int(levels.size()), levels.c_str());
        }
        if (i < dependents) {
            const std::string e = entry(area.list2[i]);
            write_text_at(row, kRule + 1, int(e.size()), e.c_str());
        }
    }
    set_colour_normal();
    return true;
}

}  // namespace design
