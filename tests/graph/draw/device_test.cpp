// The device layer: the page box from the output options, the size tables worked out by
// hand from the information words, the marker type that draws nothing, and the colours
// of a two-colour device.
#include <gtest/gtest.h>

#include <cmath>

#include "draw_support.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/draw/page_box.h"

namespace {

using graph_draw::PageFit;

// The printer's words: 14400 by 10800 device units (10 by 7.5 inches), R = 0.75.
host::WorkstationInfo printer_info() {
    host::WorkstationInfo info;
    info.words[host::kInfoLargestX] = 14400;
    info.words[host::kInfoLargestY] = 10800;
    return info;
}

PageFit fit(float left, float top, float width, float height, bool& ok) {
    const modlib::OutputOptions options{1, 0xFF, left, top, width, height};
    PageFit f;
    ok = graph_draw::fit_page_box(printer_info(), &options, f);
    return f;
}

TEST(PageBox, FullSizeIsTheWholeWidthAndSevenTenthsOfItHigh) {
    bool ok = false;
    PageFit f = fit(0, 0, 100, 100, ok);
    ASSERT_TRUE(ok);
    // 0.7 of 14400 is 10080 device units up: from the top edge down to 720.
    EXPECT_EQ(f.box.left, 0);
    EXPECT_EQ(f.box.right, 14400);
    EXPECT_EQ(f.box.top, 10800);
    EXPECT_EQ(f.box.bottom, 720);
    EXPECT_DOUBLE_EQ(f.page_width, 1);
    EXPECT_NEAR(f.page_height, 0.7 / 0.75, 1e-12);
}

TEST(PageBox, APictureThatDoesNotFitShrinksAsAWhole) {
    bool ok = false;
    // From the middle of the width: only half the width is left; the height follows.
    PageFit f = fit(50, 0, 100, 100, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f.box.left, 7200);
    EXPECT_EQ(f.box.right, 14400);
    EXPECT_EQ(f.box.top, 10800);
    EXPECT_EQ(f.box.bottom, 10800 - 5040);  // 0.7 of 7200
    // From the middle of the height: 5400 units up are left, 0.7 of a width of 7714.
    f = fit(0, 50, 100, 100, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f.box.right, 7714);
    EXPECT_EQ(f.box.top, 5400);
    EXPECT_EQ(f.box.bottom, 0);
    // A smaller picture that fits keeps its size.
    f = fit(10, 20, 50, 50, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f.box.left, 1440);
    EXPECT_EQ(f.box.right, 1440 + 7200);
    EXPECT_EQ(f.box.top, 8640);
    EXPECT_EQ(f.box.bottom, 8640 - 2520);  // 0.35 of 7200
}

TEST(PageBox, OptionsThatLeaveNoPictureAreRefused) {
    const float unset = modlib::missing_real();
    const struct {
        float left, top, width, height;
    } cases[] = {{100, 0, 50, 50}, {0, 100, 50, 50}, {0, 0, 0, 50},  {0, 0, 50, 0},
                 {-1, 0, 50, 50},  {0, -1, 50, 50},  {0, 0, -50, 50}, {0, 0, 50, -50},
                 {unset, 0, 50, 50}, {0, 0, 50, unset}};
    for (const auto& c : cases) {
        bool ok = true;
        fit(c.left, c.top, c.width, c.height, ok);
        EXPECT_FALSE(ok) << c.left << " " << c.top << " " << c.width << " " << c.height;
    }
    PageFit f;
    EXPECT_FALSE(graph_draw::fit_page_box(printer_info(), nullptr, f));
}

TEST(SizeTables, TheDisplaysLineWidthsAndMarkerHeights) {
    draw_test::Recording r;
    auto& s = draw_test::bare_chart({0, 10, 1}, {0, 80, 10});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    const graph_draw::SizeTables& t = graph_draw::device_state().sizes;
    // A = 32640 / 720; lines from max(0.7 A + 0.5, 51) = 51 in steps s = (408 - 51) / 9
    // + 0.5: trunc(51.5 + d), d = 0.75 i s, (i - 1) s, 9 s.
    const int16_t lines[10] = {51, 81, 111, 141, 172, 212, 252, 292, 332, 413};
    // Markers from max(2.5 A + 0.5, 340) = 340 in steps (2176 - 340) / 9 + 0.5 = 204.5.
    const int16_t markers[10] = {340, 544, 749, 953, 1158, 1362, 1567, 1771, 1976, 2180};
    // Text: the font's 2040 of 3400 at height 2000 gives k = 0.6 A = 27.2 units a point; the
    // display keeps cells of at least 8 by 16 pixels.
    const int16_t cell_widths[10] = {408, 408, 408, 408, 408, 408, 408, 612, 867, 1224};
    const int16_t cell_heights[10] = {1088, 1088, 1088, 1088, 1088, 1088, 1088, 1632, 2312, 3264};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t.line_width[i], lines[i]) << i;
        EXPECT_EQ(t.marker_height[i], markers[i]) << i;
        EXPECT_EQ(t.cell_width[i], cell_widths[i]) << i;
        EXPECT_EQ(t.cell_height[i], cell_heights[i]) << i;
    }
    EXPECT_EQ(r.starting("character_height 1958"), std::vector<std::string>{"character_height 1958 -> 1224 1972 1224 3264"});
    const graph_draw::DeviceState& d = graph_draw::device_state();
    EXPECT_EQ(d.x_pixel, 51);
    EXPECT_EQ(d.y_pixel, 68);
    EXPECT_EQ(d.symbol_width, 1632);
    EXPECT_EQ(d.symbol_height, 1088);
}

