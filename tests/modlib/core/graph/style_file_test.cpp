// The style file: the built-in "config.gra" against bytes laid out by hand, its writer, and
// the reader in both ways (values not set, all values) following the file's own plot count.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "modlib/core/graph/graph_file.h"
#include "tests/host/temp_folder.h"
#include "tests/modlib/support/graph_set.h"
#include "tests/modlib/support/write_faults.h"

namespace modlib {
namespace {

using testing_support::GraphSet;
using testing_support::graph_bytes;
using testing_support::make_graph_set;
using testing_support::read_file;
using testing_support::write_file;

constexpr uint16_t kBuffer = 64;

// The default style as its layout table gives it, byte by byte.
std::vector<uint8_t> hand_laid_default() {
    std::vector<uint8_t> b = {5, 5, 3, 3, 'G', 0, 0, 0, 1, 0, 0, 6, 4};
    const uint8_t sides[11] = {3, 3, 3, 3, 3, 1, 1, 0, 0, 2, 2};
    for (uint8_t side : sides) b.insert(b.end(), {0, side, 1, 0, 0, 6, 4});
    // Orientation 0, spare FF, then 0.0, 5.0, 100.0, 100.0 as IEEE singles.
    b.insert(b.end(), {0, 0xFF, 0, 0, 0, 0, 0, 0, 0xA0, 0x40, 0, 0, 0xC8, 0x42, 0, 0, 0xC8, 0x42});
    b.insert(b.end(), {0, 0, 0, 0});
    for (int group = 0; group < 4; ++group) b.insert(b.end(), {1, 3, 0, 6, 4, 2, 2, 0});
    b.insert(b.end(), {2, 3, 0, 0, 10});
    const uint8_t c[10] = {12, 5, 15, 1, 13, 14, 11, 7, 2, 10};
    const uint8_t c2[10] = {10, 12, 5, 15, 1, 13, 14, 11, 7, 2};
    const uint8_t c3[10] = {15, 1, 13, 14, 11, 7, 2, 10, 12, 5};
    const uint8_t p[10] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4};
    const uint8_t q[10] = {3, 4, 5, 6, 7, 0, 1, 2, 3, 4};
    for (int i = 0; i < 10; ++i) {
        b.insert(b.end(), {0, 0, 6, 0, 0, c[i], 0, 0, 0, 0, 0, 6, 4});
        b.insert(b.end(), {p[i], c2[i], 0, 0, q[i], c2[i], 0, 0, 0, c2[i], 0, 0, 0, c3[i], 0, 0});
    }
    b.push_back('0');
    return b;
}

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string default_text() {
    return std::string(default_graph_config_bytes(), default_graph_config_bytes() + kDefaultStyleBytes);
}

std::string patched(std::string bytes, size_t at, std::initializer_list<uint8_t> with) {
    for (uint8_t b : with) bytes[at++] = char(b);
    return bytes;
}

GraphSet* graph_with_plots(int plots) {
    GraphSet* g = make_graph_set(kBuffer);
    g->context.plot_count = uint8_t(plots);
    return g;
}

class StyleFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
    testing_support::TempFolder folder;
};

TEST_F(StyleFile, TheBuiltInDefaultIsTheLaidOutBytes) {
    const std::vector<uint8_t> expected = hand_laid_default();
    ASSERT_EQ(expected.size(), 440u);
    EXPECT_EQ(default_text(), as_text(expected));
    ASSERT_EQ(write_default_graph_config(), 0);
    EXPECT_EQ(read_file("config.gra"), as_text(expected));
    EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"config.gra"});
}

TEST_F(StyleFile, ADefaultThatCannotBeWrittenIsDiskFull) {
    std::filesystem::create_directory("config.gra");
    EXPECT_EQ(write_default_graph_config(), kStyleDiskFull);
    EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"config.gra"});
}

