// The display's raster: lines, widths, dashes, bars, fill areas and patterns, markers,
// clipping, writing modes, text and its box, pixel areas and the graphics cursor, seen in
// the picture that the headless screen saves at a key wait. Device units are 51 a pixel
// across and 68 up, so device (x, y) is pixel column x / 51 and row 479 - y / 68.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx_support.h"
#include "host/environment.h"
#include "host/keyboard.h"
#include "temp_folder.h"

namespace {

using gfx_test::Colour;
using gfx_test::Image;
using gfx_test::kBlack;
using gfx_test::kBlue;
using gfx_test::kGreen;
using gfx_test::kRed;
using gfx_test::kWhite;
using gfx_test::kYellow;

// The values matter beyond picking a colour: exclusive-or works on these indices, so the tests
// with that mode depend on them.
constexpr int16_t kRedIndex = 2, kGreenIndex = 3, kBlueIndex = 4, kYellowIndex = 5;

int16_t px(int column) { return int16_t(column * 51); }
// Device y grows upwards and rows count downwards: py(479) is 0, py(379) is 6800 and py(0) is
// 32572.
int16_t py(int row) { return int16_t((479 - row) * 68); }  // the bottom of that pixel row

class Display : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        testing_support::write_file("keys.txt", std::string(200, 'k'));
        // The screen, key and dump settings have to be in the environment before the device is
        // opened below.
        host::env_set("QRX_SCREEN", "headless");
        host::env_set("QRX_KEYS", (folder_.path() + "/keys.txt").c_str());
        host::env_set("QRX_SCREEN_DUMP", (folder_.path() + "/dump.txt").c_str());
        gfx_test::Opened o = gfx_test::open_device("DISPLAY ");
        ASSERT_EQ(o.rc, 0);
        h_ = o.handle;
        ASSERT_EQ(host::cgi_enter_graphics_mode(h_), 0);
        int16_t bg;
        // Each test starts from a screen cleared to black, which is what the checks for untouched
        // pixels compare with. A background colour set later does not change the screen until
        // something paints with it.
        host::cgi_background_colour(h_, 0, bg);
        host::cgi_clear_workstation(h_);
    }
    void TearDown() override { host::cgi_close_workstation(h_); }

    // The picture as the next key wait saves it: the file that the dump's last line names.
    Image snapshot() {
        // The wait is what saves the picture, so a drawing call shows up only in a snapshot taken
        // after it. The keys in keys.txt let the wait return.
        host::key_wait();
        std::string dump = testing_support::read_file(folder_.path() + "/dump.txt");
        // The dump can name several pictures, one for each earlier wait, so the search runs from
        // the end. Tests that take two snapshots depend on this.
        size_t line = dump.rfind("@@ graphics ");
        // The marker searched for is 12 characters long. The word after it is skipped up to the
        // next space, and the file name runs from there to the end of the line.
        size_t name_at = dump.find(' ', line + 12) + 1;
        std::string name = folder_.path() + "/" + dump.substr(name_at, dump.find('\n', name_at) - name_at);
        Image image;
        EXPECT_TRUE(gfx_test::read_png(name, image)) << name;
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 480);
        return image;
    }

    // Takes pixel columns and rows and turns them into device units. A failed assertion in here
    // leaves only this helper; the calling test goes on.
    void line(int c1, int r1, int c2, int r2) {
        host::CgiPoint p[2] = {{px(c1), py(r1)}, {px(c2), py(r2)}};
        ASSERT_EQ(host::cgi_polyline(h_, 2, p), 0);
    }

    testing_support::TempFolder folder_;
    int16_t h_ = 0;
};

TEST_F(Display, ThinLineCoversItsPixelsAndNoMore) {
    host::cgi_line_colour(h_, kRedIndex);
    line(100, 379, 200, 379);
    Image im = snapshot();
    // Both end points are drawn, so columns 100 to 200 make 101 pixels.
    for (int c = 100; c <= 200; ++c) EXPECT_EQ(im.at(c, 379), kRed) << c;
    EXPECT_EQ(im.at(99, 379), kBlack);
    EXPECT_EQ(im.at(201, 379), kBlack);
    EXPECT_EQ(im.at(150, 378), kBlack);
    EXPECT_EQ(im.at(150, 380), kBlack);
}

