// Binding and protecting the plot options by graph type.
#include "graph/lay/plot_options.h"

#include "graph/lay/data_columns.h"
#include "graph/lay/data_screen.h"
#include "graph/lay/layout_fields.h"
#include "graph/lay/plot_defaults.h"
#include "graph/lay/screen_text.h"
#include "graph/ui/field_context.h"
#include "graph/ui/form_engine.h"

namespace graph_lay {
namespace {

using graph_ui::ChoiceValue;
using graph_ui::FormField;

constexpr uint8_t kMarkerOff = 6;
constexpr uint8_t kFillOff = 8;
constexpr uint8_t kOutlineOff = 7;
constexpr int kBaseLevelByte = 90;
constexpr int kBoxWidthByte = 94;

// The labels of the option rows, by index.
enum RowOneLabel : int16_t { kNoLabel = 0, kAreaLabel = 1, kLineLabel = 2, kMaxLabel = 3 };
enum RowTwoLabel : int16_t { kPointsLabel = 1, kStyleLabel = 2, kLevelLabel = 3 };

const ScreenLines& marker_texts() {
    static const ScreenLines texts{"°", "+", "*", "⌂", "x", "♦", "OFF"};
    return texts;
}
const ScreenLines& scatter_marker_texts() {
    static const ScreenLines texts{"°", "+", "*", "⌂", "x", "♦", " "};
    return texts;
}
const ScreenLines& fill_texts() {
    static const ScreenLines texts{"[     ]", "███████", "\\\\\\\\\\\\\\", "\\ \\ \\ \\",
                                   "\\  \\  \\", "▒▒▒▒▒▒▒", "░░░░░░░", "XXXXXXX", "OFF"};
    return texts;
}
// The fill patterns without "OFF".
const char* const* pattern_texts() {
    static const char* texts[kFillOff + 1];
    for (int i = 0; i < kFillOff; ++i) texts[i] = fill_texts().at(i);
    return texts;
}
// The line styles and "OFF".
const char* const* outline_texts() {
    static const char* texts[kOutlineOff + 2];
    for (int i = 0; i < kOutlineOff; ++i) texts[i] = line_style_texts()[i];
    texts[kOutlineOff] = "OFF";
    return texts;
}
constexpr const char* kStyleTexts[] = {"LINE", "BOX", nullptr};
// The fixed texts of a MIN-MAX plot's first option row.
constexpr const char* kMaximaFromY[] = {"y from pl", nullptr};
constexpr const char* kMaximaFromX[] = {"x from pl", nullptr};
constexpr const char* kPlotWordEnd[] = {"ot:", nullptr};

// The down links the markup gave the option fields.
int16_t g_default_down[kDataFields];

FormField& field(int f) { return data_menu().fields[f]; }

void set_label(int f, int16_t index) {
    if (auto* label = static_cast<ChoiceValue*>(field(f).value)) label->index = index;
}

bool is_min_max(uint8_t type) { return type == modlib::kMinMaxX || type == modlib::kMinMaxY; }
bool is_bar(uint8_t type) { return type >= modlib::kBarX && type <= modlib::kBarTop; }

// The protection of P0 P1 P2 | L1 A1 B1 C1 | L2 A2 B2 C2 | LS S LW W by graph type.
struct Protection {
    bool p[15];
};
Protection protection_of(uint8_t type) {
    if (type == modlib::kScatter) return {{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    if (type == modlib::kLine || type == modlib::kStep)
        return {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1}};
    if (is_min_max(type)) return {{0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0}};
    if (is_bar(type)) return {{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0}};
    if (type == modlib::kBarDev) return {{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0}};
    Protection all{};
    for (bool& p : all.p) p = true;
    return all;
}

// The fields of a column in the order of the protection table.
struct ColumnFields {
    int f[15];
    int p(int k) const { return f[k]; }
    int l1() const { return f[3]; }
    int a1() const { return f[4]; }
    int b1() const { return f[5]; }
    int c1() const { return f[6]; }
    int l2() const { return f[7]; }
    int a2() const { return f[8]; }
    int b2() const { return f[9]; }
    int c2() const { return f[10]; }
    int ls() const { return f[11]; }
    int s() const { return f[12]; }
    int lw() const { return f[13]; }
    int w() const { return f[14]; }
};
ColumnFields fields_of(int a) {
    return {{pattern_field(a, 0), pattern_field(a, 1), pattern_field(a, 2), option_row1_field(a, 0),
             option_row1_field(a, 1), option_row1_field(a, 2), option_row1_field(a, 3),
             option_row2_field(a, 0), option_row2_field(a, 1), option_row2_field(a, 2),
             option_row2_field(a, 3), option_row3_field(a, 0), option_row3_field(a, 1),
             option_row3_field(a, 2), option_row3_field(a, 3)}};
}

void blank_all(const ColumnFields& cf) {
    for (int k = 0; k < 3; ++k) data_fields().blank(cf.p(k));
    for (int f : {cf.a1(), cf.b1(), cf.c1(), cf.a2(), cf.b2(), cf.c2(), cf.s(), cf.w()}) data_fields().blank(f);
    for (int f : {cf.l1(), cf.l2(), cf.ls(), cf.lw()}) set_label(f, kNoLabel);
}

// The pattern row and the width by the plot's style (MIN-MAX and the bars).
void bind_pattern_fields(int a, const ColumnFields& cf) {
    PlotRecord& plot = column_plot(a);
    switch (plot.drawn_as) {
        case 0:
            data_fields().choice(cf.p(0), &plot.line_style, line_style_texts());
            data_fields().colour(cf.p(1), &plot.line_colour);
            data_fields().choice(cf.p(2), &plot.line_size, size_texts());
            break;
        case 1:
            data_fields().choice(cf.p(0), &plot.fill_pattern, pattern_texts());
            data_fields().colour(cf.p(1), &plot.fill_colour);
            data_fields().blank(cf.p(2));
            break;
        case 2:
            for (int k = 0; k < 3; ++k) data_fields().blank(cf.p(k));
            break;
        default: break;
    }
    if (is_min_max(plot.graph_type) || plot.drawn_as != 0) {
        set_label(cf.lw(), 1);
        data_fields().real(cf.w(), &plot, kBoxWidthByte);
        data_fields().protect(cf.w(), false);
        data_fields().protect(cf.p(2), true);
    } else {
        set_label(cf.lw(), 0);
        data_fields().blank(cf.w());
        data_fields().protect(cf.w(), true);
    }
}

// A colour and a size that show nothing while their choice is "OFF".
void bind_switched_pair(int colour_field, uint8_t* colour, int size_field, uint8_t* size, bool off) {
    if (off) {
        data_fields().blank(colour_field);
        if (size_field >= 0) data_fields().blank(size_field);
    } else {
        data_fields().colour(colour_field, colour);
        if (size_field >= 0) data_fields().choice(size_field, size, size_texts());
    }
    data_fields().protect(colour_field, off);
    if (size_field >= 0) data_fields().protect(size_field, off);
}

void bind_line_or_step(int a, const ColumnFields& cf) {
    DataColumn& c = data_column(a);
    PlotRecord& plot = c.copy;
    data_fields().choice(cf.p(0), &plot.line_style, line_style_texts());
    data_fields().colour(cf.p(1), &plot.line_colour);
    data_fields().choice(cf.p(2), &plot.line_size, size_texts());
    set_label(cf.l1(), kAreaLabel);
    data_fields().choice(cf.a1(), &c.fill, fill_texts().lines());
    bind_switched_pair(cf.b1(), &plot.fill_colour, -1, nullptr, c.fill == kFillOff);
    data_fields().blank(cf.c1());
    set_label(cf.l2(), kPointsLabel);
    data_fields().choice(cf.a2(), &c.marker, marker_texts().lines());
    bind_switched_pair(cf.b2(), &plot.marker_colour, cf.c2(), &plot.marker_size, c.marker == kMarkerOff);
    field(cf.b1()).colour = colour_field_colour;
    field(cf.b2()).colour = colour_field_colour;
}

void bind_min_max(int a, const ColumnFields& cf) {
    PlotRecord& plot = column_plot(a);
    bind_pattern_fields(a, cf);
    set_label(cf.l1(), kMaxLabel);
    static uint8_t fixed_index = 0;
    fixed_index = 0;
    data_fields().choice(cf.a1(), &fixed_index, plot.graph_type == modlib::kMinMaxX ? kMaximaFromY : kMaximaFromX);
    data_fields().choice(cf.b1(), &fixed_index, kPlotWordEnd);
    data_fields().choice(cf.c1(), &plot.partner_slot, size_texts());
    set_label(cf.l2(), kStyleLabel);
    data_fields().choice(cf.a2(), &plot.drawn_as, kStyleTexts);
    field(cf.a1()).colour = first_table_colour;
    field(cf.b1()).colour = first_table_colour;
    data_fields().protect(cf.p(2), plot.drawn_as != 0);
    field(cf.p(2)).down = int16_t(cf.a2());
    field(cf.a2()).down = int16_t(cf.w());
}

// The outline row of the bars and of BAR (DEV).
void bind_outline_row(int a, const ColumnFields& cf) {
    DataColumn& c = data_column(a);
    set_label(cf.l1(), kLineLabel);
    data_fields().choice(cf.a1(), &c.outline, outline_texts());
    bind_switched_pair(cf.b1(), &c.copy.line2_colour, cf.c1(), &c.copy.line2_size,
                       c.outline == kOutlineOff);
    field(cf.b1()).colour = colour_field_colour;
    set_label(cf.ls(), 1);
    data_fields().choice(cf.s(), &c.copy.drawn_as, kStyleTexts);
}

void bind_bar(int a, const ColumnFields& cf) {
    DataColumn& c = data_column(a);
    bind_pattern_fields(a, cf);
    bind_outline_row(a, cf);
    set_label(cf.l2(), kPointsLabel);
    data_fields().choice(cf.a2(), &c.marker, marker_texts().lines());
    bind_switched_pair(cf.b2(), &c.copy.marker_colour, cf.c2(), &c.copy.marker_size,
                       c.marker == kMarkerOff);
    field(cf.b2()).colour = colour_field_colour;
}

void bind_bar_dev(int a, const ColumnFields& cf) {
    bind_pattern_fields(a, cf);
    bind_outline_row(a, cf);
    set_label(cf.l2(), kLevelLabel);
    data_fields().real(cf.a2(), &column_plot(a), kBaseLevelByte);
    data_fields().blank(cf.b2());
    data_fields().blank(cf.c2());
}

void bind_scatter(int a, const ColumnFields& cf) {
    PlotRecord& plot = column_plot(a);
    data_fields().choice(cf.p(0), &plot.marker, scatter_marker_texts().lines());
    data_fields().colour(cf.p(1), &plot.marker_colour);
    data_fields().choice(cf.p(2), &plot.marker_size, size_texts());
}

}  // namespace

void remember_option_links() {
    for (int f = 0; f < kDataFields; ++f) g_default_down[f] = field(f).down;
}

void configure_plot_options(int a) {
    const ColumnFields cf = fields_of(a);
    const uint8_t type = column_plot(a).graph_type;
    field(cf.a2()).down = int16_t(cf.s());
    field(cf.p(2)).down = g_default_down[cf.p(2)];
    // Every field but the labels starts from the scheme's colours.
    for (int k = 0; k < 15; ++k)
        if (k != 3 && k != 7 && k != 11 && k != 13) field(cf.f[k]).colour = nullptr;
    const Protection protection = protection_of(type);
    for (int k = 0; k < 15; ++k) data_fields().protect(cf.f[k], protection.p[k]);
    blank_all(cf);
    if (type == modlib::kScatter) bind_scatter(a, cf);
    else if (type == modlib::kLine || type == modlib::kStep) bind_line_or_step(a, cf);
    else if (is_min_max(type)) bind_min_max(a, cf);
    else if (is_bar(type)) bind_bar(a, cf);
    else if (type == modlib::kBarDev) bind_bar_dev(a, cf);
    const int current = data_menu().current;
    if (current != cf.a1() && current != cf.b1()) {
        graph_ui::paint_field(data_menu(), cf.a1());
        graph_ui::paint_field(data_menu(), cf.b1());
    }
}

void configure_all_plot_options() {
    for (int a = 0; a < kDataColumns; ++a) configure_plot_options(a);
}

void load_column_options(int a) {
    DataColumn& c = data_column(a);
    const PlotRecord& plot = c.copy;
    const uint8_t type = plot.graph_type;
    const bool line = type == modlib::kLine || type == modlib::kStep;
    if (line || is_bar(type)) c.marker = plot.option75 ? plot.marker : kMarkerOff;
    if (line) c.fill = plot.option79 ? plot.fill_pattern : kFillOff;
    if (is_bar(type) || type == modlib::kBarDev)
        c.outline = plot.option87 ? plot.line2_style : kOutlineOff;
}

void store_column_options(int a) {
    DataColumn& c = data_column(a);
    PlotRecord& plot = c.copy;
    const uint8_t type = plot.graph_type;
    const bool line = type == modlib::kLine || type == modlib::kStep;
    if (line || is_bar(type)) {
        plot.option75 = c.marker != kMarkerOff;
        if (plot.option75) plot.marker = c.marker;
    }
    if (line) {
        plot.option79 = c.fill != kFillOff;
        if (plot.option79) plot.fill_pattern = c.fill;
    }
    if (is_bar(type) || type == modlib::kBarDev) {
        plot.option87 = c.outline != kOutlineOff;
        if (plot.option87) plot.line2_style = c.outline;
    }
    if (is_min_max(type)) {
        plot.option75 = 0;
        plot.option87 = 0;
    }
}

void reset_column_plot_options(int a) {
    reset_plot_options(column_plot(a));
    load_column_options(a);
}

void show_option_fields() {
    graph_ui::FormMenu& m = data_menu();
    for (int f = kFirstOptionField; f < kDataFields; ++f) {
        if (f == m.current) continue;
        graph_ui::paint_field(m, f);
        graph_ui::refresh_field(m, f);
    }
}

}  // namespace graph_lay
