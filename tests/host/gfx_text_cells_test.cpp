// The display's texts in a terminal's cells (no sixel graphics): drawn through the kit as
// the viewer draws its charts and menus, then rendered for a terminal and read back from
// the bytes as the terminal would show them. Device units are 51 a pixel across and 68 up;
// a text of the display's smallest size takes 8 by 16 pixels a character, one cell of an
// 80 by 30 grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_support.h"
#include "host/cp437.h"
#include "host/environment.h"
#include "host/gfx_cells.h"
#include "host/gfx_display.h"
#include "temp_folder.h"

namespace {

constexpr int16_t kWhiteIndex = 1, kRedIndex = 2, kBlueIndex = 4, kYellowIndex = 5;
constexpr char32_t kBlank = U' ';

int16_t px(int column) { return int16_t(column * 51); }
int16_t py(int row) { return int16_t((479 - row) * 68); }  // the bottom of that pixel row

// The characters a terminal of `columns` by `rows` shows after the bytes (cursor moves,
// clears, colours and UTF-8 text; nothing else is sent).
std::vector<std::u32string> terminal_screen(const std::string& bytes, int columns, int rows) {
    std::vector<std::u32string> screen(size_t(rows), std::u32string(size_t(columns), kBlank));
    int row = 0, column = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '\x1b') {
            size_t end = i + 2;
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
            const std::string params = bytes.substr(i + 2, end - i - 2);
            if (bytes[end] == 'H') {
                row = std::stoi(params) - 1;
                column = std::stoi(params.substr(params.find(';') + 1)) - 1;
            } else if (bytes[end] == 'J') {
                for (auto& line : screen) line.assign(size_t(columns), kBlank);
            }
            i = end + 1;
            continue;
        }
        char32_t point = 0;
        const int used = host::utf8_decode(reinterpret_cast<const uint8_t*>(bytes.data() + i),
                                           bytes.size() - i, point);
        if (used <= 0) break;
        if (row < rows && column < columns) screen[size_t(row)][size_t(column)] = point;
        ++column;
        i += size_t(used);
    }
    return screen;
}

std::u32string cells(const std::vector<std::u32string>& screen, int row, int column, int length) {
    return screen[size_t(row - 1)].substr(size_t(column - 1), size_t(length));
}

bool is_braille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

class TextCells : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        host::env_set("QRX_SCREEN", "headless");
        gfx_test::Opened o = gfx_test::open_device("DISPLAY ");
        ASSERT_EQ(o.rc, 0);
        h_ = o.handle;
        ASSERT_EQ(host::cgi_enter_graphics_mode(h_), 0);
        host::cgi_clear_workstation(h_);
        host::CgiCharacterSize size;
        ASSERT_EQ(host::cgi_character_height(h_, 500, size), 0);
        ASSERT_EQ(size.cell_width, 8 * 51);
        host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBottom);
        host::cgi_text_colour(h_, kYellowIndex);
        background(kBlueIndex);
    }
    void TearDown() override { host::cgi_close_workstation(h_); }

    void background(int16_t colour) {
        int16_t was = 0;
        host::cgi_background_colour(h_, colour, was);
    }
    // A text whose first cell's top left pixel is (column, row).
    void text(int column, int row, const char* s) {
        ASSERT_EQ(host::cgi_text(h_, px(column), py(row + 15), s), 0);
    }
    std::vector<std::u32string> shown(int columns, int rows) {
        std::string out;
        cells_.render(*host::display_picture_texts(), columns, rows, out);
        return terminal_screen(out, columns, rows);
    }

    testing_support::TempFolder folder_;
    int16_t h_ = 0;
    host::CellPicture cells_;
};

TEST_F(TextCells, ATextStandsAsTextInTheCellsWhereItIsDrawn) {
    text(16, 32, "Print");
    text(200, 100, "74.022");
    const auto screen = shown(100, 40);
    EXPECT_EQ(cells(screen, 3, 3, 5), U"Print");
    EXPECT_EQ(cells(screen, 7, 26, 6), U"74.022");
    EXPECT_EQ(cells(screen, 3, 2, 1), U" ");
    EXPECT_EQ(cells(screen, 3, 8, 1), U" ");
}

TEST_F(TextCells, ItsColoursAreTheTextsOnTheColourBehindIt) {
    text(16, 32, "P");
    std::string out;
    cells_.render(*host::display_picture_texts(), 100, 40, out);
    // Yellow is the terminal's bright yellow (93), the kit's blue its blue (44).
    EXPECT_NE(out.find("\x1b[93;44mP"), std::string::npos) << testing::PrintToString(out);
}

