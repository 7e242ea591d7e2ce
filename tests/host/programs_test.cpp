// Program execution: the arena shared with a child, exit codes and start errors, DOS-name
// lookup, arguments and environment passed unchanged, typed command lines, child-run hooks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/arena.h"
#include "host/dos_memory.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "host/programs.h"
#include "tests/host/child_support.h"

namespace {

using host::ProgramResult;
using Outcome = host::ProgramResult::Outcome;

std::string child_path(const char* name) {
    std::string path;
    EXPECT_TRUE(host::find_program(name, path)) << name;
    return path;
}

qrx_test::SharedRecord* place_shared_record() {
    auto* record = host::place_record<qrx_test::SharedRecord>();
    std::memcpy(record->magic, "PARENT", 7);
    record->counter = 41;
    return record;
}

std::vector<std::string> split_nul(const std::string& bytes) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            parts.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// --- the arena shared with a child ---------------------------------------------------------

TEST(ChildArena, ChildChangesARecordThatTheParentSees) {
    qrx_test::SharedRecord* record = place_shared_record();
    std::string address = host::format_far_address(host::far_address_of(record));
    std::string path = child_path("arena_child");
    ProgramResult r = host::run_program(path, {path, address});
    ASSERT_TRUE(r.exited_with(0)) << "exit " << r.exit_code << " error " << r.error;
    EXPECT_EQ(record->counter, 42u);
    EXPECT_STREQ(record->text, "changed by child");
}

TEST(ChildArena, AddressArgumentIsLowerCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(host::format_far_address({0x0, 0x1001}), "1001:0");
    EXPECT_EQ(host::format_far_address({0xabc, 0x2f}), "2f:abc");
    host::FarAddress a;
    ASSERT_TRUE(host::parse_far_address("2f:abc", a));
    EXPECT_EQ(a.segment, 0x2f);
    EXPECT_EQ(a.offset, 0xabc);
    for (const char* bad : {"", ":", "12", "12:", ":12", "1:2:3", "12345:0", "g:0", "1 :2", "-1:2"})
        EXPECT_FALSE(host::parse_far_address(bad, a)) << bad;
}

TEST(ChildArena, BlocksLeftByAChildAreFreedAfterIt) {
    qrx_test::SharedRecord* record = place_shared_record();
    std::string address = host::format_far_address(host::far_address_of(record));
    uint16_t free_before = host::largest_free_block();
    uint16_t owner_before = host::arena_next_owner();
    std::string path = child_path("arena_child");

    ProgramResult leaked = host::run_program(path, {path, address, "leak"});
    ASSERT_TRUE(leaked.exited_with(0));
    EXPECT_EQ(host::largest_free_block(), free_before);

    ProgramResult crashed = host::run_program(path, {path, address, "crash"});
    EXPECT_EQ(crashed.outcome, Outcome::kKilled);
    EXPECT_EQ(crashed.signal, SIGSEGV);
    EXPECT_EQ(host::largest_free_block(), free_before);

    EXPECT_EQ(record->counter, 43u);
    EXPECT_EQ(host::arena_next_owner(), owner_before);
}

TEST(ChildArena, ChildStartsWhenJustOver150000BytesAreFree) {
    qrx_test::SharedRecord* record = place_shared_record();
    std::string address = host::format_far_address(host::far_address_of(record));
    // Leave 9376 paragraphs (150,016 bytes) free: the context route's lower limit.
    uint16_t largest = host::largest_free_block();
    uint16_t segment = 0, unused = 0;
    ASSERT_EQ(host::dos_allocate(uint16_t(largest - 9376 - 1), segment, unused), 0);
    ASSERT_EQ(host::largest_free_block(), 9376);
    std::string path = child_path("arena_child");
    ProgramResult r = host::run_program(path, {path, address});
    EXPECT_TRUE(r.exited_with(0)) << "exit " << r.exit_code;
    EXPECT_EQ(record->counter, 42u);
    EXPECT_EQ(host::largest_free_block(), 9376);
}

// --- exit codes and start errors -----------------------------------------------------------

TEST(RunProgram, ExitCodesAndSignalsAreToldApart) {
    struct Case {
        std::vector<std::string> args;
        Outcome outcome;
        int exit_code;
        int signal;
    };
    const Case cases[] = {
        {{"code", "0"}, Outcome::kExited, 0, 0},
        {{"code", "1"}, Outcome::kExited, 1, 0},
        {{"code", "211"}, Outcome::kExited, 211, 0},
        {{"crash"}, Outcome::kKilled, 0, SIGSEGV},
        // The parent ignores Ctrl-C while it waits; the child must still get the default.
        {{"sigint"}, Outcome::kKilled, 0, SIGINT},
    };
    std::string path = child_path("exit_child");
    for (const Case& c : cases) {
        std::vector<std::string> argv{path};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProgramResult r = host::run_program(path, argv);
        EXPECT_EQ(r.outcome, c.outcome) << c.args[0];
        EXPECT_TRUE(r.started());
        if (c.outcome == Outcome::kExited) {
            EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0];
        }
        if (c.outcome == Outcome::kKilled) {
            EXPECT_EQ(r.signal, c.signal) << c.args[0];
            EXPECT_FALSE(r.exited_with(0));
        }
    }
}

