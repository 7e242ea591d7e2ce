// The plots of each graph type as kit calls, on the display with a bare chart whose plot
// area is worked out by hand (draw_support.h): the page box 0-32640 shrinks by 400 on every
// side, so the plot area is (400, 400)-(32240, 32240), 31840 units both ways; the inner clip
// box lies half a line width (25) inside it and a plot's clip one pixel (51, 68) further in:
// (476, 493)-(32164, 32147). X runs 0-10, 3184 units a step of 1, so x 1, 2, 3 ... lie at
// 3584, 6768, 9952, 13136, 16320, 19504; Y runs 0-80, 398 units a step of 1, so y 10, 20, 30,
// 40, 50, 60 lie at 4380, 8360, 12340, 16320, 20300, 24280.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "draw_support.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"

namespace {

using draw_test::add_plot;
using draw_test::bare_chart;
using draw_test::Recording;
using modlib::GraphPoint;
using Lines = std::vector<std::string>;

constexpr const char* kPlotClip = "clip_rectangle 476,493 32164,32147";
constexpr const char* kDeviceClip = "clip_rectangle 0,0 32640,32640";

// The calls of plot `plot` (counting the plots drawn) from its clip to the device's clip,
// only those whose name is in `names` when given.
Lines plot_calls(const Recording& r, std::set<std::string> names = {}, int plot = 0) {
    Lines out;
    for (const std::string& line : r.between(kPlotClip, kDeviceClip, plot))
        if (names.empty() || names.count(line.substr(0, line.find(' ')))) out.push_back(line);
    return out;
}

// The value labels of the first plot: written once its clip to the plot area is lifted, so
// that a label beside a point at the plot's edge stays whole.
Lines label_calls(const Recording& r) {
    Lines out;
    bool in_plot = false, lifted = false;
    for (const std::string& line : r.lines()) {
        if (!in_plot) in_plot = line.rfind(kPlotClip, 0) == 0;
        else if (!lifted) lifted = line.rfind(kDeviceClip, 0) == 0;
        else if (line.rfind("clip_rectangle", 0) == 0) break;
        else if (line.rfind("text ", 0) == 0 || line.rfind("text_alignment", 0) == 0) out.push_back(line);
    }
    return out;
}

const std::set<std::string> kShapes = {"polyline", "fill_area", "bar", "polymarker", "text"};

draw_test::GraphStore& chart() { return bare_chart({0, 10, 1}, {0, 80, 10}); }

int draw(draw_test::GraphStore& s) { return graph_draw::draw_graph(s.context, graph_draw::kDisplay); }

// ---- LINE and STEP ----

TEST(PlotCalls, ALineSetsItsAttributesAndJoinsItsPointsInOnePolyline) {
    Recording r;
    auto& s = chart();
    add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}, {3, 20}});
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r), (Lines{"marker_height 340", "marker_colour 1", "line_type 1",
                                    "line_width 51", "line_colour 1", "fill_interior 1",
                                    "fill_colour 1",
                                    "polyline 3 3584,4380 6768,12340 9952,8360"}));
}

TEST(PlotCalls, AMissingPointSplitsTheLineAndEachPartFillsDownWithDropLines) {
    Recording r;
    auto& s = chart();
    const float gap = modlib::missing_real();
    auto& p = add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}, {gap, gap}, {4, 20}, {5, 40}});
    p.supplied_points = 4;
    p.option79 = 1;   // fill under the line
    p.fill_colour = 2;
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, {"polyline", "fill_area", "line_colour"}),
              (Lines{"line_colour 1",
                     "fill_area 5 3584,4380 6768,12340 6768,0 3584,0 3584,4380",
                     "polyline 2 3584,4380 6768,12340",
                     "line_colour 2", "polyline 2 3584,4380 3584,0", "line_colour 1",
                     "line_colour 2", "polyline 2 6768,12340 6768,0", "line_colour 1",
                     "fill_area 5 13136,8360 16320,16320 16320,0 13136,0 13136,8360",
                     "polyline 2 13136,8360 16320,16320",
                     "line_colour 2", "polyline 2 13136,8360 13136,0", "line_colour 1",
                     "line_colour 2", "polyline 2 16320,16320 16320,0", "line_colour 1"}));
}

