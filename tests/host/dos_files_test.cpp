/*
 * Runs the DOS-style file calls against real files and checks each effect twice where it can,
 * through the calls themselves and through the host's file system. A result of zero or more is a
 * handle, count, position or success; a failure is the DOS error number negated. Relative names
 * and exact listings of "." depend on the current directory being the test's own folder. Open
 * handles are shared by the whole process, so tests close what they open. The last group replaces
 * the critical-error handler with a scripted one and provokes a real read error.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/interrupts.h"
#include "tests/host/temp_folder.h"

namespace {

using host::OpenAccess;
using host::SeekFrom;
using testing_support::names_in;
using testing_support::read_file;
using testing_support::TempFolder;
using testing_support::write_file;

// ---- DOS error numbers for the common failures ----

struct ErrorCase {
    const char* what;
    // The 64-bit result holds handles, transfer counts and free space alike, so calls with
    // different return types fit in one table.
    std::function<int64_t()> call;
    // The negated DOS error number, as the call returns it.
    int expected;
};

class DosErrors : public ::testing::Test {
protected:
    // The check on the folder comes first: a failed ASSERT leaves SetUp at once, so no file is
    // written outside a folder of the test's own.
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        write_file("plain.qrx", "plain");
        write_file("locked.qrx", "locked");
        ::chmod("locked.qrx", 0444);
        std::filesystem::create_directory("dir");
        std::filesystem::create_directory("full");
        // One file inside is enough to make "full" a directory that can't be removed.
        write_file("full/inside", "x");
    }
    // A new fixture object is built for each test, so each one starts with its own folder.
    TempFolder folder_;
};

TEST_F(DosErrors, CommonFailuresGiveTheirDosNumbers) {
    // The rows for reading and writing capture this buffer by reference, so it has to outlive the
    // loop that calls them.
    char buffer[4];
    // For files, a missing last component gives 2 and a missing directory on the way gives 3. The
    // other numbers are 4 too many open files, 5 access denied, 6 invalid handle, 15 invalid
    // drive, 18 no more files and 80 file exists. The rows share one folder and are all meant to
    // fail, so none of them may change what a later row finds.
    const std::vector<ErrorCase> cases = {
        {"open a missing file", [] { return host::dos_open("MISSING.QRX", OpenAccess::kRead); }, -2},
        {"open in a missing directory",
         [] { return host::dos_open("NODIR\\X.QRX", OpenAccess::kRead); }, -3},
        {"open below a file", [] { return host::dos_open("PLAIN.QRX\\X", OpenAccess::kRead); }, -3},
        {"open an empty name", [] { return host::dos_open("", OpenAccess::kRead); }, -2},
        {"open a null name", [] { return host::dos_open(nullptr, OpenAccess::kRead); }, -2},
        {"open a blank name", [] { return host::dos_open("     ", OpenAccess::kRead); }, -2},
        {"open a directory", [] { return host::dos_open("DIR", OpenAccess::kRead); }, -5},
        {"open a read-only file to write",
         [] { return host::dos_open("LOCKED.QRX", OpenAccess::kReadWrite); }, -5},
        {"open with a bad drive", [] { return host::dos_open("1:X.QRX", OpenAccess::kRead); }, -3},
        {"open with a wildcard", [] { return host::dos_open("*.QRX", OpenAccess::kRead); }, -2},
        {"create in a missing directory", [] { return host::dos_create("NODIR\\X.QRX"); }, -3},
        {"create over a read-only file", [] { return host::dos_create("locked.qrx"); }, -5},
        {"create over a directory", [] { return host::dos_create("dir"); }, -5},
        {"create an empty name", [] { return host::dos_create(""); }, -2},
        {"create new over an existing file", [] { return host::dos_create_new("PLAIN.qrx"); }, -80},
        {"delete a missing file", [] { return host::dos_delete("MISSING.QRX"); }, -2},
        {"delete in a missing directory", [] { return host::dos_delete("NODIR\\X"); }, -3},
        {"delete a read-only file", [] { return host::dos_delete("LOCKED.QRX"); }, -5},
        {"delete a directory", [] { return host::dos_delete("DIR"); }, -5},
        {"rename a missing file", [] { return host::dos_rename("MISSING", "OTHER"); }, -2},
        {"rename onto an existing file", [] { return host::dos_rename("PLAIN.QRX", "LOCKED.QRX"); }, -5},
        {"rename into a missing directory", [] { return host::dos_rename("PLAIN.QRX", "NODIR\\X"); }, -3},
        {"attributes of a missing file",
         [] { uint16_t a = 0; return host::dos_get_attributes("MISSING", a); }, -2},
        {"read from an invalid handle", [&] { return host::dos_read(99, buffer, 4); }, -6},
        {"write to handle 4", [&] { return host::dos_write(4, buffer, 4); }, -6},
        {"close a handle never opened", [] { return host::dos_close(7); }, -6},
        {"seek on an invalid handle", [] { return host::dos_seek(45, 0, SeekFrom::kStart); }, -6},
        {"size of an invalid handle", [] { return host::dos_file_size(-1); }, -6},
        {"change to a missing directory", [] { return host::dos_change_directory("NODIR"); }, -3},
        {"change to a file", [] { return host::dos_change_directory("PLAIN.QRX"); }, -3},
        {"make an existing directory", [] { return host::dos_make_directory("DIR"); }, -5},
        {"make a directory in a missing one", [] { return host::dos_make_directory("NODIR\\SUB"); }, -3},
        {"remove a directory that is not empty", [] { return host::dos_remove_directory("FULL"); }, -5},
        {"remove a missing directory", [] { return host::dos_remove_directory("NODIR"); }, -3},
        {"current directory of drive 1",
         [] { std::string d; return host::dos_current_directory('1', d); }, -15},
        {"select drive #", [] { return host::dos_set_current_drive('#'); }, -15},
        {"free space on drive ?", [] { return host::dos_free_disk_space('?'); }, -15},
        {"find in a missing directory",
         [] { host::FindData f; return host::dos_find_first("NODIR\\*.*", 0, f); }, -3},
        {"find without a match",
         [] { host::FindData f; return host::dos_find_first("*.XYZ", 0, f); }, -18},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.what;
    }
    // Nothing was lost on the way.
    EXPECT_EQ(read_file("plain.qrx"), "plain");
    EXPECT_EQ(read_file("locked.qrx"), "locked");
}

// The file itself is writable, so the refusal comes from the mode of the handle. The write of zero
// bytes matters because on a writable handle it cuts the file at the position, here to nothing.
TEST_F(DosErrors, WritingThroughAReadHandleIsAccessDenied) {
    int h = host::dos_open("plain.qrx", OpenAccess::kRead);
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, "x", 1), -5);
    EXPECT_EQ(host::dos_write(h, "", 0), -5);  // no truncation either
    EXPECT_EQ(host::dos_close(h), 0);
    EXPECT_EQ(host::dos_close(h), -6);  // closed twice
    EXPECT_EQ(read_file("plain.qrx"), "plain");
}

// ---- reading, writing and seeking ----

class DosTransfers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }
    TempFolder folder_;
};

// Ten bytes are read as 4, then 6 of the 20 asked for, then 0. The end of the file is a short
// count and not an error, and a seek to 100 is accepted although nothing is there.
TEST_F(DosTransfers, ReadsStopAtTheEndOfTheFile) {
    write_file("ten.bin", "0123456789");
    int h = host::dos_open("ten.bin", OpenAccess::kRead);
    ASSERT_GE(h, 5);
    char buffer[32] = {};
    EXPECT_EQ(host::dos_read(h, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(host::dos_read(h, buffer, 20), 6);  // only what is left
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(host::dos_read(h, buffer, 1), 0);   // at the end
    EXPECT_EQ(host::dos_seek(h, 100, SeekFrom::kStart), 100);
    EXPECT_EQ(host::dos_read(h, buffer, 1), 0);   // beyond the end
    EXPECT_EQ(host::dos_read(h, buffer, 0), 0);
    EXPECT_EQ(host::dos_close(h), 0);
}

// A count of zero makes the position the new end of the file: ten bytes are written, the position
// goes back to 5, and "HELLO" is left. The pointer may be null because no byte is taken from it.
TEST_F(DosTransfers, WriteOfZeroBytesCutsTheFileAtThePosition) {
    int h = host::dos_create("cut.bin");
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, "HELLOWORLD", 10), 10);
    EXPECT_EQ(host::dos_seek(h, 5, SeekFrom::kStart), 5);
    EXPECT_EQ(host::dos_write(h, nullptr, 0), 0);
    EXPECT_EQ(host::dos_file_size(h), 5);
    // Seeking by 0 from the current position moves nothing and so reads the position.
    EXPECT_EQ(host::dos_seek(h, 0, SeekFrom::kCurrent), 5);  // the position stays
    EXPECT_EQ(host::dos_close(h), 0);
    EXPECT_EQ(read_file("cut.bin"), "HELLO");
}

// The same rule past the end: two bytes are written, the position is set to 6, and the four bytes
// between are filled with zeros.
TEST_F(DosTransfers, WriteOfZeroBytesBeyondTheEndExtendsTheFile) {
    int h = host::dos_create("grow.bin");
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, "AB", 2), 2);
    EXPECT_EQ(host::dos_seek(h, 6, SeekFrom::kStart), 6);
    EXPECT_EQ(host::dos_write(h, nullptr, 0), 0);
    EXPECT_EQ(host::dos_file_size(h), 6);
    EXPECT_EQ(host::dos_close(h), 0);
    // The length is given because a string built from the literal alone would stop at the first
    // NUL, after "AB".
    EXPECT_EQ(read_file("grow.bin"), std::string("AB\0\0\0\0", 6));
}

// Positions in a file of ten bytes: -3 from the end is 7, 3 on from 2 is 5, and -1 from there is
// 4, where "X" replaces the "4". Reads and writes move the same position.
TEST_F(DosTransfers, SeekFromEachOrigin) {
    write_file("ten.bin", "0123456789");
    int h = host::dos_open("TEN.BIN", OpenAccess::kReadWrite);
    ASSERT_GE(h, 5);
    char buffer[4] = {};
    EXPECT_EQ(host::dos_seek(h, -3, SeekFrom::kEnd), 7);
    EXPECT_EQ(host::dos_read(h, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(host::dos_seek(h, 0, SeekFrom::kEnd), 10);
    EXPECT_EQ(host::dos_seek(h, 2, SeekFrom::kStart), 2);
    EXPECT_EQ(host::dos_seek(h, 3, SeekFrom::kCurrent), 5);
    EXPECT_EQ(host::dos_seek(h, -1, SeekFrom::kCurrent), 4);
    EXPECT_EQ(host::dos_write(h, "X", 1), 1);
    // 10 - 20 would be -10. Only the sign of the result is checked, not a particular error number.
    EXPECT_LT(host::dos_seek(h, -20, SeekFrom::kEnd), 0);  // before the start
    // The write at 4 left the position at 5.
    EXPECT_EQ(host::dos_seek(h, 0, SeekFrom::kCurrent), 5);  // unchanged by the failure
    EXPECT_EQ(host::dos_close(h), 0);
    EXPECT_EQ(read_file("ten.bin"), "0123X56789");
}

// 200000 bytes are more than the 65535 that a 16-bit count can hold, so the transfer has to use
// the full 32-bit count.
TEST_F(DosTransfers, LargeTransfersMoveEveryByte) {
    std::string data(200000, '\0');
    // i * 7 alone repeats every 256 bytes; the i / 251 term shifts the pattern, so a block put in
    // the wrong place shows up. Byte 0 is 0, while byte 256 is 1792 + 1, which is 1 in the low
    // eight bits.
    for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7 + i / 251);
    int h = host::dos_create("big.bin");
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, data.data(), uint32_t(data.size())), int32_t(data.size()));
    EXPECT_EQ(host::dos_seek(h, 0, SeekFrom::kStart), 0);
    std::string back(data.size(), '\0');
    EXPECT_EQ(host::dos_read(h, back.data(), uint32_t(back.size())), int32_t(back.size()));
    EXPECT_EQ(back, data);
    EXPECT_EQ(host::dos_close(h), 0);
}

// The name matches in another case, so the old file is emptied and keeps its spelling, and no
// second file appears. "new" is shorter than the old content, so leftover bytes would show in the
// final read.
TEST_F(DosTransfers, CreateTruncatesAnExistingFile) {
    write_file("old.txt", "old content");
    int h = host::dos_create("OLD.TXT");
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_file_size(h), 0);
    EXPECT_EQ(host::dos_write(h, "new", 3), 3);
    EXPECT_EQ(host::dos_close(h), 0);
    EXPECT_EQ(read_file("old.txt"), "new");
    EXPECT_EQ(names_in("."), std::vector<std::string>{"old.txt"});
}

// Unlike dos_create, this call refuses an existing file, also when the name differs only in case,
// and leaves its content as it was.
TEST_F(DosTransfers, CreateNewMakesAFileOnlyWhenNoneExists) {
    int h = host::dos_create_new("fresh.txt");
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, "abc", 3), 3);
    EXPECT_EQ(host::dos_close(h), 0);
    EXPECT_EQ(host::dos_create_new("FRESH.TXT"), -80);
    EXPECT_EQ(read_file("fresh.txt"), "abc");
}

// ---- handles ----

TEST_F(DosTransfers, AtMostFortyFilesAreOpenAtOnce) {
    write_file("shared.txt", "keep");
    std::vector<int> handles;
    // Opening one file many times is enough, as each open takes a handle of its own. Handles start
    // at 5, above the five that DOS keeps for its standard devices, so forty of them run from 5 to
    // 44.
    for (int i = 0; i < 40; ++i) {
        int h = host::dos_open("shared.txt", OpenAccess::kRead);
        ASSERT_GE(h, 5) << "open number " << i + 1;
        handles.push_back(h);
    }
    // Sorted in a copy, because the order of opening is still needed for handles[10] below.
    std::vector<int> sorted = handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());  // all distinct
    EXPECT_EQ(sorted.front(), 5);
    EXPECT_EQ(sorted.back(), 44);

    // The forty-first open fails with 4, too many open files.
    EXPECT_EQ(host::dos_open("shared.txt", OpenAccess::kRead), -4);
    // A create that cannot get a handle leaves the existing file alone.
    EXPECT_EQ(host::dos_create("shared.txt"), -4);
    EXPECT_EQ(read_file("shared.txt"), "keep");
    // For a new name the same refusal must not leave an empty file behind.
    EXPECT_EQ(host::dos_create("another.txt"), -4);
    EXPECT_FALSE(std::filesystem::exists("another.txt"));

    // Exactly one handle is free after this close, so the next open has to return that number. The
    // list is then valid again as it stands, and the loop can close all forty.
    EXPECT_EQ(host::dos_close(handles[10]), 0);
    EXPECT_EQ(host::dos_open("shared.txt", OpenAccess::kRead), handles[10]);
    for (int h : handles) EXPECT_EQ(host::dos_close(h), 0);
}

// The calls return DOS handles and not host descriptors, so the descriptor is found by looking for
// the file among the process's links in /proc/self/fd.
TEST_F(DosTransfers, DescriptorsAreNotInheritedByChildren) {
    write_file("mine.txt", "x");
    int h = host::dos_open("mine.txt", OpenAccess::kRead);
    ASSERT_GE(h, 5);
    // The links in /proc hold absolute paths with symbolic links resolved, so the name is brought
    // into the same form before comparing.
    std::string target = std::filesystem::canonical("mine.txt").string();
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, an entry that can't be read is skipped and doesn't throw.
        std::error_code ec;
        auto link = std::filesystem::read_symlink(entry.path(), ec);
        if (ec || link.string() != target) continue;
        int fd = std::stoi(entry.path().filename().string());
        // Close-on-exec makes the host close the descriptor when a child process starts another
        // program.
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        ++found;
    }
    // Without this count the test would pass even if the loop had found no descriptor at all.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(host::dos_close(h), 0);
}

// ---- attributes, delete, rename, file time ----

TEST_F(DosTransfers, AttributesFollowTheHostFile) {
    write_file("plain.txt", "");
    write_file(".hidden", "");
    write_file("locked.txt", "");
    ::chmod("locked.txt", 0444);
    std::filesystem::create_directory("sub");
    struct Case {
        const char* name;
        uint16_t attributes;
    };
    // Attributes come from the host: a leading dot means hidden, missing write permission means
    // read-only. Directories carry their own bit without the archive bit, with or without a
    // trailing backslash.
    const Case cases[] = {
        {"PLAIN.TXT", host::kAttrArchive},
        {".HIDDEN", host::kAttrArchive | host::kAttrHidden},
        {"LOCKED.TXT", host::kAttrArchive | host::kAttrReadOnly},
        {"SUB", host::kAttrDirectory},
        {"SUB\\", host::kAttrDirectory},
    };
    for (const Case& c : cases) {
        // Starts with all bits set, so a call that succeeds without storing a value fails the
        // comparison.
        uint16_t attributes = 0xFFFF;
        EXPECT_EQ(host::dos_get_attributes(c.name, attributes), 0) << c.name;
        EXPECT_EQ(attributes, c.attributes) << c.name;
    }
}

// The attribute takes effect for later calls: the handle that created the file may still write,
// but deleting the file or creating it again is refused and the data stays.
TEST_F(DosTransfers, ReadOnlyAttributeGuardsAFileUntilCleared) {
    int h = host::dos_create("guarded.txt", host::kAttrReadOnly);
    ASSERT_GE(h, 5);
    EXPECT_EQ(host::dos_write(h, "data", 4), 4);  // the creating handle still writes
    EXPECT_EQ(host::dos_close(h), 0);
    uint16_t attributes = 0;
    EXPECT_EQ(host::dos_get_attributes("guarded.txt", attributes), 0);
    EXPECT_NE(attributes & host::kAttrReadOnly, 0);
    EXPECT_EQ(host::dos_delete("guarded.txt"), -5);
    EXPECT_EQ(host::dos_create("guarded.txt"), -5);
    EXPECT_EQ(read_file("guarded.txt"), "data");

    // The call sets the whole read-only state, so giving the archive bit alone clears read-only
    // and the delete below succeeds.
    EXPECT_EQ(host::dos_set_attributes("GUARDED.TXT", host::kAttrArchive), 0);
    EXPECT_EQ(host::dos_get_attributes("guarded.txt", attributes), 0);
    EXPECT_EQ(attributes & host::kAttrReadOnly, 0);
    EXPECT_EQ(host::dos_delete("GUARDED.TXT"), 0);
    EXPECT_FALSE(std::filesystem::exists("guarded.txt"));

    write_file("later.txt", "");
    EXPECT_EQ(host::dos_set_attributes("later.txt", host::kAttrReadOnly), 0);
    EXPECT_EQ(host::dos_open("later.txt", OpenAccess::kWrite), -5);
    // The directory bit can't be given to a file; access is denied.
    EXPECT_EQ(host::dos_set_attributes("later.txt", host::kAttrDirectory), -5);
}

// The host's own rename replaces an existing target silently, so the DOS call has to look for one
// first, in any case.
TEST_F(DosTransfers, RenameNeverReplacesAnotherFile) {
    write_file("first.txt", "1");
    write_file("second.txt", "2");
    std::filesystem::create_directory("sub");
    EXPECT_EQ(host::dos_rename("FIRST.TXT", "SECOND.txt"), -5);
    EXPECT_EQ(read_file("second.txt"), "2");
    // The existing directory is matched as "sub", while the new last name keeps the case it was
    // given.
    EXPECT_EQ(host::dos_rename("FIRST.TXT", "SUB\\Moved.Txt"), 0);
    EXPECT_EQ(read_file("sub/Moved.Txt"), "1");
    // The target matches the source file itself here. That must not count as another file in the
    // way, or a change of case would be refused.
    EXPECT_EQ(host::dos_rename("second.txt", "SECOND.TXT"), 0);  // case only
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"SECOND.TXT", "sub"}));
}

// The first name is the new file and the second the one it replaces. Afterwards the new file's own
// name is gone and its content stands under the old spelling, "CONFIG" and not "config".
TEST_F(DosTransfers, ReplacePutsTheNewFileInTheOldOnesPlace) {
    write_file("CONFIG", "old");
    write_file("config.new", "new");
    EXPECT_EQ(host::dos_replace_file("CONFIG.NEW", "config"), 0);
    EXPECT_EQ(read_file("CONFIG"), "new");  // the old file's name as it stood
    EXPECT_EQ(names_in("."), std::vector<std::string>{"CONFIG"});
    // A missing old file is made under the name as written.
    write_file("a.new", "a");
    EXPECT_EQ(host::dos_replace_file("a.new", "Fresh"), 0);
    EXPECT_EQ(read_file("Fresh"), "a");
}

// Refusals cover a read-only target, a directory on either side, a missing source (2) and a
// missing target directory (3). The last check shows that "n1", used as source and as target, came
// through them unchanged.
TEST_F(DosTransfers, ReplaceRefusesDirectoriesReadOnlyFilesAndMissingSources) {
    write_file("guarded", "keep");
    write_file("n1", "1");
    ASSERT_EQ(host::dos_set_attributes("guarded", host::kAttrReadOnly), 0);
    EXPECT_EQ(host::dos_replace_file("n1", "guarded"), -5);
    EXPECT_EQ(read_file("guarded"), "keep");
    std::filesystem::create_directory("dir");
    EXPECT_EQ(host::dos_replace_file("n1", "dir"), -5);
    EXPECT_EQ(host::dos_replace_file("dir", "n2"), -5);
    EXPECT_EQ(host::dos_replace_file("none", "n1"), -2);
    EXPECT_EQ(host::dos_replace_file("n1", "nodir\\x"), -3);
    EXPECT_EQ(read_file("n1"), "1");
}

// The time is built from local fields with mktime, so the expected numbers hold in whatever time
// zone the test runs. DOS counts years from 1980, so 2003 is 23, and months from 1, so March is 3
// although tm_mon is 2. Seconds are stored halved; 30 is even and loses nothing.
TEST_F(DosTransfers, FileTimeInDosPackedForm) {
    write_file("dated.txt", "x");
    struct tm local {};
    local.tm_year = 2003 - 1900;
    local.tm_mon = 2;  // March
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 30;
    // -1 lets mktime find out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    struct timespec times[2] = {{::mktime(&local), 0}, {::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "dated.txt", times, 0), 0);
    int h = host::dos_open("dated.txt", OpenAccess::kRead);
    ASSERT_GE(h, 5);
    uint16_t time = 0, date = 0;
    EXPECT_EQ(host::dos_get_file_time(h, time, date), 0);
    EXPECT_EQ(time, 18607);  // 9 << 11 | 5 << 5 | 30 / 2
    EXPECT_EQ(date, 11873);  // 23 << 9 | 3 << 5 | 1
    EXPECT_EQ(host::dos_close(h), 0);
}

// ---- drives and directories ----

TEST_F(DosTransfers, CurrentDirectoryInDosForm) {
    std::filesystem::create_directory("Sub");
    EXPECT_EQ(host::dos_change_directory("SUB"), 0);
    std::string directory;
    EXPECT_EQ(host::dos_current_directory(0, directory), 0);
    // DOS reports the current directory without a drive or a leading backslash, so the first slash
    // is dropped before the others are turned round.
    std::string expected = std::filesystem::current_path().string().substr(1);
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(directory, expected);
    // The directory was entered as "SUB", but its name is reported as it stands on disk.
    EXPECT_EQ(directory.substr(directory.size() - 4), "\\Sub");
    EXPECT_EQ(host::dos_current_directory('d', directory), 0);  // every drive is the same
    // 16 is the DOS error for removing the current directory, distinct from the 5 given for one
    // that isn't empty.
    EXPECT_EQ(host::dos_remove_directory("."), -16);
    EXPECT_EQ(host::dos_change_directory(".."), 0);
    EXPECT_EQ(host::dos_change_directory("C:\\"), 0);
    EXPECT_EQ(host::dos_current_directory(0, directory), 0);
    // With the leading backslash left out, nothing remains for the root.
    EXPECT_EQ(directory, "");
}

TEST_F(DosTransfers, MakeAndRemoveDirectories) {
    EXPECT_EQ(host::dos_make_directory("NewDir"), 0);
    EXPECT_TRUE(std::filesystem::is_directory("NewDir"));
    EXPECT_EQ(host::dos_make_directory("newdir"), -5);  // exists in another case
    EXPECT_EQ(host::dos_remove_directory("NEWDIR"), 0);
    EXPECT_FALSE(std::filesystem::exists("NewDir"));
}

TEST_F(DosTransfers, DrivesAndFreeSpace) {
    EXPECT_EQ(host::dos_current_drive(), 'C');
    EXPECT_EQ(host::dos_set_current_drive('d'), 0);
    EXPECT_EQ(host::dos_current_drive(), 'D');
    EXPECT_EQ(host::dos_logical_drive_count(), 26);
    // 0 stands for the current drive, as it does for dos_current_directory.
    EXPECT_GT(host::dos_free_disk_space(0), 0);
    EXPECT_GT(host::dos_free_disk_space('C'), 0);
}

}  // namespace

// ---- A failing disk: the critical-error handler ----

// Reading /proc/self/mem at offset 0, an address that no process maps, fails with EIO, as
// a disk with a bad sector does.
namespace failing_disk {

// The script and the record of one test: the answers to give, the number of questions asked and
// the last error received.
struct Asked {
    int calls = 0;
    host::CriticalError last;
    std::vector<host::CriticalAnswer> answers;  // in order; none left: Fail
};
// The handler is given nothing but the error, so it shares this one object with the tests. The
// object outlives each test.
Asked& asked() {
    static Asked a;
    return a;
}
host::CriticalAnswer from_script(const host::CriticalError& error) {
    auto& a = asked();
    a.last = error;
    // The count before this call is the index of the answer. With the script {Retry, Fail}, call 0
    // gets Retry, call 1 gets Fail, and later calls would get the default Fail, which ends the
    // retries on a fault that never goes away.
    const size_t k = size_t(a.calls++);
    return k < a.answers.size() ? a.answers[k] : host::CriticalAnswer::kFail;
}

class FailingDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared record still holds the calls and answers of the test before, so it's cleared
        // first.
        asked() = Asked{};
        previous_ = host::set_critical_error_handler(from_script);
    }
    // The handler is process-wide; putting the previous one back keeps the script out of other
    // tests.
    void TearDown() override { host::set_critical_error_handler(previous_); }
    host::CriticalErrorHandler previous_ = nullptr;
};

// The first failure is answered with Retry, the second with Fail, so the handler is asked twice
// during one dos_read and the caller sees only the final error.
TEST_F(FailingDisk, AReadFaultIsPutToTheHandlerAndRetryTriesAgain) {
    asked().answers = {host::CriticalAnswer::kRetry, host::CriticalAnswer::kFail};
    const int h = host::dos_open("/proc/self/mem", OpenAccess::kRead);
    ASSERT_GE(h, 0);
    char buffer[16];
    EXPECT_EQ(host::dos_read(h, buffer, sizeof buffer), -host::kDosGeneralFailure);
    EXPECT_EQ(asked().calls, 2);
    const host::CriticalError& e = asked().last;
    EXPECT_EQ(e.code, 0x0B);  // read fault
    EXPECT_TRUE(e.disk);
    // Drives are numbered from 0 for A.
    EXPECT_EQ(e.drive, 2);    // C, the current drive
    EXPECT_FALSE(e.writing);
    // The comparison is exact: failing and retrying are offered, and no other answer.
    EXPECT_EQ(e.allowed, host::kAllowFail | host::kAllowRetry);
    host::dos_close(h);
}

// The letter doesn't change which host file is opened, but it's remembered with the handle:
// dos_read is given only the handle and still reports B as 1. The script is empty, so the first
// question is answered with Fail.
TEST_F(FailingDisk, TheDriveOfTheNameIsReported) {
    const int h = host::dos_open("B:/proc/self/mem", OpenAccess::kRead);
    ASSERT_GE(h, 0);
    char buffer[16];
    EXPECT_LT(host::dos_read(h, buffer, sizeof buffer), 0);
    EXPECT_EQ(asked().calls, 1);
    EXPECT_EQ(asked().last.drive, 1);
    host::dos_close(h);
}

// SetUp has already installed the script, so it's taken out here; TearDown still restores the
// earlier handler. The result is the same error as for the answer Fail.
TEST_F(FailingDisk, WithoutAHandlerTheReadFails) {
    host::set_critical_error_handler(nullptr);
    const int h = host::dos_open("/proc/self/mem", OpenAccess::kRead);
    ASSERT_GE(h, 0);
    char buffer[16];
    EXPECT_EQ(host::dos_read(h, buffer, sizeof buffer), -host::kDosGeneralFailure);
    host::dos_close(h);
}

// A missing file or a handle opened for reading is an ordinary refusal from a working disk, so it
// goes back to the caller and the handler isn't asked.
TEST_F(FailingDisk, OrdinaryFailuresAreNotPutToTheHandler) {
    // The fixture makes no folder, so this test needs one for its files.
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(host::dos_open("MISSING.QRX", OpenAccess::kRead), -host::kDosFileNotFound);
    write_file("read.qrx", "abc");
    const int h = host::dos_open("read.qrx", OpenAccess::kRead);
    ASSERT_GE(h, 0);
    EXPECT_LT(host::dos_write(h, "x", 1), 0);  // a handle opened for reading
    host::dos_close(h);
    EXPECT_EQ(asked().calls, 0);
}

}  // namespace failing_disk
