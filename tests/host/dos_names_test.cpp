/*
 * Checks how DOS names are resolved to host paths: separators, drive letters, blanks, dots and
 * case. Some tests ask resolve_dos_name for the path itself; others open or create files through
 * the DOS calls and look at what the host then holds. Parts that exist take their spelling from
 * disk, and parts that don't stay as written. The twin-file test needs a host file system that
 * tells case apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dos_files.h"
#include "tests/host/temp_folder.h"

namespace {

using host::OpenAccess;
using testing_support::names_in;
using testing_support::read_file;
using testing_support::TempFolder;
using testing_support::write_file;

class DosNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        std::filesystem::create_directories("data/Sub");
        write_file("qrx.hlp", "help");
        write_file("data/x.qrx", "x data");
        write_file("data/Sub/deep.txt", "deep");
        write_file("noext", "no extension");
        write_file("My Data.qrx", "spaced");
    }

    // Returns the content or an error as text, so one string comparison covers both, and a failed
    // row shows the error number. It reads once into 64 bytes, so test files must be no longer
    // than that.
    static std::string content_through_dos(const char* name) {
        int h = host::dos_open(name, OpenAccess::kRead);
        if (h < 0) return "error " + std::to_string(h);
        char buffer[64];
        int32_t n = host::dos_read(h, buffer, sizeof buffer);
        host::dos_close(h);
        return n < 0 ? "read error" : std::string(buffer, size_t(n));
    }

    TempFolder folder_;
};

TEST_F(DosNames, ExistingNamesAreFoundInAnyCase) {
    struct Case {
        const char* name;
        const char* content;
    };
    // Rows with one content must all reach the same file. Repeated and mixed separators count as
    // one, "." and ".." are followed, and blanks are dropped at the end of a name but kept inside
    // it.
    const Case cases[] = {
        {"QRX.HLP", "help"},
        {"qrx.hlp", "help"},
        {"Qrx.Hlp", "help"},
        {"DATA\\X.QRX", "x data"},
        {"data/X.qrx", "x data"},
        {"C:DATA\\X.QRX", "x data"},
        {"c:data\\x.qrx", "x data"},
        {"DATA\\SUB\\DEEP.TXT", "deep"},
        {"DATA\\\\SUB//DEEP.TXT", "deep"},
        {".\\DATA\\.\\SUB\\..\\X.QRX", "x data"},
        {"DATA\\SUB\\..\\..\\QRX.HLP", "help"},
        {"NOEXT.", "no extension"},        // a trailing dot: the name without extension
        {"DATA\\X.QRX      ", "x data"},   // blanks after the name, from a padded field
        {"MY DATA.QRX", "spaced"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content_through_dos(c.name), c.content) << c.name;
    }
}

TEST_F(DosNames, AbsoluteNamesWithADriveStartAtTheRoot) {
    struct Case {
        const char* name;
        const char* path;
    };
    // The drive letter has no effect on the path, since all drives share the host's root. A
    // trailing separator is dropped, and ".." at the root is left in place, which the host takes
    // as the root again.
    const Case cases[] = {
        {"C:\\TMP", "/tmp"},
        {"c:/tmp/", "/tmp"},
        {"\\TMP", "/tmp"},
        {"D:\\", "/"},
        {"C:\\..", "/.."},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_TRUE(host::resolve_dos_name(c.name, path)) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
    }
    // The folder's real path, written the DOS way, tests a long absolute name in which each
    // directory has to be found.
    std::string absolute = folder_.path();
    std::replace(absolute.begin(), absolute.end(), '/', '\\');
    std::string name = "C:" + absolute + "\\DATA\\X.QRX";
    EXPECT_EQ(content_through_dos(name.c_str()), "x data");
}

// Resolving succeeds although the file doesn't exist, which creating a file depends on. "DATA"
// becomes "data" because it's on disk; "New.Qrx" keeps its case.
TEST_F(DosNames, MissingComponentsStayAsWritten) {
    std::string path;
    EXPECT_TRUE(host::resolve_dos_name("DATA\\New.Qrx", path));
    EXPECT_EQ(path, "data/New.Qrx");
    EXPECT_TRUE(host::resolve_dos_name("NoDir\\File", path));
    EXPECT_EQ(path, "NoDir/File");
}

TEST_F(DosNames, InvalidNamesAreRefused) {
    const char* cases[] = {"", "   ", "1:X.QRX", "A:B:C", "X\x01Y", "*.QRX", "D*\\X.QRX", "A?"};
    for (const char* name : cases) {
        std::string path;
        EXPECT_FALSE(host::resolve_dos_name(name, path)) << name;
        int rc = host::dos_open(name, OpenAccess::kRead);
        // The refusal itself carries no number, and the open may report either: "*.QRX" gives 2, a
        // bad drive gives 3.
        EXPECT_TRUE(rc == -2 || rc == -3) << name << " gave " << rc;
    }
    std::string path;
    EXPECT_FALSE(host::resolve_dos_name(nullptr, path));
}

TEST_F(DosNames, CreateReplacesACaseInsensitiveMatchInsteadOfMakingATwin) {
    write_file("REPORT.txt", "old report");
    int h = host::dos_create("Report.TXT");
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, "new", 3), 3);
    EXPECT_EQ(host::dos_close(h), 0);
    // Capitals sort before small letters in byte order, and "REPORT.txt" stands once under its old
    // spelling.
    std::vector<std::string> expected = {"My Data.qrx", "REPORT.txt", "data", "noext", "qrx.hlp"};
    EXPECT_EQ(names_in("."), expected);
    EXPECT_EQ(read_file("REPORT.txt"), "new");
}

TEST_F(DosNames, CreateOfANewNameKeepsItAsGiven) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"NewFile.Qrx", "NewFile.Qrx"},
        {"DATA\\SUB\\Made.QRX", "data/Sub/Made.QRX"},
        {"C:TRAIL.", "TRAIL"},  // DOS drops a trailing dot
        {"~qrx.4", "~qrx.4"},
    };
    for (const Case& c : cases) {
        int h = host::dos_create(c.name);
        ASSERT_GE(h, 5) << c.name;
        EXPECT_EQ(host::dos_close(h), 0);
        EXPECT_TRUE(std::filesystem::is_regular_file(c.path)) << c.name;
    }
    EXPECT_EQ(names_in("data/Sub"), (std::vector<std::string>{"Made.QRX", "deep.txt"}));
}

TEST_F(DosNames, AnExactMatchWinsOverOtherCases) {
    write_file("twin.txt", "lower");
    write_file("TWIN.TXT", "upper");
    EXPECT_EQ(content_through_dos("twin.txt"), "lower");
    EXPECT_EQ(content_through_dos("TWIN.TXT"), "upper");
    // No exact match exists, so byte order decides: "W" (0x57) comes before "w" (0x77). The choice
    // doesn't depend on the order in which the host lists the directory.
    EXPECT_EQ(content_through_dos("Twin.txt"), "upper");  // the lowest in byte order
}

// A plain file in the middle of a path counts as a missing path (3), not a missing file (2), for
// opening and creating alike.
TEST_F(DosNames, ADirectoryOnTheWayMustBeADirectory) {
    EXPECT_EQ(host::dos_open("QRX.HLP\\X", OpenAccess::kRead), -3);
    EXPECT_EQ(host::dos_create("NOEXT\\X"), -3);
    EXPECT_FALSE(std::filesystem::exists("noext/X"));
}

}  // namespace
