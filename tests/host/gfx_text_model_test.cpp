// Character heights and text boxes: the cells a height gives on the display (whole pixels,
// at least 8 by 16) and on the printer (continuous), the font dimensions that the size
// tables are made from, and the boxes of every alignment and quarter turn. Values worked
// by hand from the kit's cell: w wide, 2w high, the base line 0.4w up, capitals 1.2w.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "gfx_support.h"
#include "host/environment.h"
#include "temp_folder.h"

namespace {

struct HeightCase {
    const char* device;
    int16_t height;
    host::CgiCharacterSize expected;
};
// "Display500": the device's name without its blank, and the height.
std::string height_case_name(const HeightCase& c) {
    std::string name = c.device;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (size_t i = 1; i < name.size(); ++i) name[i] = char(std::tolower(name[i]));
    return name + std::to_string(c.height);
}
void PrintTo(const HeightCase& c, std::ostream* out) { *out << height_case_name(c); }

class CharacterHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(CharacterHeights, GiveTheDevicesNearestCell) {
    const HeightCase& c = GetParam();
    testing_support::TempFolder folder;
    host::env_set("QRX_PRN_FILE", "prn.txt");
    gfx_test::Opened o = gfx_test::open_device(c.device);
    ASSERT_EQ(o.rc, 0);
    host::CgiCharacterSize set;
    ASSERT_EQ(host::cgi_character_height(o.handle, c.height, set), 0);
    EXPECT_EQ(set.char_width, c.expected.char_width);
    EXPECT_EQ(set.char_height, c.expected.char_height);
    EXPECT_EQ(set.cell_width, c.expected.cell_width);
    EXPECT_EQ(set.cell_height, c.expected.cell_height);
    host::cgi_close_workstation(o.handle);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CharacterHeights,
    ::testing::Values(
        // 500 units are 7.4 pixels: below the smallest cell, 8 by 16 with capitals of 10.
        HeightCase{"DISPLAY ", 500, {408, 680, 408, 1088}},
        // 2000 units: 29.4 pixels, cells of 25 by 50, capitals of 30.
        HeightCase{"DISPLAY ", 2000, {1275, 2040, 1275, 3400}},
        // The largest: cells of 160 by 320 pixels.
        HeightCase{"DISPLAY ", 32767, {8160, 13056, 8160, 21760}},
        HeightCase{"PRINTER ", 600, {500, 600, 500, 1000}},
        // Below the printer's smallest capitals, a hundredth of its shorter side (10800):
        // capitals of 108, cells of 90 by 180.
        HeightCase{"PRINTER ", 1, {90, 108, 90, 180}}),
    [](const auto& info) { return height_case_name(info.param); });

TEST(FontDimensions, AnswerTheCellOfTheHeightInForce) {
    gfx_test::Opened o = gfx_test::open_device("DISPLAY ");
    ASSERT_EQ(o.rc, 0);
    host::CgiCharacterSize set;
    host::cgi_character_height(o.handle, 2000, set);
    int16_t answer[host::kCgiFontDimensionWords] = {};
    ASSERT_EQ(host::cgi_inquire(o.handle, host::kCgiInquireFontDimensions, answer), 0);
    // Cells of 25 by 50 pixels: base line 10 up, capitals 30 above it, 10 to spare.
    const int16_t expected[host::kCgiFontDimensionWords] = {1275, 2040, 1275, 3400,
                                                            2720, 680,  680,  1360};
    for (int i = 0; i < host::kCgiFontDimensionWords; ++i) EXPECT_EQ(answer[i], expected[i]) << i;
    host::cgi_close_workstation(o.handle);
}

struct BoxCase {
    const char* name;
    int16_t horizontal, vertical, tenths;
    host::CgiPoint corners[4];
};
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class TextBoxes : public ::testing::TestWithParam<BoxCase> {};

// The plotter's units are square and its cells continuous: a height of 600 gives cells of
// 500 by 1000, the base line 200 up; "AB" is 1000 long. The anchor is (5000, 5000).
TEST_P(TextBoxes, FollowAlignmentAndRotation) {
    const BoxCase& c = GetParam();
    testing_support::TempFolder folder;
    gfx_test::Opened o = gfx_test::open_device("PLOTTER ");
    ASSERT_EQ(o.rc, 0);
    host::CgiCharacterSize set;
    host::cgi_character_height(o.handle, 600, set);
    host::cgi_text_alignment(o.handle, c.horizontal, c.vertical);
    host::cgi_text_rotation(o.handle, c.tenths);
    host::CgiTextExtent e;
    ASSERT_EQ(host::cgi_text_extent(o.handle, 5000, 5000, "AB", e), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.corners[i].x, c.corners[i].x) << "corner " << i;
        EXPECT_EQ(e.corners[i].y, c.corners[i].y) << "corner " << i;
        EXPECT_EQ(e.on_device[i], 1);
    }
    host::cgi_close_workstation(o.handle);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextBoxes,
    ::testing::Values(
        BoxCase{"LeftBase", host::kAlignLeft, host::kAlignBase, 0,
                {{5000, 4800}, {6000, 4800}, {6000, 5800}, {5000, 5800}}},
        BoxCase{"LeftBottom", host::kAlignLeft, host::kAlignBottom, 0,
                {{5000, 5000}, {6000, 5000}, {6000, 6000}, {5000, 6000}}},
        BoxCase{"CentreHalf", host::kAlignCentre, host::kAlignHalf, 0,
                {{4500, 4500}, {5500, 4500}, {5500, 5500}, {4500, 5500}}},
        BoxCase{"RightTop", host::kAlignRight, host::kAlignTop, 0,
                {{4000, 4000}, {5000, 4000}, {5000, 5000}, {4000, 5000}}},
        BoxCase{"LeftCap", host::kAlignLeft, host::kAlignCap, 0,
                {{5000, 4200}, {6000, 4200}, {6000, 5200}, {5000, 5200}}},
        // A quarter turn: the text runs up, its cells to the left of the anchor.
        BoxCase{"QuarterTurn", host::kAlignLeft, host::kAlignBottom, 900,
                {{5000, 5000}, {5000, 6000}, {4000, 6000}, {4000, 5000}}},
        BoxCase{"HalfTurn", host::kAlignLeft, host::kAlignBottom, 1800,
                {{5000, 5000}, {4000, 5000}, {4000, 4000}, {5000, 4000}}},
        // 2700 tenths, and -900 as the same turn.
        BoxCase{"ThreeQuarterTurn", host::kAlignLeft, host::kAlignBottom, 2700,
                {{5000, 5000}, {5000, 4000}, {6000, 4000}, {6000, 5000}}},
        BoxCase{"MinusQuarterTurn", host::kAlignLeft, host::kAlignBottom, -900,
                {{5000, 5000}, {5000, 4000}, {6000, 4000}, {6000, 5000}}},
        // 1000 tenths is nearest a quarter turn.
        BoxCase{"NearestQuarterTurn", host::kAlignLeft, host::kAlignBottom, 1000,
                {{5000, 5000}, {5000, 6000}, {4000, 6000}, {4000, 5000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextBox, CornersOffTheDeviceHaveTheirFlagsCleared) {
    testing_support::TempFolder folder;
    gfx_test::Opened o = gfx_test::open_device("PLOTTER ");
    ASSERT_EQ(o.rc, 0);
    host::CgiCharacterSize set;
    host::cgi_character_height(o.handle, 600, set);
    host::cgi_text_alignment(o.handle, host::kAlignLeft, host::kAlignBase);
    host::CgiTextExtent e;
    // Near the right edge (10160) and the bottom: the box reaches 10500 and -100.
    ASSERT_EQ(host::cgi_text_extent(o.handle, 9500, 100, "AB", e), 0);
    EXPECT_EQ(e.on_device[0], 0);
    EXPECT_EQ(e.on_device[1], 0);
    EXPECT_EQ(e.on_device[2], 0);
    EXPECT_EQ(e.on_device[3], 1);
    host::cgi_close_workstation(o.handle);
}

}  // namespace
