// The point sheet over the plots' point chains.
#include "graph/lay/point_sheet.h"

#include <algorithm>
#include <cstring>

#include "graph/lay/data_columns.h"
#include "graph/lay/data_screen.h"
#include "graph/ui/form_engine.h"

namespace graph_lay {
namespace {

using graph_base::GraphPoint;

// Shows ten rows of a plot's point chain as a movable window: points are read through the column's
// cursor into c.values, edited as form fields, and written back before the window leaves them.
// load_sheet_rows has to come first, because it opens the cursor the other routines work with. A
// jump writes all ten rows, a scroll only the row that drops out. The row-number array is shared
// by the columns, so it holds the numbers of the column shown last.
int16_t g_row_numbers[kSheetRows];

void set_missing(float (&row)[2]) {
    row[0] = modlib::missing_real();
    row[1] = modlib::missing_real();
}

// Rows from the column's first row on, read through its cursor.
void read_rows(DataColumn& c) {
    // Blanking first means that a failed seek leaves ten missing rows, not the values of the
    // former position.
    for (auto& row : c.values) set_missing(row);
    if (!graph_base::seek_point(c.cursor, c.first)) return;
    for (auto& row : c.values) {
        GraphPoint p;
        graph_base::read_point(c.cursor, p);
        row[0] = p.x;
        row[1] = p.y;
    }
}

void write_rows(DataColumn& c) {
    if (!graph_base::seek_point(c.cursor, c.first)) return;
    for (const auto& row : c.values)
        if (graph_base::write_point(c.cursor, row[0], row[1]) < 0) return;
}

void read_row(DataColumn& c, int index, float (&row)[2]) {
    GraphPoint p;
    if (graph_base::read_point_at(c.cursor, index, p) < 0) return set_missing(row);
    row[0] = p.x;
    row[1] = p.y;
}

void store_row_fields(int column, int row) {
    graph_ui::store_field(data_menu(), sheet_x_field(row, column));
    graph_ui::store_field(data_menu(), sheet_y_field(row, column));
}

void take_current_field_as_target() { data_menu().target = data_menu().current; }

}  // namespace

// Remainder 0 is the row-number field; 1 to 6 are the x and y fields of the three columns. Field
// 25 gives 13: row 13 / 7 = 1, remainder 6, column 5 / 2 = 2, and 5 is odd, so it holds y. On
// false, place is left untouched.
bool sheet_place(int field, SheetPlace& place) {
    if (field < kSheetFirstField || field > kSheetLastField) return false;
    const int ordinal = (field - kSheetFirstField) % kSheetFieldsPerRow;
    if (ordinal == 0) return false;
    place.row = (field - kSheetFirstField) / kSheetFieldsPerRow;
    place.column = (ordinal - 1) / 2;
    place.x = (ordinal - 1) % 2 == 0;
    return true;
}

int16_t* row_numbers() { return g_row_numbers; }

void load_sheet_rows(int column) {
    DataColumn& c = data_column(column);
    graph_base::open_plot_cursor(c.cursor, c.copy, c.first);
    read_rows(c);
}

void store_sheet_column(int column) {
    DataColumn& c = data_column(column);
    write_rows(c);
    graph_base::store_plot_counts(c.cursor, c.copy);
}

void show_sheet_column(int column) {
    for (int r = 0; r < kSheetRows; ++r) {
        graph_ui::refresh_field(data_menu(), sheet_x_field(r, column));
        graph_ui::refresh_field(data_menu(), sheet_y_field(r, column));
    }
}

void show_row_numbers(int column) {
    const int first = data_column(column).first;
    for (int r = 0; r < kSheetRows; ++r) {
        g_row_numbers[r] = int16_t(std::min(first + 1 + r, int(INT16_MAX)));
        graph_ui::refresh_field(data_menu(), row_number_field(r));
    }
}

void jump_column(int column, int requested_first) {
    take_current_field_as_target();
    DataColumn& c = data_column(column);
    for (int r = 0; r < kSheetRows; ++r) store_row_fields(column, r);
    write_rows(c);
    // With 25 points defined the highest first row is 16, so the window ends on index 25, the
    // empty row for new data. Short plots would give a negative limit, which becomes 0.
    c.first = int16_t(std::max(0, std::min(c.cursor.defined - (kSheetRows - 1), requested_first)));
    read_rows(c);
    show_sheet_column(column);
    show_row_numbers(column);
}

void scroll_column_down(int column) {
    take_current_field_as_target();
    DataColumn& c = data_column(column);
    const int below = c.first + kSheetRows;
    if (below > c.cursor.defined) return;
    // The new bottom row is an index, so the chain must hold more than that many points. Appending
    // before anything is stored or moved leaves the window as it was when there is no room.
    if (below >= c.cursor.total &&
        !graph_base::append_point_block(c.cursor, work().context, kFreshBlockPoints))
        return;
    store_row_fields(column, 0);
    // The top row is about to be overwritten by the shift, so its fields go into the chain first;
    // the other nine rows stay in c.values.
    graph_base::write_point_at(c.cursor, c.first, c.values[0][0], c.values[0][1]);
    ++c.first;
    std::memmove(&c.values[0], &c.values[1], sizeof c.values - sizeof c.values[0]);
    read_row(c, c.first + kSheetRows - 1, c.values[kSheetRows - 1]);
    show_sheet_column(column);
    show_row_numbers(column);
}

void scroll_column_up(int column) {
    take_current_field_as_target();
    DataColumn& c = data_column(column);
    if (c.first == 0 || c.first - 1 > c.cursor.defined) return;
    store_row_fields(column, kSheetRows - 1);
    const auto& last = c.values[kSheetRows - 1];
    graph_base::write_point_at(c.cursor, c.first + kSheetRows - 1, last[0], last[1]);
    --c.first;
    std::memmove(&c.values[1], &c.values[0], sizeof c.values - sizeof c.values[0]);
    read_row(c, c.first, c.values[0]);
    show_sheet_column(column);
    show_row_numbers(column);
}

void extend_at_last_row(int column) {
    DataColumn& c = data_column(column);
    const int rows_end = c.first + kSheetRows;
    if (c.cursor.defined >= rows_end) return;
    // Here rows_end is a count, not an index, so a chain of exactly that many points needs no new
    // block.
    if (rows_end > c.cursor.total &&
        !graph_base::append_point_block(c.cursor, work().context, kFreshBlockPoints))
        return;
    graph_base::set_defined(c.cursor, rows_end);
}

}  // namespace graph_lay
