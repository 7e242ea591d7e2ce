// The graph utility run headless on a context as the state loop leaves it: graph files
// saved, loaded and merged (a round trip compared field by field), the default style, the
// list of graph files, the output options screen, and the failures it reports.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "modlib/core/graph/graph_file.h"
#include "tests/host/temp_folder.h"
#include "tests/modlib/support/graph_set.h"
#include "tests/support/headless_run.h"

namespace {

using namespace modlib;
using testing_support::chain_points_of;
using testing_support::GraphProgramRun;
using testing_support::GraphSet;
using testing_support::make_chain;

constexpr uint16_t kBuffer = 4096;

class Utility : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }

    // A graph of two line plots on manual scales (so the fix-ups leave it as it is), with
    // titles, a label, a mark, output options and a metafile string.
    GraphSet* chart(const char* name) {
        GraphSet* g = testing_support::make_graph_set(kBuffer);
        GraphContext& c = g->context;
        c.plot_count = 2;
        c.label_count = 1;
        c.mark_count = 1;
        c.background_colour = 3;
        c.figures = 1;
        c.style_loaded = 1;
        for (int t = 0; t < kTitleCount; ++t) {
            g->titles[t].side = uint8_t(t % 4);
            g->titles[t].capacity = 79;
            std::snprintf(g->titles[t].text, sizeof g->titles[t].text, "Title %d", t);
        }
        g->options = OutputOptions{1, 0xFF, 10.0f, 5.0f, 80.0f, 90.0f};
        for (int s = 0; s < 3; ++s) g->axes.scaling[s] = AxisScaling{0, kManual, 0.0f, 100.0f, 10.0f};
        for (auto& table : g->tables)
            for (int k = 0; k < kScaleSlots; ++k) table.values[k] = missing_real();
        std::strcpy(g->labels[0].text, "Label");
        g->labels[0].data_x = 2.5f;
        g->marks[0].kind = 8;
        for (int i = 0; i < kPlotCount; ++i) g->plot(i).graph_type = kPlotNotInUse;
        for (int i = 0; i < 2; ++i) {
            PlotRecord& p = g->plot(i);
            std::snprintf(p.legend1, sizeof p.legend1, "Plot %c", 'A' + i);
            p.graph_type = kLine;
            p.line_colour = uint8_t(5 + i);
            p.supplied_points = p.stored_points = p.defined_points = int16_t(5 - 2 * i);
            p.first_block = make_chain({5 - 2 * i}, float(i));
        }
        g->set_name(name);
        environment(*g);
        return g;
    }
    // The environment table with its strings, METAOUTPUT naming "metafile.cgm".
    void environment(GraphSet& g) {
        auto* strings = host::place_record<EnvironmentStrings>();
        auto* table = host::place_record<EnvironmentTable>();
        std::snprintf(strings->orientation, sizeof strings->orientation, "ORIENTATION=portrait ");
        std::snprintf(strings->metaoutput, sizeof strings->metaoutput, "METAOUTPUT=%-22s", "metafile.cgm");
        table->strings[0] = host::far_address_of(strings->orientation);
        table->strings[1] = host::far_address_of(strings->metaoutput);
        g.context.environment = host::far_address_of(table);
    }
    GraphProgramRun run(GraphSet& g, uint8_t state, const std::string& keys = "") {
        g.context.state = state;
        return testing_support::run_graph_program("qrg_util", g.context, keys, folder.path());
    }
    std::string metafile_string(GraphSet& g) {
        auto* table = host::resolve_as<EnvironmentTable>(g.context.environment);
        return static_cast<const char*>(host::resolve(table->strings[1]));
    }

    testing_support::TempFolder folder;
};

