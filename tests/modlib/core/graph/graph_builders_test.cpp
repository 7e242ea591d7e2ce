// The description builders: the reset that keeps the style bytes, plot records and their
// point blocks, titles, axes and the axis labels.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "host/far_address.h"
#include "host/whole_file.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/graph_file.h"
#include "modlib/core/graph/graph_store.h"
#include "tests/host/temp_folder.h"

namespace modlib {
namespace {

bool all_bytes_ff(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0xFF) return false;
    return true;
}

std::set<int> byte_ranges(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> bytes;
    for (auto [first, last] : ranges)
        for (int i = first; i <= last; ++i) bytes.insert(i);
    return bytes;
}

class Builders : public ::testing::Test {
protected:
    void SetUp() override {
        store = graph_store();
        ASSERT_NE(store, nullptr);
    }
    GraphStore* store = nullptr;
};

// Words worked out by hand from the kept byte lists.
TEST(KeepMasks, WordsOfTheKeptBytes) {
    const uint32_t context[10] = {0xC3C00002u, 0x00000003u, 0x02000000u, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(kContextKeepMask[size_t(i)], context[i]) << i;
    const uint32_t axes[8] = {0xF3FFCF7Fu, 0x0F3DFCF7u, 0, 0, 0, 0, 0, 0x00000380u};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(kAxesKeepMask[size_t(i)], axes[i]) << i;
    const uint32_t plot[4] = {0, 0x00700000u, 0x007F77F8u, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kPlotKeepMask[size_t(i)], plot[i]) << i;
}

TEST(KeepMasks, ClearUnmaskedBytesStopsAtTheLength) {
    uint8_t bytes[8];
    std::memset(bytes, 0x77, sizeof bytes);
    const uint32_t mask[1] = {0x5u};  // keep bytes 0 and 2
    clear_unmasked_bytes(mask, 6, bytes);
    const uint8_t expected[8] = {0x77, 0, 0x77, 0, 0, 0, 0x77, 0x77};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);
}

TEST_F(Builders, ResetKeepsOnlyTheStyleBytes) {
    std::memset(static_cast<void*>(&store->context), 0xAB, sizeof(GraphContext));
    std::memset(static_cast<void*>(&store->axes), 0xCD, sizeof(AxesRecord));
    std::memset(static_cast<void*>(&store->plot_template), 0xEF, sizeof(PlotRecord));
    reset_graph_description();

    const std::set<int> context_kept = byte_ranges({{1, 1}, {22, 25}, {30, 33}, {89, 89}});
    const auto* c = reinterpret_cast<const uint8_t*>(&store->context);
    for (int i = 0; i < 312; ++i)
        EXPECT_EQ(c[i], context_kept.count(i) ? 0xAB : 0) << "context byte " << i;

    const std::set<int> axes_kept = byte_ranges({{0, 6}, {8, 11}, {14, 25}, {28, 34}, {36, 39},
                                                 {42, 48}, {50, 53}, {56, 59}, {231, 233}});
    const auto* a = reinterpret_cast<const uint8_t*>(&store->axes);
    for (int i = 0; i < 234; ++i)
        EXPECT_EQ(a[i], axes_kept.count(i) ? 0xCD : 0) << "axes byte " << i;

    const std::set<int> plot_kept = byte_ranges({{52, 54}, {67, 74}, {76, 78}, {80, 86}});
    const auto* p = reinterpret_cast<const uint8_t*>(&store->plot_template);
    for (int i = 0; i < 118; ++i) {
        int expected = i == 27 ? kPlotNotInUse : plot_kept.count(i) ? 0xEF : 0;
        EXPECT_EQ(p[i], expected) << "template byte " << i;
    }
}

TEST_F(Builders, InitPlotRecordKeepsStyleAndGivesTenMissingPoints) {
    PlotRecord& plot = store->plots[2];
    std::memset(static_cast<void*>(&plot), 0x5A, sizeof plot);
    ASSERT_TRUE(init_plot_record(3));

    EXPECT_EQ(plot.graph_type, kPlotNotInUse);
    EXPECT_EQ(plot.supplied_points, 0);
    EXPECT_EQ(plot.stored_points, 10);
    EXPECT_EQ(plot.defined_points, 10);
    EXPECT_EQ(plot.line_colour, 0x5A);
    EXPECT_EQ(plot.fill_colour, 0x5A);
    EXPECT_EQ(plot.fit_colour, 0x5A);
    EXPECT_EQ(plot.figures, 0x5A);
    EXPECT_EQ(plot.option75, 0);
    EXPECT_EQ(plot.drawn_as, 0);
    EXPECT_EQ(plot.legend1[0], 0);
    EXPECT_TRUE(plot.second_chain.is_null());

    EXPECT_EQ(host::resolve_as<PlotRecord>(store->context.plots[2]), &plot);
    auto* block = host::resolve_as<StaticPointBlock>(plot.first_block);
    ASSERT_EQ(block, &store->point_blocks[2]);
    EXPECT_TRUE(block->head.next.is_null());
    EXPECT_EQ(block->head.used, 10);
    EXPECT_EQ(block->head.capacity, 10);
    EXPECT_TRUE(all_bytes_ff(block->points, 80));
}

TEST_F(Builders, PointChainOfAPlotCountsItsStoredPoints) {
    for (int n = 1; n <= 10; ++n) ASSERT_TRUE(init_plot_record(n));
    for (int n = 0; n < 10; ++n) {
        auto* plot = host::resolve_as<PlotRecord>(store->context.plots[n]);
        ASSERT_NE(plot, nullptr);
        int points = 0, blocks = 0;
        for (FarAddress a = plot->first_block; !a.is_null() && blocks < 100; ++blocks) {
            auto* head = host::resolve_as<PointBlock>(a);
            ASSERT_NE(head, nullptr);
            points += head->used;
            a = head->next;
        }
        EXPECT_EQ(blocks, 1) << n;
        EXPECT_EQ(points, plot->stored_points) << n;
    }
    EXPECT_TRUE(store->context.plots[10].is_null());
    EXPECT_TRUE(store->context.plots[11].is_null());
}

TEST_F(Builders, InitPlotRecordRefusesSlotsOutsideOneToTen) {
    for (int n : {0, 11, -1}) EXPECT_FALSE(init_plot_record(n)) << n;
    for (int i = 0; i < kPlotSlots; ++i) EXPECT_TRUE(store->context.plots[i].is_null());
}

TEST_F(Builders, CopyTitleText) {
    struct Case {
        const char* text;
        int length;
        const char* result;
    };
    const Case cases[] = {
        {"Yield   ", 8, "Yield"},
        {"  Yield ", 8, "  Yield"},
        {"        ", 8, "old"},   // blanks leave the title as it was
        {"\0abc", 4, "old"},      // a leading NUL too
        {"AB\0\0", 4, "AB"},
        {"ABCDEF", 3, "ABC"},
    };
    for (const Case& c : cases) {
        TitleRecord title{};
        std::strcpy(title.text, "old");
        copy_title_text(c.text, c.length, title);
        EXPECT_STREQ(title.text, c.result) << c.text;
    }
}

TEST_F(Builders, CopyTitleTextKeepsTheTextWithinItsField) {
    std::string long_text(100, 'x');
    TitleRecord title{};
    std::memset(static_cast<void*>(&title), 0x11, sizeof title);
    copy_title_text(long_text.c_str(), 100, title);
    EXPECT_EQ(std::string(title.text), std::string(80, 'x'));
    EXPECT_EQ(title.text[80], '\0');
}

TEST_F(Builders, MarkPointsMissingByBits) {
    float reals[6] = {1, 2, 3, 4, 5, 6};
    mark_points_missing(reals, 4);
    EXPECT_TRUE(all_bytes_ff(reals, 16));
    EXPECT_EQ(reals[4], 5.0f);
    EXPECT_EQ(reals[5], 6.0f);
}

GraphDescriptionTexts sample_texts() {
    static const std::string line1 = std::string("Main effects") + std::string(50, ' ');
    static const std::string line2(62, ' ');
    static const std::string line3 = std::string("Response: YIELD") + std::string(47, ' ');
    return GraphDescriptionTexts{{line1.c_str(), line2.c_str(), line3.c_str()}, "Effect  ", 8,
                                 "Factor  ", 8};
}

TEST_F(Builders, InitGraphDescriptionTitles) {
    std::strcpy(store->titles[1].text, "stale");
    FarAddress colours{0x10, 0x2000};
    init_graph_description(sample_texts(), colours);
    GraphContext& c = store->context;
    EXPECT_EQ(c.colours.segment, 0x2000);
    EXPECT_EQ(c.colours.offset, 0x10);
    for (int i = 0; i < kTitleCount; ++i) {
        EXPECT_EQ(host::resolve_as<TitleRecord>(c.titles[i]), &store->titles[i]) << i;
        EXPECT_EQ(store->titles[i].one, 1) << i;
        EXPECT_EQ(store->titles[i].capacity, 79) << i;
        EXPECT_EQ(store->titles[i].zero8, 0) << i;
    }
    EXPECT_STREQ(store->titles[0].text, "Main effects");
    EXPECT_STREQ(store->titles[1].text, "");  // a blank line empties the title
    EXPECT_STREQ(store->titles[2].text, "Response: YIELD");
    EXPECT_STREQ(store->titles[5].text, "Factor");
    EXPECT_STREQ(store->titles[7].text, "Effect");
    for (int i : {3, 4, 6, 8, 9, 10}) EXPECT_STREQ(store->titles[i].text, "") << i;
}

// The style bytes start unset, so that the default style the utility merges into a module's
// first chart gives it its colours (zeros would draw titles and axes black on black); what
// the builders set stays.
TEST_F(Builders, AFirstChartTakesTheDefaultStyleWhereTheBuildersLeaveItOpen) {
    init_graph_description(sample_texts(), FarAddress{0x10, 0x2000});
    for (int n = 1; n <= kPlotCount; ++n) ASSERT_TRUE(init_plot_record(n));
    init_graph_context(store->context, 3);
    EXPECT_EQ(store->titles[0].colour, 0xFF);
    EXPECT_EQ(store->axes.style[kLeftY].colour, 0xFF);
    EXPECT_EQ(store->plots[0].line_colour, 0xFF);
    testing_support::TempFolder folder;
    const std::string style = folder.path() + "/config.gra";
    ASSERT_EQ(host::write_whole_file(style.c_str(),
                                     std::string(reinterpret_cast<const char*>(default_graph_config_bytes()), 440)),
              0);
    ASSERT_EQ(load_graph_config(style.c_str(), store->context), 0);
    for (int i = 0; i < kTitleCount; ++i) {
        EXPECT_EQ(store->titles[i].colour, 6) << i;  // the default style's title colour
        EXPECT_EQ(store->titles[i].one, 1) << i;     // set by the builders, kept
    }
    EXPECT_NE(store->axes.style[kLeftY].colour, 0xFF);
    EXPECT_NE(store->plots[0].line_colour, 0xFF);
}

TEST_F(Builders, InitGraphDescriptionAxesAndTables) {
    store->axes.style[kLeftY].major_ticks = kTicksCrossed;
    std::memset(store->tables[1].texts, 'q', sizeof store->tables[1].texts);
    init_graph_description(sample_texts(), FarAddress{});
    const AxesRecord& axes = store->axes;
    EXPECT_EQ(host::resolve_as<AxesRecord>(store->context.axes), &store->axes);
    EXPECT_EQ(axes.grid_lines, kGridLeftY);
    EXPECT_EQ(axes.grid_style, 2);
    for (int axis : {kLeftY, kLowerX}) {
        EXPECT_EQ(axes.style[axis].scale_values, kValuesNumeric) << axis;
        EXPECT_EQ(axes.style[axis].major_ticks, kTicksInside) << axis;
        EXPECT_EQ(axes.style[axis].minor_ticks, kTicksInside) << axis;
    }
    for (int axis : {kRightY, kTopX}) {
        EXPECT_EQ(axes.style[axis].scale_values, kValuesOff) << axis;
        EXPECT_EQ(axes.style[axis].major_ticks, kTicksInside) << axis;
        EXPECT_EQ(axes.style[axis].minor_ticks, kTicksInside) << axis;
    }
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(host::resolve_as<ScaleValueTable>(axes.tables[t]), &store->tables[t]) << t;
        for (int slot = 0; slot < kScaleSlots; ++slot) {
            EXPECT_EQ(std::memcmp(store->tables[t].texts[slot], "\0        ", 9), 0) << slot;
            EXPECT_TRUE(is_missing_real(store->tables[t].values[slot])) << slot;
        }
    }
    EXPECT_EQ(host::resolve_as<ScaleValueTable>(axes.tables[kTopX]), &store->tables[kLowerX]);
}