TEST(PlotCalls, APointOutsideTheRangesIsLeftOutWithoutBreakingTheLine) {
    Recording r;
    auto& s = chart();
    add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 90}, {3, 20}});
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, kShapes), (Lines{"polyline 2 3584,4380 9952,8360"}));
}

// Points on the axes' ends are drawn, ends included; the nearest floats beyond them are not.
// A point at the maximum (10, 80) lies on the plot area's top right corner (32240, 32240),
// one at the minimum (0, 0) on its bottom left (400, 400); just inside the maximum
// (9.9999990, 79.999992) maps to 32239.
TEST(PlotCalls, PointsOnTheAxisEndsAreDrawnAndTheNextBeyondAreNot) {
    const float x_in = std::nextafter(10.0f, 0.0f), y_in = std::nextafter(80.0f, 0.0f);
    const float x_out = std::nextafter(10.0f, 20.0f), y_out = std::nextafter(80.0f, 90.0f);
    const float below_x = std::nextafter(0.0f, -1.0f), below_y = std::nextafter(0.0f, -1.0f);
    const struct {
        GraphPoint point;
        const char* at;  // nullptr: left out
    } cases[] = {
        {{10, 80}, "32240,32240"},  {{x_in, y_in}, "32239,32239"}, {{0, 0}, "400,400"},
        {{x_out, 80}, nullptr},     {{10, y_out}, nullptr},        {{below_x, 40}, nullptr},
        {{5, below_y}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        const std::string middle = c.at ? std::string(" ") + c.at : "";
        {
            Recording r;
            auto& s = chart();
            add_plot(s, 0, modlib::kLine, {{1, 10}, c.point, {2, 30}});
            ASSERT_EQ(draw(s), 0);
            EXPECT_EQ(plot_calls(r, {"polyline"}),
                      Lines{std::string(c.at ? "polyline 3" : "polyline 2") + " 3584,4380" + middle +
                            " 6768,12340"});
        }
        Recording r;
        auto& s = chart();
        add_plot(s, 0, modlib::kScatter, {{1, 10}, c.point}).marker = 0;
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(plot_calls(r, {"polymarker"}),
                  Lines{std::string(c.at ? "polymarker 2" : "polymarker 1") + " 3584,4380" + middle});
    }
}

// The batches of a line at their sizes: a LINE takes 200 device points a polyline, a STEP 199
// (each point after the first adds two), the second line of a bar plot 400, and each batch
// after the first starts on the last point of the one before; markers go 400 at a time.
TEST(PlotCalls, BatchesAtTheirSizesJoinWithoutAGap) {
    const struct {
        modlib::GraphType type;
        bool second_line;
        int points;
        std::vector<int> polylines;  // device points of each
        std::vector<int> markers;    // of each polymarker
    } cases[] = {
        {modlib::kLine, false, 200, {200}, {200}},
        {modlib::kLine, false, 201, {200, 2}, {201}},
        {modlib::kLine, false, 399, {200, 200}, {399}},
        {modlib::kLine, false, 400, {200, 200, 2}, {400}},
        {modlib::kLine, false, 401, {200, 200, 3}, {400, 1}},
        {modlib::kStep, false, 100, {199}, {}},
        {modlib::kStep, false, 101, {199, 3}, {}},
        {modlib::kBarX, true, 400, {400}, {}},
        {modlib::kBarX, true, 401, {400, 2}, {}},
        {modlib::kBarX, true, 799, {400, 400}, {}},
        {modlib::kBarX, true, 800, {400, 400, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " of " + std::to_string(c.points));
        Recording r;
        auto& s = chart();
        auto& p = add_plot(s, 0, c.type, {});
        std::vector<GraphPoint> points;
        for (int i = 0; i < c.points; ++i) points.push_back({float(i) / 100, float(40 + i % 7)});
        draw_test::give_points(p, points);
        if (!c.markers.empty()) {
            p.marker = 0;
            p.option75 = 1;  // markers on the line
        }
        if (c.second_line) p.option87 = 1;
        ASSERT_EQ(draw(s), 0);
        std::vector<std::vector<std::string>> batches;
        std::vector<int> markers;
        for (const std::string& line : plot_calls(r, {"polyline", "polymarker"})) {
            std::istringstream in(line);
            std::string name, word;
            int n = 0;
            in >> name >> n;
            if (name == "polymarker") {
                markers.push_back(n);
                continue;
            }
            // The bars of BAR (X) are two-point polylines from each point down to the bottom.
            if (c.second_line && n == 2 && line.compare(line.size() - 4, 4, ",400") == 0) continue;
            batches.emplace_back();
            while (in >> word) batches.back().push_back(word);
            EXPECT_EQ(int(batches.back().size()), n);
        }
        std::vector<int> sizes;
        for (const auto& b : batches) sizes.push_back(int(b.size()));
        EXPECT_EQ(sizes, c.polylines);
        EXPECT_EQ(markers, c.markers);
        for (size_t k = 1; k < batches.size(); ++k) EXPECT_EQ(batches[k].front(), batches[k - 1].back()) << k;
    }
}

TEST(PlotCalls, ALongLineIsDrawnInBatchesOf200PointsThatJoin) {
    Recording r;
    auto& s = chart();
    auto& p = add_plot(s, 0, modlib::kLine, {});
    std::vector<GraphPoint> points;
    for (int i = 0; i < 450; ++i) points.push_back({float(i) / 50, float(40 + i % 7)});
    draw_test::give_points(p, points);
    ASSERT_EQ(draw(s), 0);
    const Lines lines = plot_calls(r, kShapes);
    ASSERT_EQ(lines.size(), 3u);
    // 200 points, then the last of them and 199 more, then the last of those and 51 more.
    const int counts[3] = {200, 200, 52};
    std::vector<std::vector<std::string>> batches;
    for (size_t k = 0; k < 3; ++k) {
        std::istringstream in(lines[k]);
        std::string word;
        int n = 0;
        in >> word >> n;
        EXPECT_EQ(n, counts[k]) << k;
        batches.emplace_back();
        while (in >> word) batches.back().push_back(word);
        EXPECT_EQ(int(batches.back().size()), n) << k;
    }
    EXPECT_EQ(batches[1].front(), batches[0].back());
    EXPECT_EQ(batches[2].front(), batches[1].back());
    EXPECT_EQ(batches[0].front(), "400,16320");  // (0, 40)
}

TEST(PlotCalls, AStepGoesAcrossFirstThenUp) {
    Recording r;
    auto& s = chart();
    add_plot(s, 0, modlib::kStep, {{1, 10}, {2, 30}, {3, 20}});
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, kShapes),
              (Lines{"polyline 5 3584,4380 6768,4380 6768,12340 9952,12340 9952,8360"}));
}