TEST_F(StyleFile, WrittenFromTheDefaultItIsTheDefaultAgain) {
    write_file("config.gra", default_text());
    GraphSet* g = graph_with_plots(10);
    ASSERT_EQ(load_graph_config("config.gra", g->context, StyleMerge::kReplace), 0);
    ASSERT_EQ(write_style_file("again.gra", g->context), 0);
    EXPECT_EQ(read_file("again.gra"), default_text());
}

TEST_F(StyleFile, UnsetValuesTakeTheStyleAndSetOnesStay) {
    write_file("config.gra", default_text());
    GraphSet* g = graph_with_plots(10);
    g->context.background_colour = 0xFF;
    g->context.border_colour = 7;
    g->titles[0].side = 2;
    g->titles[1].side = 0xFF;
    std::memset(&g->options, 0xFF, sizeof g->options);
    g->plot(9).line2_colour = 0xFF;
    g->plot(8).line2_colour = 3;
    ASSERT_EQ(load_graph_config("config.gra", g->context), 0);
    EXPECT_EQ(g->context.background_colour, 0);
    EXPECT_EQ(g->context.border_colour, 7);
    EXPECT_EQ(g->titles[0].side, 2);
    EXPECT_EQ(g->titles[1].side, 3);
    EXPECT_EQ(g->options.orientation, 0);
    EXPECT_EQ(g->options.spare, 0xFF);
    EXPECT_EQ(g->options.left_margin, 0.0f);
    EXPECT_EQ(g->options.top_margin, 5.0f);
    EXPECT_EQ(g->options.width, 100.0f);
    EXPECT_EQ(g->options.height, 100.0f);
    EXPECT_EQ(g->plot(9).line2_colour, 5);
    EXPECT_EQ(g->plot(8).line2_colour, 3);
    // The orientation always comes from the style; set reals and the spare byte stay.
    g->options = OutputOptions{1, 7, 10.0f, 20.0f, 30.0f, 40.0f};
    ASSERT_EQ(load_graph_config("config.gra", g->context), 0);
    EXPECT_EQ(g->options.orientation, 0);
    EXPECT_EQ(g->options.spare, 7);
    EXPECT_EQ(g->options.top_margin, 20.0f);
}

TEST_F(StyleFile, RetrievingReplacesEveryValue) {
    write_file("config.gra", default_text());
    GraphSet* g = graph_with_plots(10);
    g->titles[0].side = 2;
    g->options = OutputOptions{1, 7, 10.0f, 20.0f, 30.0f, 40.0f};
    g->axes.style[kRightY].value_format = 63;
    ASSERT_EQ(load_graph_config("config.gra", g->context, StyleMerge::kReplace), 0);
    EXPECT_EQ(g->titles[0].side, 3);
    EXPECT_EQ(g->options.spare, 0xFF);
    EXPECT_EQ(g->options.top_margin, 5.0f);
    EXPECT_EQ(g->axes.style[kRightY].value_format, 0);
    EXPECT_EQ(g->axes.style[kRightY].values_colour, 6);
    EXPECT_EQ(g->axes.grid_colour, 3);
}

TEST_F(StyleFile, TheFilesOwnPlotCountIsFollowedAndTheGraphsKept) {
    // A style of three plots into a graph of ten, then one of twelve into it.
    GraphSet* three = graph_with_plots(3);
    for (int i = 0; i < 3; ++i) three->plot(i).line_colour = uint8_t(20 + i);
    ASSERT_EQ(write_style_file("three.gra", three->context), 0);
    EXPECT_EQ(read_file("three.gra").size(), 5u + 143 + 1 + 3 * 29 + 1);
    GraphSet* g = graph_with_plots(10);
    g->plot(3).line_colour = 9;
    ASSERT_EQ(load_graph_config("three.gra", g->context, StyleMerge::kReplace), 0);
    EXPECT_EQ(g->context.plot_count, 10);
    EXPECT_EQ(g->plot(2).line_colour, 22);
    EXPECT_EQ(g->plot(3).line_colour, 9);

    std::string twelve = default_text();
    twelve[148] = 12;
    std::string extra(2 * 29, '\x01');
    twelve.insert(twelve.size() - 1, extra);
    write_file("twelve.gra", twelve);
    ASSERT_EQ(load_graph_config("twelve.gra", g->context, StyleMerge::kReplace), 0);
    EXPECT_EQ(g->context.plot_count, 10);
    EXPECT_EQ(g->plot(9).line2_colour, 5);
}