TEST_F(Display, DiagonalLineStepsOnePixelEachWay) {
    host::cgi_line_colour(h_, 1);
    line(10, 10, 20, 20);
    Image im = snapshot();
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(im.at(10 + k, 10 + k), kWhite) << k;
    // The pixel beside the first step stays black: a diagonal moves across and down at once,
    // without filling the corner between.
    EXPECT_EQ(im.at(11, 10), kBlack);
}

TEST_F(Display, WideLineIsThreePixelsAcross) {
    host::cgi_line_colour(h_, kGreenIndex);
    // The width is measured in units across, 51 a pixel: 153 / 51 = 3. The extra pixels go one to
    // each side of column 400.
    host::cgi_line_width(h_, 153);  // 3 pixels
    line(400, 200, 400, 300);
    Image im = snapshot();
    for (int c = 399; c <= 401; ++c) EXPECT_EQ(im.at(c, 250), kGreen) << c;
    EXPECT_EQ(im.at(398, 250), kBlack);
    EXPECT_EQ(im.at(402, 250), kBlack);
}

TEST_F(Display, DashedLineRunsSixUnitsOnAndTwoOff) {
    // Type 2 is 6 on, 2 off in units of 3 pixels: 18 pixels drawn, 6 left.
    host::cgi_line_colour(h_, 1);
    host::cgi_line_type(h_, 2);
    line(100, 100, 300, 100);
    Image im = snapshot();
    // The dash pattern begins at the line's first point: 100 to 117 drawn, 118 to 123 left out,
    // and drawn again from 124.
    for (int c = 100; c <= 117; ++c) EXPECT_EQ(im.at(c, 100), kWhite) << c;
    for (int c = 118; c <= 123; ++c) EXPECT_EQ(im.at(c, 100), kBlack) << c;
    EXPECT_EQ(im.at(124, 100), kWhite);
}

TEST_F(Display, BarFillsItsCornersInclusively) {
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, kGreenIndex);
    // Given the other way round: the corners may come in either order.
    ASSERT_EQ(host::cgi_bar(h_, {px(200), py(279), px(100), py(379)}), 0);
    Image im = snapshot();
    // The corner pixels themselves belong to the bar, so it covers columns 100 to 200 and rows 279
    // to 379; the first pixels beyond stay black.
    EXPECT_EQ(im.at(100, 279), kGreen);
    EXPECT_EQ(im.at(200, 379), kGreen);
    EXPECT_EQ(im.at(150, 330), kGreen);
    EXPECT_EQ(im.at(201, 330), kBlack);
    EXPECT_EQ(im.at(150, 278), kBlack);
    EXPECT_EQ(im.at(150, 380), kBlack);
}

TEST_F(Display, FillAreaFillsATriangleByEvenOdd) {
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, kBlueIndex);
    // The slanted side runs from column 100, row 100 to column 300, row 300, so column equals row
    // along it. The inside is where the row is greater than the column.
    host::CgiPoint t[3] = {{px(100), py(300)}, {px(300), py(300)}, {px(100), py(100)}};
    ASSERT_EQ(host::cgi_fill_area(h_, 3, t), 0);
    Image im = snapshot();
    EXPECT_EQ(im.at(150, 250), kBlue);   // inside
    EXPECT_EQ(im.at(250, 150), kBlack);  // beyond the slanted edge
    EXPECT_EQ(im.at(200, 200), kBlue);   // on the edge
}

TEST_F(Display, HollowFillDrawsOnlyTheOutline) {
    host::cgi_fill_interior(h_, host::kInteriorHollow);
    host::cgi_fill_colour(h_, kYellowIndex);
    ASSERT_EQ(host::cgi_bar(h_, {px(100), py(200), px(200), py(100)}), 0);
    Image im = snapshot();
    // The outline takes the fill colour and not the line colour. The middle keeps what was there,
    // which is black here.
    EXPECT_EQ(im.at(100, 150), kYellow);
    EXPECT_EQ(im.at(150, 100), kYellow);
    EXPECT_EQ(im.at(150, 150), kBlack);
}

