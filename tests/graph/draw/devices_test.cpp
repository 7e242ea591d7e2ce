// One chart on every device: the display's PNG and the printer's PostScript rendered by
// Ghostscript agree on the bar's colour, and on paper the axis is black and the background
// white (sampled pixels: the axis line, a bar, the background); the
// metafile reads back as a CGM element stream with the plot's polyline and a free text
// where the hand-worked positions put them; the plotter's HP-GL/2 holds the same line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "draw_support.h"
#include "graph/base/auto_scale.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/draw/picture.h"
#include "host/gfx_screen.h"
#include "tests/host/cgm_elements.h"
#include "tests/host/ghostscript.h"
#include "tests/host/gfx_support.h"
#include "modlib/core/graph/graph_file.h"

namespace {

using draw_test::add_plot;
using draw_test::bare_chart;
using gfx_test::Colour;
using gfx_test::Image;

class Devices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        for (const char* name : {"QRX_GFX_RECORD", "ORIENTATION", "QRX_PRINTER"}) host::env_remove(name);
        host::env_set("QRX_SCREEN", "headless");
        host::env_set("QRX_PRN_FILE", (folder_.path() + "/prn.ps").c_str());
        host::env_set("QRX_PLOTTER_FILE", (folder_.path() + "/plot.hpgl").c_str());
        host::env_set("METAOUTPUT", (folder_.path() + "/chart.cgm").c_str());
    }
    void TearDown() override { graph_draw::close_device(); }

    std::string file(const char* name) const { return folder_.path() + "/" + name; }

    testing_support::TempFolder folder_;
};

// Light grey background, a blue lower axis line and three red bars, or a line plot.
draw_test::GraphStore& bar_chart() {
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    s.context.background_colour = 9;
    auto& x = s.axes.style[modlib::kLowerX];
    x.drawn = 1;
    x.size = 3;
    x.colour = 4;
    auto& bars = add_plot(s, 0, modlib::kBarX, {{2, 40}, {5, 70}, {8, 20}});
    bars.drawn_as = 1;
    bars.bar_width = 1;
    bars.fill_colour = 2;
    bars.line_colour = 2;
    return s;
}

// Where the layout put the samples: the bar at (5, 35), the axis line at x 3.5, the
// background at (9.5, 75), in device coordinates.
struct Samples {
    host::CgiPoint bar, axis, background;
};
Samples samples() {
    const graph_draw::Picture& p = graph_draw::picture();
    const int axis_y = p.frame.bottom + graph_draw::device_state().sizes.line_width[3] / 2;
    const auto& mx = p.maps[modlib::kLowerX];
    const auto& my = p.maps[modlib::kLeftY];
    return {graph_draw::device_point(mx.map(5), my.map(35)), graph_draw::device_point(mx.map(3.5), axis_y),
            graph_draw::device_point(mx.map(9.5), my.map(75))};
}

TEST_F(Devices, ThePrintersPageAndTheDisplaysPictureAgreeWhereTheChartIs) {
    if (!gfx_test::have_ghostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    auto& s = bar_chart();
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    const Samples on_screen = samples();
    ASSERT_EQ(host::graphics_save_png(file("display.png")), 0);
    graph_draw::close_device();
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kPrinter), 0);
    const Samples on_paper = samples();
    ASSERT_EQ(gfx_test::render_postscript(file("prn.ps"), folder_.path()), 0);

    Image screen, paper;
    ASSERT_TRUE(gfx_test::read_png(file("display.png"), screen));
    ASSERT_TRUE(gfx_test::read_png(file("page-1.png"), paper));
    // The display: 51 units a pixel across, 68 up. The landscape page at 144 dots an inch:
    // device (x, y) in 1/1440 inch at (576 - y / 20, 36 + x / 20) points.
    auto on_display = [&](host::CgiPoint p) { return screen.at(p.x / 51, 479 - p.y / 68); };
    auto on_page = [&](host::CgiPoint p) {
        return paper.at(2 * (576 - p.y / 20), 1584 - 2 * (36 + p.x / 20));
    };
    // Paper is white: there the axis is black and the grey background is the paper's.
    const Colour red{170, 0, 0}, blue{0, 0, 170}, grey{170, 170, 170};
    const Colour black{0, 0, 0}, white{255, 255, 255};
    EXPECT_EQ(on_display(on_screen.bar), red);
    EXPECT_EQ(on_page(on_paper.bar), red);
    EXPECT_EQ(on_display(on_screen.axis), blue);
    EXPECT_EQ(on_page(on_paper.axis), black);
    EXPECT_EQ(on_display(on_screen.background), grey);
    EXPECT_EQ(on_page(on_paper.background), white);
}

// A LINE plot from (1, 10) to (2, 30) and the free text "Note" at page units (5000, 5000).
draw_test::GraphStore& line_chart() {
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    add_plot(s, 0, modlib::kLine, {{1, 10}, {2, 30}});
    modlib::GraphLabel& note = s.labels[0];
    note = modlib::GraphLabel{};
    note.kind = 1;
    std::strcpy(note.text, "Note");
    note.x = note.y = 5000;
    note.colour = 1;
    s.context.label_count = 1;
    return s;
}

