// The graph file: a graph written and read back field for field, hostile files that leave
// the graph exactly as it was, the merge of plot data, and the writer's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/arena.h"
#include "host/dos_files.h"
#include "modlib/core/graph/graph_file.h"
#include "tests/host/temp_folder.h"
#include "tests/modlib/support/graph_set.h"
#include "tests/modlib/support/write_faults.h"

namespace modlib {
namespace {

using testing_support::chain_points_of;
using testing_support::GraphSet;
using testing_support::graph_bytes;
using testing_support::make_chain;
using testing_support::make_graph_set;
using testing_support::read_file;
using testing_support::write_file;

constexpr uint16_t kBuffer = 8192;
// File offsets: magic and kind, context bytes 0-25, titles, options, counts, bytes 129,
// 130-133, 134, 135, 156, the extra count.
constexpr size_t kCountsAt = 5 + 26 + 11 * 90 + 18;
constexpr size_t kExtraCountAt = kCountsAt + 4 + 1 + 4 + 3;
constexpr size_t kExtraAt = kExtraCountAt + 2;
// The same in the file of rich_graph below: two extra records, three labels, two marks.
constexpr size_t kAxesAt = kExtraAt + 40;
constexpr size_t kLabelsAt = kAxesAt + 234 + 4 * 468;
constexpr size_t kPlotsAt = kLabelsAt + 3 * 62 + 2 * 46;

FarAddress far(const void* p) { return host::far_address_of(p); }

FarAddress place_bytes(size_t n, uint8_t first) {
    auto* p = static_cast<uint8_t*>(host::place_in_data_segment(n));
    for (size_t i = 0; i < n; ++i) p[i] = uint8_t(first + i);
    return far(p);
}

void set_text(char* field, const char* text) { std::strcpy(field, text); }

// A graph that uses every part of the file: titles, options, extra records, axes with four
// tables, three labels, two marks, a plot of two blocks, a plot with a second chain and all
// optional records, and an empty plot.
GraphSet* rich_graph() {
    GraphSet* g = make_graph_set(kBuffer);
    GraphContext& c = g->context;
    auto* raw = reinterpret_cast<uint8_t*>(&c);
    for (int i = 2; i < 22; ++i) raw[i] = uint8_t(i);
    c.background_colour = 3, c.border_on = 1, c.border_size = 2, c.border_colour = 9;
    for (int t = 0; t < kTitleCount; ++t) {
        g->titles[t].side = uint8_t(t % 4);
        g->titles[t].colour = uint8_t(t);
        g->titles[t].capacity = 79;
        set_text(g->titles[t].text, ("Title " + std::to_string(t)).c_str());
    }
    g->options = OutputOptions{1, 0xFF, 10.0f, 5.0f, 80.0f, 90.0f};
    c.plot_count = 3, c.label_count = 3, c.mark_count = 2, c.zero127 = 7;
    c.figures = 3, c.style130[0] = 1, c.style130[1] = 2, c.figures_colour = 4, c.figures_size = 5;
    c.common_graph_type = kPlotNotInUse, c.zero135 = 6, c.zero156 = 8;
    c.extra_count = 2;
    c.extra_records = place_bytes(40, 100);
    AxesRecord& a = g->axes;
    for (int axis = 0; axis < 4; ++axis) {
        a.style[axis] = AxisStyle{1, uint8_t(axis), 2, 1, {0, 0}, 6, 4, 2, 1, 3, 4, uint8_t(63 + axis), 0};
        a.scaling[axis] = AxisScaling{0, kManual, -1.0f * axis, 50.0f, 10.0f};
    }
    a.further[0] = AxisScaling{1, 0, 1.0f, 1000.0f, 100.0f};
    a.control_limits = 2;
    a.reference[1] = ReferenceLine{3, 4, 5, 1, 2.5f};
    a.grid_style = 2, a.grid_colour = 3, a.grid_lines = 3;
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < kScaleSlots; ++s) {
            set_text(g->tables[t].texts[s], s < 3 ? ("T" + std::to_string(t) + "S" + std::to_string(s)).c_str() : "");
            g->tables[t].values[s] = s < 3 ? float(10 * t + s) : missing_real();
        }
    for (int i = 0; i < 3; ++i) {
        GraphLabel& l = g->labels[i];
        l.kind = uint8_t(i % 2);
        set_text(l.text, ("Label " + std::to_string(i)).c_str());
        l.data_x = 1.5f * i, l.data_y = 2.5f * i, l.x = int16_t(1000 * i), l.y = 5000;
        l.colour = 6, l.size = 2, l.position = uint8_t(i);
    }
    for (int i = 0; i < 2; ++i) {
        GraphMark& m = g->marks[i];
        m.kind = uint8_t(8 - i);
        m.start_x = 1, m.start_y = 2, m.end_x = 3, m.end_y = 4 + i;
        m.screen[0] = 100, m.style39 = 5, m.style40 = 9;
    }
    PlotRecord& p0 = g->plot(0);
    set_text(p0.legend1, "Plot A");
    set_text(p0.legend2, "0123456789");
    p0.graph_type = kLine, p0.supplied_points = 15, p0.stored_points = 15, p0.defined_points = 15;
    p0.first_block = make_chain({10, 5});
    p0.line_colour = 12, p0.bar_width = 0.5f;
    PlotRecord& p1 = g->plot(1);
    set_text(p1.legend1, "Plot B");
    p1.graph_type = kScatter, p1.supplied_points = 3, p1.stored_points = 4, p1.defined_points = 4;
    p1.first_block = make_chain({4});
    p1.second_chain = make_chain({1, 3}, 0.25f);
    p1.work_record = place_bytes(620, 1);
    p1.work_record_2 = place_bytes(620, 2);
    p1.extra_present = 1, p1.extra_data = place_bytes(4, 50);
    p1.extra_text_length = 5, p1.extra_text = place_bytes(6, 'a');
    p1.y_scale = 1;
    PlotRecord& p2 = g->plot(2);
    p2.graph_type = kPlotNotInUse;
    g->set_name("A.QRG");
    return g;
}

// The rich graph's file with the addresses in its axes and plot records cleared.
std::string without_addresses(std::string file) {
    auto clear = [&](size_t at, size_t n) { file.replace(at, n, n, '\0'); };
    clear(kAxesAt + 172, 24);
    const size_t plots[] = {kPlotsAt, kPlotsAt + 243, kPlotsAt + 243 + 1437};
    for (size_t at : plots) {
        clear(at + 34, 16);
        clear(at + 56, 4);
        clear(at + 62, 4);
    }
    return file;
}

class GraphFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
    // The graph written as a file; its bytes.
    std::string written(GraphSet& g, const std::string& name) {
        g.set_name(name);
        EXPECT_EQ(write_graph_file(g.context), 0);
        return read_file(name);
    }
    testing_support::TempFolder folder;
};

