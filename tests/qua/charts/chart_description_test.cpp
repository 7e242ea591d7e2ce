// The chart-description family: the title and side-label routines, the bytes in which the
// drivers differ and their title rules, descriptions without series, and the helpers of the
// plots (the padding of the series, the smoothing line, the out-of-limit test, trailing
// zeros of labels).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/dos/memory_pool.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/description_drivers.h"
#include "qua/charts/point_series.h"
#include "qua/qc_main.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;

// Fills chart descriptions by hand, runs the drivers on them and reads titles, labels, axis bytes
// and plot records back from the graph store. A driver test begins with a blank description, sets
// the lines, series and frame fields it needs, and only then calls the driver. Text goes in as
// fixed-width fields padded with blanks, so many checks turn on which trailing blanks survive. The
// remaining tests call the helpers directly: series are written to the shared point buffer and
// padded there, smoothing reads the shared result table and chart options, and the last test
// checks that the buffer and the saved windows do not overlap.
std::string field(const char* text, int width) {
    std::string s(text);
    s.resize(size_t(width), ' ');
    return s;
}

TEST(PutTitleText, KeepsExactlyTheLengthGiven) {
    TitleRecord t{};
    std::strcpy(t.text, "old");
    // A length of 0 leaves the record as it was; it does not empty it.
    put_title_text(field("Twenty characters ab", 80).c_str(), 0, t);
    EXPECT_EQ(std::string(t.text), "old");
    // The length decides, not the text: 20 characters and 14 blanks are kept, with the terminator
    // at index 34.
    put_title_text(field("Twenty characters ab", 80).c_str(), 34, t);
    EXPECT_EQ(std::string(t.text), "Twenty characters ab" + std::string(14, ' '));
    EXPECT_EQ(t.text[34], '\0');
}

TEST(PutTitleText, ALongerTitleIsCutAtTheLine) {
    TitleRecord t[2]{};
    // The neighbouring record gets a known byte, so that a copy running past the end of the first
    // one would show.
    std::memset(&t[1], 0x5A, sizeof t[1]);
    const std::string text(120, 'x');
    put_title_text(text.c_str(), 120, t[0]);
    EXPECT_EQ(std::string(t[0].text), std::string(80, 'x'));
    // The next record is untouched.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&t[1])[0], 0x5A);
}

class Drivers : public chart_test::ChartGraphs {
protected:
    // A description with no series, blank titles and labels, and the frame's defaults.
    ChartDescription& blank_description() {
        ChartDescription& d = chart_description();
        reset_chart_series(d);
        // Blanks rather than zeros: the tests copy text in without a terminator and count on the
        // rest of each field being blank.
        std::memset(d.title_lines, ' ', sizeof d.title_lines);
        std::memset(d.value_axis_title, ' ', sizeof d.value_axis_title);
        std::memset(d.sample_axis_title, ' ', sizeof d.sample_axis_title);
        return d;
    }
    // One series of three points as series p.
    void one_series(ChartDescription& d, int p) {
        // The calls must come in this order: begin names the series and the points to make room
        // for, the points follow, and end closes it. A failed ASSERT leaves only this helper, not
        // the test that called it.
        SeriesWriter w(d, kPointCells);
        ASSERT_TRUE(w.begin(p, 3) && w.point(1, 1) && w.point(2, 2) && w.point(3, 3));
        w.end();
    }
};

