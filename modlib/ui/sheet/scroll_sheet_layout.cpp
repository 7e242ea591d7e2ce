// The sheet's layout on the screen (column widths, visible rows and columns, the frame's
// place) and the cursor's place in the window.
#include <algorithm>

#include "modlib/ui/sheet/scroll_sheet_parts.h"

namespace modlib {
namespace {

// Room for the frame, the titles and the headers above and below the visible rows.
constexpr int kFrameRows = 10;
// Widest cell column on the screen: a row-label column and one cell always fit in 80.
constexpr int kMaxCellWidth = 60;

int at_least(int value, int low) { return value < low ? low : value; }

}  // namespace

SheetState& sheet_state() {
    static SheetState state;
    return state;
}

void reset_scrollsheet_state() { sheet_state() = SheetState{}; }

SheetLayout compute_sheet_layout(const ScrollSheetCall& call, int screen_rows) {
    SheetLayout l;
    l.screen_rows = screen_rows;
    const int rows = SheetView::clamp_size(call.rows_used, call.rows_declared);
    const int columns = SheetView::clamp_size(call.columns_used, call.columns_declared);

    l.cell_width = std::max({int(call.column_width), call.text_length + 1,
                             call.column_label_length + 1});
    l.cell_width = std::clamp(l.cell_width, 1, kMaxCellWidth);
    l.label_width = std::max(int(call.row_label_width), call.row_label_length + 2);
    // Labels as wide as the screen are cut so that one cell column still fits.
    l.label_width = std::clamp(l.label_width, 2, 77 - 2 - (l.cell_width + 1));

    l.visible_rows = std::min({call.rows_to_show + screen_rows - 25, rows, screen_rows - kFrameRows});
    if (rows > 0) l.visible_rows = at_least(l.visible_rows, 1);
    l.visible_columns = std::min({at_least(call.columns_to_show, 1), columns,
                                  (80 - (l.label_width + 2)) / (l.cell_width + 1)});
    l.visible_columns = at_least(l.visible_columns, 0);

    l.title_width = std::clamp(int(call.title_width), 0, std::min(62, 77 - (l.label_width + 2)));
    const int narrowest = l.cell_width;
    if (l.visible_columns > 0) {
        auto widen = [&] { l.cell_width = std::max(narrowest, (l.title_width + 2) / l.visible_columns); };
        widen();
        // Only the widening for the titles can be taken back: stop at the cells' own width
        // (narrower titles do not make cells that are already at it any narrower).
        while ((l.cell_width + 1) * l.visible_columns + l.label_width > 77 && l.title_width > 0 &&
               l.cell_width > narrowest) {
            --l.title_width;
            widen();
        }
        l.table_width = (l.cell_width + 1) * l.visible_columns + l.label_width;
    } else {
        l.table_width = l.label_width + l.title_width + 3;
    }
    l.top = std::max(1, 8 - l.visible_rows / 2);
    l.left = std::max(1, (77 - l.table_width) / 2);
    return l;
}

void clamp_sheet_window(SheetView& view) {
    auto& s = view.state;
    const int vr = view.layout.visible_rows, vc = view.layout.visible_columns;
    s.row_offset = std::clamp(s.row_offset, 0, std::max(view.rows() - vr, 0));
    s.column_offset = std::clamp(s.column_offset, 0, std::max(view.columns() - vc, 0));
    s.row = std::clamp(s.row, 1, std::max(vr, 1));
    s.column = std::clamp(s.column, 1, std::max(vc, 1));
}

void place_sheet_cursor(SheetView& view, int row, int column) {
    auto& s = view.state;
    column = column < 0 ? -column : column;
    if (row == 0 || column == 0) {
        clamp_sheet_window(view);
        return;
    }
    auto place = [](int target, int total, int visible, int& offset, int& cursor) {
        target = std::clamp(target, 1, std::max(total, 1));
        if (target <= offset) offset = target - 1;
        else if (target > offset + visible) offset = target - std::max(visible, 1);
        offset = std::max(offset, 0);
        cursor = target - offset;
    };
    place(row, view.rows(), view.layout.visible_rows, s.row_offset, s.row);
    place(column, view.columns(), view.layout.visible_columns, s.column_offset, s.column);
    clamp_sheet_window(view);
}

}  // namespace modlib
