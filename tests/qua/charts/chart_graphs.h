// The chart plots run in the test's own program on a headless screen: the graph store and
// the module's point buffer placed, the charts handed to the stand-ins of the graph programs
// (context route), so that the graph description can be read back after the hand-off; and
// samples laid out directly in the chart records.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "host/environment.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/graph/graph_output.h"
#include "qua/charts/chart_description.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/sample_statistics.h"
#include "tests/qua/shewhart/chart_files.h"

namespace chart_test {

inline bool is_gap(const modlib::GraphPoint& p) {
    return modlib::is_missing_real(p.x) && modlib::is_missing_real(p.y);
}

// Stands for a gap among the expected points.
constexpr float kGap = -1.0e9f;

class ChartGraphs : public ChartScreen {
protected:
    void SetUp() override {
        ChartScreen::SetUp();
        ASSERT_TRUE(modlib::place_graph_store());
        ASSERT_NE(modlib::design_work_area(), nullptr);
        ASSERT_NE(qua::plot_point_buffer().cells, nullptr);
        modlib::init_plot_style_defaults();
        modlib::set_real_auto_blanks_missing(true);
        const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
        host::env_set("QRX_PROGRAM_DIR", stubs.c_str());
        host::env_set("PATH", (stubs + ":" + std::getenv("PATH")).c_str());
        host::env_set("QRX_STUB_LOG", path("log").c_str());
        host::env_remove("CGIPATH");
        testing_support::write_file(path("CGI.CFG"), "DISPLAY\n");
        auto& s = modlib::session_block();
        s.spawn_mode = 2;
        s.data_unit = 3;
        s.output_device = modlib::kOutputOff;
        qua::chart_message_row() = 23;
        // Every test starts without the style of a previous chart in plot slot 1.
        store().plots[0] = modlib::PlotRecord{};
    }

    // Charts handed to the graph programs so far.
    int charts() const {
        const std::string text = testing_support::read_file(path("log"));
        int n = 0;
        for (size_t at = 0; (at = text.find("qrg_util state=3", at)) != std::string::npos; ++at) ++n;
        return n;
    }

    // The data file's variables as the charts name them: DIAM measured, SAMPLE the codes.
    static void name_variables() {
        modlib::session_block().variable_count = 2;
        std::memcpy(qua::chart_data_file().names[0], "DIAM    ", 8);
        std::memcpy(qua::chart_data_file().names[1], "SAMPLE  ", 8);
        qua::sample_statistics().measurement_variable = 1;
        qua::sample_statistics().code_variable = 2;
    }

    // The slot's points: the expected ones (kGap for a gap), then only gaps.
    static void expect_points(int slot, const std::vector<std::pair<float, float>>& expected,
                              float tolerance = 2e-4f) {
        const auto p = points(slot);
        ASSERT_GE(p.size(), expected.size()) << "slot " << slot;
        for (size_t k = 0; k < expected.size(); ++k) {
            if (expected[k].second == kGap) {
                EXPECT_TRUE(is_gap(p[k])) << "slot " << slot << ", point " << k;
                continue;
            }
            EXPECT_FLOAT_EQ(p[k].x, expected[k].first) << "slot " << slot << ", point " << k;
            EXPECT_NEAR(p[k].y, expected[k].second, tolerance) << "slot " << slot << ", point " << k;
        }
        for (size_t k = expected.size(); k < p.size(); ++k)
            EXPECT_TRUE(is_gap(p[k])) << "slot " << slot << " padded at " << k;
    }

    static modlib::GraphStore& store() { return *modlib::graph_store(); }
    static const modlib::PlotRecord& plot(int slot) { return store().plots[slot - 1]; }
    // The points of the slot's block; empty when the block does not resolve.
    static std::vector<modlib::GraphPoint> points(int slot) {
        const modlib::PlotRecord& p = plot(slot);
        auto* block = host::resolve_as<modlib::PointBlock>(p.first_block);
        if (!block) return {};
        const modlib::GraphPoint* first = modlib::block_points(block);
        return std::vector<modlib::GraphPoint>(first, first + block->used);
    }
    static const modlib::PointBlock* block(int slot) {
        return host::resolve_as<modlib::PointBlock>(plot(slot).first_block);
    }
    static std::string title(int k) { return store().titles[k - 1].text; }
    static std::string table_text(int axis, int slot) { return store().tables[axis].texts[slot]; }
    static float table_value(int axis, int slot) { return store().tables[axis].values[slot]; }
    static bool in_point_buffer(const modlib::PlotRecord& p) {
        const uint32_t at = host::to_linear(p.first_block);
        const uint32_t base = host::linear_of(qua::plot_point_buffer().cells);
        return at >= base && at < base + qua::kPointBufferBytes;
    }

    // k samples (codes 1 to k) of size n, with the given plotted values and limits in a
    // result table of five columns.
    static qua::ChartResultTable& table_of(const std::vector<float>& values, float lcl, float ucl) {
        qua::ChartResultTable& t = qua::chart_result_table();
        t.reset(int16_t(values.size()), qua::kResultColumns);
        for (size_t i = 0; i < values.size(); ++i) {
            const int r = int(i) + 1;
            t.at(r, 1) = values[i];
            t.at(r, 2) = t.at(r, 3) = 0;
            t.at(r, 4) = lcl;
            t.at(r, 5) = ucl;
            qua::sample_code_table().codes[i] = int16_t(r);
        }
        qua::sample_code_table().code_count = int16_t(values.size());
        qua::chart_options().sample_count = int16_t(values.size());
        return t;
    }
};

}  // namespace chart_test
