// qrg_lay as its parent runs it: the argument, the screens by state, the next state, and the
// working data copied back over the parent's records with the rescale flag.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/graph/lay/lay_chart.h"

namespace lay_test {
namespace {

TEST_F(LayoutEditor, EachScreenIsLaidOutAsItsMarkup) {
    expect_screen(run("<Esc>", 9).screens.at(0), "general_initial.txt");
    expect_screen(run("<Esc>", 10).screens.at(0), "data_initial.txt");
    expect_screen(run("<Esc>", 11).screens.at(0), "labels_initial.txt");
}

TEST_F(LayoutEditor, AnythingButOneAddressEndsAtOnce) {
    const std::string program = testing_support::built_program("qrg_lay");
    const GraphContext before = context();
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{program}, {program, "1000:0", "x"}, {program, "0:0"}, {program, "zz"}}) {
        host::ProgramResult r = host::run_program(program, argv);
        EXPECT_TRUE(r.exited_with(0)) << argv.size();
    }
    EXPECT_EQ(std::memcmp(&before, &context(), sizeof before), 0);
}

TEST_F(LayoutEditor, EveryScreenLeavesWithTheStateOfItsKey) {
    struct Case {
        const char* keys;
        uint8_t state, next;
    };
    const Case cases[] = {
        {"<Esc>", 9, 3},
        {"<C-q>", 9, 4},
        {"<C-d><C-q>", 9, 4},  // the data screen in the same run
        {"<Esc>", 10, 3},
        {"<C-q>", 10, 4},
        {"<C-g><Esc>", 10, 3},  // the general screen in the same run
        {"<Esc>", 11, 3},
        {"<C-q>", 11, 4},
        // The label screen was reached alone: the other screens are a run of their own.
        {"<C-g>", 11, 9},
        {"<C-d>", 11, 10},
        {"<Enter>", 11, 1},
    };
    for (const Case& c : cases) {
        context().rescaled = 0;
        LayRun r = run(c.keys, c.state);
        EXPECT_EQ(r.exit_code, 0) << c.keys << " in " << int(c.state);
        EXPECT_EQ(context().state, c.next) << c.keys << " in " << int(c.state);
        EXPECT_EQ(context().rescaled, 1) << c.keys << " in " << int(c.state);
        EXPECT_EQ(context().error_code, 0);
    }
}

TEST_F(LayoutEditor, ATitleAScaleATypeAndAPointReachTheGraphAndShowAgain) {
    const std::string keys =
        "<Down>Growth<Enter>"                   // the first top title
        "<Up><Up><Up><Up><Up><Up><Right>"      // from the graph type up to the X scaling
        "<PgDn><PgDn><Down>10<Enter>"           // MANUAL, then its maximum
        "<C-d><PgDn>"                           // the data screen: the first plot a LINE
        "<C-d>7<Enter><Esc>";                   // its first x
    LayRun r = run_loop(keys, 9);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(context().state, 3);
    EXPECT_STREQ(store().titles[0].text, "Growth");
    EXPECT_EQ(axes().scaling[modlib::kLowerX].scaling, modlib::kManual);
    EXPECT_EQ(axes().scaling[modlib::kLowerX].maximum, 10);
    EXPECT_EQ(axes().scaling[modlib::kLowerX].minimum, 0);
    EXPECT_EQ(plot(0).graph_type, modlib::kLine);
    ASSERT_EQ(points_of(0).size(), 5u);
    EXPECT_EQ(points_of(0)[0], (std::pair<float, float>{7, 3}));
    EXPECT_EQ(points_of(0)[1], (std::pair<float, float>{2, 97}));
    EXPECT_EQ(context().common_graph_type, modlib::kLine);

    r = run("<Esc>", 9);
    const Screen& again = r.screens.at(0);
    EXPECT_CELLS(again, 3, 24, "Scaling:      AUTO      MANUAL    AUTO");
    EXPECT_CELLS(again, 4, 24, "Max:          120       10        120");
    EXPECT_CELLS(again, 11, 0, "Graph type:     LINE    ");
    EXPECT_CELLS(again, 13, 0, "t: Growth   ");
    r = run("<Esc>", 10);
    EXPECT_CELLS(r.screens.at(0), 5, 0, "║1      7          │3");
}

TEST_F(LayoutEditor, TheFieldsTheScreensEndedOnAreWhereTheyOpenNextTime) {
    run_loop("<Down><Down><C-d><Down><Esc>", 9);
    EXPECT_EQ(context().general_field, 59);   // the second title line
    EXPECT_EQ(context().data_field, 85);      // the first column's pattern
    LayRun r = run("X<Enter><Esc>", 9);       // typed over the second title
    EXPECT_STREQ(store().titles[1].text, "X");
}

}  // namespace
}  // namespace lay_test

namespace lay_test {
namespace {

TEST_F(LayoutEditor, AColourDisplayShowsTheSameScreens) {
    build_chart(3);
    EXPECT_EQ(context().colour_display, 1);
    expect_screen(run("<Esc>", 9).screens.at(0), "general_initial.txt");
    expect_screen(run("<Esc>", 10).screens.at(0), "data_initial.txt");
}

TEST_F(LayoutEditor, CountsAndRecordsTheContextGetsWrongAreHeldToWhatIsThere) {
    context().plot_count = 200;
    context().label_count = 200;
    context().titles[3] = host::FarAddress{};
    context().shown_plots[0] = 250;
    context().data_field = 240;
    context().general_field = 250;
    store().titles[0].capacity = 255;   // the text has room for 80 characters
    plot(8).stored_points = 32000;      // more than its chain holds
    plot(8).defined_points = -5;
    const std::string long_title(100, 'w');
    LayRun r = run_loop("<Down>" + long_title + "<Enter><C-d><Right><Right><Esc>", 9);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(std::string(store().titles[0].text), std::string(80, 'w'));
    EXPECT_EQ(store().titles[1].zero0, 0);   // the next title untouched
    EXPECT_EQ(context().label_count, 0);
    EXPECT_EQ(context().shown_plots[0], 7);  // the last three plots
    EXPECT_EQ(plot(8).stored_points, 10);    // shown, and stored as its chain is
    EXPECT_EQ(plot(8).defined_points, 0);
}

}  // namespace
}  // namespace lay_test
