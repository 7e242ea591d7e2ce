/*
 * Builds small binary data files in memory, writes them to a test folder and checks how the
 * library opens, reads, refuses and writes them. Most tests take bytes from single_file or
 * raw_file, sometimes damage them at fixed offsets, open the result on unit 3 through the
 * fixture's open and then step through the cases with read_case. The library keeps its layout,
 * unit, session, selection and weight state in shared objects reached through functions, so tests
 * set and inspect that state directly, and set it before the call that depends on it. A case read
 * returns 0 for use, 1 for skip and 2 for stop, while a refused open returns 2 and leaves its
 * reason in last_open_state.
 */
#include "modlib/core/data/data_file.h"

#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "tests/modlib/core/data/data_fixture.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/stats/missing_value.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/output_line.h"

using fixture::Bytes;
using fixture::g_beeps;
using fixture::g_notices;

namespace {

// All 32 bits set is a NaN when read as a single; two of these words in a row form a missing
// double.
constexpr uint32_t kMissing = 0xFFFFFFFFu;

// Three variables in single precision, two cases, no areas: written byte by byte.
std::vector<uint8_t> single_file() {
    // The fixed head is 24 bytes, little-endian: the magic at 0, the type word at 4 (6C D9 FF FF
    // is -9876), cases at 8, variables at 12, value size at 16 and the block count at 20. Tests
    // that damage a file patch these offsets, so moving a field here breaks them.
    Bytes f;
    f.raw({'Q', 'R', 'X', ' ', 0x6C, 0xD9, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0,
           0, 0});
    // These are the five block lengths, two bytes each from offset 24: sizes record, header text,
    // names, formats and missing values. With five of them the sizes record starts at 34; each
    // further block moves it on by two bytes.
    f.raw({0x14, 0, 0x50, 0, 0x18, 0, 0x06, 0, 0x0C, 0});  // 20, 80, 24, 6, 12
    f.pad_to(54);                                        // sizes record: all zero
    f.text("Survey of three", 80);
    f.text("AGE", 8).text("HEIGHT", 8).text("WEIGHT", 8);
    // Each format is a 16-bit word with the width in the low byte and the decimals in the high
    // byte, which is why it reads back as 0x0208.
    f.raw({0x08, 0x02, 0x08, 0x02, 0x08, 0x02});  // width 8, 2 decimals
    f.u32(kMissing).u32(kMissing).u32(kMissing);
    // The 134 is 24 for the head, 10 for the five lengths, 20 for the sizes record and 80 for the
    // header text. Each variable then adds 8 + 2 + 4 = 14 bytes.
    EXPECT_EQ(f.b.size(), 176u);  // 134 + 14 * 3
    f.pad_to(512);
    f.f32(1.0f).f32(2.0f).f32(3.0f);
    // The second value of case 2 is the missing pattern, written as a raw word so that its exact
    // bits reach the file. It lies at 512 + 12 + 4 = 528.
    f.f32(4.0f).u32(kMissing).f32(6.0f);
    return f.b;
}

// Describes a file for raw_file; the defaults give two cases of three single-precision variables
// without areas. The fields na, nb and nc are the byte sizes of the name, label and text areas, nd
// is the size of the name in front of each case, and kind goes into the last word of the sizes
// record.
struct RawShape {
    int32_t cases = 2;
    int32_t variables = 3;
    int32_t value_size = 4;
    int32_t na = 0, nb = 0, nc = 0, nd = 0;
    int16_t kind = 0;
};

// The same kind of file built from its parts: blocks, areas (filled with a pattern), cases
// whose values are case * 10 + variable, case names "CASEnn".
std::vector<uint8_t> raw_file(const RawShape& r) {
    const int nv = r.variables, vs = r.value_size;
    // The areas decide the block count: a text area needs all eight blocks, a label area alone
    // needs seven, and otherwise five do. Six is not produced, and the reader refuses it.
    const int nb = r.nc > 0 ? 8 : r.nb > 0 ? 7 : 5;
    Bytes f;
    f.raw({'Q', 'R', 'X', ' '}).i32(-9876).i32(r.cases).i32(nv).i32(vs).i32(nb);
    f.i16(20).i16(80).i16(int16_t(8 * nv)).i16(int16_t(2 * nv)).i16(int16_t(nv * vs));
    if (nb >= 7) f.i16(int16_t(2 * nv)).i16(int16_t(4 * nv));
    // The text offsets need one entry more than there are variables, so that each text has an end
    // as well as a start: 4 * 2 + 4 = 12 bytes for two variables.
    if (nb == 8) f.i16(int16_t(4 * nv + 4));
    f.i32(r.na).i32(r.nb).i32(r.nc).i32(r.nd).i16(0).i16(r.kind);
    f.text("Built file", 80);
    for (int v = 1; v <= nv; ++v) f.text("V" + std::to_string(v), 8);
    for (int v = 1; v <= nv; ++v) f.i16(0x0208);
    for (int v = 1; v <= nv; ++v) vs == 8 ? f.u32(kMissing).u32(kMissing) : f.u32(kMissing);
    if (nb >= 7) {
        // Every variable has one label entry, laid out one after the other.
        for (int v = 1; v <= nv; ++v) f.i16(1);
        // A label entry takes 14 bytes, so for the offsets to stay inside the label area, nb must
        // be at least 14 times the number of variables, as with 28 for two.
        for (int v = 1; v <= nv; ++v) f.i32(14 * (v - 1));
    }
    if (nb == 8)
        for (int v = 0; v <= nv; ++v) f.i32(v * r.nc / nv);
    for (int i = 0; i < r.na + r.nb + r.nc; ++i) f.b.push_back(uint8_t(i));
    size_t end = f.b.size();
    // Rounds up to a multiple of 512 but leaves an exact multiple alone, which is what subtracting
    // 1 is for: 176 and 512 both give 512, 513 gives 1024.
    f.pad_to((end - 1) / 512 * 512 + 512);
    for (int c = 1; c <= r.cases; ++c) {
        if (r.nd > 0) {
            std::string name = "CASE" + std::to_string(c);
            f.text(name, size_t(r.nd));
        }
        for (int v = 1; v <= nv; ++v)
            vs == 8 ? f.f64(c * 10.0 + v) : f.f32(float(c * 10 + v));
    }
    return f.b;
}

// Holds the buffers and results for one open file. The arrays have room for 300 variables of 8
// bytes, the most a file may have, and texts_ has one entry more for the closing offset. They
// start out zero, which lets a test see that a block was not read.
class DataFile : public fixture::DataFolder {
protected:
    // Opens NAME on unit 3 expecting a raw-data file and reading `wanted` blocks.
    int open(const std::string& name, int16_t wanted = 5, int32_t type = modlib::kRawDataFile,
             uint8_t header_only = 0) {
        // Each buffer is passed with its capacity, because the block lengths come from the file
        // and are checked against it: a header block of 81 bytes is refused for the 80 here.
        buffers_[0] = {&sizes_, sizeof sizes_};
        buffers_[1] = {header_, sizeof header_};
        buffers_[2] = {names_, sizeof names_};
        buffers_[3] = {formats_, sizeof formats_};
        buffers_[4] = {missing_, sizeof missing_};
        buffers_[5] = {counts_, sizeof counts_};
        buffers_[6] = {offsets_, sizeof offsets_};
        buffers_[7] = {texts_, sizeof texts_};
        // The block count goes in as the number wanted and comes back as the number the call
        // settled on, so it has to be set again before each open.
        blocks_ = wanted;
        // Kept in a local so that the pointer taken from it stays valid until the open returns.
        const std::string field_name = field(name);
        return modlib::open_data_file(
            modlib::DataFileRequest{.header_only = header_only, .unit = 3, .expected_type = type,
                                    .file_name = field_name.c_str()},
            cases_, variables_, name_position_, blocks_, table_, buffers_);
    }
    modlib::SizesRecord sizes_{};
    char header_[80]{};
    char names_[300 * 8]{};
    int16_t formats_[300]{};
    uint8_t missing_[300 * 8]{};
    int16_t counts_[300]{};
    int32_t offsets_[300]{};
    int32_t texts_[301]{};
    modlib::BlockBuffers buffers_{};
    modlib::BlockTable table_{};
    int16_t blocks_ = 0;
    int32_t cases_ = 0;
    int16_t variables_ = 0;
    int name_position_ = 0;
    // The first 8 bytes are for V0, the case number, and the variables follow from byte 8. That
    // holds for both precisions, so single values are read at case_ + 8, while in double precision
    // V0 is simply element 1 and V1 element 2.
    uint8_t case_[8 + 300 * 8]{};
};

// Counts k from 1, as variables are numbered. Copying the bytes avoids reading a float through a
// byte pointer, which would break the aliasing and alignment rules.
float single_at(const uint8_t* p, int k) {
    float f;
    std::memcpy(&f, p + 4 * (k - 1), 4);
    return f;
}
double double_at(const uint8_t* p, int k) {
    double d;
    std::memcpy(&d, p + 8 * (k - 1), 8);
    return d;
}

TEST_F(DataFile, OpensSinglePrecisionFileAndReadsItsCases) {
    write_file("SURVEY.QRX", single_file());
    ASSERT_EQ(open("SURVEY.QRX"), 0);
    EXPECT_EQ(cases_, 2);
    EXPECT_EQ(variables_, 3);
    EXPECT_EQ(blocks_, 5);
    EXPECT_EQ(table_[2], 24);
    EXPECT_EQ(std::string(names_, 24), "AGE     HEIGHT  WEIGHT  ");
    EXPECT_EQ(formats_[1], 0x0208);
    EXPECT_EQ(std::string(header_, 15), "Survey of three");
    const auto& l = modlib::file_layout();
    EXPECT_EQ(l.value_size, 4);
    EXPECT_EQ(l.name_area_offset, 176);
    EXPECT_EQ(l.case_offset, 512);
    // Units are numbered from 1 and the table from 0, so unit 3 is entry 2.
    EXPECT_EQ(modlib::unit_table().position[2], 512);
    EXPECT_EQ(modlib::unit_table().start_position[2], 512);
    EXPECT_EQ(modlib::session_block().variable_count, 3);

    ASSERT_EQ(modlib::read_case(1, case_), 0);
    EXPECT_EQ(single_at(case_ + 8, 1), 1.0f);
    EXPECT_EQ(single_at(case_ + 8, 3), 3.0f);
    ASSERT_EQ(modlib::read_case(2, case_), 0);
    EXPECT_EQ(single_at(case_ + 8, 1), 4.0f);
    EXPECT_EQ(modlib::single_not_missing(single_at(case_ + 8, 2)), 0);
    // Two cases of 3 * 4 bytes have been passed: 512 + 24 = 536.
    EXPECT_EQ(modlib::unit_table().position[2], 536);

    modlib::rewind_data_file();
    ASSERT_EQ(modlib::read_case(1, case_), 0);
    EXPECT_EQ(single_at(case_ + 8, 2), 2.0f);
    EXPECT_TRUE(g_notices.empty());
    // Each case moves the progress bar on to its number.
    EXPECT_EQ(fixture::g_progress, (std::vector<int32_t>{1, 2, 1}));
}

TEST_F(DataFile, OpensDoublePrecisionFileWithV0InFrontOfV1) {
    write_file("D.QRX", raw_file({.value_size = 8}));
    ASSERT_EQ(open("D.QRX"), 0);
    const auto& l = modlib::file_layout();
    EXPECT_EQ(l.value_size, 8);
    EXPECT_EQ(l.double_values, 1);
    EXPECT_EQ(l.name_area_offset, 188);  // 134 + 18 * 3
    EXPECT_EQ(l.case_offset, 512);

    // Include only V0 > 1: the first case is dropped, the second kept with V0 = 2.
    auto& sc = modlib::selection_condition();
    // The condition text is a fixed field padded with blanks, so it is cleared first; a shorter
    // condition would otherwise keep the tail of a longer one before it.
    std::memset(sc.text, ' ', sizeof sc.text);
    std::memcpy(sc.text, "V0>1", 4);
    int position = 0;
    ASSERT_EQ(modlib::compile_selection_text(3, nullptr, position), 0);
    sc.mode = 1;
    modlib::session_block().selection_on = 1;
    // A skipped case is still consumed, so the next call gets case 2 without any repositioning.
    EXPECT_EQ(modlib::read_case(1, case_), 1);
    ASSERT_EQ(modlib::read_case(2, case_), 0);
    EXPECT_EQ(double_at(case_, 1), 2.0);  // V0 in bytes 0 to 7
    EXPECT_EQ(double_at(case_, 2), 21.0);
    EXPECT_EQ(double_at(case_, 4), 23.0);
}

TEST_F(DataFile, ACaseOnTheSelectionsBoundIsReadAsTheRelationSays) {
    // V1 of cases 1 to 3 is 11, 21, 31; the bound 21 is case 2's value, V0's bound case 2.
    struct Case {
        const char* text;
        std::vector<int> kept;  // read_case results of cases 1 to 3 (0 use, 1 skip)
    };
    const std::vector<Case> table = {
        {"V1<=21", {0, 0, 1}}, {"V1<21", {0, 1, 1}}, {"V1>=21", {1, 0, 0}},
        {"V1>21", {1, 1, 0}},  {"V1=21", {1, 0, 1}}, {"V1#21", {0, 1, 0}},
        {"V0<=2", {0, 0, 1}},  {"V0>=2", {1, 0, 0}},
    };
    // Runs the whole table in both precisions, since the bound must compare as equal to the stored
    // value in each. The file is opened once per precision; each condition is compiled anew and
    // the pass rewound to case 1.
    for (int vs : {4, 8}) {
        write_file("S.QRX", raw_file({.cases = 3, .value_size = vs}));
        ASSERT_EQ(open("S.QRX"), 0);
        modlib::session_block().selection_on = 1;
        for (const Case& c : table) {
            SCOPED_TRACE(std::string(c.text) + " vs " + std::to_string(vs));
            auto& sc = modlib::selection_condition();
            std::memset(sc.text, ' ', sizeof sc.text);
            std::memcpy(sc.text, c.text, std::strlen(c.text));
            int position = 0;
            ASSERT_EQ(modlib::compile_selection_text(3, nullptr, position), 0);
            sc.mode = 1;
            modlib::rewind_data_file();
            std::vector<int> kept;
            for (int n = 1; n <= 3; ++n) kept.push_back(modlib::read_case(n, case_));
            EXPECT_EQ(kept, c.kept);
        }
        modlib::close_unit(3);
    }
}

TEST_F(DataFile, CaseNamesGoToTheOutputLineAheadOfTheValues) {
    write_file("N.QRX", raw_file({.nd = 6}));
    ASSERT_EQ(open("N.QRX"), 0);
    EXPECT_EQ(modlib::file_layout().has_case_names, 1);
    // Columns count from 1: with the running column at 5 the name starts at index 4 of the line,
    // after four blanks. Its 6-byte field holds CASE1 and one blank.
    modlib::number_format().running_column = 5;
    std::memset(modlib::output_line().text, ' ', modlib::kOutputLineColumns);
    ASSERT_EQ(modlib::read_case(1, case_), 0);
    EXPECT_EQ(std::string(modlib::output_line().text, 12), "    CASE1   ");
    EXPECT_EQ(single_at(case_ + 8, 1), 11.0f);
    ASSERT_EQ(modlib::read_case(2, case_), 0);
    // Each case now takes 6 + 12 = 18 bytes. Getting 23 here shows that the second read also
    // stepped over the name in front of its values.
    EXPECT_EQ(single_at(case_ + 8, 3), 23.0f);
}

TEST_F(DataFile, LabelBlocksGiveTheEightBlockLayout) {
    // nv = 2, vs = 4: block 6 at 140 + 14 * 2, areas from 144 + 24 * 2.
    write_file("L.QRX", raw_file({.variables = 2, .na = 5, .nb = 28, .nc = 10}));
    // Eight blocks put the header's end at 24 + 16 + 20 + 80 = 140. Names, formats and missing
    // values take 28 more, which gives 168; the counts (4), offsets (8) and text offsets (12) then
    // end at 192, where the areas of 5, 28 and 10 bytes begin.
    ASSERT_EQ(open("L.QRX", 8), 0);
    const auto& l = modlib::file_layout();
    EXPECT_EQ(blocks_, 8);
    EXPECT_EQ(l.block6_offset, 168);
    EXPECT_EQ(l.name_area_offset, 192);
    EXPECT_EQ(l.label_area_offset, 197);
    EXPECT_EQ(l.text_area_offset, 225);
    EXPECT_EQ(l.case_offset, 512);
    EXPECT_EQ(counts_[1], 1);
    EXPECT_EQ(offsets_[1], 14);
}

TEST_F(DataFile, CaseAreaStartsAtTheNextMultipleOf512) {
    // Blocks end at 176; a name area of 336 ends the areas exactly at 512.
    write_file("A.QRX", raw_file({.na = 336}));
    ASSERT_EQ(open("A.QRX"), 0);
    EXPECT_EQ(modlib::file_layout().case_offset, 512);
    // One byte more ends the areas at 513, and the cases move on by a whole 512 bytes.
    write_file("B.QRX", raw_file({.na = 337}));
    ASSERT_EQ(open("B.QRX"), 0);
    EXPECT_EQ(modlib::file_layout().case_offset, 1024);
    ASSERT_EQ(modlib::read_case(1, case_), 0);
    EXPECT_EQ(single_at(case_ + 8, 1), 11.0f);
}

// The blocks alone end at 134 + (10 + vs) nv: exactly 512 for 27 single-precision or 21
// double-precision variables, one variable fewer just below, one more above it.
TEST_F(DataFile, BlocksEndingOnA512ByteBoundaryKeepTheFirstCaseThere) {
    struct Case {
        int32_t variables, value_size;
        int32_t blocks_end, first_case;
    };
    const Case table[] = {
        {26, 4, 498, 512}, {27, 4, 512, 512}, {28, 4, 526, 1024},
        {20, 8, 494, 512}, {21, 8, 512, 512}, {22, 8, 530, 1024},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.variables) + " variables of " + std::to_string(c.value_size));
        auto bytes = raw_file({.variables = c.variables, .value_size = c.value_size});
        // Checks the builder before the library: if raw_file padded differently, the offsets
        // tested below would mean nothing.
        ASSERT_EQ(bytes.size(), size_t(c.first_case + 2 * c.variables * c.value_size));
        write_file("B.QRX", bytes);
        ASSERT_EQ(open("B.QRX"), 0);
        EXPECT_EQ(modlib::file_layout().name_area_offset, c.blocks_end);
        EXPECT_EQ(modlib::file_layout().case_offset, c.first_case);
        EXPECT_EQ(modlib::unit_table().position[2], c.first_case);
        ASSERT_EQ(modlib::read_case(1, case_), 0);
        const double v1 = c.value_size == 8 ? double_at(case_ + 8, 1) : single_at(case_ + 8, 1);
        const double last = c.value_size == 8 ? double_at(case_ + 8, c.variables)
                                              : single_at(case_ + 8, c.variables);
        EXPECT_EQ(v1, 11.0);
        // Variable nv of case 1 is 10 + nv, for example 37 for 27 variables. Reading the last one
        // as well as the first shows that the whole case was taken from the right place.
        EXPECT_EQ(last, 10.0 + c.variables);
        modlib::close_unit(3);
    }
}

