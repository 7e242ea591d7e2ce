// Test support for the layout editor: a chart as an analysis module hands it over (its
// graph description in this test's arena, a point buffer beside it), qrg_lay started on it
// headless the way the graph loop starts it, and the screens and records read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/arena.h"
#include "host/dos_memory.h"
#include "host/far_address.h"
#include "host/programs.h"
#include "modlib/core/graph/graph_file.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/point_buffer.h"
#include "modlib/core/session/colour_table.h"
#include "tests/host/screen_dump.h"
#include "tests/host/temp_folder.h"
#include "tests/support/headless_run.h"

namespace lay_test {

using modlib::GraphContext;
using modlib::PlotRecord;
using Screen = std::vector<std::string>;

constexpr uint8_t kMonochrome = 7;
constexpr int kModuleBufferBytes = 2048;

struct Point {
    float x, y;
};

inline modlib::GraphStore& store() { return *modlib::graph_store(); }
inline GraphContext& context() { return store().context; }
inline PlotRecord& plot(int i) { return store().plots[i]; }
inline modlib::AxesRecord& axes() { return store().axes; }
inline float missing() { return modlib::missing_real(); }

// The far address of a record of this arena.
template <class T>
host::FarAddress address_of(T& record) {
    return host::far_address_of(&record);
}

// Blocks of points for chains longer than a plot's own block, placed for the test's run.
inline modlib::PointBlock* new_block(int points) {
    const size_t bytes = sizeof(modlib::PointBlock) + size_t(points) * sizeof(modlib::GraphPoint);
    auto* block = static_cast<modlib::PointBlock*>(host::place_in_data_segment(bytes));
    *block = modlib::PointBlock{host::FarAddress{}, int16_t(points), int16_t(points)};
    for (int i = 0; i < points; ++i) modlib::block_points(block)[i] = {missing(), missing()};
    return block;
}

// The plot's chain: its own 10-point block, then blocks of `more` points until it holds
// `total`; the points given are its data (defined and valid counts).
inline void set_points(int i, const std::vector<Point>& points, int total = 10, int more = 15) {
    PlotRecord& p = plot(i);
    modlib::StaticPointBlock& own = store().point_blocks[i];
    own.head = modlib::PointBlock{host::FarAddress{}, 10, 10};
    modlib::PointBlock* last = &own.head;
    for (int held = 10; held < total; held += more) {
        modlib::PointBlock* block = new_block(more);
        last->next = host::far_address_of(block);
        last = block;
    }
    int at = 0;
    for (host::FarAddress b = address_of(own.head); !b.is_null();) {
        auto* block = host::resolve_as<modlib::PointBlock>(b);
        for (int k = 0; k < block->used; ++k, ++at) {
            modlib::GraphPoint point{missing(), missing()};
            if (at < int(points.size())) point = {points[size_t(at)].x, points[size_t(at)].y};
            modlib::block_points(block)[k] = point;
        }
        b = block->next;
    }
    p.first_block = address_of(own.head);
    p.stored_points = int16_t(at);
    p.defined_points = int16_t(points.size());
    p.supplied_points = int16_t(points.size());
}

// The points of a plot's chain up to its defined count.
inline std::vector<std::pair<float, float>> points_of(int i) {
    std::vector<std::pair<float, float>> points;
    host::FarAddress b = plot(i).first_block;
    while (!b.is_null() && int(points.size()) < plot(i).defined_points) {
        auto* block = host::resolve_as<modlib::PointBlock>(b);
        for (int k = 0; k < block->used && int(points.size()) < plot(i).defined_points; ++k)
        {
            const modlib::GraphPoint point = modlib::block_points(block)[k];
            points.push_back({point.x, point.y});
        }
        b = block->next;
    }
    return points;
}

// The point buffer of the graph loop: `bytes` free.
inline void give_point_buffer(int bytes) {
    uint16_t segment = 0, largest = 0;
    ASSERT_EQ(host::dos_allocate(uint16_t((bytes + 15) / 16), segment, largest), 0);
    context().point_buffer = host::FarAddress{0, segment};
    context().point_buffer_size = uint16_t(bytes);
    context().point_buffer_used = 0;
}
inline int point_bytes_free() { return int(modlib::point_buffer_free(context())); }

// A chart as a module's chart description leaves it: titles, numeric left Y and lower X
// axes with automatic scales, ten plots with their own blocks of ten points (plot 0 a
// scatter of five points, the others not in use), the layout editor's start fields.
inline void build_chart(uint8_t video_mode = kMonochrome, int buffer_bytes = kModuleBufferBytes) {
    static modlib::ColourTable* colours = host::place_record<modlib::ColourTable>();
    *colours = modlib::default_colours(video_mode == kMonochrome);
    // The chart descriptions' title lines are 62 characters, blank-padded.
    static char lines[3][63];
    for (auto& line : lines) std::snprintf(line, sizeof line, "%-62s", "");
    std::memcpy(lines[0], "Scatter of the sample", 21);
    modlib::GraphDescriptionTexts texts{{lines[0], lines[1], lines[2]}, "Weight", 6, "Height  ", 6};
    modlib::init_graph_description(texts, host::far_address_of(colours));
    for (int n = 1; n <= modlib::kPlotCount; ++n) modlib::init_plot_record(n);
    GraphContext& c = context();
    modlib::init_graph_context(c, video_mode);
    c.plot_count = modlib::kPlotCount;
    c.state = 9;
    for (int s = 0; s < 3; ++s) {
        axes().scaling[s].scaling = modlib::kAuto;
        axes().scaling[s].step = 1;
    }
    axes().style[modlib::kLowerX].drawn = 1;
    axes().style[modlib::kLeftY].drawn = 1;
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        plot(i).graph_type = modlib::kPlotNotInUse;
        std::snprintf(plot(i).legend1, sizeof plot(i).legend1, "Series %d", i);
    }
    plot(0).graph_type = modlib::kScatter;
    set_points(0, {{1, 3}, {2, 97}, {3, 40}, {4, 50}, {5, 60}});
    give_point_buffer(buffer_bytes);
    // What the builders left open comes from the default style, as the utility's first run
    // on a chart merges it before the layout editor sees the chart.
    modlib::write_default_graph_config();
    modlib::load_graph_config("config.gra", c);
}

