// Blank handling and copying of fixed-width texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "modlib/stats/text_helpers.h"

namespace {

using namespace modlib;

TEST(SqueezeName, RemovesBlanksAndLeftJustifies) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"  A B C ", "ABC     "}, {"FACTOR_A", "FACTOR_A"}, {"        ", "        "},
                 {"   Block", "Block   "}};
    for (const auto& c : cases) {
        char name[9];
        std::memcpy(name, c.in, 9);
        squeeze_name(name);
        EXPECT_EQ(std::string(name, 8), c.out);
    }
    std::string text = " file name .qrx  ";
    squeeze_text(text.data(), static_cast<int16_t>(text.size()));
    EXPECT_EQ(text, "filename.qrx     ");
}

TEST(RightJustifyName, MovesTheCharactersRight) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"VAR_1   ", "   VAR_1"}, {"A B     ", "      AB"}, {"ABCDEFGH", "ABCDEFGH"},
                 {"        ", "        "}};
    for (const auto& c : cases) {
        char name[9];
        std::memcpy(name, c.in, 9);
        right_justify_name(name);
        EXPECT_EQ(std::string(name, 8), c.out);
    }
}

TEST(CollapseBlanks, OneBlankPerRunAndTrailingPartStays) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Specifications for  C  -Chart", "Specifications for C -Chart  "},
        {"  a   b  ", " a b     "},
        {"a  b\t\t", "a b \t\t"},
        {"a b", "a b"},
        {"    ", "    "},
    };
    for (const auto& c : cases) {
        std::string t = c.in;
        collapse_blanks(t.data(), static_cast<int16_t>(t.size()));
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
    }
    std::string part = "a   b   c";  // only the first 5 characters
    collapse_blanks(part.data(), 5);
    EXPECT_EQ(part, "a b     c");
}

TEST(AppendText, CopiesAndAdvances) {
    std::string line(12, '.');
    int16_t position = 3;
    append_text(line.data(), "abc", 3, position);
    EXPECT_EQ(position, 6);
    append_text(line.data(), "XY", 2, position);
    EXPECT_EQ(line, "..abcXY.....");
    EXPECT_EQ(position, 8);
    append_text(line.data(), "zz", 0, position);
    EXPECT_EQ(position, 8);
}

TEST(NextChar, ReadsAndAdvances) {
    const char* text = "xyz";
    int16_t position = 2;
    char c = 0;
    next_char(position, text, c);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(position, 3);
}

}  // namespace