// The areas' end against 512 (the blocks end at 176): 511, 512 and 513.
TEST_F(DataFile, AreasEndingJustBeforeOnOrJustAfter512) {
    const int32_t sizes[3][2] = {{335, 512}, {336, 512}, {337, 1024}};
    for (const auto& s : sizes) {
        write_file("A.QRX", raw_file({.na = s[0]}));
        ASSERT_EQ(open("A.QRX"), 0) << s[0];
        EXPECT_EQ(modlib::file_layout().case_offset, s[1]) << s[0];
        ASSERT_EQ(modlib::read_case(1, case_), 0);
        EXPECT_EQ(single_at(case_ + 8, 3), 13.0f) << s[0];
        modlib::close_unit(3);
    }
}

// A file of another type starts its body at the next multiple of 512 after its blocks: a
// single block of 485, 486 or 487 bytes ends the header at 511, 512 or 513.
TEST(BlockLengths, TheBodyOfAnotherTypeStartsAtTheNext512) {
    const int16_t lengths[3][2] = {{485, 512}, {486, 512}, {487, 1024}};
    for (const auto& l : lengths) {
        modlib::BlockTable t{};
        t[0] = l[0];
        // The header is 24 bytes of head, 2 for the single length and the block itself: 24 + 2 +
        // 485 = 511.
        EXPECT_EQ(modlib::data_offset(t, 1), l[1]) << l[0];
    }
}

