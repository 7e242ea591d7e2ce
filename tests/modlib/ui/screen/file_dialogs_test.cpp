// The file-name dialogs in a temporary folder: the invalid-name message, the output-file
// dialog with its OVERWRITE question, and the F1 list of matching files.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/environment.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/memory_pool.h"
#include "modlib/core/dos/units.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;
using screen_test::expect_screen;
using screen_test::screen_now;

constexpr char kPrompt[] = " Name of the list file ";  // 23 characters

class FileDialog : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        clear_screen_and_windows();
        entry_field_state() = EntryFieldState{};
        std::memset(global_file_name(), ' ', kGlobalNameLength);
        set_data_file_name("data.qrx");
        std::memset(session_records().data_directory, ' ', sizeof session_records().data_directory);
    }
    static void set_data_file_name(const std::string& name) {
        std::memset(session_block().data_file_name, ' ', kFileNameLength);
        std::memcpy(session_block().data_file_name, name.data(), name.size());
    }
    void touch(const std::string& name) { testing_support::write_file(path(name), "x"); }
    static std::string trimmed(const char* text, int length) {
        std::string s(text, size_t(length));
        size_t end = s.find_last_not_of(' ');
        return end == std::string::npos ? "" : s.substr(0, end + 1);
    }
    // A 41-position file-name field attached to the entry-field state.
    void attach_field(const std::string& text) {
        std::memset(field_, ' ', sizeof field_);
        std::memcpy(field_, text.data(), text.size());
        field_[40] = kFieldMarker;
        entry_field_state().field_text = field_;
        entry_field_state().field_capacity = 41;
        entry_field_state().global_name_link = 1;
    }
    std::string field() const { return trimmed(field_, 40); }
    // The file's name, and the job header or (with `own_header`) that header.
    int output_file(char extension, char* own_header = nullptr) {
        std::memset(name_, ' ', sizeof name_);
        OutputFileRequest request;
        request.extension_letter = extension;
        request.prompt = kPrompt;
        request.prompt_length = 23;
        request.unit = 6;
        request.header = own_header ? own_header : session_block().job_header;
        request.header_of_file = own_header != nullptr;
        return enter_output_file(name_, request);
    }
    std::string name() const { return trimmed(name_, 40); }

    char field_[41];
    char name_[41];
};

TEST_F(FileDialog, ValidNameIsNormalizedAndInvalidOneReported) {
    begin("x");
    char name[41];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "  data", 6);
    EXPECT_EQ(report_invalid_file_name(name), 0);
    EXPECT_EQ(trimmed(name, 40), "data.QRX");
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "~bad", 4);
    EXPECT_EQ(report_invalid_file_name(name), 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][24].substr(0, 25), " invalid file name:  ~bad");
}

TEST_F(FileDialog, OutputFileStartsFromTheDataFileWithTheExtensionLetter) {
    begin("<Enter><Enter>");  // the name, then the job header
    auto before = screen_now();
    EXPECT_EQ(output_file('L'), 0);
    EXPECT_EQ(name(), "data.L");
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 2u);
    expect_screen(screens[0], "output_file_dialog.txt");
    EXPECT_EQ(screen_now(), before);
    EXPECT_EQ(unit_table().handle[5], -1);  // the unit is left closed
    EXPECT_EQ(entry_field_state().global_name_link, 0);
}

TEST_F(FileDialog, BlankExtensionLetterKeepsTheDataFileName) {
    begin("<Enter><Enter>");
    EXPECT_EQ(output_file(' '), 0);
    EXPECT_EQ(name(), "data.qrx");
}

TEST_F(FileDialog, JobHeaderIsEditedInItsBoxAfterTheName) {
    begin("<Enter>Line 3 run<Enter>");
    auto& b = session_block();
    std::memset(b.job_header, ' ', kJobHeaderLength);
    std::memcpy(b.job_header, "Pilot", 5);
    EXPECT_EQ(output_file('L'), 0);
    EXPECT_EQ(std::string(b.job_header, 15), "Line 3 run     ");  // typed over the proposal
}

TEST_F(FileDialog, FileHeaderIsEditedInPlaceOfTheJobHeader) {
    begin("<Enter><Home>New <Enter>");  // Home keeps the proposal for editing
    auto& b = session_block();
    std::memset(b.job_header, ' ', kJobHeaderLength);
    std::memcpy(b.job_header, "Pilot", 5);
    char header[80];
    std::memset(header, ' ', sizeof header);
    std::memcpy(header, "Design", 6);
    std::memset(name_, ' ', sizeof name_);
    EXPECT_EQ(output_file('L', header), 0);
    EXPECT_EQ(std::string(header, 10), "New Design");
    EXPECT_EQ(name(), "data.L");
    EXPECT_EQ(std::string(b.job_header, 6), "Pilot ");  // untouched
    auto screens = dumped();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens.back()[20].find("Enter file header for data.L"), std::string::npos)
        << screens.back()[20];
}