TEST_F(Builders, SecondFormLeavesRightAndTopAxesAlone) {
    store->axes.style[kRightY].scale_values = kValuesText;
    store->axes.style[kRightY].major_ticks = kTicksCrossed;
    store->axes.style[kTopX].minor_ticks = kTicksOutside;
    init_graph_description_2(sample_texts(), FarAddress{});
    EXPECT_EQ(store->axes.style[kRightY].scale_values, kValuesText);
    EXPECT_EQ(store->axes.style[kRightY].major_ticks, kTicksCrossed);
    EXPECT_EQ(store->axes.style[kTopX].minor_ticks, kTicksOutside);
    EXPECT_EQ(store->axes.style[kLeftY].scale_values, kValuesNumeric);
}

class ScaleLabels : public Builders {
protected:
    void SetUp() override {
        Builders::SetUp();
        init_graph_description(sample_texts(), FarAddress{});
    }
    const ScaleValueTable& lower() { return store->tables[kLowerX]; }
};

TEST_F(ScaleLabels, BlanksRemovedOrKept) {
    ASSERT_TRUE(add_scale_label(1.0f, " A B    "));
    EXPECT_EQ(std::memcmp(lower().texts[0], "AB\0", 3), 0);
    EXPECT_EQ(lower().values[0], 1.0f);
    ASSERT_TRUE(add_scale_label_2(2.0f, " A B    "));
    EXPECT_EQ(std::memcmp(lower().texts[1], " A B\0", 5), 0);
    EXPECT_EQ(lower().values[1], 2.0f);
    EXPECT_EQ(store->axes.style[kLowerX].scale_values, kValuesText);
    EXPECT_EQ(store->axes.style[kLowerX].major_ticks, kTicksInside);
}