// The writer of a new file leaves the unit where the first case goes: 512 for 27 variables,
// whose blocks end there, 1024 for 28.
TEST_F(DataFile, TheHeaderWriterPutsTheFirstCaseOnTheBoundary) {
    const int16_t table[2][2] = {{27, 512}, {28, 1024}};
    for (const auto& c : table) {
        const int16_t nv = c[0];
        std::vector<char> header(80, ' '), names(size_t(8 * nv), ' ');
        std::vector<int16_t> formats(size_t(nv), 0x0208);
        std::vector<uint32_t> missing(size_t(nv), kMissing);
        modlib::SizesRecord sizes{};
        modlib::BlockBuffers b{};
        b[0] = {&sizes, 20};
        b[1] = {header.data(), 80};
        b[2] = {names.data(), int16_t(8 * nv)};
        b[3] = {formats.data(), int16_t(2 * nv)};
        b[4] = {missing.data(), int16_t(4 * nv)};
        modlib::BlockTable blocks_table{};
        int16_t blocks = 0;
        // On entry 999 permits an existing file to be replaced. The second round needs it, because
        // W.QRX is still there from the first; on return the variable carries the result.
        int status = 999;
        // The layout is shared and still holds what the previous open left, so it is reset before
        // the value size of the new file is set.
        modlib::file_layout() = modlib::FileLayout{};
        modlib::file_layout().value_size = 4;
        const std::string name = field("W.QRX");
        modlib::NewDataFile file;
        file.unit = 3;
        file.cases = 1;
        file.variables = nv;
        file.file_name = name.c_str();
        ASSERT_EQ(modlib::write_data_file_header(file, blocks, blocks_table, b, status), 0) << nv;
        EXPECT_EQ(modlib::unit_table().position[2], c[1]) << nv;
        std::vector<float> values(size_t(nv), 7.0f);
        // write_unit takes its byte count from the unit table rather than from an argument, so the
        // count has to be set before the call.
        modlib::unit_table().transfer_count = 4 * nv;
        ASSERT_EQ(modlib::write_unit(3, values.data()), 0);
        modlib::close_unit(3);
        // The file must end right after its one case: 512 + 108 = 620 bytes for 27 variables and
        // 1024 + 112 = 1136 for 28.
        EXPECT_EQ(read_file("W.QRX").size(), size_t(c[1] + 4 * nv)) << nv;
        ASSERT_EQ(open("W.QRX"), 0) << nv;
        ASSERT_EQ(modlib::read_case(1, case_), 0);
        EXPECT_EQ(single_at(case_ + 8, nv), 7.0f) << nv;
        modlib::close_unit(3);
    }
}