TEST(PlotCalls, MarkersOfALineStandOnSquaresOfTheBackground) {
    Recording r;
    auto& s = chart();
    s.context.background_colour = 9;
    auto& p = add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}});
    p.option75 = 1;           // markers on the line
    p.marker_background = 1;  // squares of 100 units either side
    p.marker = 3;
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, {"bar", "fill_colour", "polymarker", "marker_type"}),
              (Lines{"marker_type 4", "fill_colour 1", "fill_colour 9", "bar 3484,4480 3684,4280",
                     "bar 6668,12440 6868,12240", "fill_colour 1",
                     "polymarker 2 3584,4380 6768,12340"}));
}

// ---- SCATTER ----

TEST(PlotCalls, AScatterPlotIsItsMarkersAndNothingWithoutAMarker) {
    {
        Recording r;
        auto& s = chart();
        add_plot(s, 0, modlib::kScatter, {{1, 10}, {2, 30}, {3, 20}}).marker = 0;
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(plot_calls(r, {"marker_type", "polymarker", "polyline"}),
                  (Lines{"marker_type 1", "polymarker 3 3584,4380 6768,12340 9952,8360"}));
    }
    Recording r;
    auto& s = chart();
    add_plot(s, 0, modlib::kScatter, {{1, 10}, {2, 30}, {3, 20}});  // marker type 6: none
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, kShapes), Lines{});
}

