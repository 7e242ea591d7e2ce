// The plotter's HP-GL/2, read as text: the set-up, pens for colours, lines, fills, text,
// the clip window, a page per picture, and the file the plot goes to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx_support.h"
#include "host/environment.h"
#include "temp_folder.h"

namespace {

class Plotter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        host::env_remove("QRX_GFX_RECORD");
        host::env_remove("QRX_PLOTTER_FILE");
        host::env_remove("ORIENTATION");
    }
    void open() {
        gfx_test::Opened o = gfx_test::open_device("PLOTTER ");
        ASSERT_EQ(o.rc, 0);
        h_ = o.handle;
        info_ = o.info;
    }
    std::string close_and_read(const char* file = "qrx_plot.hpgl") {
        EXPECT_EQ(host::cgi_close_workstation(h_), 0);
        return testing_support::read_file(file);
    }
    bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    testing_support::TempFolder folder_;
    int16_t h_ = 0;
    host::WorkstationInfo info_;
};

TEST_F(Plotter, WritesLinesInPlotterUnitsWithAPenPerColour) {
    open();
    EXPECT_EQ(info_.words[host::kInfoLargestX], 10160);
    EXPECT_EQ(info_.words[host::kInfoLargestY], 7620);
    host::cgi_line_colour(h_, 2);
    host::cgi_line_width(h_, 40);  // 1 mm: 40 units of 0.025 mm
    host::CgiPoint line[3] = {{1016, 762}, {9144, 762}, {9144, 6858}};
    host::cgi_polyline(h_, 3, line);
    std::string plot = close_and_read();
    EXPECT_EQ(plot.rfind("IN;", 0), 0u);
    EXPECT_TRUE(has(plot, "PC3,170,0,0;"));  // colour 2, red, is pen 3
    EXPECT_TRUE(has(plot, "IW0,0,10160,7620;"));
    EXPECT_TRUE(has(plot, "SP3;PW1;LT;PU1016,762;PD9144,762,9144,6858;PU;"));
}

TEST_F(Plotter, LineTypesAreUserLineTypes) {
    open();
    host::cgi_line_type(h_, 2);  // 6 on, 2 off
    host::CgiPoint line[2] = {{0, 0}, {100, 0}};
    host::cgi_polyline(h_, 2, line);
    std::string plot = close_and_read();
    EXPECT_TRUE(has(plot, "UL2,75,25;"));
    // A pattern of 8 dash units of 50 plotter units (0.025 mm each): 10 mm.
    EXPECT_TRUE(has(plot, "LT2,10,1;"));
}

TEST_F(Plotter, SolidFillsArePolygonsAndPatternsTheirHatchStrokes) {
    open();
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, 4);
    host::cgi_bar(h_, {100, 200, 300, 400});
    host::cgi_fill_interior(h_, host::kInteriorPattern);
    host::cgi_fill_style_index(h_, 3);
    host::cgi_writing_mode(h_, host::kModeTransparent);
    host::cgi_bar(h_, {500, 500, 600, 600});
    std::string plot = close_and_read();
    EXPECT_TRUE(has(plot, "SP5;PW0.35;LT;PU100,200;PM0;PD300,200,300,400,100,400;PM2;FT1;FP0;PU;"));
    // Rising diagonals 1/80 of the plot (127 units) apart, as strokes cut to the area: in
    // this square of 100 only the diagonal through its corners.
    EXPECT_TRUE(has(plot, "PU500,500;PD600,600;PU;"));
    EXPECT_FALSE(has(plot, "FT3"));
}

TEST_F(Plotter, TextIsALabelInTheKitsCells) {
    open();
    host::CgiCharacterSize size;
    host::cgi_character_height(h_, 600, size);  // cells 500 by 1000, base line 200 up
    host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBottom);
    host::cgi_writing_mode(h_, host::kModeTransparent);
    host::cgi_text_rotation(h_, 900);
    host::cgi_text(h_, 5000, 5000, "Mean\x84");
    std::string plot = close_and_read();
    // Turned a quarter: the base line runs up from 200 left of the anchor.
    EXPECT_TRUE(has(plot, "SI0.8333,1.5;DI0,1;LO1;PU4800,5000;LBMean?\x03"));
}

TEST_F(Plotter, EachPictureIsAPageAndPortraitTurnsThePlot) {
    host::env_set("ORIENTATION", "Portrait");
    open();
    EXPECT_EQ(info_.words[host::kInfoLargestX], 7620);
    EXPECT_EQ(info_.words[host::kInfoLargestY], 10160);
    host::CgiPoint line[2] = {{0, 0}, {100, 100}};
    host::cgi_clear_workstation(h_);
    host::cgi_polyline(h_, 2, line);
    host::cgi_clear_workstation(h_);
    host::cgi_polyline(h_, 2, line);
    std::string plot = close_and_read();
    size_t first = plot.find("PG;");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(plot.find("PG;", first + 1), std::string::npos);
}

TEST_F(Plotter, GoesToTheFileQrxPlotterFileNames) {
    host::env_set("QRX_PLOTTER_FILE", "chart.plt");
    open();
    host::CgiPoint line[2] = {{0, 0}, {100, 100}};
    host::cgi_polyline(h_, 2, line);
    std::string plot = close_and_read("chart.plt");
    EXPECT_TRUE(has(plot, "PD100,100;"));
    EXPECT_FALSE(std::filesystem::exists("qrx_plot.hpgl"));
}

TEST_F(Plotter, LettersTheStickFontLacksAreDrawnInTheirCells) {
    // "a±σb" with capitals of 120: cells of 100 units, the base line at the anchor; "a" and
    // "b" are labels from their cells, "±" and "σ" strokes in theirs.
    open();
    host::CgiCharacterSize size;
    host::cgi_character_height(h_, 120, size);
    host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBase);
    host::cgi_text(h_, 1000, 2000, "a\xF1\xE5" "b");
    std::string plot = close_and_read();
    EXPECT_TRUE(has(plot, "PU1000,2000;LBa\x03"));
    EXPECT_TRUE(has(plot, "PU1300,2000;LBb\x03"));
    EXPECT_FALSE(has(plot, "?"));
    // The strokes between the two labels lie in the second and third cells.
    const size_t from = plot.find("LBa\x03"), to = plot.find("PU1300,2000;LBb");
    const std::string strokes = plot.substr(from, to - from);
    int points = 0;
    for (size_t at = strokes.find("PD"); at != std::string::npos; at = strokes.find("PD", at + 1)) {
        const size_t end = strokes.find(';', at);
        std::string list = strokes.substr(at + 2, end - at - 2);
        for (size_t i = 0; i < list.size();) {
            const size_t comma = list.find(',', i);
            const int x = std::stoi(list.substr(i, comma - i));
            size_t next = list.find(',', comma + 1);
            const int y = std::stoi(list.substr(comma + 1, next - comma - 1));
            EXPECT_GE(x, 1100);
            EXPECT_LE(x, 1300);
            EXPECT_GE(y, 1960);
            EXPECT_LE(y, 2130);
            ++points;
            i = next == std::string::npos ? list.size() : next + 1;
        }
    }
    EXPECT_GT(points, 10);
}

}  // namespace