TEST_F(DataFile, ZeroCasesOpenOnlyWithTheFileKindWord) {
    write_file("E.QRX", raw_file({.cases = 0}));
    EXPECT_EQ(open("E.QRX"), 2);
    EXPECT_EQ(modlib::last_open_state(), modlib::OpenState::kEmpty);
    EXPECT_EQ(fixture::g_messages, std::vector<std::string>{" Empty file "});
    EXPECT_EQ(fixture::g_refusals, std::vector<std::string>{""});  // the tone and the wait
    EXPECT_EQ(g_beeps, 1);
    // The same empty file with a non-zero last word in the sizes record is accepted, so a count of
    // zero cases is not refused by itself.
    write_file("K.QRX", raw_file({.cases = 0, .kind = 3}));
    EXPECT_EQ(open("K.QRX"), 0);
}

TEST_F(DataFile, TheValueSizeIsReadAgainFromTheSessionsDataFile) {
    auto& s = modlib::session_block();
    write_file("D.QRX", raw_file({.value_size = 8}));
    std::memcpy(s.data_file_name, field("D.QRX").data(), 40);
    // Set to the wrong size on purpose, so that the 8 found afterwards must have come from the
    // file.
    modlib::file_layout().value_size = 4;
    EXPECT_EQ(modlib::reread_value_size(), 0);
    EXPECT_EQ(modlib::file_layout().value_size, 8);
    EXPECT_EQ(modlib::unit_table().handle[2], -1);  // closed again
    // With the file open on unit 3, the unit stays where it stood.
    write_file("S.QRX", raw_file({}));
    ASSERT_EQ(open("S.QRX"), 0);
    ASSERT_EQ(modlib::read_case(1, case_), 0);
    // The position after case 1 is kept to show that rereading the head on an open unit puts it
    // back; without that, the read of case 2 below would start somewhere else.
    const int32_t position = modlib::unit_table().position[2];
    std::memcpy(s.data_file_name, field("S.QRX").data(), 40);
    modlib::file_layout().value_size = 8;
    EXPECT_EQ(modlib::reread_value_size(), 0);
    EXPECT_EQ(modlib::file_layout().value_size, 4);
    EXPECT_EQ(modlib::unit_table().position[2], position);
    ASSERT_EQ(modlib::read_case(2, case_), 0);
    EXPECT_EQ(single_at(case_ + 8, 1), 21.0f);  // case 2, variable 1
    // A file that is not there.
    modlib::close_unit(3);
    std::memcpy(s.data_file_name, field("NONE.QRX").data(), 40);
    EXPECT_EQ(modlib::reread_value_size(), 1);
    // A failed reread leaves the value size that was in force.
    EXPECT_EQ(modlib::file_layout().value_size, 4);
}

