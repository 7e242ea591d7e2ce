/*
 * Builds small data files byte by byte, has write_design_data_file make a new file from chosen
 * variables of an old one plus new variables, and compares the outcome with bytes worked out by
 * hand. The old file is opened first on unit 3, which fills the old arrays; new variables go into
 * the last slots of the new arrays; the call then writes the leading blocks on unit 4. Cases
 * follow through write_unit, and the unit is closed before the file is read back. Refused requests
 * must return -1 and leave no new file.
 */
#include <filesystem>

#include "host/programs.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "tests/modlib/core/data/data_fixture.h"
#include "tests/modlib/support/write_faults.h"

using fixture::Bytes;

namespace {

// All bits set marks a missing value. As a float this is a NaN, so it goes out through u32, which
// keeps the exact bits.
constexpr uint32_t kMissing = 0xFFFFFFFFu;

// Appends a label entry of 14 bytes: 4 for the value, 8 for the blank-padded text and 2 for link,
// the offset of the label's long text within its variable's own part of the text area. TWO has
// link 6 because the entry before it takes 6 bytes: four letters, a length byte and one character.
Bytes& label(Bytes& b, float value, const char* text, int16_t link) {
    return b.f32(value).text(text, 8).i16(link);
}

// Three variables with labels and texts: V1 has two labels, V2 borrows them, V3 has one;
// long names for V3 and V1.
std::vector<uint8_t> labelled_file() {
    Bytes f;
    f.raw({'Q', 'R', 'X', ' '}).i32(-9876).i32(1).i32(3).i32(4).i32(8);
    f.i16(20).i16(80).i16(24).i16(6).i16(12).i16(6).i16(12).i16(16);
    // Block 1 gives the sizes of the areas after the blocks: 16 for two names of 2 + 1 + 5 bytes,
    // 42 for three labels of 14, 21 for the texts.
    f.i32(16).i32(42).i32(21).i32(0).i16(0).i16(0);
    f.text("Old file", 80).text("A", 8).text("B", 8).text("C", 8);
    f.i16(0x0208).i16(0x0208).i16(0x0208).u32(kMissing).u32(kMissing).u32(kMissing);
    EXPECT_EQ(f.b.size(), 182u);  // block 6
    // Label counts, then label offsets, then text bounds. A negative count borrows from the
    // variable of that number, so V2's -1 points at V1. V3's labels start at 28, after V1's two of
    // 14 bytes; its text runs from 13 to 21, and V2's part is empty.
    f.i16(2).i16(-1).i16(1).i32(0).i32(0).i32(28).i32(0).i32(13).i32(13).i32(21);
    EXPECT_EQ(f.b.size(), 216u);  // name area
    f.i16(3).raw({5}).text("Third", 5).i16(1).raw({5}).text("First", 5);
    label(f, 1, "ONE", 0);
    label(f, 2, "TWO", 6);
    label(f, 9, "NINE", 0);
    EXPECT_EQ(f.b.size(), 274u);  // text area
    f.raw({'a', 'a', 'a', 'a', 1, 'x', 'b', 'b', 'b', 'b', 2, 'y', 'z'});
    f.raw({'c', 'c', 'c', 'c', 3, 'n', 'i', 'n'});
    f.pad_to(512).f32(1).f32(2).f32(3);
    return f.b;
}

class DesignFile : public fixture::DataFolder {
   protected:
    int open_old() {
        buffers_[0] = {&sizes_, 20};
        buffers_[1] = {header_, 80};
        buffers_[2] = {old_names_, sizeof old_names_};
        buffers_[3] = {old_formats_, sizeof old_formats_};
        buffers_[4] = {old_missing_, sizeof old_missing_};
        int16_t blocks = 5;
        int32_t cases;
        int16_t variables;
        int position;
        const std::string name = field("OLD.QRX");
        return modlib::open_data_file(modlib::DataFileRequest{.unit = 3, .file_name = name.c_str()},
                                      cases, variables, position, blocks, table_, buffers_);
    }
    // New variables are handed over in the last slots of the 300, here index 299. The missing
    // value sits at 4 x 299 because the open file is single precision; with 8-byte values the
    // stride would be 8.
    void new_variable_in_last_slot() {
        std::memcpy(names_ + 8 * 299, "Y       ", 8);
        std::memset(missing_ + 4 * 299, 0xFF, 4);
        formats_[299] = 0x0408;
    }
    modlib::SizesRecord sizes_{};
    char header_[80]{};
    char old_names_[2400]{};
    int16_t old_formats_[300]{};
    uint8_t old_missing_[2400]{};
    modlib::BlockBuffers buffers_{};
    modlib::BlockTable table_{};
    char names_[2400]{};
    uint8_t missing_[2400]{};
    int16_t formats_[300]{};
    char text_[80]{};
};

TEST_F(DesignFile, CarriesOverNamesLabelsAndTextsOfTheChosenVariables) {
    write_file("OLD.QRX", labelled_file());
    ASSERT_EQ(open_old(), 0);
    new_variable_in_last_slot();
    std::memset(text_, ' ', 80);
    std::memcpy(text_, "New file", 8);
    // Numbers count from 1, and their order is the order in the new file: C, then B, with the new
    // Y after them.
    const int16_t chosen[2] = {3, 2};
    int16_t old_count = 0;
    ASSERT_EQ(modlib::write_design_data_file(
                  modlib::DesignFileRequest{3, 2, chosen, old_names_, old_missing_, old_formats_, 4,
                                            field("NEW.QRX").c_str(), 1, names_, missing_, formats_,
                                            text_, 1},
                  old_count),
              0);
    EXPECT_EQ(old_count, 3);
    EXPECT_EQ(modlib::session_block().variable_count, 3);
    EXPECT_EQ(std::string(names_, 24), "C       B       Y       ");
    EXPECT_EQ(formats_[2], 0x0408);
    // Index 3 belongs to unit 4. The blocks and areas end at 287, but the cases start at 512.
    EXPECT_EQ(modlib::unit_table().position[3], 512);
    const float values[3] = {7, 8, 9};
    // write_unit takes its byte count from here, so this must be set before the call: three floats
    // are 12 bytes.
    modlib::unit_table().transfer_count = 12;
    ASSERT_EQ(modlib::write_unit(4, values), 0);
    modlib::close_unit(4);

    // V2's borrowed labels become its own copy of V1's; only V3's long name remains.
    Bytes f;
    f.raw({'Q', 'R', 'X', ' '}).i32(-9876).i32(1).i32(3).i32(4).i32(8);
    f.i16(20).i16(80).i16(24).i16(6).i16(12).i16(6).i16(12).i16(16);
    f.i32(8).i32(42).i32(21).i32(0).i16(0).i16(0);
    f.text("New file", 80).text("C", 8).text("B", 8).text("Y", 8);
    f.i16(0x0208).i16(0x0208).i16(0x0408).u32(kMissing).u32(kMissing).u32(kMissing);
    // C keeps one label at offset 0, B gets two from 14 on, Y has none. The text bounds follow: 8
    // bytes for C, 13 more for B up to 21, nothing for Y.
    f.i16(1).i16(2).i16(0).i32(0).i32(14).i32(0).i32(0).i32(8).i32(21).i32(21);
    f.i16(1).raw({5}).text("Third", 5);
    label(f, 9, "NINE", 0);
    label(f, 1, "ONE", 0);
    label(f, 2, "TWO", 6);
    f.raw({'c', 'c', 'c', 'c', 3, 'n', 'i', 'n'});
    f.raw({'a', 'a', 'a', 'a', 1, 'x', 'b', 'b', 'b', 'b', 2, 'y', 'z'});
    ASSERT_EQ(f.b.size(), 287u);
    f.pad_to(512).f32(7).f32(8).f32(9);
    EXPECT_EQ(read_file("NEW.QRX"), f.b);
}

TEST_F(DesignFile, OnlyNewVariablesGiveFiveBlocks) {
    modlib::session_block().variable_count = 4;
    // No old file is open here, so a chosen count of 0 goes with null old arrays, and the layout
    // is set by hand to 8-byte values.
    modlib::file_layout() = modlib::FileLayout{};
    modlib::file_layout().value_size = 8;
    std::memcpy(names_ + 8 * 298, "X1      X2      ", 16);
    int16_t old_count = 0;
    ASSERT_EQ(modlib::write_design_data_file(
                  modlib::DesignFileRequest{3, 0, nullptr, nullptr, nullptr, nullptr, 4,
                                            field("D.QRX").c_str(), 2, names_, missing_, formats_,
                                            text_, 4},
                  old_count),
              0);
    modlib::close_unit(4);
    auto bytes = read_file("D.QRX");
    // 24 bytes of fixed header, five 2-byte block sizes, then 20 and 80 make 134; a variable adds
    // 8 for its name, 2 for its format and 8 for its missing value. Without cases the file ends
    // there, not at 512.
    ASSERT_EQ(bytes.size(), 134u + 18 * 2);
    int32_t blocks;
    std::memcpy(&blocks, &bytes[20], 4);
    EXPECT_EQ(blocks, 5);
    EXPECT_EQ(std::string(names_, 16), "X1      X2      ");
}

TEST_F(DesignFile, DamagedLabelBlocksOfTheOpenFileWriteNothing) {
    write_file("OLD.QRX", labelled_file());
    ASSERT_EQ(open_old(), 0);
    // The open file's counts are changed behind its back, by a program the module ran (an
    // editor): V2 now borrows from itself.
    auto bytes = labelled_file();
    // Block 6 starts at 182, so byte 184 is the low half of V2's count: -1 (0xFFFF) becomes -2
    // (0xFFFE), a borrow from variable 2.
    bytes[184] = 0xFE;
    write_file("OLD.QRX", bytes);
    ASSERT_TRUE(host::run_program("/bin/true", {"true"}).exited_with(0));
    const int16_t chosen[1] = {2};
    int16_t old_count = 0;
    EXPECT_EQ(modlib::write_design_data_file(
                  modlib::DesignFileRequest{3, 1, chosen, old_names_, old_missing_, old_formats_, 4,
                                            field("NEW.QRX").c_str(), 0, names_, missing_, formats_,
                                            text_, 1},
                  old_count),
              -1);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/NEW.QRX"));
    const int16_t out_of_range[1] = {4};
    EXPECT_EQ(modlib::write_design_data_file(
                  modlib::DesignFileRequest{3, 1, out_of_range, old_names_, old_missing_,
                                            old_formats_, 4, field("NEW.QRX").c_str(), 0, names_,
                                            missing_, formats_, text_, 1},
                  old_count),
              -1);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/NEW.QRX"));
}

}  // namespace

