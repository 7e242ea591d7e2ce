// Graphs from the results sheet: the graph dialog, the caller's own chart routine, and the
// chart of one column or row built in the graph store (points, legend, labels, scales).
#include <bit>
#include <cstring>
#include <string>

#include "host/environment.h"
#include "modlib/core/dos/memory_pool.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "modlib/ui/sheet/scroll_sheet_graph.h"
#include "modlib/stats/result_markers.h"
#include "tests/modlib/ui/sheet/sheet_fixture.h"

namespace {

using namespace modlib;
using sheet_test::Table;

struct Seen {
    int routine_calls = 0;
    int16_t args[4] = {};
};
Seen& seen() {
    static Seen s;
    return s;
}

class SheetGraph : public sheet_test::SheetScreen {
protected:
    void SetUp() override {
        SheetScreen::SetUp();
        seen() = Seen{};
        ASSERT_TRUE(place_graph_store());
        ASSERT_NE(design_work_area(), nullptr);
        // The charts go to stand-ins of the graph programs by the context route; each one
        // logs a line.
        const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
        host::env_set("QRX_PROGRAM_DIR", stubs.c_str());
        host::env_set("QRX_STUB_LOG", (folder_.path() + "/log").c_str());
        session_block().spawn_mode = 2;
        host::env_remove("CGIPATH");
        testing_support::write_file(folder_.path() + "/CGI.CFG", "DISPLAY\n");
    }
    void TearDown() override {
        close_all_units();
        SheetScreen::TearDown();
    }
    // The charts handed to the graph programs so far.
    int charts() const {
        int n = 0;
        const std::string text = log();
        for (size_t at = 0; (at = text.find("qrg_util", at)) != std::string::npos; ++at) ++n;
        return n;
    }
    std::string log() const { return testing_support::read_file(folder_.path() + "/log"); }
    // 6 runs by 3 columns of 10 c + r.
    static Table table(int rows = 6) {
        Table t(rows, 3);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 3; ++c) t.at(r, c) = float(10 * c + r);
        t.title(1, "Yield by run");
        t.call.graph_routine = [](void*, int16_t, int16_t, int16_t a, int16_t b, int16_t direction, int16_t type) {
            auto& s = seen();
            ++s.routine_calls;
            s.args[0] = a;
            s.args[1] = b;
            s.args[2] = direction;
            s.args[3] = type;
        };
        return t;
    }
    static PlotRecord& plot() { return graph_store()->plots[0]; }
    static GraphPoint point(int i) {
        auto* block = host::resolve_as<PointBlock>(plot().first_block);
        return block_points(block)[i];
    }
};

TEST_F(SheetGraph, DialogDefaultsToALineOfTheCursorColumn) {
    start("<Right>g<Enter><Esc>");
    Table t = table();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(plot().graph_type, kLine);
    EXPECT_EQ(plot().supplied_points, 6);
    EXPECT_EQ(plot().stored_points, 10);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(point(i).x, float(i + 1));
        EXPECT_EQ(point(i).y, float(21 + i));
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(point(6).y), kMissingRealBits);
    // The column's label is the Y axis' title; the legend lines stay empty.
    EXPECT_EQ(plot().legend1[0], '\0');
    EXPECT_EQ(std::string(plot().legend1 + 1, 10), std::string(10, ' '));
    EXPECT_EQ(std::string(graph_store()->titles[7].text), "  Col2");
    EXPECT_EQ(std::string(graph_store()->titles[0].text), "Yield by run");
    // A new chart of ten plots, started at the utility.
    EXPECT_EQ(graph_store()->context.plot_count, 10);
    EXPECT_NE(log().find("qrg_util state=3"), std::string::npos) << log();
    // Six row labels on the lower X axis at x = 1 to 6.
    const auto& labels = graph_store()->tables[1];
    EXPECT_STREQ(labels.texts[0], "Run1");
    EXPECT_EQ(labels.values[5], 6.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(labels.values[6]), kMissingRealBits);
    // X from 0 to n + 1; Y lowered by a tenth of its range below 21.
    EXPECT_EQ(graph_store()->axes.scaling[kLowerX].minimum, 0.0f);
    EXPECT_EQ(graph_store()->axes.scaling[kLowerX].maximum, 7.0f);
    EXPECT_LT(graph_store()->axes.scaling[kLeftY].minimum, 20.5f);
    EXPECT_GE(graph_store()->axes.scaling[kLeftY].maximum, 26.0f);
    // The dialog showed over the bottom rows at column 53.
    auto screens = dumped();
    ASSERT_GE(screens.size(), 3u);
    EXPECT_NE(screens[2][20].find("QRX:  G R A P H"), std::string::npos);
    EXPECT_NE(screens[2][21].find("Data:   COLUMN"), std::string::npos);
    EXPECT_NE(screens[2][22].find("Type:     LINE"), std::string::npos);
}