struct LayRun {
    int exit_code = -1;
    std::vector<Screen> screens;
};

// Fixture: a fresh folder (the current directory), the chart, and runs of qrg_lay.
class LayoutEditor : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ASSERT_TRUE(modlib::place_graph_store());
        build_chart();
    }

    std::string file(const std::string& name) const { return folder_.path() + "/" + name; }

    // One run of qrg_lay in `state`; its screens. The keys go on the end of the one key
    // script of the test, which every run continues, as the children of one graph loop do.
    LayRun run(const std::string& keys, uint8_t state) {
        context().state = state;
        const size_t before = add_keys(keys);
        LayRun r;
        r.exit_code = start_lay();
        r.screens = screens_since(before);
        return r;
    }

    // The graph loop's part for the layout editor: qrg_lay again while it leaves for one of
    // its screens; every screen of the runs.
    LayRun run_loop(const std::string& keys, uint8_t state) {
        context().state = state;
        const size_t before = add_keys(keys);
        LayRun r;
        for (int runs = 0; runs < 20; ++runs) {
            r.exit_code = start_lay();
            const uint8_t s = context().state;
            if (r.exit_code != 0 || (s != 9 && s != 10 && s != 11)) break;
        }
        r.screens = screens_since(before);
        return r;
    }

    static void expect_screen(const Screen& actual, const std::string& fixture) {
        const Screen expected = testing_support::screen_file(
            std::string(std::getenv("QRX_TEST_FIXTURES")) + "/fixtures/" + fixture);
        ASSERT_EQ(actual.size(), expected.size()) << fixture;
        for (size_t r = 0; r < expected.size(); ++r)
            EXPECT_EQ(actual[r], expected[r]) << fixture << ", row " << r;
    }

private:
    // The keys appended to the script; the number of screens dumped so far.
    size_t add_keys(const std::string& keys) {
        if (!started_) {
            testing_support::set_environment(testing_support::headless_screen(folder_.path(), ""));
            setenv("TZ", "UTC", 1);
            setenv("LC_ALL", "C", 1);  // dates in the file list month first
            started_ = true;
        }
        script_ += keys + "\n";
        testing_support::write_file(file("keys.txt"), script_);
        return all_screens().size();
    }
    std::vector<Screen> all_screens() const {
        return testing_support::screens_of(testing_support::read_file(file("dump.txt")));
    }
    std::vector<Screen> screens_since(size_t before) const {
        std::vector<Screen> all = all_screens();
        return std::vector<Screen>(all.begin() + long(std::min(before, all.size())), all.end());
    }
    int start_lay() {
        const std::string program = testing_support::built_program("qrg_lay");
        const std::string address = host::format_far_address(host::far_address_of(&context()));
        host::ProgramResult r = host::run_program(program, {program, address});
        return r.outcome == host::ProgramResult::Outcome::kExited ? r.exit_code : -1;
    }

    testing_support::TempFolder folder_;
    std::string script_;
    bool started_ = false;
};

// Row `row` of a screen, or "" past its end.
inline std::string row_of(const Screen& s, int row) { return row < int(s.size()) ? s[size_t(row)] : ""; }

// Screen columns [from, from + count) of a dumped row (UTF-8, one character a cell; the
// row's cut trailing blanks count as blanks).
inline std::string cells_of(const Screen& s, int row, int from, int count) {
    const std::string text = row_of(s, row);
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    std::string out;
    for (int k = from; k < from + count; ++k) out += k < int(chars.size()) ? chars[size_t(k)] : " ";
    return out;
}

// The number of characters (cells) of a UTF-8 text.
inline int cell_count(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace lay_test

// The cells of a screen row from a column show the text.
#define EXPECT_CELLS(screen, row, column, text) \
    EXPECT_EQ(lay_test::cells_of(screen, row, column, lay_test::cell_count(text)), std::string(text))
