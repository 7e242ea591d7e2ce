// The metafile read back by a small reader of the binary CGM element stream: every element's
// header and length, the order of the delimiters and descriptors, and the primitives'
// parameters decoded as the encoding defines them (16-bit integers and VDC, 8-bit colour
// indices, strings with a count byte, the long form in partitions).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cgm_elements.h"
#include "gfx_support.h"
#include "host/environment.h"
#include "temp_folder.h"

namespace {

using gfx_test::Element;
using gfx_test::read_elements;

// Each test draws through h_ and closes the workstation itself, mostly by way of close_and_read,
// since the file can be judged only once it is complete.
class Metafile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        host::env_remove("QRX_GFX_RECORD");
        // The output name must be in the environment before the device is opened. It is relative,
        // so the file is looked for in the current directory.
        host::env_set("METAOUTPUT", "chart.cgm");
        gfx_test::Opened o = gfx_test::open_device("METAFIL ");
        ASSERT_EQ(o.rc, 0);
        h_ = o.handle;
        // The device space is 32768 by 24576 units counted from 0, a ratio of 4 to 3. The
        // picture's extent must repeat these two limits.
        EXPECT_EQ(o.info.words[host::kInfoLargestX], 32767);
        EXPECT_EQ(o.info.words[host::kInfoLargestY], 24575);
    }
    std::vector<Element> close_and_read() {
        // Closing comes before reading because the end of picture and end of metafile elements are
        // the last ones in the stream.
        EXPECT_EQ(host::cgi_close_workstation(h_), 0);
        std::vector<Element> elements;
        std::string error;
        EXPECT_TRUE(read_elements(testing_support::read_file("chart.cgm"), elements, error)) << error;
        return elements;
    }
    // The first element of that class and id from `from` on, or nullptr.
    static const Element* find(const std::vector<Element>& all, int cls, int id, size_t from = 0) {
        // The pointer that is returned points into the caller's vector, so it holds only while
        // that vector is unchanged. A caller can turn it back into an index and pass the next one
        // as `from` to go on to a later match.
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cls == cls && all[i].id == id) return &all[i];
        return nullptr;
    }

    testing_support::TempFolder folder_;
    int16_t h_ = 0;
};

