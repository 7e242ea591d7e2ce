// Whole files: written through a temporary file that replaces the named one only when all
// of it is there; on failure the old file stays and no temporary file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/dos_error.h"
#include "host/interrupts.h"
#include "host/whole_file.h"
#include "temp_folder.h"
#include "tests/modlib/support/write_faults.h"

namespace {

using testing_support::names_in;
using testing_support::read_file;

TEST(WholeFile, WritesANewFileAndReplacesAnOldOne) {
    testing_support::TempFolder folder;
    ASSERT_EQ(host::write_whole_file("out.bin", std::string("first\0x", 7)), 0);
    EXPECT_EQ(read_file("out.bin"), std::string("first\0x", 7));
    ASSERT_EQ(host::write_whole_file("OUT.BIN", "second"), 0);  // the same file, by DOS name
    EXPECT_EQ(read_file("out.bin"), "second");
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"out.bin"}));
}

TEST(WholeFile, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    testing_support::TempFolder folder;
    std::filesystem::create_directory("sub");
    testing_support::write_file("sub/keep.txt", "old");
    std::filesystem::create_directory("sub/target");
    EXPECT_NE(host::write_whole_file("sub/target", "new"), 0);  // a folder cannot be replaced
    EXPECT_EQ(read_file("sub/keep.txt"), "old");
    EXPECT_EQ(names_in(folder.path() + "/sub"), (std::vector<std::string>{"keep.txt", "target"}));
    EXPECT_NE(host::write_whole_file("missing/x.txt", "new"), 0);
    EXPECT_NE(host::write_whole_file("", "new"), 0);
}

// A failing disk once the new file is made: a full disk says so, a failed commit or close is
// a write fault (never taken for a file that could not be made); the old file stays and no
// temporary file is left.
TEST(WholeFile, AFailureAfterTheCreateIsAFullDiskOrAWriteFault) {
    const int expected[] = {-host::kDosDiskFull, -host::kDosWriteFault, -host::kDosWriteFault};
    int k = 0;
    for (const testing_support::DiskFault& f : testing_support::disk_faults(8, "/~q")) {
        testing_support::TempFolder folder;
        testing_support::write_file("out.bin", "old");
        {
            const auto fault = f.begin();
            EXPECT_EQ(host::write_whole_file("out.bin", std::string(64, 'x')), expected[k++]) << f.what;
        }
        EXPECT_EQ(read_file("out.bin"), "old") << f.what;
        EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"out.bin"})) << f.what;
    }
}

// A critical error answered with Abort ends the program inside the write: the temporary
// file goes with it.
TEST(WholeFile, AnAbortInTheMiddleOfTheWriteLeavesNoTemporary) {
    testing_support::TempFolder folder;
    testing_support::write_file("out.bin", "old");
    EXPECT_EXIT(
        {
            host::set_critical_error_handler([](const host::CriticalError&) { return host::CriticalAnswer::kAbort; });
            testing_support::IoFault fault("fsync", "/~q");
            host::write_whole_file("out.bin", "new");
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file("out.bin"), "old");
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"out.bin"}));
}

TEST(WholeFile, KnowsWhetherTheFolderOfANameExists) {
    testing_support::TempFolder folder;
    std::filesystem::create_directory("Data");
    EXPECT_TRUE(host::whole_file_folder_exists("x.cgm"));
    EXPECT_TRUE(host::whole_file_folder_exists("DATA\\x.cgm"));
    EXPECT_TRUE(host::whole_file_folder_exists((folder.path() + "/data/x.cgm").c_str()));
    EXPECT_TRUE(host::whole_file_folder_exists("C:x.cgm"));
    EXPECT_FALSE(host::whole_file_folder_exists("nothing/x.cgm"));
    EXPECT_FALSE(host::whole_file_folder_exists("*.cgm"));
    EXPECT_FALSE(host::whole_file_folder_exists(""));
}

}  // namespace
