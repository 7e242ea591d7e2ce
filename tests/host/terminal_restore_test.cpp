// The terminal is given back on a crash: the demo runs on a pseudo-terminal, draws its
// screen, gets the key that makes it raise SIGSEGV, and its last output must be the
// restore sequences (normal screen, cursor shown) with the terminal's modes back.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sys/ioctl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct PtyRun {
    pid_t pid = -1;
    int master = -1;
    std::string output;

    struct Step {
        std::string send;
        const char* then_wait_for;  // nullptr: read to the end
        int resize_columns = 0, resize_rows = 0;  // before sending, when not 0
    };

    explicit PtyRun(const char* key_after_draw) : PtyRun(std::vector<Step>{{key_after_draw, nullptr}}) {}

    explicit PtyRun(const std::vector<Step>& steps) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            unsetenv("QRX_SCREEN");
            unsetenv("QRX_ARENA_FD");
            // The crash must reach this program's own handler, not a sanitizer's report.
            setenv("ASAN_OPTIONS", "handle_segv=0:handle_abort=0", 1);
            execlp("screen_demo_child", "screen_demo_child", (char*)nullptr);
            _exit(127);
        }
        if (pid < 0) return;
        // Once the box is drawn the demo waits for a key.
        read_until("Screen demo");
        for (const Step& step : steps) {
            if (step.resize_columns) {
                winsize size{};
                size.ws_col = uint16_t(step.resize_columns);
                size.ws_row = uint16_t(step.resize_rows);
                ioctl(master, TIOCSWINSZ, &size);
            }
            size_t from = output.size();
            if (!step.send.empty()) {
                ssize_t ignored = write(master, step.send.data(), step.send.size());
                (void)ignored;
            }
            read_until(step.then_wait_for, from);
        }
    }

    // Reads until the text appears in the output from `from` on (or, for nullptr, until
    // the end).
    void read_until(const char* text, size_t from = 0) {
        for (;;) {
            if (text && output.find(text, from) != std::string::npos) return;
            pollfd pfd{master, POLLIN, 0};
            // A guard against a hang, not a timing check.
            if (poll(&pfd, 1, 30000) <= 0) return;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return;
            output.append(buffer, size_t(n));
        }
    }

    int wait_status() {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

constexpr const char kRestoreTail[] = "\x1b[?1049l\x1b[?25h";

TEST(TerminalRestore, CrashSignalRestoresThenKillsTheProgram) {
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
    // Mouse reports and colours are switched back too.
    EXPECT_NE(run.output.rfind("\x1b[0m\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos);
    close(run.master);
}

TEST(TerminalRestore, NormalEndRestoresToo) {
    PtyRun run("q");
    ASSERT_GT(run.pid, 0);
    int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    size_t tail = run.output.find(kRestoreTail);
    ASSERT_NE(tail, std::string::npos);
    // After the restore only the demo's own line of key words.
    EXPECT_NE(run.output.find("keys: 1071", tail), std::string::npos);
    close(run.master);
}

TEST(TerminalRestore, CtrlCIsAKeyNotASignal) {
    PtyRun run("\x03q");
    ASSERT_GT(run.pid, 0);
    int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(run.output.find("keys: 2E03 1071"), std::string::npos);
    close(run.master);
}

TEST(TerminalRestore, FunctionKeysThroughThePty) {
    // F1, Ctrl-Home, Alt-F3 as xterm sends them, then q.
    PtyRun run("\x1bOP\x1b[1;5H\x1b[1;3Rq");
    ASSERT_GT(run.pid, 0);
    run.wait_status();
    EXPECT_NE(run.output.find("keys: 3B00 7700 6A00 1071"), std::string::npos);
    close(run.master);
}

TEST(TerminalRestore, LoneEscIsTheEscKey) {
    // Esc alone, seen once the demo shows its word; then Esc followed at once by a letter is
    // Alt with it.
    std::vector<PtyRun::Step> steps = {{"\x1b", "011B"}, {"\x1bk", "2500"}, {"q", nullptr}};
    PtyRun run(steps);
    ASSERT_GT(run.pid, 0);
    run.wait_status();
    EXPECT_NE(run.output.find("keys: 011B 2500 1071"), std::string::npos);
    close(run.master);
}

TEST(TerminalRestore, TooSmallTerminalShowsANoticeUntilAKey) {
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
    close(run.master);
}

}  // namespace
