/*
 * Compiles selection texts such as V1=0 OR V1=1 into postfix codes with a list of constants, runs
 * them against case arrays, and saves and loads them as files. One shared condition, reached
 * through selection_condition(), carries the text, codes, constants and mode between these steps,
 * so the value size must be set before compiling and the mode before evaluating.
 * evaluate_selection returns 1 when the case is dropped and 0 when it is kept. Refused texts must
 * leave the condition empty, while damaged files must leave it as it was.
 */
#include "modlib/core/data/selection_condition.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tests/modlib/core/data/data_fixture.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"

using fixture::Bytes;

namespace {

class Selection : public fixture::DataFolder {
protected:
    void SetUp() override {
        fixture::DataFolder::SetUp();
        auto& sc = modlib::selection_condition();
        // The condition is shared and would carry codes from one test into the next, so it is
        // cleared here. Its text field is blank-padded, hence the fill with blanks.
        sc = modlib::SelectionCondition{};
        std::memset(sc.text, ' ', sizeof sc.text);
        modlib::session_block().variable_count = 12;
        modlib::session_block().case_count = 5;
    }
    // Compiles the text for 12 variables; the error (0 success).
    int compile(const std::string& text, int value_size = 4) {
        modlib::file_layout().value_size = int16_t(value_size);
        auto& sc = modlib::selection_condition();
        std::memset(sc.text, ' ', sizeof sc.text);
        std::memcpy(sc.text, text.data(), text.size());
        position_ = 0;
        return modlib::compile_selection_text(12, labels, position_);
    }
    std::vector<int16_t> codes() const {
        const auto& sc = modlib::selection_condition();
        // next_code_index counts from 1 and names the next free place, so three codes leave it at
        // 4. The codes are copied as bytes from their offset, which needs no alignment of the
        // member.
        std::vector<int16_t> v(size_t(sc.next_code_index - 1));
        std::memcpy(v.data(), reinterpret_cast<const uint8_t*>(&sc) + offsetof(modlib::SelectionCondition, codes), 2 * v.size());
        return v;
    }
    // Constants count from 1 and lie 4 bytes apart in single precision, so this is right just for
    // a text compiled with value size 4.
    float constant(int j) const {
        float f;
        std::memcpy(&f, modlib::selection_condition().constants + 4 * (j - 1), 4);
        return f;
    }
    // V2 has the labels YES (1) and NO (0); no other variable has labels.
    static int labels(int variable, const char* label8, double& value) {
        if (variable != 2) return 0;
        // The comma sets value and then returns 1 for found. These are separate results: NO gives
        // the value 0 and is still found.
        if (std::memcmp(label8, "YES     ", 8) == 0) return value = 1, 1;
        if (std::memcmp(label8, "NO      ", 8) == 0) return value = 0, 1;
        return 0;
    }
    int position_ = 0;
};

struct Compiled {
    const char* text;
    std::vector<int16_t> codes;
    std::vector<float> constants;
};

// Variables stand for themselves and constants are numbered from 1001. Relations are -1 to -6 (=,
// <, >, <>, <=, >=), then come -7 NOT, -8 AND and -9 OR. In V1=1 OR V2=2 AND V3=3 the three
// relations come first, then -8 joins the last two and -9 adds the first: AND binds more tightly
// than OR.
TEST_F(Selection, CompilesToPostfixCodes) {
    const std::vector<Compiled> table = {
        {"V1=0 OR V1=1", {1, 1001, -1, 1, 1002, -1, -9}, {0, 1}},
        {"NOT V1=1 AND V2=2", {1, 1001, -1, -7, 2, 1002, -1, -8}, {1, 2}},
        {"V1=1 OR V2=2 AND V3=3", {1, 1001, -1, 2, 1002, -1, 3, 1003, -1, -8, -9}, {1, 2, 3}},
        {"V1<>2", {1, 1001, -4}, {2}},
        {"v1><2", {1, 1001, -4}, {2}},
        {"V1#2", {1, 1001, -4}, {2}},
        {"V1<=2 & V1>=-0.5", {1, 1001, -5, 1, 1002, -6, -8}, {2, -0.5f}},
        {"V1<2!V1>+3.25", {1, 1001, -2, 1, 1002, -3, -9}, {2, 3.25f}},
        {"~(V1=1 or V2=2) and V12=V1", {1, 1001, -1, 2, 1002, -1, -9, -7, 12, 1, -1, -8}, {1, 2}},
        {"(V1=0 OR V2='Yes') AND V12=V1", {1, 1001, -1, 2, 1002, -1, -9, 12, 1, -1, -8}, {0, 1}},
        {"'no'=V2", {1001, 2, -1}, {0}},
        {"V0>100", {0, 1001, -3}, {100}},
        {"((((((((((V1=1))))))))))", {1, 1001, -1}, {1}},
    };
    for (const Compiled& c : table) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(compile(c.text), 0) << position_;
        EXPECT_EQ(codes(), c.codes);
        const auto& sc = modlib::selection_condition();
        ASSERT_EQ(sc.next_constant_code, 1001 + int(c.constants.size()));
        for (size_t j = 0; j < c.constants.size(); ++j) EXPECT_EQ(constant(int(j) + 1), c.constants[j]);
        EXPECT_EQ(sc.text_length, int(std::strlen(c.text)) + 1);
    }
}

