// The data layout screen: its markup, bindings, key hook and change callback.
#include "graph/lay/data_screen.h"

#include "graph/base/point_store.h"
#include "graph/lay/data_columns.h"
#include "graph/lay/layout_fields.h"
#include "graph/lay/layout_keys.h"
#include "graph/lay/layout_scaling.h"
#include "graph/lay/plot_defaults.h"
#include "graph/lay/plot_options.h"
#include "graph/lay/point_sheet.h"
#include "graph/lay/screen_text.h"
#include "graph/lay/text_exchange.h"
#include "graph/ui/field_context.h"
#include "graph/ui/field_types.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"
#include "graph/ui/text_video.h"

namespace graph_lay {
namespace {

using graph_ui::ByteChoiceValue;
using graph_ui::ChoiceValue;
using graph_ui::FormField;
using graph_ui::FormMenu;

constexpr int kFirstSheetValue = 13;
constexpr int kKeyHintRow = 24;

const ScreenLines& data_lines() {
    static const ScreenLines lines{
        "^c[i]QRX:LOOMSCRIBE                                                       DATA/LAYOUT",
        "^c[t]╔═══════════ plot ^p[_] ═══════════╦═══════ plot ^p[_] ════════╦═══════ plot ^p[_] ════════╗",
        "║ Legend: ^f[__________]           ║ Legend: ^f[__________]    ║ Legend: ^f[__________]    ║",
        "║         ^f[__________]           ║         ^f[__________]    ║         ^f[__________]    ║",
        "║            x     │  y ^f[_____]  ║     x     │  y ^f[_____]  ║     x     │  y ^f[_____]  ║",
        "^r[10]║^p[____]   ^f[___________]│^f[___________]║^f[___________]│^f[___________]║^f[___________]│^f[___________]║",
        "╟──────────────────────────────╫───────────────────────╫───────────────────────╢",
        "║ Graph type:     ^f[____________] ║          ^f[____________] ║          ^f[____________] ║",
        "║ Pattern/color/Σ ^f[_______] ^f[__] ^f[_] ║          ^f[_______] ^f[__] ^f[_] ║          ^f[_______] ^f[__] ^f[_] ║",
        "║ Figures/color/Σ ^f[_______] ^f[__] ^f[_] ║          ^f[_______] ^f[__] ^f[_] ║          ^f[_______] ^f[__] ^f[_] ║",
        "║ Fitted f:^f[______] ^f[_______] ^f[__] ^f[_] ║   ^f[______] ^f[_______] ^f[__] ^f[_] ║   ^f[______] ^f[_______] ^f[__] ^f[_] ║",
        "║        ^p[_______] ^f[_________]^f[___]^f[_] ║ ^p[_______] ^f[_________]^f[___]^f[_] ║ ^p[_______] ^f[_________]^f[___]^f[_] ║",
        "║        ^p[_______] ^f[_________]^f[___]^f[_] ║ ^p[_______] ^f[_________]^f[___]^f[_] ║ ^p[_______] ^f[_________]^f[___]^f[_] ║",
        "║        ^f[__] ^f[____] ^f[______]^f[_______] ║ ^f[__] ^f[____] ^f[______]^f[_______] ║ ^f[__] ^f[____] ^f[______]^f[_______] ║",
        "╚══════════════════════════════╩═══════════════════════╩═══════════════════════╝",
        "^c[i]^^D-Data  ^^G-Gen/layout  ^^I-Import  ^^E-Export  ^^C-Clear  F9  <esc>-Graph  ^^Q-Quit",
    };
    return lines;
}

const ScreenLines& help_lines() {
    static const ScreenLines lines{
        "",
        " Plot number (0 to 9)",
        " Plot legend (line 1)",
        " Plot legend (line 2)",
        " Y-scale (left or right) ",
        "      x    │    y       ▲",
        "  1  1.0   │  2.0       │     █",
        "  2  2.0   │  4.0       │     █  █",
        "  3  3.0   │  3.0       │  █  █  █",
        "  4  4.0   │  1.0       │  █  █  █  █",
        "                        └─────────────►",
        " Type of this plot",
        " Plot pattern/color/size ",
        " Print figures in plot?  ",
        " Fit a function to data? ",
        "",
        "   ╔════════════════════════╗",
        "   ║   Additional options   ║",
        "   ║ dependent on plot type ║",
        "   ╚════════════════════════╝",
        "",
        " <Ctrl>D switch Data/Menu ",
        "",
    };
    return lines;
}

constexpr const char* kYScaleTexts[] = {"left", "right", nullptr};
constexpr const char* kFittedTexts[] = {"OFF", "LIN", "LOG", "EXP", "SPLINE", nullptr};
constexpr const char* kRowOneLabels[] = {" ", "Area: ", "Line: ", " MAX is", nullptr};
constexpr const char* kRowTwoLabels[] = {" ", "Points:", "Style:", "Level:", nullptr};
constexpr const char* kStyleLabel[] = {" ", "S:", nullptr};
constexpr const char* kWidthLabel[] = {" ", "Width:", nullptr};

FormField g_fields[kDataFields + 1];
FormMenu g_menu;
ByteChoiceValue g_choices[kDataFields];
ChoiceValue g_labels[kDataFields];
FieldBinder g_bind{g_fields, g_choices};
bool g_in_sheet = false;

bool in_sheet(int f) {
    SheetPlace place;
    return sheet_place(f, place);
}

void bind_label(int f, const char* const* texts) {
    g_labels[f] = ChoiceValue{0, texts};
    g_bind.bind(f, graph_ui::choice_field, &g_labels[f]);
    g_fields[f].colour = first_table_colour;
}

// The fields that edit a column's plot copy directly (the options are bound by type).
void bind_column(int a) {
    DataColumn& c = data_column(a);
    PlotRecord& plot = c.copy;
    g_bind.bind(a, graph_ui::integer_field, &c.plot);
    g_fields[a].colour = first_table_colour;
    g_bind.bind(3 + a, graph_ui::text_field, plot.legend1);
    g_bind.bind(6 + a, graph_ui::text_field, plot.legend2);
    g_bind.choice(9 + a, &plot.y_scale, kYScaleTexts);
    for (int r = 0; r < kSheetRows; ++r) {
        g_bind.bind(sheet_x_field(r, a), graph_ui::optional_real_field, &c.values[r][0]);
        g_bind.bind(sheet_y_field(r, a), graph_ui::optional_real_field, &c.values[r][1]);
    }
    g_bind.choice(kDataGraphTypeField + a, &plot.graph_type, graph_type_texts(false, true));
    for (int k = 0; k < 3; ++k) g_bind.bind(pattern_field(a, k), graph_ui::byte_choice_field, blank_choice());
    g_bind.choice(94 + 3 * a, &plot.figures, figures_texts(false));
    g_bind.choice(95 + 3 * a, &plot.figures_colour, colour_texts());
    g_fields[95 + 3 * a].colour = colour_field_colour;
    g_bind.choice(96 + 3 * a, &plot.figures_size, size_texts());
    g_bind.choice(103 + 4 * a, &plot.fitted_function, kFittedTexts);
    g_bind.choice(104 + 4 * a, &plot.fit_line_style, line_style_texts());
    g_bind.choice(105 + 4 * a, &plot.fit_colour, colour_texts());
    g_fields[105 + 4 * a].colour = colour_field_colour;
    g_bind.choice(106 + 4 * a, &plot.fit_size, size_texts());
    bind_label(option_row1_field(a, 0), kRowOneLabels);
    bind_label(option_row2_field(a, 0), kRowTwoLabels);
    bind_label(option_row3_field(a, 0), kStyleLabel);
    bind_label(option_row3_field(a, 2), kWidthLabel);
    for (int k : {1, 2, 3}) {
        g_bind.bind(option_row1_field(a, k), graph_ui::byte_choice_field, blank_choice());
        g_bind.bind(option_row2_field(a, k), graph_ui::byte_choice_field, blank_choice());
    }
    g_bind.bind(option_row3_field(a, 1), graph_ui::byte_choice_field, blank_choice());
    g_bind.bind(option_row3_field(a, 3), graph_ui::byte_choice_field, blank_choice());
}

void bind_row_numbers() {
    for (int r = 0; r < kSheetRows; ++r) {
        g_bind.bind(row_number_field(r), graph_ui::integer_field, &row_numbers()[r]);
        g_fields[row_number_field(r)].colour = first_table_colour;
    }
}

void set_up(int f, int up) { g_fields[f].up = int16_t(up); }
void set_down(int f, int down) { g_fields[f].down = int16_t(down); }

// Up and Down between the option rows of a column, and past the sheet.
void set_links() {
    for (int a = 0; a < kDataColumns; ++a) {
        set_up(kDataGraphTypeField + a, 9 + a);
        set_down(9 + a, kDataGraphTypeField + a);
        set_down(kDataGraphTypeField + a, pattern_field(a, 0));
        for (int k = 0; k < 3; ++k) set_up(pattern_field(a, k), kDataGraphTypeField + a);
        set_up(103 + 4 * a, 94 + 3 * a);
        set_up(104 + 4 * a, 94 + 3 * a);
        set_up(105 + 4 * a, 95 + 3 * a);
        set_up(106 + 4 * a, 96 + 3 * a);
        set_down(94 + 3 * a, 104 + 4 * a);
        set_down(95 + 3 * a, 105 + 4 * a);
        set_down(96 + 3 * a, 106 + 4 * a);
        set_down(103 + 4 * a, option_row1_field(a, 1));
    }
}

void draw_key_hint(FormMenu&) { graph_ui::put_text_at(g_in_sheet ? "^D-Menu" : "^D-Data", 0, kKeyHintRow); }

void leave(FormMenu& m, uint8_t state) {
    m.target = -1;
    m.result = -1;
    work().context.state = state;
}

// Left on a field of the sheet, or on the first column's fields outside it.
int left_key(FormMenu& m, int f) {
    SheetPlace place;
    if (!sheet_place(f, place)) {
        if (f != 3 && f != 6 && f != 9 && f != kDataGraphTypeField) return 0;
        shift_columns_left();
        return 1;
    }
    if (!place.x) return 0;
    if (place.column > 0) {
        show_row_numbers(place.column - 1);
        return 0;
    }
    shift_columns_left();
    if (data_column(0).plot != 0) m.target = int16_t(f + 1);
    return 1;
}

int right_key(FormMenu& m, int f) {
    SheetPlace place;
    if (!sheet_place(f, place)) {
        if (f != 5 && f != 8 && f != 11 && f != kDataGraphTypeField + 2) return 0;
        shift_columns_right();
        return 1;
    }
    if (place.x) return 0;
    if (place.column < kDataColumns - 1) {
        show_row_numbers(place.column + 1);
        return 0;
    }
    shift_columns_right();
    if (data_column(2).plot < 9) m.target = int16_t(f - 1);
    return 1;
}

int sheet_key(int f, uint16_t key) {
    SheetPlace place;
    if (!sheet_place(f, place)) return 0;
    switch (key) {
        case kKeyUp:
        case kKeyPadStar:
            if (place.row != 0) return 0;
            scroll_column_up(place.column);
            return 1;
        case kKeyDown:
        case kKeyPadPlus:
            if (place.row != kSheetRows - 1) return 0;
            scroll_column_down(place.column);
            return 1;
        case kKeyPgUp: jump_column(place.column, data_column(place.column).first - (kSheetRows - 1)); return 1;
        case kKeyPgDn: jump_column(place.column, data_column(place.column).first + (kSheetRows - 1)); return 1;
        case kKeyCtrlPgUp: jump_column(place.column, 0); return 1;
        case kKeyCtrlPgDn: jump_column(place.column, kSheetEnd); return 1;
        default: return 0;
    }
}

void toggle_sheet(FormMenu& m, int f) {
    SheetPlace place;
    if (sheet_place(f, place)) m.target = int16_t(kDataGraphTypeField + place.column);
    else m.target = kFirstSheetValue;
    g_in_sheet = !g_in_sheet;
    draw_key_hint(m);
}

int data_key_hook(FormMenu& m, int f, uint16_t key) {
    m.target = m.current;
    switch (key) {
        case kKeyEsc:
        case kMouseBoth: leave(m, kStateShowGraph); return 1;
        case kKeyCtrlQ: leave(m, kStateQuit); return 1;
        case kKeyCtrlG: leave(m, kStateGeneral); return 1;
        case kKeyCtrlE: export_plot_data(); return 1;
        case kKeyCtrlI: import_plot_data(); return 1;
        case kKeyCtrlC: clear_plot_data(); return 1;
        case kKeyCtrlD: toggle_sheet(m, f); return 1;
        case kKeyF9: show_data_help(); return 1;
        case kKeyEnter:
        case kMouseRight: return 1;
        case kKeyLeft: return left_key(m, f);
        case kKeyRight: return right_key(m, f);
        default: return sheet_key(f, key);
    }
}

bool reconfigures(int f, int a) {
    return f == option_row1_field(a, 1) || f == option_row2_field(a, 1) ||
           f == option_row2_field(a, 2) || f == option_row3_field(a, 1);
}

void data_field_changed(uint16_t) {
    const int f = graph_ui::current_field_index();
    graph_ui::store_field(g_menu, f);
    SheetPlace place;
    if (sheet_place(f, place)) {
        if (place.row == kSheetRows - 1) extend_at_last_row(place.column);
        return;
    }
    for (int a = 0; a < kDataColumns; ++a) {
        if (f == kDataGraphTypeField + a) reset_column_plot_options(a);
        else if (!reconfigures(f, a)) continue;
        configure_plot_options(a);
        show_option_fields();
        return;
    }
}

// For every plot of the graph, its points that are not missing.
void count_valid_points() {
    for (int i = 0; i < plot_slots(); ++i) {
        PlotRecord* plot = graph_plot(i);
        if (!plot) continue;
        graph_base::PointCursor cursor;
        graph_base::open_plot_cursor(cursor, *plot, 0);
        plot->supplied_points = int16_t(graph_base::count_valid_points(cursor));
    }
}

int remembered_field() {
    const int f = work().context.data_field;
    return f < kDataFields ? f : kDataGraphTypeField;
}

}  // namespace

FormMenu& data_menu() { return g_menu; }
FieldBinder& data_fields() { return g_bind; }

void prepare_data_screen() {
    g_menu.lines = data_lines().lines();
    g_menu.fields = g_fields;
    g_menu.key_hook = data_key_hook;
    g_menu.on_change = data_field_changed;
    g_menu.flags |= graph_ui::kMenuNoBackgroundSave;
    for (int a = 0; a < kDataColumns; ++a) bind_column(a);
    bind_row_numbers();
    g_menu.current = int16_t(remembered_field());
    g_in_sheet = in_sheet(g_menu.current);
}

void edit_data_layout() {
    load_columns();
    if (graph_ui::open_menu(g_menu) != 0) return;
    remember_option_links();
    configure_all_plot_options();
    set_links();
    show_row_numbers(0);
    set_columns_open(true);
    graph_ui::run_open_menu(g_menu, draw_key_hint);
    graph_ui::close_menu(g_menu);
    set_columns_open(false);
    store_all_columns();
    count_valid_points();
    if (g_menu.current != 0) work().context.data_field = uint8_t(g_menu.current);
    rescale_after_data();
    settle_global_settings();
}

void show_all_columns() {
    configure_all_plot_options();
    for (int f = 0; f < kDataFields; ++f) {
        graph_ui::paint_field(g_menu, f);
        graph_ui::refresh_field(g_menu, f);
    }
    graph_ui::repaint_field(g_menu, g_menu.current);
}

void show_data_help() {
    graph_ui::show_message_box(help_lines().lines(), graph_ui::frame_double, " QRX:LOOMSCRIBE ", 31, 0);
}

}  // namespace graph_lay
