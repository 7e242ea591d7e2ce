// DATA/LAYOUT: three plots side by side, each with its number, legends, Y scale, a sheet
// of its points and its options; the window moves over the plots one plot at a time, and
// the screen starts the text import and export and the clearing of data and settings.
#pragma once

#include "graph/ui/form_menu.h"

namespace graph_lay {

constexpr int kDataFields = 151;
constexpr int kDataGraphTypeField = 82;  // the first column's "Graph type:"

graph_ui::FormMenu& data_menu();
class FieldBinder;
FieldBinder& data_fields();

// Once before the first screen: bindings, fixed colours, the field the screen opens on.
void prepare_data_screen();
// Runs the screen once; the key hook sets the next state.
void edit_data_layout();

// The columns move one plot towards lower or higher plot numbers.
void shift_columns_left();
void shift_columns_right();
// Every field loaded and painted again after the columns changed under them.
void show_all_columns();
// The Clear dialog and the help box.
void clear_plot_data();
void show_data_help();

}  // namespace graph_lay
