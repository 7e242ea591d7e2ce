// The options of a data-screen column by its plot's graph type: which fields show what,
// which can be reached, the order Down takes, and what the choices with "OFF" store.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/graph/lay/lay_chart.h"

namespace lay_test {
namespace {

constexpr int kPatternSize = 87;   // P2 of the first column
constexpr int kRowTwoValue = 128;  // A2
constexpr int kStyle = 140;        // S

float real_at(const PlotRecord& p, int byte) {
    float v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&p) + byte, sizeof v);
    return v;
}
void set_real(PlotRecord& p, int byte, float v) { std::memcpy(reinterpret_cast<uint8_t*>(&p) + byte, &v, sizeof v); }

class PlotOptions : public LayoutEditor {
protected:
    LayRun data(const std::string& keys, int field) {
        context().data_field = uint8_t(field);
        return run(keys, 10);
    }
};

TEST_F(PlotOptions, ALineShowsItsMarkerOnlyWhenOneIsChosen) {
    plot(0).graph_type = modlib::kLine;
    plot(0).option75 = 0;
    plot(0).marker = 4;
    plot(0).marker_colour = 12;
    plot(0).marker_size = 2;
    // Right finds nothing to reach beside "OFF"; then "°" and "+".
    LayRun r = data("<Right><PgDn><PgDn><Esc>", kRowTwoValue);
    EXPECT_CELLS(r.screens.at(0), 21, 0, "║        Points:    OFF        ║");
    EXPECT_CELLS(r.screens.at(1), 21, 0, "║        Points:    OFF        ║");
    EXPECT_CELLS(r.screens.back(), 21, 0, "║        Points:     +    12 2 ║");
    EXPECT_EQ(plot(0).option75, 1);
    EXPECT_EQ(plot(0).marker, 1);
    EXPECT_EQ(plot(0).marker_colour, 12);
}

TEST_F(PlotOptions, AMarkerSetBackToOffClearsTheFlagAndKeepsTheType) {
    plot(0).graph_type = modlib::kStep;
    plot(0).option75 = 1;
    plot(0).marker = 3;
    plot(0).option79 = 1;
    plot(0).fill_pattern = 7;
    plot(0).fill_colour = 9;
    LayRun r = data("<PgDn><PgDn><PgDn><Esc>", kRowTwoValue);   // ⌂ to x, ♦, OFF
    EXPECT_CELLS(r.screens.at(0), 20, 0, "║        Area:    XXXXXXX  9   ║");
    EXPECT_CELLS(r.screens.at(0), 21, 0, "║        Points:     ⌂    10 0 ║");
    EXPECT_EQ(plot(0).option75, 0);
    EXPECT_EQ(plot(0).marker, 3);
    EXPECT_EQ(plot(0).option79, 1);
    EXPECT_EQ(plot(0).fill_pattern, 7);
}

TEST_F(PlotOptions, ABarsStyleDecidesThePatternRowAndTheWidth) {
    plot(0).graph_type = modlib::kBarX;
    plot(0).drawn_as = 1;
    plot(0).fill_pattern = 7;
    plot(0).fill_colour = 3;
    plot(0).line_style = 2;
    plot(0).line_colour = 4;
    plot(0).line_size = 5;
    set_real(plot(0), 94, 0.5f);
    LayRun r = data("<PgUp><Esc>", kStyle);
    const Screen& box = r.screens.at(0);
    const Screen& line = r.screens.at(1);
    EXPECT_CELLS(box, 17, 0, "║ Pattern/color/Σ XXXXXXX 3    ║");
    EXPECT_CELLS(box, 22, 0, "║        S: BOX  Width:0.5     ║");
    EXPECT_CELLS(line, 17, 0, "║ Pattern/color/Σ ······· 4  5 ║");
    EXPECT_CELLS(line, 22, 0, "║        S: LINE               ║");
    EXPECT_EQ(plot(0).drawn_as, 0);
}

TEST_F(PlotOptions, AMinMaxPlotNamesItsPartnerAndDownGoesToStyleThenWidth) {
    plot(0).graph_type = modlib::kMinMaxY;
    plot(0).drawn_as = 0;
    plot(0).partner_slot = 1;
    plot(0).line_size = 2;
    plot(0).option75 = 1;
    plot(0).option87 = 1;
    set_real(plot(0), 94, 1.5f);
    LayRun r = data("<Down><PgDn><Down>2.5<Enter><Esc>", kPatternSize);
    const Screen& s = r.screens.at(0);
    EXPECT_CELLS(s, 17, 0, "║ Pattern/color/Σ ─────── 10 2 ║");
    EXPECT_CELLS(s, 20, 0, "║         MAX is x from plot:1 ║");
    EXPECT_CELLS(s, 21, 0, "║        Style:    LINE        ║");
    EXPECT_CELLS(s, 22, 0, "║                Width:1.5     ║");
    EXPECT_CELLS(r.screens.at(2), 17, 0, "║ Pattern/color/Σ \\ \\ \\ \\ 10   ║");
    EXPECT_EQ(plot(0).drawn_as, 1);
    EXPECT_EQ(real_at(plot(0), 94), 2.5f);
    EXPECT_EQ(plot(0).option75, 0);  // a MIN-MAX plot has no marker and no outline
    EXPECT_EQ(plot(0).option87, 0);
}

TEST_F(PlotOptions, AMinMaxXPlotTakesItsMaximaFromYValues) {
    plot(0).graph_type = modlib::kMinMaxX;
    plot(0).partner_slot = 7;
    LayRun r = data("<Esc>", kPatternSize);
    EXPECT_CELLS(r.screens.at(0), 20, 0, "║         MAX is y from plot:7 ║");
}

TEST_F(PlotOptions, ABarDevPlotHasALevel) {
    plot(0).graph_type = modlib::kBarDev;
    plot(0).drawn_as = 1;
    plot(0).option87 = 1;
    plot(0).line2_style = 3;
    plot(0).line2_colour = 6;
    plot(0).line2_size = 1;
    set_real(plot(0), 90, 40);
    LayRun r = data("-12<Enter><Esc>", kRowTwoValue);
    EXPECT_CELLS(r.screens.at(0), 20, 0, "║        Line:    ─·─·─·─  6 1 ║");
    EXPECT_CELLS(r.screens.at(0), 21, 0, "║        Level:  40            ║");
    EXPECT_EQ(real_at(plot(0), 90), -12);
    EXPECT_EQ(plot(0).option87, 1);
    EXPECT_EQ(plot(0).line2_style, 3);
}

TEST_F(PlotOptions, AnIgnoredColumnShowsNoOptionsAndNoneCanBeReached) {
    LayRun r = data("<Down><PgDn><Esc>", 83);   // the second column's graph type
    for (int row : {17, 20, 21, 22}) EXPECT_CELLS(r.screens.at(0), row, 31, "║                       ║");
    EXPECT_EQ(plot(1).figures, 1);   // Down passed the pattern row to the figures
}

TEST_F(PlotOptions, ScatterMarkersIncludeNone) {
    LayRun r = data("<PgUp><Esc>", 85);   // the marker, from "°" back to none
    EXPECT_CELLS(r.screens.at(0), 17, 0, "║ Pattern/color/Σ    °    10 0 ║");
    EXPECT_CELLS(r.screens.at(1), 17, 0, "║ Pattern/color/Σ         10 0 ║");
    EXPECT_EQ(plot(0).marker, 6);
}

}  // namespace
}  // namespace lay_test
