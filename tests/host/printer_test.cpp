// The print spool: a file by default, a command fed through a pipe, the printer status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/printer.h"
#include "tests/host/run_child.h"
#include "tests/modlib/support/write_faults.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;

TEST(Printer, DefaultFileInTheCurrentDirectoryGetsTheBytesAppended) {
    TempDir dir;
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    unsetenv("QRX_PRINTER");
    unsetenv("QRX_PRN_FILE");
    EXPECT_EQ(host::printer_status(), host::kPrinterReady);
    ASSERT_EQ(host::printer_write("line 1\r\n", 8), 0);
    EXPECT_EQ(host::printer_put_char('x'), host::kPrinterReady);
    EXPECT_EQ(host::printer_close(), 0);
    ASSERT_EQ(host::printer_write("y", 1), 0);
    EXPECT_EQ(host::printer_close(), 0);
    EXPECT_EQ(read_file(dir.file("qrx_prn.txt")), "line 1\r\nxy");
}

TEST(Printer, NamedFileAndANotReadyTarget) {
    TempDir dir;
    setenv("QRX_PRN_FILE", dir.file("out.prn").c_str(), 1);
    unsetenv("QRX_PRINTER");
    EXPECT_EQ(host::printer_status(), host::kPrinterReady);
    ASSERT_EQ(host::printer_write("abc", 3), 0);
    EXPECT_EQ(host::printer_close(), 0);
    EXPECT_EQ(read_file(dir.file("out.prn")), "abc");

    setenv("QRX_PRN_FILE", dir.file("missing/out.prn").c_str(), 1);
    EXPECT_EQ(host::printer_status(), host::kPrinterIoError);
    EXPECT_EQ(host::printer_open(), -1);
    EXPECT_EQ(host::printer_put_char('x'), host::kPrinterIoError);
}

TEST(Printer, CommandIsFedTheSpoolWhenItCloses) {
    TempDir dir;
    std::string out = dir.file("piped.txt");
    // Words split at blanks, no shell: "tee" writes its input to the file.
    std::string command = "tee " + out;
    setenv("QRX_PRINTER", command.c_str(), 1);
    EXPECT_EQ(host::printer_status(), host::kPrinterReady);
    ASSERT_EQ(host::printer_write("page one\f", 9), 0);
    struct stat st{};
    EXPECT_NE(stat(out.c_str(), &st), 0);  // nothing runs before the spool closes
    EXPECT_EQ(host::printer_close(), 0);
    EXPECT_EQ(read_file(out), "page one\f");
}

TEST(Printer, CommandWordsAreNotShellSyntax) {
    TempDir dir;
    // A shell would end the command at ";" and expand $HOME; here they are part of the name.
    std::string name = dir.file("a;b$HOME");
    std::string command = "tee " + name;
    setenv("QRX_PRINTER", command.c_str(), 1);
    ASSERT_EQ(host::printer_write("z", 1), 0);
    EXPECT_EQ(host::printer_close(), 0);
    EXPECT_EQ(read_file(name), "z");
}

TEST(Printer, MissingOrFailingCommand) {
    setenv("QRX_PRINTER", "no-such-printer-command-qrx", 1);
    EXPECT_EQ(host::printer_status(), host::kPrinterIoError);
    EXPECT_EQ(host::printer_open(), -1);
    setenv("QRX_PRINTER", "false", 1);
    EXPECT_EQ(host::printer_status(), host::kPrinterReady);
    ASSERT_EQ(host::printer_write("q", 1), 0);
    EXPECT_EQ(host::printer_close(), -1);
}

// A job that the print file cannot take whole (a full disk, a failed commit or close) is
// taken out again: the file holds the jobs before it, as they were, and the fault says why.
TEST(Printer, AJobThatFailsIsTakenOutOfTheFileWhole) {
    const host::PrinterFault why[] = {host::PrinterFault::kDiskFull, host::PrinterFault::kWriteFault,
                                      host::PrinterFault::kWriteFault};
    int k = 0;
    for (const testing_support::DiskFault& f : testing_support::disk_faults(100, "out.prn")) {
        TempDir dir;
        setenv("QRX_PRN_FILE", dir.file("out.prn").c_str(), 1);
        unsetenv("QRX_PRINTER");
        testing_support::write_file(dir.file("out.prn"), "the job before\f");
        {
            const auto fault = f.begin();
            host::printer_write("page 1 of 2\f", 12);
            host::printer_write(std::string(200, 'x').data(), 200);
            EXPECT_EQ(host::printer_close(), -1) << f.what;
        }
        EXPECT_EQ(host::printer_fault(), why[k++]) << f.what;
        EXPECT_EQ(read_file(dir.file("out.prn")), "the job before\f") << f.what;
        // The next job starts afresh.
        ASSERT_EQ(host::printer_write("next", 4), 0) << f.what;
        EXPECT_EQ(host::printer_close(), 0) << f.what;
        EXPECT_EQ(host::printer_fault(), host::PrinterFault::kNone) << f.what;
        EXPECT_EQ(read_file(dir.file("out.prn")), "the job before\fnext") << f.what;
    }
}

// The printer command is looked for in the absolute folders of PATH only: one planted in the
// current directory, or in a folder named relative to it, never runs.
TEST(Printer, ACommandIsNeverTakenFromAFolderRelativeToTheCurrentOne) {
    TempDir dir;
    const std::string leaf = std::filesystem::path(dir.path).filename().string();
    for (const std::string folder : {"", "/bin", "/x"}) {
        std::filesystem::create_directories(dir.path + folder);
        const std::string tool = dir.path + folder + "/planted_printer";
        // It takes the whole job before it ends, as a printer command does: one that ended
        // first would leave the job's bytes unwritten, and the print fail.
        testing_support::write_file(
            tool, "#!/bin/sh\ncat >/dev/null\ntouch \"$(dirname \"$0\")/PLANTED\"\n");
        chmod(tool.c_str(), 0755);
    }
    const std::string saved_path = std::getenv("PATH");
    char saved_folder[4096];
    ASSERT_NE(getcwd(saved_folder, sizeof saved_folder), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    for (const std::string& entry : std::vector<std::string>{"./", "bin", "../" + leaf + "/x", ""}) {
        setenv("PATH", (entry + ":" + saved_path).c_str(), 1);
        setenv("QRX_PRINTER", "planted_printer", 1);
        EXPECT_EQ(host::printer_status(), host::kPrinterIoError) << entry;
        EXPECT_EQ(host::printer_write("q", 1), -1) << entry;
        EXPECT_EQ(host::printer_fault(), host::PrinterFault::kNotReady) << entry;
    }
    for (const std::string folder : {"", "/bin", "/x"})
        EXPECT_FALSE(std::filesystem::exists(dir.path + folder + "/PLANTED")) << folder;
    // Named by an absolute entry, the same program is the printer.
    setenv("PATH", (dir.path + "/bin:" + saved_path).c_str(), 1);
    EXPECT_EQ(host::printer_status(), host::kPrinterReady);
    ASSERT_EQ(host::printer_write("q", 1), 0);
    EXPECT_EQ(host::printer_close(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/bin/PLANTED"));
    setenv("PATH", saved_path.c_str(), 1);
    unsetenv("QRX_PRINTER");
    ASSERT_EQ(chdir(saved_folder), 0);
}

}  // namespace
