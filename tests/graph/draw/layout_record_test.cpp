// The layout of a picture as kit calls on the display, worked out by hand from the sizes in
// draw_support.h: titles on four sides, the outer frame, axis lines and ticks, grid,
// reference lines, scale values, the legend, and the plot area that is left (error 224 when
// none is).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "draw_support.h"
#include "graph/draw/axis_marks.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/draw/picture.h"

namespace {

using draw_test::add_plot;
using draw_test::bare_chart;
using draw_test::Recording;
using draw_test::set_title;
using Lines = std::vector<std::string>;

int draw(draw_test::GraphStore& s) { return graph_draw::draw_graph(s.context, graph_draw::kDisplay); }

Lines only(const Lines& lines, const std::set<std::string>& names) {
    Lines out;
    for (const std::string& line : lines)
        if (names.count(line.substr(0, line.find(' ')))) out.push_back(line);
    return out;
}

const graph_draw::PlotArea& plot_area() { return graph_draw::picture().plot; }

// ---- Titles and frame ----

TEST(Layout, TitlesStandOnFourSidesAndTheEmptyOnesTakeNoRoom) {
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    set_title(s, 0, "Chart");
    set_title(s, 2, "Two");  // title 1 is empty: title 2 follows title 0 at once
    set_title(s, 5, "X");
    set_title(s, 7, "Y");
    set_title(s, 10, "Right");
    ASSERT_EQ(draw(s), 0);
    // Title 7 upright at the page's edge, x 0 + 1088 / 2; the left edge moves to 1088 + 200.
    // The top titles take 2 * (1088 + 200), the bottom one 1288; then 400 on every side:
    // (1688, 1688)-(32240, 29664). Title 10 stands upright at that box's right edge (32240
    // - 544) and takes 1288 of it: the plot area is (1688, 1688)-(30952, 29664). The top
    // and bottom titles are centred on its middle x 16320 and stand at the page's edges.
    EXPECT_EQ(only(r.lines(), {"text", "text_rotation"}),
              (Lines{"text_rotation 900", "text 544,16320 \"Y\"", "text_rotation 900",
                     "text 31696,16320 \"Right\"", "text_rotation 0", "text 16320,32096 \"Chart\"",
                     "text_rotation 0", "text 16320,30808 \"Two\"", "text_rotation 0",
                     "text 16320,544 \"X\""}));
    const graph_draw::PlotArea& a = plot_area();
    EXPECT_EQ(a.left, 1688);
    EXPECT_EQ(a.bottom, 1688);
    EXPECT_EQ(a.right, 30952);
    EXPECT_EQ(a.top, 29664);
}

TEST(Layout, TheOuterFrameStandsInsideThePageAndThePageShrinksPastIt) {
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    s.context.border_on = 1;
    s.context.border_size = 2;  // 111 units: inset 55
    s.context.border_colour = 3;
    ASSERT_EQ(draw(s), 0);
    const Lines calls = r.between("clear_workstation", "text_alignment");
    EXPECT_EQ(calls, (Lines{"line_type 1", "line_width 111", "line_colour 3",
                            "polyline 5 55,55 55,32585 32585,32585 32585,55 55,55"}));
    // 111 + 200 and then 400 in from every side.
    EXPECT_EQ(plot_area().left, 711);
    EXPECT_EQ(plot_area().top, 31929);
}

TEST(Layout, BigTitlesOnASmallPageLeaveNoRoomForThePlotArea) {
    {
        Recording r;
        auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
        for (int i : {0, 1, 2, 3, 4, 5, 6}) set_title(s, i, "Title", 9);  // 7 * (3264 + 200)
        s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesNumeric;
        s.axes.style[modlib::kLowerX].value_format = 255;  // 25 characters: upright, 10200 high
        s.axes.scaling[modlib::kLowerX].step = 0.5f;        // 21 values
        EXPECT_EQ(draw(s), graph_draw::kPlotAreaNoRoom);
        EXPECT_TRUE(r.starting("clip_rectangle").empty());  // no plot drawn
    }
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    s.output_options.width = 10;   // 1440 wide and 100 high on the printer: less than the
    s.output_options.height = 10;  // 400 margins
    EXPECT_EQ(graph_draw::draw_graph(s.context, graph_draw::kPrinter), graph_draw::kPlotAreaNoRoom);
}

// ---- Axis lines and ticks ----

TEST(Layout, AnAxisLineAndItsOutsideTicksTakeTheirRoomBelowThePlotArea) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 10});
    auto& x = s.axes.style[modlib::kLowerX];
    x.drawn = 1;
    x.major_ticks = modlib::kTicksOutside;
    x.major_tick_size = 2;  // 200
    ASSERT_EQ(draw(s), 0);
    // The box's bottom moves up by the line (51) and the ticks (200): 651. The line runs
    // half its width (25) above it, and the plot area starts on the line's middle (676);
    // the inner clip box 25 further up (701). Outside ticks reach from 701 - 51 - 200 to
    // 701 - 51 + 25.
    EXPECT_EQ(r.between("text_alignment", "line_type"), Lines{});
    const Lines lines = only(r.lines(), {"polyline"});
    EXPECT_EQ(lines, (Lines{"polyline 2 425,676 32215,676", "polyline 2 400,450 400,675",
                            "polyline 2 6768,450 6768,675", "polyline 2 13136,450 13136,675",
                            "polyline 2 19504,450 19504,675", "polyline 2 25872,450 25872,675",
                            "polyline 2 32240,450 32240,675"}));
    EXPECT_EQ(plot_area().bottom, 676);
}