TEST_F(ScaleLabels, MinorTicksFollowTheLowerXStep) {
    struct Case {
        float step;
        uint8_t minor;
    };
    for (Case c : {Case{2.0f, kTicksInside}, Case{1.0f, kTicksOff}, Case{0.5f, kTicksOff}}) {
        store->axes.scaling[kLowerX].step = c.step;
        add_scale_label(0.0f, "x       ");
        EXPECT_EQ(store->axes.style[kLowerX].minor_ticks, c.minor) << c.step;
    }
    store->axes.scaling[kLowerX].step = 2.0f;
    add_scale_label_2(0.0f, "x       ");
    EXPECT_EQ(store->axes.style[kLowerX].minor_ticks, kTicksOff);
}

TEST_F(ScaleLabels, ZeroValueIsAUsedSlotAndTheThirtySeventhIsDropped) {
    ASSERT_TRUE(add_scale_label(0.0f, "zero    "));
    EXPECT_EQ(first_empty_scale_slot(lower()), 1);
    for (int i = 1; i < 36; ++i) ASSERT_TRUE(add_scale_label(float(i), "L       ")) << i;
    EXPECT_EQ(first_empty_scale_slot(lower()), -1);
    ScaleValueTable before = lower();
    EXPECT_FALSE(add_scale_label(99.0f, "extra   "));
    EXPECT_EQ(std::memcmp(&before, &lower(), sizeof before), 0);
    EXPECT_EQ(lower().values[35], 35.0f);
}

