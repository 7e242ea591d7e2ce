#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/text_utils.h"

namespace {

// A 41-byte field holding `text` blank-padded to 40 characters.
struct Field {
    char bytes[41];
    explicit Field(const std::string& text) {
        std::memset(bytes, ' ', sizeof bytes);
        std::memcpy(bytes, text.data(), text.size());
    }
    std::string trimmed() const {
        std::string s(bytes, 40);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

struct NameCase {
    const char* typed;
    int valid;            // 0 valid, 1 invalid
    const char* normalized;
};

TEST(NormalizeFileName, Cases) {
    const NameCase cases[] = {
        {"  data", 0, "data.QRX"},                 // shifted left, case kept
        {"REPORT.TXT", 0, "REPORT.TXT"},
        {"report.text", 0, "report.tex"},          // extension cut to three characters
        {"C:\\DATA\\X", 0, "C:\\DATA\\X.QRX"},
        {"C:\\DIR.X\\FILE", 0, "C:\\DIR.X\\FILE.QRX"},  // a dot in a directory is no extension
        {"..\\FILE", 0, "..\\FILE.QRX"},
        {"A:B:C", 1, nullptr},                     // ":" only in position 2
        {"AB:C", 1, nullptr},
        {"my~file", 1, nullptr},
        {"12345", 1, nullptr},                     // no letter
        {"1.2345X", 1, nullptr},                   // the cut extension would take the only letter
        {"1.23X", 0, "1.23X"},
        {"", 1, nullptr},
        {"two words", 1, nullptr},
    };
    for (const auto& c : cases) {
        Field f(c.typed);
        EXPECT_EQ(modlib::normalize_file_name(f.bytes), c.valid) << c.typed;
        if (c.normalized) {
            EXPECT_EQ(f.trimmed(), c.normalized) << c.typed;
        }
    }
}

TEST(NormalizeFileName, DefaultExtensionOnlyBelow35Characters) {
    Field long35(std::string(35, 'A'));
    ASSERT_EQ(modlib::normalize_file_name(long35.bytes), 0);
    EXPECT_EQ(long35.trimmed(), std::string(35, 'A'));
    Field long34(std::string(34, 'A'));
    ASSERT_EQ(modlib::normalize_file_name(long34.bytes), 0);
    EXPECT_EQ(long34.trimmed(), std::string(34, 'A').append(".QRX"));
    EXPECT_EQ(long34.bytes[40], ' ');
}

TEST(CheckFileName, ReportsEndAndExtensionPositions) {
    Field f("  ab.cd");
    int end = 0, ext = 0;
    EXPECT_EQ(modlib::check_file_name(f.bytes, end, ext), 0);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(ext, 3);
    Field dots("a..b");
    EXPECT_EQ(modlib::check_file_name(dots.bytes, end, ext), 0);
    EXPECT_EQ(ext, 0);  // the second dot of ".." clears the mark
}

TEST(DirectoryPrefixLength, Cases) {
    const std::pair<const char*, int> cases[] = {
        {"C:\\DATA\\X.QRX", 8}, {"C:X.QRX", 2}, {"X.QRX", 0},
        {"..X.QRX", 2},         {"..\\A\\B", 5}, {"data/x.qrx", 5},
    };
    for (const auto& [name, length] : cases)
        EXPECT_EQ(modlib::directory_prefix_length(Field(name).bytes), length) << name;
}

TEST(ExtensionPositions, Cases) {
    int position = 0;
    Field f("DATA.QRX");
    EXPECT_EQ(modlib::extension_position(f.bytes, 40, position), 6);
    Field tiny("A");
    EXPECT_EQ(modlib::extension_position(tiny.bytes, 40, position), 1);
    Field with_dot("DESIGN.Q");
    EXPECT_EQ(modlib::put_extension_dot(with_dot.bytes, 40, position), 8);
    Field without("DESIGN");
    EXPECT_EQ(modlib::put_extension_dot(without.bytes, 40, position), 8);
    EXPECT_EQ(without.trimmed(), "DESIGN.");
    Field dir_dot("A.B\\CDE");  // the dot belongs to the directory
    modlib::put_extension_dot(dir_dot.bytes, 40, position);
    EXPECT_EQ(dir_dot.trimmed(), "A.B\\CDE.");
}

TEST(TextUtilities, TrimmedLengthAndCopy) {
    EXPECT_EQ(modlib::trimmed_length("ab  ", 4), 3);
    EXPECT_EQ(modlib::trimmed_length("    ", 4), 1);
    EXPECT_EQ(modlib::trimmed_length("ab\0\0", 4), 3);
    char out[8] = {};
    EXPECT_EQ(modlib::trimmed_copy(6, "  xy  ", out), 2);
    EXPECT_EQ(std::string(out, 2), "xy");
    EXPECT_EQ(modlib::trimmed_copy(3, "   ", out), 0);
    int position = 1;
    EXPECT_EQ(modlib::next_upper_char("ab", 2, position), 'A');
    EXPECT_EQ(modlib::next_upper_char("ab", 2, position), 'B');
    EXPECT_EQ(modlib::next_upper_char("ab", 2, position), ' ');
    EXPECT_EQ(position, 4);
    EXPECT_EQ(modlib::upper_char('{'), '{');
}

}  // namespace

namespace {

class NamesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/qrx-names-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        std::filesystem::current_path(dir_);
        std::filesystem::create_directories(dir_ + "/data");
        std::ofstream(dir_ + "/data/x.qrx") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(NamesOnDisk, FileExistsForFilesAndDirectories) {
    EXPECT_EQ(modlib::file_exists("DATA\\X.QRX"), 1);
    EXPECT_EQ(modlib::file_exists("DATA"), 1);
    EXPECT_EQ(modlib::file_exists("DATA\\Y.QRX"), 0);
}

TEST_F(NamesOnDisk, CheckDirectoryAppendsTheSeparator) {
    Field drive("C:");
    EXPECT_EQ(modlib::check_directory(drive.bytes), 0);
    EXPECT_EQ(drive.trimmed(), "C:\\");
    Field data("data");
    EXPECT_EQ(modlib::check_directory(data.bytes), 0);
    EXPECT_EQ(data.trimmed(), "data\\");
    Field slash("DATA\\");
    EXPECT_EQ(modlib::check_directory(slash.bytes), 0);
    EXPECT_EQ(slash.trimmed(), "DATA\\");
    Field file("DATA\\X.QRX");
    EXPECT_EQ(modlib::check_directory(file.bytes), 1);
    Field missing("NONE");
    EXPECT_EQ(modlib::check_directory(missing.bytes), 1);
    Field bad_drive("1:");
    EXPECT_EQ(modlib::check_directory(bad_drive.bytes), 1);
}

TEST_F(NamesOnDisk, FindOnPathTakesTheNameAsGivenFirst) {
    std::string full;
    EXPECT_EQ(modlib::find_on_path("DATA\\X.QRX", full), 1);
    EXPECT_EQ(full, "DATA\\X.QRX");
    // A test program along PATH, by its DOS name.
    EXPECT_EQ(modlib::find_on_path("EXIT_CHILD.EXE", full), 1);
    EXPECT_NE(full.find("exit_child"), std::string::npos);
    EXPECT_EQ(modlib::find_on_path("NO_SUCH_PROGRAM.EXE", full), 0);
}

}  // namespace