TEST_F(Drivers, SideLabelsTakeTheFirstEmptySlotAndKeepLeadingBlanks) {
    ChartDescription& d = blank_description();
    ChartFrame f;
    describe_control_chart(d, f);
    // Cleared so that the check below proves that adding a label sets it.
    store().axes.style[kRightY].scale_values = 0;
    // Eight characters with a zero byte as the seventh: the label reads back up to that byte, its
    // leading blank kept. The next label loses its trailing blanks instead.
    add_right_scale_label(1.5f, " W:1.5\0 ");
    add_right_scale_label(2.5f, "UCL     ");
    EXPECT_EQ(store().axes.style[kRightY].scale_values, kValuesText);
    EXPECT_EQ(table_text(kRightY, 0), " W:1.5");
    EXPECT_EQ(table_text(kRightY, 1), "UCL");
    EXPECT_FLOAT_EQ(table_value(kRightY, 1), 2.5f);
    // A label does not switch its axis's drawing on.
    store().axes.style[kLeftY].drawn = 0;
    add_left_scale_label(7, "SEVEN   ");
    EXPECT_EQ(store().axes.style[kLeftY].drawn, 0);
    EXPECT_EQ(store().axes.style[kLeftY].scale_values, kValuesText);
    EXPECT_EQ(table_text(kLeftY, 0), "SEVEN");
    // SEVEN holds slot 0 and these 35 labels take slots 1 to 35, which fills the table of 36.
    for (int k = 1; k < 36; ++k) add_left_scale_label(float(k), "more    ");
    store().axes.style[kLeftY].scale_values = 0;
    // With no slot free the label is dropped and no earlier one is overwritten, yet the axis is
    // still switched to text labels.
    add_left_scale_label(99, "full    ");
    EXPECT_EQ(store().axes.style[kLeftY].scale_values, kValuesText);
    for (int k = 0; k < 36; ++k) EXPECT_NE(table_value(kLeftY, k), 99.0f) << k;
}

TEST_F(Drivers, ADescriptionWithoutSeriesIsStillHandedOver) {
    ChartDescription& d = blank_description();
    describe_control_chart(d, ChartFrame{});
    ASSERT_EQ(charts(), 1);
    // Slots 2 to 10 are fresh records with their own ten missing points.
    for (int slot = 2; slot <= 10; ++slot) {
        EXPECT_EQ(plot(slot).graph_type, kPlotNotInUse) << slot;
        EXPECT_EQ(plot(slot).stored_points, 10) << slot;
        EXPECT_EQ(host::to_linear(plot(slot).first_block), host::linear_of(&store().point_blocks[slot - 1]));
    }
    EXPECT_TRUE(store().context.plots[0].is_null());
    for (int t = 1; t <= 11; ++t) EXPECT_EQ(title(t), "") << t;
}

TEST_F(Drivers, TitleRulesOfTheControlChart) {
    ChartDescription& d = blank_description();
    std::memcpy(d.title_lines[0], "First", 5);
    std::memcpy(d.title_lines[1], "Second line", 11);
    std::memcpy(d.value_axis_title[0], "Left one", 8);
    std::memcpy(d.value_axis_title[1], "Left two", 8);
    std::memcpy(d.sample_axis_title, "Samples", 7);
    ChartFrame f;
    f.title_count = 3;
    f.title_width = 34;
    f.sample_title_length = 7;
    // One more than the eight letters of the title, to show that an axis title keeps its trailing
    // blank up to the given length.
    f.value_title_lengths[0] = 9;
    describe_control_chart(d, f);
    // Fewer than five lines lose their trailing blanks; a blank line leaves its record empty.
    EXPECT_EQ(title(1), "First");
    EXPECT_EQ(title(2), "Second line");
    EXPECT_EQ(title(3), "");
    EXPECT_EQ(title(6), "Samples");
    EXPECT_EQ(title(8), "Left one ");
    EXPECT_EQ(title(9), "");  // length 0
    // With five lines nothing is trimmed: each line keeps the full title width of 34, so even the
    // blank fifth line comes back as 34 blanks.
    f.title_count = 5;
    f.value_title_lengths[1] = 8;
    describe_control_chart(d, f);
    EXPECT_EQ(title(1), field("First", 34));
    EXPECT_EQ(title(5), std::string(34, ' '));
    EXPECT_EQ(title(9), "Left two");
    for (int t : {7, 10, 11}) EXPECT_EQ(title(t), "") << t;
}

TEST_F(Drivers, ARightLabelWithoutValueIsLeftOut) {
    ChartDescription& d = blank_description();
    std::memcpy(d.right_label_text[0][0], "TEXT    ", 8);
    d.right_label_value[1][0] = 3;
    std::memcpy(d.right_label_text[1][0], "THREE   ", 8);
    describe_control_chart(d, ChartFrame{});
    // Labels are packed: the second one moves up to slot 0 and leaves no hole for the one without
    // a value.
    EXPECT_EQ(table_text(kRightY, 0), "THREE");
    EXPECT_TRUE(is_missing_real(table_value(kRightY, 1)));
}

