// A page of a chart listing in the results sheet: the table's filled rows with their
// titles and headings, F1 marking the samples out of control and the key hint naming what
// F1 will do; back when the user leaves the sheet.
#pragma once

#include <cstdint>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/shewhart/chart_result_table.h"

namespace qua {

// Where the table holds its limits.
enum class LimitColumns {
    kVariable,   // columns 4 and 5
    kAttribute,  // the last two columns
};

void show_listing_page(ChartResultTable& t, int16_t rows_shown, LimitColumns limits);

// The results sheet's call for the first `rows_shown` rows of the table, all its columns,
// with its texts and the title width; the options are the caller's. Any table with the
// fields of a ChartResultTable.
template <class Table>
modlib::ScrollSheetCall table_sheet_call(Table& t, int16_t rows_shown, int16_t title_width) {
    modlib::ScrollSheetCall call;
    call.numbers = t.cells;
    call.texts = &t.cell_texts[0][0];
    call.text_length = kCellTextLength;
    call.column_flags = t.display_codes;
    call.labels_first = &t.headings_first[0][0];
    call.labels_second = &t.headings_second[0][0];
    call.row_labels = &t.row_labels[0][0];
    call.titles = &t.titles[0][0];
    call.rows_declared = t.rows;
    call.columns_declared = t.columns;
    call.rows_used = rows_shown;
    call.columns_used = t.columns;
    call.rows_to_show = 16;
    call.columns_to_show = t.columns;
    call.row_label_width = 10;
    call.column_width = 10;
    call.title_width = title_width;
    call.heading_mode = 1;
    call.output_device = &modlib::session_block().output_device;
    call.row_label_length = kCellTextLength;
    call.column_label_length = kCellTextLength;
    call.row = 1;
    call.column = 1;
    return call;
}

}  // namespace qua