TEST_F(ScaleLabels, AFreedSlotTakesTheNextLabel) {
    for (int i = 0; i < 3; ++i) add_scale_label(float(i), "L       ");
    store->tables[kLowerX].values[1] = missing_real();
    add_scale_label(7.0f, "seven   ");
    EXPECT_STREQ(lower().texts[1], "seven");
    EXPECT_EQ(lower().values[1], 7.0f);
}

TEST_F(ScaleLabels, AxisValueLabelGoesToTheRightAxis) {
    ASSERT_TRUE(add_axis_value_label(0.5f, "50%     "));
    const AxisStyle& right = store->axes.style[kRightY];
    EXPECT_EQ(right.drawn, 1);
    EXPECT_EQ(right.scale_values, kValuesText);
    EXPECT_STREQ(store->tables[kRightY].texts[0], "50%");
    EXPECT_EQ(store->tables[kRightY].values[0], 0.5f);
    EXPECT_EQ(first_empty_scale_slot(lower()), 0);
}

TEST(PointBlocks, FewPointsAreCopiedAndPaddedWithMissingPoints) {
    StaticPointBlock source{};
    source.head.used = 4;
    source.head.capacity = 4;
    for (int i = 0; i < 4; ++i) source.points[i] = GraphPoint{float(i), float(10 * i)};
    StaticPointBlock buffer{};
    GraphPoint* out = fill_point_block(source.head, source.points, buffer);
    ASSERT_EQ(out, buffer.points);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].x, float(i));
        EXPECT_EQ(out[i].y, float(10 * i));
    }
    EXPECT_TRUE(all_bytes_ff(&out[4], 6 * 8));
    EXPECT_EQ(source.head.used, 10);
    EXPECT_EQ(source.head.capacity, 10);
    EXPECT_EQ(buffer.head.used, 10);
    EXPECT_EQ(buffer.head.capacity, 10);
}

