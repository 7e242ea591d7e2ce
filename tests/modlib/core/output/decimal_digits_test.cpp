// The exact decimal digits of binary values, checked against their known exact expansions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "modlib/core/output/decimal_digits.h"

namespace {

using modlib::decimal_digits;

std::string digits(double x, int n, int* exponent) {
    const auto d = decimal_digits(x, n);
    *exponent = d.exponent;
    return std::string(d.digit, size_t(d.count));
}

TEST(DecimalDigits, ExactExpansionsRoundedHalfUp) {
    struct Case {
        double x;
        int n;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        // 0.1000000000000000055511151231257827...
        {0.1, 20, "10000000000000000555", 0},
        // 2.67499999999999982236431605997495353...
        {2.675, 20, "26749999999999998224", 1},
        {2.675, 14, "26750000000000", 1},
        // 2.6749999523162841796875 (the 4-byte 2.675)
        {double(2.675f), 20, "26749999523162841797", 1},
        {double(2.675f), 7, "2675000", 1},
        // 1e23 is 99999999999999991611392
        {1e23, 20, "99999999999999991611", 23},
        {1e23, 16, "9999999999999999", 23},
        {1e23, 17, "99999999999999992", 23},
        // 4.9406564584124654417656879...e-324, the least denormal
        {std::numeric_limits<double>::denorm_min(), 20, "49406564584124654418", -323},
        // 1.79769313486231570814527423731704356...e308
        {std::numeric_limits<double>::max(), 20, "17976931348623157081", 309},
        {0.5, 1, "5", 0},
        {0.95, 1, "9", 0},  // 0.94999999999999995559...
        {0.96, 1, "1", 1},  // 0.95999999999999996447...
        {1234567.0, 5, "12346", 7},
        {2.5, 4, "2500", 1},
    };
    for (const Case& c : cases) {
        int e = 0;
        EXPECT_EQ(digits(c.x, c.n, &e), c.digits) << c.x;
        EXPECT_EQ(e, c.exponent) << c.x;
    }
}

TEST(DecimalDigits, ZeroAndSignificantDigits) {
    const auto zero = decimal_digits(0.0, 5);
    EXPECT_TRUE(zero.zero);
    EXPECT_EQ(zero.significant(), 0);
    EXPECT_EQ(decimal_digits(2.5, 10).significant(), 2);
    EXPECT_EQ(decimal_digits(100.0, 10).significant(), 1);
}

TEST(DecimalDigits, RoundingUpAllNinesRaisesTheExponent) {
    auto d = decimal_digits(99.96, 7);  // 9996000, e = 2
    d.round_up_at(3);
    EXPECT_EQ(std::string(d.digit, 7), "1000000");
    EXPECT_EQ(d.exponent, 3);
    auto p = decimal_digits(0.6, 3);
    p.round_up_at(0);
    EXPECT_EQ(std::string(p.digit, 3), "100");
    EXPECT_EQ(p.exponent, 1);
}

// The shortest digits that read back as the value (the shortest round-trip texts, as a
// language's own shortest float printing gives them).
TEST(DecimalDigits, ShortestDigitsReadBackAsTheValue) {
    struct Case {
        const char* what;
        modlib::DecimalDigits d;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        {"2.675", modlib::shortest_digits(2.675), "2675", 1},
        {"4-byte 2.675", modlib::shortest_digits(2.675f), "2675", 1},
        {"4-byte 401.033482", modlib::shortest_digits(401.033482f), "40103348", 3},
        {"the double below 0.125", modlib::shortest_digits(std::nextafter(0.125, 0.0)),
         "12499999999999999", 0},
        {"0.1 + 0.2", modlib::shortest_digits(0.1 + 0.2), "30000000000000004", 0},
        {"1e23", modlib::shortest_digits(1e23), "1", 24},
        {"least denormal", modlib::shortest_digits(std::numeric_limits<double>::denorm_min()),
         "5", -323},
        {"largest 4-byte", modlib::shortest_digits(std::numeric_limits<float>::max()),
         "34028235", 39},
        {"4-byte 16777217 is 16777216", modlib::shortest_digits(16777217.0f), "16777216", 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.d.digit, size_t(c.d.count)), c.digits) << c.what;
        EXPECT_EQ(c.d.exponent, c.exponent) << c.what;
        EXPECT_FALSE(c.d.zero) << c.what;
    }
    EXPECT_TRUE(modlib::shortest_digits(0.0).zero);
    EXPECT_TRUE(modlib::shortest_digits(0.0f).zero);
}

}  // namespace