// ---- Ranges ----

draw_test::GraphStore& range_chart(modlib::GraphType type, bool filled) {
    auto& s = chart();
    const bool along_x = type == modlib::kMinMaxX;
    auto& low = add_plot(s, 0, type, along_x ? std::vector<GraphPoint>{{1, 10}, {2, 20}, {4, 10}}
                                            : std::vector<GraphPoint>{{1, 10}, {2, 20}});
    low.partner_slot = 1;
    low.bar_width = along_x ? 0.5f : 4.0f;  // half widths 796 either way
    low.drawn_as = filled ? 1 : 0;
    add_plot(s, 1, modlib::kScatter, along_x ? std::vector<GraphPoint>{{1, 40}, {3, 50}, {4, 60}}
                                            : std::vector<GraphPoint>{{5, 10}, {6, 20}});
    return s;
}

TEST(PlotCalls, MinMaxXDrawsARangeOnlyWherePlotAndPartnerShareAnX) {
    Recording r;
    auto& s = range_chart(modlib::kMinMaxX, false);
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, kShapes),
              (Lines{"polyline 2 2788,4380 4380,4380", "polyline 2 3584,4380 3584,16320",
                     "polyline 2 2788,16320 4380,16320", "polyline 2 12340,4380 13932,4380",
                     "polyline 2 13136,4380 13136,24280", "polyline 2 12340,24280 13932,24280"}));
}

TEST(PlotCalls, FilledMinMaxXRangesAreBars) {
    Recording r;
    auto& s = range_chart(modlib::kMinMaxX, true);
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, {"bar"}),
              (Lines{"bar 2788,4380 4380,16320", "bar 12340,4380 13932,24280"}));
}

TEST(PlotCalls, MinMaxYPairsEqualYsWithUprightCaps) {
    Recording r;
    auto& s = range_chart(modlib::kMinMaxY, false);
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, kShapes),
              (Lines{"polyline 2 3584,3584 3584,5176", "polyline 2 3584,4380 16320,4380",
                     "polyline 2 16320,3584 16320,5176", "polyline 2 6768,7564 6768,9156",
                     "polyline 2 6768,8360 19504,8360", "polyline 2 19504,7564 19504,9156"}));
}

// ---- Bars ----

struct BarCase {
    modlib::GraphType type;
    bool filled;
    Lines expected;
};

TEST(PlotCalls, BarsStandOnTheirBaseLine) {
    const BarCase cases[] = {
        {modlib::kBarX, false, {"polyline 2 3584,4380 3584,400", "polyline 2 6768,24280 6768,400"}},
        {modlib::kBarX, true,
         {"bar 2788,4380 4380,400", "polyline 5 2788,4380 2788,400 4380,400 4380,4380 2788,4380",
          "bar 5972,24280 7564,400", "polyline 5 5972,24280 5972,400 7564,400 7564,24280 5972,24280"}},
        {modlib::kBarTop, false, {"polyline 2 3584,4380 3584,32240", "polyline 2 6768,24280 6768,32240"}},
        {modlib::kBarDev, false, {"polyline 2 3584,4380 3584,16320", "polyline 2 6768,24280 6768,16320"}},
        {modlib::kBarLeftY, false, {"polyline 2 400,4380 3584,4380", "polyline 2 400,24280 6768,24280"}},
        {modlib::kBarRightY, false,
         {"polyline 2 32240,4380 3584,4380", "polyline 2 32240,24280 6768,24280"}},
        {modlib::kBarLeftY, true,
         {"bar 400,5176 3584,3584", "polyline 5 400,5176 400,3584 3584,3584 3584,5176 400,5176",
          "bar 400,25076 6768,23484", "polyline 5 400,25076 400,23484 6768,23484 6768,25076 400,25076"}},
    };
    for (const BarCase& c : cases) {
        Recording r;
        auto& s = chart();
        auto& p = add_plot(s, 0, c.type, {{1, 10}, {2, 60}});
        p.drawn_as = c.filled ? 1 : 0;
        p.base_value = 40;
        const bool across = c.type == modlib::kBarLeftY || c.type == modlib::kBarRightY;
        p.bar_width = across ? 4.0f : 0.5f;  // half widths 796
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(plot_calls(r, kShapes), c.expected) << int(c.type) << " filled " << c.filled;
    }
}

