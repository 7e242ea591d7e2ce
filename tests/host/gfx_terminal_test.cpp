// How the display's picture reaches a terminal: the answer to the device attributes
// request that tells whether it has sixel graphics, the sixel image (decoded back by
// libsixel), the picture cut down to a small window, and the braille cells for terminals
// without sixel graphics.
#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/gfx_cells.h"
#include "host/gfx_sixel.h"

namespace {

struct AnswerCase {
    const char* name;
    std::string bytes;
    bool found;
    size_t start, length;
    bool sixel;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class DeviceAttributes : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DeviceAttributes, AreFoundAmongOtherBytes) {
    const AnswerCase& c = GetParam();
    size_t start = 99, length = 99;
    bool sixel = false;
    ASSERT_EQ(host::find_device_attributes(c.bytes, start, length, sixel), c.found);
    if (!c.found) return;
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(sixel, c.sixel);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeviceAttributes,
    ::testing::Values(
        AnswerCase{"Vt340", "\x1b[?63;1;2;4;6;9;15;22c", true, 0, 22, true},
        AnswerCase{"Vt100WithAvo", "\x1b[?1;2c", true, 0, 7, false},
        AnswerCase{"FourAsTheClassOnly", "\x1b[?4;1c", true, 0, 7, false},
        AnswerCase{"Class62WithoutSixel", "\x1b[?62;44c", true, 0, 9, false},
        AnswerCase{"KeysBeforeAndAfter", "ab\x1b[?64;4c\x1b[A", true, 2, 8, true},
        AnswerCase{"NotCompleteYet", "\x1b[?62;4", false, 0, 0, false},
        AnswerCase{"OnlyKeys", "\x1b[A\x1b[B", false, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

host::Raster test_picture() {
    host::Raster r;
    r.reset(64, 48, 0);
    for (int c = 0; c < 64; ++c) r.at(c, 10) = 1;             // a white line
    for (int row = 20; row < 30; ++row)
        for (int c = 5; c < 15; ++c) r.at(c, row) = 2;        // a red block
    r.at(63, 47) = 15;
    return r;
}

TEST(Sixel, DecodesBackToTheSamePixelsAndColours) {
    host::Raster picture = test_picture();
    std::string sixel;
    ASSERT_TRUE(host::sixel_encode(picture, host::palette(false), sixel));
    EXPECT_EQ(sixel.rfind("\x1bP", 0), 0u);
    unsigned char* pixels = nullptr;
    unsigned char* colours = nullptr;
    int width = 0, height = 0, ncolours = 0;
    ASSERT_TRUE(SIXEL_SUCCEEDED(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                                 int(sixel.size()), &pixels, &width, &height,
                                                 &colours, &ncolours, nullptr)));
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 48);
    // Compare colours, not indices: the decoder numbers its palette as it likes. Sixel
    // colours are whole percentages, so 170 comes back as 171 and 85 as 84.
    auto near = [&](int c, int row, int r, int g, int b) {
        const unsigned char* rgb = colours + pixels[row * width + c] * 3;
        return std::abs(rgb[0] - r) <= 2 && std::abs(rgb[1] - g) <= 2 && std::abs(rgb[2] - b) <= 2;
    };
    EXPECT_TRUE(near(30, 10, 255, 255, 255));
    EXPECT_TRUE(near(10, 25, 170, 0, 0));
    EXPECT_TRUE(near(30, 30, 0, 0, 0));
    EXPECT_TRUE(near(63, 47, 255, 85, 255));
    std::free(pixels);
    std::free(colours);
}

// The images that sixel_changes sends, decoded and laid over `before` where their cursor
// moves put them (cells of cell_width by cell_height): the colours the terminal then shows.
std::vector<host::Rgb> shown_after(const host::Raster& before, const std::string& changes,
                                   int cell_width, int cell_height, int& images) {
    const host::Rgb* palette = host::palette(false);
    std::vector<host::Rgb> shown;
    for (uint8_t p : before.pixels) shown.push_back(palette[p]);
    images = 0;
    for (size_t at = changes.find("\x1b["); at != std::string::npos; at = changes.find("\x1b[", at + 1)) {
        const size_t h = changes.find('H', at);
        const size_t start = changes.find("\x1bP", h), end = changes.find("\x1b\\", h);
        if (h == std::string::npos || start != h + 1 || end == std::string::npos) continue;
        const int row = std::atoi(changes.c_str() + at + 2) - 1;
        const int column = std::atoi(changes.c_str() + changes.find(';', at) + 1) - 1;
        std::string image = changes.substr(start, end + 2 - start);
        unsigned char* pixels = nullptr;
        unsigned char* colours = nullptr;
        int width = 0, height = 0, ncolours = 0;
        if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(image.data()), int(image.size()),
                                          &pixels, &width, &height, &colours, &ncolours, nullptr)))
            continue;
        ++images;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int sx = column * cell_width + x, sy = row * cell_height + y;
                if (sx >= before.width || sy >= before.height) continue;
                const unsigned char* rgb = colours + pixels[y * width + x] * 3;
                shown[size_t(sy) * size_t(before.width) + size_t(sx)] = {rgb[0], rgb[1], rgb[2]};
            }
        std::free(pixels);
        std::free(colours);
        at = end;
    }
    return shown;
}

