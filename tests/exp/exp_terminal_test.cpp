// The design module on a real terminal (a pseudo-terminal): Ctrl-C from the first moment is a
// key, and a typed DOS command's output stays on the normal screen until a key.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/exp/exp_run.h"
#include "tests/host/pty_run.h"

namespace {

using exp_test::kExitCode;
using testing_support::PtyRun;
using testing_support::TempDir;

constexpr char kF8[] = "\x1b[19~";
constexpr char kF9[] = "\x1b[20~";
constexpr char kLeaveScreen[] = "\x1b[?1049l";
constexpr char kTakeScreen[] = "\x1b[?1049h";

PtyRun::Start exp_in(const TempDir& dir) {
    return {{"qrx_exp"}, dir.path, {"QRX_CLOCK=2026-03-14T09:30:00"}};
}

// Whether the terminal's signal keys are off (the program's raw mode is in force).
bool signal_keys_off(int master) {
    termios modes{};
    return tcgetattr(master, &modes) == 0 && (modes.c_lflag & ISIG) == 0;
}

TEST(ExpTerminal, CtrlCAtTheStartIsTheBreakKeyNotASignal) {
    QRX_NEED_PTY();
    TempDir dir;
    PtyRun run(exp_in(dir));
    ASSERT_GT(run.pid, 0);
    // Sent the moment the terminal is the program's, before its first screen is up.
    while (!signal_keys_off(run.master)) {
        int status = 0;
        ASSERT_EQ(waitpid(run.pid, &status, WNOHANG), 0) << "ended before raw mode";
        usleep(200);
    }
    run.send("\x03");
    ASSERT_TRUE(run.read_until("INTERRUPT the program")) << run.output;
    run.send("y");
    run.read_until(nullptr);
    const int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kExitCode);
}

TEST(ExpTerminal, TheFirstFrameIsTheStartScreenNotABlankOne) {
    QRX_NEED_PTY();
    TempDir dir;
    PtyRun run(exp_in(dir));
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(run.read_until("F9-help/options"));
    // The first full frame (it clears the terminal) already holds the title in its second
    // row, before it reaches the last row: no blank frame came first.
    const size_t frame = run.output.find("\x1b[2J");
    ASSERT_NE(frame, std::string::npos);
    const size_t title = run.output.find("QRX/3: DESIGN AND ANALYSIS", frame);
    ASSERT_NE(title, std::string::npos);
    EXPECT_LT(title, run.output.find("\x1b[25;1H", frame));
    EXPECT_EQ(run.output.find("\x1b[2J", frame + 1), std::string::npos);
    run.send("\x1b");
    run.read_until(nullptr);
    EXPECT_EQ(WEXITSTATUS(run.wait_status()), kExitCode);
}

TEST(ExpTerminal, TheDosCommandsOutputStaysUntilAKey) {
    QRX_NEED_PTY();
    TempDir dir;
    PtyRun run(exp_in(dir));
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(run.read_until("F9-help/options"));
    run.send(kF9);
    ASSERT_TRUE(run.read_until("Editor"));
    size_t from = run.output.size();
    run.send(kF8);
    ASSERT_TRUE(run.read_until("Type", from));
    from = run.output.size();
    // The shell's output (42) differs from the typed text.
    run.send("echo MARK$((6*7))\r");
    ASSERT_TRUE(run.read_until(" press any key", from)) << run.output.substr(from);
    const std::string child_part = run.output.substr(from);
    const size_t left = child_part.find(kLeaveScreen);
    const size_t printed = child_part.find("MARK42");
    const size_t prompt = child_part.find(" press any key");
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(printed, std::string::npos);
    EXPECT_LT(left, printed);
    EXPECT_LT(printed, prompt);
    // Nothing took the screen back or cleared it between the output and the prompt.
    const std::string between = child_part.substr(printed, prompt - printed);
    EXPECT_EQ(between.find(kTakeScreen), std::string::npos);
    EXPECT_EQ(between.find("\x1b[2J"), std::string::npos);

    from = run.output.size();
    run.send("x");
    ASSERT_TRUE(run.read_until(kTakeScreen, from));
    run.send("\x1b");
    run.send("\x1b");
    run.read_until(nullptr);
    const int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kExitCode);
}

TEST(ExpTerminal, KeepScreenLeavesTheLastScreenOnTheTerminal) {
    QRX_NEED_PTY();
    for (int keep : {1, 0}) {
        TempDir dir;
        exp_test::demo_folder(dir, {{10, keep}});  // keep screen
        PtyRun run(exp_in(dir));
        ASSERT_GT(run.pid, 0);
        ASSERT_TRUE(run.read_until("F9-help/options"));
        run.send("\x1b");
        run.read_until(nullptr);
        const int status = run.wait_status();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kExitCode);
        // What the normal screen gets after the program's screen is left.
        const size_t left = run.output.rfind(kLeaveScreen);
        ASSERT_NE(left, std::string::npos);
        const std::string after = run.output.substr(left);
        EXPECT_EQ(after.find("QRX/3: DESIGN AND ANALYSIS OF EXPERIMENTS") != std::string::npos,
                  keep == 1)
            << "keep " << keep;
        EXPECT_EQ(after.find("k - 2**(K-p) designs") != std::string::npos, keep == 1);
    }
}

}  // namespace