TEST_F(GraphFile, AGraphReadBackHoldsEveryFieldAndWritesTheSameFile) {
    GraphSet* source = rich_graph();
    const std::string file = written(*source, "A.QRG");
    GraphSet* g = make_graph_set(kBuffer);
    g->context.rescaled = 1;
    g->context.point_buffer_used = 999;  // what an earlier load took
    ASSERT_EQ(read_graph_file("A.QRG", g->context), 0);

    const GraphContext& c = g->context;
    EXPECT_EQ(std::memcmp(&c, &source->context, 26), 0);
    for (int t = 0; t < kTitleCount; ++t)
        EXPECT_EQ(std::memcmp(&g->titles[t], &source->titles[t], sizeof(TitleRecord)), 0) << t;
    EXPECT_EQ(std::memcmp(&g->options, &source->options, sizeof(OutputOptions)), 0);
    EXPECT_EQ(c.plot_count, 3);
    EXPECT_EQ(c.label_count, 3);
    EXPECT_EQ(c.mark_count, 2);
    EXPECT_EQ(c.zero127, 7);
    EXPECT_EQ(c.figures_size, 5);
    EXPECT_EQ(c.zero156, 8);
    EXPECT_EQ(c.rescaled, 0);
    ASSERT_EQ(c.extra_count, 2);
    EXPECT_EQ(std::memcmp(host::resolve(c.extra_records, 40), host::resolve(source->context.extra_records, 40), 40), 0);
    // The axes come whole, but the tables stay this graph's own; the fourth table read goes
    // to the driver's fourth table and is the left Y table.
    EXPECT_EQ(std::memcmp(&g->axes, &source->axes, offsetof(AxesRecord, tables)), 0);
    EXPECT_EQ(host::to_linear(g->axes.tables[0]), host::linear_of(&g->tables[0]));
    EXPECT_EQ(host::to_linear(g->axes.driver_tables[1]), host::linear_of(&g->tables[3]));
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(std::memcmp(&g->tables[t], &source->tables[t], sizeof(ScaleValueTable)), 0) << t;
    EXPECT_EQ(std::memcmp(&g->tables[3], &source->tables[0], sizeof(ScaleValueTable)), 0);
    EXPECT_EQ(std::memcmp(g->labels, source->labels, 3 * sizeof(GraphLabel)), 0);
    EXPECT_EQ(std::memcmp(g->marks, source->marks, 2 * sizeof(GraphMark)), 0);
    EXPECT_EQ(std::memcmp(&g->plot(0), &source->plot(0), offsetof(PlotRecord, first_block)), 0);
    EXPECT_EQ(g->plot(1).y_scale, 1);
    EXPECT_EQ(g->plot(0).bar_width, 0.5f);

    // Plot 0's fifteen points in one block of its own, in the point buffer.
    auto* block = host::resolve_as<PointBlock>(g->plot(0).first_block);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->used, 15);
    EXPECT_EQ(block->capacity, 15);
    EXPECT_TRUE(block->next.is_null());
    const std::vector<GraphPoint> points = chain_points_of(g->plot(0).first_block);
    ASSERT_EQ(points.size(), 15u);
    EXPECT_EQ(points[12].x, 12.0f);
    EXPECT_EQ(points[12].y, 120.0f);
    const std::vector<GraphPoint> second = chain_points_of(g->plot(1).second_chain);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[3].y, 30.25f);
    EXPECT_EQ(std::memcmp(host::resolve(g->plot(1).work_record_2, 620), host::resolve(source->plot(1).work_record_2, 620), 620), 0);
    EXPECT_EQ(std::memcmp(host::resolve(g->plot(1).extra_text, 6), "abcdef", 6), 0);
    EXPECT_TRUE(g->plot(2).first_block.is_null());

    // Taken from the start of the buffer: 128 (plot 0), 40 + 40 + 620 + 620 + 4 + 6 (plot 1),
    // 40 (extra records); the options went into the graph's own record.
    EXPECT_EQ(c.point_buffer_used, 128 + 1330 + 40);
    const uint32_t base = host::to_linear(c.point_buffer);
    for (FarAddress at : {g->plot(0).first_block, g->plot(1).work_record, c.extra_records}) {
        EXPECT_GE(host::to_linear(at), base);
        EXPECT_LT(host::to_linear(at), base + c.point_buffer_used);
    }
    // Written again, the file differs only in the addresses the records hold.
    EXPECT_TRUE(without_addresses(written(*g, "B.QRG")) == without_addresses(file));
}