TEST_F(SheetGraph, RowAsBarsStartsAtZero) {
    start("<Down><Down>g <Enter><Esc>");
    Table t = table();
    show_scrollsheet(t.call);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(plot().graph_type, kBarDev);
    EXPECT_EQ(plot().supplied_points, 3);
    EXPECT_EQ(point(0).y, 13.0f);
    EXPECT_EQ(point(2).y, 33.0f);
    EXPECT_EQ(std::string(graph_store()->titles[7].text), "Run 3");
    // From 0 (not 13 less a tenth), then widened to the scale.
    EXPECT_LE(graph_store()->axes.scaling[kLeftY].minimum, 0.0f);
    EXPECT_GT(graph_store()->axes.scaling[kLeftY].minimum, -10.0f);
    EXPECT_EQ(plot().drawn_as, 1);
    EXPECT_FLOAT_EQ(plot().bar_width, 0.8f);
}

TEST_F(SheetGraph, TypeStepsWithSpaceOnItsLine) {
    // Down to the Type line; LINE, POINTS, STEP.
    start("g<Down>  <Enter><Esc>");
    Table t = table();
    show_scrollsheet(t.call);
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(plot().graph_type, kStep);
}

TEST_F(SheetGraph, EscapeInTheDialogDrawsNothing) {
    start("g<Esc><Esc>");
    Table t = table();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(seen().routine_calls, 0);
}

TEST_F(SheetGraph, CallerRoutineForItsDirection) {
    // Graph mode 1: the caller draws columns (no Type line); rows stay the sheet's.
    start("<Right>g<Enter>g <Enter><Esc>");
    Table t = table();
    t.call.graph_mode = 1;
    show_scrollsheet(t.call);
    EXPECT_EQ(seen().routine_calls, 1);
    EXPECT_EQ(seen().args[0], 6);  // rows and columns in use
    EXPECT_EQ(seen().args[1], 3);
    EXPECT_EQ(seen().args[2], 2);  // the cursor's column
    EXPECT_EQ(charts(), 1);   // the row graph
    auto screens = dumped();
    EXPECT_EQ(screens[2][22].find("Type:"), std::string::npos);
}

TEST_F(SheetGraph, CallerRoutineWithTheCursorCell) {
    start("<Down>g<Esc><Right>g<Enter><Esc>");
    Table t = table();
    t.call.graph_mode = kSheetGraphCallerAll;
    show_scrollsheet(t.call);
    EXPECT_EQ(seen().routine_calls, 1);
    EXPECT_EQ(seen().args[0], 2);
    EXPECT_EQ(seen().args[1], 1);
    EXPECT_EQ(seen().args[3], 0);
    // Mode 31999: after the dialog, the cursor cell and the chosen direction.
    t.call.graph_mode = kSheetGraphCallerCell;
    t.call.row = 0;
    t.call.column = 0;
    show_scrollsheet(t.call);
    EXPECT_EQ(seen().routine_calls, 2);
    EXPECT_EQ(seen().args[0], 2);
    EXPECT_EQ(seen().args[1], 2);
    EXPECT_EQ(seen().args[2], 2);
    EXPECT_EQ(seen().args[3], kLine);
}

TEST_F(SheetGraph, MoreThan36RowsLabel36SpreadEvenly) {
    start("g<Enter><Esc>");
    Table t = table(40);
    show_scrollsheet(t.call);
    ASSERT_EQ(charts(), 1);
    const auto& labels = graph_store()->tables[1];
    for (int k = 0; k < 36; ++k) EXPECT_NE(std::bit_cast<uint32_t>(labels.values[k]), kMissingRealBits) << k;
    EXPECT_EQ(labels.values[0], 1.0f);
    EXPECT_EQ(labels.values[35], 40.0f);
    EXPECT_STREQ(labels.texts[35], "Run40");
    for (int k = 1; k < 36; ++k) {
        const float step = labels.values[k] - labels.values[k - 1];
        EXPECT_TRUE(step == 1.0f || step == 2.0f) << k;
    }
}

TEST_F(SheetGraph, NoRoomInTheWindowBufferRebuildsTheSheet) {
    // The window buffer has room for the dialog only: the points go to the static work area
    // and the sheet formats its cells again.
    // The buffer is narrowed while the sheet draws the graph (the key hint is called with 0
    // before the dialog) and stays narrow while the chart is handed over, so the graph run's
    // own window is refused with a notice (which takes the "x").
    start("eabc<Enter>g<Enter>x<Esc>");
    static int32_t kept_top = 0;
    Table t = table();
    t.call.key_hint = [](uint8_t show) {
        auto& pool = memory_pool();
        if (show == 0 && kept_top == 0) {
            kept_top = pool.level_save_tops[pool.depth - 1];
            pool.level_save_tops[pool.depth - 1] = pool.window_stack_base + 300;
        }
        return 0;
    };
    show_scrollsheet(t.call);
    auto& pool = memory_pool();
    pool.level_save_tops[pool.depth - 1] = kept_top;
    ASSERT_EQ(charts(), 1);
    EXPECT_EQ(t.text(1, 1), "11.00000");
    EXPECT_EQ(point(5).y, 16.0f);
}