struct Refused {
    const char* text;
    int error;
    int position;
};

// Positions count from 1. V1=<2 fails at 4, the < after a complete =; a text that stops too early,
// such as (V1=1, is reported one past its end, at 6. Ten nested brackets compile in the test
// above, and the eleventh is refused at its own position, 11.
TEST_F(Selection, ReportsTheFirstErrorAndWhere) {
    const std::vector<Refused> table = {
        {"V1=<2", 11, 4},
        {"V1=.5", 3, 4},
        {"V1=-.5", 3, 4},
        {"V1=+", 3, 4},
        {"V=1", 4, 1},
        {"V13=1", 5, 1},
        {"V0='A'", 5, 4},
        {"V1=1 ANT V2=1", 1, 6},
        {"V1=1 $", 1, 6},
        {"V2='MAYBE'", 1, 4},
        {"V2='TOOLONGTEXT'", 1, 4},
        {"V2=''", 2, 4},
        {"V1=99999999999999999999999999999999", 2, 4},
        {"'YES' AND V2=1", 10, 1},
        {"'YES'=V2='NO'", 9, 9},
        {"'YES'='NO'", 11, 7},
        {"(((((((((((V1=1)))))))))))", 6, 11},
        {"(V1=1", 9, 6},
        {"V1=1)", 8, 5},
        {"AND V1=1", 7, 1},
        {"V1 V2", 10, 4},
        {"V1=1 V2=1", 9, 6},
        {"", 7, 1},
    };
    for (const Refused& r : table) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(compile(r.text), r.error);
        EXPECT_EQ(position_, r.position);
        EXPECT_EQ(modlib::selection_condition().next_code_index, 1);
        EXPECT_EQ(modlib::selection_condition().next_constant_code, 1001);
    }
    EXPECT_EQ(std::string(modlib::selection_error_message(8)), "Too many rigth brackets       ");
    EXPECT_EQ(std::strlen(modlib::selection_error_message(9)), 30u);
}

// Mode 1 keeps the cases for which the text is true, mode 0 drops them; dropped is the expected
// return value, 1 for a case left out.
struct Case {
    const char* text;
    uint8_t mode;
    std::vector<double> values;  // V0, V1, V2
    int dropped;
};

// Values as the case array of a file of the given precision; NAN stands for missing.
std::vector<uint8_t> case_array(const std::vector<double>& values, int value_size) {
    Bytes b;
    for (double v : values) {
        // Missing is all bits set, 4 or 8 bytes of it, written as integers so that the exact
        // pattern reaches the array.
        if (std::isnan(v)) value_size == 8 ? b.u32(0xFFFFFFFF).u32(0xFFFFFFFF) : b.u32(0xFFFFFFFF);
        else value_size == 8 ? b.f64(v) : b.f32(float(v));
    }
    return b.b;
}