// A graph of ten line plots of n points each, in chains of the given block sizes.
GraphSet* ten_plots(int n, std::initializer_list<int> blocks) {
    GraphSet* source = make_graph_set(16);
    source->context.plot_count = 10;
    for (int i = 0; i < 10; ++i) {
        PlotRecord& p = source->plot(i);
        p.graph_type = kLine;
        p.supplied_points = p.stored_points = p.defined_points = int16_t(n);
        p.first_block = make_chain(blocks);
    }
    return source;
}

TEST_F(GraphFile, AGraphOfTenPlotsOfThreeHundredPointsNeedsItsBytesOfPointBuffer) {
    written(*ten_plots(300, {100, 200}), "BIG.QRG");
    // A take must leave the used count below the size: an exact fit is no room.
    GraphSet* small = make_graph_set(10 * 2408);
    const auto before = graph_bytes(*small, 10 * 2408);
    EXPECT_EQ(read_graph_file("BIG.QRG", small->context), kGraphFileNoRoom);
    EXPECT_EQ(graph_bytes(*small, 10 * 2408), before);
    GraphSet* enough = make_graph_set(10 * 2408 + 1);
    EXPECT_EQ(read_graph_file("BIG.QRG", enough->context), 0);
    EXPECT_EQ(enough->context.point_buffer_used, 10 * 2408);
}

