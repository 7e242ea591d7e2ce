// Code page 437 to UTF-8 and back, for every code.
#include <gtest/gtest.h>

#include <set>

#include "host/cp437.h"

namespace {

// Checks the mapping between code page 437 and Unicode in both directions, with UTF-8 as the step
// between. Each code from 1 to 255 is encoded, decoded and mapped back; fixed samples then pin
// single glyphs, and the decoder is given malformed bytes. Code 0 stays out of the loops because
// it maps to a blank, as code 32 does.
TEST(Cp437, EveryCodeRoundTripsThroughUtf8) {
    for (int code = 1; code < 256; ++code) {
        char utf8[4];
        int len = host::cp437_to_utf8(uint8_t(code), utf8);
        ASSERT_GE(len, 1);
        char32_t point = 0;
        EXPECT_EQ(host::utf8_decode(reinterpret_cast<const uint8_t*>(utf8), size_t(len), point), len);
        EXPECT_EQ(host::unicode_to_cp437(point), code) << "code " << code;
    }
    EXPECT_EQ(host::cp437_to_unicode(0), U' ');
}

TEST(Cp437, GlyphsOfTheControlRangeAndAbove) {
    struct Glyph {
        uint8_t code;
        char32_t point;
    };
    // From the IBM PC character set chart.
    const Glyph glyphs[] = {
        {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x07, 0x2022}, {0x0D, 0x266A},
        {0x10, 0x25BA}, {0x18, 0x2191}, {0x1B, 0x2190}, {0x1F, 0x25BC}, {0x7F, 0x2302},
        {0x80, 0x00C7}, {0x9E, 0x20A7}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500},
        {0xC9, 0x2554}, {0xCD, 0x2550}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xE3, 0x03C0},
        {0xF8, 0x00B0}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
    };
    for (const Glyph& g : glyphs) EXPECT_EQ(host::cp437_to_unicode(g.code), g.point) << int(g.code);
    char utf8[4];
    // 0xC9 is U+2554, and points from U+0800 to U+FFFF take three bytes in UTF-8.
    ASSERT_EQ(host::cp437_to_utf8(0xC9, utf8), 3);
    EXPECT_EQ(std::string(utf8, 3), "\xe2\x95\x94");
}

TEST(Cp437, NoTwoCodesShareAGlyph) {
    // insert reports false for a point already seen; a shared glyph would leave the way back
    // ambiguous.
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) EXPECT_TRUE(seen.insert(host::cp437_to_unicode(uint8_t(code))).second) << code;
}

TEST(Cp437, Utf8DecoderRejectsBadInput) {
    char32_t point = 0;
    const uint8_t overlong[] = {0xC0, 0x80};
    EXPECT_EQ(host::utf8_decode(overlong, 2, point), -1);
    // The first two bytes of a three-byte sequence: 0 means more bytes are needed, -1 that the
    // bytes can't be valid.
    const uint8_t cut[] = {0xE2, 0x95};
    EXPECT_EQ(host::utf8_decode(cut, 2, point), 0);
    const uint8_t stray[] = {0x80};
    EXPECT_EQ(host::utf8_decode(stray, 1, point), -1);
    EXPECT_EQ(host::unicode_to_cp437(0x4E2D), -1);
}

}  // namespace