namespace {

TEST_F(DesignFile, MoreThan300VariablesInAllAreRefusedBeforeAnythingIsWritten) {
    modlib::session_block().variable_count = 4;
    modlib::file_layout() = modlib::FileLayout{};
    modlib::file_layout().value_size = 4;
    const int16_t chosen[2] = {1, 2};
    int16_t old_count = 0;
    // 2 carried over and 299 new: 301 in all.
    EXPECT_EQ(modlib::write_design_data_file(
                  modlib::DesignFileRequest{3, 2, chosen, old_names_, old_missing_, old_formats_, 4,
                                            field("BIG.QRX").c_str(), 299, names_, missing_,
                                            formats_, text_, 1},
                  old_count),
              -1);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/BIG.QRX"));
}

// Two variables without labels whose long names have the given lengths (V2's entry first).
std::vector<uint8_t> long_named_file(int first, int second) {
    // The letters cross over: a is V2's name, made of b's, and has the length second; b is V1's,
    // made of a's. An entry is a 2-byte number, a length byte and the characters, hence 6 + first
    // + second for both.
    const std::string a(size_t(second), 'b'), b(size_t(first), 'a');
    Bytes f;
    f.raw({'Q', 'R', 'X', ' '}).i32(-9876).i32(1).i32(2).i32(4).i32(5);
    f.i16(20).i16(80).i16(16).i16(4).i16(8);
    f.i32(6 + first + second).i32(0).i32(0).i32(0).i16(0).i16(0);
    f.text("Long names", 80).text("A", 8).text("B", 8);
    f.i16(0x0208).i16(0x0208).u32(kMissing).u32(kMissing);
    f.i16(2).raw({uint8_t(second)}).text(a, a.size()).i16(1).raw({uint8_t(first)}).text(b, b.size());
    f.pad_to(512).f32(1).f32(2);
    return f.b;
}

// A long name of the longest length, 40, is carried over whole and renumbered; one of 41 is
// a damaged name area of the open file, and nothing is written.
TEST_F(DesignFile, LongNamesOfFortyCharactersAreCarriedOverAndFortyOneRefused) {
    for (int length : {39, 40, 41}) {
        SCOPED_TRACE(length);
        // A file left by the round before would make the check for no file fail at length 41.
        std::filesystem::remove(dir_ + "/NEW.QRX");
        write_file("OLD.QRX", long_named_file(40, length));
        ASSERT_EQ(open_old(), 0);
        std::memcpy(names_ + 8 * 299, "Y       ", 8);
        std::memset(missing_ + 4 * 299, 0xFF, 4);
        formats_[299] = 0x0408;
        std::memset(text_, ' ', 80);
        const int16_t chosen[1] = {2};
        int16_t old_count = 0;
        const int result = modlib::write_design_data_file(
            modlib::DesignFileRequest{3, 1, chosen, old_names_, old_missing_, old_formats_, 4,
                                      field("NEW.QRX").c_str(), 1, names_, missing_, formats_,
                                      text_, 1},
            old_count);
        if (length > 40) {
            EXPECT_EQ(result, -1);
            EXPECT_FALSE(std::filesystem::exists(dir_ + "/NEW.QRX"));
            modlib::close_unit(3);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(modlib::unit_table().position[3], 512);
        const float values[2] = {2, 9};
        modlib::unit_table().transfer_count = 8;
        ASSERT_EQ(modlib::write_unit(4, values), 0);
        modlib::close_unit(4);
        modlib::close_unit(3);
        // Blocks of two variables end at 162; V2's entry, now V1's, follows.
        const auto bytes = read_file("NEW.QRX");
        ASSERT_EQ(bytes.size(), 520u);
        int32_t na;
        std::memcpy(&na, &bytes[24 + 10], 4);
        // One entry is left: 2 bytes of number, 1 of length and the name. V1's own long name is
        // gone because V1 was not chosen.
        EXPECT_EQ(na, 3 + length);
        int16_t number;
        std::memcpy(&number, &bytes[162], 2);
        EXPECT_EQ(number, 1);
        EXPECT_EQ(bytes[164], length);
        EXPECT_EQ(std::string(bytes.begin() + 165, bytes.begin() + 165 + length),
                  std::string(size_t(length), 'b'));
    }
}

// A design written over an old file on a disk that fills before its cases: the old file
// stays byte for byte, and nothing else is left.
TEST_F(DesignFile, AFailedWriteOverAnOldFileKeepsTheOldFile) {
    write_file("OLD.QRX", labelled_file());
    ASSERT_EQ(open_old(), 0);
    const std::vector<uint8_t> earlier(900, 'e');
    write_file("NEW.QRX", earlier);
    new_variable_in_last_slot();
    std::memset(text_, ' ', 80);
    const int16_t chosen[2] = {3, 2};
    int16_t old_count = 0;
    {
        // 600 bytes leave room for the blocks, which end at 287, so the first call succeeds. The
        // 1000 cases of three floats need 12000 bytes from 512 on, so the failure comes in
        // write_unit.
        testing_support::WriteLimit full(600);
        ASSERT_EQ(modlib::write_design_data_file(
                      modlib::DesignFileRequest{3, 2, chosen, old_names_, old_missing_, old_formats_,
                                                4, field("NEW.QRX").c_str(), 1, names_, missing_,
                                                formats_, text_, 1000},
                      old_count),
                  0);
        // The cases do not fit: the writer gives the file up.
        std::vector<float> cases(3000, 1.0f);
        modlib::unit_table().transfer_count = int32_t(cases.size() * 4);
        EXPECT_NE(modlib::write_unit(4, cases.data()), 0);
        // The unit is given up, not closed: close_unit is how the other tests finish a file, and
        // here the earlier 900 bytes must survive.
        modlib::abandon_unit(4);
    }
    EXPECT_EQ(read_file("NEW.QRX"), earlier);
    EXPECT_TRUE(testing_support::temporary_files(dir_).empty());
}

}  // namespace