// Positions of the major ticks of the lower X axis from -5 to 5 (3184 units a step).
Lines tick_lines(uint8_t scaling) {
    Recording r;
    auto& s = bare_chart({-5, 5, 2}, {0, 80, 10});
    s.axes.scaling[modlib::kLowerX].scaling = scaling;
    auto& x = s.axes.style[modlib::kLowerX];
    x.major_ticks = modlib::kTicksInside;
    x.major_tick_size = 1;
    EXPECT_EQ(draw(s), 0);
    return only(r.lines(), {"polyline"});
}

TEST(Layout, TicksCountFromZeroOrFromTheMinimum) {
    // Inside ticks from the inner box's bottom (425) up 100, and down half a line (25).
    EXPECT_EQ(tick_lines(modlib::kManual0),
              (Lines{"polyline 2 16320,525 16320,400", "polyline 2 22688,525 22688,400",
                     "polyline 2 29056,525 29056,400", "polyline 2 9952,525 9952,400",
                     "polyline 2 3584,525 3584,400"}));
    EXPECT_EQ(tick_lines(modlib::kManual),
              (Lines{"polyline 2 400,525 400,400", "polyline 2 6768,525 6768,400",
                     "polyline 2 13136,525 13136,400", "polyline 2 19504,525 19504,400",
                     "polyline 2 25872,525 25872,400", "polyline 2 32240,525 32240,400"}));
}

// An axis of the most steps the picture draws, 1000 (1001 major ticks), and one step
// fewer; beyond it the axis has no steps and no ticks (the graph utility refuses such an
// axis long before, with 232).
TEST(Layout, TicksUpToTheMostSteps) {
    const struct {
        float maximum;
        size_t ticks;
    } cases[] = {{999, 1000}, {1000, 1001}, {1001, 0}};
    for (const auto& c : cases) {
        Recording r;
        auto& s = bare_chart({0, c.maximum, 1}, {0, 80, 10});
        auto& x = s.axes.style[modlib::kLowerX];
        x.major_ticks = modlib::kTicksInside;
        x.major_tick_size = 1;
        ASSERT_EQ(draw(s), 0);
        const Lines ticks = only(r.lines(), {"polyline"});
        EXPECT_EQ(ticks.size(), c.ticks) << c.maximum;
        if (c.ticks == 0) continue;
        // From the left edge to the right one, the last at the maximum.
        EXPECT_EQ(ticks[0], "polyline 2 400,525 400,400") << c.maximum;
        EXPECT_EQ(ticks.back(), "polyline 2 32240,525 32240,400") << c.maximum;
    }
}

