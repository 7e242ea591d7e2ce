// The general layout screen: markup, bindings, links, key hook and change callback.
#include "graph/lay/general_screen.h"

#include <cstdio>
#include <cstring>

#include "graph/lay/general_preview.h"
#include "graph/lay/layout_fields.h"
#include "graph/lay/layout_keys.h"
#include "graph/lay/layout_scaling.h"
#include "graph/lay/layout_work.h"
#include "graph/lay/plot_defaults.h"
#include "graph/lay/scale_texts.h"
#include "graph/lay/screen_text.h"
#include "graph/ui/field_context.h"
#include "graph/ui/field_types.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"
#include "graph/ui/text_video.h"

namespace graph_lay {
namespace {

using graph_ui::ByteChoiceValue;
using graph_ui::FormField;
using graph_ui::FormMenu;

constexpr int kScaleTypeField = 0, kScalingField = 3, kMaxField = 6, kStepField = 9, kMinField = 12;
constexpr int kLastScaleField = 14;
constexpr int kScaleValuesField = 15;
constexpr int kValueFormatField = 19;
constexpr int kMajorTickField = 23;
constexpr int kMinorTickField = 31;
constexpr int kScaleLineField = 40;
constexpr int kGridField = 55;
constexpr int kFiguresField = 67;
constexpr int kReferenceField = 90;
constexpr int kFieldsPerReference = 8;
constexpr int16_t kDefaultValueFormat = 63;
constexpr const char* kAutomatic = "AUTOMATIC";
constexpr int kMinByte = 2, kMaxByte = 6, kStepByte = 10, kReferenceValueByte = 4;

// The title lines: the text, colour and size fields of titles 0 to 10.
constexpr int kTitleFields[modlib::kTitleCount] = {52, 59, 64, 70, 76, 80, 84, 87, 95, 103, 111};

const ScreenLines& general_lines() {
    static const ScreenLines lines{
        "^c[i]QRX:LOOMSCRIBE                                                    GENERAL/LAYOUT",
        "^c[t]                                       y left       x      y right     top",
        "^c[112]                      ^c[t]  Scale type:   ^f[_________] ^f[_________] ^f[_________]",
        "^c[112]  ┌────────────────┐  ^c[t]  Scaling:      ^f[_________] ^f[_________] ^f[_________]",
        "^c[112]  │                │  ^c[t]  Max:          ^f[_________] ^f[_________] ^f[_________]",
        "^c[112]  │                │  ^c[t]  Step:         ^f[_________] ^f[_________] ^f[_________]",
        "^c[112]  │                │  ^c[t]  Min:          ^f[_________] ^f[_________] ^f[_________]",
        "^c[112]  │                │  ^c[t]  Scale values: ^f[_______]   ^f[_______]   ^f[_______]   ^f[_______]",
        "^c[112]  │                │  ^c[t]  Value format: ^f[   __._  ] ^f[   __._  ] ^f[   __._  ] ^f[   __._  ]",
        "^c[112]  └────────────────┘  ^c[t]  Major tick-m: ^f[_______]/^f[_] ^f[_______]/^f[_] ^f[_______]/^f[_] ^f[_______]/^f[_]",
        "^c[112]                      ^c[t]  Minor tick-m: ^f[_______]/^f[_] ^f[_______]/^f[_] ^f[_______]/^f[_] ^f[_______]/^f[_]",
        "Graph type: ^f[____________] Scale line:  ^f[___] ^f[__] ^f[_]  ^f[___] ^f[__] ^f[_]  ^f[___] ^f[__] ^f[_]  ^f[___] ^f[__] ^f[_]",
        "                  titles                    color/Σ   Global specs:",
        "t: ^f[_________________________________________] ^f[__]/^f[_] Gridlines:^f[_____] ^f[_______] ^f[__]/^f[_]",
        "t: ^f[_________________________________________] ^f[__]/^f[_] Scale values:           ^f[__]/^f[_]",
        "t: ^f[_________________________________________] ^f[__]/^f[_] Figures in gr: ^f[_______]  ^f[__]/^f[_]",
        "t: ^f[_________________________________________] ^f[__]/^f[_] Borders:       ^f[___]      ^f[__]/^f[_]",
        "t: ^f[_________________________________________] ^f[__]/^f[_] Background color:       ^f[__]",
        "X: ^f[_________________________________________] ^f[__]/^f[_] Control limits:^f[_____]",
        "X: ^f[_________________________________________] ^f[__]/^f[_]",
        "Yl:^f[________________________________________]  ^f[__]/^f[_] Y1:^f[___] ^f[_________] ^f[_______] ^f[__]/^f[_]",
        "Yl:^f[________________________________________]  ^f[__]/^f[_] Y2:^f[___] ^f[_________] ^f[_______] ^f[__]/^f[_]",
        "Yr:^f[________________________________________]  ^f[__]/^f[_] X1:^f[___] ^f[_________] ^f[_______] ^f[__]/^f[_]",
        "Yr:^f[________________________________________]  ^f[__]/^f[_] X2:^f[___] ^f[_________] ^f[_______] ^f[__]/^f[_]",
        "^c[i]^a[27]^a[26]^a[24]^a[25]       ^^D-Data/Layout        F9-Help         <esc>-Show graph        ^^Q-Quit",
    };
    return lines;
}

const ScreenLines& help_lines() {
    static const ScreenLines lines{
        " ┌──────────────┬──────────────┬──────────────┬──────────────┐",
        " │ left-Y specs │ lower-X specs│ right-Y specs│  top-X specs │",
        " │  │           │              │           │  │  ──────────  │",
        " │  │           │  ──────────  │           │  │              │",
        " └──────────────┴──────────────┴──────────────┴──────────────┘",
        "  Use cursor keys or mouse;       Σ fields set sizes: line",
        "  To change values of fields,     width, tick mark length,",
        "  press space bar, PgDn, PgUp,    font size.",
        "  a digit (0-9), or click mouse;",
        "  t:  = Top title      (5 lines)  Global specs:",
        "  X:  = Bottom title   (2 lines)   grid lines, values on all",
        "  Yl: = Vertical left  (2 lines)   scales, figures in graph,",
        "  Yr: = Vertical right (2 lines)   picture borders, background",
        "                                   colour, control limits as",
        "                                   limit lines or boxes",
        "",
    };
    return lines;
}

constexpr const char* kScaleTypeTexts[] = {"LINEAR   ", "LOGARITHM", nullptr};
constexpr const char* kScalingTexts[] = {"AUTO/0   ", "AUTO     ", "MANUAL/0 ", "MANUAL   ", nullptr};
constexpr const char* kScaleValuesTexts[] = {"OFF    ", "NUMERIC", "TEXT   ", nullptr};
constexpr const char* kTickTexts[] = {"OFF", "OUTSIDE", "INSIDE", "CROSSED", nullptr};
constexpr const char* kGridTexts[] = {"NONE", "X", "LeftY", "BOTH", nullptr};
constexpr const char* kLimitsTexts[] = {"OFF", "LINES", "BOX", nullptr};

FormField g_fields[kGeneralFields + 1];
FormMenu g_menu;
ByteChoiceValue g_choices[kGeneralFields];
FieldBinder g_bind{g_fields, g_choices};

void bind_axes() {
    LayoutWork& w = work();
    for (int s = 0; s < kNumericScales; ++s) {
        AxisScaling& scale = w.axes.scaling[s];
        g_bind.choice(kScaleTypeField + s, &scale.type, kScaleTypeTexts);
        g_bind.choice(kScalingField + s, &scale.scaling, kScalingTexts);
        g_bind.real(kMaxField + s, &scale, kMaxByte);
        g_bind.real(kStepField + s, &scale, kStepByte);
        g_bind.real(kMinField + s, &scale, kMinByte);
    }
    for (int g = 0; g < kAxisGroups; ++g) {
        AxisStyle& style = w.axes.style[g];
        g_bind.choice(kScaleValuesField + g, &style.scale_values, kScaleValuesTexts);
        g_bind.bind(kValueFormatField + g, graph_ui::right_integer_field, &w.value_format[g]);
        g_bind.choice(kMajorTickField + 2 * g, &style.major_ticks, kTickTexts);
        g_bind.choice(kMajorTickField + 2 * g + 1, &style.major_tick_size, size_texts());
        g_bind.choice(kMinorTickField + 2 * g, &style.minor_ticks, kTickTexts);
        g_bind.choice(kMinorTickField + 2 * g + 1, &style.minor_tick_size, size_texts());
        g_bind.choice(kScaleLineField + 3 * g, &style.drawn, off_on_texts());
        g_bind.colour(kScaleLineField + 3 * g + 1, &style.colour);
        g_bind.choice(kScaleLineField + 3 * g + 2, &style.size, size_texts());
    }
}

void bind_titles() {
    LayoutWork& w = work();
    for (int k = 0; k < modlib::kTitleCount; ++k) {
        TitleRecord& title = w.titles[k];
        g_bind.bind(kTitleFields[k], graph_ui::scroll_text_field, &title.capacity);
        g_bind.colour(kTitleFields[k] + 1, &title.colour);
        g_bind.choice(kTitleFields[k] + 2, &title.size, size_texts());
    }
}

void bind_global_settings() {
    LayoutWork& w = work();
    GraphContext& c = w.context;
    AxesRecord& axes = w.axes;
    g_bind.choice(kGeneralGraphTypeField, &w.global_type, graph_type_texts(false, false));
    g_bind.choice(kGridField, &axes.grid_lines, kGridTexts);
    g_bind.choice(kGridField + 1, &axes.grid_style, line_style_texts());
    g_bind.colour(kGridField + 2, &axes.grid_colour);
    g_bind.choice(kGridField + 3, &axes.grid_size, size_texts());
    g_bind.colour(62, &axes.style[modlib::kLowerX].values_colour);
    g_bind.choice(63, &axes.style[modlib::kLowerX].values_size, size_texts());
    g_bind.choice(kFiguresField, &c.figures, figures_texts(false));
    g_bind.colour(68, &c.figures_colour);
    g_bind.choice(69, &c.figures_size, size_texts());
    g_bind.choice(73, &c.border_on, off_on_texts());
    g_bind.colour(74, &c.border_colour);
    g_bind.choice(75, &c.border_size, size_texts());
    g_bind.colour(79, &c.background_colour);
    g_bind.choice(83, &axes.control_limits, kLimitsTexts);
    for (int k = 0; k < 4; ++k) {
        modlib::ReferenceLine& line = axes.reference[k];
        const int f = kReferenceField + kFieldsPerReference * k;
        g_bind.choice(f, &line.drawn, off_on_texts());
        g_bind.real(f + 1, &line, kReferenceValueByte);
        g_bind.choice(f + 2, &line.style, line_style_texts());
        g_bind.colour(f + 3, &line.colour);
        g_bind.choice(f + 4, &line.size, size_texts());
    }
}


// Up and Down within one axis column from the value formats to the first title rows.
void set_links() {
    struct Link {
        int field, up, down;
    };
    static constexpr Link kLinks[] = {
        {24, 19, -2}, {25, 20, -2}, {26, 20, -2}, {27, 21, -2}, {28, 21, -2}, {29, 22, -2},
        {30, 22, -2}, {40, 31, -2}, {41, 31, -2}, {42, 32, -2}, {43, 33, -2}, {44, 33, -2},
        {45, 34, -2}, {46, 35, -2}, {47, 35, -2}, {48, 36, -2}, {49, 37, -2}, {50, 37, -2},
        {51, 38, -2}, {53, 40, -2}, {54, 42, -2}, {55, 46, -2}, {56, 49, -2}, {57, 50, -2},
        {58, 51, -2},
        {20, -2, 25}, {21, -2, 27}, {22, -2, 29}, {31, -2, 40}, {32, -2, 42}, {33, -2, 43},
        {34, -2, 45}, {35, -2, 46}, {36, -2, 48}, {37, -2, 49}, {38, -2, 51}, {40, -2, 53},
        {41, -2, 53}, {42, -2, 54}, {43, -2, 55}, {44, -2, 55}, {45, -2, 55}, {46, -2, 55},
        {47, -2, 55}, {48, -2, 55}, {49, -2, 56}, {50, -2, 57}, {51, -2, 58},
    };
    for (const Link& l : kLinks) {
        if (l.up != -2) g_fields[l.field].up = int16_t(l.up);
        if (l.down != -2) g_fields[l.field].down = int16_t(l.down);
    }
}

bool is_value_format_field(int f) { return f >= kValueFormatField && f < kValueFormatField + kAxisGroups; }

void show_automatic(int group) {
    const FormField& f = g_fields[kValueFormatField + group];
    graph_ui::put_text_at(kAutomatic, f.screen_column, f.screen_row);
}

void show_automatic_formats() {
    for (int g = 0; g < kAxisGroups; ++g)
        if (!work().format_on[g]) show_automatic(g);
}

// The field's own text, with blanks in its digit places, over "AUTOMATIC".
void show_format_template(int group) {
    const FormField& f = g_fields[kValueFormatField + group];
    for (int k = 0; k < f.display_length && f.edit_template; ++k) {
        const uint8_t c = f.edit_template[k];
        graph_ui::put_char_at(c ? c : uint8_t(' '), f.screen_column + k, f.screen_row);
    }
}

void toggle_value_format(int group) {
    LayoutWork& w = work();
    w.format_on[group] = !w.format_on[group];
    if (w.format_on[group]) {
        const uint8_t kept = w.axes.style[group].value_format;
        w.value_format[group] = kept ? kept : kDefaultValueFormat;
        show_format_template(group);
        graph_ui::refresh_field(g_menu, kValueFormatField + group);
    } else {
        w.value_format[group] = 0;
        show_automatic(group);
    }
}

void leave(FormMenu& m, uint8_t state) {
    m.target = -1;
    m.result = -1;
    work().context.state = state;
}

bool is_arrow(uint16_t key) { return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight; }

void show_general_help() {
    graph_ui::show_message_box(help_lines().lines(), graph_ui::frame_double, " QRX:LOOMSCRIBE ", 6, 4);
}

int general_key_hook(FormMenu& m, int f, uint16_t key) {
    m.target = m.current;
    switch (key) {
        case kKeyEsc:
        case kMouseBoth: leave(m, kStateShowGraph); return 1;
        case kKeyCtrlQ: leave(m, kStateQuit); return 1;
        case kKeyCtrlD: leave(m, kStateData); return 1;
        case kKeyF9: show_general_help(); return 1;
        case kKeyEnter:
        case kMouseRight: return 1;
        default: break;
    }
    if (!is_value_format_field(f)) return 0;
    if (key == kKeySpace) {
        toggle_value_format(f - kValueFormatField);
        return 1;
    }
    if (work().format_on[f - kValueFormatField]) return 0;
    return is_arrow(key) ? 0 : 1;
}

bool has_data(int scale) { return !work().no_data[scale]; }
int other_y(int scale) { return kRightYScale - scale; }
// The other Y scale has no data and follows this one.
bool other_follows(int scale) {
    const int o = other_y(scale);
    return has_data(scale) && !has_data(o) && scale_is_automatic(o);
}

void show_scale_fields() { graph_ui::refresh_fields(g_menu, 0, kLastScaleField + 1); }

void scale_type_changed(int scale) {
    if (scale_is_automatic(scale)) autoscale_axis(scale);
    if (scale != kXScale && other_follows(scale)) copy_other_y_scale(other_y(scale));
    show_scale_fields();
}

void scaling_changed(int scale) {
    LayoutWork& w = work();
    const bool manual = !scale_is_automatic(scale);
    if (manual == w.manual[scale]) return;
    switch_scale_mode(scale);
    protect_scale_fields(scale);
    if (scale != kXScale) {
        const int o = other_y(scale);
        if (other_follows(scale)) copy_other_y_scale(o);
        else if (!has_data(scale) && scale_is_automatic(scale) && has_data(o)) copy_other_y_scale(scale);
    }
    show_scale_fields();
    w.manual[scale] = manual;
}

// The text typed into a limit of a Y scale goes into the same field of a Y scale that
// follows it.
void limit_typed(int f) {
    const int scale = f % 3;
    if (scale == kXScale || !other_follows(scale)) return;
    const int other = f - scale + other_y(scale);
    const char* typed = graph_ui::current_field().edit.get();
    char text[32];
    std::snprintf(text, sizeof text, "%s", typed ? typed : "");
    graph_ui::FieldFocus focus(g_menu, other);
    graph_ui::set_edit_text(text);
    graph_ui::show_edit_buffer();
    g_fields[other].type->store();
}

void general_field_changed(uint16_t value) {
    const int f = graph_ui::current_field_index();
    if (f >= kScaleTypeField && f < kScalingField) return scale_type_changed(f);
    if (f >= kScalingField && f < kMaxField) return scaling_changed(f - kScalingField);
    if (f >= kMaxField && f <= kLastScaleField) return limit_typed(f);
    if (f >= kScaleValuesField && f < kValueFormatField) {
        draw_scale_value_glyphs(f - kScaleValuesField);
        if (value == modlib::kValuesText) edit_scale_value_texts(f - kScaleValuesField);
        return;
    }
    if (f >= kMajorTickField && f < kMinorTickField && (f - kMajorTickField) % 2 == 0)
        return draw_major_ticks((f - kMajorTickField) / 2);
    if (f == kGeneralGraphTypeField || f == kGridField) return redraw_graph_area();
    if (f >= kScaleLineField && f < kScaleLineField + 3 * kAxisGroups && (f - kScaleLineField) % 3 == 0) {
        const int group = (f - kScaleLineField) / 3;
        draw_axis_line(group);
        draw_major_ticks(group);
    }
}

// The remembered field, moved on past the fields of automatic scales.
int start_field() {
    int f = work().context.general_field;
    if (f >= kGeneralFields) f = kGeneralGraphTypeField;
    while (f < kGeneralFields && (g_fields[f].flags & graph_ui::kFieldProtected)) f += 3;
    return f < kGeneralFields ? f : kGeneralGraphTypeField;
}

}  // namespace

void protect_scale_fields(int scale) {
    const bool automatic = scale_is_automatic(scale);
    g_bind.protect(kMaxField + scale, automatic);
    g_bind.protect(kStepField + scale, automatic);
    g_bind.protect(kMinField + scale, automatic);
    g_bind.protect(kScaleTypeField + scale, automatic && work().no_data[scale]);
}

void prepare_general_screen() {
    g_menu.lines = general_lines().lines();
    g_menu.fields = g_fields;
    g_menu.key_hook = general_key_hook;
    g_menu.on_change = general_field_changed;
    g_menu.flags |= graph_ui::kMenuNoBackgroundSave;
    bind_axes();
    bind_titles();
    bind_global_settings();
    for (int s = 0; s < kNumericScales; ++s) protect_scale_fields(s);
    init_scale_value_popup();
}

void edit_general_layout() {
    LayoutWork& w = work();
    const uint8_t type_before = w.global_type;
    g_choices[kGeneralGraphTypeField].texts = graph_type_texts(w.global_type == modlib::kPlotNotInUse, false);
    g_choices[kFiguresField].texts = figures_texts(w.context.figures == 4);
    g_menu.current = int16_t(start_field());
    if (graph_ui::open_menu(g_menu) != 0) return;
    open_scale_value_popup();
    set_links();
    if (graph_ui::draw_menu(g_menu, draw_general_preview) == 0) {
        show_automatic_formats();
        graph_ui::run_menu_loop(g_menu);
    }
    close_scale_value_popup();
    graph_ui::close_menu(g_menu);
    if (g_menu.current != 0) w.context.general_field = uint8_t(g_menu.current);
    if (w.global_type != type_before) apply_global_graph_type();
    apply_global_figures();
}

}  // namespace graph_lay