TEST_F(DataFile, HeaderOnlyModeReadsTwoBlocksAndSetsTheValueSize) {
    write_file("D.QRX", raw_file({.value_size = 8}));
    ASSERT_EQ(open("D.QRX", 5, modlib::kRawDataFile, 1), 0);
    EXPECT_EQ(modlib::file_layout().value_size, 8);
    EXPECT_EQ(std::string(header_, 10), "Built file");
    // names_ starts as zeros and the file's first name begins with V, so a zero here means that
    // the block was left unread although five were asked for.
    EXPECT_EQ(names_[0], 0);  // block 3 not read
}

TEST_F(DataFile, AMissingFileIsReportedAsNotFound) {
    EXPECT_EQ(open("NONE.QRX"), 2);
    EXPECT_EQ(modlib::last_open_state(), modlib::OpenState::kNotFound);
    EXPECT_EQ(fixture::g_refusals,
              std::vector<std::string>{"File NONE.QRX|was not found on specified disk."});
    EXPECT_EQ(g_beeps, 1);
}

// One way to spoil a sound file: a label for the trace, the change to its bytes and the state the
// open must report for it.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    modlib::OpenState state;
};

// Patch a word in place in the machine's byte order, which has to be little-endian to match the
// file. The caller must keep the whole word inside the vector.
void put32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
void put16(std::vector<uint8_t>& b, size_t at, int16_t v) { std::memcpy(&b[at], &v, 2); }

TEST_F(DataFile, DamagedFilesAreRefusedAndLeftUntouched) {
    using S = modlib::OpenState;
    // Offsets for the five-block file: the head's words at 4 to 20, the block lengths from 24, and
    // the sizes record at 34 with the name area, label area, text area and case-name sizes at 34,
    // 38, 42 and 46. The row with 301 variables leaves the block lengths at those for three, yet
    // must report too many variables, so the limit has to be checked ahead of the lengths.
    const std::vector<Damage> table = {
        {"shorter than a header", [](auto& b) { b.resize(20); }, S::kNotStandard},
        {"cut inside the blocks", [](auto& b) { b.resize(100); }, S::kDamaged},
        {"cut inside the cases", [](auto& b) { b.resize(530); }, S::kDamaged},
        {"no magic", [](auto& b) { b[0] = 'X'; }, S::kNotStandard},
        {"other type", [](auto& b) { put32(b, 4, -9875); }, S::kWrongType},
        {"value size 2", [](auto& b) { put32(b, 16, 2); }, S::kDamaged},
        {"value size 16", [](auto& b) { put32(b, 16, 16); }, S::kDamaged},
        {"twelve blocks", [](auto& b) { put32(b, 20, 12); }, S::kDamaged},
        {"negative block count", [](auto& b) { put32(b, 20, -1); }, S::kDamaged},
        {"six blocks", [](auto& b) { put32(b, 20, 6); }, S::kDamaged},
        {"names block too long", [](auto& b) { put16(b, 28, 2000); }, S::kDamaged},
        {"header block longer than its buffer", [](auto& b) { put16(b, 26, 81); }, S::kDamaged},
        {"301 variables", [](auto& b) { put32(b, 12, 301); }, S::kTooManyVariables},
        {"negative variables", [](auto& b) { put32(b, 12, -3); }, S::kDamaged},
        {"negative cases", [](auto& b) { put32(b, 8, -1); }, S::kDamaged},
        {"no variables", [](auto& b) { put32(b, 12, 0); }, S::kDamaged},
        {"name area past the file", [](auto& b) { put32(b, 34, 30000); }, S::kDamaged},
        {"name area beyond 16 bits", [](auto& b) { put32(b, 34, 70000); }, S::kDamaged},
        {"labels without label blocks", [](auto& b) { put32(b, 38, 14); }, S::kDamaged},
        {"case names of 500 bytes", [](auto& b) { put32(b, 46, 500); }, S::kDamaged},
        {"negative case-name size", [](auto& b) { put32(b, 46, -4); }, S::kDamaged},
    };
    for (const Damage& d : table) {
        SCOPED_TRACE(d.what);
        // Each row starts from a fresh sound copy, so that one damage does not carry over into the
        // next.
        auto bytes = single_file();
        d.apply(bytes);
        write_file("BAD.QRX", bytes);
        g_notices.clear();
        g_beeps = 0;
        modlib::file_layout().value_size = 4;
        // Any byte written to the names before the refusal would replace this filler, which is how
        // the check below notices a block read too early.
        std::memset(names_, 'z', sizeof names_);
        EXPECT_EQ(open("BAD.QRX"), 2);
        EXPECT_EQ(modlib::last_open_state(), d.state);
        EXPECT_EQ(fixture::g_refusals.size(), 1u);
        fixture::g_refusals.clear();
        EXPECT_EQ(g_beeps, 1);
        EXPECT_EQ(modlib::unit_table().handle[2], -1);
        // The file on disk must equal the damaged bytes: a refusal does not repair, shorten or
        // delete it.
        EXPECT_EQ(read_file("BAD.QRX"), bytes);
        EXPECT_EQ(names_[0], 'z');  // the caller's buffers are not touched
        EXPECT_EQ(modlib::file_layout().value_size, 4);
    }
}