TEST_F(Drivers, TheOcChartWithoutSeriesIsNotHandedOver) {
    keys(" ");
    describe_oc_chart(blank_description(), ChartFrame{});
    // Where the control chart hands over a description without series, this driver stops with one
    // beep and a message.
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
    EXPECT_NE(dump().find(" Nothing to plot; check parameters of control chart."), std::string::npos);
}

TEST_F(Drivers, BytesOfTheOcChart) {
    ChartDescription& d = blank_description();
    one_series(d, 1);
    std::memcpy(d.title_lines[0], "Curve", 5);
    ChartFrame f;
    f.title_count = 2;
    f.sample_axis = AxisRange{1, 6, 1};
    f.sample_scaling = 0;
    // A value left from an earlier chart, so that the 0 checked below must come from the driver.
    store().plots[0].figures_size = 9;
    describe_oc_chart(d, f);
    ASSERT_EQ(charts(), 1);
    const AxesRecord& a = store().axes;
    EXPECT_EQ(a.scaling[kLowerX].scaling, kManual);  // the switch is not 1
    EXPECT_EQ(a.scaling[kRightY].scaling, 0);
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesNumeric);  // no labels
    EXPECT_EQ(a.style[kLowerX].drawn, 1);
    EXPECT_EQ(a.style[kRightY].scale_values, kValuesOff);
    EXPECT_EQ(a.style[kRightY].major_ticks, 2);
    EXPECT_EQ(a.grid_lines, 3);
    EXPECT_EQ(plot(1).figures_size, 0);
    // Fewer than five lines keep one trailing blank; a blank line becomes one blank.
    EXPECT_EQ(title(1), "Curve ");
    EXPECT_EQ(title(2), " ");
    f.title_count = 5;
    // Sixty characters in a chart of five lines come back cut to 41.
    std::memset(d.title_lines[0], 'y', 60);
    describe_oc_chart(d, f);
    EXPECT_EQ(title(1), std::string(41, 'y'));
}

TEST_F(Drivers, BytesOfTheRegressionChart) {
    ChartDescription& d = blank_description();
    // Series 2 rather than 1, to show that a series goes to the plot slot of its own number.
    one_series(d, 2);
    ChartFrame f;
    describe_regression_chart(d, f);
    ASSERT_EQ(charts(), 1);
    const AxesRecord& a = store().axes;
    EXPECT_EQ(a.style[kRightY].scale_values, kValuesOff);
    EXPECT_EQ(a.style[kLowerX].minor_ticks, 2);
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesNumeric);
    EXPECT_EQ(a.scaling[kRightY].scaling, kManual0);
    EXPECT_EQ(a.grid_lines, 3);
    EXPECT_EQ(plot(2).supplied_points, 3);
    EXPECT_EQ(plot(2).line_colour, 10);
}

// ---- The padding of the series ----

TEST(PadPlotSeries, EverySeriesGetsTenPointsBackToBack) {
    PlotPointBuffer& b = plot_point_buffer();
    ASSERT_NE(b.cells, nullptr);
    // The description is local, but the writer puts the points into the shared buffer, which is
    // where they are read back below.
    ChartDescription d{};
    reset_chart_series(d);
    SeriesWriter w(d, kPointCells);
    ASSERT_TRUE(w.begin(1, 2) && w.point(1, 10) && w.point(2, 20));
    w.end();
    ASSERT_TRUE(w.begin(3, 12));
    for (int k = 1; k <= 12; ++k) ASSERT_TRUE(w.point(float(k), float(-k)));
    w.end();
    EXPECT_EQ(d.start[0], 1);
    // A series of n points takes 2 + 2n cells: two in front and two for each point. Series 1 has
    // two points and fills cells 1 to 6, so series 3 starts at 7.
    EXPECT_EQ(d.start[2], 7);
    // Padding moves the blocks within the one buffer. Series 3 goes from cells 7 to 32 up to 46 to
    // 71, and series 1 from 1 to 6 into 24 to 45. Writing series 1 first would destroy cells 24 to
    // 32 of series 3 before they were moved.
    ASSERT_TRUE(pad_plot_series(b, d.point_count, d.start, 3));
    // Series 2 (no points) first, from cell 2; then 1 and 3.
    EXPECT_EQ(d.start[1], 2);
    // Ten points take 2 + 20 = 22 cells, so the starts run 2, 24, 46.
    EXPECT_EQ(d.start[0], 24);
    EXPECT_EQ(d.start[2], 46);
    EXPECT_EQ(d.point_count[0], 10);
    EXPECT_EQ(d.point_count[1], 10);
    EXPECT_EQ(d.point_count[2], 12);
    const GraphPoint* one = b.points(d.start[0]);
    EXPECT_FLOAT_EQ(one[0].y, 10);
    EXPECT_FLOAT_EQ(one[1].y, 20);
    // The added points are missing in both coordinates and come after the real ones.
    for (int k = 2; k < 10; ++k) EXPECT_TRUE(chart_test::is_gap(one[k])) << k;
    const GraphPoint* three = b.points(d.start[2]);
    for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(three[k].y, float(-(k + 1))) << k;
    EXPECT_EQ(b.block(d.start[2])->used, 12);
    EXPECT_EQ(b.block(d.start[1])->capacity, 10);
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(chart_test::is_gap(b.points(d.start[1])[k])) << k;
}