// A comparison with a missing value is false for =, <, >, <= and >= and true for #, so NOT V1=0 is
// true for it too. The row V1=1 OR V2=2 AND V1=3 with V1 at 1 is kept by precedence; with the OR
// in brackets it would be dropped.
TEST_F(Selection, EvaluatesWithMissingValuesNeverEqual) {
    const double M = NAN;
    const std::vector<Case> table = {
        {"V1=0", 1, {1, 0, 5}, 0},
        {"V1=0", 1, {1, 3, 5}, 1},
        {"V1=0", 1, {1, M, 5}, 1},  // a missing value is not 0
        {"V1<0", 1, {1, M, 5}, 1},
        {"V1<=0", 1, {1, M, 5}, 1},
        {"V1>0", 1, {1, M, 5}, 1},
        {"V1>=0", 1, {1, M, 5}, 1},
        {"V1#0", 1, {1, M, 5}, 0},
        {"V1=V2", 1, {1, M, M}, 1},
        {"NOT V1=0", 1, {1, M, 5}, 0},
        {"V1=0", 0, {1, M, 5}, 0},  // exclude mode keeps it
        {"V1=0", 0, {1, 0, 5}, 1},
        {"V0>100", 1, {100, 1, 1}, 1},
        {"V0>100", 1, {101, 1, 1}, 0},
        {"V1=1 OR V2=2 AND V1=3", 1, {1, 1, 0}, 0},
        {"V1=1 OR V2=2 AND V1=3", 1, {1, 3, 0}, 1},
        {"(V1=1 OR V2=2) AND V1=3", 1, {1, 3, 2}, 0},
        {"V1<V2", 1, {1, 2, 3}, 0},
        {"V1>V2", 1, {1, 2, 3}, 1},
    };
    for (int vs : {4, 8}) {
        for (const Case& c : table) {
            SCOPED_TRACE(std::string(c.text) + " vs " + std::to_string(vs));
            ASSERT_EQ(compile(c.text, vs), 0);
            modlib::selection_condition().mode = c.mode;
            auto values = case_array(c.values, vs);
            EXPECT_EQ(modlib::evaluate_selection(values.data()), c.dropped);
        }
    }
}

// Each relation of the grammar with its bound on either side, against a value just below
// the bound, the bound itself and a value just above (the neighbours of the bound in the
// file's precision). `holds` is whether the relation is true for those three values.
struct AtBound {
    const char* text;
    bool holds[3];  // below, on, above
};

TEST_F(Selection, EveryRelationAtItsBound) {
    const std::vector<AtBound> table = {
        {"V1=5", {false, true, false}},   {"V1<5", {true, false, false}},
        {"V1>5", {false, false, true}},   {"V1#5", {true, false, true}},
        {"V1<>5", {true, false, true}},   {"V1><5", {true, false, true}},
        {"V1<=5", {true, true, false}},   {"V1>=5", {false, true, true}},
        // The bound on the left: "5>=V1" is "V1<=5".
        {"5=V1", {false, true, false}},   {"5>V1", {true, false, false}},
        {"5<V1", {false, false, true}},   {"5#V1", {true, false, true}},
        {"5>=V1", {true, true, false}},   {"5<=V1", {false, true, true}},
        // A bound that no float holds exactly is compared as the file stores it.
        {"V1<=0.1", {true, true, false}}, {"V1>=0.1", {false, true, true}},
        {"V1<=-0.5", {true, true, false}}, {"V1>-0.5", {false, false, true}},
    };
    for (int vs : {4, 8}) {
        for (const AtBound& c : table) {
            const std::string text = c.text;
            const double bound = text.find("0.1") != std::string::npos   ? 0.1
                                 : text.find("-0.5") != std::string::npos ? -0.5
                                                                          : 5.0;
            double values[3];
            if (vs == 4) {
                // The steps must be taken in the file's precision: the double next to 5 would
                // round back to 5 as a float, and below, on and above would be one value.
                const float b = float(bound);
                values[0] = std::nextafter(b, -INFINITY);
                values[1] = b;
                values[2] = std::nextafter(b, INFINITY);
            } else {
                values[0] = std::nextafter(bound, -INFINITY);
                values[1] = bound;
                values[2] = std::nextafter(bound, INFINITY);
            }
            ASSERT_EQ(compile(c.text, vs), 0) << c.text;
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(text + " vs " + std::to_string(vs) + " value " + std::to_string(k));
                auto array = case_array({1, values[k]}, vs);
                modlib::selection_condition().mode = 1;  // include only the cases it holds for
                // One compile serves both modes, which must give opposite answers. For V1<=0.1 in
                // single precision the value on the bound is the float 0.1, slightly above the
                // double 0.1; it counts as equal because the constant was rounded to a float as
                // well.
                EXPECT_EQ(modlib::evaluate_selection(array.data()), c.holds[k] ? 0 : 1);
                modlib::selection_condition().mode = 0;  // exclude them
                EXPECT_EQ(modlib::evaluate_selection(array.data()), c.holds[k] ? 1 : 0);
            }
        }
    }
}