TEST(PlotCalls, ABarEdgeBeyondTheLargestCoordinateStopsAtTheDevicesEdge) {
    {
        Recording r;
        auto& s = chart();
        auto& p = add_plot(s, 0, modlib::kBarX, {{1, 10}});
        p.drawn_as = 1;
        p.bar_width = 20;  // half width 31840: the right edge 35424 does not fit 16 bits
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(plot_calls(r, {"bar"}), (Lines{"bar -28256,4380 32640,400"}));
    }
    Recording r;
    auto& s = chart();
    auto& p = add_plot(s, 0, modlib::kBarRightY, {{1, 10}});
    p.drawn_as = 1;
    p.bar_width = 160;  // half height 31840: the top edge 36220 stops at the largest y
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, {"bar"}), (Lines{"bar 32240,32640 3584,-27460"}));
}

TEST(PlotCalls, ASecondLineRunsThroughTheBarsPoints) {
    Recording r;
    auto& s = chart();
    auto& p = add_plot(s, 0, modlib::kBarX, {{1, 10}, {2, 60}, {3, 20}});
    p.option87 = 1;
    p.line2_style = 1;
    p.line2_colour = 5;
    ASSERT_EQ(draw(s), 0);
    const Lines calls = plot_calls(r, {"polyline", "line_type", "line_colour"});
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "line_type 1");  // the plot's line when the plot starts
    EXPECT_EQ(calls[2], "line_type 2");
    EXPECT_EQ(calls[3], "line_colour 5");
    EXPECT_EQ(calls[4], "polyline 3 3584,4380 6768,24280 9952,8360");
}

// ---- Value labels ----

TEST(PlotCalls, ValueLabelsStandAboveThePointsOrBesideTheBars) {
    {
        Recording r;
        auto& s = chart();
        add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}}).figures = 3;
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(label_calls(r),
                  (Lines{"text_alignment 1 3", "text 3584,4680 \"(1,10)\"",
                         "text 6768,12640 \"(2,30)\""}));
    }
    {
        Recording r;
        auto& s = chart();
        add_plot(s, 0, modlib::kBarLeftY, {{1.5f, 10}}).figures = 1;
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(label_calls(r),
                  (Lines{"text_alignment 0 1", "text 5476,4380 \"1.5\""}));
    }
    Recording r;
    auto& s = range_chart(modlib::kMinMaxX, false);
    s.plots[0].figures = 2;
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(label_calls(r),
              (Lines{"text_alignment 1 3", "text 3584,16620 \"40\"", "text_alignment 1 4",
                     "text 3584,4080 \"10\"", "text_alignment 1 3", "text 13136,24580 \"60\"",
                     "text_alignment 1 4", "text 13136,4080 \"10\""}));
}

