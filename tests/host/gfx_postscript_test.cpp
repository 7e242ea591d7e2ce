// The printer's PostScript, rendered by Ghostscript at 144 dots an inch on a Letter page
// and sampled where hand-worked positions put the picture: an axis line, a filled bar, the
// background. Landscape: device (x, y) in 1/1440 inch lands on the page at
// (576 - y / 20, 36 + x / 20) points, i.e. pixel column 2 * (576 - y / 20) and row
// 1584 - 2 * (36 + x / 20). Skipped when Ghostscript is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ghostscript.h"
#include "gfx_support.h"
#include "host/environment.h"
#include "temp_folder.h"

namespace {

using gfx_test::Colour;
using gfx_test::Image;

class Printer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gfx_test::have_ghostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
        ASSERT_TRUE(folder_.ok());
        host::env_remove("QRX_PRINTER");
        host::env_remove("QRX_GFX_RECORD");
        host::env_remove("ORIENTATION");
        host::env_set("QRX_PRN_FILE", (folder_.path() + "/prn.ps").c_str());
    }
    void open() {
        gfx_test::Opened o = gfx_test::open_device("PRINTER ");
        ASSERT_EQ(o.rc, 0);
        h_ = o.handle;
    }
    void clear(int16_t background) {
        int16_t in_force;
        host::cgi_background_colour(h_, background, in_force);
        host::cgi_clear_workstation(h_);
    }
    Image page(int n) {
        Image image;
        EXPECT_TRUE(gfx_test::read_png(folder_.path() + "/page-" + std::to_string(n) + ".png", image));
        return image;
    }
    void print_and_render() {
        ASSERT_EQ(host::cgi_close_workstation(h_), 0);
        ASSERT_EQ(gfx_test::render_postscript(folder_.path() + "/prn.ps", folder_.path()), 0);
    }
    std::string spool() const { return testing_support::read_file(folder_.path() + "/prn.ps"); }

    testing_support::TempFolder folder_;
    int16_t h_ = 0;
};

TEST_F(Printer, AxisLineBarAndBackgroundLandWhereThePageSaysInLandscape) {
    open();
    clear(0);
    host::cgi_line_colour(h_, 1);
    host::cgi_line_width(h_, 100);  // 5 points
    host::CgiPoint axis[2] = {{1440, 2000}, {12960, 2000}};
    host::cgi_polyline(h_, 2, axis);
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, 2);
    host::cgi_bar(h_, {3000, 4000, 5000, 6000});
    host::CgiCharacterSize size;
    host::cgi_character_height(h_, 300, size);
    host::cgi_text(h_, 7000, 7000, "Axis (x) 1.5");
    print_and_render();
    Image im = page(1);
    ASSERT_EQ(im.width, 1224);
    ASSERT_EQ(im.height, 1584);
    EXPECT_EQ(im.at(952, 800), gfx_test::kBlack);   // the axis, y 2000
    EXPECT_EQ(im.at(952, 300), gfx_test::kBlack);
    EXPECT_EQ(im.at(930, 800), gfx_test::kWhite);
    EXPECT_EQ(im.at(952, 1380), gfx_test::kWhite);  // before its start, x 1440
    EXPECT_EQ(im.at(652, 1112), gfx_test::kRed);    // the bar's middle, (4000, 5000)
    EXPECT_EQ(im.at(540, 1112), gfx_test::kWhite);
    EXPECT_EQ(im.at(352, 512), gfx_test::kWhite);   // the background, (10000, 8000)
    std::string ps = spool();
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_NE(ps.find("%%LanguageLevel: 2\n"), std::string::npos);
    EXPECT_NE(ps.find("(Axis \\(x\\) 1.5) show"), std::string::npos);
}

TEST_F(Printer, ABackgroundColourFillsThePrintableArea) {
    open();
    clear(4);
    host::CgiPoint dot[2] = {{0, 0}, {1, 1}};
    host::cgi_polyline(h_, 2, dot);
    print_and_render();
    Image im = page(1);
    EXPECT_EQ(im.at(352, 512), gfx_test::kBlue);
    EXPECT_EQ(im.at(20, 20), gfx_test::kWhite);  // the margin
}

