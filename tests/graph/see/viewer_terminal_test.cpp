// qrg_see on a pseudo-terminal: the chart goes to a terminal that has sixel graphics as a
// sixel image, to any other in braille cells with its texts as text; the menu bar and the
// exit question answer keys typed at the terminal, and the parent gets its context back
// with the state.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/pty_run.h"
#include "tests/host/temp_folder.h"
#include "tests/host/terminal_state.h"

namespace {

struct TerminalRun {
    bool picture = false;
    std::string output;
    int exit_code = -1;
    testing_support::LineModes modes;  // after the run
};

TerminalRun run_on_terminal(const std::string& answer, const char* picture_end) {
    testing_support::TempFolder folder;
    testing_support::PtyRun::Start start{{"see_parent", "1"}, folder.path(), {}, 100, 40};
    testing_support::PtyRun run(start);
    TerminalRun r;
    if (run.pid < 0) return r;
    run.read_until("\x1b[c");
    const size_t asked_at = run.output.find("\x1b[c");
    run.send(answer);
    r.picture = run.read_until(picture_end, asked_at == std::string::npos ? 0 : asked_at);
    // Each key on its own, so that a lone Esc is not taken for the start of a sequence.
    for (const char* key : {"x", "\x1b", "y"}) {  // the menu bar, the exit question, yes
        run.drain(200);
        run.send(key);
    }
    run.read_until(nullptr);
    // A run that hangs fails after a while instead of holding the test.
    int status = 0;
    for (int tries = 0; waitpid(run.pid, &status, WNOHANG) == 0; ++tries) {
        if (tries == 100) {
            kill(run.pid, SIGKILL);
            waitpid(run.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = run.output;
    r.modes = testing_support::line_modes(run.master);
    return r;
}

TEST(ViewerOnATerminal, ASixelTerminalGetsTheChartAsAnImageAndTheKeysLeaveIt) {
    QRX_NEED_PTY();
    TerminalRun r = run_on_terminal("\x1b[?63;1;2;4;6c", "\x1b\\");
    EXPECT_TRUE(r.picture);
    EXPECT_NE(r.output.find("\x1bPq"), std::string::npos);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.output.find("state 4"), std::string::npos) << r.output.substr(r.output.size() > 400 ? r.output.size() - 400 : 0);
}

TEST(ViewerOnATerminal, OtherTerminalsGetBrailleCells) {
    QRX_NEED_PTY();
    TerminalRun r = run_on_terminal("\x1b[?1;2c", "\xE2\xA3\x80");
    EXPECT_TRUE(r.picture);
    EXPECT_EQ(r.output.find("\x1bPq"), std::string::npos);
    // The menu bar's items as text, not dots.
    for (const char* item : {"Print", "General/layout", "Help/F9"})
        EXPECT_NE(r.output.find(item), std::string::npos) << item;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.output.find("state 4"), std::string::npos);
}

// What the viewer sends: the first picture, then for each key of the menu bar.
struct KeyOutput {
    std::string picture;
    std::vector<std::string> keys;
    int exit_code = -1;
};

KeyOutput output_of_keys(const std::string& answer, const std::vector<std::string>& keys) {
    testing_support::TempFolder folder;
    // Cells of 10 by 20 pixels: the 640 by 480 picture fits with a row to spare.
    testing_support::PtyRun::Start start{{"see_parent", "1"}, folder.path(), {}, 100, 40, 1000, 800};
    testing_support::PtyRun run(start);
    KeyOutput k;
    if (run.pid < 0) return k;
    run.read_until("\x1b[c");
    size_t from = run.output.size();
    run.send(answer);
    run.drain(600);
    k.picture = run.output.substr(from);
    for (const std::string& key : keys) {
        from = run.output.size();
        run.send(key);
        run.drain(400);
        k.keys.push_back(run.output.substr(from));
    }
    for (const char* key : {"\x1b", "\x1b", "y"}) {  // the pull-down, the exit question, yes
        run.drain(200);
        run.send(key);
    }
    run.read_until(nullptr);
    const int status = run.wait_status();
    k.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return k;
}

// The pixels of the sixel images in the bytes, by their raster attributes ("Pan;Pad;W;H).
long sixel_pixels(const std::string& bytes) {
    long pixels = 0;
    for (size_t at = bytes.find("\x1bPq\""); at != std::string::npos; at = bytes.find("\x1bPq\"", at + 1)) {
        int pan = 0, pad = 0, width = 0, height = 0;
        if (std::sscanf(bytes.c_str() + at + 4, "%d;%d;%d;%d", &pan, &pad, &width, &height) == 4)
            pixels += long(width) * height;
    }
    return pixels;
}

// A key of the menu bar sends what it changes, never the whole picture again: the bar and
// the Print pull-down (six rows of 20 pixels, 610 pixels across) for the first key, nothing
// for Up (the bar has one line), the File pull-down for the Print one and the two items
// for Right. In sixel graphics as images of the rows of cells that changed, in cells as the
// cells.
TEST(ViewerOnATerminal, AMenuKeySendsWhatItChangesNotThePicture) {
    QRX_NEED_PTY();
    const KeyOutput sixel = output_of_keys("\x1b[?63;1;2;4;6c", {"x", "\x1b[A", "\x1b[C"});
    ASSERT_EQ(sixel.keys.size(), 3u);
    EXPECT_EQ(sixel.exit_code, 0);
    EXPECT_EQ(sixel_pixels(sixel.picture), 640 * 480);
    EXPECT_GT(sixel_pixels(sixel.keys[0]), 0);
    EXPECT_LE(sixel_pixels(sixel.keys[0]), 640 * 120);
    EXPECT_EQ(sixel.keys[1], "");
    EXPECT_GT(sixel_pixels(sixel.keys[2]), 0);
    EXPECT_LE(sixel_pixels(sixel.keys[2]), 320 * 120);

    const KeyOutput cells = output_of_keys("\x1b[?1;2c", {"x", "\x1b[A", "\x1b[C"});
    ASSERT_EQ(cells.keys.size(), 3u);
    EXPECT_EQ(cells.exit_code, 0);
    EXPECT_GT(cells.picture.size(), 5000u);
    EXPECT_GT(cells.keys[0].size(), 0u);
    EXPECT_LT(cells.keys[0].size(), cells.picture.size() / 4);
    EXPECT_EQ(cells.keys[1], "");
    EXPECT_GT(cells.keys[2].size(), 0u);
    EXPECT_LT(cells.keys[2].size(), cells.picture.size() / 4);
}

// The parent here leaves the terminal alone: what follows the viewer's end is all the
// viewer's doing. It gives the terminal back once, in the modes the shell had, and writes
// nothing on the shell's screen after that (no clearing, no text screen drawn again).
TEST(ViewerOnATerminal, ItsEndGivesTheTerminalBackAndLeavesTheShellsScreenAlone) {
    QRX_NEED_PTY();
    for (const char* answer : {"\x1b[?1;2c", "\x1b[?63;1;2;4;6c"}) {
        const bool sixel = std::string(answer).find(";4") != std::string::npos;
        TerminalRun r = run_on_terminal(answer, sixel ? "\x1b\\" : "\xE2\xA3\x80");
        ASSERT_EQ(r.exit_code, 0) << answer;
        EXPECT_TRUE(r.modes.all_on()) << describe(r.modes);
        const size_t left = r.output.rfind("\x1b[?1049l");
        ASSERT_NE(left, std::string::npos);
        EXPECT_EQ(r.output.find("\x1b[?1049l"), left) << "left more than once";
        const size_t parent = r.output.find("exit 0", left);
        ASSERT_NE(parent, std::string::npos);
        EXPECT_TRUE(testing_support::only_mode_changes(r.output.substr(left, parent - left)))
            << testing::PrintToString(r.output.substr(left, 200));
        const std::string before = r.output.substr(0, left);
        EXPECT_EQ(testing_support::last_private_mode(before, 7), 'h');
        EXPECT_TRUE(testing_support::attributes_reset_last(before));
    }
}

}  // namespace