// The graph driver's buffer of 65,280 bytes: each load gives up what the one before took,
// so a run loads as often as it likes; a merge takes behind the load; a file too large for
// the whole buffer is refused with everything as it was, the used count among it.
TEST_F(GraphFile, EveryLoadReusesTheWholePointBuffer) {
    constexpr uint16_t kDriverBuffer = 65280;
    written(*ten_plots(300, {300}), "BIG.QRG");  // 24,080 bytes of chains
    GraphSet* g = make_graph_set(kDriverBuffer);
    for (int load = 0; load < 6; ++load) {
        ASSERT_EQ(read_graph_file("BIG.QRG", g->context), 0) << load;
        EXPECT_EQ(g->context.point_buffer_used, 24080) << load;
        EXPECT_EQ(host::to_linear(g->plot(0).first_block), host::to_linear(g->context.point_buffer));
    }
    ASSERT_EQ(merge_graph_file_data("BIG.QRG", g->context), 0);
    EXPECT_EQ(g->context.point_buffer_used, 2 * 24080);
    EXPECT_EQ(merge_graph_file_data("BIG.QRG", g->context), kGraphFileNoRoom);  // 72,240
    ASSERT_EQ(read_graph_file("BIG.QRG", g->context), 0);
    EXPECT_EQ(g->context.point_buffer_used, 24080);

    // 10 plots of 816 points: 65,360 bytes, more than the whole buffer.
    written(*ten_plots(816, {816}), "HUGE.QRG");
    const auto before = graph_bytes(*g, kDriverBuffer);
    EXPECT_EQ(read_graph_file("HUGE.QRG", g->context), kGraphFileNoRoom);
    EXPECT_TRUE(graph_bytes(*g, kDriverBuffer) == before);
    EXPECT_EQ(g->context.point_buffer_used, 24080);
}

// A graph without an output options record of its own gets one in the point buffer; the
// next load, which starts the buffer afresh, makes it again instead of writing points over it.
TEST_F(GraphFile, OptionsTakenFromThePointBufferAreMadeAgainByTheNextLoad) {
    GraphSet* source = rich_graph();
    written(*source, "A.QRG");
    GraphSet* g = make_graph_set(kBuffer);
    g->context.output_options = FarAddress{};
    for (int load = 0; load < 3; ++load) {
        ASSERT_EQ(read_graph_file("A.QRG", g->context), 0) << load;
        EXPECT_EQ(host::to_linear(g->context.output_options), host::to_linear(g->context.point_buffer)) << load;
        EXPECT_EQ(g->context.point_buffer_used, 128 + sizeof(OutputOptions) + 1330 + 40) << load;
        EXPECT_EQ(std::memcmp(host::resolve(g->context.output_options, sizeof(OutputOptions)), &source->options,
                              sizeof(OutputOptions)),
                  0);
    }
}

// Loads the bytes as a file into a graph that already holds one and checks the result and
// that the graph, records and point buffer alike, is exactly as it was.
class HostileFile : public GraphFile {
protected:
    void SetUp() override {
        GraphFile::SetUp();
        good = written(*rich_graph(), "A.QRG");
        target = make_graph_set(kBuffer);
        ASSERT_EQ(read_graph_file("A.QRG", target->context), 0);
        before = graph_bytes(*target, kBuffer);
    }
    void expect_refused(const std::string& bytes, int code, const std::string& what) {
        write_file("H.QRG", bytes);
        EXPECT_EQ(read_graph_file("H.QRG", target->context), code) << what;
        EXPECT_EQ(merge_graph_file_data("H.QRG", target->context), code) << what;
        EXPECT_TRUE(graph_bytes(*target, kBuffer) == before) << what;
    }
    std::string patched(size_t at, std::initializer_list<uint8_t> bytes) const {
        std::string s = good;
        for (uint8_t b : bytes) s[at++] = char(b);
        return s;
    }
    std::string good;
    GraphSet* target = nullptr;
    std::vector<uint8_t> before;
};

TEST_F(HostileFile, ATruncatedFileIsShortWhereverItEnds) {
    for (size_t n = 0; n < good.size(); ++n) {
        write_file("H.QRG", good.substr(0, n));
        ASSERT_EQ(read_graph_file("H.QRG", target->context), kGraphFileShort) << n;
        ASSERT_TRUE(graph_bytes(*target, kBuffer) == before) << n;
    }
    EXPECT_EQ(merge_graph_file_data("H.QRG", target->context), kGraphFileShort);
    EXPECT_TRUE(graph_bytes(*target, kBuffer) == before);
}