TEST_F(Metafile, HoldsOnePictureWithItsPrimitives) {
    int16_t bg;
    host::cgi_background_colour(h_, 0, bg);
    host::cgi_clear_workstation(h_);
    host::cgi_line_colour(h_, 2);
    host::cgi_line_width(h_, 40);
    // Three points of two 16-bit coordinates make the 12 parameter bytes checked below; word(3) is
    // the second point's y and word(4) the third point's x.
    host::CgiPoint line[3] = {{100, 200}, {3000, 4000}, {32767, 0}};
    host::cgi_polyline(h_, 3, line);
    host::cgi_marker_type(h_, 4);
    host::cgi_marker_height(h_, 500);
    host::CgiPoint mark{5000, 6000};
    host::cgi_polymarker(h_, 1, &mark);
    host::cgi_fill_interior(h_, host::kInteriorSolid);
    host::cgi_fill_colour(h_, 3);
    host::cgi_bar(h_, {10, 20, 30, 40});
    host::cgi_writing_mode(h_, host::kModeTransparent);
    host::cgi_text_alignment(h_, host::kAlignCentre, host::kAlignBottom);
    // Text is passed in the PC code page, where 0x84 is a with umlaut. The metafile must hold the
    // ISO 8859-1 code for it, 0xE4.
    host::cgi_text(h_, 7000, 8000, "Yield \x84");
    std::vector<Element> e = close_and_read();
    // This minimum also keeps the fixed indices below, and the second element from the end, inside
    // the vector.
    ASSERT_GE(e.size(), 10u);
    // The metafile's own elements, then the picture's.
    EXPECT_EQ(e[0].cls, 0);
    EXPECT_EQ(e[0].id, 1);
    EXPECT_EQ(e[0].text(0), "chart.cgm");
    EXPECT_EQ(e[1].cls, 1);
    EXPECT_EQ(e[1].id, 1);
    EXPECT_EQ(e[1].word(0), 1);  // version 1
    const Element* list = find(e, 1, 11);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->word(0), 1);
    EXPECT_EQ(list->word(1), -1);
    const Element* begin = find(e, 0, 3);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->text(0), "Picture 1");
    const Element* extent = find(e, 2, 6);
    ASSERT_NE(extent, nullptr);
    EXPECT_EQ(extent->word(2), 32767);
    EXPECT_EQ(extent->word(3), 24575);
    const Element* table = find(e, 5, 34);
    ASSERT_NE(table, nullptr);
    // One byte for the first index and 16 colours of 3 bytes each make 49.
    ASSERT_EQ(table->params.size(), 49u);
    // Colour 0 is white and colour 1 black here. The length is given because the zero bytes would
    // otherwise end the string early.
    EXPECT_EQ(table->params.substr(1, 6), std::string("\xFF\xFF\xFF\x00\x00\x00", 6));
    EXPECT_NE(find(e, 0, 4), nullptr);

    const Element* polyline = find(e, 4, 1);
    ASSERT_NE(polyline, nullptr);
    ASSERT_EQ(polyline->params.size(), 12u);
    EXPECT_EQ(polyline->word(0), 100);
    EXPECT_EQ(polyline->word(3), 4000);
    EXPECT_EQ(polyline->word(4), 32767);
    // The first element of each kind is the one looked at, so a different default written ahead of
    // the value set above would fail here.
    EXPECT_EQ(find(e, 5, 3)->word(0), 40);             // line width, absolute
    // A colour index is a single byte, and the cast keeps it from being read as negative where
    // char is signed.
    EXPECT_EQ(uint8_t(find(e, 5, 4)->params[0]), 2);   // line colour
    EXPECT_EQ(find(e, 5, 6)->word(0), 4);              // marker type circle
    EXPECT_EQ(find(e, 5, 7)->word(0), 500);
    const Element* marker = find(e, 4, 3);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->word(0), 5000);
    EXPECT_EQ(marker->word(1), 6000);
    const Element* polygon = find(e, 4, 7);
    ASSERT_NE(polygon, nullptr);
    // The bar is written as a polygon of four corners, 4 bytes each. Word 2 is the second corner's
    // x and word 5 the third corner's y.
    ASSERT_EQ(polygon->params.size(), 16u);
    EXPECT_EQ(polygon->word(2), 30);
    EXPECT_EQ(polygon->word(5), 40);
    EXPECT_EQ(find(e, 5, 22)->word(0), 1);  // solid
    const Element* alignment = find(e, 5, 18);
    ASSERT_NE(alignment, nullptr);
    EXPECT_EQ(alignment->word(0), 2);  // centre
    EXPECT_EQ(alignment->word(1), 5);  // bottom
    const Element* text = find(e, 4, 4);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->word(0), 7000);
    EXPECT_EQ(text->word(1), 8000);
    EXPECT_EQ(text->word(2), 1);  // final
    // The string starts at byte 6, behind the three words for x, y and the final flag.
    EXPECT_EQ(text->text(6), "Yield \xE4");
    EXPECT_EQ(e[e.size() - 2].cls, 0);
    EXPECT_EQ(e[e.size() - 2].id, 5);  // end picture
    EXPECT_EQ(e.back().cls, 0);
    EXPECT_EQ(e.back().id, 2);  // end metafile
}