TEST_F(StyleFile, AFileThatIsNotAWholeStyleChangesNothing) {
    const std::string good = default_text();
    std::string graph_magic = good;
    graph_magic[1] = 4, graph_magic[3] = 6;
    std::string other_kind = good;
    other_kind[4] = 'H';
    std::string ends_in_ff = good;
    ends_in_ff.back() = '\xFF';
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"graph file magic", graph_magic, kStyleFileWrongKind},
        {"another kind", other_kind, kStyleFileWrongKind},
        {"four bytes", good.substr(0, 4), kStyleFileShort},
        {"no plot count", good.substr(0, 148), kStyleFileShort},
        {"cut in the plots", good.substr(0, 300), kStyleFileShort},
        {"no byte after the plots", good.substr(0, 439), kStyleFileShort},
        {"0xFF after the plots", ends_in_ff, kStyleFileShort},
        // The output options from byte 90: the width (at 100) infinite, then minus infinite.
        {"an infinite width", patched(good, 100, {0, 0, 0x80, 0x7F}), kStyleFileInvalid},
        {"a minus infinite origin", patched(good, 92, {0, 0, 0x80, 0xFF}), kStyleFileInvalid},
    };
    GraphSet* g = graph_with_plots(10);
    std::memset(&g->options, 0xFF, sizeof g->options);
    g->context.background_colour = 0xFF;
    const auto before = graph_bytes(*g, kBuffer);
    for (const Case& c : cases) {
        write_file("bad.gra", c.bytes);
        EXPECT_EQ(load_graph_config("bad.gra", g->context), c.code) << c.what;
        EXPECT_TRUE(graph_bytes(*g, kBuffer) == before) << c.what;
    }
    EXPECT_EQ(load_graph_config("missing.gra", g->context), kStyleFileCannotOpen);
}

TEST_F(StyleFile, AStyleThatCannotBeWrittenLeavesTheOldFile) {
    GraphSet* g = graph_with_plots(10);
    write_file("old.gra", "old");
    g->context.titles[4] = FarAddress{};
    EXPECT_EQ(write_style_file("old.gra", g->context), kGraphFileWriteFailed);
    EXPECT_EQ(read_file("old.gra"), "old");
    // Nor one that the reader would refuse.
    g = graph_with_plots(10);
    g->options.height = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(write_style_file("old.gra", g->context), kGraphFileWriteFailed);
    EXPECT_EQ(read_file("old.gra"), "old");
    EXPECT_EQ(write_style_file("NODIR\\new.gra", graph_with_plots(1)->context), kGraphFileCannotCreate);
    EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"old.gra"});
}

// A failing disk once the new file is made is a failed write (601), never "cannot create"
// (600): a full disk, a failed commit, a failed close. The old file stays, nothing else is left.
TEST_F(StyleFile, AFailingDiskIsAFailedWriteAndLeavesTheOldFile) {
    GraphSet* g = graph_with_plots(10);
    for (const testing_support::DiskFault& f : testing_support::disk_faults(100, "/~q")) {
        write_file("old.gra", "old");
        {
            const auto fault = f.begin();
            EXPECT_EQ(write_style_file("old.gra", g->context), kGraphFileWriteFailed) << f.what;
        }
        EXPECT_EQ(read_file("old.gra"), "old") << f.what;
        EXPECT_EQ(testing_support::names_in(folder.path()), std::vector<std::string>{"old.gra"}) << f.what;
    }
}

}  // namespace
}  // namespace modlib
