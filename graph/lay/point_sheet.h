// The point sheet of the data layout screen: ten rows of x and y per column over the
// plot's chain of point blocks, scrolled row by row or page by page, and a plot extended
// by typing below its last point.
#pragma once

#include <cstdint>

namespace graph_lay {

// Field numbers of the sheet (rows 0-9, columns 0-2).
constexpr int kSheetFirstField = 12;
constexpr int kSheetLastField = 81;
constexpr int kSheetFieldsPerRow = 7;
constexpr int row_number_field(int row) { return kSheetFirstField + kSheetFieldsPerRow * row; }
constexpr int sheet_x_field(int row, int column) { return row_number_field(row) + 1 + 2 * column; }
constexpr int sheet_y_field(int row, int column) { return sheet_x_field(row, column) + 1; }
// Where a value field lies: its row, column and whether it holds x; false for any other.
struct SheetPlace {
    int row = 0, column = 0;
    bool x = false;
};
bool sheet_place(int field, SheetPlace& place);

// The requested first row of Ctrl-PgDn: as far as the data goes.
constexpr int kSheetEnd = 32767;
constexpr int kFreshBlockPoints = 15;

// The values behind the row-number fields.
int16_t* row_numbers();

// The column's cursor opened at its first row and its ten rows read.
void load_sheet_rows(int column);
// The ten rows written into the chain from the first row, and the chain's counts into
// the plot copy.
void store_sheet_column(int column);

// The column's fields stored and written, the window moved to the requested first row
// (never past the first empty row after the data), read and shown.
void jump_column(int column, int requested_first);
void scroll_column_up(int column);
void scroll_column_down(int column);
// After a key in the last row: the last row counts as data from now on.
void extend_at_last_row(int column);
// The row numbers of the column, shown.
void show_row_numbers(int column);
// The column's twenty value fields loaded from its rows and shown.
void show_sheet_column(int column);

}  // namespace graph_lay