TEST_F(FileDialog, AGivenStartNameTakesThePlaceOfTheDataFileName) {
    begin("<Enter><Enter>");
    char start[40];
    std::memset(start, ' ', sizeof start);
    std::memcpy(start, "DESIGN.QRX", 10);
    std::memset(name_, ' ', sizeof name_);
    OutputFileRequest request;
    request.prompt = kPrompt;
    request.prompt_length = 23;
    request.unit = 6;
    request.header = session_block().job_header;
    request.start_name = start;
    EXPECT_EQ(enter_output_file(name_, request), 0);
    EXPECT_EQ(name(), "DESIGN.QRX");
}

TEST_F(FileDialog, ExistingFileNeedsAYes) {
    begin("<Enter><Enter>n<Esc><Enter><Enter>y");
    touch("data.L");
    EXPECT_EQ(output_file('L'), 1);  // no, then Esc in the repeated dialog
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_NE(screens[2][20].find("data.L OVERWRITE? (Y/N)"), std::string::npos);
    EXPECT_EQ(output_file('L'), 0);
    EXPECT_EQ(name(), "data.L");
    EXPECT_EQ(testing_support::read_file(path("data.L")), "x");  // asked, not touched
}

TEST_F(FileDialog, InvalidTypedNameIsReportedAndAskedAgain) {
    begin("~x<Enter>k<Esc>");
    EXPECT_EQ(output_file('L'), 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[3][24].substr(0, 23), " invalid file name:  ~x");
    EXPECT_NE(screens[4][20].find("~x"), std::string::npos);  // the typed name stays
}

TEST_F(FileDialog, GoingBackFromTheJobHeaderAsksForTheNameAgain) {
    // Esc in the job header goes back to the name, which starts again from the data file's.
    begin("other<Enter><Esc><Enter><Enter>");
    EXPECT_EQ(output_file('L'), 0);
    int header_boxes = 0;
    for (const auto& screen : dumped())
        for (const auto& row : screen)
            if (row.find(" Enter job header") != std::string::npos) {
                ++header_boxes;
                break;
            }
    EXPECT_EQ(header_boxes, 2);
    EXPECT_EQ(name(), "data.L");
}

class FileList : public FileDialog {
protected:
    void files() {
        // Left out of every list: a name longer than an entry, one with a blank, one with "~".
        for (const char* n : {"Gamma.QRX", "alpha.qrx", "beta.qrx", "a_very_long_name.qrx",
                              "my plant.qrx", "old~1.qrx", "notes.txt"})
            touch(n);
    }
};

TEST_F(FileList, ListsMatchingFilesSortedAndLoadsTheChosenOne) {
    begin("<Enter>");
    files();
    attach_field("*.qrx");
    auto before = screen_now();
    EXPECT_EQ(expand_global_file_name(), kExpandLoaded);
    EXPECT_EQ(field(), "Gamma.QRX");
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "file_list_three.txt");
    EXPECT_EQ(screen_now(), before);
    EXPECT_EQ(window_depth(), 1);
}

TEST_F(FileList, TypedNameListsItsExtensionAndKeepsTheDirectory) {
    begin("<Right><Enter><Right><Right><Enter>");
    std::filesystem::create_directory(path("sub"));
    for (const char* n : {"sub/one.dat", "sub/two.dat", "sub/three.qrx"}) touch(n);
    files();
    attach_field("x.qrx");
    EXPECT_EQ(expand_global_file_name(), kExpandLoaded);
    EXPECT_EQ(field(), "alpha.qrx");
    attach_field("sub\\x.dat");
    EXPECT_EQ(expand_global_file_name(), kExpandLoaded);
    EXPECT_EQ(field(), "sub\\two.dat");  // one.dat, two.dat: Right twice stays on the last
}

TEST_F(FileList, NearlyEmptyFieldListsTheDataDirectory) {
    begin("<Enter>");
    std::filesystem::create_directory(path("data"));
    touch("data/only.qrx");
    std::memcpy(session_records().data_directory, "data\\", 5);
    attach_field("*");
    EXPECT_EQ(expand_global_file_name(), kExpandLoaded);
    EXPECT_EQ(field(), "data\\only.qrx");  // the directory the list came from
}

TEST_F(FileList, FreesItsOwnPoolBlockOnly) {
    begin("<Esc>");
    files();
    uint32_t first = 0, second = 0;
    ASSERT_EQ(alloc_pool_block(100, first), 0);
    ASSERT_EQ(alloc_pool_block(100, second), 0);
    free_pool_blocks(0);
    ASSERT_EQ(alloc_pool_block(100, first), 0);
    ASSERT_EQ(alloc_pool_block(100, second), 0);
    // A gap in slot 1: the list takes it, the block in slot 2 must survive.
    memory_pool().block_slots[0] = 0;
    attach_field("*.qrx");
    EXPECT_EQ(expand_global_file_name(), kExpandFakeKey);
    EXPECT_EQ(memory_pool().block_slots[0], 0);
    EXPECT_EQ(memory_pool().block_slots[1], int32_t(second));
}