TEST_F(HostileFile, CountsBeyondTheirLimitsAreRefused) {
    const size_t plots_at = kPlotsAt;
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"11 plots", patched(kCountsAt, {11}), kGraphFileInvalid},
        {"13 labels", patched(kCountsAt + 1, {13}), kGraphFileInvalid},
        {"13 marks", patched(kCountsAt + 2, {13}), kGraphFileInvalid},
        {"negative extra count", patched(kExtraCountAt, {0xFF, 0xFF}), kGraphFileInvalid},
        {"extra count past the end", patched(kExtraCountAt, {0x30, 0x75}), kGraphFileShort},
        {"negative point count", patched(plots_at + 30, {0xFF, 0xFF}), kGraphFileInvalid},
        {"negative defined count", patched(plots_at + 32, {0x00, 0x80}), kGraphFileInvalid},
        {"point count past the end", patched(plots_at + 30, {0x00, 0x40}), kGraphFileShort},
    };
    ASSERT_EQ(good.substr(plots_at, 6), "Plot A");
    for (const Case& c : cases) expect_refused(c.bytes, c.code, c.what);
    // More points than the buffer holds.
    GraphSet* tight = make_graph_set(1000);
    const auto tight_before = graph_bytes(*tight, 1000);
    EXPECT_EQ(read_graph_file("A.QRG", tight->context), kGraphFileNoRoom);
    EXPECT_TRUE(graph_bytes(*tight, 1000) == tight_before);
}

TEST_F(HostileFile, WrongMagicKindTextsAndMarkersAreRefused) {
    std::string no_end_of_title = good;
    std::memset(&no_end_of_title[5 + 26 + 90 + 9], 'x', 81);
    std::string label_without_end = good;
    const size_t labels_at = kLabelsAt;
    ASSERT_EQ(good.substr(labels_at + 1, 7), "Label 0");
    std::memset(&label_without_end[labels_at + 1], 'x', 41);
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"style file magic", patched(0, {5, 5, 3, 3}), kGraphFileInvalid},
        {"another kind", patched(4, {'H'}), kGraphFileWrongKind},
        {"title without its end", no_end_of_title, kGraphFileInvalid},
        {"label without its end", label_without_end, kGraphFileInvalid},
        {"end marker", patched(good.size() - 1, {'X'}), kGraphFileInvalid},
        {"part marker", patched(good.size() - 1 - 5, {'2'}), kGraphFileInvalid},
    };
    for (const Case& c : cases) expect_refused(c.bytes, c.code, c.what);
    EXPECT_EQ(read_graph_file("NONE.QRG", target->context), kGraphFileCannotOpen);
}

// A graph of another kind in the context's own kind byte (the file's byte 6), and reals that
// cannot be placed: an infinite coordinate of a label, a mark, a point, a scale limit or
// step, a reference line, a scale value, an output option, a bar's base or width. A NaN is a
// missing value and stays readable.
TEST_F(HostileFile, AnotherKindOfGraphAndInfiniteRealsAreRefused) {
    const std::initializer_list<uint8_t> minus_infinity = {0, 0, 0x80, 0xFF};
    const std::initializer_list<uint8_t> infinity = {0, 0, 0x80, 0x7F};
    const size_t options_at = kCountsAt - sizeof(OutputOptions);
    const size_t marks_at = kLabelsAt + 3 * 62;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"the context's kind", patched(6, {'X'})},
        {"a label's x", patched(kLabelsAt + 42, minus_infinity)},
        {"a label's y", patched(kLabelsAt + 62 + 46, infinity)},
        {"a mark's end", patched(marks_at + 46 + 14, minus_infinity)},
        {"a point's x", patched(kPlotsAt + 118, minus_infinity)},
        {"a point's y", patched(kPlotsAt + 118 + 14 * 8 + 4, infinity)},
        {"a scale's minimum", patched(kAxesAt + 60 + 2, minus_infinity)},
        {"a scale's step", patched(kAxesAt + 60 + 14 + 10, infinity)},
        {"a kept manual scale", patched(kAxesAt + 116 + 6, infinity)},
        {"a reference line", patched(kAxesAt + 198 + 8 + 4, minus_infinity)},
        {"a scale value", patched(kAxesAt + 234 + 468 + 324, infinity)},
        {"an output option", patched(options_at + 6, minus_infinity)},
        {"a bar's width", patched(kPlotsAt + 94, infinity)},
    };
    ASSERT_EQ(good.substr(kLabelsAt + 1, 7), "Label 0");
    ASSERT_EQ(good[6], 'G');
    for (const Case& c : cases) expect_refused(c.bytes, kGraphFileInvalid, c.what);
    // A missing label coordinate loads.
    write_file("H.QRG", patched(kLabelsAt + 42, {0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(read_graph_file("H.QRG", target->context), 0);
}

// What the reader refuses the writer never writes: a label at minus infinity is a failed
// write, and the old file stays.
TEST_F(GraphFile, TheWriterRefusesAnInfiniteReal) {
    GraphSet* g = rich_graph();
    write_file("A.QRG", "old");
    g->labels[2].data_x = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed);
    g->labels[2].data_x = 0;
    g->plot(0).first_block = make_chain({15}, std::numeric_limits<float>::infinity());
    EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed);
    EXPECT_EQ(read_file("A.QRG"), "old");
}