TEST(PadPlotSeries, RefusesWhatWouldNotFit) {
    int16_t counts[2] = {3990, 10};
    int16_t starts[2] = {1, 0};
    // One cell in front, 2 + 2 * 3990 = 7982 for the first series and 2 + 2 * 10 = 22 for the
    // second.
    EXPECT_EQ(padded_cells(counts, 2), 1 + 7982 + 22);
    EXPECT_FALSE(pad_plot_series(plot_point_buffer(), counts, starts, 2));
    // The size is checked before anything moves, so a refusal leaves the starts as they were.
    EXPECT_EQ(starts[0], 1);
}

TEST(SeriesWriter, StopsAtItsLimitAndDropsAnEmptySeries) {
    ChartDescription d{};
    reset_chart_series(d);
    SeriesWriter w(d, 12);
    EXPECT_FALSE(w.begin(1, 6));  // 2 + 12 cells
    EXPECT_TRUE(w.full());
    SeriesWriter v(d, 12);
    ASSERT_TRUE(v.begin(4, 0));
    // Closing an empty series this way gives its cells back: the start returns to 0 and nothing
    // counts as used.
    v.end(true);
    EXPECT_EQ(d.start[3], 0);
    EXPECT_EQ(v.used(), 0);
    ASSERT_TRUE(v.begin(2, 4));
    // The limit is in cells, not in the four points announced: 2 + 2 * 5 = 12 cells hold five
    // points, and the sixth is refused.
    for (int k = 0; k < 6; ++k) v.point(0, 0);
    EXPECT_TRUE(v.full());
    v.end();
    EXPECT_EQ(d.point_count[1], 5);
}

// ---- The smoothing line ----

class Smoothing : public testing::Test {
protected:
    // The options are shared, so each test starts from the defaults and sets only its own mode.
    void SetUp() override { chart_options() = ChartOptions{}; }
    static std::vector<float> line(const std::vector<float>& values) {
        ChartResultTable& t = chart_result_table();
        // The table is sized afresh for each call. Rows count from 1, and the statistic to be
        // smoothed stands in column 1.
        t.reset(int16_t(values.size()), kResultColumns);
        for (size_t i = 0; i < values.size(); ++i) t.at(int(i) + 1, 1) = values[i];
        std::vector<float> out;
        for (int i = 1; i <= int(values.size()); ++i) out.push_back(smoothing_line(t, int(values.size()), i));
        return out;
    }
};

TEST_F(Smoothing, MovingAverageStartsAtItsSpan) {
    chart_options().smoothing_mode = kSmoothingMoving;
    chart_options().moving_average_span = 5;
    for (float v : line({1, 2, 3, 4})) EXPECT_TRUE(is_missing_real(v));
    const auto five = line({1, 2, 3, 4, 5});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(is_missing_real(five[size_t(i)])) << i;
    EXPECT_FLOAT_EQ(five[4], 3);
    // The last two windows both sum to 25, so each gives 25 / 5 = 5.
    const auto seven = line({1, 2, 3, 4, 5, 11, 2});
    EXPECT_FLOAT_EQ(seven[5], 5);  // 2 .. 11
    EXPECT_FLOAT_EQ(seven[6], 5);  // 3, 4, 5, 11, 2
}