void expect_same_graph(GraphSet& a, GraphSet& b) {
    EXPECT_EQ(std::memcmp(&a.context, &b.context, 26), 0);
    for (int t = 0; t < kTitleCount; ++t) EXPECT_EQ(std::memcmp(&a.titles[t], &b.titles[t], sizeof(TitleRecord)), 0) << t;
    EXPECT_EQ(std::memcmp(&a.options, &b.options, sizeof(OutputOptions)), 0);
    EXPECT_EQ(a.context.plot_count, b.context.plot_count);
    EXPECT_EQ(a.context.label_count, b.context.label_count);
    EXPECT_EQ(a.context.mark_count, b.context.mark_count);
    EXPECT_EQ(a.context.figures, b.context.figures);
    EXPECT_EQ(std::memcmp(&a.axes, &b.axes, offsetof(AxesRecord, tables)), 0);
    EXPECT_EQ(std::memcmp(a.labels, b.labels, sizeof(GraphLabel)), 0);
    EXPECT_EQ(std::memcmp(a.marks, b.marks, sizeof(GraphMark)), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(std::memcmp(&a.plot(i), &b.plot(i), offsetof(PlotRecord, first_block)), 0) << i;
        EXPECT_EQ(std::memcmp(&a.plot(i).y_scale, &b.plot(i).y_scale, sizeof(PlotRecord) - 50), 0) << i;
        const auto pa = chain_points_of(a.plot(i).first_block), pb = chain_points_of(b.plot(i).first_block);
        ASSERT_EQ(pa.size(), pb.size()) << i;
        for (size_t k = 0; k < pa.size(); ++k) {
            EXPECT_EQ(pa[k].x, pb[k].x);
            EXPECT_EQ(pa[k].y, pb[k].y);
        }
    }
}

TEST_F(Utility, ASavedGraphLoadsBackFieldForField) {
    GraphSet* source = chart("chart");
    GraphProgramRun saved = run(*source, 6);
    ASSERT_EQ(saved.exit_code, 0) << saved.dump;
    EXPECT_EQ(source->context.state, 1);
    EXPECT_EQ(std::string(source->name), "chart.qrg");
    ASSERT_TRUE(std::filesystem::exists(folder.path() + "/chart.qrg"));

    GraphSet* target = testing_support::make_graph_set(kBuffer);
    environment(*target);
    target->context.style_loaded = 1;
    target->set_name("chart");
    GraphProgramRun loaded = run(*target, 7);
    ASSERT_EQ(loaded.exit_code, 0) << loaded.dump;
    EXPECT_EQ(target->context.state, 1);
    EXPECT_EQ(target->context.rescaled, 0);
    EXPECT_EQ(target->context.style_loaded, 1);
    expect_same_graph(*source, *target);
}

TEST_F(Utility, AMergeTakesTheFilesPointsAndKeepsTheRest) {
    GraphSet* other = chart("other");
    other->plot(0).supplied_points = other->plot(0).stored_points = other->plot(0).defined_points = 20;
    other->plot(0).first_block = make_chain({20}, 0.5f);
    std::strcpy(other->labels[0].text, "Other label");
    ASSERT_EQ(run(*other, 6).exit_code, 0);

    GraphSet* g = chart("other");
    GraphProgramRun merged = run(*g, 8);
    ASSERT_EQ(merged.exit_code, 0) << merged.dump;
    const auto points = chain_points_of(g->plot(0).first_block);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points[19].y, 190.5f);
    EXPECT_EQ(g->plot(0).stored_points, 20);
    EXPECT_EQ(std::string(g->labels[0].text), "Label");
    EXPECT_EQ(std::string(g->plot(0).legend1), "Plot A");
    EXPECT_EQ(g->context.state, 1);
}

TEST_F(Utility, TheStatesThatOnlyPassOnSetTheirNextState) {
    struct Case {
        uint8_t state, next;
    };
    for (const Case& c : {Case{25, 28}, Case{29, 9}, Case{30, 10}, Case{3, 1}, Case{17, 1}}) {
        GraphSet* g = chart("chart");
        GraphProgramRun r = run(*g, c.state);
        ASSERT_EQ(r.exit_code, 0) << int(c.state);
        EXPECT_EQ(g->context.state, c.next) << int(c.state);
        EXPECT_TRUE(r.screens.empty());
    }
}

