// What the definition dialogs share: their page frame with title and module title, the
// menu step that reads keys until an item is picked, Enter starts the reduction or Esc
// leaves, the variable-number field, the report of the reduction's outcome, and the hints
// and refusals they show alike.
#pragma once

#include <cstdint>

#include "modlib/ui/screen/menu_driver.h"

namespace qua::dialog {

// The state hints of the definition dialogs and the refusals they share.
inline constexpr char kHintVariables[] = " select VARIABLES (press v) ";
inline constexpr char kHintVariablesOnly[] = " select VARIABLES ";  // where no codes follow
inline constexpr char kHintCodes[] = " select CODES (press c) ";
inline constexpr char kHintReady[] = " press <cr> to continue ";
inline constexpr char kNeedCodes[] = " Select sample indicator (coding) variable. ";
inline constexpr char kFirstVariables[] = " First select variables. ";

// The page frame of `rows` rows with the title at row 2, column 6.
void draw_page(int rows, const char* title);

enum Action : int { kLeave = -1, kGo = -2 };

// Draws the menu, then reads keys until an item is picked (its code), Enter while `ready`
// (kGo) or Esc (kLeave). Space and Enter act on the item under the bar.
int menu_action(modlib::MenuState& menu, bool ready);

// A variable number typed into a 4-character field at (row, column), until it names a
// variable of the file that is not in `taken` (two numbers, 0 for none): 0 with the number,
// 1 on Esc.
int enter_variable_number(int row, int column, int16_t& variable, int16_t taken1,
                          int16_t taken2);

// The two-list variable dialog over all the file's variables, one variable for each list.
// With only one chosen the user is told which is missing and the dialog opens again.
struct TwoVariables {
    const char* titles[2];
    const char* missing[2];  // the message when list 1 or list 2 is left empty
    int16_t counts[2] = {0, 0};
    int16_t variables[2] = {0, 0};
};
// 0 with both chosen, 1 on Esc (both counts 0).
int choose_two_variables(TwoVariables& t);

// A chosen variable's name (8 characters) in the field colour at the place, else "NONE".
void show_name_or_none(int row, int column, bool chosen, int16_t variable);

// The hint of the dialog's state on its message row.
void show_state_hint(const char* hint);

// After a reduction: 0 to go on to the specifications (a warning shown with its tone), 1
// to stay in the dialog (an error shown, or a read error or break without a message).
int report_reduction(int16_t warning, int16_t error, const char* warning_text,
                     const char* error_text);

// " Computing... " on the message row.
void show_computing();

// A message with the tone and "Press any key...".
void refuse(const char* text);

}  // namespace qua::dialog