TEST_F(Smoothing, AMovingRangeChartAveragesTheRangesItHas) {
    chart_options().smoothing_mode = kSmoothingMoving;
    chart_options().moving_average_span = 3;
    // The window counts places, the average only the values present: the third point is (2 + 4) /
    // 2 = 3, the fourth (2 + 4 + 6) / 3 = 4. The second has no full window of three places and
    // stays missing.
    const auto r = line({missing_real(), 2, 4, 6});
    EXPECT_TRUE(is_missing_real(r[1]));
    EXPECT_FLOAT_EQ(r[2], 3);
    EXPECT_FLOAT_EQ(r[3], 4);
    // A window without any value is a gap, not a point at zero.
    const auto none = line({missing_real(), missing_real(), missing_real(), 1});
    EXPECT_TRUE(is_missing_real(none[2]));
    EXPECT_FLOAT_EQ(none[3], 1);
}

TEST_F(Smoothing, EwmaSkipsAMissingStatistic) {
    chart_options().smoothing_mode = kSmoothingEwma;
    chart_options().ewma_lambda = 0.5f;
    // Mean of 2 and 6 is 4: start 0.5 * 4 + ... for a missing first value the mean itself.
    const auto r = line({missing_real(), 2, 6});
    EXPECT_TRUE(is_missing_real(r[0]));
    EXPECT_FLOAT_EQ(r[1], 3);  // 0.5 * 4 + 0.5 * 2
    EXPECT_FLOAT_EQ(r[2], 4.5f);
    // A gap yields no point but does not restart the average: the 3 of the first point carries
    // over, and the third is 0.5 * 6 + 0.5 * 3 = 4.5.
    const auto gap = line({2, missing_real(), 6});
    EXPECT_FLOAT_EQ(gap[0], 3);  // 0.5 * 2 + 0.5 * 4
    EXPECT_TRUE(is_missing_real(gap[1]));
    EXPECT_FLOAT_EQ(gap[2], 4.5f);
    // Without a single value there is no mean to start from, so the whole line stays missing.
    for (float v : line({missing_real(), missing_real()})) EXPECT_TRUE(is_missing_real(v));
}

TEST(BlankTrailingZeros, FromTheSeventhCharacterBack) {
    // Blanking goes backwards and stops at the first character that is not a zero. The decimal
    // point therefore stays, as do the zeros before it, and the text keeps its width of seven.
    const std::pair<const char*, const char*> cases[] = {
        {"12.5000", "12.5   "}, {"3.00000", "3.     "}, {"1.50000", "1.5    "}, {"10.0000", "10.    "},
        {"12.3451", "12.3451"}};
    for (const auto& [in, out] : cases) {
        char text[8] = {};
        std::memcpy(text, in, 7);
        blank_trailing_zeros(text);
        EXPECT_EQ(std::string(text, 7), out) << in;
    }
}

}  // namespace

namespace {

// The module's window stack and its point buffer: a plot that fills every cell of the
// buffer while a pop-up is open leaves the screen saved under it as it was.
class ModuleBuffers : public chart_test::ChartScreen {};

TEST_F(ModuleBuffers, APlotLeavesTheSavedScreensAlone) {
    qua::place_chart_buffers();
    const auto& pool = modlib::memory_pool();
    const uint32_t stack_low = uint32_t(pool.window_stack_base);
    const uint32_t stack_high = stack_low + uint32_t(pool.window_stack_size);
    const uint32_t cells_low = host::linear_of(qua::plot_point_buffer().cells);
    const uint32_t cells_high = cells_low + qua::kPointBufferBytes;
    // Both ranges exclude their upper end, so they may touch but not share a byte, whichever of
    // the two lies lower.
    EXPECT_TRUE(stack_high <= cells_low || cells_high <= stack_low);

    paint_background();
    const screen_test::Screen before = screen_test::screen_now();
    // The order carries the test: the push saves the screen, the clearing changes it, and the
    // buffer is filled while the saved copy is still needed. Had the two areas a byte in common,
    // the pop could bring back 0x5A in place of the screen.
    modlib::push_window(5, 10, 60, 12);
    modlib::clear_cells(8, 12, 40);
    std::memset(qua::plot_point_buffer().cells, 0x5A, qua::kPointBufferBytes);
    modlib::pop_window();
    EXPECT_EQ(screen_test::screen_now(), before);
}

}  // namespace
