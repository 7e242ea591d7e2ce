// The data layout screen as a user works it: the way into the sheet, the window moving
// over the plots, a column's graph type with its defaults, the Clear dialog, and the
// settings for all plots that the screen leaves behind.
#include <gtest/gtest.h>

#include "tests/graph/lay/lay_chart.h"

namespace lay_test {
namespace {

constexpr int kFirstY = 9;       // the first column's "y" (its Y scale)
constexpr int kFirstX = 13;      // the first sheet row's x of the first column
constexpr int kLastY = 18;       // the first sheet row's y of the third column

class DataScreen : public LayoutEditor {
protected:
    LayRun data(const std::string& keys, int field, std::array<uint8_t, 3> shown = {0, 1, 2}) {
        context().data_field = uint8_t(field);
        for (int a = 0; a < 3; ++a) context().shown_plots[a] = shown[size_t(a)];
        return run(keys, 10);
    }
    static float first_x(int i) { return points_of(i).at(0).first; }
    static float first_y(int i) { return points_of(i).at(0).second; }
};

TEST_F(DataScreen, DownFromTheYScaleSkipsTheSheet) {
    data("<Down><PgDn><Esc>", kFirstY);
    EXPECT_EQ(plot(0).graph_type, modlib::kLine);
    EXPECT_EQ(points_of(0).size(), 5u);
}

TEST_F(DataScreen, CtrlDGoesIntoTheSheetAndBackToTheGraphType) {
    LayRun r = data("<C-d>8<Enter><C-d><PgDn><Esc>", 82);
    EXPECT_EQ(first_x(0), 8);
    EXPECT_EQ(plot(0).graph_type, modlib::kLine);
    EXPECT_CELLS(r.screens.at(0), 24, 0, "^D-Data");
    EXPECT_CELLS(r.screens.at(1), 24, 0, "^D-Menu");
    EXPECT_CELLS(r.screens.back(), 24, 0, "^D-Data");
}

TEST_F(DataScreen, LeftAndRightMoveTheWindowOverThePlots) {
    struct Case {
        std::array<uint8_t, 3> shown;
        int field;
        const char* key;
        std::array<uint8_t, 3> after;
        int typed_plot;
        bool typed_x;  // where the 9 typed after the key went
    };
    const Case cases[] = {
        {{0, 1, 2}, kFirstX, "<Left>", {0, 1, 2}, 0, true},   // nothing to the left
        {{3, 4, 5}, kFirstX, "<Left>", {2, 3, 4}, 2, false},  // on to the y of plot 2
        {{1, 2, 3}, kFirstX, "<Left>", {0, 1, 2}, 0, true},   // plot 0 reached: x stays
        {{0, 1, 2}, kLastY, "<Right>", {1, 2, 3}, 3, true},   // on to the x of plot 3
        {{7, 8, 9}, kLastY, "<Right>", {7, 8, 9}, 9, false},  // nothing to the right
        {{3, 4, 5}, 82, "<Left>", {2, 3, 4}, -1, true},       // outside the sheet
        {{3, 4, 5}, 84, "<Right>", {4, 5, 6}, -1, true},
    };
    for (const Case& c : cases) {
        build_chart();
        LayRun r = data(std::string(c.key) + (c.typed_plot >= 0 ? "9<Enter>" : "") + "<Esc>", c.field, c.shown);
        ASSERT_EQ(r.exit_code, 0) << c.key;
        for (int a = 0; a < 3; ++a) EXPECT_EQ(context().shown_plots[a], c.after[size_t(a)]) << c.key << " " << a;
        EXPECT_EQ(cells_of(r.screens.back(), 1, 12, 8), " plot " + std::to_string(c.after[0]) + " ");
        if (c.typed_plot < 0) continue;
        const float v = c.typed_x ? first_x(c.typed_plot) : first_y(c.typed_plot);
        EXPECT_EQ(v, 9) << c.key << " plot " << c.typed_plot;
    }
}

TEST_F(DataScreen, TheRowNumbersFollowTheColumnOfTheCursor) {
    set_points(1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}},
               25);
    context().sheet_scroll[1] = 2;
    LayRun r = data("<Right><Right><Left><Left><Esc>", kFirstX);
    EXPECT_CELLS(r.screens.at(0), 5, 0, "║1   ");
    EXPECT_CELLS(r.screens.at(2), 5, 0, "║3   ");   // on the x of plot 1
    EXPECT_CELLS(r.screens.at(2), 14, 0, "║12  ");
    EXPECT_CELLS(r.screens.at(4), 5, 0, "║1   ");   // back in the first column
}