// A new graph (the utility never ran on it, a blank name): "config.gra" is written and fills
// what is not set; the next run leaves the values as they are.
TEST_F(Utility, ANewGraphTakesTheDefaultStyleOnce) {
    GraphSet* g = chart(" ");
    g->context.style_loaded = 0;
    std::memset(&g->options, 0xFF, sizeof g->options);
    g->titles[0].side = 0xFF;
    ASSERT_EQ(run(*g, 3).exit_code, 0);
    EXPECT_EQ(std::string(g->name), "new");
    EXPECT_EQ(g->context.style_loaded, 1);
    EXPECT_EQ(std::filesystem::file_size(folder.path() + "/config.gra"), 440u);
    EXPECT_EQ(g->options.orientation, 0);
    EXPECT_EQ(g->options.spare, 0xFF);
    EXPECT_EQ(g->options.top_margin, 5.0f);
    EXPECT_EQ(g->options.width, 100.0f);
    EXPECT_EQ(g->titles[0].side, 3);
    EXPECT_EQ(g->titles[1].side, 1);  // set before: kept

    std::memset(&g->options, 0xFF, sizeof g->options);
    ASSERT_EQ(run(*g, 3).exit_code, 0);
    EXPECT_EQ(g->options.orientation, 0xFF);
    EXPECT_EQ(std::string(g->name), "new.qrg");
}

TEST_F(Utility, StateTwentyTakesTheDefaultStyleOverEverything) {
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 20);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(g->context.state, 10);
    EXPECT_EQ(g->options.orientation, 0);
    EXPECT_EQ(g->options.width, 100.0f);
    EXPECT_EQ(g->titles[0].side, 3);
}

TEST_F(Utility, EscInTheListOfGraphFilesMakesANewGraph) {
    testing_support::write_file(folder.path() + "/some.qrg", "x");
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 23, "<Esc>");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(g->context.state, 22);
    EXPECT_EQ(std::string(g->name), "new");
    ASSERT_FALSE(r.screens.empty());
    EXPECT_NE(r.dump.find("Select a QRX graph file  (<esc>-none)"), std::string::npos);
}

TEST_F(Utility, AGraphChosenFromTheListIsLoaded) {
    GraphSet* source = chart("picked");
    ASSERT_EQ(run(*source, 6).exit_code, 0);
    GraphSet* g = testing_support::make_graph_set(kBuffer);
    environment(*g);
    g->set_name(" ");
    g->context.style_loaded = 1;
    GraphProgramRun r = run(*g, 23, "<Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.dump;
    EXPECT_EQ(std::string(g->name), "picked.qrg");
    EXPECT_EQ(g->context.state, 1);
    expect_same_graph(*source, *g);
}

TEST_F(Utility, FailuresLeaveTheirCodeAndExitCodeOne) {
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"a style file", std::string("\x05\x05\x03\x03G", 5), 604},
        {"a graph of another kind", std::string("\x05\x04\x03\x06H", 5), 607},
        {"a short file", std::string("\x05\x04\x03", 3), 603},
    };
    for (const Case& c : cases) {
        testing_support::write_file(folder.path() + "/bad.qrg", c.bytes);
        GraphSet* g = chart("bad");
        GraphProgramRun r = run(*g, 7);
        EXPECT_EQ(r.exit_code, 1) << c.what;
        EXPECT_EQ(g->context.error_code, c.code) << c.what;
        EXPECT_EQ(g->context.style_loaded, 1) << c.what;
        EXPECT_EQ(std::string(g->plot(0).legend1), "Plot A") << c.what;
    }
    // A scale that cannot be drawn after the load: 201.
    GraphSet* g = chart("chart");
    g->axes.scaling[kLowerX].step = 0;
    GraphProgramRun r = run(*g, 3);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(g->context.error_code, 201);
}

// With a graph on hand the viewer shows it again; without one a new graph is begun.
TEST_F(Utility, ACancelledFileDialogEndsWithExitCodeZero) {
    GraphSet* g = chart("absent");
    g->context.graph_present = 1;
    GraphProgramRun r = run(*g, 7, "<Esc>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(g->context.state, 1);
    EXPECT_EQ(std::string(g->name), "absent.qrg");
    ASSERT_FALSE(r.screens.empty());
    EXPECT_NE(r.dump.find("This file does not exist"), std::string::npos);

    g->context.graph_present = 0;
    r = run(*g, 7, "<Esc>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(g->context.state, 22);
    EXPECT_EQ(std::string(g->name), "new");
}

TEST_F(Utility, SavingOverAnExistingFileAsksFirst) {
    testing_support::write_file(folder.path() + "/chart.qrg", "old");
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 6, "<Right><Enter>");  // Cancel
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(testing_support::read_file(folder.path() + "/chart.qrg"), "old");
    EXPECT_NE(r.dump.find("This file already exists"), std::string::npos);
    r = run(*g, 6, "<Enter>");  // Overwrite
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_GT(std::filesystem::file_size(folder.path() + "/chart.qrg"), 1000u);
}

}  // namespace

