// Moving the data screen's window over the plots, and the Clear dialog.
#include <cstring>

#include "graph/base/point_store.h"
#include "graph/lay/data_columns.h"
#include "graph/lay/data_screen.h"
#include "graph/lay/layout_fields.h"
#include "graph/lay/plot_defaults.h"
#include "graph/lay/plot_options.h"
#include "graph/lay/point_sheet.h"
#include "graph/ui/field_context.h"
#include "graph/ui/field_types.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"

namespace graph_lay {
namespace {

using graph_ui::ChoiceValue;
using graph_ui::FormField;
using graph_ui::FormMenu;

// The columns' choices with "OFF" into their copies before the copies move.
void store_all_column_options() {
    for (int a = 0; a < kDataColumns; ++a) store_column_options(a);
}

// The window one plot towards lower (step -1) or higher plot numbers: the column that
// leaves is stored, the others move over, the new one comes from the graph at row 0.
void shift_columns(int step) {
    const int entering = step < 0 ? 0 : kDataColumns - 1;
    const int leaving = kDataColumns - 1 - entering;
    const int plot = data_column(entering).plot + step;
    if (plot < 0 || plot >= plot_slots()) return;
    FormMenu& m = data_menu();
    graph_ui::paint_field(m, m.current);
    store_all_column_options();
    store_column(leaving);
    for (int a = leaving; a != entering; a += step) data_column(a) = data_column(a + step);
    data_column(entering).plot = int16_t(plot);
    load_column(entering, 0);
    for (int a = 0; a < kDataColumns; ++a)
        if (a != entering) load_column_options(a);
    show_all_columns();
    show_row_numbers(entering);
}

// ---- Clear ----

enum ClearChoice : int16_t { kClearData = 0, kClearSpec = 1, kClearAll = 2 };
enum ClearField : int { kClearWhat = 0, kClearFrom = 1, kClearTo = 2 };

constexpr const char* kClearTexts[] = {"Data", "Graph Spec", "All", nullptr};
const char* const kClearLines[] = {
    "",
    "",
    "         Clear: ^f[__________]         ",
    "         From plot:  ^f[ _ ]",
    "         To   plot:  ^f[ _ ]",
    "",
    "",
    nullptr,
};

ChoiceValue g_clear_what{kClearData, nullptr};
ChoiceValue g_clear_from{0, nullptr};
ChoiceValue g_clear_to{0, nullptr};
FormField g_clear_fields[] = {{.value = &g_clear_what, .type = &graph_ui::choice_field},
                              {.value = &g_clear_from, .type = &graph_ui::choice_field},
                              {.value = &g_clear_to, .type = &graph_ui::choice_field},
                              {}};

void protect_clear_range() {
    const bool range = g_clear_what.index == kClearData;
    for (int f : {kClearFrom, kClearTo}) {
        if (range) g_clear_fields[f].flags &= uint8_t(~graph_ui::kFieldProtected);
        else g_clear_fields[f].flags |= graph_ui::kFieldProtected;
    }
}

void clear_choice_changed(uint16_t) {
    if (graph_ui::current_field_index() == kClearWhat) protect_clear_range();
}

FormMenu& clear_menu() {
    static FormMenu m = [] {
        FormMenu menu;
        menu.lines = kClearLines;
        menu.fields = g_clear_fields;
        menu.frame = graph_ui::frame_double_vertical;
        menu.on_change = clear_choice_changed;
        menu.column = 25;
        menu.row = 7;
        return menu;
    }();
    return m;
}

void clear_points(int from, int to) {
    for (int p = from; p <= to; ++p) {
        PlotRecord* plot = graph_plot(p);
        if (!plot) continue;
        graph_base::mark_chain_missing(plot->first_block);
        plot->supplied_points = 0;
        plot->defined_points = 0;
    }
}

void clear_specifications() {
    LayoutWork& w = work();
    for (int i = 0; i < plot_slots(); ++i) {
        PlotRecord* plot = graph_plot(i);
        if (!plot) continue;
        std::memset(plot->legend1, 0, sizeof plot->legend1);
        std::memset(plot->legend2, 0, sizeof plot->legend2);
        reset_plot_options(*plot);
    }
    for (GraphLabel& label : w.labels) label = GraphLabel{};
    w.context.label_count = 0;
    for (host::FarAddress at : w.context.marks)
        if (auto* mark = host::resolve_as<modlib::GraphMark>(at)) *mark = modlib::GraphMark{};
    w.context.mark_count = 0;
}

}  // namespace

void shift_columns_left() { shift_columns(-1); }
void shift_columns_right() { shift_columns(+1); }

void clear_plot_data() {
    g_clear_what.texts = kClearTexts;
    g_clear_from = ChoiceValue{0, size_texts()};
    g_clear_to = ChoiceValue{int16_t(plot_slots() > 0 ? plot_slots() - 1 : 0), size_texts()};
    protect_clear_range();
    FormMenu& m = clear_menu();
    m.current = kClearWhat;
    if (graph_ui::run_menu(m) < 0) return;
    store_all_columns();
    if (g_clear_what.index != kClearSpec) clear_points(g_clear_from.index, g_clear_to.index);
    if (g_clear_what.index != kClearData) clear_specifications();
    for (int a = 0; a < kDataColumns; ++a) load_column(a, data_column(a).first);
    show_all_columns();
}

}  // namespace graph_lay