TEST_F(Selection, SinglePrecisionFilesCompareInSinglePrecision) {
    // 0.1 as a float differs from 0.1 as a double; the constant is stored as a float.
    ASSERT_EQ(compile("V1=0.1", 4), 0);
    modlib::selection_condition().mode = 1;
    auto values = case_array({1, 0.1}, 4);
    EXPECT_EQ(modlib::evaluate_selection(values.data()), 0);
}

TEST_F(Selection, ConstantsAreTheNearestDoubleToTheTypedDigits) {
    // As strtod reads the same digits; summing digit x 0.1^k misses 0.3 and 2.675.
    const char* const typed[] = {"0.3",    "0.1",       "2.675",           "1234.5678",
                                 "-0.000123", "0.0000000000000000000001", "9007199254740993",
                                 "0.1000000000000000055511151231257827",
                                 "123456789012345678901234567890"};
    // Bits are compared further down, so a constant off by its last place fails. 9007199254740993
    // lies halfway between two doubles and must go to the even one, 9007199254740992. The sign
    // belongs to the number: -0.000123 is a single constant.
    for (const char* number : typed) {
        SCOPED_TRACE(number);
        ASSERT_EQ(compile(std::string("V1=") + number, 8), 0);
        double stored;
        std::memcpy(&stored, modlib::selection_condition().constants, 8);
        EXPECT_EQ(std::bit_cast<uint64_t>(stored), std::bit_cast<uint64_t>(std::strtod(number, nullptr)));
        // A single-precision file keeps that double rounded to a float.
        ASSERT_EQ(compile(std::string("V1=") + number, 4), 0);
        EXPECT_EQ(std::bit_cast<uint32_t>(constant(1)),
                  std::bit_cast<uint32_t>(float(std::strtod(number, nullptr))));
    }
}

TEST_F(Selection, ADoublePrecisionCaseOf0Point3MatchesV1Equal0Point3) {
    ASSERT_EQ(compile("V1=0.3", 8), 0);
    modlib::selection_condition().mode = 1;  // include
    auto values = case_array({1, 0.3}, 8);
    EXPECT_EQ(modlib::evaluate_selection(values.data()), 0);
    // This is the next double above 0.3, what 0.1 + 0.2 gives in binary, and it is already
    // unequal: no tolerance is applied.
    values = case_array({1, 0.30000000000000004}, 8);
    EXPECT_EQ(modlib::evaluate_selection(values.data()), 1);
}

// The ? in the last place, index 151, is replaced by a blank and the rest is compiled, with
// modified set to 1. If that fails, the error comes back, modified is 0 and no codes remain;
// next_constant_code is then 1, not the 1001 that compile_selection_text leaves. A null label
// function will do here because neither text has a quoted label.
TEST_F(Selection, ATextEndingInQuestionMarkCompilesSilently) {
    auto& sc = modlib::selection_condition();
    std::memcpy(sc.text, "V1=1", 4);
    sc.text[151] = '?';
    int position = 0;
    EXPECT_EQ(modlib::compile_selection_silently(12, nullptr, position), 0);
    EXPECT_EQ(sc.modified, 1);
    EXPECT_EQ(sc.text[151], ' ');
    EXPECT_EQ(sc.next_code_index, 4);

    std::memcpy(sc.text, "V1=1)", 5);
    sc.text[151] = '?';
    EXPECT_EQ(modlib::compile_selection_silently(12, nullptr, position), 8);
    EXPECT_EQ(sc.modified, 0);
    EXPECT_EQ(sc.next_code_index, 1);
    EXPECT_EQ(sc.next_constant_code, 1);
}

