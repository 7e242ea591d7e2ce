// The terminal is given back on a crash: the demo runs on a pseudo-terminal, draws its
// screen, gets the key that makes it raise SIGSEGV, and its last output must be the
// restore sequences (normal screen, cursor shown) with the terminal's modes back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/host/pty_run.h"
#include "tests/host/terminal_state.h"

namespace {

// The screen demo on a pty: once its box is drawn it waits for the keys.
struct PtyRun : testing_support::PtyRun {
    static Start demo() {
        // The crash must reach this program's own handler, not a sanitizer's report.
        return {{"screen_demo_child"}, "", {"ASAN_OPTIONS=handle_segv=0:handle_abort=0"}};
    }
    explicit PtyRun(const char* key_after_draw) : PtyRun(std::vector<Step>{{key_after_draw, nullptr}}) {}
    explicit PtyRun(const std::vector<Step>& steps) : testing_support::PtyRun(demo()) {
        if (pid <= 0) return;
        read_until("Screen demo");
        run(steps);
    }
};

constexpr const char kRestoreTail[] = "\x1b[?1049l\x1b[?25h";

TEST(TerminalRestore, CrashSignalRestoresThenKillsTheProgram) {
    QRX_NEED_PTY();
    PtyRun run("x");
    ASSERT_GT(run.pid, 0);
    int status = run.wait_status();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    // The screen was taken and drawn: alternate screen, the box in colour.
    EXPECT_NE(run.output.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(run.output.find("\xe2\x95\x94"), std::string::npos);
    EXPECT_NE(run.output.find("\x1b[0;93;44m"), std::string::npos);
    ASSERT_GE(run.output.size(), sizeof kRestoreTail - 1);
    EXPECT_EQ(run.output.substr(run.output.size() - (sizeof kRestoreTail - 1)), kRestoreTail);
    // Mouse reports and colours are switched back too, auto-wrap on, the line's modes back.
    EXPECT_NE(run.output.rfind("\x1b[0m\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos);
    EXPECT_EQ(testing_support::last_private_mode(run.output, 7), 'h');
    const testing_support::LineModes modes = testing_support::line_modes(run.master);
    EXPECT_TRUE(modes.all_on()) << describe(modes);
}

TEST(TerminalRestore, NormalEndRestoresToo) {
    QRX_NEED_PTY();
    PtyRun run("q");
    ASSERT_GT(run.pid, 0);
    int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    size_t tail = run.output.find(kRestoreTail);
    ASSERT_NE(tail, std::string::npos);
    // After the restore only the demo's own line of key words.
    EXPECT_NE(run.output.find("keys: 1071", tail), std::string::npos);
    EXPECT_EQ(testing_support::last_private_mode(run.output, 7), 'h');
    const testing_support::LineModes modes = testing_support::line_modes(run.master);
    EXPECT_TRUE(modes.all_on()) << describe(modes);
}

TEST(TerminalRestore, CtrlCIsAKeyNotASignal) {
    QRX_NEED_PTY();
    PtyRun run("\x03q");
    ASSERT_GT(run.pid, 0);
    int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(run.output.find("keys: 2E03 1071"), std::string::npos);
}

TEST(TerminalRestore, FunctionKeysThroughThePty) {
    QRX_NEED_PTY();
    // F1, Ctrl-Home, Alt-F3 as xterm sends them, then q.
    PtyRun run("\x1bOP\x1b[1;5H\x1b[1;3Rq");
    ASSERT_GT(run.pid, 0);
    run.wait_status();
    EXPECT_NE(run.output.find("keys: 3B00 7700 6A00 1071"), std::string::npos);
}

TEST(TerminalRestore, LoneEscIsTheEscKey) {
    QRX_NEED_PTY();
    // Esc alone, seen once the demo shows its word; then Esc followed at once by a letter is
    // Alt with it.
    std::vector<PtyRun::Step> steps = {{"\x1b", "011B"}, {"\x1bk", "2500"}, {"q", nullptr}};
    PtyRun run(steps);
    ASSERT_GT(run.pid, 0);
    run.wait_status();
    EXPECT_NE(run.output.find("keys: 011B 2500 1071"), std::string::npos);
}

TEST(TerminalRestore, TooSmallTerminalShowsANoticeUntilAKey) {
    QRX_NEED_PTY();
    std::vector<PtyRun::Step> steps = {
        {"", "The terminal must be at least 80 columns by 25 rows", 60, 20},
        {"a", "Screen demo"},  // the key answers the notice and is not passed on
        {"", "Screen demo", 80, 25},
        {"q", nullptr},
    };
    PtyRun run(steps);
    ASSERT_GT(run.pid, 0);
    run.wait_status();
    EXPECT_NE(run.output.find("it has 60 by 20"), std::string::npos);
    EXPECT_NE(run.output.find("keys: 1071"), std::string::npos);
}

}  // namespace
