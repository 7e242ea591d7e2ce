// The G command of the sheet: the graph dialog, the caller's own chart or the chart of one
// row or column built from the cells, with its points, axis labels and scales.
#include "modlib/ui/sheet/scroll_sheet_graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "host/arena.h"
#include "host/key_words.h"
#include "host/far_address.h"
#include "modlib/core/dos/memory_pool.h"
#include "modlib/ui/graph/sheet_chart.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/point_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/core/output/output_device.h"
#include "modlib/ui/sheet/scroll_sheet_parts.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

const char kDialogTitle[] = " QRX:  G R A P H ";
const char* const kDataChoices[2] = {"COLUMN", "   ROW"};
const char* const kTypeChoices[4] = {"   BAR", "  LINE", "POINTS", "  STEP"};
constexpr int16_t kTypeCodes[4] = {kBarDev, kLine, kScatter, kStep};
const char kDialogKeys[] = "<sp>-change <cr>-OK <esc>";

constexpr int kMaxLabels = 36;
// Points of the static work area (the largest sheet column or row that is drawn).
constexpr int kWorkAreaPoints = 4096;

void draw_dialog_line(int row, int column, const char* caption, const char* choice, bool current) {
    set_colour_window();
    write_text_at(row, column, 5, caption);
    if (current) set_colour_bar();
    else set_colour_field();
    write_text_at(row, column + 7, 1, " ");
    write_text(6, choice);
    write_text(1, " ");
    set_colour_window();
}

// The free part of the window-save buffer below the current save level, as a pointer.
void* window_buffer_room(int32_t bytes) {
    const auto& pool = memory_pool();
    const int depth = std::clamp(int(pool.depth), 1, kWindowLevels);
    const int32_t base = pool.window_stack_base;
    const int32_t free = pool.level_save_tops[depth - 1] - base;
    if (base <= 0 || free <= bytes) return nullptr;
    return host::from_linear(uint32_t(base), uint32_t(bytes));
}

void* static_work_area() {
    static void* area = host::place_in_data_segment(sizeof(PointBlock) + sizeof(GraphPoint) * (kWorkAreaPoints + 1));
    return area;
}

void copy_text8(char* out, const char* text, int length) {
    std::memset(out, ' ', 8);
    std::memcpy(out, text, size_t(std::clamp(length, 0, 8)));
}

}  // namespace

int graph_option_dialog(int16_t& direction, int16_t& graph_type, int row, int column) {
    const int sign = direction < 0 ? -1 : direction > 0 ? 1 : 0;
    int data = sign < 0 ? 1 : 0;  // 0 COLUMN, 1 ROW
    int type = data == 1 ? 0 : 1;
    int line = 0;
    open_window(row, column, 28, 5, 1);
    for (;;) {
        const int chosen = data == 1 ? -1 : 1;
        const bool type_offered = sign == 0 || chosen != sign;
        if (!type_offered) line = 0;
        set_colour_window();
        clear_rect(row + 1, column + 1, 26, 3);
        fill_rect(row + 1, column + 1, 26, 3, colour_attribute(5));
        set_colour_bar();
        write_text_at(row, column + (28 - 17) / 2, 17, kDialogTitle);
        draw_dialog_line(row + 1, column + 3, "Data:", kDataChoices[data], line == 0);
        if (type_offered) draw_dialog_line(row + 2, column + 3, "Type:", kTypeChoices[type], line == 1);
        write_text_at(row + 3, column + 2, int(sizeof kDialogKeys) - 1, kDialogKeys);
        set_colour_normal();
        uint16_t word = 0;
        const int kind = read_key_code(word);
        if (kind == 2) {
            pop_window();
            return 1;
        }
        if (kind == 1) {
            if ((word == host::kScanUp || word == host::kScanDown) && type_offered) line = 1 - line;
            continue;
        }
        if (word == 13) {
            direction = int16_t(chosen);
            graph_type = kTypeCodes[type];
            pop_window();
            return 0;
        }
        if (word == ' ') {
            if (line == 0) {
                data = 1 - data;
                type = data == 1 ? 0 : 1;
            } else {
                type = (type + 1) % 4;
            }
        }
    }
}

