// The preview picture of the general layout screen.
#include "graph/lay/general_preview.h"

#include <cstdint>

#include "graph/lay/data_columns.h"
#include "graph/lay/layout_work.h"
#include "graph/lay/screen_text.h"
#include "graph/ui/text_video.h"

namespace graph_lay {
namespace {

using graph_ui::put_cell_at;
using graph_ui::put_char_at;

constexpr uint8_t kPictureAttribute = 112;
constexpr uint8_t kSketchColourAttribute = 116;
constexpr uint8_t kBlank = ' ';
constexpr uint8_t kVertical = 0xB3, kHorizontal = 0xC4;
constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr uint8_t kGridDot = 0xFA;

// The graph area: columns 3 to 18, rows 4 to 8.
constexpr int kAreaLeft = 3, kAreaRight = 18, kAreaTop = 4, kAreaBottom = 8;
constexpr int kLeftColumn = 2, kRightColumn = 19, kTopRow = 3, kBottomRow = 9;

struct Cell {
    int column, row;
};

// The four cells of the scale-value glyphs of each axis group, and their characters by the
// "Scale values:" setting (OFF, NUMERIC, TEXT).
constexpr Cell kValueCells[kAxisGroups][4] = {
    {{0, 5}, {1, 5}, {0, 7}, {1, 7}},
    {{16, 10}, {17, 10}, {8, 10}, {9, 10}},
    {{20, 5}, {21, 5}, {20, 7}, {21, 7}},
    {{15, 2}, {16, 2}, {8, 2}, {9, 2}},
};
constexpr uint8_t kValueGlyphs[3][4] = {
    {kBlank, kBlank, kBlank, kBlank},
    {kBlank, 0xAB, kBlank, 0xAC},
    {0xFC, 0xFD, 0xA6, 0xA7},
};

// The two cells of the major ticks of each group, and the glyphs of OUTSIDE, INSIDE and
// CROSSED (OFF shows the axis line).
constexpr Cell kTickCells[kAxisGroups][2] = {
    {{2, 5}, {2, 7}}, {{9, 9}, {16, 9}}, {{19, 5}, {19, 7}}, {{9, 3}, {16, 3}}};
constexpr uint8_t kTickGlyphs[kAxisGroups][3] = {
    {0xB4, 0xC3, 0xC5}, {0xC2, 0xC1, 0xC5}, {0xC3, 0xB4, 0xC5}, {0xC1, 0xC2, 0xC5}};
constexpr uint8_t kLineGlyph[kAxisGroups] = {kVertical, kHorizontal, kVertical, kHorizontal};

// The sketches of the graph types: 0 to 9 by type, 10 mixed types, 11 and 12 MIN-MAX (X)
// and (Y) drawn as boxes. A blank leaves the cell as it is.
constexpr int kSketchMixed = 10;
constexpr int kSketchBoxesX = 11;
constexpr int kSketchBoxesY = 12;
const ScreenLines& sketch(int t) {
    static const ScreenLines sketches[] = {
        {"           •    ", "   •       •    ", "       •      • ", " •    •         ", "    •      •    "},
        {"            _/  ", "   /\\     _/    ", "  /  \\  _/      ", " /    \\/        ", "/               "},
        {"           ┌──  ", "      ┌────┘    ", "  ┌───┘         ", "──┘             ", "                "},
        {"   ┬     ┬      ", "   │  ┬  │   ┬  ", "   │  │  ┴   │  ", "   ┴  │      ┴  ", "      ┴         "},
        {"  ├────┤        ", "     ├──────┤   ", "   ├───┤        ", "       ├─────┤  ", "  ├──────┤      "},
        {"          █     ", "    █     █     ", "    █  █  █  █  ", " █  █  █  █  █  ", " █  █  █  █  █  "},
        {"████████        ", "█████████████   ", "█████           ", "██████████      ", "███             "},
        {"        ████████", "   █████████████", "           █████", "      ██████████", "             ███"},
        {" █  █  █  █  █  ", " █  █  █  █  █  ", " █     █  █     ", "       █  █     ", "          █     "},
        {"    █      █    ", " █  █      █    ", "────────────────", "       █     █  ", "       █        "},
        {"           •    ", "   •   _/    █  ", " █   _/   █ █  ", " █ _/  █   █ █  ", " █/    █   █ █  "},
        {"  ┬     ┬       ", " ┌┴┐   ┌┴┐  ┬   ", " └┬┘   │ │ ┌┴┐  ", "  ┴    └┬┘ └┬┘  ", "        ┴   ┴   "},
        {" ├─[  ]──┤      ", "    ├──[   ]─┤  ", "  ├─[ ]─┤       ", "     ├─[    ]─┤ ", "  ├──[  ]───┤   "},
    };
    return sketches[t];
}

const AxisStyle& group_style(int group) { return work().axes.style[group]; }
bool line_on(int group) { return group_style(group).drawn != 0; }

void put_glyph(uint8_t character, Cell at) { put_char_at(character, at.column, at.row); }

void draw_column_line(int column, uint8_t character) {
    for (int row = kAreaTop; row <= kAreaBottom; ++row) put_char_at(character, column, row);
}
void draw_row_line(int row, uint8_t character) {
    for (int column = kAreaLeft; column <= kAreaRight; ++column) put_char_at(character, column, row);
}

// A corner of a line: drawn (or blanked) only while the line that shares it is off.
void draw_corner(bool on, int other_group, uint8_t character, int column, int row) {
    if (!line_on(other_group)) put_char_at(on ? character : kBlank, column, row);
}

int sketch_number() {
    int t = work().global_type;
    if (t < 0 || t > kSketchMixed) t = kSketchMixed;
    const PlotRecord& first = column_plot(0);
    if (first.drawn_as == 1 && t == modlib::kMinMaxX) t = kSketchBoxesX;
    if (first.drawn_as == 1 && t == modlib::kMinMaxY) t = kSketchBoxesY;
    return t;
}

void draw_grid() {
    const uint8_t grid = work().axes.grid_lines;
    if (grid == modlib::kGridX || grid == modlib::kGridBoth) {
        for (int row = kAreaTop; row <= kAreaBottom; ++row) {
            put_cell_at(kGridDot, kPictureAttribute, 9, row);
            put_cell_at(kGridDot, kPictureAttribute, 16, row);
        }
    }
    if (grid == modlib::kGridLeftY || grid == modlib::kGridBoth) {
        for (int column = kAreaLeft; column <= kAreaRight; ++column) {
            put_cell_at(kGridDot, kPictureAttribute, column, 5);
            put_cell_at(kGridDot, kPictureAttribute, column, 7);
        }
    }
}

void draw_sketch() {
    const ScreenLines& picture = sketch(sketch_number());
    const uint8_t attribute = work().context.colour_display ? kSketchColourAttribute : kPictureAttribute;
    for (int i = 0; i < picture.size(); ++i) {
        const char* row = picture.at(i);
        for (int j = 0; row[j] && j <= kAreaRight - kAreaLeft; ++j)
            if (row[j] != ' ') put_cell_at(uint8_t(row[j]), attribute, kAreaLeft + j, kAreaTop + i);
    }
}

}  // namespace

void draw_scale_value_glyphs(int group) {
    int setting = group_style(group).scale_values;
    if (setting > modlib::kValuesText) setting = modlib::kValuesOff;
    for (int k = 0; k < 4; ++k) put_glyph(kValueGlyphs[setting][k], kValueCells[group][k]);
}

void draw_axis_line(int group) {
    const bool on = line_on(group);
    const uint8_t line = on ? kLineGlyph[group] : kBlank;
    switch (group) {
        case modlib::kLeftY:
            draw_column_line(kLeftColumn, line);
            draw_corner(on, modlib::kTopX, kTopLeft, kLeftColumn, kTopRow);
            draw_corner(on, modlib::kLowerX, kBottomLeft, kLeftColumn, kBottomRow);
            break;
        case modlib::kRightY:
            draw_column_line(kRightColumn, line);
            draw_corner(on, modlib::kTopX, kTopRight, kRightColumn, kTopRow);
            draw_corner(on, modlib::kLowerX, kBottomRight, kRightColumn, kBottomRow);
            break;
        case modlib::kLowerX:
            draw_row_line(kBottomRow, line);
            draw_corner(on, modlib::kLeftY, kBottomLeft, kLeftColumn, kBottomRow);
            draw_corner(on, modlib::kRightY, kBottomRight, kRightColumn, kBottomRow);
            break;
        default:
            draw_row_line(kTopRow, line);
            draw_corner(on, modlib::kLeftY, kTopLeft, kLeftColumn, kTopRow);
            draw_corner(on, modlib::kRightY, kTopRight, kRightColumn, kTopRow);
            break;
    }
}

void draw_major_ticks(int group) {
    const int ticks = group_style(group).major_ticks;
    uint8_t glyph = line_on(group) ? kLineGlyph[group] : kBlank;
    if (ticks >= modlib::kTicksOutside && ticks <= modlib::kTicksCrossed) glyph = kTickGlyphs[group][ticks - 1];
    for (const Cell& at : kTickCells[group]) put_glyph(glyph, at);
}

void redraw_graph_area() {
    for (int row = kAreaTop; row <= kAreaBottom; ++row)
        for (int column = kAreaLeft; column <= kAreaRight; ++column) put_char_at(kBlank, column, row);
    draw_grid();
    draw_sketch();
}

void draw_general_preview(graph_ui::FormMenu&) {
    for (int g = 0; g < kAxisGroups; ++g) draw_scale_value_glyphs(g);
    for (int g = 0; g < kAxisGroups; ++g) draw_axis_line(g);
    for (int g = 0; g < kAxisGroups; ++g) draw_major_ticks(g);
    redraw_graph_area();
}

}  // namespace graph_lay
