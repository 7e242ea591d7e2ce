// The text adapter's BIOS services: scroll, teletype, rows, cursor, adapter kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/video.h"

namespace {

class Video : public testing::Test {
protected:
    void SetUp() override {
        setenv("QRX_SCREEN", "headless", 1);
        host::video_set_rows(25);
    }
    static std::string row_text(int row, int from = 0, int count = 80) {
        std::string s;
        for (int c = from; c < from + count; ++c) s += char(host::video_memory()[row * 160 + c * 2]);
        return s;
    }
    static uint8_t attribute_at(int column, int row) {
        return host::video_memory()[row * 160 + column * 2 + 1];
    }
    static void put(int column, int row, const char* text) {
        for (int i = 0; text[i]; ++i) host::video_memory()[row * 160 + (column + i) * 2] = uint8_t(text[i]);
    }
};

TEST_F(Video, MemoryLiesInTheArenaAndStartsBlank) {
    host::FarAddress a = host::video_far_address();
    EXPECT_FALSE(a.is_null());
    EXPECT_EQ(host::resolve(a, host::kVideoMemoryBytes), host::video_memory());
    EXPECT_EQ(row_text(0), std::string(80, ' '));
    EXPECT_EQ(attribute_at(0, 0), 0x07);
}

TEST_F(Video, ScrollUpAndDownAWindow) {
    put(10, 5, "AAAA");
    put(10, 6, "BBBB");
    put(10, 7, "CCCC");
    host::video_scroll_up(1, 0x1F, 10, 5, 12, 7);  // columns 10-12 only
    EXPECT_EQ(row_text(5, 10, 4), "BBBA");
    EXPECT_EQ(row_text(6, 10, 4), "CCCB");
    EXPECT_EQ(row_text(7, 10, 4), "   C");
    EXPECT_EQ(attribute_at(10, 7), 0x1F);
    EXPECT_EQ(attribute_at(13, 7), 0x07);

    host::video_scroll_down(2, 0x70, 10, 5, 12, 7);
    EXPECT_EQ(row_text(5, 10, 3), "   ");
    EXPECT_EQ(row_text(6, 10, 3), "   ");
    EXPECT_EQ(row_text(7, 10, 3), "BBB");
    EXPECT_EQ(attribute_at(11, 5), 0x70);
}

TEST_F(Video, ScrollByZeroOrTooManyLinesClearsTheWindow) {
    put(0, 0, "XYZ");
    put(0, 1, "XYZ");
    host::video_scroll_up(0, 0x17, 0, 0, 79, 1);
    EXPECT_EQ(row_text(0, 0, 3), "   ");
    EXPECT_EQ(attribute_at(0, 1), 0x17);
    put(0, 0, "XYZ");
    host::video_scroll_down(9, 0x07, 0, 0, 2, 0);
    EXPECT_EQ(row_text(0, 0, 3), "   ");
}

TEST_F(Video, TeletypeWritesWrapsAndScrollsAtTheBottom) {
    host::video_set_cursor(78, 24);
    host::video_teletype('a');
    host::video_teletype('b');  // last cell: wraps, and the screen scrolls up
    EXPECT_EQ(row_text(23, 78, 2), "ab");
    int column = 0, row = 0;
    host::video_get_cursor(column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 24);
    host::video_teletype('c');
    host::video_teletype('\b');
    host::video_teletype('d');
    EXPECT_EQ(row_text(24, 0, 2), "d ");
    host::video_teletype('\r');
    host::video_get_cursor(column, row);
    EXPECT_EQ(column, 0);
}

TEST_F(Video, RowsTwentyFiveFortyThreeOrFifty) {
    EXPECT_TRUE(host::video_set_rows(50));
    EXPECT_EQ(host::video_rows(), 50);
    EXPECT_TRUE(host::video_set_rows(43));
    EXPECT_FALSE(host::video_set_rows(30));
    EXPECT_EQ(host::video_rows(), 43);
    EXPECT_EQ(host::video_fit_rows(), 50);  // no terminal to limit it
}

TEST_F(Video, CursorBelowTheScreenOrWithBitFiveIsHidden) {
    host::video_set_cursor(0, 0);
    host::video_set_cursor_shape(6, 7);
    EXPECT_TRUE(host::video_cursor_visible());
    host::video_set_cursor(0, 25);
    EXPECT_FALSE(host::video_cursor_visible());
    host::video_set_cursor(0, 0);
    host::video_set_cursor_shape(0x20, 7);
    EXPECT_FALSE(host::video_cursor_visible());
}

TEST(VideoAdapter, ColourByDefaultWithoutATerminal) {
    setenv("QRX_SCREEN", "headless", 1);
    unsetenv("NO_COLOR");
    unsetenv("QRX_MONO");
    EXPECT_FALSE(host::video_is_monochrome());
    EXPECT_EQ(host::video_mode(), 3);
    EXPECT_EQ((host::bios_equipment_word() >> 4) & 3, 2);
}

TEST(VideoAdapter, NoColorMakesItMonochrome) {
    setenv("QRX_SCREEN", "headless", 1);
    setenv("NO_COLOR", "1", 1);
    EXPECT_TRUE(host::video_is_monochrome());
    EXPECT_EQ(host::video_mode(), 7);
    EXPECT_EQ((host::bios_equipment_word() >> 4) & 3, 3);
    uint8_t start = 0, end = 0;
    host::video_get_cursor_shape(start, end);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 12);
}

TEST(VideoAdapter, QrxMonoOneMakesItMonochrome) {
    setenv("QRX_SCREEN", "headless", 1);
    unsetenv("NO_COLOR");
    setenv("QRX_MONO", "1", 1);
    EXPECT_TRUE(host::video_is_monochrome());
}

}  // namespace