TEST_F(FileList, NameWithoutDotGetsOne) {
    begin("<Enter>");
    touch("readme");
    attach_field("read*");
    EXPECT_EQ(expand_global_file_name(), kExpandLoaded);
    EXPECT_EQ(field(), "readme.");
}

TEST_F(FileList, SpaceViewsTheFileAndTheListStays) {
    begin("<Right> <Esc>");
    files();
    // The package's viewer of data files stands in the stub folder, the package's folder here.
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    host::env_set("QRX_PROGRAM_DIR", stubs.c_str());
    host::env_set("QRX_STUB_LOG", path("log").c_str());
    attach_field("*.qrx");
    EXPECT_EQ(expand_global_file_name(), kExpandFakeKey);
    EXPECT_EQ(testing_support::read_file(path("log")), "qrx_qdat alpha.qrx\n");
    EXPECT_EQ(field(), "*.qrx");
}

TEST_F(FileList, MissingViewerIsReported) {
    begin(" x<Esc>");
    files();
    attach_field("*.qrx");
    EXPECT_EQ(expand_global_file_name(), kExpandFakeKey);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[1][24].substr(0, 29), " QRX: VIEWER cannot be loaded");
}

TEST_F(FileList, WithoutAFieldEnterJustReturns) {
    begin("<Enter>");
    files();
    std::memcpy(session_records().data_directory, "*.qrx", 5);
    EXPECT_EQ(expand_global_file_name(), kExpandReadKey);
}

TEST_F(FileList, NothingToListGivesAMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"*.zzz", " No specified files or invalid path"},
        {"nowhere\\*.qrx", " No specified files or invalid path"},
        {"1:*.qrx", " Wrong disk specification or invalid path"},
        {"a_very*.qrx", " The matching files have no names that can be typed here"},
        {"my*.qrx", " The matching files have no names that can be typed here"},
    };
    begin("abcde");
    files();
    for (const auto& c : cases) {
        attach_field(c.text);
        auto before = screen_now();
        EXPECT_EQ(expand_global_file_name(), kExpandFakeKey) << c.text;
        EXPECT_EQ(dumped().back()[24].substr(0, std::strlen(c.message)), c.message) << c.text;
        EXPECT_EQ(screen_now(), before) << c.text;
        EXPECT_EQ(window_depth(), 1) << c.text;
        EXPECT_EQ(field(), c.text);
    }
    EXPECT_EQ(screen_test::beeps_in(dump()), 5);
}

TEST_F(FileList, MoreFilesThanTheListHoldsShowsTheFirstAndSaysSo) {
    begin("<End><Enter>");
    for (int i = 0; i < 700; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "f%03d.qrx", i);
        touch(n);
    }
    attach_field("*.qrx");
    EXPECT_EQ(expand_global_file_name(), kExpandLoaded);
    EXPECT_EQ(field(), "f665.qrx");
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 2u);
    // A full-height window; the note on its last row.
    EXPECT_NE(screens[0][24].find(" more files than the list holds: 666 shown "), std::string::npos);
    EXPECT_NE(screens[0][1].find("f000.qrx"), std::string::npos);
    EXPECT_NE(screens[1][23].find("f665.qrx"), std::string::npos);
}

TEST_F(FileList, EnterInAFileNameFieldWithWildcardsRunsTheList) {
    begin("<Enter><Right><Enter>");
    files();
    char text[41];
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, "*.qrx", 5);
    text[40] = kFieldMarker;
    entry_field_state().global_name_link = 1;
    int first = 0, exit = 0;
    int16_t cursor = 1, end = 1;
    EXPECT_EQ(edit_text_field(first, exit, 5, 10, text, 41, 41, cursor, end), 13);
    EXPECT_EQ(trimmed(text, 40), "alpha.qrx");
    EXPECT_EQ(end, 10);
}

TEST_F(FileList, EscFromTheListKeepsEditing) {
    begin("<Enter><Esc><Tab>");
    files();
    char text[41];
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, "*.qrx", 5);
    text[40] = kFieldMarker;
    entry_field_state().global_name_link = 1;
    int first = 0, exit = 0;
    int16_t cursor = 1, end = 1;
    EXPECT_EQ(edit_text_field(first, exit, 5, 10, text, 41, 41, cursor, end), 9);
    EXPECT_EQ(trimmed(text, 40), "*.qrx");
}

}  // namespace
