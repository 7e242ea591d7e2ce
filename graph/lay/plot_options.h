// The options of a plot in the lower part of each data-screen column: which plot bytes the
// option fields edit, their labels, which of them can be reached, and in which order Down
// visits them, by the plot's graph type and some of the options themselves.
#pragma once

namespace graph_lay {

// Field numbers of column a's option fields.
constexpr int pattern_field(int column, int k) { return 85 + 3 * column + k; }  // P0-P2
constexpr int option_row1_field(int column, int k) { return 115 + 4 * column + k; }  // L1 A1 B1 C1
constexpr int option_row2_field(int column, int k) { return 127 + 4 * column + k; }  // L2 A2 B2 C2
constexpr int option_row3_field(int column, int k) { return 139 + 4 * column + k; }  // LS S LW W
constexpr int kFirstOptionField = 85;

// Once, after the data menu is opened: the field defaults the configuration starts from.
void remember_option_links();
// Binds, labels and protects the option fields of the column for its plot's graph type.
void configure_plot_options(int column);
void configure_all_plot_options();
// The choices with "OFF" from and into the column's plot copy.
void load_column_options(int column);
void store_column_options(int column);
// The option defaults of the column's graph type, on its copy and its "OFF" choices.
void reset_column_plot_options(int column);
// Every option field from 85 on but the current one loaded and painted again.
void show_option_fields();

}  // namespace graph_lay