TEST(SixelChanges, SendTheChangedCellsOnlyAndRebuildThePicture) {
    const host::Raster before = test_picture();
    host::Raster after = before;
    for (int row = 30; row < 34; ++row)
        for (int c = 20; c < 26; ++c) after.at(c, row) = 5;   // cell row 2, columns 3 and 4
    after.at(61, 2) = 3;                                      // cell row 0, column 10
    std::string changes;
    ASSERT_TRUE(host::sixel_changes(before, after, 6, 12, host::palette(false), changes));
    // One image a band of changed cell rows, from its first changed cell across.
    EXPECT_EQ(changes.rfind("\x1b[1;11H\x1bP", 0), 0u);
    EXPECT_NE(changes.find("\x1b[3;4H\x1bP"), std::string::npos);
    int images = 0;
    const std::vector<host::Rgb> shown = shown_after(before, changes, 6, 12, images);
    EXPECT_EQ(images, 2);
    int wrong = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const host::Rgb want = host::palette(false)[after.at(x, y)];
            const host::Rgb got = shown[size_t(y) * size_t(after.width) + size_t(x)];
            // Sixel colours are whole percentages.
            wrong += std::abs(want.r - got.r) > 2 || std::abs(want.g - got.g) > 2 || std::abs(want.b - got.b) > 2;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SixelChanges, NothingChangedSendsNothing) {
    const host::Raster picture = test_picture();
    std::string changes;
    ASSERT_TRUE(host::sixel_changes(picture, picture, 6, 12, host::palette(false), changes));
    EXPECT_EQ(changes, "");
}

TEST(FitRaster, KeepsThinLinesWhenTheWindowIsSmall) {
    host::Raster picture = test_picture();
    host::Raster half = host::fit_raster(picture, 32, 100);
    ASSERT_EQ(half.width, 32);
    ASSERT_EQ(half.height, 24);
    EXPECT_EQ(half.at(10, 5), 1);   // the line, one row in two kept
    EXPECT_EQ(half.at(4, 12), 2);   // the block
    EXPECT_EQ(half.at(20, 15), 0);
    host::Raster same = host::fit_raster(picture, 640, 480);
    EXPECT_EQ(same.width, 64);
}

TEST(Cells, ShowLinesAsBrailleDotsInTheirColour) {
    host::PictureTexts picture;
    picture.rest.reset(640, 480, 0);
    for (int c = 0; c < 640; ++c) picture.rest.at(c, 0) = 1;  // white along the top row
    host::CellPicture cells;
    std::string out;
    // 100 columns by 40 rows: a cell for each 8 by 16 pixels, 80 by 30 cells.
    cells.render(picture, 100, 40, out);
    // The top row of dots of the cells: dots 1 and 4 (U+2809), white on black, all along.
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J\x1b[1;1H\x1b[97;40m\xE2\xA0\x89", 0), 0u);
    size_t dots = 0;
    for (size_t at = out.find("\xE2\xA0\x89"); at != std::string::npos; at = out.find("\xE2\xA0\x89", at + 1)) ++dots;
    EXPECT_EQ(dots, 80u);
    EXPECT_EQ(out.find("\x1b[31;1H"), std::string::npos);  // nothing below row 30
    std::string again;
    cells.render(picture, 100, 40, again);
    EXPECT_EQ(again, "");  // nothing changed
    for (int row = 400; row < 480; ++row) picture.rest.at(5, row) = 2;
    std::string changed;
    cells.render(picture, 80, 25, changed);
    // On 80 by 25 a cell is 8 by 19.2 pixels: rows 400-479 are rows 21-25, in column 1,
    // and the whole picture goes again (the cells stand for other pixels).
    EXPECT_EQ(changed.rfind("\x1b[0m\x1b[2J\x1b[1;1H", 0), 0u);
    std::string same_size;
    for (int row = 400; row < 480; ++row) picture.rest.at(5, row) = 4;
    cells.render(picture, 80, 25, same_size);
    EXPECT_EQ(same_size.rfind("\x1b[21;1H", 0), 0u);
    EXPECT_EQ(same_size.find("\x1b[1;"), std::string::npos);
}

}  // namespace