float sheet_cell_value(const void* cell, bool eight_bytes, float& minimum, float& maximum) {
    double v;
    bool missing;
    if (eight_bytes) {
        std::memcpy(&v, cell, 8);
        missing = double_not_missing(v) == 0 || !std::isfinite(v);
    } else {
        float f;
        std::memcpy(&f, cell, 4);
        v = f;
        missing = single_not_missing(f) == 0 || !std::isfinite(f);
    }
    if (missing || std::fabs(v) > 3.0e38) return std::bit_cast<float>(kMissingRealBits);
    const float value = float(v);
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
    return value;
}

namespace {

// What one chart of the sheet draws: a column (by_column) or a row of it, n points.
struct SheetLine {
    bool by_column = true;
    bool eight_bytes = false;
    int line = 0;           // the column or the row drawn
    int n = 0;              // points
    bool numbered = false;  // the points are numbered (no text labels on the X axis)
    int base = 0;           // the number of the point before the first
};

// 0 when nothing is to be drawn.
bool sheet_line_of(int16_t direction, const ScrollSheetCall& call, SheetLine& s) {
    s.by_column = direction > 0;
    s.eight_bytes = (call.options & kSheetDoubleCells) != 0;
    s.line = s.by_column ? direction : -direction;
    const int rows = SheetView::clamp_size(call.rows_used, call.rows_declared);
    const int columns = SheetView::clamp_size(call.columns_used, call.columns_declared);
    s.n = s.by_column ? rows : columns;
    if (s.line > (s.by_column ? columns : rows) || s.n <= 0) return false;
    s.n = std::min(s.n, kWorkAreaPoints);
    const auto& d = output_device();
    s.numbered = s.by_column ? d.row_numbering[0] != 0 : d.column_numbering[0] != 0;
    s.base = s.by_column ? sheet_headings().row_number_base : sheet_headings().column_number_base;
    return true;
}

// A point block for at least ten points, all missing: in the free part of the window-save
// buffer, else in the static work area (then `in_work_area`); nullptr when neither has room.
PointBlock* take_point_block(int n, bool& in_work_area) {
    const int points = std::max(n, 10);
    in_work_area = false;
    void* bytes = window_buffer_room((points + 2) * 8 + 212);
    if (!bytes) {
        bytes = static_work_area();
        in_work_area = true;
        if (!bytes) return nullptr;
    }
    PointBlock* block = lay_missing_point_block(bytes, points);
    // The room holds one point more, missing too.
    block_points(block)[points] = GraphPoint{missing_real(), missing_real()};
    return block;
}

// The cells of the line as points (x the point's number), and the range of their values.
void fill_sheet_points(const ScrollSheetCall& call, const SheetLine& s, GraphPoint* points,
                       float& minimum, float& maximum) {
    minimum = 3.0e38f;
    maximum = -3.0e38f;
    for (int i = 1; i <= s.n; ++i) {
        const int r = s.by_column ? i : s.line, c = s.by_column ? s.line : i;
        const long index = long(c - 1) * call.rows_declared + (r - 1);
        const void* cell =
            s.eight_bytes ? static_cast<const void*>(static_cast<const double*>(call.numbers) + index)
                          : static_cast<const void*>(static_cast<const float*>(call.numbers) + index);
        points[i - 1].x = float(s.numbered ? s.base + i : i);
        points[i - 1].y = sheet_cell_value(cell, s.eight_bytes, minimum, maximum);
    }
}

// The series' legend: the column's label (both halves with two-line labels), or the row's.
void sheet_legend(SheetView& view, const SheetLine& s, char (&legend)[16], int& length) {
    const auto& call = view.call;
    std::memset(legend, ' ', sizeof legend);
    if (s.by_column) {
        int first_length, second_length;
        const char* first = view.column_label(1, s.line, first_length);
        const char* second = view.column_label(2, s.line, second_length);
        copy_text8(legend, first, first_length);
        length = 8;
        if (call.options & kSheetDoubleLabels) {
            copy_text8(legend + 8, second, second_length);
            length = 16;
        }
    } else {
        copy_text8(legend, view.row_label(s.line), call.row_label_length);
        length = 8;
    }
}

// Y: the values' range, from 0 for bars of deviations and steps of values not below 0,
// otherwise lowered by a tenth of the range.
void sheet_y_range(float minimum, float maximum, uint8_t graph_type, SheetChart& chart) {
    if (minimum > maximum) minimum = maximum = 0;
    if ((graph_type == kBarDev || graph_type == kStep) && minimum >= 0) minimum = 0;
    else minimum -= (maximum - minimum) / 10;
    chart.y_minimum = minimum;
    chart.y_maximum = maximum;
}

// X: 0 (or the base of numbered points) to n plus one step.
void sheet_x_range(const SheetLine& s, SheetChart& chart) {
    chart.x_minimum = s.numbered ? float(s.base) : 0.0f;
    chart.x_maximum = chart.x_minimum + float(s.n + 1);
    sheet_x_scale(chart.x_minimum, chart.x_maximum, chart.x_step);
}

// Text labels of the X axis, unless the points are numbered: at most 36, spread evenly.
struct SheetXLabels {
    char texts[kMaxLabels][8];
    float positions[kMaxLabels];
    int count = 0;
};
void sheet_x_labels(SheetView& view, const SheetLine& s, const GraphPoint* points,
                    SheetXLabels& labels) {
    labels.count = 0;
    if (s.numbered) return;
    const int k = std::min(s.n, kMaxLabels);
    for (int j = 0; j < k; ++j) {
        const int i = k == 1 ? 1 : 1 + int(std::lround(double(j) * (s.n - 1) / (k - 1)));
        char* text = labels.texts[j];
        if (s.by_column) {
            copy_text8(text, view.row_label(i), view.call.row_label_length);
        } else {
            int length;
            copy_text8(text, view.column_label(1, i, length), length);
        }
        labels.positions[j] = points[i - 1].x;
        ++labels.count;
    }
}

}  // namespace