TEST_F(DataScreen, AColumnsGraphTypeBringsItsDefaults) {
    plot(0).fitted_function = 3;
    plot(0).option75 = 1;
    plot(0).marker = 2;
    plot(0).option79 = 1;
    plot(0).fill_pattern = 3;
    plot(0).line_size = 4;
    LayRun r = data("<PgDn><Esc>", 82);
    const Screen& s = r.screens.back();
    EXPECT_CELLS(s, 16, 0, "║ Graph type:         LINE     ║");
    EXPECT_CELLS(s, 19, 0, "║ Fitted f: OFF   ");
    EXPECT_CELLS(s, 20, 0, "║        Area:      OFF        ║");
    EXPECT_CELLS(s, 21, 0, "║        Points:    OFF        ║");
    EXPECT_EQ(plot(0).graph_type, modlib::kLine);
    EXPECT_EQ(plot(0).fitted_function, 0);
    EXPECT_EQ(plot(0).option75, 0);
    EXPECT_EQ(plot(0).option79, 0);
    EXPECT_EQ(plot(0).line_size, 0);
}

TEST_F(DataScreen, ClearingDataEmptiesTheRangeAndKeepsTheChains) {
    set_points(1, {{1, 1}, {2, 2}});
    set_points(2, {{5, 5}});
    // Data from plot 2 to plot 1: an empty range.
    data("<C-c><Down>2<Down>1<Enter><Esc>", 82);
    EXPECT_EQ(points_of(1).size(), 2u);
    EXPECT_EQ(points_of(2).size(), 1u);
    EXPECT_EQ(points_of(0).size(), 5u);
    // Data from plot 0 to plot 1.
    data("<C-c><Down>0<Down>1<Enter><Esc>", 82);
    for (int i : {0, 1}) {
        EXPECT_EQ(plot(i).defined_points, 0) << i;
        EXPECT_EQ(plot(i).supplied_points, 0) << i;
        EXPECT_EQ(plot(i).stored_points, 10) << i;
    }
    EXPECT_EQ(points_of(2).size(), 1u);
    EXPECT_EQ(plot(0).graph_type, modlib::kScatter);
    EXPECT_STREQ(plot(0).legend1, "Series 0");
}

TEST_F(DataScreen, ClearingTheSpecificationsKeepsThePoints) {
    store().labels[0].text[0] = 'A';
    context().label_count = 1;
    store().marks[0].kind = 3;
    context().mark_count = 1;
    plot(0).fitted_function = 2;
    LayRun r = data("<C-c><PgDn><Enter><Esc>", 82);
    EXPECT_CELLS(r.screens.at(2), 10, 25, "║         Clear: Graph Spec         ║");
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        EXPECT_STREQ(plot(i).legend1, "") << i;
        EXPECT_STREQ(plot(i).legend2, "") << i;
    }
    EXPECT_EQ(plot(0).fitted_function, 0);
    EXPECT_EQ(points_of(0).size(), 5u);
    EXPECT_EQ(context().label_count, 0);
    EXPECT_EQ(store().labels[0].text[0], '\0');
    EXPECT_EQ(context().mark_count, 0);
    EXPECT_EQ(store().marks[0].kind, 0);
}

TEST_F(DataScreen, EscInTheClearDialogChangesNothing) {
    data("<C-c><PgDn><PgDn><Esc><Esc>", 82);
    EXPECT_EQ(points_of(0).size(), 5u);
    EXPECT_STREQ(plot(0).legend1, "Series 0");
}

TEST_F(DataScreen, ThePlotsDecideTheGraphTypeAndFiguresForAll) {
    plot(1).graph_type = modlib::kLine;
    context().common_graph_type = modlib::kScatter;
    context().figures = 0;
    data("<Esc>", 82);
    EXPECT_EQ(context().common_graph_type, modlib::kPlotNotInUse);  // SCATTER and LINE: MIXED
    EXPECT_EQ(context().figures, 0);                                 // all NONE: as it was
    LayRun r = run("<Esc>", 9);
    EXPECT_CELLS(r.screens.at(0), 11, 0, "Graph type:    MIXED    ");

    // The first plot a LINE as well, and figures X-Y for the second.
    data("<PgDn><Right><Down><Down><PgDn><PgDn><PgDn><Esc>", 82);
    EXPECT_EQ(context().common_graph_type, modlib::kLine);
    EXPECT_EQ(plot(1).figures, 3);
    EXPECT_EQ(context().figures, 4);
    r = run("<Esc>", 9);
    EXPECT_CELLS(r.screens.at(0), 11, 0, "Graph type:     LINE    ");
    EXPECT_CELLS(r.screens.at(0), 15, 50, "Figures in gr:  MIXED ");
}

TEST_F(DataScreen, TheHelpBoxExplainsAColumn) {
    LayRun r = data("<F9><Esc><Esc>", 82);
    expect_screen(r.screens.at(1), "data_help.txt");
    expect_screen(r.screens.at(2), "data_initial.txt");
}

}  // namespace
}  // namespace lay_test