TEST_F(Devices, TheMetafileReadsBackWithThePlotAndTheText) {
    auto& s = line_chart();
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kMetafile), 0);
    std::vector<gfx_test::Element> e;
    std::string error;
    ASSERT_TRUE(gfx_test::read_elements(testing_support::read_file(file("chart.cgm")), e, error))
        << error;
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e.front().cls, 0);
    EXPECT_EQ(e.front().id, 1);  // begin metafile
    EXPECT_EQ(e.back().id, 2);   // end metafile
    // The device 0-32767 by 0-24575 less 400 on every side: 3196.7 units a step of x and
    // 297.1875 of y from 400: (1, 10) at (3596, 3371), (2, 30) at (6793, 9315).
    bool line = false, text = false;
    int pictures = 0;
    for (const gfx_test::Element& x : e) {
        pictures += x.cls == 0 && x.id == 3;
        if (x.cls == 4 && x.id == 1 && x.params.size() == 8)
            line = line || (x.word(0) == 3596 && x.word(1) == 3371 && x.word(2) == 6793 &&
                            x.word(3) == 9315);
        // Page units 5000 are 0.50005 of the device: (16385, 12288).
        if (x.cls == 4 && x.id == 4)
            text = text || (x.word(0) == 16385 && x.word(1) == 12288 && x.text(6) == "Note");
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(line);
    EXPECT_TRUE(text);
}

TEST_F(Devices, ThePlottersFileHoldsThePenMovesOfThePlot) {
    auto& s = line_chart();
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kPlotter), 0);
    const std::string plot = testing_support::read_file(file("plot.hpgl"));
    EXPECT_EQ(plot.rfind("IN;", 0), 0u);
    // The page box of 100 % by 100 %: 10160 wide and 0.7 of that high, from the top:
    // (0, 508)-(10160, 7620); less 400: 936 units a step of x and 78.9 of y from (400, 908).
    EXPECT_NE(plot.find("PU1336,1697;PD2272,3275;"), std::string::npos) << plot;
    // The free text within the page box: (5080, 3810) of the device scaled into it.
    EXPECT_NE(plot.find("Note"), std::string::npos);
}

// A chart as a module describes it (its builders, the default style file, the automatic
// scales) draws on every device without a failure.
TEST_F(Devices, AModulesChartDrawsOnEveryDevice) {
    modlib::GraphStore& s = *modlib::graph_store();
    modlib::reset_graph_description();
    // The three title lines are 62 characters each, as the modules keep them.
    char lines[3][62];
    std::memset(lines, ' ', sizeof lines);
    std::memcpy(lines[0], "Normal probability plot", 23);
    std::memcpy(lines[1], "of the effects", 14);
    modlib::GraphDescriptionTexts texts{{lines[0], lines[1], lines[2]}, "Probability", 11, "Effect", 6};
    modlib::init_graph_description(texts, host::far_address_of(&s.titles[0]));
    modlib::init_graph_context(s.context, 3);
    modlib::init_plot_record(1);
    modlib::init_plot_record(2);
    modlib::PlotRecord& points = s.plots[0];
    modlib::PlotRecord& line = s.plots[1];
    for (int i = 0; i < 7; ++i) {
        modlib::block_points(&s.point_blocks[0].head)[i] = {float(i - 3) * 1.5f, float(i * 15 + 5)};
        modlib::block_points(&s.point_blocks[1].head)[i] = {float(i - 3) * 1.4f, float(i * 15 + 4)};
    }
    points.graph_type = modlib::kScatter;
    points.supplied_points = 7;
    line.graph_type = modlib::kLine;
    line.supplied_points = 7;
    line.fitted_function = 1;
    std::strcpy(points.legend1, "Effects");
    modlib::add_axis_value_label(50, "50 %");
    ASSERT_EQ(modlib::write_default_graph_config(), 0);
    ASSERT_EQ(modlib::load_graph_config(modlib::kDefaultStyleFile, s.context,
                                        modlib::StyleMerge::kReplace), 0);
    ASSERT_EQ(graph_base::rescale_automatic_scales(s.context), 0);
    std::memset(&s.output_options, 0, sizeof s.output_options);
    s.output_options.width = s.output_options.height = 100;
    for (int device : {graph_draw::kDisplay, graph_draw::kPrinter, graph_draw::kPlotter,
                       graph_draw::kMetafile}) {
        EXPECT_EQ(graph_draw::draw_graph(s.context, device), 0) << device;
        graph_draw::close_device();
    }
    EXPECT_GT(std::filesystem::file_size(file("prn.ps")), 1000u);
    EXPECT_GT(std::filesystem::file_size(file("plot.hpgl")), 1000u);
    EXPECT_GT(std::filesystem::file_size(file("chart.cgm")), 1000u);
}

TEST_F(Devices, UnusableOutputOptionsPrintNothing) {
    const struct {
        float left, top, width, height;
    } cases[] = {{100, 0, 50, 50}, {0, 100, 50, 50}, {0, 0, 0, 50}, {0, 0, 50, 0},
                 {-5, 0, 50, 50}};
    for (const auto& c : cases) {
        auto& s = line_chart();
        s.output_options = {1, 0xFF, c.left, c.top, c.width, c.height};
        EXPECT_EQ(graph_draw::draw_graph(s.context, graph_draw::kPrinter), 998);
        graph_draw::close_device();
        EXPECT_FALSE(std::filesystem::exists(file("prn.ps")));
    }
}

}  // namespace