TEST_F(DataFile, RefusalsSayWhatTheFileIs) {
    const std::string not_raw = "File BAD.QRX|is not a RAW data file; ";
    // Pairs a damage with the full text of the refusal. The type word picks the wording, and a
    // word that matches no known type gets the same text as a broken magic.
    const std::vector<std::pair<std::function<void(std::vector<uint8_t>&)>, std::string>> table = {
        {[](auto& b) { put32(b, 4, -9875); }, not_raw + "it is a   M A T R I X   file."},
        {[](auto& b) { put32(b, 4, -9873); }, not_raw + "it is a   TRANS/RECOD.  file."},
        {[](auto& b) { put32(b, 4, -1234); }, not_raw + "it is not a standard QRX  file."},
        // Type words at the ends of the 32-bit range name no file type.
        {[](auto& b) { put32(b, 4, INT32_MAX); }, not_raw + "it is not a standard QRX  file."},
        {[](auto& b) { put32(b, 4, INT32_MIN); }, not_raw + "it is not a standard QRX  file."},
        {[](auto& b) { b[1] = 'Z'; }, not_raw + "it is not a standard QRX  file."},
        // A field of 35 and the number in 7.
        {[](auto& b) { put32(b, 12, 301); },
         "File BAD.QRX|has too many variables - " + std::string(10, ' ') + "    301"},
    };
    for (const auto& [damage, text] : table) {
        SCOPED_TRACE(text);
        auto bytes = single_file();
        damage(bytes);
        write_file("BAD.QRX", bytes);
        fixture::g_refusals.clear();
        EXPECT_EQ(open("BAD.QRX"), 2);
        EXPECT_EQ(fixture::g_refusals, std::vector<std::string>{text});
    }
}

TEST_F(DataFile, DamagedLabelBlocksAreRefused) {
    // A positive count is a number of 14-byte entries; a negative count -k means that the variable
    // uses the labels of variable k. For instance, a count of 2 for variable 2 runs from offset 14
    // to 14 + 28 = 42, past the 28 bytes of the label area.
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> table = {
        // Blocks 6 (counts) at 168, 7 (offsets) at 172, 8 (text offsets) at 180.
        {"count runs past the label area", [](auto& b) { put16(b, 170, 2); }},
        {"borrows from itself", [](auto& b) { put16(b, 168, -1); }},
        {"borrows in a circle", [](auto& b) { put16(b, 168, -2), put16(b, 170, -1); }},
        {"borrows from variable 3 of 2", [](auto& b) { put16(b, 168, -3); }},
        {"offset not on an entry", [](auto& b) { put32(b, 176, 13); }},
        {"negative offset", [](auto& b) { put32(b, 172, -14); }},
        {"text offsets go back", [](auto& b) { put32(b, 184, 9), put32(b, 188, 3); }},
        {"text offsets past the text area", [](auto& b) { put32(b, 188, 11); }},
    };
    for (const auto& [what, apply] : table) {
        SCOPED_TRACE(what);
        auto bytes = raw_file({.variables = 2, .na = 5, .nb = 28, .nc = 10});
        apply(bytes);
        write_file("L.QRX", bytes);
        EXPECT_EQ(open("L.QRX", 8), 2);
        EXPECT_EQ(modlib::last_open_state(), modlib::OpenState::kDamaged);
    }
    // A variable that borrows the labels of another one is sound.
    auto bytes = raw_file({.variables = 2, .na = 5, .nb = 28, .nc = 10});
    // Variable 2 now points to variable 1, which has labels of its own, so the chain ends there,
    // unlike in the circle above.
    put16(bytes, 170, -1);
    write_file("L.QRX", bytes);
    EXPECT_EQ(open("L.QRX", 8), 0);
}

TEST(NameArea, EntriesMustFitAndNameKnownVariables) {
    Bytes ok;
    // An entry is a 16-bit variable number, a length byte and that many characters, and the length
    // may be zero. These two entries take 6 + 3 = 9 bytes.
    ok.i16(2).raw({3, 'A', 'G', 'E'}).i16(1).raw({0});
    EXPECT_EQ(modlib::check_name_area(ok.b.data(), int32_t(ok.b.size()), 2), 0);
    // One byte less cuts off the length byte of the second entry; in the next check the area is
    // whole but variable 2 does not exist.
    EXPECT_EQ(modlib::check_name_area(ok.b.data(), int32_t(ok.b.size()) - 1, 2), 1);
    EXPECT_EQ(modlib::check_name_area(ok.b.data(), int32_t(ok.b.size()), 1), 1);
    Bytes long_name;
    long_name.i16(1).raw({41}).text("", 41);
    // The 41 characters are all present and variable 1 exists, so it is the length itself that is
    // refused.
    EXPECT_EQ(modlib::check_name_area(long_name.b.data(), int32_t(long_name.b.size()), 2), 1);
}

TEST_F(DataFile, WeightsNotAboveZeroOrMissingSkipTheCase) {
    auto bytes = raw_file({.cases = 4});
    // Weights in variable 2 of the four cases: 2.5, 0, -1, missing.
    const float weights[4] = {2.5f, 0.0f, -1.0f, 0.0f};
    // A case is 12 bytes and variable 2 lies 4 bytes into it, which puts the weights at 516, 528,
    // 540 and 552.
    for (int c = 0; c < 4; ++c) std::memcpy(&bytes[512 + 12 * c + 4], &weights[c], 4);
    // Replaces the fourth weight: -1 as an integer has all bits set, the same pattern as kMissing.
    put32(bytes, 512 + 36 + 4, -1);
    write_file("W.QRX", bytes);
    ASSERT_EQ(open("W.QRX"), 0);
    auto& w = modlib::weight_state();
    w.on = 1;
    w.variable = 2;
    EXPECT_EQ(modlib::read_case(1, case_), 0);
    EXPECT_EQ(w.weight_single, 2.5f);
    EXPECT_EQ(w.weight_double, 2.5);
    EXPECT_EQ(modlib::read_case(2, case_), 1);
    EXPECT_EQ(modlib::read_case(3, case_), 1);
    EXPECT_EQ(modlib::read_case(4, case_), 1);
    // Skipping a case for its weight is ordinary and raises no notice.
    EXPECT_TRUE(g_notices.empty());
}

