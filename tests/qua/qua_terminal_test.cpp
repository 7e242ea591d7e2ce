// The control-chart module on a real terminal (a pseudo-terminal), left each way a user
// leaves it: Esc from the start screen, Ctrl-C answered yes, Esc after a chart that a graph
// program showed, and SIGTERM from outside. Every time the line's modes are back as the
// shell had them, the last sequences leave the terminal's modes and attributes as found,
// and nothing is written on the shell's screen: not after the end, and not between a
// graph program's end and the module taking the screen back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/host/pty_run.h"
#include "tests/host/terminal_state.h"
#include "tests/qua/qua_run.h"

namespace {

using testing_support::PtyRun;
using namespace qua_test;

constexpr char kLeaveScreen[] = "\x1b[?1049l";
constexpr char kTakeScreen[] = "\x1b[?1049h";
constexpr char kStartScreen[] = "select ANALYSIS";
constexpr char kSpecifications[] = "Select output or <Esc>";

enum class WayOut { kEsc, kCtrlCYes, kEscAfterAChart, kSigterm };

struct WayOutCase {
    const char* name;
    WayOut way;
};
void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }

// Keys one at a time where a lone Esc must not run into the next key.
void send_alone(PtyRun& run, const char* key) {
    run.drain(200);
    run.send(key);
}

// The module on the ring diameters, taken out the given way; the run's output and status.
struct ModuleRun {
    std::string output;
    int status = -1;
    testing_support::LineModes modes;
    bool reached = false;  // the start screen, and the question or the chart on the way
};

ModuleRun leave(const TempDir& dir, WayOut way) {
    demo_with(dir, "RINGS.QRX");
    copy_demo(dir, "CGI.CFG");
    PtyRun run({{"qrx_qua"}, dir.path, {"QRX_CLOCK=2026-03-14T09:30:00", "CGIPATH="}});
    ModuleRun r;
    if (run.pid <= 0) return r;
    r.reached = run.read_until(kStartScreen);
    switch (way) {
        case WayOut::kEsc: run.send("\x1b"); break;
        case WayOut::kCtrlCYes:
            run.send("\x03");
            r.reached = r.reached && run.read_until("INTERRUPT the program");
            run.send("y");
            break;
        case WayOut::kEscAfterAChart: {
            size_t from = run.output.size();
            run.send("vrv2\r1\rc1-25\r\r");
            run.read_until(kSpecifications, from);
            from = run.output.size();
            run.send("p");
            // The graph program asks what the terminal offers: braille cells, no sixel.
            r.reached = r.reached && run.read_until("\x1b[c", from);
            run.send("\x1b[?1;2c");
            send_alone(run, "x");      // the menu bar
            send_alone(run, "\x1b");   // the exit question
            from = run.output.size();
            send_alone(run, "y");
            run.read_until(kSpecifications, from);
            for (int i = 0; i < 3; ++i) send_alone(run, "\x1b");
            break;
        }
        case WayOut::kSigterm:
            run.drain(100);
            kill(run.pid, SIGTERM);
            break;
    }
    run.read_until(nullptr);
    r.status = run.wait_status();
    r.modes = testing_support::line_modes(run.master);
    r.output = run.output;
    return r;
}

class LeavingTheModule : public ::testing::TestWithParam<WayOutCase> {};

TEST_P(LeavingTheModule, GivesTheTerminalBackAsItWas) {
    QRX_NEED_PTY();
    TempDir dir;
    const ModuleRun r = leave(dir, GetParam().way);
    if (GetParam().way == WayOut::kSigterm) {
        ASSERT_TRUE(WIFSIGNALED(r.status)) << r.status;
        EXPECT_EQ(WTERMSIG(r.status), SIGTERM);
    } else {
        ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
        EXPECT_EQ(WEXITSTATUS(r.status), kExitCode);
    }
    EXPECT_TRUE(r.reached);
    EXPECT_TRUE(r.modes.all_on()) << describe(r.modes);

    const std::string& out = r.output;
    // Auto-wrap on, the mouse reports off, the cursor shown, the shell's screen back.
    EXPECT_EQ(testing_support::last_private_mode(out, 7), 'h');
    for (int mouse : {1000, 1002, 1006})
        EXPECT_NE(testing_support::last_private_mode(out, mouse), 'h') << mouse;
    EXPECT_EQ(testing_support::last_private_mode(out, 25), 'h');
    EXPECT_EQ(testing_support::last_private_mode(out, 1049), 'l');
    EXPECT_TRUE(testing_support::attributes_reset_last(out));

    // The module's screen was taken as often as it was left, and after each leaving nothing
    // reached the shell's screen: at the end nothing at all, and before the screen was
    // taken again (by the module after its graph program) neither text nor a clear.
    size_t taken = 0, left = 0;
    for (size_t at = out.find(kTakeScreen); at != std::string::npos; at = out.find(kTakeScreen, at + 1)) ++taken;
    for (size_t at = out.find(kLeaveScreen); at != std::string::npos; at = out.find(kLeaveScreen, at + 1)) {
        ++left;
        const size_t next = out.find(kTakeScreen, at);
        const std::string between = out.substr(at + 8, next == std::string::npos ? std::string::npos
                                                                                 : next - at - 8);
        EXPECT_TRUE(testing_support::only_mode_changes(between))
            << "after leaving " << left << ": " << testing::PrintToString(between.substr(0, 200));
    }
    EXPECT_EQ(taken, left);
    EXPECT_GE(left, GetParam().way == WayOut::kEscAfterAChart ? 3u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, LeavingTheModule,
    ::testing::Values(WayOutCase{"Esc", WayOut::kEsc}, WayOutCase{"CtrlCAnsweredYes", WayOut::kCtrlCYes},
                      WayOutCase{"EscAfterAChart", WayOut::kEscAfterAChart},
                      WayOutCase{"Sigterm", WayOut::kSigterm}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal that never answers the device attributes request is asked once, by the first
// graph program; the next chart's program knows the answer and shows its picture at once.
TEST(ChartsOnATerminal, TheTerminalIsAskedOnceWhatItShows) {
    QRX_NEED_PTY();
    TempDir dir;
    demo_with(dir, "RINGS.QRX");
    copy_demo(dir, "CGI.CFG");
    PtyRun run({{"qrx_qua"}, dir.path, {"QRX_CLOCK=2026-03-14T09:30:00", "CGIPATH="}});
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(run.read_until(kStartScreen));
    size_t from = run.output.size();
    run.send("vrv2\r1\rc1-25\r\r");
    ASSERT_TRUE(run.read_until(kSpecifications, from));
    for (const char* chart : {"1", "2"}) {
        from = run.output.size();
        run.send(chart);
        // The picture in braille cells: the plot frame's bottom edge.
        EXPECT_TRUE(run.read_until("\xE2\xA3\x80", from)) << "chart " << chart;
        send_alone(run, "x");
        send_alone(run, "\x1b");
        from = run.output.size();
        send_alone(run, "y");
        ASSERT_TRUE(run.read_until(kSpecifications, from)) << "chart " << chart;
    }
    for (int i = 0; i < 3; ++i) send_alone(run, "\x1b");
    run.read_until(nullptr);
    const int status = run.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    size_t asked = 0;
    for (size_t at = run.output.find("\x1b[c"); at != std::string::npos; at = run.output.find("\x1b[c", at + 1))
        ++asked;
    EXPECT_EQ(asked, 1u);
}

}  // namespace