TEST_F(Display, PatternFillsItsGapsWithTheBackgroundInReplaceMode) {
    int16_t bg;
    // Set without a clear, so the screen stays black and blue can only come from the gaps of the
    // pattern.
    host::cgi_background_colour(h_, kBlueIndex, bg);
    host::cgi_fill_interior(h_, host::kInteriorPattern);
    host::cgi_fill_style_index(h_, 1);  // horizontal lines on every eighth row
    host::cgi_fill_colour(h_, 1);
    host::cgi_bar(h_, {px(100), py(296), px(200), py(272)});
    Image im = snapshot();
    // Rows 280 and 288 are both multiples of 8 and carry the lines; the rows next to them are
    // gaps.
    EXPECT_EQ(im.at(150, 280), kWhite);
    EXPECT_EQ(im.at(150, 288), kWhite);
    EXPECT_EQ(im.at(150, 281), kBlue);
    EXPECT_EQ(im.at(150, 287), kBlue);
    EXPECT_EQ(im.at(99, 281), kBlack);
}

TEST_F(Display, TransparentPatternLeavesTheGapsAlone) {
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, kRedIndex);
    // A red bar goes underneath first, so that a gap left alone can be told from one painted with
    // the black background.
    host::cgi_bar(h_, {px(100), py(296), px(200), py(272)});
    host::cgi_writing_mode(h_, host::kModeTransparent);
    host::cgi_fill_interior(h_, host::kInteriorPattern);
    host::cgi_fill_style_index(h_, 2);  // vertical lines on every eighth column
    host::cgi_fill_colour(h_, 1);
    host::cgi_bar(h_, {px(100), py(296), px(200), py(272)});
    Image im = snapshot();
    // Column 104 is 13 * 8 while the bar starts at column 100: the lines keep to the screen's
    // columns and not to the bar's edge.
    EXPECT_EQ(im.at(104, 280), kWhite);
    EXPECT_EQ(im.at(105, 280), kRed);
}

TEST_F(Display, ExclusiveOrTwiceRestoresThePicture) {
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, kGreenIndex);
    host::cgi_bar(h_, {px(100), py(200), px(200), py(100)});
    host::cgi_writing_mode(h_, host::kModeXor);
    host::cgi_line_colour(h_, kYellowIndex);  // 3 ^ 5 = 6, cyan
    line(50, 150, 250, 150);
    Image once = snapshot();
    EXPECT_EQ(once.at(150, 150), (Colour{0, 170, 170}));
    // Off the bar the line crosses black, and 0 ^ 5 = 5 gives plain yellow.
    EXPECT_EQ(once.at(60, 150), kYellow);
    // The same line again, with mode and colour unchanged, undoes the first: 6 ^ 5 = 3 is green
    // again and 5 ^ 5 = 0 is black.
    line(50, 150, 250, 150);
    Image twice = snapshot();
    EXPECT_EQ(twice.at(150, 150), kGreen);
    EXPECT_EQ(twice.at(60, 150), kBlack);
}

TEST_F(Display, PlusMarkerHasArmsOfHalfItsHeight) {
    host::cgi_marker_type(h_, 2);
    host::cgi_marker_height(h_, 11 * 68);  // 11 pixels: arms of 5
    host::cgi_marker_colour(h_, 1);
    host::CgiPoint at{px(400), py(239)};
    ASSERT_EQ(host::cgi_polymarker(h_, 1, &at), 0);
    Image im = snapshot();
    for (int d = -5; d <= 5; ++d) {
        EXPECT_EQ(im.at(400 + d, 239), kWhite) << d;
        EXPECT_EQ(im.at(400, 239 + d), kWhite) << d;
    }
    // The first pixels beyond the arms are black, and so is one between two arms, which a star or
    // a filled shape would cover.
    EXPECT_EQ(im.at(406, 239), kBlack);
    EXPECT_EQ(im.at(400, 245), kBlack);
    EXPECT_EQ(im.at(403, 236), kBlack);
}

TEST_F(Display, TheSmallestDotIsADiscOfThreePixels) {
    // The smallest marker is 5 pixels high; a dot of it covers the 3 by 3 pixels about the
    // point and no more.
    host::cgi_marker_type(h_, 1);
    // A height of 1 unit is less than a pixel and is raised to the smallest size.
    host::cgi_marker_height(h_, 1);
    host::cgi_marker_colour(h_, 1);
    host::CgiPoint at{px(200), py(200)};
    ASSERT_EQ(host::cgi_polymarker(h_, 1, &at), 0);
    Image im = snapshot();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(im.at(200 + dx, 200 + dy), kWhite) << dx << " " << dy;
    EXPECT_EQ(im.at(203, 200), kBlack);
    EXPECT_EQ(im.at(200, 203), kBlack);
}