TEST_F(Printer, PortraitPutsTheOriginAtTheLowerLeft) {
    host::env_set("ORIENTATION", "portrait");
    open();
    clear(0);
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, 3);
    host::cgi_bar(h_, {1000, 1000, 2000, 2000});
    print_and_render();
    // (1500, 1500) is at (111, 111) points: column 222, row 1584 - 222.
    Image im = page(1);
    EXPECT_EQ(im.at(222, 1362), gfx_test::kPaperGreen);
    EXPECT_EQ(im.at(222, 1450), gfx_test::kWhite);
    EXPECT_NE(spool().find("%%Orientation: Portrait"), std::string::npos);
}

TEST_F(Printer, EachPictureIsAPage) {
    open();
    for (int picture = 0; picture < 2; ++picture) {
        clear(0);
        host::cgi_fill_interior(h_, host::kInteriorSolid);
        host::cgi_fill_colour(h_, int16_t(2 + picture));
        host::cgi_bar(h_, {3000, 4000, 5000, 6000});
    }
    print_and_render();
    EXPECT_NE(spool().find("%%Pages: 2\n"), std::string::npos);
    EXPECT_EQ(page(1).at(652, 1112), gfx_test::kRed);
    EXPECT_EQ(page(2).at(652, 1112), gfx_test::kPaperGreen);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/page-3.png"));
}

TEST_F(Printer, PatternFillsHatchInsideTheArea) {
    open();
    clear(0);
    host::cgi_fill_interior(h_, host::kInteriorPattern);
    host::cgi_fill_style_index(h_, 5);
    host::cgi_fill_colour(h_, 1);
    host::cgi_bar(h_, {3000, 4000, 5000, 6000});
    print_and_render();
    Image im = page(1);
    int black = 0, white = 0;
    for (int row = 1022; row < 1202; ++row) {
        Colour c = im.at(652, row);
        black += c == gfx_test::kBlack;
        white += c == gfx_test::kWhite;
    }
    EXPECT_GT(black, 3);
    EXPECT_GT(white, 100);
    EXPECT_EQ(im.at(652, 1250), gfx_test::kWhite);  // below the bar
}

TEST_F(Printer, GreekLettersComeFromTheSymbolFont) {
    // "-3σ" with capitals of 600 (cells of 500 units) at (7000, 7000): Courier for "-3",
    // the Symbol font's sigma (octal 163) centred in the third cell, which the page shows
    // inked: device x 8000 to 8500, y 7000 to 7600, i.e. rows 1584 - 2 * (36 + x / 20)
    // and columns 2 * (576 - y / 20).
    open();
    clear(0);
    host::CgiCharacterSize size;
    host::cgi_character_height(h_, 600, size);
    host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBase);
    host::cgi_text(h_, 7000, 7000, "-3\xE5");
    print_and_render();
    const std::string ps = spool();
    EXPECT_NE(ps.find("/Symbol findfont"), std::string::npos);
    EXPECT_NE(ps.find("(\\163)"), std::string::npos);
    EXPECT_NE(ps.find("(-3) show"), std::string::npos);
    EXPECT_EQ(ps.find("?"), std::string::npos);
    Image im = page(1);
    int inked = 0;
    for (int row = 1584 - 2 * (36 + 8500 / 20); row <= 1584 - 2 * (36 + 8000 / 20); ++row)
        for (int column = 2 * (576 - 7600 / 20); column <= 2 * (576 - 7000 / 20); ++column)
            inked += im.at(column, row) == gfx_test::kBlack;
    EXPECT_GT(inked, 20);
}

TEST_F(Printer, NothingDrawnPrintsNothing) {
    open();
    EXPECT_EQ(host::cgi_close_workstation(h_), 0);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/prn.ps"));
}

}  // namespace