TEST(Layout, MinorTicksDivideTheStepAsItsFactorsSay) {
    struct Case {
        double step;
        int count;
    };
    for (const Case& c : {Case{10, 5}, Case{20, 4}, Case{6, 3}, Case{1, 5}, Case{0.5, 5},
                          Case{8, 4}, Case{30, 3}, Case{14, 4}}) {
        double minor = 0;
        EXPECT_EQ(graph_draw::minor_division(c.step, minor), c.count) << c.step;
        EXPECT_DOUBLE_EQ(minor, c.step / c.count) << c.step;
    }
}

TEST(Layout, MinorTicksFillTheStepsUpToTheAxisEnds) {
    Recording r;
    auto& s = bare_chart({0, 10, 5}, {0, 80, 10});
    auto& x = s.axes.style[modlib::kLowerX];
    x.minor_ticks = modlib::kTicksCrossed;
    x.minor_tick_size = 2;  // 100 either side of the inner edge
    ASSERT_EQ(draw(s), 0);
    // Step 5: five minor intervals of 1 (none at the major steps, whose ticks are off).
    // Crossed ticks reach half their length (100) out, so the box's bottom moves up to 500
    // and the inner box's to 525; the ticks run from 525 - 100 to 525 + 100.
    Lines expected;
    for (int v : {1, 2, 3, 4, 6, 7, 8, 9})
        expected.push_back("polyline 2 " + std::to_string(400 + 3184 * v) + ",425 " +
                           std::to_string(400 + 3184 * v) + ",625");
    EXPECT_EQ(only(r.lines(), {"polyline"}), expected);
}

TEST(Layout, TheTopAxisAlwaysShowsTheLowerAxisScale) {
    Recording r;
    auto& s = bare_chart({0, 10, 5}, {0, 80, 10});
    s.axes.scaling[modlib::kTopX] = {0, modlib::kManual, 100, 200, 50};
    auto& top = s.axes.style[modlib::kTopX];
    top.major_ticks = modlib::kTicksInside;
    top.major_tick_size = 2;
    ASSERT_EQ(draw(s), 0);
    // From the inner box's top (32215) down 200 and up half a line.
    EXPECT_EQ(only(r.lines(), {"polyline"}),
              (Lines{"polyline 2 400,32015 400,32240", "polyline 2 16320,32015 16320,32240",
                     "polyline 2 32240,32015 32240,32240"}));
}

// ---- Grid and reference lines ----

TEST(Layout, GridLinesStopATenthOfAStepShortOfTheAxisEnds) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    s.axes.grid_lines = modlib::kGridBoth;
    s.axes.grid_style = 2;  // dotted: line type 3
    s.axes.grid_colour = 8;
    ASSERT_EQ(draw(s), 0);
    const Lines calls = only(r.lines(), {"polyline", "line_type", "line_colour"});
    // Half the grid line's width (25) short of the inner box (425 - 32215).
    EXPECT_EQ(calls, (Lines{"line_type 3", "line_colour 8", "polyline 2 6768,450 6768,32190",
                            "polyline 2 13136,450 13136,32190", "polyline 2 19504,450 19504,32190",
                            "polyline 2 25872,450 25872,32190", "polyline 2 450,8360 32190,8360",
                            "polyline 2 450,16320 32190,16320", "polyline 2 450,24280 32190,24280"}));
}

TEST(Layout, AnAxisAcrossZeroHasAGridLineAtZero) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {-35, 45, 20});  // 398 units a step of 1 from -35
    s.axes.grid_lines = modlib::kGridLeftY;
    ASSERT_EQ(draw(s), 0);
    // 0 and then 20, 40 upwards and -20 downwards (-40 is below the minimum).
    EXPECT_EQ(only(r.lines(), {"polyline"}),
              (Lines{"polyline 2 450,14330 32190,14330", "polyline 2 450,22290 32190,22290",
                     "polyline 2 450,30250 32190,30250", "polyline 2 450,6370 32190,6370"}));
}

