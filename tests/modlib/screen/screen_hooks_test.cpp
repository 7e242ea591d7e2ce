// The lower layers' hooks answered by the screen once install_screen_services has run: the
// message wait, the whole-screen save, the window with a text, the CGI prompt, playback,
// the cursor, the sheet's field editor and the file dialogs' viewer and job header.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "host/environment.h"
#include "host/video.h"
#include "modlib/dos/library_hooks.h"
#include "modlib/output/scroll_sheet.h"
#include "modlib/screen/file_dialogs.h"
#include "modlib/screen/key_reader.h"
#include "modlib/screen/screen_services.h"
#include "modlib/screen/view_file.h"
#include "modlib/session/session_block.h"
#include "screen_support.h"

namespace {

using namespace modlib;
using screen_test::screen_now;

class ScreenHooks : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        clear_screen_and_windows();
        macro_state() = MacroState{};
        install_screen_services();
    }
    bool some_screen_shows(const std::string& text) const {
        for (const auto& screen : dumped())
            for (const auto& row : screen)
                if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ScreenHooks, MessageWaitShowsTheTextAndTakesAKey) {
    begin("x");
    paint_background();
    auto before = screen_now();
    hooked_show_message_wait(" Selection file saved");
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][24].rfind(" Selection file saved  Press any key...", 0), 0u);
    EXPECT_EQ(screen_now(), before);  // the message line is given back
}

TEST_F(ScreenHooks, CountedMessageWaitShowsOnlyItsLength) {
    begin("x");
    hooked_show_message_and_wait(" Done and more", 5);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][24].rfind(" Done  Press any key...", 0), 0u);
}

TEST_F(ScreenHooks, WholeScreenIsSavedAndRestored) {
    begin("");
    paint_background();
    auto before = screen_now();
    hooked_save_screen();
    clear_to_bottom(1);
    hooked_show_window_text(15, 20, 22, 3, 5, 1, 16, 21, " Loading drivers ");
    auto shown = screen_now();
    EXPECT_NE(shown[15].find(" Loading drivers "), std::string::npos);
    EXPECT_EQ(screen_test::attr_at(16, 21), colour_attribute(5));
    EXPECT_EQ(current_attribute(), colour_attribute(1));  // back to the normal colour
    hooked_restore_screen();
    EXPECT_EQ(screen_now(), before);
}

struct CgiCase {
    const char* keys;
    int result;
    const char* text;
};

TEST_F(ScreenHooks, CgiPathIsAskedInABox) {
    const CgiCase cases[] = {
        {"c:\\gss\\drivers<Enter>", 0, "c:\\gss\\drivers"},
        {"  /opt/cgi  <Enter>", 0, "/opt/cgi"},
        {"abc<Esc>", -1, ""},
        {"<Enter>", -1, ""},
    };
    std::string keys;
    for (const auto& c : cases) keys += c.keys;
    begin(keys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        char text[41];
        std::memset(text, 'z', sizeof text);
        EXPECT_EQ(hooked_ask_cgi_path(text), c.result);
        if (c.result == 0) {
            EXPECT_STREQ(text, c.text);
        }
        EXPECT_EQ(window_depth(), 1);
    }
    EXPECT_TRUE(some_screen_shows(" Enter path to CGI.CFG: "));
}

TEST_F(ScreenHooks, PlaybackAndCursorComeFromTheScreenLayer) {
    begin("");
    EXPECT_EQ(hooked_keys_playing_back(), 0);
    macro_state().playing = 1;
    EXPECT_EQ(hooked_keys_playing_back(), 1);
    hooked_set_hardware_cursor(3, 7);  // row, column
    int column = 0, row = 0;
    host::video_get_cursor(column, row);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 2);
}

TEST_F(ScreenHooks, SheetCellEditorIsTheEntryFieldEditor) {
    begin("ab<Enter>" "xy<Esc>");
    char cell[6];
    std::memcpy(cell, "old 12", 6);
    auto edit = sheet_services().edit_text_field;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit(5, 10, cell, 6), 13);
    EXPECT_EQ(std::string(cell, 6), "ab    ");  // the first key replaces the text
    EXPECT_EQ(edit(5, 10, cell, 6), 27);
    EXPECT_EQ(std::string(cell, 6), "ab    ");  // Esc keeps it
}

TEST_F(ScreenHooks, SheetCellEditorKeepsEveryCharacterOnInsert) {
    begin("<End>Z<Enter>");
    char cell[4];
    std::memcpy(cell, "abc ", 4);
    EXPECT_EQ(sheet_services().edit_text_field(5, 10, cell, 4), 13);
    EXPECT_EQ(std::string(cell, 4), "abcZ");
}

struct ViewerCase {
    const char* name;
    const char* viewer;
};

TEST(ViewFile, ViewerFollowsTheExtension) {
    const ViewerCase cases[] = {
        {"plant.qrx", "QRX_QDAT.EXE"},  {"C:\\DATA\\PLANT.QRX", "QRX_QDAT.EXE"},
        {"cond.Sel", "QRX_SV.EXE"},     {"report.txt", "QRX_TV.EXE"},
        {"README", "QRX_TV.EXE"},       {"dir.qrx\\notes", "QRX_TV.EXE"},
        {"plant.qrxa", "QRX_TV.EXE"},
    };
    for (const auto& c : cases) {
        char name[41];
        std::memset(name, ' ', sizeof name);
        std::memcpy(name, c.name, std::strlen(c.name));
        EXPECT_STREQ(viewer_for(name), c.viewer) << c.name;
    }
}

TEST_F(ScreenHooks, ViewerRunsOnTheFileWithTheScreenKept) {
    begin("");
    // A stand-in viewer that notes the argument it was given.
    const std::string viewer = path("qrx_tv");
    testing_support::write_file(viewer, "#!/bin/sh\nprintf '%s' \"$1\" > '" + path("seen") + "'\n");
    ASSERT_EQ(::chmod(viewer.c_str(), 0755), 0);
    host::env_set("PATH", folder_.path().c_str());
    paint_background();
    auto before = screen_now();
    char name[41];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "notes.txt", 9);
    auto view = file_dialog_services().view_file;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view(name), 0);
    EXPECT_EQ(testing_support::read_file(path("seen")), "notes.txt");
    EXPECT_EQ(screen_now(), before);
    std::memcpy(name, "notes.sel", 9);  // its viewer is missing here
    EXPECT_NE(view(name), 0);
}

TEST_F(ScreenHooks, JobHeaderOfTheOutputDialogIsEditedInItsBox) {
    begin("Line 3 run<Enter>" "<Esc>");
    auto& b = session_block();
    std::memset(b.job_header, ' ', kJobHeaderLength);
    std::memcpy(b.job_header, "Pilot", 5);
    auto ask = file_dialog_services().ask_job_header;
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask(), 0);
    EXPECT_EQ(std::string(b.job_header, 15), "Line 3 runPilot");  // inserted at the start
    EXPECT_TRUE(some_screen_shows(" Enter job header"));
    EXPECT_EQ(ask(), 1);  // Esc goes back to the file name
    EXPECT_EQ(std::string(b.job_header, 15), "Line 3 runPilot");
}

}  // namespace