// A failing disk once the new file is made is a failed write (601), never "cannot create"
// (600): a full disk, a failed commit, a failed close. The old file stays, nothing else is left.
TEST_F(GraphFile, AFailingDiskIsAFailedWriteAndLeavesTheOldFile) {
    GraphSet* g = rich_graph();
    g->set_name("A.QRG");
    for (const testing_support::DiskFault& f : testing_support::disk_faults(1000, "/~q")) {
        write_file("A.QRG", "old");
        {
            const auto fault = f.begin();
            EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed) << f.what;
        }
        EXPECT_EQ(read_file("A.QRG"), "old") << f.what;
        EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"A.QRG"}) << f.what;
    }
}

TEST_F(HostileFile, AddressesInTheFileAreNeverUsed) {
    // Every address in the file's axes and plot records pointed at the graph's own titles.
    std::string bytes = good;
    GraphSet* g = make_graph_set(kBuffer);
    const FarAddress aim = far(&g->titles[0]);
    auto put_address = [&](size_t at) { std::memcpy(&bytes[at], &aim, 4); };
    for (int t = 0; t < 6; ++t) put_address(kAxesAt + 172 + 4 * t);
    const size_t plot1_at = kPlotsAt + 118 + 15 * 8 + 5;
    for (size_t plot_at : {kPlotsAt, plot1_at})
        for (int offset : {34, 38, 42, 46, 56, 62}) put_address(plot_at + size_t(offset));
    write_file("H.QRG", bytes);
    ASSERT_EQ(read_graph_file("H.QRG", g->context), 0);
    EXPECT_EQ(std::string(g->titles[0].text), "Title 0");
    EXPECT_EQ(host::to_linear(g->axes.tables[0]), host::linear_of(&g->tables[0]));
    const uint32_t low = host::to_linear(g->context.point_buffer), high = low + kBuffer;
    for (int i : {0, 1}) {
        const PlotRecord& p = g->plot(i);
        for (FarAddress at : {p.first_block, p.second_chain, p.work_record, p.work_record_2, p.extra_data,
                              p.extra_text}) {
            if (at.is_null()) continue;
            EXPECT_GE(host::to_linear(at), low) << i;
            EXPECT_LT(host::to_linear(at), high) << i;
        }
    }
    EXPECT_TRUE(g->plot(0).second_chain.is_null());
    EXPECT_EQ(chain_points_of(g->plot(0).first_block).size(), 15u);
}