TEST_F(Display, DiagonalCrossMarkerTouchesItsCorners) {
    host::cgi_marker_type(h_, 5);
    host::cgi_marker_height(h_, 11 * 68);
    host::cgi_marker_colour(h_, kRedIndex);
    host::CgiPoint at{px(300), py(300)};
    host::cgi_polymarker(h_, 1, &at);
    Image im = snapshot();
    // Half of 11 pixels is 5 to each side of the centre, so the strokes end at 295 and 305. The
    // pixel straight above the centre would be white or red only for a shape with an upright arm.
    EXPECT_EQ(im.at(295, 295), kRed);
    EXPECT_EQ(im.at(305, 305), kRed);
    EXPECT_EQ(im.at(305, 295), kRed);
    EXPECT_EQ(im.at(300, 295), kBlack);
}

TEST_F(Display, ClipRectangleCutsALineToItsColumns) {
    host::cgi_line_colour(h_, 1);
    ASSERT_EQ(host::cgi_clip_rectangle(h_, {px(100), py(379), px(200), py(279)}), 0);
    // The ends are the extremes of a 16-bit coordinate. Their distance is 65535, more than 16 bits
    // can hold with a sign, so the clipping has to calculate in a wider type.
    host::CgiPoint p[2] = {{-32768, py(330)}, {32767, py(330)}};
    host::cgi_polyline(h_, 2, p);
    Image im = snapshot();
    EXPECT_EQ(im.at(100, 330), kWhite);
    EXPECT_EQ(im.at(200, 330), kWhite);
    EXPECT_EQ(im.at(99, 330), kBlack);
    EXPECT_EQ(im.at(201, 330), kBlack);
}

TEST_F(Display, ClipRectangleOffTheDeviceDrawsNothing) {
    // The rectangle lies wholly below and to the left of the device. It must leave nothing to draw
    // on; if it were pushed back to the nearest edge, the pixel at column 0, row 479 would be
    // painted.
    host::cgi_clip_rectangle(h_, {-2000, -2000, -1000, -1000});
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, 1);
    // 32640 is both 640 * 51 and 480 * 68, so without the clipping this bar would cover the whole
    // screen.
    host::cgi_bar(h_, {0, 0, 32640, 32640});
    Image im = snapshot();
    EXPECT_EQ(im.at(0, 479), kBlack);
    EXPECT_EQ(im.at(320, 240), kBlack);
}

TEST_F(Display, ClearPaintsTheBackgroundColour) {
    int16_t in_force;
    host::cgi_background_colour(h_, kBlueIndex, in_force);
    // The call hands back the colour now in effect, which for a valid index is the one asked for.
    EXPECT_EQ(in_force, kBlueIndex);
    host::cgi_clear_workstation(h_);
    Image im = snapshot();
    EXPECT_EQ(im.at(0, 0), kBlue);
    EXPECT_EQ(im.at(639, 479), kBlue);
}

// The smallest text: 8 by 16 pixel cells, the base line 3 pixels above the cell's bottom.
TEST_F(Display, TextStandsOnItsCellsInTheBackgroundColour) {
    host::CgiCharacterSize size;
    // The height asked for is that of the letters; the call reports the cell that results, 408 by
    // 1088 units here.
    ASSERT_EQ(host::cgi_character_height(h_, 500, size), 0);
    EXPECT_EQ(size.cell_width, 8 * 51);
    EXPECT_EQ(size.cell_height, 16 * 68);
    int16_t bg;
    // Only the text's own cells may turn blue, since the screen is not cleared again.
    host::cgi_background_colour(h_, kBlueIndex, bg);
    host::cgi_text_colour(h_, 1);
    // With left and bottom alignment the anchor is the cell's lower left corner, so 16 rows
    // upwards from row 379 reach row 364.
    host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBottom);
    ASSERT_EQ(host::cgi_text(h_, px(100), py(379), "H"), 0);
    Image im = snapshot();
    // The cell: columns 100-107, rows 364-379; every pixel white or blue.
    int white = 0, left_stem = 0, right_stem = 0;
    // Every pixel of the cell must be letter or background. The white ones are also counted by
    // side, as an H has a stem at each; the counts are lower bounds and do not fix the exact
    // shape. Rows 377 to 379 lie below the base line and must have no white.
    for (int r = 364; r <= 379; ++r)
        for (int c = 100; c <= 107; ++c) {
            Colour p = im.at(c, r);
            EXPECT_TRUE(p == kWhite || p == kBlue) << c << "," << r;
            if (p == kWhite) {
                ++white;
                if (c <= 102) ++left_stem;
                if (c >= 105) ++right_stem;
                EXPECT_LT(r, 377) << "below the base line at " << c;
            }
        }
    EXPECT_GT(white, 12);
    EXPECT_GT(left_stem, 5);
    EXPECT_GT(right_stem, 5);
    EXPECT_EQ(im.at(99, 370), kBlack);
    EXPECT_EQ(im.at(108, 370), kBlack);
    EXPECT_EQ(im.at(104, 363), kBlack);
}