void note_signal(int) {}

TEST(RunProgram, ParentSignalHandlingIsBackAfterTheChild) {
    struct sigaction mine{}, now{};
    mine.sa_handler = note_signal;
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(sigaction(SIGINT, &mine, nullptr), 0);
    std::string path = child_path("exit_child");
    // A handler in the parent is not inherited: the child still dies of its own SIGINT.
    ProgramResult r = host::run_program(path, {path, "sigint"});
    EXPECT_EQ(r.outcome, Outcome::kKilled);
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, note_signal);
}

TEST(RunProgram, StartErrorsCarryTheCLibraryNumbers) {
    qrx_test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    std::string plain = dir.file("plain_file");
    ASSERT_TRUE(qrx_test::write_file(plain, "data\n"));
    chmod(plain.c_str(), 0644);
    std::string garbage = dir.file("garbage_program");
    ASSERT_TRUE(qrx_test::write_file(garbage, std::string("\x01\x02\x03\x04not a program", 17)));
    chmod(garbage.c_str(), 0755);

    struct Case {
        std::string path;
        std::vector<std::string> argv;
        int error;
    };
    std::string exit_child = child_path("exit_child");
    const Case cases[] = {
        {dir.file("missing"), {}, 2},
        {garbage, {}, 8},
        {plain, {}, 13},
        {dir.path(), {}, 13},
        {exit_child, {exit_child, std::string(256 * 1024, 'x')}, 7},
    };
    for (const Case& c : cases) {
        ProgramResult r = host::run_program(c.path, c.argv);
        EXPECT_EQ(r.outcome, Outcome::kNotStarted) << c.path;
        EXPECT_FALSE(r.started());
        EXPECT_EQ(r.error, c.error) << c.path;
    }
}

// --- finding programs by DOS names ---------------------------------------------------------

TEST(FindProgram, DosNamesFindOurProgramsAlongPath) {
    std::string expected = qrx_test::test_bin_dir() + "/exit_child";
    for (const char* name : {"EXIT_CHILD.EXE", "exit_child", "exit_child.exe", "Exit_Child.COM",
                             "EXIT_CHILD"}) {
        std::string path;
        ASSERT_TRUE(host::find_program(name, path)) << name;
        EXPECT_EQ(path, expected) << name;
    }
    std::string path;
    EXPECT_FALSE(host::find_program("EXIT_CHILD.BAT", path));
    EXPECT_FALSE(host::find_program("no_such_program_anywhere", path));
    EXPECT_FALSE(host::find_program("", path));
}

