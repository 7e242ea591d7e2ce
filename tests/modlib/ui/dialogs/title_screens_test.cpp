// The output layer's screens on a headless screen: the module's report title with the date
// and time, and the box that edits a file header or the job header.
#include "modlib/ui/dialogs/title_screens.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/modlib/ui/screen/screen_support.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/core/session/session_block.h"

namespace {

constexpr int kHeaderLength = 80;

using namespace modlib;
using screen_test::char_at;
using screen_test::screen_now;

constexpr char kLongTitle[] = "QRX/3: DESIGN AND ANALYSIS OF EXPERIMENTS";  // 41

class TitleScreens : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        ::setenv("QRX_CLOCK", "2026-03-04T10:00:00", 1);
        start(keys);
        clear_screen_and_windows();
        set_module_titles(kLongTitle, " [qrx/3: exper. design]", "qrx/3:  experim.design  ",
                          "QRX/3:  EXPERIM.DESIGN  ");
        session_block().long_title_length = 41;
        session_block().date_time_flags = 0;
    }
    // An 80-character header, as the box edits it.
    static std::string header(const std::string& text) {
        std::string h(kHeaderLength, ' ');
        h.replace(0, text.size(), text);
        return h;
    }
    // The characters of n cells from a 1-based row and column.
    static std::string cells(int row, int column, int n) {
        std::string s;
        for (int c = column; c < column + n; ++c) s.push_back(char(char_at(row, c)));
        return s;
    }
};

TEST_F(TitleScreens, PageTitleShowsTheTitleDateAndTimeInAFrame) {
    begin("");
    show_page_title(1, 3, 1);
    EXPECT_EQ(cells(2, 2, 42), std::string(" ") + kLongTitle);
    EXPECT_EQ(cells(2, 58, 8), "03-04-26");
    EXPECT_EQ(cells(2, 66, 4), " 10:");
    EXPECT_EQ(char_at(1, 1), 0xDA);   // single frame: top left
    EXPECT_EQ(char_at(3, 80), 0xD9);  // bottom right
    EXPECT_EQ(char_at(2, 1), 0xB3);
    EXPECT_EQ(char_at(2, 80), 0xB3);
}

TEST_F(TitleScreens, PageTitleUsesTheStoredLengthAndTheDateFlags) {
    begin("");
    session_block().long_title_length = 6;
    session_block().date_time_flags = 1;  // no date
    show_page_title(4, 3, 2);
    EXPECT_EQ(cells(5, 3, 55), std::string("QRX/3:") + std::string(49, ' '));
    EXPECT_EQ(char_at(5, 58), ' ');      // the date left out
    EXPECT_EQ(char_at(5, 67), '1');      // the time is there
    EXPECT_EQ(char_at(4, 1), 0xC9);      // double frame
}

TEST_F(TitleScreens, FileHeaderIsEditedUnderTheFileName) {
    begin("<Home>Run 7: <Enter>");  // Home keeps the proposal; typed in front of it
    paint_background();
    auto before = screen_now();
    const std::string in = header("pilot plant");
    char out[kHeaderLength];
    std::memset(out, '#', sizeof out);
    char name[40];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "PLANT.QRX", 9);
    EXPECT_EQ(edit_file_header(10, in.data(), out, name), 0);
    EXPECT_EQ(std::string(out, kHeaderLength), header("Run 7: pilot plant"));
    auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0][9].substr(3, 32), " Enter file header for PLANT.QRX");
    EXPECT_NE(screens[0][10].find("pilot plant"), std::string::npos);
    EXPECT_EQ(screen_now(), before);  // the box is closed again
}

TEST_F(TitleScreens, BlankNameTitlesTheBoxForTheJobHeader) {
    begin("<Enter>");
    const std::string in = header("job");
    char out[kHeaderLength];
    EXPECT_EQ(edit_file_header(20, in.data(), out, nullptr), 0);
    auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0][19].find(" Enter job header"), 3u);
    EXPECT_EQ(screens[0][19].find("for"), std::string::npos);
}

TEST_F(TitleScreens, EscLeavesTheHeaderOutAsItWas) {
    begin("changed<Esc>");
    const std::string in = header("kept");
    char out[kHeaderLength];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(edit_file_header(10, in.data(), out, nullptr), 1);
    EXPECT_EQ(std::string(out, kHeaderLength), std::string(kHeaderLength, '#'));
}

TEST_F(TitleScreens, AllEightyCharactersSurviveTheEditAndShowInTheBox) {
    begin("<Enter>");
    std::string in(80, 'a');
    in[78] = 'Y';
    in[79] = 'Z';
    char out[80];
    EXPECT_EQ(edit_file_header(10, in.data(), out, nullptr), 0);
    EXPECT_EQ(std::string(out, 80), in);
    // 78 columns on the first line, the last two characters and the end marker below.
    auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0][10].substr(3, 78), std::string(78, 'a'));
    EXPECT_EQ(screens[0][11].substr(3, 2), "YZ");
}

TEST_F(TitleScreens, TheEightiethCharacterCanBeTyped) {
    begin("<End>!<Enter>");
    std::string in(79, 'b');
    in += ' ';
    char out[80];
    EXPECT_EQ(edit_file_header(10, in.data(), out, nullptr), 0);
    EXPECT_EQ(std::string(out, 80), std::string(79, 'b') + "!");
}

}  // namespace
