// The preview picture of the general layout screen, drawn on the headless screen: the cells
// and characters each setting owns, and what a change redraws.
#include "graph/lay/general_preview.h"

#include <gtest/gtest.h>

#include "graph/lay/data_columns.h"
#include "graph/lay/layout_work.h"
#include "tests/graph/ui/ui_support.h"

namespace {

using graph_lay::work;
using ui_test::HeadlessUi;

class Preview : public HeadlessUi {
protected:
    void SetUp() override {
        HeadlessUi::SetUp();
        work().axes = modlib::AxesRecord{};
        for (auto& style : work().axes.style) style.drawn = 1;
        work().global_type = modlib::kScatter;
        work().context.colour_display = 0;
        graph_lay::column_plot(0) = modlib::PlotRecord{};
    }
    static modlib::AxisStyle& style(int g) { return work().axes.style[g]; }
    static int ch(int column, int row) { return graph_ui::get_char_at(column, row); }
    void draw() {
        graph_ui::FormMenu none;
        graph_lay::draw_general_preview(none);
    }
};

TEST_F(Preview, ScaleValueGlyphsByTheSetting) {
    style(modlib::kLeftY).scale_values = modlib::kValuesNumeric;
    style(modlib::kLowerX).scale_values = modlib::kValuesText;
    style(modlib::kRightY).scale_values = modlib::kValuesOff;
    style(modlib::kTopX).scale_values = modlib::kValuesText;
    draw();
    EXPECT_EQ(cells(0, 5, 2), " \xAB");
    EXPECT_EQ(cells(0, 7, 2), " \xAC");
    EXPECT_EQ(cells(16, 10, 2), "\xFC\xFD");
    EXPECT_EQ(cells(8, 10, 2), "\xA6\xA7");
    EXPECT_EQ(cells(20, 5, 2), "  ");
    EXPECT_EQ(cells(20, 7, 2), "  ");
    EXPECT_EQ(cells(15, 2, 2), "\xFC\xFD");
    EXPECT_EQ(cells(8, 2, 2), "\xA6\xA7");
}

TEST_F(Preview, ACornerBelongsToALineOnlyWhileTheOtherLineIsOff) {
    style(modlib::kLowerX).drawn = 0;
    draw();
    EXPECT_EQ(ch(2, 9), 0xC0);                   // the left Y line's lower corner
    EXPECT_EQ(cells(3, 9, 16), std::string(16, ' '));
    style(modlib::kLowerX).drawn = 1;
    graph_lay::draw_axis_line(modlib::kLowerX);
    EXPECT_EQ(cells(3, 9, 16), std::string(16, '\xC4'));
    EXPECT_EQ(ch(2, 9), 0xC0);                   // left as it was
    style(modlib::kLeftY).drawn = 0;
    graph_lay::draw_axis_line(modlib::kLeftY);
    EXPECT_EQ(ch(2, 9), 0xC0);                   // the lower X line is on: not the left's
    EXPECT_EQ(ch(2, 6), ' ');
    EXPECT_EQ(ch(2, 3), ' ');                    // both lines on: the screen's own corner
}

TEST_F(Preview, TopAndRightCornersFollowTheSameRule) {
    style(modlib::kTopX).drawn = 0;
    style(modlib::kRightY).drawn = 0;
    draw();
    EXPECT_EQ(ch(2, 3), 0xDA);    // left Y on, top X off
    EXPECT_EQ(ch(19, 9), 0xD9);   // lower X on, right Y off
    EXPECT_EQ(ch(19, 3), ' ');    // both off
    EXPECT_EQ(cells(3, 3, 16), std::string(16, ' '));
    EXPECT_EQ(ch(19, 6), ' ');
}

TEST_F(Preview, MajorTicksByTheSettingAndTheLine) {
    struct Case {
        int group;
        uint8_t ticks;
        bool line;
        int column, row, glyph;
    };
    const Case cases[] = {
        {modlib::kLeftY, modlib::kTicksOutside, true, 2, 5, 0xB4},
        {modlib::kLeftY, modlib::kTicksInside, true, 2, 7, 0xC3},
        {modlib::kLeftY, modlib::kTicksOff, true, 2, 5, 0xB3},
        {modlib::kLeftY, modlib::kTicksOff, false, 2, 5, ' '},
        {modlib::kRightY, modlib::kTicksOutside, true, 19, 7, 0xC3},
        {modlib::kRightY, modlib::kTicksInside, true, 19, 5, 0xB4},
        {modlib::kLowerX, modlib::kTicksOutside, true, 9, 9, 0xC2},
        {modlib::kLowerX, modlib::kTicksInside, true, 16, 9, 0xC1},
        {modlib::kLowerX, modlib::kTicksOff, true, 16, 9, 0xC4},
        {modlib::kTopX, modlib::kTicksOutside, true, 16, 3, 0xC1},
        {modlib::kTopX, modlib::kTicksCrossed, true, 9, 3, 0xC5},
        {modlib::kTopX, modlib::kTicksOff, false, 9, 3, ' '},
    };
    for (const Case& c : cases) {
        style(c.group).major_ticks = c.ticks;
        style(c.group).drawn = c.line;
        graph_lay::draw_axis_line(c.group);
        graph_lay::draw_major_ticks(c.group);
        EXPECT_EQ(ch(c.column, c.row), c.glyph) << c.group << " " << int(c.ticks) << " " << c.line;
    }
}

TEST_F(Preview, TicksStayWhenTheirLineIsSwitchedOff) {
    style(modlib::kLeftY).major_ticks = modlib::kTicksOutside;
    draw();
    EXPECT_EQ(ch(2, 5), 0xB4);
    style(modlib::kLeftY).drawn = 0;
    graph_lay::draw_axis_line(modlib::kLeftY);
    graph_lay::draw_major_ticks(modlib::kLeftY);
    EXPECT_EQ(ch(2, 4), ' ');
    EXPECT_EQ(ch(2, 5), 0xB4);
    EXPECT_EQ(ch(2, 7), 0xB4);
}

TEST_F(Preview, TheSketchIsDrawnOverTheGrid) {
    work().axes.grid_lines = modlib::kGridBoth;
    draw();
    EXPECT_EQ(ch(9, 4), 0xFA);     // a grid dot the scatter leaves
    EXPECT_EQ(ch(6, 5), 0x07);     // a point of the scatter over the grid's row
    EXPECT_EQ(ch(4, 5), 0xFA);
    EXPECT_EQ(attr(9, 4), 112);
    EXPECT_EQ(ch(3, 4), ' ');
}

TEST_F(Preview, GridByTheSetting) {
    struct Case {
        uint8_t grid;
        bool columns, rows;
    };
    const Case cases[] = {{modlib::kGridNone, false, false}, {modlib::kGridX, true, false},
                          {modlib::kGridLeftY, false, true}, {modlib::kGridBoth, true, true}};
    work().global_type = modlib::kBarLeftY;  // a sketch that leaves (16, 8) and (18, 7) blank
    for (const Case& c : cases) {
        work().axes.grid_lines = c.grid;
        graph_lay::redraw_graph_area();
        EXPECT_EQ(ch(16, 8) == 0xFA, c.columns) << int(c.grid);
        EXPECT_EQ(ch(18, 7) == 0xFA, c.rows) << int(c.grid);
    }
}

TEST_F(Preview, MinMaxWithBoxesHasASketchOfItsOwn) {
    work().global_type = modlib::kMinMaxY;
    draw();
    EXPECT_EQ(ch(4, 4), ' ');      // range bars
    EXPECT_EQ(ch(5, 4), 0xC3);
    graph_lay::column_plot(0).drawn_as = 1;
    graph_lay::redraw_graph_area();
    EXPECT_EQ(ch(4, 4), 0xC3);     // boxes
    EXPECT_EQ(cells(6, 4, 4), "[  ]");
}

TEST_F(Preview, TheSketchIsInItsOwnColourOnAColourDisplay) {
    work().context.colour_display = 1;
    draw();
    EXPECT_EQ(attr(14, 4), 116);   // a point of the scatter
    work().context.colour_display = 0;
    graph_lay::redraw_graph_area();
    EXPECT_EQ(attr(14, 4), 112);
}

TEST_F(Preview, MixedTypesAndEverySketchFitTheArea) {
    for (int t = 0; t <= modlib::kPlotNotInUse; ++t) {
        work().global_type = uint8_t(t);
        graph_ui::clear_screen(7);
        graph_lay::redraw_graph_area();
        int outside = 0;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                outside += ch(column, row) != ' ' && !(column >= 3 && column <= 18 && row >= 4 && row <= 8);
        EXPECT_EQ(outside, 0) << t;
    }
}

}  // namespace
