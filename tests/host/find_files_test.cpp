/*
 * Runs the DOS-style find first / find next search against real files in a temporary folder that
 * is filled afresh for each test. The names are relative, so the folder has to be the current
 * directory while a test runs. Most tests let find_all drive a whole search and compare the list,
 * order included; the others step through a FindData by hand, passing the one that find first
 * filled on to each find next. A result of 0 means an entry was found, -18 that no more match, and
 * -2 or -3 that the pattern itself cannot be searched.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/dos_files.h"
#include "tests/host/temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::write_file;

class FindFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here also keeps the test body from running, so no test searches a folder
        // that was not set up.
        ASSERT_TRUE(folder_.ok());
        for (const char* name : {"A.QRX", "AB.QRX", "ABC.QRX", "b.qrx", "DATA.TXT", "README",
                                 "x.tar.gz", "A", "A.B.QRX", ".hidden.qrx"}) {
            write_file(name, "");
        }
        std::filesystem::create_directories("SUB");
        // SUB has to exist before this write. The five bytes are the size that a later test
        // expects.
        write_file("SUB/inner.qrx", "12345");
    }

    // Every name that find first / next return, in their order; the last result as well.
    static std::vector<std::string> find_all(const char* pattern, uint16_t attributes = 0,
                                             int* last = nullptr) {
        std::vector<std::string> names;
        host::FindData found;
        int rc = host::dos_find_first(pattern, attributes, found);
        while (rc == 0) {
            names.push_back(found.name);
            rc = host::dos_find_next(found);
        }
        // The last code tells a search that ran out (-18) from one whose pattern was refused; the
        // list is empty in both cases if nothing was found.
        if (last != nullptr) *last = rc;
        return names;
    }

    TempFolder folder_;
};

using Names = std::vector<std::string>;

TEST_F(FindFiles, WildcardsMatchPerNameAndExtension) {
    struct Case {
        const char* pattern;
        Names names;
    };
    const Case cases[] = {
        {"*.*", {"A", "A.B.QRX", "A.QRX", "AB.QRX", "ABC.QRX", "b.qrx", "DATA.TXT", "README",
                 "x.tar.gz"}},
        {"*.QRX", {"A.B.QRX", "A.QRX", "AB.QRX", "ABC.QRX", "b.qrx"}},
        {"*.qrx", {"A.B.QRX", "A.QRX", "AB.QRX", "ABC.QRX", "b.qrx"}},
        // "?" also matches nothing at the end of a part: A?.* finds A and A.QRX.
        {"A?.*", {"A", "A.QRX", "AB.QRX"}},
        // A pattern without a dot has an empty extension: only names without one.
        {"*", {"A", "README"}},
        {"*.", {"A", "README"}},
        {"???.QRX", {"A.B.QRX", "A.QRX", "AB.QRX", "ABC.QRX", "b.qrx"}},
        {"??.QRX", {"A.QRX", "AB.QRX", "b.qrx"}},
        {"?B*.Q?X", {"AB.QRX", "ABC.QRX"}},
        {"A*X.*", {"A", "A.B.QRX", "A.QRX", "AB.QRX", "ABC.QRX"}},  // after "*" nothing counts
        // Two dots: the extension is what follows the last one.
        {"*.GZ", {"x.tar.gz"}},
        {"X.TAR.*", {"x.tar.gz"}},
        {"X.*", {}},
        {"A.B.*", {"A.B.QRX"}},
        {"readme", {"README"}},
        {"DATA.TX", {}},
        {"DATA.TXT?", {"DATA.TXT"}},
        {"SUB\\*.*", {"inner.qrx"}},
        {"sub/*.QRX", {"inner.qrx"}},
        {"C:SUB\\I*", {}},
        {"Z*.*", {}},
    };
    for (const Case& c : cases) {
        int last = 0;
        EXPECT_EQ(find_all(c.pattern, 0, &last), c.names) << c.pattern;
        EXPECT_EQ(last, -18) << c.pattern;
    }
}

TEST_F(FindFiles, DirectoriesAndHiddenEntriesOnlyWhenAskedFor) {
    EXPECT_EQ(find_all("*.QRX", host::kAttrHidden),
              (Names{".hidden.qrx", "A.B.QRX", "A.QRX", "AB.QRX", "ABC.QRX", "b.qrx"}));
    // The attributes add to the ordinary files instead of replacing them, so README is still
    // listed. The two dot entries match "*" as if they had no extension.
    EXPECT_EQ(find_all("*", host::kAttrDirectory), (Names{".", "..", "A", "README", "SUB"}));
    EXPECT_EQ(find_all("S*.*", host::kAttrDirectory), (Names{"SUB"}));
    EXPECT_EQ(find_all("S*.*"), Names{});
    // A volume label search finds nothing: there are no labels.
    int last = 0;
    EXPECT_EQ(find_all("*.*", host::kAttrVolume, &last), Names{});
    EXPECT_EQ(last, -18);
}

TEST_F(FindFiles, NoDotEntriesAtTheRoot) {
    for (const std::string& name : find_all("\\*.*", host::kAttrDirectory | host::kAttrHidden)) {
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
    }
}

TEST_F(FindFiles, EntriesCarryAttributesSizeAndTime) {
    ::chmod("SUB/inner.qrx", 0444);
    host::FindData found;
    ASSERT_EQ(host::dos_find_first("SUB\\INNER.QRX", 0, found), 0);
    EXPECT_EQ(found.name, "inner.qrx");
    EXPECT_EQ(found.size, 5u);
    EXPECT_EQ(found.attributes, host::kAttrArchive | host::kAttrReadOnly);
    // A DOS date keeps the years since 1980 above its low nine bits, so 2020 gives 40.
    EXPECT_GE(found.date >> 9, 2020 - 1980);  // written just now
    EXPECT_EQ(host::dos_find_next(found), -18);
    EXPECT_EQ(host::dos_find_next(found), -18);  // and stays there

    ASSERT_EQ(host::dos_find_first("SUB", host::kAttrDirectory, found), 0);
    EXPECT_EQ(found.attributes, host::kAttrDirectory);
    EXPECT_EQ(found.size, 0u);
}

TEST_F(FindFiles, AnEntryRemovedDuringTheSearchIsSkipped) {
    host::FindData found;
    ASSERT_EQ(host::dos_find_first("A*.QRX", 0, found), 0);
    EXPECT_EQ(found.name, "A.B.QRX");
    std::filesystem::remove("A.QRX");
    // AA.QRX would sort between A.QRX and AB.QRX, so the next result would show it if the folder
    // were read again.
    write_file("AA.QRX", "");  // made after find first: not listed
    ASSERT_EQ(host::dos_find_next(found), 0);
    EXPECT_EQ(found.name, "AB.QRX");
    ASSERT_EQ(host::dos_find_next(found), 0);
    EXPECT_EQ(found.name, "ABC.QRX");
    EXPECT_EQ(host::dos_find_next(found), -18);
}

TEST_F(FindFiles, BadPatterns) {
    host::FindData found;
    EXPECT_EQ(host::dos_find_first("", 0, found), -2);
    EXPECT_EQ(host::dos_find_first(nullptr, 0, found), -2);
    EXPECT_EQ(host::dos_find_first("NOPE\\*.*", 0, found), -3);
    // Wildcards count only in the last part of a path; S* is not expanded to SUB.
    EXPECT_EQ(host::dos_find_first("S*\\*.*", 0, found), -3);
    EXPECT_EQ(host::dos_find_first("README\\*.*", 0, found), -3);
    // The folder exists but no name follows it, so this is an empty search and not a bad path.
    EXPECT_EQ(host::dos_find_first("SUB\\", 0, found), -18);
    EXPECT_EQ(host::dos_find_next(found), -18);
}

}  // namespace