TEST_F(Display, TurnedTextLiesInTheBoxItsExtentGives) {
    host::CgiCharacterSize size;
    host::cgi_character_height(h_, 500, size);
    host::cgi_text_rotation(h_, 900);
    host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBottom);
    host::cgi_text_colour(h_, 1);
    int16_t bg;
    host::cgi_background_colour(h_, kGreenIndex, bg);
    host::CgiTextExtent e;
    // The extent is asked for with the same attributes and anchor as the text drawn below; it
    // would not describe that text if height, rotation or alignment changed in between.
    ASSERT_EQ(host::cgi_text_extent(h_, px(100), py(379), "AB", e), 0);
    // A quarter turn: the text runs up from the anchor, its cells to the left of it.
    EXPECT_EQ(e.corners[0].x, px(100));
    EXPECT_EQ(e.corners[0].y, py(379));
    EXPECT_EQ(e.corners[1].x, px(100));
    // Two characters of 8 pixels make a run of 16 pixels, which now goes upwards and so counts 68
    // units a pixel. The cell height of 16 pixels goes to the left, from column 100 to column 84.
    EXPECT_EQ(e.corners[1].y, py(379) + 16 * 68);
    EXPECT_EQ(e.corners[2].x, px(84));
    EXPECT_EQ(e.corners[3].y, py(379));
    ASSERT_EQ(host::cgi_text(h_, px(100), py(379), "AB"), 0);
    Image im = snapshot();
    // The box ends at the left edge of column 100, so that column is already outside it; columns
    // 84 to 99 and rows 364 to 379 are inside.
    EXPECT_EQ(im.at(100, 370), kBlack);
    EXPECT_EQ(im.at(83, 370), kBlack);
    EXPECT_EQ(im.at(90, 363), kBlack);
    int white = 0;
    for (int r = 364; r <= 379; ++r)
        for (int c = 84; c <= 99; ++c) {
            Colour p = im.at(c, r);
            EXPECT_TRUE(p == kWhite || p == kGreen) << c << "," << r;
            white += p == kWhite;
        }
    EXPECT_GT(white, 20);
}

TEST_F(Display, PixelAreaSavesAndPutsBackWhatWasUnderAMenu) {
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, kRedIndex);
    host::CgiBox box{px(100), py(200), px(150), py(100)};
    host::cgi_bar(h_, box);
    int16_t saved = 0;
    ASSERT_EQ(host::cgi_allocate_pixel_area(h_, box, saved), 0);
    // A copy goes to the selected target and names only its source. With the area selected and 0,
    // the screen, as source, the next call saves what is under the box.
    ASSERT_EQ(host::cgi_select_drawing_target(h_, saved), 0);
    ASSERT_EQ(host::cgi_copy_pixels(h_, 0, box, box.x1, box.y1), 0);
    // The target has to be the screen again before the menu is drawn, or the green bar would go
    // into the saved area.
    ASSERT_EQ(host::cgi_select_drawing_target(h_, 0), 0);
    host::cgi_fill_colour(h_, kGreenIndex);
    host::cgi_bar(h_, box);  // the menu over it
    Image covered = snapshot();
    EXPECT_EQ(covered.at(120, 150), kGreen);
    // The same copy the other way: the area is the source and the screen the target. It must come
    // before the area is freed.
    ASSERT_EQ(host::cgi_copy_pixels(h_, saved, box, box.x1, box.y1), 0);
    ASSERT_EQ(host::cgi_free_pixel_area(h_, saved), 0);
    Image back = snapshot();
    EXPECT_EQ(back.at(100, 100), kRed);
    EXPECT_EQ(back.at(150, 200), kRed);
    EXPECT_EQ(back.at(151, 150), kBlack);
}

