// The main-effects graph of a Latin design handed to stand-ins of the graph programs: the
// factor series through the level means, the grand-mean segments and the separators, the
// Y scale widened from the level means, the titles, the axes bytes and the level labels
// under the X axis, checked in the graph description after the hand-off against values
// worked out by hand.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exp/latin/latin_results.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "tests/exp/latin/latin_fixture.h"

namespace {

using namespace design;
using namespace modlib;

class MainEffects : public latin_test::LatinScreen {
protected:
    void SetUp() override {
        LatinScreen::SetUp();
        ASSERT_TRUE(place_graph_store());
        const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
        host::env_set("PATH", (stubs + ":" + std::getenv("PATH")).c_str());
        host::env_set("QRX_STUB_LOG", path("log").c_str());
        session_block().spawn_mode = 2;
        host::env_remove("CGIPATH");
        testing_support::write_file(path("CGI.CFG"), "DISPLAY\n");
        const char* names[4] = {"WEAR    ", "CAR     ", "POSITION", "COMPOUND"};
        for (int v = 0; v < 4; ++v) std::memcpy(design_work()->names[v], names[v], 8);
        init_plot_style_defaults();
    }
    int charts() const {
        const std::string text = testing_support::read_file(path("log"));
        int n = 0;
        for (size_t at = 0; (at = text.find("qrg_util", at)) != std::string::npos; ++at) ++n;
        return n;
    }
    static const PlotRecord& plot(int n) { return graph_store()->plots[n - 1]; }
    static std::vector<GraphPoint> points(int n) {
        auto* block = host::resolve_as<PointBlock>(plot(n).first_block);
        return std::vector<GraphPoint>(block_points(block), block_points(block) + block->capacity);
    }
    static bool missing(const GraphPoint& p) { return is_missing_real(p.x) && is_missing_real(p.y); }
    static const uint8_t* axes_bytes() { return reinterpret_cast<const uint8_t*>(&graph_store()->axes); }
};

TEST_F(MainEffects, FourByFourSquareGoesToTheGraphPrograms) {
    load(4, 3, latin_test::tyre_wear());
    latin_anova(kLatinPlot);
    ASSERT_EQ(charts(), 1);
    // Compound means 37.5, 40.75, 44.125, 39.875 at x = 9 to 12.
    const auto compounds = points(3);
    ASSERT_EQ(compounds.size(), 10u);
    const double means[4] = {37.5, 40.75, 44.125, 39.875};
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(compounds[size_t(l)].x, float(9 + l));
        EXPECT_FLOAT_EQ(compounds[size_t(l)].y, float(means[l]));
    }
    for (size_t i = 4; i < 10; ++i) EXPECT_TRUE(missing(compounds[i])) << i;
    EXPECT_EQ(points(1)[0].x, 1.0f);
    EXPECT_FLOAT_EQ(points(1)[3].y, 42.0f);  // car 4
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(plot(p).graph_type, kLine);
        EXPECT_EQ(plot(p).supplied_points, 4);
        EXPECT_EQ(plot(p).stored_points, 10);
        EXPECT_EQ(plot(p).line_style, p % 7);
        EXPECT_EQ(plot(p).option75, 1);
        EXPECT_EQ(plot(p).marker, 0);
        EXPECT_EQ(plot(p).marker_colour, plot(p).line_colour);
    }
    EXPECT_EQ(plot(1).line_colour, 10);
    EXPECT_EQ(plot(2).line_colour, 12);
    EXPECT_EQ(plot(3).line_colour, 5);
    EXPECT_EQ(std::memcmp(plot(3).legend1, "COMPOUND\0  ", 11), 0);
    // The grand mean over each block, a gap after each.
    const auto grand = points(4);
    EXPECT_EQ(plot(4).supplied_points, 9);
    EXPECT_FLOAT_EQ(grand[0].y, 40.5625f);
    EXPECT_EQ(grand[0].x, 1.0f);
    EXPECT_EQ(grand[1].x, 4.0f);
    EXPECT_TRUE(missing(grand[2]));
    EXPECT_EQ(grand[6].x, 9.0f);
    EXPECT_EQ(grand[7].x, 12.0f);
    EXPECT_STREQ(plot(4).legend1, "Grand Mean");
    EXPECT_EQ(plot(4).line_colour, 1);
    EXPECT_EQ(plot(4).option75, 0);
    // Y from 37.5 to 44.125 widened by a tenth (36.8375 to 44.7875), step 1: 36 to 45.
    const AxesRecord& axes = graph_store()->axes;
    EXPECT_EQ(axes.scaling[kLeftY].minimum, 36.0f);
    EXPECT_EQ(axes.scaling[kLeftY].maximum, 45.0f);
    EXPECT_EQ(axes.scaling[kLeftY].step, 1.0f);
    EXPECT_EQ(axes.scaling[kLeftY].scaling, 2);
    EXPECT_EQ(axes.scaling[kRightY].maximum, 45.0f);
    EXPECT_EQ(axes.scaling[kLowerX].minimum, 0.5f);
    EXPECT_EQ(axes.scaling[kLowerX].maximum, 12.5f);
    EXPECT_EQ(axes.scaling[kLowerX].step, 1.0f);
    // Separators at 4.5 and 8.5 across the scaled range; five of the six points drawn.
    const auto separators = points(5);
    EXPECT_EQ(plot(5).supplied_points, 5);
    EXPECT_EQ(separators[0].x, 4.5f);
    EXPECT_EQ(separators[0].y, 36.0f);
    EXPECT_EQ(separators[1].y, 45.0f);
    EXPECT_EQ(separators[3].x, 8.5f);
    EXPECT_TRUE(missing(separators[5]));
    EXPECT_EQ(plot(5).line_colour, plot_style_defaults().colours[1]);
    EXPECT_EQ(plot(6).graph_type, kPlotNotInUse);
    // Titles.
    const GraphStore& store = *graph_store();
    EXPECT_STREQ(store.titles[0].text, "Graph of Main Effects");
    EXPECT_STREQ(store.titles[1].text, "");  // the results menu writes the design's title
    // s = 2.9285855 as a 4-byte real.
    EXPECT_STREQ(store.titles[2].text, "WEAR ; \xE6 = 40.56250 \xE5 = 2.928586");
    EXPECT_STREQ(store.titles[5].text, "Level");
    EXPECT_STREQ(store.titles[7].text, "WEAR");
    EXPECT_EQ(store.titles[0].capacity, 79);
    // Axes bytes as the graph asks for them.
    const uint8_t* a = axes_bytes();
    for (int at : {4, 18, 32, 46}) EXPECT_EQ(a[at], 1) << at;
    EXPECT_EQ(a[230], 2);
    EXPECT_EQ(a[233], 2);
    EXPECT_EQ(a[7], 1);
    for (int at = 12; at <= 15; ++at) EXPECT_EQ(a[at], 2) << at;
    EXPECT_EQ(a[21], 2);  // text scale values, from the level labels
    EXPECT_EQ(a[26], 2);
    EXPECT_EQ(a[28], 2);
    for (int at = 40; at <= 43; ++at) EXPECT_EQ(a[at], 2) << at;
    EXPECT_EQ(a[54], 2);
    EXPECT_EQ(a[55], 0);
    EXPECT_EQ(host::to_linear(axes.tables[kTopX]), host::to_linear(axes.tables[kLowerX]));
    // Every level named under its point.
    const ScaleValueTable& lower = store.tables[kLowerX];
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lower.values[i], float(i + 1));
        EXPECT_EQ(std::string(lower.texts[i]), std::to_string(i % 4 + 1));
    }
    EXPECT_TRUE(is_missing_real(lower.values[12]));
}

TEST_F(MainEffects, LevelWithoutRunsBreaksItsLine) {
    std::vector<latin_test::Case> cases;
    const double y[9] = {4, 6, 5, 7, 9, 8, 3, 5, 4};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cases.push_back({{i + 1, j + 1, (i + j) % 2 + 1}, y[3 * i + j]});
    load(3, 3, cases);
    testing_support::write_file(path("keys.txt"), " ");
    latin_anova(kLatinPlot);
    EXPECT_EQ(charts(), 1);
    EXPECT_TRUE(missing(points(3)[2]));
    EXPECT_FLOAT_EQ(points(3)[1].y, 6.5f);
    // The user was told before the graph.
    EXPECT_NE(dump().find("Levels without runs are left out"), std::string::npos);
}

}  // namespace