// The screen tells the pass when its bar moves next and how many polls it may skip; the
// cases in between never call it.
TEST_F(DataFile, ThePassCallsTheScreenOnlyAtItsGates) {
    write_file("S.QRX", single_file());
    ASSERT_EQ(open("S.QRX"), 0);
    // Case 1 is below the next bar step and uses up the one poll to skip, so neither the bar nor
    // the break check is reached although a break is already waiting. At case 2 the count is used
    // up and the poll sees the break.
    modlib::case_gates().progress_next = 2;
    modlib::case_gates().polls_to_skip = 1;
    fixture::g_break_answer = 1;
    EXPECT_EQ(modlib::read_case(1, case_), 0);  // its poll skipped, no bar step yet
    EXPECT_TRUE(fixture::g_progress.empty());
    EXPECT_EQ(modlib::read_case(2, case_), 2);  // polled: the break stops it
    fixture::g_break_answer = 0;
    modlib::rewind_data_file();
    EXPECT_EQ(modlib::read_case(2, case_), 0);
    // A single entry after two reads of case 2: the one stopped by the break did not move the bar.
    EXPECT_EQ(fixture::g_progress, std::vector<int32_t>{2});
    modlib::case_gates().progress_next = INT32_MAX;  // no bar open
    EXPECT_EQ(modlib::read_case(1, case_), 0);
    EXPECT_EQ(fixture::g_progress, std::vector<int32_t>{2});
}

TEST_F(DataFile, AReadErrorOrABreakEndsThePass) {
    write_file("S.QRX", single_file());
    ASSERT_EQ(open("S.QRX"), 0);
    fixture::g_break_answer = 1;
    EXPECT_EQ(modlib::read_case(1, case_), 2);
    fixture::g_break_answer = 0;
    // Cut behind the module's back: the next pass, which reads the file afresh, fails.
    std::filesystem::resize_file(dir_ + "/S.QRX", 520);
    modlib::rewind_data_file();
    EXPECT_EQ(modlib::read_case(1, case_), 2);
    EXPECT_EQ(g_notices, std::vector<int>{5});
    EXPECT_EQ(modlib::session_block().data_file_status, 1);
}

TEST_F(DataFile, AnErrorWordLeftSetFailsTheNextCase) {
    write_file("S.QRX", single_file());
    ASSERT_EQ(open("S.QRX"), 0);
    ASSERT_EQ(modlib::read_case(1, case_), modlib::kCaseUse);  // the rest is read ahead now
    modlib::dos_error_word() = 5;
    // The bytes of case 2 are already in memory, so the stop comes from the error word alone. The
    // word is cleared when it is reported, so that the same error does not fail later reads as
    // well.
    EXPECT_EQ(modlib::read_case(2, case_), modlib::kCaseStop);
    EXPECT_EQ(g_notices, std::vector<int>{5});
    EXPECT_EQ(modlib::dos_error_word(), 0);
}

// ---- Files past 2 GiB ----

// A file of `size` bytes with `head` at its start, `tail` at its end and a hole between that
// the file system does not store; false when it cannot make one (it then stores the hole, or
// refuses a file that long).
bool write_sparse(const std::string& path, const std::vector<uint8_t>& head, int64_t size,
                  const std::vector<uint8_t>& tail) {
    {
        // The inner scope closes the stream, so the head is in the file before its length is
        // changed by path.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::resize_file(path, uintmax_t(size), error);
    if (error) return false;
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // The tail goes at the very end, size - 4 for a single value; the bytes between head and
        // tail are not written, so they read as zeros.
        f.seekp(std::streamoff(size - int64_t(tail.size())));
        f.write(reinterpret_cast<const char*>(tail.data()), std::streamsize(tail.size()));
        if (!f) return false;
    }
    struct stat st {};
    // st_blocks counts units of 512 bytes actually allocated. Less than 16 MiB for a file of
    // gigabytes shows that the hole takes no room.
    return stat(path.c_str(), &st) == 0 && int64_t(st.st_blocks) * 512 < (int64_t(16) << 20);
}

// One single-precision variable, no areas: the cases from 512 on, 4 bytes each; the header
// counts `cases` and the file holds the first two (11, 21).
std::vector<uint8_t> one_variable_head(int32_t cases) {
    auto bytes = raw_file(RawShape{.cases = 2, .variables = 1});
    // Only the count in the head is changed; the caller must extend the file to match it, or it
    // would be cut inside its cases.
    put32(bytes, 8, cases);
    return bytes;
}

std::vector<uint8_t> single_bytes(float value) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &value, 4);
    return b;
}

TEST_F(DataFile, AFilePastTwoGibOpensAndItsLastCaseIsRead) {
    constexpr int32_t kCases = 600'000'000;  // 2,400,000,512 bytes
    constexpr int64_t kSize = 512 + int64_t(kCases) * 4;
    if (!write_sparse(dir_ + "/BIG.QRX", one_variable_head(kCases), kSize, single_bytes(12345.5f)))
        GTEST_SKIP() << "the file system holds no sparse file of " << kSize << " bytes";
    ASSERT_EQ(open("BIG.QRX"), 0);
    EXPECT_EQ(cases_, kCases);
    EXPECT_EQ(modlib::session_block().case_count, kCases);
    ASSERT_EQ(modlib::read_case(1, case_), modlib::kCaseUse);
    EXPECT_EQ(single_at(case_ + 8, 1), 11.0f);
    // The last case, 2,399,999,996 bytes into the file.
    auto& t = modlib::unit_table();
    // Moves straight to the last case, because reading takes the bytes at the unit's position. The
    // product is formed in 64 bits: 599,999,999 * 4 is beyond what 32 bits with a sign can hold.
    t.position[2] = t.start_position[2] + int64_t(kCases - 1) * 4;
    ASSERT_EQ(modlib::read_case(kCases, case_), modlib::kCaseUse);
    EXPECT_EQ(single_at(case_ + 8, 1), 12345.5f);
    EXPECT_EQ(t.position[2], kSize);
    EXPECT_TRUE(g_notices.empty());
}