namespace {

TEST_F(Utility, TheOutputOptionsScreenEditsTheOptionsAndTheMetafileName) {
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 12, "<PgDn><Tab>20<Tab><Tab>75<Tab><Tab>plot.cgm<Tab><Esc>");
    ASSERT_EQ(r.exit_code, 0) << r.dump;
    ASSERT_FALSE(r.screens.empty());
    testing_support::expect_screen(r.screens[0], "output_options.txt");
    EXPECT_EQ(g->context.state, 1);
    EXPECT_EQ(g->options.orientation, 0);
    EXPECT_EQ(g->options.left_margin, 20.0f);
    EXPECT_EQ(g->options.top_margin, 5.0f);
    EXPECT_EQ(g->options.width, 75.0f);
    EXPECT_EQ(g->options.height, 90.0f);
    EXPECT_EQ(metafile_string(*g), "METAOUTPUT=plot.cgm              ");
}

TEST_F(Utility, TheOptionsScreensKeysLeaveWithTheirStates) {
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 12, "<Tab>33<Tab><C-g>");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(g->context.state, 9);
    EXPECT_EQ(g->options.left_margin, 33.0f);
    r = run(*g, 12, "<C-q>");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(g->context.state, 4);
    r = run(*g, 12, "<F9>x<Esc>");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_NE(r.dump.find("then the current style will become the default."), std::string::npos);
}

// Ctrl-S saves the style as shown (asking before it replaces "config.gra"); Ctrl-R
// retrieves a style and shows its values.
TEST_F(Utility, TheStyleIsSavedAndRetrievedFromTheOptionsScreen) {
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 12, "<PgDn><Tab>20<Tab><C-s><Enter><Enter><Esc>");
    ASSERT_EQ(r.exit_code, 0) << r.dump;
    EXPECT_NE(r.dump.find("SAVE/RETRIEVE QRX:GRAPH STYLE"), std::string::npos);
    EXPECT_NE(r.dump.find("This file already exists"), std::string::npos);
    const std::string style = testing_support::read_file(folder.path() + "/config.gra");
    ASSERT_EQ(style.size(), 208u);  // the style of two plots
    EXPECT_EQ(style[90], 0);  // the orientation: PORTRAIT
    float origin = 0;
    std::memcpy(&origin, style.data() + 92, 4);
    EXPECT_EQ(origin, 20.0f);

    GraphSet* other = chart("other");
    r = run(*other, 12, "<C-r><Enter><Esc>");
    ASSERT_EQ(r.exit_code, 0) << r.dump;
    EXPECT_EQ(other->options.orientation, 0);
    EXPECT_EQ(other->options.left_margin, 20.0f);
    ASSERT_GE(r.screens.size(), 2u);
    EXPECT_NE(r.screens.back()[4].find("Orientation: PORTRAIT"), std::string::npos);
}

// A metafile name that names an existing file is asked about; Cancel keeps the old name.
TEST_F(Utility, AMetafileNameOfAnExistingFileIsAskedAbout) {
    testing_support::write_file(folder.path() + "/old.cgm", "cgm");
    GraphSet* g = chart("chart");
    GraphProgramRun r = run(*g, 12, "<Tab><Tab><Tab><Tab><Tab>old.cgm<Tab><Esc><Right><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.dump;
    EXPECT_NE(r.dump.find("This file already exists"), std::string::npos);
    EXPECT_EQ(metafile_string(*g), "METAOUTPUT=metafile.cgm          ");
    r = run(*g, 12, "<Tab><Tab><Tab><Tab><Tab>old.cgm<Tab><Esc><Enter>");
    ASSERT_EQ(r.exit_code, 0) << r.dump;
    EXPECT_EQ(metafile_string(*g), "METAOUTPUT=old.cgm               ");
}

}  // namespace