// 149 NOTs and one relation: 152 characters, 152 codes.
std::string longest_condition() { return std::string(149, '~') + "1=1"; }

TEST_F(Selection, AConditionOf152CodesSavesAndLoadsBack) {
    const std::string text = longest_condition();
    ASSERT_EQ(text.size(), 152u);
    ASSERT_EQ(compile(text, 8), 0);
    auto& sc = modlib::selection_condition();
    ASSERT_EQ(sc.next_code_index, 153);
    sc.mode = 1;
    sc.modified = 1;
    const modlib::SelectionCondition saved = sc;
    char header[80];
    std::memset(header, ' ', 80);
    std::memcpy(header, "Adults only", 11);
    ASSERT_EQ(modlib::save_selection_file(5, field("ADULTS.S").c_str(), header), 0);
    EXPECT_EQ(sc.modified, 0);

    // The file as written: the header, two blocks, the body at 512.
    auto bytes = read_file("ADULTS.S");
    // The body stores the used part of the lists: 10 bytes of flags and counts, two 8-byte
    // constants and 152 codes of 2 bytes, then the whole text field of 152.
    ASSERT_EQ(bytes.size(), 512u + 10 + 2 * 8 + 2 * 152 + 152);
    Bytes head;
    head.raw({'Q', 'R', 'X', ' ', 0x6E, 0xD9, 0xFF, 0xFF, 5, 0, 0, 0, 12, 0, 0, 0, 8, 0, 0, 0, 2,
              0, 0, 0, 20, 0, 80, 0});
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 28), head.b);
    Bytes body;
    body.raw({1, 0, 1, 0}).i16(1003).i16(153).i16(153).f64(1).f64(1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 512, bytes.begin() + 538), body.b);

    sc = modlib::SelectionCondition{};
    char loaded[80] = {};
    ASSERT_EQ(modlib::load_selection_file(5, field("ADULTS.S").c_str(), loaded), 0);
    // The compare starts at mode because modified was 1 in the saved copy and is 0 after loading;
    // it is checked by itself on the next line.
    EXPECT_EQ(std::memcmp(&sc.mode, &saved.mode, sizeof sc - 2), 0);
    EXPECT_EQ(sc.modified, 0);
    EXPECT_EQ(std::string(loaded, 11), "Adults only");
    auto values = case_array({1, 0}, 8);
    EXPECT_EQ(modlib::evaluate_selection(values.data()), 1);  // 149 NOTs: 1=1 is false
}

// A selection file written by hand: 1 variable used, single precision.
std::vector<uint8_t> selection_file(int16_t next_constant, int16_t next_code,
                                    const std::vector<int16_t>& codes,
                                    const std::vector<float>& constants) {
    // The counts are written as given, not derived from the lists, so that a caller can make them
    // disagree. Block 1 is 20 zero bytes from 28 to 48, the header text runs to 128, and the body
    // starts at 512.
    Bytes f;
    f.raw({'Q', 'R', 'X', ' '}).i32(-9874).i32(5).i32(12).i32(4).i32(2).i16(20).i16(80);
    f.pad_to(48).text("hand made", 80).pad_to(512);
    f.raw({0, 0, 1, 0}).i16(next_constant).i16(next_code).i16(5);
    for (float c : constants) f.f32(c);
    for (int16_t c : codes) f.i16(c);
    f.text("V1=7", 152);
    return f.b;
}