TEST_F(SheetGraph, AnEarlierChartLeavesNothingBehind) {
    // What an earlier chart and the graph programs left: a finished loop, fewer plots, a
    // fifth plot with points of its own, labels on the lower X axis.
    auto* store = graph_store();
    store->context.state = 4;
    store->context.plot_count = 5;
    store->plots[4].graph_type = kLine;
    store->plots[4].supplied_points = 7;
    store->tables[1].values[20] = 99.0f;
    std::memcpy(store->tables[1].texts[20], "stale", 6);
    start("<Right>g<Enter><Esc>");
    Table t = table();
    show_scrollsheet(t.call);
    ASSERT_EQ(charts(), 1);
    EXPECT_NE(log().find("qrg_util state=3"), std::string::npos) << log();
    EXPECT_EQ(store->context.plot_count, 10);
    EXPECT_EQ(store->plots[4].graph_type, kPlotNotInUse);
    EXPECT_EQ(store->plots[4].supplied_points, 0);
    EXPECT_EQ(store->plots[4].stored_points, 10);
    EXPECT_EQ(std::bit_cast<uint32_t>(store->tables[1].values[20]), kMissingRealBits);
    EXPECT_EQ(std::bit_cast<uint32_t>(store->tables[1].values[6]), kMissingRealBits);
}

TEST_F(SheetGraph, AWideRowRangeTakesAtMostEightIntervals) {
    // 180 rows: X from 0 to 181, span 181 (k = 3, base 0, grid 10). Steps of 10 and 20 give
    // 18.1 and 9.05 intervals, more than 8; 50 gives 3.6, and the grid line above 181 is 200.
    start("g<Enter><Esc>");
    Table t = table(180);
    show_scrollsheet(t.call);
    ASSERT_EQ(charts(), 1);
    const auto& x = graph_store()->axes.scaling[kLowerX];
    EXPECT_EQ(x.minimum, 0.0f);
    EXPECT_EQ(x.maximum, 200.0f);
    EXPECT_EQ(x.step, 50.0f);
    EXPECT_EQ(graph_store()->axes.scaling[kTopX].step, 50.0f);
    EXPECT_EQ(plot().supplied_points, 180);
    EXPECT_EQ(point(179).y, 10.0f * 1 + 180);
}

TEST_F(SheetGraph, TheSeriesKeepsItsOwnStyleFromOneSheetChartToTheNext) {
    // Plot 1 has a fit colour of 12 at the first sheet chart; between the two sheet charts
    // another chart gives plot 1 the colour 3 (the key hint is called before each dialog).
    start("g<Enter>g<Enter><Esc>");
    static int hints = 0;
    hints = 0;
    plot().fit_colour = 12;
    Table t = table();
    t.call.key_hint = [](uint8_t show) {
        if (show == 0 && ++hints == 2) plot().fit_colour = 3;
        return 0;
    };
    show_scrollsheet(t.call);
    ASSERT_EQ(charts(), 2);
    EXPECT_EQ(plot().fit_colour, 12);
    EXPECT_EQ(plot().option75, 1);
    EXPECT_EQ(plot().supplied_points, 6);
}

TEST(SheetCellValue, MissingCellsDoNotWidenTheRange) {
    float lo = 3.0e38f, hi = -3.0e38f;
    const float cells[] = {2.5f, std::bit_cast<float>(kMissingBits), std::bit_cast<float>(kRuleBits), -1.0f};
    float out[4];
    for (int i = 0; i < 4; ++i) out[i] = sheet_cell_value(&cells[i], false, lo, hi);
    EXPECT_EQ(out[0], 2.5f);
    EXPECT_EQ(std::bit_cast<uint32_t>(out[1]), kMissingRealBits);
    EXPECT_EQ(std::bit_cast<uint32_t>(out[2]), kMissingRealBits);
    EXPECT_EQ(lo, -1.0f);
    EXPECT_EQ(hi, 2.5f);
    const double d[] = {1.0 / 3.0, std::bit_cast<double>(kMissingBits8)};
    EXPECT_FLOAT_EQ(sheet_cell_value(&d[0], true, lo, hi), 0.33333334f);
    EXPECT_EQ(std::bit_cast<uint32_t>(sheet_cell_value(&d[1], true, lo, hi)), kMissingRealBits);
}

}  // namespace