TEST(Layout, ReferenceLinesOrTheirBoxInsideTheInnerBox) {
    {
        Recording r;
        auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
        s.axes.control_limits = 1;
        s.axes.reference[0] = {1, 4, 0, 1, 40};  // Y 40, dashed, blue
        s.axes.reference[1] = {0, 4, 0, 0, 60};  // not present
        s.axes.reference[2] = {0, 2, 1, 1, 5};   // X 5
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(r.between("clip_rectangle 425,425 32215,32215", "clip_rectangle 0,0 32640,32640"),
                  (Lines{"line_type 2", "line_width 51", "line_colour 4",
                         "polyline 2 400,16320 32240,16320", "line_type 1", "line_width 81",
                         "line_colour 2", "polyline 2 16320,400 16320,32240"}));
    }
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    s.axes.control_limits = 2;
    s.axes.reference[0] = {0, 2, 0, 0, 20};
    s.axes.reference[1] = {0, 2, 0, 0, 60};
    s.axes.reference[2] = {0, 2, 0, 0, 2};
    s.axes.reference[3] = {0, 2, 0, 0, 8};
    ASSERT_EQ(draw(s), 0);
    EXPECT_EQ(only(r.between("clip_rectangle 425,425 32215,32215", "clip_rectangle 0,0 32640,32640"),
                   {"polyline"}),
              (Lines{"polyline 5 6768,24280 6768,8360 25872,8360 25872,24280 6768,24280"}));
}

// ---- Scale values ----

TEST(Layout, NumbersUnderTheLowerAxisAndTheirRoom) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesNumeric;
    ASSERT_EQ(draw(s), 0);
    // Six values in one row: 1.5 cells + 100 below (1732); half of "0" (204) right of the
    // left edge and half of "10" (408) left of the right one: (604, 2132)-(31832, 32240),
    // 3122.8 units a step of 1. The row: the inner bottom (2157) - (544 + 100) - 544.
    EXPECT_EQ(only(r.lines(), {"text", "text_alignment"}),
              (Lines{"text_alignment 1 1", "text_alignment 1 1", "text 604,969 \"0\"", "text 6849,969 \"2\"",
                     "text 13095,969 \"4\"", "text 19340,969 \"6\"", "text 25586,969 \"8\"",
                     "text 31832,969 \"10\""}));
}

TEST(Layout, NumbersLeftOfTheLeftAxisAndTheirRoom) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    s.axes.style[modlib::kLeftY].scale_values = modlib::kValuesNumeric;
    ASSERT_EQ(draw(s), 0);
    // The widest text "20" (816) + 544 + 100: left edge 1860; half a cell off the top and
    // the bottom: (1860, 944)-(32240, 31696), 384.4 units a step of 1. The column: the
    // inner left (1885) - 644.
    EXPECT_EQ(only(r.lines(), {"text", "text_alignment"}),
              (Lines{"text_alignment 1 1", "text_alignment 2 1", "text 1241,944 \"0\"", "text 1241,8632 \"20\"",
                     "text 1241,16320 \"40\"", "text 1241,24008 \"60\"",
                     "text 1241,31696 \"80\""}));
}

TEST(Layout, ElevenValuesTakeTwoRowsAndFourteenStandUpright) {
    {
        Recording r;
        auto& s = bare_chart({0, 10, 1}, {0, 80, 20});
        s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesNumeric;
        ASSERT_EQ(draw(s), 0);
        // 2.5 cells + 200 below: bottom 3320, inner bottom 3345; rows 2157 and 969. "0" next
        // to the axis, then the run from 1 begins in the outer row.
        const Lines texts = r.starting("text ");
        ASSERT_EQ(texts.size(), 11u);
        EXPECT_EQ(texts[0], "text 604,2157 \"0\"");
        EXPECT_NE(texts[1].find(",969 \"1\""), std::string::npos) << texts[1];
        EXPECT_NE(texts[2].find(",2157 \"2\""), std::string::npos) << texts[2];
        EXPECT_NE(texts[10].find("31832,2157 \"10\""), std::string::npos) << texts[10];
    }
    {
        Recording r;
        auto& s = bare_chart({0, 13, 1}, {0, 80, 20});
        s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesNumeric;
        ASSERT_EQ(draw(s), 0);
        // Upright: the longest text (816) + 544 + 100 below, half a cell at both ends:
        // (944, 1860); the texts' right ends 644 below the inner bottom (1885).
        const Lines texts = r.starting("text ");
        ASSERT_EQ(texts.size(), 14u);
        EXPECT_EQ(texts[0], "text 944,1241 \"0\"");
        EXPECT_EQ(r.starting("text_rotation"), Lines{"text_rotation 900"});
        EXPECT_EQ(r.starting("text_alignment 2"), Lines{"text_alignment 2 1"});
    }
    Recording r;
    auto& s = bare_chart({0, 9, 1}, {0, 80, 20});
    s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesNumeric;
    ASSERT_EQ(draw(s), 0);
    for (const std::string& text : r.starting("text "))
        EXPECT_NE(text.find(",969 \""), std::string::npos) << text;  // one row
}

