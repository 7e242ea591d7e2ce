// The scale-value pop-up and the default coordinates of a table.
#include "graph/lay/scale_texts.h"

#include <cmath>
#include <cstddef>

#include "graph/lay/layout_fields.h"
#include "graph/lay/layout_work.h"
#include "graph/ui/field_types.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"

namespace graph_lay {
namespace {

// Fills the coordinates of a scale-value table from its axis scale and lets them be edited beside
// their texts in a pop-up. One menu serves all the tables: init_scale_value_popup gives it lines
// and field types, and edit_scale_value_texts binds its fields to one table, moves it and runs it.
// The menu must have been opened before that, as the edit only runs it.
constexpr int kPopupColumn = 35, kPopupRow = 2, kPopupShift = 10;
constexpr int kTopXGroup = 3;

const char* g_lines[kScaleEntries + 2];
graph_ui::FormField g_fields[2 * kScaleEntries + 1];
graph_ui::FormMenu g_popup;

const AxisScaling& table_scale(int table) { return work().axes.scaling[table]; }

}  // namespace

void init_scale_value_popup() {
    g_lines[0] = "  Coordinate   Scale value  ";
    for (int i = 1; i <= kScaleEntries; ++i) g_lines[i] = "    ^w[11]      ^w[8] ";
    g_lines[kScaleEntries + 1] = nullptr;
    for (int i = 0; i < kScaleEntries; ++i) {
        g_fields[2 * i].type = &packed_optional_real_field;
        g_fields[2 * i + 1].type = &graph_ui::text_field;
    }
    g_popup.lines = g_lines;
    g_popup.fields = g_fields;
    g_popup.frame = graph_ui::frame_double_vertical;
    g_popup.column = kPopupColumn;
    g_popup.row = kPopupRow;
}

void open_scale_value_popup() { graph_ui::open_menu(g_popup); }
void close_scale_value_popup() { graph_ui::close_menu(g_popup); }

void fill_scale_coordinates(double x, int a, int b, int table) {
    const AxisScaling& scale = table_scale(table);
    const double s = scale.step;
    ScaleValueTable& t = work().tables[table];
    for (int i = a, k = 0; i <= b && i < kScaleEntries; ++i, ++k) {
        const double v = x + k * s;
        // The tolerance of a hundredth of a step keeps a last value that rounding has put just
        // above the maximum.
        if (v - 0.01 * s > scale.maximum) return;
        t.values[i] = float(v);
    }
}

void default_scale_coordinates(int table) {
    ScaleValueTable& t = work().tables[table];
    // A single text is enough to keep the whole table, since new coordinates would no longer match
    // the texts already entered.
    for (const auto& text : t.texts)
        if (text[0] != '\0') return;
    for (int i = 0; i < kScaleEntries; ++i) t.values[i] = modlib::missing_real();
    const AxisScaling& scale = table_scale(table);
    const double min = scale.minimum, max = scale.maximum, s = scale.step;
    // The negated comparison also catches a NaN step; the table then stays all missing.
    if (!(std::fabs(s) > 0) || !std::isfinite(s) || !std::isfinite(min) || !std::isfinite(max)) return;
    if (scale.scaling == modlib::kAuto || scale.scaling == modlib::kManual) {
        fill_scale_coordinates(min, 0, kScaleEntries - 1, table);
        return;
    }
    // Multiples of the step counted from 0; C and D are whole numbers of steps.
    double c = std::floor((std::fabs(min) + 0.01 * s) / std::fabs(s));
    double d = std::floor((std::fabs(max) + 0.01 * s) / std::fabs(s));
    const int last = kScaleEntries - 1;
    // Zero lies in the range and takes entry c, after the negative multiples. From -2 to 3 with
    // step 1, c is 2 and d is 3: entries 0-1 get -2 and -1, entry 2 gets 0, entries 3-5 get 1 to
    // 3.
    if (min * max <= 0) {
        if (c < kScaleEntries) t.values[int(c)] = 0;
        if (c > 0) fill_scale_coordinates(-c * s, 0, int(std::fmin(c - 1, last)), table);
        if (d > 0 && c + 1 <= last) fill_scale_coordinates(s, int(c + 1), int(std::fmin(c + d, last)), table);
    } else if (min > 0) {
        double v = c * s;
        // A minimum between two multiples starts at the next one: from 2.5 to 6 with step 1, c
        // goes from 2 to 3 and the entries are 3, 4, 5, 6.
        if (min - c * s > 0.00001 * std::fabs(c * s)) {
            v += s;
            c += 1;
        }
        if (d - c >= 0) fill_scale_coordinates(v, 0, int(std::fmin(d - c, last)), table);
    } else {
        // The mirrored case: from -6 to -2.5 with step 1, d is 2, but -2 lies above the maximum,
        // so d becomes 3 and the entries run from -6 to -3.
        if (-d * s > max) d += 1;
        if (c - d >= 0) fill_scale_coordinates(-c * s, 0, int(std::fmin(c - d, last)), table);
    }
}

void edit_scale_value_texts(int group) {
    const int table = group == kTopXGroup ? 1 : group;
    default_scale_coordinates(table);
    ScaleValueTable& t = work().tables[table];
    for (int i = 0; i < kScaleEntries; ++i) {
        g_fields[2 * i].value = reinterpret_cast<uint8_t*>(&t) + offsetof(ScaleValueTable, values) + 4 * i;
        g_fields[2 * i + 1].value = t.texts[i];
    }
    g_popup.current = 0;
    g_popup.first_line = 0;
    // The place follows the group, not the table, so the two X axes share texts but open at
    // columns 45 and 65.
    graph_ui::move_menu(g_popup, kPopupColumn + kPopupShift * group, kPopupRow);
    graph_ui::run_open_menu(g_popup);
}

}  // namespace graph_lay