TEST(SizeTables, APrintersSizesFollowItsPageWidth) {
    // A half-width page on the printer: A = 14400 * 0.5 / 720 = 10 units a point; lines from
    // max(7.5, 5) = 7 in steps (min(90, 144) - 7) / 9 + 0.5.
    host::WorkstationInfo info = printer_info();
    info.words[host::kInfoLineWidthMin] = 5;
    info.words[host::kInfoLineWidthMax] = 144;
    info.words[host::kInfoMarkerHeightMin] = 58;
    info.words[host::kInfoMarkerHeightMax] = 720;
    graph_draw::SizeTables t;
    const double a = graph_draw::units_per_point(info, 0.5);
    EXPECT_DOUBLE_EQ(a, 10);
    graph_draw::fill_line_and_marker_tables(info, a, t);
    const double s = 83.0 / 9 + 0.5;
    for (int i = 0; i < 10; ++i) {
        const double d = i <= 4 ? 0.75 * i * s : i <= 8 ? (i - 1) * s : 9 * s;
        EXPECT_EQ(t.line_width[i], int(std::trunc(7.5 + d))) << i;
    }
    // Markers from max(25.5, 58) = 58 in steps (min(480, 720) - 58) / 9 + 0.5.
    EXPECT_EQ(t.marker_height[0], 58);
    EXPECT_EQ(t.marker_height[9], int(std::trunc(9 * (422.0 / 9 + 0.5) + 58)));
}

TEST(DeviceLayer, MarkerTypeSixDrawsNoMarker) {
    draw_test::Recording r;
    auto& s = draw_test::bare_chart({0, 10, 1}, {0, 80, 10});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    graph_draw::set_marker_style(6, 0, 1);
    graph_draw::draw_marker(100, 100);
    graph_draw::set_marker_style(2, 0, 1);
    graph_draw::draw_marker(100, 100);
    EXPECT_EQ(r.starting("marker_type"), std::vector<std::string>{"marker_type 3"});
    EXPECT_EQ(r.starting("polymarker"), std::vector<std::string>{"polymarker 1 100,100"});
    EXPECT_EQ(graph_draw::device_error(), 0);
}

TEST(DeviceLayer, ATwoColourDeviceFillsInTheOppositeOfItsBackground) {
    draw_test::Recording r;
    auto& s = draw_test::bare_chart({0, 10, 1}, {0, 80, 10});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    graph_draw::device_state().colour = false;  // as the information word 13 of 2 sets it
    graph_draw::set_background_colour(5);
    graph_draw::set_fill_style(3, 7);   // a pattern: the opposite of background 0
    graph_draw::set_background_colour(1);
    graph_draw::set_fill_style(4, 7);   // the opposite of background 1
    graph_draw::set_fill_style(1, 7);   // solid keeps its colour
    graph_draw::set_fill_style(0, 7);   // erase: the background
    EXPECT_EQ(r.between("text_alignment", "zzz"),
              (std::vector<std::string>{"background_colour 0 -> 0", "fill_interior 2",
                                        "fill_style_index 2", "fill_colour 1",
                                        "background_colour 1 -> 1", "fill_interior 2",
                                        "fill_style_index 3", "fill_colour 0", "fill_interior 1",
                                        "fill_colour 7", "fill_interior 1", "fill_colour 1"}));
}

TEST(DeviceLayer, AKitFailureEndsThePictureWithItsCode) {
    draw_test::Recording r;
    auto& s = draw_test::bare_chart({0, 10, 1}, {0, 80, 10});
    s.axes.style[modlib::kLowerX].drawn = 1;
    s.axes.style[modlib::kLowerX].colour = 40;  // no such colour
    draw_test::add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}});
    EXPECT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), host::kCgiInvalidRange);
    EXPECT_TRUE(r.starting("polyline").empty());  // nothing after the failure
}

}  // namespace