TEST(PlotCalls, AValueLabelAtThePlotsLeftOrRightEdgeMovesInsideIt) {
    // "(0.2,10)" and "(9.8,10)" are 8 cells, 3264 units wide. x 0.2 lies at 400 + 636.8 =
    // 1036: centred there the label would start at -596, left of the plot's clip (476), and
    // lose its "(" to the edge; it moves right by 1072 to start at 476. x 9.8 lies at 31603:
    // the label would end at 33235, beyond the clip's right (32164), and moves left by 1071.
    // x 5 ("(5,10)" from 14696 to 17144) stays where it is. y 10 is 4380, the label 300 above.
    Recording r;
    auto& s = chart();
    add_plot(s, 0, modlib::kScatter, {{0.2f, 10}, {5, 10}, {9.8f, 10}}).figures = 3;
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(label_calls(r),
              (Lines{"text_alignment 1 3", "text 2108,4680 \"(0.2,10)\"",
                     "text 16320,4680 \"(5,10)\"", "text 30532,4680 \"(9.8,10)\""}));
}

TEST(PlotCalls, ValueLabelsThatWouldRunIntoOthersAreLeftOut) {
    // "(1,10)" is 6 cells (2448 units) wide; the point at 1.2 lies 637 units further: its
    // label would run into the first and is left out, the one at 5 is written.
    Recording r;
    auto& s = chart();
    add_plot(s, 0, modlib::kLine, {{1, 10}, {1.2f, 10}, {5, 10}}).figures = 3;
    ASSERT_EQ(draw(s), 0);
    const Lines labels = label_calls(r);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_NE(labels[1].find("\"(1,10)\""), std::string::npos);
    EXPECT_NE(labels[2].find("\"(5,10)\""), std::string::npos);
}

// ---- What is not drawn ----

TEST(PlotCalls, APlotWithoutPointsOrWithOneDrawsNothing) {
    {
        Recording r;
        auto& s = chart();
        add_plot(s, 0, modlib::kLine, {});
        ASSERT_EQ(draw(s), 0);
        EXPECT_TRUE(r.starting(kPlotClip).empty());
    }
    Recording r;
    auto& s = chart();
    auto& p = add_plot(s, 0, modlib::kLine, {{1, 10}});
    p.option79 = 1;
    ASSERT_EQ(draw(s), 0);
    // A single point has no line and no area; only its drop line to the bottom.
    EXPECT_EQ(plot_calls(r, kShapes), (Lines{"polyline 2 3584,4380 3584,0", "polyline 2 3584,4380 3584,0"}));
}

TEST(PlotCalls, AnAxisWithoutWidthOrALogarithmicAxisOverZeroPlacesNoPoints) {
    struct Case {
        draw_test::Range x, y;
        uint8_t y_type;
    };
    const Case cases[] = {{{5, 5, 1}, {0, 80, 10}, 0}, {{0, 10, 1}, {0, 80, 10}, 1},
                          {{0, 10, 1}, {-5, 80, 10}, 1}, {{0, 10, 0}, {80, 0, 10}, 0}};
    for (const Case& c : cases) {
        Recording r;
        auto& s = bare_chart(c.x, c.y);
        s.axes.scaling[modlib::kLeftY].type = c.y_type;
        s.axes.style[modlib::kLeftY].major_ticks = modlib::kTicksInside;
        s.axes.style[modlib::kLeftY].scale_values = modlib::kValuesNumeric;
        s.axes.grid_lines = modlib::kGridBoth;
        add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}}).fitted_function = 1;
        EXPECT_EQ(draw(s), 0);
        EXPECT_EQ(plot_calls(r, kShapes), Lines{});
    }
}

TEST(PlotCalls, CountsAreHeldToWhatTheRecordsHold) {
    Recording r;
    auto& s = chart();
    auto& p = add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}, {3, 20}});
    p.supplied_points = 30000;   // more than the chain holds
    p.stored_points = 30000;
    auto& q = add_plot(s, 1, modlib::kMinMaxX, {{1, 10}});
    q.partner_slot = 200;        // no such slot
    s.context.label_count = 200;
    s.context.mark_count = 255;
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(plot_calls(r, kShapes), (Lines{"polyline 3 3584,4380 6768,12340 9952,8360"}));
    EXPECT_EQ(plot_calls(r, kShapes, 1), Lines{});
}

}  // namespace
