// A graphics program on a pseudo-terminal: it asks the terminal for its device attributes,
// shows its picture as sixel graphics when the answer names them and in braille cells when
// not, saves the picture at the key wait with QRX_GRAPH_PNG, and draws the text screen again
// when it leaves graphics mode.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gfx_support.h"
#include "temp_folder.h"
#include "tests/host/pty_run.h"

namespace {

class DemoOnATerminal {
public:
    // Runs the demo; `answer` is what the terminal says to the device attributes request.
    DemoOnATerminal(const std::string& answer, const std::string& png_folder) {
        testing_support::PtyRun::Start start{{"gfx_demo_child"}, "", {}, 100, 40};
        if (!png_folder.empty()) start.env.push_back("QRX_GRAPH_PNG=" + png_folder);
        testing_support::PtyRun run(start);
        if (run.pid < 0) return;
        asked_ = run.read_until("\x1b[c");
        const size_t asked_at = run.output.find("\x1b[c");
        run.send(answer);
        // The picture comes at the key wait: sixel ends with ST; in cells the frame's bottom
        // edge is a row of the lowest dots.
        picture_ = run.read_until(answer.find(";4") != std::string::npos ? "\x1b\\" : "\xE2\xA3\x80",
                                  asked_at == std::string::npos ? 0 : asked_at);
        run.send("x");
        text_back_ = run.read_until("Back in text mode");
        run.send("y");
        run.read_until(nullptr);
        const int status = run.wait_status();
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        output_ = run.output;
    }

    bool asked() const { return asked_; }
    bool picture() const { return picture_; }
    bool text_back() const { return text_back_; }
    int exit_code() const { return exit_code_; }
    const std::string& output() const { return output_; }

private:
    std::string output_;
    bool asked_ = false, picture_ = false, text_back_ = false;
    int exit_code_ = -1;
};

TEST(GraphicsOnATerminal, ATerminalWithSixelGraphicsGetsASixelImage) {
    QRX_NEED_PTY();
    DemoOnATerminal run("\x1b[?63;1;2;4;6c", "");
    EXPECT_TRUE(run.asked());
    EXPECT_TRUE(run.picture());
    EXPECT_NE(run.output().find("\x1b[H\x1bPq\"1;1;640;480"), std::string::npos);
    EXPECT_TRUE(run.text_back());
    EXPECT_EQ(run.exit_code(), 0);
}

TEST(GraphicsOnATerminal, OtherTerminalsGetBrailleCells) {
    QRX_NEED_PTY();
    DemoOnATerminal run("\x1b[?1;2c", "");
    EXPECT_TRUE(run.picture());
    EXPECT_EQ(run.output().find("\x1bPq"), std::string::npos);
    EXPECT_TRUE(run.text_back());
    EXPECT_EQ(run.exit_code(), 0);
}

TEST(GraphicsOnATerminal, QrxGraphPngSavesThePictureAtTheKeyWait) {
    QRX_NEED_PTY();
    testing_support::TempFolder folder;
    DemoOnATerminal run("\x1b[?1;2c", folder.path());
    EXPECT_EQ(run.exit_code(), 0);
    gfx_test::Image image;
    ASSERT_TRUE(gfx_test::read_png(folder.path() + "/graphics-1.png", image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.at(110, 400), gfx_test::kRed);  // the demo's first bar
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/graphics-2.png"));
}

}  // namespace
