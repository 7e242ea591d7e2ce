// Automatic decimals of printed reals: 8 minus the integer digits, the sign counting as one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modlib/stats/missing_value.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"

namespace {

using namespace modlib;

std::string auto_text(float value, int16_t width, int16_t* column_out = nullptr) {
    std::memset(output_line().text, ' ', kOutputLineColumns);
    int16_t column = 3;
    put_real_auto(value, width, column, ' ');
    if (column_out) *column_out = column;
    return std::string(output_line().text + 2, size_t(width));
}

TEST(PutRealAuto, DecimalsFromTheIntegerDigits) {
    struct Case {
        float x;
        int16_t width;
        const char* text;
    };
    const Case cases[] = {
        {1234.5f, 10, " 1234.5000"},   // 4 integer digits: 4 decimals
        {-5.25f, 10, " -5.250000"},    // m = 52.5: 6 decimals
        {0.05f, 10, " .05000000"},     // 8 decimals
        {0.0f, 10, " 0.0000000"},      // 7 decimals for 0
        {0.5f, 10, "  .5000000"},      // log 0.5 truncates to 0: 7 decimals
        {-0.5f, 10, "  -.500000"},     // m = max(10, 5): 6 decimals
        {123456792.0f, 10, "123456800."},  // 9 digits: none; 1.234568E8 at 7 digits
        {12.5f, 8, "12.50000"},        // 6 decimals, as many as the width holds
        {12.5f, 5, "12.50"},
        {2.675f, 8, "2.675000"},
        {2.675f, 4, "2.68"},           // 2 decimals: 2.675 rounds up, as the sheet shows it
    };
    for (const Case& c : cases) EXPECT_EQ(auto_text(c.x, c.width), c.text) << c.x;
}

TEST(PutRealAuto, AdvancesTheColumnPastTheField) {
    int16_t column = 0;
    auto_text(1.0f, 8, &column);
    EXPECT_EQ(column, 11);
}

TEST(PutRealAuto, MissingValueInTheDesignModuleShowsTheMark) {
    set_real_auto_blanks_missing(false);
    EXPECT_EQ(auto_text(missing_single(), 8), "   --   ");
}

TEST(PutRealAuto, MissingValueLeftBlankWhenTheModuleAsksForIt) {
    set_real_auto_blanks_missing(true);
    std::memset(output_line().text, 'x', kOutputLineColumns);
    int16_t column = 3;
    put_real_auto(missing_single(), 6, column, ' ');
    EXPECT_EQ(std::string(output_line().text, 10), "xx      xx");
    EXPECT_EQ(column, 9);
    set_real_auto_blanks_missing(false);
}

}  // namespace

namespace {

// Probability labels of the normal plots: width 4, two decimals, no zero before the point.
TEST(PutRealFormatted, ProbabilityLabels) {
    const std::pair<float, const char*> cases[] = {
        {0.01f, " .01"}, {0.05f, " .05"}, {0.5f, " .50"}, {0.99f, " .99"}};
    for (const auto& [p, text] : cases) {
        std::memset(modlib::output_line().text, ' ', modlib::kOutputLineColumns);
        int16_t column = 1, written = 0;
        modlib::put_real_formatted(p, 4, 2, written, column, ' ');
        EXPECT_EQ(std::string(modlib::output_line().text, 4), text) << p;
        EXPECT_EQ(column, 5);
    }
}

}  // namespace