TEST_F(Metafile, GreekLettersThatIso8859LacksAreDrawnInTheirCells) {
    // "σ=2" with capitals of 600: cells of 500 units, the base line at the anchor. The
    // sigma is strokes in the first cell, "=2" a text of its own from the second cell.
    host::CgiCharacterSize size;
    host::cgi_character_height(h_, 600, size);
    host::cgi_text_colour(h_, 4);
    host::cgi_text_alignment(h_, host::kAlignLeft, host::kAlignBase);
    host::cgi_text(h_, 7000, 8000, "\xE5=2");
    std::vector<Element> e = close_and_read();
    const Element* stroke = find(e, 4, 1);
    ASSERT_NE(stroke, nullptr);
    // Each point takes 4 bytes. All points of the first stroke must lie within the cell, 7000 to
    // 7500 across, and between the base line at 8000 and the capital height at 8600.
    for (size_t i = 0; i < stroke->params.size() / 4; ++i) {
        EXPECT_GE(stroke->word(2 * i), 7000) << i;
        EXPECT_LE(stroke->word(2 * i), 7500) << i;
        EXPECT_GE(stroke->word(2 * i + 1), 8000) << i;
        EXPECT_LE(stroke->word(2 * i + 1), 8600) << i;
    }
    EXPECT_EQ(uint8_t(find(e, 5, 4)->params[0]), 4);  // in the text's colour
    const Element* text = find(e, 4, 4);
    ASSERT_NE(text, nullptr);
    // One cell of 500 to the right of the anchor: 7000 + 500. The rest of the string keeps its
    // place although the sigma is no longer part of it.
    EXPECT_EQ(text->word(0), 7500);
    EXPECT_EQ(text->word(1), 8000);
    EXPECT_EQ(text->text(6), "=2");
    // The search goes on behind the text just found, so the sigma has not left a second text
    // element.
    EXPECT_EQ(find(e, 4, 4, size_t(text - e.data()) + 1), nullptr);
}

TEST_F(Metafile, LongPolylinesTakeTheLongFormInPartitions) {
    std::vector<host::CgiPoint> points(host::kCgiMaxPoints);
    // The largest x is 8191 * 3 = 24573, which still fits in 16 bits.
    for (size_t i = 0; i < points.size(); ++i) points[i] = {int16_t(i * 3), int16_t(i % 1000)};
    // 8000 points are 32000 bytes and fit in one partition, whose length field has 15 bits and
    // ends at 32767. The full 8192 points are 32768 bytes, one more than that.
    ASSERT_EQ(host::cgi_polyline(h_, 8000, points.data()), 0);
    ASSERT_EQ(host::cgi_polyline(h_, int16_t(points.size()), points.data()), 0);
    std::vector<Element> e = close_and_read();
    const Element* first = find(e, 4, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->params.size(), 32000u);
    const Element* second = find(e, 4, 1, size_t(first - e.data()) + 1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->params.size(), 32768u);  // two partitions
    // The first point, one from the middle and the last are compared. The last one, (24573, 191),
    // ends in the second partition, so a wrong join of the two would show in it.
    for (size_t i : {size_t(0), size_t(5000), points.size() - 1}) {
        EXPECT_EQ(second->word(2 * i), points[i].x) << i;
        EXPECT_EQ(second->word(2 * i + 1), points[i].y) << i;
    }
}

TEST_F(Metafile, EachClearBeginsANewPicture) {
    host::CgiPoint line[2] = {{0, 0}, {100, 100}};
    int16_t bg;
    host::cgi_background_colour(h_, 4, bg);
    host::cgi_clear_workstation(h_);
    host::cgi_polyline(h_, 2, line);
    host::cgi_clear_workstation(h_);
    host::cgi_polyline(h_, 2, line);
    std::vector<Element> e = close_and_read();
    // Two clears, each followed by a line, must give exactly two pictures. The first clear comes
    // before anything is drawn and must not leave an empty picture of its own.
    int pictures = 0, ends = 0;
    for (const Element& x : e) {
        pictures += x.cls == 0 && x.id == 3;
        ends += x.cls == 0 && x.id == 5;
    }
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(ends, 2);
    const Element* background = find(e, 2, 7);
    ASSERT_NE(background, nullptr);
    // The background chosen before the first clear is written as a direct colour of three bytes,
    // blue, and not as the index 4.
    EXPECT_EQ(background->params.substr(0, 3), std::string("\x00\x00\xAA", 3));
}

TEST_F(Metafile, NothingDrawnWritesNoFile) {
    // Closed directly, because close_and_read expects a file that can be read. Opening and closing
    // alone must leave none behind.
    EXPECT_EQ(host::cgi_close_workstation(h_), 0);
    EXPECT_FALSE(std::filesystem::exists("chart.cgm"));
}

}  // namespace
