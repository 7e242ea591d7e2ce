// The point sheet of the data screen over a plot's chain of point blocks: paging and
// scrolling within the data and one row past it, a plot extended by typing below its last
// point, and blocks taken from the point buffer only when it has room for them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/graph/lay/lay_chart.h"

namespace lay_test {
namespace {

constexpr int kFirstRow = 13;  // x of row 0, first column
constexpr int kLastRow = 76;   // x of row 9, first column
constexpr int kBlockBytes = 128;

std::vector<Point> counting(int n) {
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) points.push_back({float(i), float(10 * i)});
    return points;
}

class PointSheet : public LayoutEditor {
protected:
    LayRun sheet(const std::string& keys, int field, int first) {
        context().data_field = uint8_t(field);
        context().sheet_scroll[0] = int16_t(first);
        return run(keys, 10);
    }
    // The point number the screen shows in its first sheet row.
    static std::string first_number(const Screen& s) { return cells_of(s, 5, 1, 4); }
};

TEST_F(PointSheet, PagesStopAtTheFirstEmptyRowAfterTheData) {
    set_points(0, counting(25), 25);
    LayRun r = sheet("<PgDn><PgDn><C-PgDn><C-PgUp><Esc>", kFirstRow, 0);
    ASSERT_EQ(r.screens.size(), 5u);
    EXPECT_EQ(first_number(r.screens[0]), "1   ");
    EXPECT_EQ(first_number(r.screens[1]), "10  ");
    EXPECT_EQ(first_number(r.screens[2]), "17  ");
    EXPECT_CELLS(r.screens[2], 13, 0, "║25     24         │240");
    EXPECT_CELLS(r.screens[2], 14, 0, "║26                │   ");
    EXPECT_EQ(first_number(r.screens[3]), "17  ");
    EXPECT_EQ(first_number(r.screens[4]), "1   ");
    EXPECT_EQ(context().sheet_scroll[0], 0);
    EXPECT_EQ(points_of(0).size(), 25u);
}

TEST_F(PointSheet, DownShowsOneEmptyRowAfterTheDataAndNoMore) {
    set_points(0, counting(25), 25);
    const int free_before = point_bytes_free();
    LayRun r = sheet("<Down><Down><Esc>", kLastRow, 15);
    EXPECT_EQ(first_number(r.screens[0]), "16  ");
    EXPECT_EQ(first_number(r.screens[1]), "17  ");
    EXPECT_CELLS(r.screens[1], 14, 0, "║26                │   ");
    EXPECT_EQ(first_number(r.screens[2]), "17  ");
    EXPECT_EQ(context().sheet_scroll[0], 16);
    // The row after the data lay past the chain: a block was taken for it.
    EXPECT_EQ(plot(0).stored_points, 40);
    EXPECT_EQ(point_bytes_free(), free_before - kBlockBytes);
    EXPECT_EQ(plot(0).defined_points, 25);
}

TEST_F(PointSheet, TypingInTheLastRowMakesItData) {
    set_points(0, counting(10), 10);
    LayRun r = sheet("5<Enter><Down><Esc>", kLastRow, 1);
    EXPECT_EQ(first_number(r.screens.back()), "3   ");
    EXPECT_CELLS(r.screens.back(), 13, 0, "║11     5          │   ");
    EXPECT_CELLS(r.screens.back(), 14, 0, "║12                │   ");
    EXPECT_EQ(plot(0).defined_points, 11);
    EXPECT_EQ(plot(0).stored_points, 25);
    ASSERT_EQ(points_of(0).size(), 11u);
    EXPECT_EQ(points_of(0)[10].first, 5);
    EXPECT_TRUE(modlib::is_missing_real(points_of(0)[10].second));
    EXPECT_EQ(points_of(0)[9], (std::pair<float, float>{9, 90}));
}

TEST_F(PointSheet, AFullChainGrowsOnlyWhileTheBufferHasRoom) {
    set_points(0, counting(20), 20, 10);
    LayRun r = sheet("<Down><Esc>", kLastRow, 10);
    EXPECT_EQ(first_number(r.screens.back()), "12  ");
    EXPECT_CELLS(r.screens.back(), 14, 0, "║21                │   ");
    EXPECT_EQ(plot(0).stored_points, 35);

    build_chart(kMonochrome, 100);   // less than a block of 15 points
    set_points(0, counting(20), 20, 10);
    const int free_before = point_bytes_free();
    r = sheet("<Down><Esc>", kLastRow, 10);
    EXPECT_EQ(first_number(r.screens.back()), "11  ");
    EXPECT_EQ(plot(0).stored_points, 20);
    EXPECT_EQ(point_bytes_free(), free_before);
    EXPECT_EQ(context().sheet_scroll[0], 10);
}

TEST_F(PointSheet, AnEmptiedPlotShownFarDownGoesBackToRow0) {
    set_points(0, {}, 10);
    LayRun r = sheet("<Up><PgUp><Esc>", kFirstRow, 30);
    EXPECT_EQ(first_number(r.screens[0]), "31  ");
    EXPECT_EQ(first_number(r.screens[1]), "31  ");
    EXPECT_EQ(first_number(r.screens[2]), "1   ");
}

TEST_F(PointSheet, UpScrollsBackWithinTheData) {
    set_points(0, counting(25), 25);
    LayRun r = sheet("<Up><Up><Esc>", kFirstRow, 1);
    EXPECT_EQ(first_number(r.screens[1]), "1   ");
    EXPECT_CELLS(r.screens[1], 5, 0, "║1      0          │0  ");
    EXPECT_EQ(first_number(r.screens[2]), "1   ");
}

TEST_F(PointSheet, ValuesTypedInAnyRowReachTheChain) {
    set_points(0, counting(25), 25);
    sheet("<Down><Down><Down>-7.25<Enter><Right><BS><BS>8<Enter><PgDn><Esc>", kFirstRow, 0);
    EXPECT_EQ(points_of(0)[3], (std::pair<float, float>{-7.25f, 38}));
    EXPECT_EQ(plot(0).defined_points, 25);
    EXPECT_EQ(plot(0).supplied_points, 25);
}

TEST_F(PointSheet, AnEmptiedCellMakesItsPointMissing) {
    set_points(0, counting(5), 10);
    sheet("<Down><F2><C-BS><Enter><Esc>", kFirstRow, 0);  // F2 edits at the end
    EXPECT_TRUE(modlib::is_missing_real(points_of(0)[1].first));
    EXPECT_EQ(plot(0).defined_points, 5);
    EXPECT_EQ(plot(0).supplied_points, 4);
}

}  // namespace
}  // namespace lay_test

namespace lay_test {
namespace {

TEST_F(PointSheet, ANewGraphsFreshBlockTakesThePointsTyped) {
    // What a new graph's plot holds: one block of 15 missing points, none defined.
    modlib::PointBlock* fresh = new_block(15);
    plot(0).first_block = address_of(*fresh);
    plot(0).stored_points = 15;
    plot(0).defined_points = 0;
    plot(0).supplied_points = 0;
    LayRun r = sheet("1<Right><Right>2<Enter><Down><Left>3<Right><Right>4<Enter><Esc>", kFirstRow, 0);
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_EQ(points_of(0).size(), 2u);
    EXPECT_EQ(points_of(0)[0], (std::pair<float, float>{1, 2}));
    EXPECT_EQ(points_of(0)[1], (std::pair<float, float>{3, 4}));
    EXPECT_EQ(plot(0).supplied_points, 2);
    EXPECT_EQ(host::to_linear(plot(0).first_block), host::to_linear(address_of(*fresh)));
}

}  // namespace
}  // namespace lay_test