TEST_F(Selection, LoadsAHandMadeFile) {
    modlib::file_layout().value_size = 4;
    write_file("H.S", selection_file(1002, 4, {1, 1001, -1}, {7}));
    char header[80];
    ASSERT_EQ(modlib::load_selection_file(5, field("H.S").c_str(), header), 0);
    auto values = case_array({1, 7}, 4);
    EXPECT_EQ(modlib::evaluate_selection(values.data()), 0);
    values = case_array({1, 6}, 4);
    EXPECT_EQ(modlib::evaluate_selection(values.data()), 1);
}

// A full condition has the next code index 153, so 154 is the first beyond it. With a next
// constant code of 1001 there are no constants, yet code 1001 asks for one. An AND after a single
// relation lacks its second operand, and two relations without an operator leave two results.
TEST_F(Selection, DamagedSelectionFilesChangeNothing) {
    struct Bad {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Bad> table = {
        {"next code index 154", selection_file(1002, 154, {1, 1001, -1}, {7})},
        {"next code index 0", selection_file(1002, 0, {}, {7})},
        {"next constant code 1153", selection_file(1153, 4, {1, 1001, -1}, {7})},
        {"constant code without constant", selection_file(1001, 4, {1, 1001, -1}, {})},
        {"variable 13 of 12", selection_file(1002, 4, {13, 1001, -1}, {7})},
        {"unknown code", selection_file(1002, 4, {1, 1001, -12}, {7})},
        {"operator without operands", selection_file(1002, 5, {1, 1001, -1, -8}, {7})},
        {"two results left", selection_file(1003, 7, {1, 1001, -1, 1, 1002, -1}, {7, 8})},
        {"cut in the body", [] {
             auto b = selection_file(1002, 4, {1, 1001, -1}, {7});
             b.resize(b.size() - 10);
             return b;
         }()},
    };
    modlib::file_layout().value_size = 4;
    ASSERT_EQ(compile("V2=1"), 0);
    const modlib::SelectionCondition before = modlib::selection_condition();
    for (const Bad& b : table) {
        SCOPED_TRACE(b.what);
        write_file("BAD.S", b.bytes);
        char header[80] = {};
        EXPECT_EQ(modlib::load_selection_file(5, field("BAD.S").c_str(), header), 1);
        EXPECT_EQ(std::memcmp(&modlib::selection_condition(), &before, sizeof before), 0);
        EXPECT_EQ(read_file("BAD.S"), b.bytes);
        // Index 4 belongs to unit 5; -1 shows that the refused file was closed again.
        EXPECT_EQ(modlib::unit_table().handle[4], -1);
    }
}

TEST_F(Selection, AFileOfTheOtherPrecisionIsRefused) {
    ASSERT_EQ(compile("V1=1", 8), 0);
    char header[80];
    std::memset(header, ' ', 80);
    ASSERT_EQ(modlib::save_selection_file(5, field("D.S").c_str(), header), 0);
    // The file was saved with 8-byte values, the size compile had set. A mismatch has its own
    // result, 2, and the layout must not switch to the file's precision.
    modlib::file_layout().value_size = 4;
    EXPECT_EQ(modlib::load_selection_file(5, field("D.S").c_str(), header), 2);
    EXPECT_EQ(modlib::file_layout().value_size, 4);
}

TEST_F(Selection, AFileOfAnotherTypeIsNotASelectionFile) {
    modlib::file_layout().value_size = 4;
    auto bytes = selection_file(1002, 4, {1, 1001, -1}, {7});
    // -9874 is 0xFFFFD96E, stored low byte first, so 0x6C at offset 4 gives 0xFFFFD96C, which is
    // -9876, the type number of the data files.
    bytes[4] = 0x6C;  // -9876
    write_file("R.S", bytes);
    char header[80];
    EXPECT_EQ(modlib::load_selection_file(5, field("R.S").c_str(), header), 1);
    EXPECT_EQ(modlib::last_open_state(), modlib::OpenState::kWrongType);
    EXPECT_EQ(fixture::g_refusals,
              std::vector<std::string>{
                  "File R.S|is not a SELECT cond. file; it is a   RAW data  file."});
}

}  // namespace