TEST(PointBlocks, TenOrMorePointsAreUsedWhereTheyAre) {
    GraphPoint points[12] = {};
    PointBlock head{FarAddress{}, 12, 12};
    StaticPointBlock buffer{};
    EXPECT_EQ(fill_point_block(head, points, buffer), points);
    EXPECT_EQ(head.used, 12);
    EXPECT_EQ(head.capacity, 12);
    EXPECT_EQ(buffer.head.used, 0);
}

TEST(PointBlocks, NegativeCountGivesTenMissingPoints) {
    GraphPoint points[1] = {{1, 1}};
    PointBlock head{FarAddress{}, -5, 0};
    StaticPointBlock buffer{};
    GraphPoint* out = fill_point_block(head, points, buffer);
    EXPECT_TRUE(all_bytes_ff(out, 80));
    EXPECT_EQ(head.used, 10);
}

TEST(PlotStyle, DefaultsAreOneTenThree) {
    EXPECT_EQ(init_plot_style_defaults(), 0);
    EXPECT_EQ(plot_style_defaults().colours[0], 1);
    EXPECT_EQ(plot_style_defaults().colours[1], 10);
    EXPECT_EQ(plot_style_defaults().colours[2], 3);
}

TEST(PlotLegend, BlanksThenTheTextsCutToTheWidth) {
    struct Case {
        int width;
        const char* first;
        const char* second;
        const char* line1;  // the 11 bytes, NUL written as '|'
        const char* line2;
    };
    const Case cases[] = {
        {10, "Interact.", "Effects", "Interact. |", "Effects   |"},
        {10, "", "", "          |", "          |"},
        {8, "Normal", "Expected", "Normal  |  ", "Expected|  "},
        {8, "Main Effects", "", "Main Eff|  ", "        |  "},
    };
    for (const Case& c : cases) {
        PlotRecord plot{};
        set_plot_legend(plot, c.first, c.second, c.width);
        std::string line1(plot.legend1, sizeof plot.legend1), line2(plot.legend2, sizeof plot.legend2);
        for (std::string* line : {&line1, &line2})
            for (char& ch : *line)
                if (ch == '\0') ch = '|';
        EXPECT_EQ(line1, c.line1) << c.first;
        EXPECT_EQ(line2, c.line2) << c.second;
    }
}

}  // namespace
}  // namespace modlib