TEST_F(TextCells, ACharacterDrawnOverShowsAsDotsAndTheRestAsText) {
    text(16, 32, "Print");
    host::cgi_line_colour(h_, kRedIndex);
    const host::CgiPoint line[2] = {{px(36), py(30)}, {px(36), py(50)}};  // through the 'i'
    ASSERT_EQ(host::cgi_polyline(h_, 2, line), 0);
    const auto screen = shown(100, 40);
    EXPECT_EQ(cells(screen, 3, 3, 2), U"Pr");
    EXPECT_TRUE(is_braille(cells(screen, 3, 5, 1)[0]));
    EXPECT_EQ(cells(screen, 3, 6, 2), U"nt");
}

TEST_F(TextCells, TextInvisibleInThePictureIsNotShown) {
    background(kYellowIndex);
    text(16, 32, "Print");  // yellow on yellow
    const auto screen = shown(100, 40);
    EXPECT_EQ(cells(screen, 3, 3, 5), U"     ");
}

TEST_F(TextCells, AMenuDrawnOffTheScreenShowsWhereItIsCopiedAndGoesWhenPutBack) {
    const host::CgiBox under{px(304), py(239), px(383), py(200)};  // 80 by 40 pixels
    int16_t saved = 0, image = 0;
    text(304, 208, "Behind");
    ASSERT_EQ(host::cgi_allocate_pixel_area(h_, under, saved), 0);
    ASSERT_EQ(host::cgi_select_drawing_target(h_, saved), 0);
    ASSERT_EQ(host::cgi_copy_pixels(h_, 0, under, under.x1, under.y1), 0);
    // The menu is drawn 200 pixels further left, off the screen, and copied over the text.
    const host::CgiBox drawn{px(104), py(239), px(183), py(200)};
    ASSERT_EQ(host::cgi_allocate_pixel_area(h_, drawn, image), 0);
    ASSERT_EQ(host::cgi_select_drawing_target(h_, image), 0);
    background(kWhiteIndex);
    text(104, 208, "Menu");
    ASSERT_EQ(host::cgi_select_drawing_target(h_, 0), 0);
    EXPECT_EQ(cells(shown(100, 40), 14, 39, 6), U"Behind");
    EXPECT_EQ(cells(shown(100, 40), 14, 14, 4), U"    ");
    ASSERT_EQ(host::cgi_copy_pixels(h_, image, drawn, under.x1, under.y1), 0);
    EXPECT_EQ(cells(shown(100, 40), 14, 39, 6), U"Menu  ");
    ASSERT_EQ(host::cgi_copy_pixels(h_, saved, under, under.x1, under.y1), 0);
    EXPECT_EQ(cells(shown(100, 40), 14, 39, 6), U"Behind");
}

TEST_F(TextCells, TheLinesOfAMenuKeepRowsOfTheirOwnOnASmallTerminal) {
    // On 80 by 25 a cell is 19.2 pixels high: the four lines of 16 pixels at the bottom
    // would fall on three rows, the middle two on one.
    const char* lines[] = {"Printer", "ploTter", "mEtafile", "Options"};
    for (int i = 0; i < 4; ++i) text(0, 416 + 16 * i, lines[i]);
    text(200, 440, "side");  // beside them, sharing no columns: stays where it stands
    const auto screen = shown(80, 25);
    EXPECT_EQ(cells(screen, 22, 1, 7), U"Printer");
    EXPECT_EQ(cells(screen, 23, 1, 7), U"ploTter");
    EXPECT_EQ(cells(screen, 24, 1, 8), U"mEtafile");
    EXPECT_EQ(cells(screen, 25, 1, 7), U"Options");
    EXPECT_EQ(cells(screen, 24, 26, 4), U"side");  // its middle at 448: row 23 from 0
}

TEST_F(TextCells, ALargerTextIsSetAtOneCellACharacterAboutItsMiddle) {
    host::CgiCharacterSize size;
    ASSERT_EQ(host::cgi_character_height(h_, 1000, size), 0);  // 12 by 24 pixels
    ASSERT_EQ(size.cell_width, 12 * 51);
    ASSERT_EQ(host::cgi_text(h_, px(100), py(100 + 23), "CHART"), 0);
    // 60 pixels from column 100: the middle at 130, cell 16.25, so cells 14 to 18 from 0;
    // rows 100 to 123, the middle in row 7 from 0.
    EXPECT_EQ(cells(shown(100, 40), 8, 15, 5), U"CHART");
}

}  // namespace