TEST(FindProgram, DosPathWithDriveAndBackslashesIgnoresCase) {
    std::string dos = "C:" + qrx_test::test_bin_dir() + "/EXIT_CHILD.EXE";
    for (char& c : dos) {
        if (c == '/') c = '\\';
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    std::string path;
    ASSERT_TRUE(host::find_program(dos, path)) << dos;
    ProgramResult r = host::run_program(path, {path, "code", "9"});
    EXPECT_TRUE(r.exited_with(9));
}

TEST(FindProgram, OnlyRegularExecutableFilesCount) {
    qrx_test::TempDir dir;
    std::string tool = dir.file("tool");
    ASSERT_TRUE(qrx_test::write_file(tool, "#!/bin/sh\n"));
    chmod(tool.c_str(), 0644);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    std::string runnable = dir.file("Runner");
    ASSERT_TRUE(qrx_test::write_file(runnable, "#!/bin/sh\nexit 0\n"));
    chmod(runnable.c_str(), 0755);
    std::string path;
    EXPECT_FALSE(host::find_program(dir.path() + "/TOOL.EXE", path));
    EXPECT_FALSE(host::find_program(dir.path() + "/FOLDER", path));
    ASSERT_TRUE(host::find_program(dir.path() + "/RUNNER.EXE", path));
    EXPECT_EQ(path, runnable);
}

// A program planted among the data files never runs by its bare name: the one along PATH is
// found; only a name with a directory part takes the current directory.
TEST(FindProgram, TheCurrentDirectoryIsNeverSearched) {
    qrx_test::TempDir dir;
    std::string local = dir.file("exit_child");
    ASSERT_TRUE(qrx_test::write_file(local, "#!/bin/sh\nexit 5\n"));
    chmod(local.c_str(), 0755);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    std::string path;
    ASSERT_TRUE(host::find_program("EXIT_CHILD.EXE", path));
    EXPECT_NE(path, "./exit_child");
    EXPECT_EQ(path, child_path("exit_child"));
    ASSERT_TRUE(host::find_program("./EXIT_CHILD.EXE", path));
    EXPECT_TRUE(host::run_program(path, {path}).exited_with(5));
    // An empty entry or "." of PATH does not bring the current directory back.
    const std::string saved = std::getenv("PATH");
    ASSERT_EQ(host::env_set("PATH", ".::"), 0);
    EXPECT_FALSE(host::find_program("EXIT_CHILD.EXE", path));
    host::env_set("PATH", saved.c_str());
}

// Nor does an entry relative to it: "./", "bin" or "../x" name folders that move with the
// current directory, among the data; only absolute entries are searched.
TEST(FindProgram, RelativeEntriesOfPathAreNeverSearched) {
    qrx_test::TempDir dir;
    const std::string leaf = dir.path().substr(dir.path().rfind('/') + 1);
    for (const std::string folder : {"", "/bin", "/x"}) {
        if (!folder.empty()) {
            ASSERT_EQ(mkdir((dir.path() + folder).c_str(), 0755), 0);
        }
        ASSERT_TRUE(qrx_test::write_file(dir.path() + folder + "/QRX_QDAT.EXE", "#!/bin/sh\nexit 5\n"));
        chmod((dir.path() + folder + "/QRX_QDAT.EXE").c_str(), 0755);
    }
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const std::string saved = std::getenv("PATH");
    std::string path;
    for (const std::string& entry : std::vector<std::string>{"./", "bin", "../" + leaf + "/x", "bin/", "./x"}) {
        ASSERT_EQ(host::env_set("PATH", (entry + ":" + saved).c_str()), 0);
        EXPECT_FALSE(host::find_program("QRX_QDAT.EXE", path)) << entry << " found " << path;
    }
    ASSERT_EQ(host::env_set("PATH", (dir.path() + "/x:" + saved).c_str()), 0);
    ASSERT_TRUE(host::find_program("QRX_QDAT.EXE", path));
    EXPECT_EQ(path, dir.path() + "/x/QRX_QDAT.EXE");
    host::env_set("PATH", saved.c_str());
}

// The package's folders come before PATH; "view" and "glance", names that systems use for
// programs of their own, come from the package's folders only.
TEST(FindProgram, ThePackagesFoldersComeFirstAndViewOnlyFromThem) {
    qrx_test::TempDir on_path, package;
    for (const char* name : {"view", "glance", "qrg_see"}) {
        ASSERT_TRUE(qrx_test::write_file(on_path.file(name), "#!/bin/sh\nexit 7\n"));
        chmod(on_path.file(name).c_str(), 0755);
    }
    const std::string saved = std::getenv("PATH");
    ASSERT_EQ(host::env_set("PATH", (on_path.path() + ":" + saved).c_str()), 0);
    host::env_remove("QRX_PROGRAM_DIR");
    std::string path;
    EXPECT_FALSE(host::find_program("VIEW.EXE", path));
    EXPECT_FALSE(host::find_program("glance", path));
    ASSERT_TRUE(host::find_program("qrg_see", path));
    EXPECT_EQ(path, on_path.file("qrg_see"));
    for (const char* name : {"qrg_see", "view"}) {
        ASSERT_TRUE(qrx_test::write_file(package.file(name), "#!/bin/sh\nexit 0\n"));
        chmod(package.file(name).c_str(), 0755);
    }
    ASSERT_EQ(host::env_set("QRX_PROGRAM_DIR", package.path().c_str()), 0);
    ASSERT_TRUE(host::find_program("QRG_SEE.EXE", path));
    EXPECT_EQ(path, package.file("qrg_see"));
    ASSERT_TRUE(host::find_program("VIEW.EXE", path));
    EXPECT_EQ(path, package.file("view"));
    host::env_set("PATH", saved.c_str());
}

// --- arguments and environment -------------------------------------------------------------

TEST(RunProgram, ArgumentsPassUnchanged) {
    qrx_test::TempDir dir;
    std::string record = dir.file("args");
    ASSERT_EQ(host::env_set("EXIT_CHILD_RECORD", record.c_str()), 0);
    std::string path = child_path("exit_child");
    const std::vector<std::string> argv = {
        "argv zero as given", "two words", "  padded  ", "$HOME", "`id`", "$(id)", "; exit 3",
        "a|b&c>d<e", "*", "?", "'\"", "", "\\", "line\nbreak", "%x:%x", "\xc3\x84\xc3\x96", "-c"};
    ProgramResult r = host::run_program(path, argv);
    ASSERT_TRUE(r.exited_with(0));
    EXPECT_EQ(split_nul(qrx_test::read_file(record)), argv);
}

TEST(RunProgram, EnvironmentSetByTheParentReachesTheChild) {
    qrx_test::TempDir dir;
    std::string out = dir.file("value");
    std::string path = child_path("exit_child");

    ASSERT_EQ(host::env_set("QRX_TEST_VALUE", "two words; $x"), 0);
    ASSERT_TRUE(host::run_program(path, {path, "env", "QRX_TEST_VALUE", out}).exited_with(0));
    EXPECT_EQ(qrx_test::read_file(out), "two words; $x");

    ASSERT_EQ(host::env_put("ORIENTATION=landscape"), 0);
    ASSERT_TRUE(host::run_program(path, {path, "env", "ORIENTATION", out}).exited_with(0));
    EXPECT_EQ(qrx_test::read_file(out), "landscape");

    ASSERT_EQ(host::env_put("ORIENTATION="), 0);
    EXPECT_TRUE(host::run_program(path, {path, "env", "ORIENTATION", out}).exited_with(3));

    std::string fd = std::to_string(host::arena_fd());
    ASSERT_TRUE(host::run_program(path, {path, "env", host::kArenaFdVariable, out}).exited_with(0));
    EXPECT_EQ(qrx_test::read_file(out), fd);
}

TEST(Environment, GetSetPutAndTheirErrors) {
    EXPECT_EQ(host::env_set("QRX_E1", "value"), 0);
    EXPECT_STREQ(host::env_get("QRX_E1"), "value");
    char buffer[] = "QRX_E2=first=second ";
    EXPECT_EQ(host::env_put(buffer), 0);
    std::memcpy(buffer, "XXXXXX", 6);  // the string is copied, not kept
    EXPECT_STREQ(host::env_get("QRX_E2"), "first=second ");
    EXPECT_EQ(host::env_set("QRX_E1", ""), 0);
    EXPECT_EQ(host::env_get("QRX_E1"), nullptr);
    EXPECT_EQ(host::env_put("no equals sign"), 10);
    EXPECT_EQ(host::env_put("=value"), 10);
    EXPECT_EQ(host::env_set("A=B", "x"), 10);
    EXPECT_EQ(host::env_set("", "x"), 10);
    EXPECT_EQ(host::env_get(""), nullptr);
}

// --- typed command lines -------------------------------------------------------------------

TEST(RunCommandLine, WithoutComspecTheShellRunsIt) {
    unsetenv("COMSPEC");
    EXPECT_TRUE(host::run_command_line("exit 7").exited_with(7));
    EXPECT_TRUE(host::run_command_line("exit_child code 5").exited_with(5));
}

TEST(RunCommandLine, ComspecGetsSlashCOnlyForADosStyleInterpreter) {
    qrx_test::TempDir dir;
    std::string record = dir.file("args");
    ASSERT_EQ(host::env_set("EXIT_CHILD_RECORD", record.c_str()), 0);
    std::string target = child_path("exit_child");
    struct Case {
        const char* link;
        const char* comspec;
        const char* flag;
    };
    const Case cases[] = {
        {"COMMAND.COM", "COMMAND.COM", "/c"},
        {"cmd.exe", "CMD.EXE", "/c"},
        {"mysh", "mysh", "-c"},
    };
    for (const Case& c : cases) {
        std::string link = dir.file(c.link);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        std::string comspec = dir.path() + "/" + c.comspec;
        ASSERT_EQ(host::env_set("COMSPEC", comspec.c_str()), 0);
        ProgramResult r = host::run_command_line("dir *.qrx > list; echo $HOME");
        ASSERT_TRUE(r.exited_with(0)) << c.comspec;
        std::vector<std::string> expected{link, c.flag, "dir *.qrx > list; echo $HOME"};
        EXPECT_EQ(split_nul(qrx_test::read_file(record)), expected) << c.comspec;
    }
    ASSERT_EQ(host::env_set("COMSPEC", dir.file("nothing_here.com").c_str()), 0);
    ProgramResult missing = host::run_command_line("exit 0");
    EXPECT_EQ(missing.outcome, Outcome::kNotStarted);
    EXPECT_EQ(missing.error, 2);
}

// --- hooks around every child --------------------------------------------------------------

}  // namespace
