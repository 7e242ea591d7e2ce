// Parts that the design families' dialogs share: values in the field colour, right-aligned
// numbers, the panels' frame and title, the open file's variables copied into the design work
// area, the two-list dialog over them and the choice of factor variables and response,
// one-letter menus in a column and in a box, and one pass over the cases of the open data
// file with their weights.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modlib/ui/dialogs/variable_lists.h"

namespace design {

// The number right-aligned in `width` characters (wider numbers as they are).
std::string right_aligned(int value, int width);

// The text at (row, column) in the field colour, then the normal colour.
void show_field_text(int row, int column, const std::string& text);

// A design panel's frame of `rows` rows with the rule under its title bar, the title at
// column `title_column` of row 2 in the bar colour and, where `short_title_width` is above 0,
// the session's short title (at most that many characters) at column 55.
void draw_panel_frame(int rows, int title_column, const char* title, int short_title_width);

// The names and missing-data codes of the open data file into the design work area.
void copy_file_variables();

// The two-list dialog over every variable of the open file, its two lists still to be set.
// The dialog sorts its candidates in place, so they are copies of the names and numbers, kept
// in the design work area's texts; `dependent_room` points to room there for a list of one.
modlib::TwoListDialog all_variables_dialog(int16_t*& dependent_room);

// The two-list dialog over the file's variables: the factors into the first list of the
// design work area (at most `most`), one dependent variable; with `factors_optional` the
// dependent variable alone ends the dialog too. 0 accepted with the counts, 1 Esc.
struct FactorChoice {
    int16_t factors = 0;
    int16_t dependent = 0;  // 0 none
};
int select_factor_variables(int16_t most, bool factors_optional, FactorChoice& choice);

// A whole number of `digits` characters at (row, column), asked again until it lies in the
// range (the range message at the message place, cleared once the number is taken); Esc
// keeps the value. 0 accepted, 1 Esc.
struct NumberEntry {
    int row = 0;
    int column = 0;
    int digits = 1;
    int message_row = 0;
    int message_column = 0;
};
int ask_whole_number(const NumberEntry& entry, int16_t& value, int16_t minimum, int16_t maximum);

// The blocking variable by its number (F10 picks it by name) in the entry, the prompt
// "enter the variable (number) ..." on prompt_row; a variable that is the dependent or a
// factor is refused with " Variable ... already selected " and asked again. 0 with the
// variable, 1 Esc.
int ask_blocking_variable(const NumberEntry& entry, int prompt_row, int16_t& variable);

// One step of a one-letter menu whose grid lists its items from the top (`rows` of them),
// the current item kept in `item`; the menu driver's result.
int16_t step_item_menu(const std::vector<uint8_t>& descriptor, const uint8_t* grid, int rows,
                       uint8_t& item, uint8_t draw_only, uint8_t extended, uint16_t key);

// One step of such a menu whose items stand in one column in their order (at most 16).
int16_t column_menu_step(const std::vector<uint8_t>& descriptor, int items, uint8_t& item, uint8_t draw_only,
                         uint8_t extended, uint16_t key);

// A one-letter menu of `items` items in a box saved on the window stack: Enter or Space
// take the highlighted item, a letter its item; the chosen item, 0 after Esc.
int choose_in_box(const std::vector<uint8_t>& descriptor, int items, int row, int column, int width,
                  int height);

// The same menu described by its texts, as the design sheets' option boxes and the results
// menus' choice boxes are, with a heading over the items where one is given.
struct BoxMenu {
    int row = 1;
    int column = 1;
    int width = 25;
    int height = 0;          // 0: one row for each item and the frame
    int first_item_row = 0;  // 0: the row below the top
    int item_column = 0;     // 0: two columns inside the left edge
    std::vector<std::string> items;
    const char* heading = nullptr;  // over the items, at heading_row and heading_column
    int heading_row = 0;
    int heading_column = 0;
};
int choose_in_box(const BoxMenu& box);

// Variable v (1-based) of the case buffer in the file's precision, and whether it is the
// variable's missing-data code (or no number).
double case_value(const uint8_t* buffer, int v, bool& missing);

// Every case of the open data file through the case selection and the weight: the case is
// taken once, and again while its copies stay below a weight of 2 or more (the case block's
// counts of cases used). False after a read error or a break.
bool pass_over_cases(const std::function<void(const uint8_t* buffer)>& take_copy);

}  // namespace design
