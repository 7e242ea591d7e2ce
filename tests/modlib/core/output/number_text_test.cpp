// Texts of the real and integer layouts: fixed form, rounding with carry, exponent forms,
// stars, special values. Every expected text is worked out by hand from the layout rules and
// the exact binary value of the number.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "modlib/core/output/number_text.h"

namespace {

using namespace modlib;

// The whole field after formatting; a left-aligned text shows the field's old '#'s.
std::string real_field(const RealValue& v, int width, int decimals, uint8_t flags = 0,
                       int precision = 14, bool small_exponent = false, int* result = nullptr,
                       int* length = nullptr) {
    std::string field(size_t(width), '#');
    RealTextFormat f;
    f.width = width;
    f.decimals = decimals;
    f.flags = flags;
    f.precision = precision;
    f.small_exponent = small_exponent;
    const NumberText t = format_real_text(v, f, field.data());
    if (result) *result = t.result;
    if (length) *length = t.length;
    return field;
}

RealValue d(double x) { return real_from_double(x); }
RealValue bits(uint32_t b) { return real_from_single(std::bit_cast<float>(b)); }

struct RealCase {
    const char* what;
    double x;
    int width, decimals;
    uint8_t flags;
    int precision;
    bool small_exponent;
    const char* text;
};

void expect_texts(std::span<const RealCase> cases) {
    for (const RealCase& c : cases)
        EXPECT_EQ(real_field(d(c.x), c.width, c.decimals, c.flags, c.precision,
                             c.small_exponent),
                  c.text)
            << c.what;
}

TEST(RealText, FixedFormExponentFormsAndStars) {
    const RealCase cases[] = {
        {"plain", 2.5, 6, 1, 0, 14, false, "   2.5"},
        {"negative rounds to zero keeps its sign", -0.004, 6, 2, 0, 14, false, "  -.00"},
        {"no zero before the point", 0.25, 5, 2, 0, 14, false, "  .25"},
        {"point only for a fraction", 0.5, 4, 1, 0x02, 14, false, "  .5"},
        {"whole value without point", 42.0, 5, 3, 0x02, 14, false, "   42"},
        {"leading zeros for a whole value", 42.0, 5, 0, 0x82, 14, false, "00042"},
        {"no leading zeros with a sign", 42.0, 5, 0, 0x83, 14, false, "  +42"},
        {"no leading zeros with a fraction", 42.5, 5, 1, 0x82, 14, false, " 42.5"},
        {"plus sign", 3.25, 6, 2, 0x01, 14, false, " +3.25"},
        {"zero", 0.0, 6, 2, 0, 14, false, "  0.00"},
        {"negative zero is zero", -0.0, 6, 2, 0, 14, false, "  0.00"},
        {"negative zero with plus flag", -0.0, 6, 2, 0x01, 14, false, " +0.00"},
        {"zero as a whole value", 0.0, 4, 2, 0x02, 14, false, "   0"},
        {"automatic decimals below 1", 0.123456, 8, 0, 0x08, 14, false, ".1234560"},
        {"automatic decimals leave values above 1", 1.5, 8, 2, 0x08, 14, false, "    1.50"},
        {"decimals capped by the width", 2.5, 4, 5, 0, 14, false, "2.50"},
        // 2.675 is 2.67499999999999982236...: 14 digits round it to 2.6750000000000.
        {"tie of the 8-byte 2.675", 2.675, 5, 2, 0, 14, false, " 2.68"},
        // The 4-byte 2.675 is 2.6749999523162841796875; as an 8-byte value it is below the
        // tie that its 7 digits make, so it rounds down (the 4-byte value itself: below).
        {"4-byte 2.675 at 14 digits", double(2.675f), 5, 2, 0, 14, false, " 2.67"},
        {"4-byte 2.675 at 7 digits", double(2.675f), 5, 2, 0, 7, false, " 2.67"},
        {"carry into the leading blank", 99.96, 5, 1, 0, 14, false, "100.0"},
        {"carry past the field: formatted again", 99.96, 4, 1, 0, 14, false, "100."},
        {"carry moves the sign left", -9.96, 5, 1, 0, 14, false, "-10.0"},
        {"carry stops at a leading sign", -9.96, 4, 1, 0, 14, false, "-10."},
        {"carry over the point only", 0.6, 4, 0, 0, 14, false, "  1."},
        {"a fraction takes no leading zeros", 99.7, 5, 0, 0x82, 14, false, " 100."},
        {"exponent form", 1234567.0, 5, 0, 0, 14, false, "123E4"},
        {"exponent form with sign", -1234567.0, 5, 0, 0, 14, false, "-12E5"},
        {"exponent form rounds and starts again", 9999999.0, 4, 0, 0, 14, false, " 1E7"},
        {"two reserved exponent digits", 1.5e12, 6, 0, 0, 14, false, " 15E11"},
        {"one more mantissa digit", 1.5e10, 6, 0, 0, 14, false, " 150E8"},
        {"stars when even the exponent does not fit", 1.0e10, 3, 0, 0, 14, false, "***"},
        // Integer digits that fill the field leave out the point.
        {"narrowest field of a real", 5.0, 1, 0, 0, 14, false, "5"},
        {"narrowest field of a whole value", 5.0, 1, 0, 0x02, 14, false, "5"},
        {"a small number below one in one column rounds to 1", 0.5, 1, 0, 0, 14, false, "1"},
        {"integer digits fill the field", 12345.0, 5, 0, 0, 14, false, "12345"},
        {"and round at the point", -1234.5, 5, 1, 0, 14, false, "-1235"},
        {"one integer digit too many", 123456.0, 5, 0, 0, 14, false, "123E3"},
        {"rounding adds an integer digit", 99999.7, 5, 1, 0, 14, false, "  1E5"},
        {"a sign in one column", -5.0, 1, 0, 0, 14, false, "*"},
        {"decimals beyond the digits are not written", 2.5, 20, 18, 0, 14, false,
         "2.5000000000000     "},
        // 1.25e-10 is 0.125E-9; its 3 digits do not fit after 9 zeros in 7 decimals.
        {"small number in exponent form", 1.25e-10, 8, 7, 0, 15, true, ".1250E-9"},
        {"small number that fits after its zeros", 0.05, 8, 7, 0, 15, true, ".0500000"},
        {"small exponent form without room", 1.25e-10, 4, 3, 0, 15, true, "****"},
        // .9999|99E-9 carries through the point out of the field: .1000E-8.
        {"small exponent form rounds up to the next power of ten", 9.99999e-10, 8, 6, 0, 15,
         true, ".1000E-8"},
        {"small exponent form rounds and starts again", 9.99999e-10, 7, 6, 0, 15, true,
         ".100E-8"},
    };
    expect_texts(cases);
}

// The results sheet's small numbers (exponent form allowed): a value whose digits do not fit
// after its zeros takes the exponent form with as many digits as the field holds beside
// the sign, the point and the exponent, whatever the column's decimals; stars only when no
// form shows a digit of the value.
TEST(RealText, SmallNumbersKeepTheDigitsTheirFieldHolds) {
    const RealCase cases[] = {
        // 0.0625 in 8 with 3 decimals: .063 would lose a digit; 8 - 1 - 3 = 4 digits.
        {"sum of squares 0.0625", 0.0625, 8, 3, 0, 15, true, ".6250E-1"},
        {"the same with a sign", -0.0625, 8, 3, 0, 15, true, "-.625E-1"},
        {"the same in a wider field: 11 - 4 digits", 0.0625, 11, 3, 0, 15, true, ".6250000E-1"},
        // 4.6E-12 is .46E-11: "E-11" takes 4, so 8 - 1 - 4 = 3 digits.
        {"percent 4.6E-12 in 8 with 4 decimals", 4.6e-12, 8, 4, 0, 15, true, ".460E-11"},
        {"percent 4.6E-12 in 9 with 4 decimals", 4.6e-12, 9, 4, 0, 15, true, ".4600E-11"},
        // 0.0214286: .2142|86 rounds up.
        {"gage percent of 0.0214286", 0.0214286, 8, 4, 0, 15, true, ".2143E-1"},
        {"0.021 fits after its zero", 0.021, 8, 4, 0, 15, true, "   .0210"},
        // Just fitting and one digit too many: 1E-7 is .1E-6, 1.5E-7 is .15E-6.
        {"last decimal reached", 1e-7, 8, 7, 0, 15, true, ".0000001"},
        {"one digit past the decimals", 1.5e-7, 8, 7, 0, 15, true, ".1500E-6"},
        {"negative exponent form", -1.25e-10, 8, 7, 0, 15, true, "-.125E-9"},
        // The narrowest exponent form: one digit.
        {"one digit", 1.25e-10, 5, 3, 0, 15, true, ".1E-9"},
        {"one digit beside a sign", -1.25e-10, 6, 3, 0, 15, true, "-.1E-9"},
        {"no digit beside the sign, none in the decimals", -1.25e-10, 5, 3, 0, 15, true,
         "*****"},
        // Too narrow for the exponent form, but the decimals reach the value: .0625 rounds
        // half up.
        {"decimals where no exponent form fits", 0.0625, 4, 3, 0, 15, true, ".063"},
        {"the same with a sign", -0.0625, 5, 3, 0, 15, true, "-.063"},
        {"left-aligned", 0.0625, 10, 3, 0x04, 15, true, ".625000E-1"},
    };
    expect_texts(cases);
}

// The exponent sizes where a form changes: the digits reserved for the exponent of a large
// number grow at 0.1E11 and 0.1E101, those of a small number at .1E-10 and .1E-100.
TEST(RealText, ExponentSizesWhereTheFormChanges) {
    const RealCase cases[] = {
        // 1234567890 is .123456789E10: one exponent digit, 5 - 2 = 3 digits.
        {"ten integer digits", 1234567890.0, 5, 0, 0, 14, false, "123E7"},
        // .12345678901E11: two digits reserved; 12E9 leaves a digit free for 123E8.
        {"eleven integer digits", 12345678901.0, 5, 0, 0, 14, false, "123E8"},
        {"rounds up into eleven integer digits", 9999999999.0, 4, 0, 0, 14, false, "1E10"},
        {"the same without room for E10", 9999999999.0, 3, 0, 0, 14, false, "***"},
        {"rounds up into twelve integer digits", 99999999999.0, 4, 0, 0, 14, false, "1E11"},
        // 1.5E99 is .15E100: two exponent digits; 1.5E100 is .15E101: three, and 1E100
        // rounds to 2E100.
        {"a hundred integer digits", 1.5e99, 5, 0, 0, 14, false, "15E98"},
        {"a hundred and one integer digits", 1.5e100, 5, 0, 0, 14, false, "2E100"},
        {"the same with a sign", -1.5e100, 6, 0, 0, 14, false, "-2E100"},
        {"no room for a three-digit exponent", 1.5e100, 4, 0, 0, 14, false, "****"},
        {"nor beside a sign", -1.5e100, 5, 0, 0, 14, false, "*****"},
        // Small numbers: E-9 takes 3, E-10 and E-99 4, E-100 5.
        {"nine zeros", 1.25e-10, 8, 7, 0, 15, true, ".1250E-9"},
        {"ten zeros", 1.25e-11, 8, 7, 0, 15, true, ".125E-10"},
        {"ninety-nine zeros", 1.25e-100, 8, 7, 0, 15, true, ".125E-99"},
        // .12|5E-100 rounds half up.
        {"a hundred zeros", 1.25e-101, 8, 7, 0, 15, true, ".13E-100"},
        // .999|6E-10 rounds up to .1E-9: the exponent shrinks, a digit more fits.
        {"rounds up from ten zeros to nine", 9.996e-11, 8, 7, 0, 15, true, ".1000E-9"},
    };
    expect_texts(cases);
}

// A value is rounded once, from the number it stands for to the digits printed: a tie that
// the conversion to the precision makes is settled by the value itself.
TEST(RealText, AValueIsRoundedOnce) {
    struct SingleCase {
        const char* what;
        float x;
        int width, decimals, precision;
        bool small_exponent;
        const char* text;
    };
    const SingleCase singles[] = {
        // 401.033482f is 401.033477783203125: seven digits give 401.0335, the value 401.033.
        {"report field", 401.033482f, 8, 3, 14, false, " 401.033"},
        {"sheet cell", 401.033482f, 8, 3, 7, true, " 401.033"},
        {"all seven digits", 401.033482f, 9, 4, 14, false, " 401.0335"},
        // The 4-byte 2.675 stands for 2.675: half up.
        {"the 4-byte 2.675", 2.675f, 5, 2, 14, false, " 2.68"},
        {"the 4-byte 2.675 in the sheet", 2.675f, 5, 2, 7, true, " 2.68"},
        // -0.0619f is -0.06190000101...: 3 significant digits.
        {"predicted value in the sheet", -0.0619f, 8, 3, 7, true, "-.619E-1"},
        {"predicted value in a report", -0.0619f, 8, 3, 14, false, "   -.062"},
        {"percent 4.6E-12 in the sheet", 4.6e-12f, 8, 4, 7, true, ".460E-11"},
    };
    for (const SingleCase& c : singles) {
        std::string field(size_t(c.width), '#');
        RealTextFormat f;
        f.width = c.width;
        f.decimals = c.decimals;
        f.precision = c.precision;
        f.small_exponent = c.small_exponent;
        format_real_text(real_from_single(c.x), f, field.data());
        EXPECT_EQ(field, c.text) << c.what;
    }
    // The double below 0.125 is 0.12499999999999998612...: 14 digits give 0.125, the value .12.
    EXPECT_EQ(real_field(d(std::nextafter(0.125, 0.0)), 4, 2), " .12");
    EXPECT_EQ(real_field(d(0.125), 4, 2), " .13");
    EXPECT_EQ(real_field(d(401.033482), 8, 3), " 401.033");
}

TEST(RealText, ResultTellsThePointOrTheForm) {
    int result = 0;
    real_field(d(2.5), 6, 1, 0, 14, false, &result);
    EXPECT_EQ(result, 5);  // "   2.5": the point is the field's fifth character
    real_field(d(1234567.0), 5, 0, 0, 14, false, &result);
    EXPECT_EQ(result, kResultExponent);
    real_field(d(1.25e-10), 8, 7, 0, 15, true, &result);
    EXPECT_EQ(result, kResultSmallExponent);
}

TEST(RealText, LeftAlignedNeitherBlanksNorPads) {
    int length = 0;
    EXPECT_EQ(real_field(d(2.5), 6, 1, 0x04, 14, false, nullptr, &length), "2.5###");
    EXPECT_EQ(length, 3);
    EXPECT_EQ(real_field(d(-0.5), 6, 2, 0x04, 14, false, nullptr, &length), "-.50##");
    EXPECT_EQ(length, 4);
    // The carry cannot go left of the text: the digits are rounded and laid out again.
    EXPECT_EQ(real_field(d(9.96), 6, 1, 0x04, 14, false, nullptr, &length), "10.0##");
    EXPECT_EQ(length, 4);
}

TEST(RealText, WidestAndEmptyFields) {
    const std::string wide = real_field(d(2.5), kMaxNumberField, 1);
    EXPECT_EQ(wide, std::string(kMaxNumberField - 3, ' ') + "2.5");
    int length = -1;
    EXPECT_EQ(real_field(d(2.5), 0, 1, 0, 14, false, nullptr, &length), "");
    EXPECT_EQ(length, 0);
}

TEST(RealText, SpecialValuesHaveFixedMarks) {
    set_number_rule_character('=');
    EXPECT_EQ(real_field(bits(0xFFFFFFFFu), 6, 2), "  --  ");  // code 1: positions 3 and 4
    EXPECT_EQ(real_field(bits(0xFFFFFFFFu), 5, 2), " --  ");   // positions 2 and 3
    EXPECT_EQ(real_field(bits(0xFFFFFFFFu), 1, 0), "-");
    EXPECT_EQ(real_field(bits(0xFFFFFFFEu), 5, 2), ".....");   // code 2
    EXPECT_EQ(real_field(bits(0xFFFFFFFDu), 5, 2), "     ");   // code 3
    EXPECT_EQ(real_field(bits(0xFFFFFFFCu), 5, 2), "=====");   // code 4: the rule
    EXPECT_EQ(real_field(bits(0xFFFFFFFBu), 5, 2), "*****");   // code 5
    EXPECT_EQ(real_field(bits(0xFFFFFFF9u), 4, 2), " -- ");    // code 7 shows as code 1
    EXPECT_EQ(real_field(bits(0xFFFFFC19u), 4, 2), " -- ");    // code 999
    // An 8-byte special value: high word all ones, low word -2.
    EXPECT_EQ(real_field(d(std::bit_cast<double>(0xFFFFFFFFFFFFFFFEull)), 3, 0), "...");
    // Flags change nothing about a special value.
    EXPECT_EQ(real_field(bits(0xFFFFFFFEu), 3, 0, 0x04), "...");
}

TEST(RealText, OtherNaNsAndInfinitiesCannotBreakAField) {
    EXPECT_EQ(real_field(bits(0xFFFFFC18u), 4, 1), " -- ");  // -1000: a NaN, not special
    EXPECT_EQ(real_field(bits(0x7FC00000u), 4, 1), " -- ");
    EXPECT_EQ(real_field(d(std::numeric_limits<double>::infinity()), 4, 1), "****");
}

struct IntegerCase {
    int64_t v;
    int width;
    uint8_t flags;
    const char* text;
};

TEST(IntegerText, RightAlignedSignsAndTheRealFallback) {
    const IntegerCase cases[] = {
        {-42, 5, 0, "  -42"},
        {42, 5, 0x01, "  +42"},
        {0, 3, 0, "  0"},
        {-2147483648LL, 11, 0, "-2147483648"},
        {2147483647LL, 10, 0, "2147483647"},
        // One digit too many: 2147483|648 rounds up in the exponent form.
        {-2147483648LL, 10, 0, "-2147484E3"},
        {2147483647LL, 9, 0, "2147484E3"},
        {123456, 4, 0, "12E4"},
        {123456, 2, 0, "**"},
        {1234567, 5, 0, "123E4"},
        {-123456, 4, 0, "-1E5"},
        {-123456, 3, 0, "***"},
        {999999, 4, 0, " 1E6"},
        {7, 1, 0, "7"},
        {7, 1, 0x01, "*"},
    };
    for (const IntegerCase& c : cases) {
        std::string field(size_t(c.width), '#');
        const NumberText t = format_integer_text(c.v, c.width, c.flags, field.data());
        EXPECT_EQ(field, c.text) << c.v << " in " << c.width;
        EXPECT_EQ(t.length, c.width) << c.v;
    }
}

TEST(IntegerText, LeftAlignedTakesOnlyItsDigits) {
    std::string field(4, '#');
    NumberText t = format_integer_text(12, 4, 0x04, field.data());
    EXPECT_EQ(field, "12##");
    EXPECT_EQ(t.length, 2);
    EXPECT_EQ(t.result, kResultInteger);
    t = format_integer_text(5, 0, 0, field.data());
    EXPECT_EQ(t.length, 0);
}

}  // namespace
