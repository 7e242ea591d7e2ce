// The parts of the robust design panel shared by its files: the panel's state between
// keys, its menu, the drawing of the screen and its two boxes, and the catalogue list of
// generate mode.
#pragma once

#include <cstdint>

#include "exp/robust/sn_ratios.h"

namespace design {

constexpr int kPanelPromptRow = 13;
constexpr int kPanelMessageRow = 17;

enum PanelItem : uint8_t { kItemMode = 1, kItemProblemType = 2, kItemVariables = 3 };

struct RobustPanelState {
    bool sn_computed = false;  // the S/N values fit the current variables and type
    bool report = false;       // a computation from the variables item waits to be reported
    uint8_t item = kItemMode;
    SnPass last;
};
RobustPanelState& robust_panel_state();

bool panel_analysing();
bool both_lists_chosen();
// Both variable lists emptied.
void empty_variable_lists();

// The whole screen with the current values; lists that no longer fit the problem type
// are emptied first.
void draw_robust_panel();
// The menu drawn, or one step of it for a key: kMenuHandled when the key chose an item.
int16_t robust_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key);
void write_panel_prompt(const char* text);
// A message in reverse video on the message row with the tone; waits for a key.
void panel_message(const char* text);

// The description window of the current problem type and the window of the chosen
// variables (nothing when either list is empty: false); both on the window stack.
void show_problem_type();
bool show_variable_lists_box();

// The catalogue list. `selection` holds one signed byte per array (positive: selected).
enum ArrayChoice : int { kArrayAccepted = 0, kArrayLeftWithEsc = 1, kArrayLeftForAnalysis = 2 };
int choose_orthogonal_array(int8_t* selection);
// Every selected entry but the current one deselected; the caller then flips the current.
void deselect_other_arrays(int count, int8_t* selection, int current);
// One of the six lines of the catalogue table (rows 16 to 21) for the array.
void draw_catalogue_table_row(int row, int array);
// The first `length` characters of the output line at the write position, box-drawing
// characters in the frame colour.
void write_framed_line(int length);

}  // namespace design
