// The numbers of the text exchange files: what a line reads as, which lines are refused,
// and how a value is written so that it reads back as the same value.
#include "graph/lay/exchange_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "modlib/stats/missing_value.h"

namespace {

using graph_lay::append_exchange_value;
using graph_lay::parse_exchange_text;

std::string written(float value) {
    std::string out;
    append_exchange_value(out, value);
    return out;
}

TEST(ExchangeText, ValuesAreWrittenWithTheDigitsTheyHave) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {3.2f, "   3.2"},             // not rounded to 3
        {3.0f, "   3"},
        {2.9999998f, "   2.9999998"},  // the value it has, not a neighbour
        {-0.5f, "   -0.5"},
        {1234567.0f, "   1.234567e+06"},
        {10.0f, "   10"},
        {123456.79f, "   123456.79"},
        {0.000125f, "   0.000125"},
        {1.5e-7f, "   1.5e-07"},
        {3.4e38f, "   3.4e+38"},
        {0.1f, "   0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.value), c.text) << c.value;
}

TEST(ExchangeText, AMissingValueIsWrittenAsMinus9999) {
    EXPECT_EQ(written(modlib::missing_real()), "        -9999.000 ");
}

TEST(ExchangeText, EveryWrittenValueReadsBackTheSame) {
    const float values[] = {3.2f, 1.0f / 3.0f, 2.9999998f, 1e-30f, -123456.79f, 98.76543f};
    std::string text;
    for (float v : values) append_exchange_value(text, v);
    std::vector<float> back;
    ASSERT_EQ(parse_exchange_text(text, back), 0);
    ASSERT_EQ(back.size(), std::size(values));
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(std::memcmp(&back[i], &values[i], 4), 0) << i;
}

TEST(ExchangeText, ItemsAreSeparatedByCommasOrBlanksLineByLine) {
    std::vector<float> values;
    ASSERT_EQ(parse_exchange_text("1,2, 3\r\n\r\n  4 \t5e1,\n-6.5", values), 0);
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 50, -6.5f}));
}

TEST(ExchangeText, Minus9999ReadsAsMissing) {
    std::vector<float> values;
    ASSERT_EQ(parse_exchange_text("1 -9999\n-9999.000 2", values), 0);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 1);
    EXPECT_TRUE(modlib::is_missing_real(values[1]));
    EXPECT_TRUE(modlib::is_missing_real(values[2]));
    EXPECT_EQ(values[3], 2);
}

TEST(ExchangeText, TheFirstLineThatIsNotNumbersIsNamed) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"1 2\n3 x\n4", 2},        // a word
        {"1 2\n3 4\n5 6,7a", 3},   // a number with something behind it
        {"1e400 2", 1},            // beyond a 4-byte real
        {"nan 1", 1},              // not a number
        {"inf", 1},
        {"1 2\n\n\n-", 4},         // a sign alone
        {"1.2.3", 1},
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        EXPECT_EQ(parse_exchange_text(c.text, values), c.line) << c.text;
    }
}

TEST(ExchangeText, AnEmptyTextHoldsNoValues) {
    std::vector<float> values;
    EXPECT_EQ(parse_exchange_text("", values), 0);
    EXPECT_EQ(parse_exchange_text(" \r\n , \n", values), 0);
    EXPECT_TRUE(values.empty());
}

}  // namespace
