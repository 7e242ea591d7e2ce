// The field writers: where the text goes (output line, scratch text), the running
// column and the characters written, the settings of the number-format record, and the
// writers built on them.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/output_line.h"

namespace {

using namespace modlib;

std::string line_columns(int from, int n) {
    return std::string(output_line().text + from - 1, size_t(n));
}

void blank_line() { std::memset(output_line().text, ' ', kOutputLineColumns); }

void set_format(int16_t width, int16_t decimals, int16_t column, uint8_t flags) {
    NumberFormat& f = number_format();
    f.width = width;
    f.decimals = decimals;
    f.running_column = column;
    f.flags = flags;
    f.written = -1;
}

TEST(FieldWriter, OutputLineAdvancesTheRunningColumn) {
    blank_line();
    set_format(6, 2, 5, kFlagOutputLine);
    put_real_in_line(2.5f);
    EXPECT_EQ(line_columns(1, 12), "      2.50  ");
    EXPECT_EQ(number_format().running_column, 11);
    EXPECT_EQ(number_format().written, 6);
    put_real_in_line(-1.0f);
    EXPECT_EQ(line_columns(11, 6), " -1.00");
    EXPECT_EQ(number_format().running_column, 17);
}

TEST(FieldWriter, TrailingBlankTakesOneMoreColumn) {
    std::memset(output_line().text, 'x', kOutputLineColumns);
    set_format(4, 1, 1, kFlagOutputLine | kFlagTrailingBlank);
    put_real_in_line(1.5f);
    EXPECT_EQ(line_columns(1, 6), " 1.5 x");
    EXPECT_EQ(number_format().written, 5);
    EXPECT_EQ(number_format().running_column, 6);
}

TEST(FieldWriter, LeftAlignedLeavesTheRestOfTheField) {
    std::memset(output_line().text, 'x', kOutputLineColumns);
    set_format(8, 2, 3, kFlagOutputLine | kFlagLeftAligned);
    put_real_in_line(2.5f);
    EXPECT_EQ(line_columns(1, 10), "xx2.50xxxx");
    EXPECT_EQ(number_format().written, 4);
    EXPECT_EQ(number_format().running_column, 7);
}

TEST(FieldWriter, WithoutTheLineFlagTheTextGoesToTheScratchText) {
    blank_line();
    set_format(6, 2, 9, 0);
    put_real_in_line(2.5f);
    EXPECT_EQ(std::string(number_scratch_text(), 6), "  2.50");
    EXPECT_EQ(number_format().running_column, 9);
    EXPECT_EQ(number_format().written, 6);
    EXPECT_EQ(line_columns(1, 20), std::string(20, ' '));
}

TEST(FieldWriter, NothingIsWrittenPastTheLastColumn) {
    blank_line();
    set_format(6, 1, 218, kFlagOutputLine);
    put_real_in_line(1234.5f);
    EXPECT_EQ(line_columns(218, 3), "123");  // the field " 1234.5" cut at column 220
    EXPECT_EQ(number_format().running_column, 224);
    EXPECT_EQ(number_format().written, 6);
}

TEST(Writers, FormatRealTakesItsSettingsAsArguments) {
    blank_line();
    int16_t written = 0, column = 1;
    format_real(2.675, 5, 2, written, column, kFlagOutputLine);
    EXPECT_EQ(line_columns(1, 5), " 2.68");
    EXPECT_EQ(column, 6);
    EXPECT_EQ(written, 5);
}

TEST(Writers, PutRealInLineTakesTheSevenDigitsOfTheSingle) {
    blank_line();
    set_format(5, 2, 1, kFlagOutputLine);
    put_real_in_line(2.675f);  // 2.6749999523162841796875: 2.675000 at 7 digits, the tie up
    EXPECT_EQ(line_columns(1, 5), " 2.68");
    set_format(6, 2, 1, kFlagOutputLine);
    put_real_in_line(missing_single());
    EXPECT_EQ(line_columns(1, 6), "  --  ");
}

TEST(Writers, SheetSingleUsesSevenDigitsAndSheetDoubleFifteen) {
    blank_line();
    set_format(5, 2, 1, kFlagOutputLine);
    put_sheet_single(2.675f);  // 2.675000 at 7 digits: the tie rounds up
    EXPECT_EQ(line_columns(1, 5), " 2.68");
    // 0.1 + 0.2 is 0.3000000000000000444...: 15 digits give 0.300000000000000.
    set_format(17, 15, 1, kFlagOutputLine);
    put_sheet_double(0.1 + 0.2);
    EXPECT_EQ(line_columns(1, 17), " .300000000000000");
    set_format(8, 7, 1, kFlagOutputLine);
    put_sheet_double(1.25e-10);
    EXPECT_EQ(line_columns(1, 8), ".1250E-9");
}

TEST(Writers, DataValuesOfEitherSize) {
    blank_line();
    set_format(5, 2, 1, kFlagOutputLine);
    const double d = 2.675;
    put_data_value(&d, 8);
    const float f = 2.675f;
    put_data_value(&f, 4);
    const uint64_t special = 0xFFFFFFFFFFFFFFFEull;  // code 2
    put_data_value(&special, 8);
    const uint32_t missing = 0xFFFFFFFFu;
    put_data_value(&missing, 4);
    EXPECT_EQ(line_columns(1, 20), " 2.68 2.68..... --  ");
}

// A stored 2.675f, and 1/3 (0.3333333432674408 as a float, 0.3333333 at 7 digits), read the
// same in the report's writers, the data-value writer and the sheet's.
TEST(Writers, AFourByteRealReadsTheSameInReportsAndTheSheet) {
    struct Case {
        float value;
        int16_t width, decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.675f, 5, 2, " 2.68"},
        {2.675f, 6, 3, " 2.675"},
        {-2.675f, 6, 2, " -2.68"},
        {1.0f / 3.0f, 9, 7, " .3333333"},
        {1.0f / 3.0f, 6, 4, " .3333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        blank_line();
        set_format(c.width, c.decimals, 1, kFlagOutputLine);
        put_real_in_line(c.value);
        put_data_value(&c.value, 4);
        put_sheet_single(c.value);
        const std::string t = c.text;
        EXPECT_EQ(line_columns(1, 3 * c.width), t + t + t);
    }
}

TEST(Writers, IntegersWithTheirFlags) {
    blank_line();
    int16_t written = 0, column = 1;
    format_integer(-42, 5, written, column, kFlagOutputLine);
    EXPECT_EQ(written, 5);
    // "$" and "d" as format characters: left-justified digits, "d" with a blank after them.
    format_short(10, 2, written, column, '$');
    format_short(11, 2, written, column, '$');
    EXPECT_EQ(written, 2);
    format_short(7, 4, written, column, 'd');
    EXPECT_EQ(written, 2);
    format_integer(123456, 4, written, column, kFlagOutputLine);
    EXPECT_EQ(line_columns(1, 16), "  -4210117 12E4 ");
    EXPECT_EQ(column, 16);
}

TEST(Writers, IntegersWithTheNumberFormat) {
    blank_line();
    set_format(6, 3, 2, kFlagOutputLine | kFlagSign);
    put_long_in_line(1234);
    put_short_value(-5);
    EXPECT_EQ(line_columns(1, 13), "  +1234    -5");
    EXPECT_EQ(number_format().running_column, 14);
    EXPECT_EQ(number_format().written, 6);
}

TEST(Writers, ShortIntoACallersText) {
    char text[11] = "..........";
    TextFormatState& state = text_format_state();
    state.position = 3;
    state.width = 4;
    put_short_in_line(42, text, 10);
    EXPECT_STREQ(text, "..  42....");
    EXPECT_EQ(state.position, 7);
    state.position = 9;  // the field passes the end of the text: cut there
    put_short_in_line(-7, text, 10);
    EXPECT_STREQ(text, "..  42..  ");
    EXPECT_EQ(state.position, 13);
}

TEST(Writers, TextAtColumn) {
    char buffer[9] = "--------";
    put_text_at_column("abc", 3, buffer, 2, 8);
    EXPECT_STREQ(buffer, "-abc----");
    put_text_at_column("xyz", 0, buffer, 1, 8);
    put_text_at_column("xyz", -2, buffer, 1, 8);
    EXPECT_STREQ(buffer, "-abc----");
    put_text_at_column("xyz", 3, buffer, 7, 8);  // only columns 7 and 8 exist
    EXPECT_STREQ(buffer, "-abc--xy");
}

struct AutoCase {
    double x;
    int16_t width, decimals_in;
    int16_t result, decimals_out;
};

TEST(AutoDecimals, DecimalsThatFitTheWidth) {
    const AutoCase cases[] = {
        {3.14159, 8, 5, 0, 5},   // f = 7, e = 1: 6 fit
        {3.14159, 8, 9, 0, 6},
        {12345.6, 5, 2, 1, 0},   // e = 5 > f = 4
        {1234.5, 5, 2, 0, 0},    // e = f
        {9999.7, 5, 2, 1, 0},    // e = f and the rounding adds a digit
        {99.97, 5, 3, 0, 2},
        {99.996, 5, 3, 0, 1},    // all shown digits 9, next 6: one fewer
        {-2.5, 5, 4, 0, 2},      // f = 3 with the sign
        {0.5, 4, 9, 0, 3},       // e = 0: f
        {0.996, 3, 5, 0, 1},
        {0.0123, 6, 9, 0, 5},    // e < 0: f
        {0.0, 6, 9, 0, 5},
        {0.5, 1, 3, 1, 0},       // no room even for the point
    };
    for (const AutoCase& c : cases) {
        int16_t decimals = c.decimals_in;
        EXPECT_EQ(auto_decimals(&c.x, 8, c.width, decimals), c.result) << c.x;
        EXPECT_EQ(decimals, c.decimals_out) << c.x << " in " << c.width;
    }
}

TEST(AutoDecimals, SingleValuesAndMissingValues) {
    const float f = 2.5f;
    int16_t decimals = 9;
    EXPECT_EQ(auto_decimals(&f, 4, 6, decimals), 0);
    EXPECT_EQ(decimals, 4);
    const float missing = missing_single();
    decimals = 3;
    EXPECT_EQ(auto_decimals(&missing, 4, 6, decimals), 0);
    EXPECT_EQ(decimals, 3);
}

TEST(MissingValue, TestsByBits) {
    auto f = [](uint32_t b) { return std::bit_cast<float>(b); };
    auto d = [](uint64_t b) { return std::bit_cast<double>(b); };
    EXPECT_EQ(single_not_missing(f(0xFFFFFFF0u)), 0);
    EXPECT_EQ(single_not_missing(f(0xFFFFFFFFu)), 0);
    EXPECT_EQ(single_not_missing(f(0xFFFFFFEFu)), 1);
    EXPECT_EQ(single_not_missing(1.0f), 1);
    EXPECT_EQ(single_not_missing(-0.0f), 1);
    EXPECT_EQ(double_not_missing(d(0xFFFFFFFFFFFFFFFFull)), 0);
    EXPECT_EQ(double_not_missing(d(0xFFFFFFF0FFFFFFFFull)), 0);
    EXPECT_EQ(double_not_missing(d(0xFFFFFFEFFFFFFFFFull)), 1);
    EXPECT_EQ(double_not_missing(d(0xFFFFFFFFFFFFFFFEull)), 1);
    EXPECT_EQ(double_not_missing(1.0), 1);
    EXPECT_EQ(special_code_single(f(0xFFFFFC19u)), 999);
    EXPECT_EQ(special_code_single(f(0xFFFFFC18u)), 0);
    EXPECT_EQ(special_code_double(d(0xFFFFFFFFFFFFFFFDull)), 3);
    EXPECT_EQ(special_code_double(d(0x7FFFFFFFFFFFFFFFull)), 0);
}

}  // namespace