// The count of values on an axis with a positive minimum, counted from zero (step 1, up to
// 16): a = floor(min + 0.01), one more when a lies below the minimum, b = 16, b - a + 1
// values. On a step (3) and just below it (2.995) the 3 counts; just above it (3.005) and
// between steps (3.5) it does not. 14 values stand upright, 13 take two rows. Counted
// from the minimum (AUTO), trunc(16 - min + 1).
TEST(Layout, TheCountOfValuesOnAnAxisWithAPositiveMinimum) {
    const struct {
        float minimum;
        uint8_t scaling;
        int count;
        size_t texts;
    } cases[] = {
        {3, modlib::kManual0, 14, 14},     {2.995f, modlib::kManual0, 14, 14},
        {3.005f, modlib::kManual0, 13, 14}, {3.5f, modlib::kManual0, 13, 13},
        {4, modlib::kManual0, 13, 13},     {3, modlib::kManual, 14, 14},
        {3.5f, modlib::kManual, 13, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " mode " + std::to_string(c.scaling));
        Recording r;
        auto& s = bare_chart({c.minimum, 16, 1}, {0, 80, 20});
        s.axes.scaling[modlib::kLowerX].scaling = c.scaling;
        s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesNumeric;
        ASSERT_EQ(draw(s), 0);
        EXPECT_EQ(graph_draw::picture().values[modlib::kLowerX].count, c.count);
        EXPECT_EQ(r.starting("text ").size(), c.texts);
        EXPECT_EQ(r.starting("text_rotation 900").size(), c.count > 13 ? 1u : 0u);
    }
}

// Ten texts of eight characters (3264 units, a cell of 408 apart at least) at 1, 2, ... on
// an axis from 0.5 to 10.5 about 30000 units long: 3000 apart they would run together in
// one row; two rows hold them 6000 apart. Crowded into half steps (3000 apart in two rows)
// they stand upright.
TEST(Layout, TextsThatWouldRunTogetherTakeTwoRowsOrStandUpright) {
    for (const float spacing : {1.0f, 0.5f}) {
        Recording r;
        auto& s = bare_chart({0.5f, 10.5f, 1}, {0, 80, 20});
        s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesText;
        auto& table = s.tables[modlib::kLowerX];
        for (int i = 0; i < 10; ++i) {
            table.values[i] = 1 + spacing * float(i);
            std::snprintf(table.texts[i], sizeof table.texts[i], "Fault %02d", i);
        }
        ASSERT_EQ(draw(s), 0);
        const Lines texts = r.starting("text ");
        ASSERT_EQ(texts.size(), 10u) << spacing;
        auto row_of = [](const std::string& text) { return text.substr(text.find(',') + 1, text.find(' ', 5) - text.find(',') - 1); };
        if (spacing == 1.0f) {
            EXPECT_TRUE(r.starting("text_rotation 900").empty());
            for (int i = 0; i + 1 < 10; ++i) EXPECT_NE(row_of(texts[size_t(i)]), row_of(texts[size_t(i + 1)])) << i;
            for (int i = 0; i + 2 < 10; ++i) EXPECT_EQ(row_of(texts[size_t(i)]), row_of(texts[size_t(i + 2)])) << i;
        } else {
            EXPECT_EQ(r.starting("text_rotation 900"), Lines{"text_rotation 900"});
        }
    }
    // Well apart, the same texts keep one row.
    Recording r;
    auto& s = bare_chart({0.5f, 10.5f, 1}, {0, 80, 20});
    s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesText;
    for (int i = 0; i < 3; ++i) {
        s.tables[modlib::kLowerX].values[i] = 1 + 4.5f * float(i);
        std::strcpy(s.tables[modlib::kLowerX].texts[i], "Fault 01");
    }
    ASSERT_EQ(draw(s), 0);
    const Lines texts = r.starting("text ");
    ASSERT_EQ(texts.size(), 3u);
    for (const std::string& text : texts) EXPECT_NE(text.find(",969 \""), std::string::npos) << text;
}