TEST_F(DataFile, AFileLongerThanItsCaseCountCanCountIsRefusedAsTooLarge) {
    // The most cases a header counts, 2**31 - 1, of 4 bytes from 512 on: 8,589,935,100 bytes.
    constexpr int64_t kLimit = 512 + int64_t(INT32_MAX) * 4;
    struct Case {
        int64_t size;
        int result;
    };
    // Both files carry the largest count in their head. The second has room for one 4-byte case
    // more than that count can express, which must be reported as too large rather than as
    // damaged.
    for (const Case& c : {Case{kLimit, 0}, Case{kLimit + 4, 2}}) {
        SCOPED_TRACE(c.size);
        const std::string path = dir_ + "/BIG.QRX";
        if (!write_sparse(path, one_variable_head(INT32_MAX), c.size, single_bytes(1.0f)))
            GTEST_SKIP() << "the file system holds no sparse file of " << c.size << " bytes";
        fixture::g_refusals.clear();
        g_beeps = 0;
        EXPECT_EQ(open("BIG.QRX"), c.result);
        if (c.result == 0) {
            EXPECT_EQ(cases_, INT32_MAX);
            EXPECT_TRUE(fixture::g_refusals.empty());
            modlib::close_unit(3);
        } else {
            EXPECT_EQ(modlib::last_open_state(), modlib::OpenState::kTooLarge);
            EXPECT_EQ(fixture::g_refusals,
                      std::vector<std::string>{
                          "File BIG.QRX|is too large: more cases than a QRX file can count."});
            EXPECT_EQ(g_beeps, 1);
            EXPECT_EQ(modlib::unit_table().handle[2], -1);
        }
        EXPECT_EQ(int64_t(std::filesystem::file_size(path)), c.size);  // left as it was
        std::filesystem::remove(path);
    }
}

TEST(BlockLengths, TablesOfNewFiles) {
    modlib::file_layout() = modlib::FileLayout{};
    modlib::BlockTable t{};
    int16_t nb = 0;
    modlib::block_lengths(modlib::kRawDataFile, 3, 4, nb, t);
    EXPECT_EQ(nb, 5);
    EXPECT_EQ(t[2], 24);
    EXPECT_EQ(t[4], 12);
    EXPECT_EQ(modlib::data_offset(t, nb), 512);  // blocks end at 176
    // The two label flags of the shared layout, not an argument, raise the raw file from five
    // blocks to eight. The eighth then takes 4 * 3 + 4 = 16 bytes.
    modlib::file_layout().has_value_labels = 1;
    modlib::file_layout().has_label_texts = 1;
    modlib::block_lengths(modlib::kRawDataFile, 3, 8, nb, t);
    EXPECT_EQ(nb, 8);
    EXPECT_EQ(t[7], 16);
    modlib::block_lengths(modlib::kMatrixFile, 3, 8, nb, t);
    EXPECT_EQ(nb, 6);
    EXPECT_EQ(t[5], 24);
    modlib::block_lengths(modlib::kSelectionFile, 3, 8, nb, t);
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(modlib::data_offset(t, nb), 512);
}

TEST_F(DataFile, HeaderWriterProducesTheFormatByteForByte) {
    char header[80];
    std::memset(header, ' ', 80);
    std::memcpy(header, "Survey of three", 15);
    char names[24];
    std::memcpy(names, "AGE     HEIGHT  WEIGHT  ", 24);
    int16_t formats[3] = {0x0208, 0x0208, 0x0208};
    uint32_t missing[3] = {kMissing, kMissing, kMissing};
    modlib::SizesRecord sizes{};
    modlib::BlockBuffers b{};
    b[0] = {&sizes, 20};
    b[1] = {header, 80};
    b[2] = {names, 24};
    b[3] = {formats, 6};
    b[4] = {missing, 12};
    modlib::BlockTable table{};
    int16_t blocks = 0;
    int status = 0;
    modlib::file_layout() = modlib::FileLayout{};
    modlib::file_layout().value_size = 4;
    const std::string name = field("NEW.QRX");
    modlib::NewDataFile file;
    file.unit = 3;
    file.cases = 2;
    file.variables = 3;
    file.file_name = name.c_str();
    ASSERT_EQ(modlib::write_data_file_header(file, blocks, table, b, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(modlib::unit_table().position[2], 512);
    // The caller writes the cases.
    auto& t = modlib::unit_table();
    const float cases[6] = {1, 2, 3, 4, 0, 6};
    // Both cases go out in one write, 2 * 12 bytes.
    t.transfer_count = 24;
    ASSERT_EQ(modlib::write_unit(3, cases), 0);
    modlib::close_unit(3);
    std::vector<uint8_t> expected = single_file();
    // Byte 16 of the case area is variable 2 of case 2, which single_file holds as missing and
    // this test wrote as 0.
    std::memset(&expected[512 + 16], 0, 4);  // the one value that differs
    EXPECT_EQ(read_file("NEW.QRX"), expected);

    // And it opens again.
    ASSERT_EQ(open("NEW.QRX"), 0);
    EXPECT_EQ(cases_, 2);

    // Without 999 an existing file is left alone.
    status = 0;
    blocks = 0;
    file.unit = 4;
    file.cases = 9;
    EXPECT_EQ(modlib::write_data_file_header(file, blocks, table, b, status), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_file("NEW.QRX"), expected);
}

TEST_F(DataFile, HeaderWriterRemovesAFileItCouldNotFinish) {
    modlib::BlockBuffers b{};  // no buffers for blocks of positive length
    modlib::BlockTable table{};
    int16_t blocks = 0;
    int status = 999;
    const std::string name = field("HALF.QRX");
    modlib::NewDataFile file;
    file.unit = 4;
    file.type = modlib::kSelectionFile;
    file.cases = 2;
    file.variables = 3;
    file.file_name = name.c_str();
    // The file is created before the blocks are written, so a failure at a block leaves a partial
    // file behind, and the writer has to delete it. Status 3 sets this apart from the 1 given for
    // a file that already exists.
    EXPECT_EQ(modlib::write_data_file_header(file, blocks, table, b, status), 1);
    EXPECT_EQ(status, 3);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/HALF.QRX"));
    EXPECT_EQ(g_notices, std::vector<int>{6});
}

}  // namespace