int graph_from_sheet(int16_t direction, int16_t graph_type, const ScrollSheetCall& call) {
    if (direction == 0 || !call.numbers) return 0;
    SheetLine s;
    if (!graph_store() || !sheet_line_of(direction, call, s)) return 0;
    bool in_work_area = false;
    PointBlock* block = take_point_block(s.n, in_work_area);
    if (!block) return 1;
    GraphPoint* points = block_points(block);
    float minimum, maximum;
    fill_sheet_points(call, s, points, minimum, maximum);
    SheetView view{const_cast<ScrollSheetCall&>(call), {}, sheet_state()};
    char legend[16];
    SheetChart chart;
    sheet_legend(view, s, legend, chart.legend_length);
    static SheetXLabels labels;
    sheet_x_labels(view, s, points, labels);
    chart.block = block;
    chart.n = int16_t(s.n);
    chart.label_texts = labels.texts;
    chart.label_positions = labels.positions;
    chart.label_count = labels.count;
    chart.graph_type = uint8_t(graph_type);
    sheet_y_range(minimum, maximum, chart.graph_type, chart);
    sheet_x_range(s, chart);
    chart.titles = call.titles;
    chart.legend = legend;
    chart.x_label = s.by_column ? sheet_headings().heading[2] : nullptr;
    describe_sheet_graph(chart);
    return in_work_area ? 1 : 0;
}

int sheet_graph_command(SheetView& v) {
    sheet_print_bar(v, 1);
    if (v.call.key_hint) v.call.key_hint(0);
    auto& call = v.call;
    const int mode = call.graph_mode;
    if (mode == kSheetGraphCallerAll) {
        if (call.graph_routine)
            call.graph_routine(call.numbers, call.rows_declared, call.columns_declared,
                               int16_t(v.cursor_row()), int16_t(v.cursor_column()), v.state.direction, 0);
        return 0;
    }
    int16_t direction = int16_t(mode < 0 ? -1 : mode > 0 ? 1 : 0);
    int16_t graph_type = 0;
    if (graph_option_dialog(direction, graph_type, v.layout.screen_rows - 4, 53) != 0) return 0;
    const bool as_column = direction > 0;
    direction = int16_t(as_column ? v.cursor_column() : -v.cursor_row());
    v.state.direction = direction;
    const bool callers = mode != 0 && ((mode > 0) == as_column);
    if (callers) {
        if (!call.graph_routine) return 0;
        if (mode == kSheetGraphCallerCell || mode == -kSheetGraphCallerCell)
            call.graph_routine(call.numbers, call.rows_declared, call.columns_declared,
                               int16_t(v.cursor_row()), int16_t(v.cursor_column()), direction, graph_type);
        else
            call.graph_routine(call.numbers, call.rows_declared, call.columns_declared,
                               call.rows_used, call.columns_used, direction, graph_type);
        return 0;
    }
    return graph_from_sheet(direction, graph_type, call);
}

}  // namespace modlib