TEST(Layout, TableTextsStandAtTheirValuesWhenInRange) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    s.axes.style[modlib::kLowerX].scale_values = modlib::kValuesText;
    auto& table = s.tables[modlib::kLowerX];
    const struct {
        float value;
        const char* text;
    } slots[] = {{5, "Mid"}, {10.00005f, "Edge"}, {10.001f, "Out"}, {-0.1f, "Before"}, {2, ""}};
    for (int i = 0; i < 5; ++i) {
        table.values[i] = slots[i].value;
        std::strcpy(table.texts[i], slots[i].text);
    }
    ASSERT_EQ(draw(s), 0);
    const Lines texts = r.starting("text ");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("\"Mid\""), std::string::npos);
    EXPECT_NE(texts[1].find("\"Edge\""), std::string::npos);
}

TEST(Layout, ValueTextsFollowTheirFormat) {
    EXPECT_EQ(graph_draw::format_value_spec(0), "%g");
    EXPECT_EQ(graph_draw::format_value_spec(52), "%5.2f");
    EXPECT_EQ(graph_draw::format_scale_value(2, 52), " 2.00");
    EXPECT_EQ(graph_draw::format_scale_value(2.5, 0), "2.5");
    EXPECT_EQ(graph_draw::format_scale_value(0.00001, 0), "1e-05");
    EXPECT_EQ(graph_draw::format_scale_value(1234567, 0), "1.23457e+06");
    EXPECT_DOUBLE_EQ(graph_draw::snap_value(4.9999, 1), 5);
    EXPECT_DOUBLE_EQ(graph_draw::snap_value(4.98, 1), 4.98);
    EXPECT_DOUBLE_EQ(graph_draw::snap_value(0.30000000000000004, 0.1), 0.30000000000000004);
}

// ---- Legend ----

TEST(Layout, TheLegendStandsInAColumnRightOfThePlotArea) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    std::strcpy(add_plot(s, 0, modlib::kLine, {{1, 10}}).legend1, "Mean");
    auto& second = add_plot(s, 1, modlib::kScatter, {{1, 10}});
    std::strcpy(second.legend1, "B1");
    std::strcpy(second.legend2, "B2");
    second.marker = 0;
    ASSERT_EQ(draw(s), 0);
    // "Mean" is 1632 wide: the right edge moves in by 1000 + 1632 + 1632 to 27976 and the
    // column starts at 28576, its texts at 28576 + 400 + 1632 = 30608.
    EXPECT_EQ(plot_area().right, 27976);
    EXPECT_EQ(only(r.between("clip_rectangle 0,0 32640,32640", "clip_rectangle"),
                   {"text", "text_alignment", "polyline", "polymarker"}),
              (Lines{"text_alignment 0 3", "text 30608,400 \"Mean\"",
                     "polyline 2 28576,944 30208,944"}));
    // The second entry above it (1088 + 200 higher): its second text first, then its first
    // one a line higher with the symbol beside it, a marker in the symbol's middle.
    EXPECT_EQ(only(r.between("clip_rectangle 0,0 32640,32640", "text_alignment 1 1", 1),
                   {"text", "polyline", "polymarker"}),
              (Lines{"text 30608,1688 \"B2\"", "text 30608,2976 \"B1\"",
                     "polymarker 1 29392,3520"}));
}

TEST(Layout, APlotWhoseLegendTextsAreBlankHasNoEntry) {
    Recording r;
    auto& s = bare_chart({0, 10, 2}, {0, 80, 20});
    auto& grid = add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 20}});
    std::strcpy(grid.legend1, "        ");
    std::strcpy(grid.legend2, "   ");
    std::strcpy(add_plot(s, 1, modlib::kLine, {{1, 10}}).legend1, "Mean");
    ASSERT_EQ(draw(s), 0);
    // Only "Mean" has an entry, at the bottom of the column.
    EXPECT_EQ(r.starting("text "), Lines{"text 30608,400 \"Mean\""});
}

}  // namespace