TEST_F(Display, DrawingIntoAnAreaStaysOffTheScreenUntilCopied) {
    int16_t bg;
    // The background is set before the area is allocated, and the area's untouched pixels come out
    // in this colour.
    host::cgi_background_colour(h_, kBlueIndex, bg);
    host::CgiBox box{px(10), py(50), px(60), py(10)};
    int16_t image = 0;
    ASSERT_EQ(host::cgi_allocate_pixel_area(h_, box, image), 0);
    host::cgi_select_drawing_target(h_, image);
    host::cgi_line_colour(h_, kYellowIndex);
    // An area is addressed with the device coordinates of the box it was allocated for, so the
    // line keeps the columns and row it would have on the screen.
    line(10, 30, 60, 30);
    host::cgi_select_drawing_target(h_, 0);
    Image before = snapshot();
    EXPECT_EQ(before.at(30, 30), kBlack);
    // The area, blue where nothing was drawn, copied to 200 columns further right.
    ASSERT_EQ(host::cgi_copy_pixels(h_, image, box, px(210), py(50)), 0);
    Image after = snapshot();
    // The copy moves column 10 to 210 and leaves the rows alone, so the line's column 30 is now
    // 230. The box's right side, 60, lands on 260, and 261 is already outside.
    EXPECT_EQ(after.at(230, 30), kYellow);
    EXPECT_EQ(after.at(230, 20), kBlue);
    EXPECT_EQ(after.at(260, 50), kBlue);
    EXPECT_EQ(after.at(261, 30), kBlack);
    // Copying to another place does not draw at the area's own position on the screen.
    EXPECT_EQ(after.at(30, 30), kBlack);
}

TEST_F(Display, ExclusiveOrCopyModeCombinesThePixels) {
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, kGreenIndex);
    host::CgiBox box{px(10), py(20), px(20), py(10)};
    host::cgi_bar(h_, box);
    // Copies have a mode of their own, separate from the writing mode that lines and bars use.
    host::cgi_raster_copy_mode(h_, host::kCopyXor);
    host::cgi_copy_pixels(h_, 0, box, box.x1, box.y1);  // onto itself: 3 ^ 3 = 0
    Image im = snapshot();
    EXPECT_EQ(im.at(15, 15), kBlack);
}

TEST_F(Display, CrossHairCursorSpansTheScreenUntilRemoved) {
    host::cgi_graphics_cursor_form(h_, host::kCursorCrossHair);
    ASSERT_EQ(host::cgi_place_graphics_cursor(h_, px(400), py(239)), 0);
    Image shown = snapshot();
    // The lines run from edge to edge through column 400 and row 239, and are one pixel wide, as
    // column 401 shows.
    EXPECT_EQ(shown.at(0, 239), kWhite);
    EXPECT_EQ(shown.at(639, 239), kWhite);
    EXPECT_EQ(shown.at(400, 0), kWhite);
    EXPECT_EQ(shown.at(401, 0), kBlack);
    ASSERT_EQ(host::cgi_remove_graphics_cursor(h_), 0);
    Image gone = snapshot();
    // Removing the cursor brings back the pixels that were under it.
    EXPECT_EQ(gone.at(0, 239), kBlack);
}

TEST_F(Display, CursorIsNotCopiedWithThePixels) {
    host::cgi_graphics_cursor_form(h_, host::kCursorCross);
    host::cgi_place_graphics_cursor(h_, px(20), py(20));
    host::CgiBox box{px(10), py(30), px(30), py(10)};
    // The box includes the cursor at column 20, row 20 and is moved 100 columns to the right, so a
    // copied cursor would appear at column 120.
    host::cgi_copy_pixels(h_, 0, box, px(110), py(30));
    Image im = snapshot();
    // The cursor is still on the screen after the copy, so it was kept out of the pixels without
    // being removed for good.
    EXPECT_EQ(im.at(20, 20), kWhite);
    EXPECT_EQ(im.at(120, 20), kBlack);
}

}  // namespace
