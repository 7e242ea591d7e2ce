// The general layout screen as a user works it: value formats, automatic and manual scales
// with the values they keep, the Y scale that follows the other, the field it opens on, one
// graph type and one figures setting for all plots, the scale-value texts.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/graph/lay/lay_chart.h"

namespace lay_test {
namespace {

// From the screen's start on "Graph type:" (field 39).
constexpr const char* kToLeftFormat = "<Up><Up><Up>";           // field 19
constexpr const char* kToLeftScaling = "<Up><Up><Up><Up><Up>";  // field 3, past the automatic limits

modlib::AxisScaling& scale(int s) { return axes().scaling[s]; }

// Every run below starts on "Graph type:" again, whatever field the last one ended on.
class GeneralScreen : public LayoutEditor {
protected:
    LayRun general(const std::string& keys) {
        context().general_field = 39;
        return run(keys, 9);
    }
};

TEST_F(GeneralScreen, AnAutomaticValueFormatTakesNoDigitsAndTheSpaceBarSwitchesIt) {
    LayRun r = general(std::string(kToLeftFormat) + "5<Esc>");
    EXPECT_CELLS(r.screens.back(), 8, 38, "AUTOMATIC");
    EXPECT_EQ(axes().style[modlib::kLeftY].value_format, 0);

    r = general(std::string(kToLeftFormat) + " <Esc>");
    EXPECT_CELLS(r.screens.back(), 8, 38, "    6.3  ");
    EXPECT_EQ(axes().style[modlib::kLeftY].value_format, 63);

    r = general(std::string(kToLeftFormat) + "4<Enter><Esc>");
    EXPECT_CELLS(r.screens.back(), 8, 38, "    4.3  ");
    EXPECT_EQ(axes().style[modlib::kLeftY].value_format, 43);

    r = general(std::string(kToLeftFormat) + " <Esc>");
    EXPECT_CELLS(r.screens.back(), 8, 38, "AUTOMATIC");
    EXPECT_EQ(axes().style[modlib::kLeftY].value_format, 0);
}

TEST_F(GeneralScreen, AFormatSwitchedOffAndOnAgainKeepsItsValue) {
    axes().style[modlib::kLeftY].value_format = 52;
    LayRun r = general(std::string(kToLeftFormat) + "  <Esc>");
    const size_t n = r.screens.size();
    ASSERT_GE(n, 3u);
    EXPECT_CELLS(r.screens[n - 3], 8, 38, "    5.2  ");
    EXPECT_CELLS(r.screens[n - 2], 8, 38, "AUTOMATIC");
    EXPECT_CELLS(r.screens[n - 1], 8, 38, "    5.2  ");
    EXPECT_EQ(axes().style[modlib::kLeftY].value_format, 52);
}

TEST_F(GeneralScreen, UpFromTheLowerXMajorTicksGoesToItsValueFormat) {
    general("<Up><Up><Right><Right><Up> <Esc>");
    EXPECT_EQ(axes().style[modlib::kLowerX].value_format, 63);
    EXPECT_EQ(axes().style[modlib::kRightY].value_format, 0);
}

TEST_F(GeneralScreen, ManualBringsBackTheScaleKeptWhenItBecameAutomatic) {
    axes().further[modlib::kLeftY] = modlib::AxisScaling{0, 0, 10, 50, 5};
    LayRun r = general(std::string(kToLeftScaling) + "<PgDn><PgDn><Down>60<Enter><Esc>");
    EXPECT_EQ(scale(0).scaling, modlib::kManual);
    EXPECT_EQ(scale(0).minimum, 10);
    EXPECT_EQ(scale(0).maximum, 60);
    EXPECT_EQ(scale(0).step, 5);
    // Automatic, the limits were skipped: PgDn on the scaling changed the left Y scale.
    EXPECT_CELLS(r.screens.at(0), 4, 38, "120");
}

TEST_F(GeneralScreen, AutomaticKeepsTheManualScaleThroughAFit) {
    scale(1) = modlib::AxisScaling{0, modlib::kManual, 0, 50, 10};
    general(std::string(kToLeftScaling) + "<Right><PgUp><PgUp><Esc>");
    EXPECT_EQ(scale(1).scaling, modlib::kAuto);
    EXPECT_EQ(scale(1).maximum, 6);   // fitted to x from 1 to 5
    EXPECT_EQ(scale(1).step, 1);
    const modlib::AxisScaling kept = axes().further[1];
    EXPECT_EQ(kept.minimum, 0);
    EXPECT_EQ(kept.maximum, 50);
    EXPECT_EQ(kept.step, 10);
    general(std::string(kToLeftScaling) + "<Right><PgDn><Esc>");
    EXPECT_EQ(scale(1).scaling, modlib::kManual0);
    EXPECT_EQ(scale(1).maximum, 50);
    EXPECT_EQ(scale(1).step, 10);
}

TEST_F(GeneralScreen, ManualOnAScaleThatWasNeverManualKeepsItsFit) {
    general(std::string(kToLeftScaling) + "<PgDn><Esc>");
    EXPECT_EQ(scale(0).scaling, modlib::kManual0);
    EXPECT_EQ(scale(0).minimum, 0);
    EXPECT_EQ(scale(0).maximum, 120);
    EXPECT_EQ(scale(0).step, 30);
}

TEST_F(GeneralScreen, AYScaleWithoutDataFollowsTheOtherAsItIsTyped) {
    LayRun r = general(std::string(kToLeftScaling) + "<PgDn><PgDn><Down>200<Enter><Esc>");
    EXPECT_EQ(scale(0).maximum, 200);
    EXPECT_EQ(scale(2).maximum, 200);
    EXPECT_EQ(scale(2).scaling, modlib::kAuto);
    EXPECT_CELLS(r.screens.back(), 4, 38, "200       6         200      ");
}

TEST_F(GeneralScreen, TheTypeOfAnAutomaticYScaleWithoutDataCannotBeReached) {
    general("<Up><Up><Up><Up><Up><Up><Right><Right><PgDn><Esc>");
    EXPECT_EQ(scale(1).type, 1);   // the X scale, next to the left Y one, became logarithmic
    EXPECT_EQ(scale(2).type, 0);
}

TEST_F(GeneralScreen, ALogarithmicScaleOverValuesNotAbove0EndsWith225AndStaysLinear) {
    set_points(0, {{1, -1}, {2, 10}});
    scale(0).type = 1;
    LayRun r = general("");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(context().error_code, 225);
    EXPECT_EQ(scale(0).type, 0);
    // Chosen on the screen the same happens.
    scale(0).type = 0;
    context().error_code = 0;
    r = general("<Up><Up><Up><Up><Up><Up><PgDn>");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(context().error_code, 225);
    EXPECT_EQ(scale(0).type, 0);
}

TEST_F(GeneralScreen, TheScreenOpensOnTheRememberedFieldOrPastAnAutomaticLimit) {
    scale(1) = modlib::AxisScaling{0, modlib::kManual, 0, 50, 10};
    context().general_field = 10;   // the X step, where error 232 sends the user
    run("5<Enter><Esc>", 9);
    EXPECT_EQ(scale(1).step, 5);
    context().general_field = 12;   // the left Y minimum, automatic: the scale values below
    run("<PgUp><Esc>", 9);
    EXPECT_EQ(axes().style[modlib::kLeftY].scale_values, modlib::kValuesOff);
    EXPECT_EQ(context().general_field, 15);
}

TEST_F(GeneralScreen, OneGraphTypeForAllPlotsWithTheTypesDefaults) {
    for (int i : {0, 3}) {
        plot(i).graph_type = modlib::kScatter;
        plot(i).fitted_function = 2;
        plot(i).option75 = 1;
        plot(i).option79 = 1;
        plot(i).marker_size = 4;
    }
    context().common_graph_type = modlib::kScatter;
    LayRun r = general("<PgDn><Esc>");
    EXPECT_CELLS(r.screens.at(0), 11, 0, "Graph type:   SCATTER   ");
    for (int i : {0, 3}) {
        EXPECT_EQ(plot(i).graph_type, modlib::kLine) << i;
        EXPECT_EQ(plot(i).fitted_function, 0);
        EXPECT_EQ(plot(i).option75, 0);
        EXPECT_EQ(plot(i).option79, 0);
        EXPECT_EQ(plot(i).marker_size, 0);
    }
    EXPECT_EQ(plot(1).graph_type, modlib::kPlotNotInUse);
    EXPECT_EQ(context().common_graph_type, modlib::kLine);
}

TEST_F(GeneralScreen, MixedTypesStayMixedUntilATypeIsChosen) {
    plot(1).graph_type = modlib::kLine;
    plot(1).fitted_function = 1;
    LayRun r = general("<PgUp><PgDn><Esc>");   // MIXED, BAR (DEV), MIXED again
    EXPECT_CELLS(r.screens.at(0), 11, 0, "Graph type:    MIXED    ");
    EXPECT_CELLS(r.screens.at(1), 11, 0, "Graph type:  BAR (DEV)  ");
    EXPECT_EQ(plot(0).graph_type, modlib::kScatter);
    EXPECT_EQ(plot(1).graph_type, modlib::kLine);
    EXPECT_EQ(plot(1).fitted_function, 1);
    EXPECT_EQ(context().common_graph_type, modlib::kPlotNotInUse);
}

TEST_F(GeneralScreen, OneFiguresSettingForAllPlotsUnlessMixed) {
    context().figures_colour = 12;
    context().figures_size = 3;
    plot(4).figures = 1;
    general("<Down><Down><Down><Right><Right><Right><Esc>");   // MIXED left as it is
    EXPECT_EQ(plot(4).figures, 1);
    EXPECT_EQ(plot(0).figures, 0);
    LayRun r = general("<Down><Down><Down><Right><Right><Right><PgUp><Esc>");
    EXPECT_CELLS(r.screens.at(0), 15, 50, "Figures in gr:  MIXED ");
    EXPECT_EQ(context().figures, 3);
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        EXPECT_EQ(plot(i).figures, 3) << i;
        EXPECT_EQ(plot(i).figures_colour, 12) << i;
        EXPECT_EQ(plot(i).figures_size, 3) << i;
    }
}

TEST_F(GeneralScreen, TextScaleValuesOfTheTopAxisEditTheXTableBesideTheField) {
    LayRun r = general("<Up><Up><Up><Up><Right><Right><Right><PgDn><PgDn><Right>low<Enter><Esc><Esc>");
    expect_screen(r.screens.at(9), "scale_texts_top.txt");  // the pop-up at column 48
    EXPECT_EQ(axes().style[modlib::kTopX].scale_values, modlib::kValuesText);
    EXPECT_STREQ(store().tables[1].texts[0], "low");
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(store().tables[1].values[i], i) << i;
    EXPECT_TRUE(modlib::is_missing_real(store().tables[1].values[7]));
}

}  // namespace
}  // namespace lay_test