TEST_F(GraphFile, AMergeTakesOnlyThePointsOfThePlots) {
    written(*rich_graph(), "A.QRG");
    GraphSet* target = make_graph_set(kBuffer);
    ASSERT_EQ(read_graph_file("A.QRG", target->context), 0);
    GraphSet* other = make_graph_set(16);
    other->context.plot_count = 2;
    // Plot 0 of the other file has a second chain and optional records, so that plot 1's
    // points are found only by a reader that keeps in step.
    PlotRecord& o0 = other->plot(0);
    o0.supplied_points = o0.stored_points = o0.defined_points = 20;
    o0.first_block = make_chain({20}, 0.5f);
    o0.second_chain = make_chain({20});
    o0.work_record = place_bytes(620, 9);
    o0.extra_text_length = 2, o0.extra_text = place_bytes(3, 'x');
    PlotRecord& o1 = other->plot(1);
    o1.supplied_points = 2, o1.stored_points = o1.defined_points = 3;
    o1.first_block = make_chain({3}, 0.75f);
    set_text(other->titles[0].text, "Other");
    written(*other, "O.QRG");

    const GraphLabel label = target->labels[0];
    const AxesRecord axes = target->axes;
    const PlotRecord plot1 = target->plot(1);
    target->context.rescaled = 1;
    ASSERT_EQ(merge_graph_file_data("O.QRG", target->context), 0);
    EXPECT_EQ(target->context.rescaled, 0);
    EXPECT_EQ(std::string(target->titles[0].text), "Title 0");
    EXPECT_EQ(std::memcmp(&target->labels[0], &label, sizeof label), 0);
    EXPECT_EQ(std::memcmp(&target->axes, &axes, sizeof axes), 0);
    const PlotRecord& p0 = target->plot(0);
    EXPECT_EQ(p0.stored_points, 20);
    EXPECT_EQ(p0.defined_points, 20);
    EXPECT_EQ(p0.supplied_points, 20);
    EXPECT_EQ(std::string(p0.legend1), "Plot A");
    std::vector<GraphPoint> points = chain_points_of(p0.first_block);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points[19].y, 190.5f);
    const PlotRecord& p1 = target->plot(1);
    EXPECT_EQ(p1.supplied_points, 2);
    EXPECT_EQ(p1.stored_points, 3);
    points = chain_points_of(p1.first_block);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].y, 20.75f);
    // Its other fields stay, the second chain and the work records among them.
    EXPECT_EQ(std::memcmp(&p1.second_chain, &plot1.second_chain, 4), 0);
    EXPECT_EQ(std::memcmp(&p1.work_record, &plot1.work_record, 4), 0);
    EXPECT_EQ(std::string(p1.legend1), "Plot B");
}

TEST_F(GraphFile, AMergeStopsAtTheFewerPlots) {
    GraphSet* target = make_graph_set(kBuffer);
    target->context.plot_count = 1;
    GraphSet* other = make_graph_set(16);
    other->context.plot_count = 2;
    for (int i = 0; i < 2; ++i) {
        other->plot(i).stored_points = other->plot(i).defined_points = 2;
        other->plot(i).first_block = make_chain({2});
    }
    written(*other, "O.QRG");
    ASSERT_EQ(merge_graph_file_data("O.QRG", target->context), 0);
    EXPECT_EQ(target->plot(0).stored_points, 2);
    EXPECT_EQ(target->plot(1).stored_points, 0);
    EXPECT_TRUE(target->plot(1).first_block.is_null());
    EXPECT_EQ(target->context.point_buffer_used, 24);
}

TEST_F(GraphFile, TheWriterRefusesWhatCouldNotBeReadAndLeavesTheOldFile) {
    GraphSet* g = rich_graph();
    write_file("A.QRG", "old");
    g->plot(1).stored_points = 5;  // its chain and its second chain hold 4
    EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed);
    g->plot(1).stored_points = 4;
    g->plot(1).second_chain = make_chain({3});
    EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed);
    g->plot(1).second_chain = FarAddress{};
    g->context.label_count = 13;
    EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed);
    g->context.label_count = 3;
    std::memset(g->labels[1].text, 'x', sizeof g->labels[1].text);
    EXPECT_EQ(write_graph_file(g->context), kGraphFileWriteFailed);
    EXPECT_EQ(read_file("A.QRG"), "old");
    EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"A.QRG"});
}

TEST_F(GraphFile, ANameThatCannotBeWrittenIsCannotCreate) {
    GraphSet* g = rich_graph();
    std::memset(g->name, 'N', sizeof g->name);  // no end within its 22 bytes
    EXPECT_EQ(write_graph_file(g->context), kGraphFileCannotCreate);
    g->set_name("NODIR\\A.QRG");
    EXPECT_EQ(write_graph_file(g->context), kGraphFileCannotCreate);
    write_file("RO.QRG", "old");
    ASSERT_EQ(host::dos_set_attributes("RO.QRG", host::kAttrReadOnly), 0);
    g->set_name("RO.QRG");
    EXPECT_EQ(write_graph_file(g->context), kGraphFileCannotCreate);
    EXPECT_EQ(read_file("RO.QRG"), "old");
    EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"RO.QRG"});
}

TEST_F(GraphFile, AWriteReplacesTheOldFileWhole) {
    GraphSet* g = rich_graph();
    write_file("a.qrg", std::string(10000, 'o'));
    g->set_name("A.QRG");
    ASSERT_EQ(write_graph_file(g->context), 0);
    const std::string bytes = read_file("a.qrg");
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x05\x04\x03\x06G", 5));
    EXPECT_LT(bytes.size(), 10000u);
    EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"a.qrg"});
}

}  // namespace
}  // namespace modlib
