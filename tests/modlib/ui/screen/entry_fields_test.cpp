// The line editor, the text prompt and the text box, driven by key scripts.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/key_words.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/dialogs/title_screens.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/text_screen.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::char_at;
using screen_test::screen_now;

class EntryField : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        clear_screen_and_windows();
        entry_field_state() = EntryFieldState{};
        std::memset(global_file_name(), ' ', kGlobalNameLength);
    }
    // Edits `initial` in a field of the capacity at (5, 10); the text comes back.
    std::string edit(const std::string& initial, int capacity, int first_key = -1,
                     int16_t cursor = 1) {
        text_.assign(size_t(capacity), ' ');
        std::memcpy(text_.data(), initial.data(), std::min(initial.size(), text_.size()));
        text_[size_t(capacity - 1)] = kFieldMarker;
        cursor_ = cursor;
        end_ = 1;
        exit_ = -1;
        int result = edit_text_field(first_key, exit_, 5, 10, text_.data(), capacity, capacity,
                                     cursor_, end_);
        EXPECT_EQ(result, exit_);
        std::string s(text_.data(), size_t(capacity - 1));
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    std::string text_;
    int16_t cursor_ = 1, end_ = 1;
    int exit_ = -1;
};

TEST_F(EntryField, FirstKeyTypedReplacesTheText) {
    begin("X<Enter>");
    EXPECT_EQ(edit("hello", 11), "X");
    EXPECT_EQ(exit_, 13);
    EXPECT_EQ(end_, 2);
    EXPECT_EQ(screen_now()[4], std::string(9, ' ') + "X         \u25c4");
}

TEST_F(EntryField, EditingKeys) {
    struct Case {
        const char* keys;
        const char* initial;
        const char* result;
        int exit;
    };
    const Case cases[] = {
        {"<Right>X<Enter>", "hello", "hXello", 13},
        {"<End>!<Enter>", "hello", "hello!", 13},
        {"<End><BS><Home><Del><Enter>", "hello", "ell", 13},
        {"<End><Left><Left><BS><Enter>", "hello", "helo", 13},
        {"<Right><Right><Right><Right><Right><Right><Right>x<Enter>", "ab", "abx", 13},
        {"<Del><Del><Del>X<Enter>", "hello", "Xlo", 13},  // a key other than typing first keeps the text
        {"<Right>zz<Esc>", "hello", "hello", 27},
        {"<C-BS>new<Tab>", "hello", "new", 9},
        {"a<C-Enter>", "", "a", kExitCtrlEnter},
        {"<F5>", "hello", "hello", 256 * host::kScanF5},
        {"<Up>", "hello", "hello", 13},
    };
    std::string keys;
    for (const auto& c : cases) keys += c.keys;
    begin(keys);
    for (const auto& c : cases) {
        EXPECT_EQ(edit(c.initial, 11), c.result) << c.keys;
        EXPECT_EQ(exit_, c.exit) << c.keys;
    }
}

TEST_F(EntryField, UpAndDownLeaveTheirScanCodeInTheKeyWord) {
    begin("<Up><Down>");
    edit("abc", 11);
    EXPECT_EQ(exit_, 13);
    EXPECT_EQ(session_key_word(), 72);
    edit("abc", 11);
    EXPECT_EQ(session_key_word(), 80);
}

TEST_F(EntryField, FullFieldLosesItsLastCharacterOnInsert) {
    // Capacity 6: five characters; the sixth position is never typed into.
    begin("<Right>X<Enter><End>Z<Enter>");
    EXPECT_EQ(edit("abcde", 6), "aXbcd");
    EXPECT_EQ(end_, 6);
    EXPECT_EQ(edit("abcde", 6), "abcde");
    EXPECT_EQ(text_[5], kFieldMarker);
}

TEST_F(EntryField, InsToggleEndsTheEditAndOverwriteKeepsTheEnd) {
    begin("<Ins><Right>XY<Enter><Ins><Enter>");
    edit("hello", 11);
    EXPECT_EQ(exit_, kExitIns);
    EXPECT_EQ(entry_field_state().insert_mode, 0);
    EXPECT_EQ(edit("hello", 11, 0), "hXYlo");
    EXPECT_EQ(end_, 6);  // overwriting inside the text does not lengthen it
    edit("hello", 11);
    EXPECT_EQ(entry_field_state().insert_mode, 1);
}

TEST_F(EntryField, OverwriteAtTheEndLengthens) {
    begin("<End>!<Enter>");
    entry_field_state().insert_mode = 0;
    EXPECT_EQ(edit("hello", 11, 0), "hello!");
    EXPECT_EQ(end_, 7);
}

TEST_F(EntryField, DrawsTextInFieldColourAndMarkerInFrameColour) {
    begin("<Enter>");
    edit("abc", 8, 0);
    EXPECT_EQ(char_at(5, 10), 'a');
    EXPECT_EQ(attr_at(5, 10), colour_attribute(kColourField));
    EXPECT_EQ(char_at(5, 17), 0x11);
    EXPECT_EQ(attr_at(5, 17), colour_attribute(kColourFrame));
}

TEST_F(EntryField, FieldOverTwoLines) {
    // Capacity 10 in lines of 5: position 7 is on the second line, second column.
    begin("<End><Enter>");
    text_.assign(10, ' ');
    std::memcpy(text_.data(), "abcdefg", 7);
    text_[9] = kFieldMarker;
    int first = 0, exit = 0;
    int16_t cursor = 1, end = 1;
    edit_text_field(first, exit, 5, 10, text_.data(), 10, 5, cursor, end);
    EXPECT_EQ(screen_now()[4], std::string(9, ' ') + "abcde");
    EXPECT_EQ(screen_now()[5], std::string(9, ' ') + "fg  \u25c4");
    EXPECT_EQ(cursor, 8);
}

TEST_F(EntryField, FileNameFieldStartsFromTheGlobalName) {
    begin("<Tab><Tab><C-BS><Tab>");
    std::memcpy(global_file_name(), "C:\\DATA\\", 8);
    entry_field_state().global_name_link = 1;
    EXPECT_EQ(edit("", 41), "C:\\DATA\\*.qrx");
    EXPECT_EQ(edit("*.dat", 41), "C:\\DATA\\*.dat");
    EXPECT_EQ(edit("other.qrx", 41), "C:\\DATA\\*.qrx");  // Ctrl-Backspace starts again
    // Outside file-name fields the global name plays no part.
    entry_field_state().global_name_link = 0;
}

TEST_F(EntryField, FakeKeyIsIgnored) {
    begin("\u00a0a<Enter>");  // the fake key FFh
    EXPECT_EQ(edit("", 11), "a");
}

TEST_F(EntryField, CursorShapesFollowTheInsertMode) {
    begin("");
    struct Case {
        int kind;
        int rows;
        int start, end;
    };
    const Case cases[] = {{1, 25, 6, 7}, {2, 25, 3, 7}, {1, 50, 4, 4}, {2, 50, 1, 5}};
    for (const auto& c : cases) {
        session_block().screen_rows = uint8_t(c.rows);
        set_cursor_kind(c.kind);
        int column = 0, row = 0, s = 0, e = 0;
        get_cursor_state(column, row, s, e);
        EXPECT_EQ(s, c.start) << c.kind << " " << c.rows;
        EXPECT_EQ(e, c.end) << c.kind << " " << c.rows;
    }
    session_block().screen_rows = 25;
}

TEST_F(EntryField, PromptShowsLabelHintAndLegendAndClearsThem) {
    begin("ab<Ins>c<Enter>");
    char text[21];
    std::memset(text, 'z', sizeof text);
    int16_t cursor = 1, end = 1;
    entry_field_state().global_name_link = 1;
    std::memset(global_file_name(), ' ', kGlobalNameLength);
    int r = prompt_text_entry({8, 1, 20, 21, 5, "Title", 5, 10, 5, "a hint", 6, 12, 5}, text,
                              cursor, end);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(std::string(text, 20), std::string("abc") + std::string(17, ' '));
    EXPECT_EQ(entry_field_state().insert_mode, 0);  // Ins went on with the other mode
    EXPECT_EQ(entry_field_state().global_name_link, 0);
    auto screens = dumped();
    ASSERT_GE(screens.size(), 1u);
    // A file-name field with a blank global name starts with the pattern alone.
    EXPECT_EQ(screens[0][7], "    Title: *.qrx" + std::string(14, ' ') + "\u25c4");
    EXPECT_EQ(screens[0][9], "    a hint");
    EXPECT_EQ(screens[0][11].substr(0, 10), "     \u2190 E");
    // Afterwards the prompt, hint and legend rows are blank again.
    auto after = screen_now();
    EXPECT_EQ(after[7], "");
    EXPECT_EQ(after[9], "");
    EXPECT_EQ(after[11], "");
    entry_field_state().insert_mode = 1;
}

TEST_F(EntryField, PromptEscGivesOne) {
    begin("xy<Esc>");
    char text[11] = "old       ";
    int16_t cursor = 1, end = 4;
    EXPECT_EQ(prompt_text_entry({8, 3, 10, 11, 0, nullptr, 0, 0, 0, nullptr, 0, 12, 5}, text,
                                cursor, end),
              1);
    EXPECT_EQ(std::string(text, 3), "old");
}

TEST_F(EntryField, TextBoxTakesOverOnEnterAndRefusesEmptyText) {
    begin("new title<Enter><C-BS><Enter>");
    auto before = screen_now();
    char title[20];
    std::memset(title, ' ', sizeof title);
    std::memcpy(title, "old", 3);
    int16_t cursor = 1;
    EXPECT_EQ(edit_text_in_box(5, 10, cursor, " TITLE ", 7, title, 20), 0);
    EXPECT_EQ(std::string(title, 20), "new title           ");
    auto screens = dumped();
    ASSERT_GE(screens.size(), 1u);
    // Box of 21 + 4 columns, 3 rows, double frame, titled on its top line.
    std::string top = std::string(9, ' ') + "\u2554 TITLE ";
    for (int i = 0; i < 16; ++i) top += "\u2550";
    EXPECT_EQ(screens[0][4], top + "\u2557");
    EXPECT_EQ(screen_now(), before);
    cursor = 1;
    EXPECT_EQ(edit_text_in_box(5, 10, cursor, " TITLE ", 7, title, 20), 1);
    EXPECT_EQ(std::string(title, 9), "new title");  // unchanged
}

TEST_F(EntryField, LongTextBoxUsesTwoLines) {
    begin("<End>!<Enter>");
    std::string text(100, 'a');
    int16_t cursor = 1;
    EXPECT_EQ(edit_text_in_box(5, 10, cursor, "T", 1, text.data(), 100), 0);
    EXPECT_EQ(text, std::string(100, 'a'));  // full: the 101st position is the marker
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 3u);
    // Lines of 51 characters from column 12, on rows 6 and 7; the frame at column 64.
    // (Bytes: nine blanks, the three of the frame character, one blank.)
    EXPECT_EQ(screens[0][5].substr(13), std::string(51, 'a') + " \u2551");
    EXPECT_EQ(screens[0][6].substr(13), std::string(49, 'a') + "\u25c4  \u2551");
}

// Every field that opens with a proposal treats the first keys alike: a character typed
// first replaces the proposal wherever the cursor stands, a cursor key, Backspace, Del or
// Ins first keeps it for editing.
TEST_F(EntryField, EveryProposalIsReplacedByTypingAndKeptByACursorKeyFirst) {
    const std::string proposal = "PILOT PLANT";
    struct Field {
        const char* name;
        // Edits the proposal with the cursor where the field puts it; the text afterwards.
        std::function<std::string()> run;
    };
    auto trimmed = [](const char* text, size_t n) {
        std::string s(text, n);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    };
    auto prompt = [&](bool cursor_at_end) {
        char text[41];
        std::memset(text, ' ', sizeof text);
        std::memcpy(text, proposal.data(), proposal.size());
        int16_t end = int16_t(proposal.size() + 1), cursor = cursor_at_end ? end : int16_t(1);
        prompt_text_entry({8, 3, 40, 41, 0, nullptr, 0, 0, 0, nullptr, 0, 12, 5}, text, cursor, end);
        return trimmed(text, 40);
    };
    const std::vector<Field> fields = {
        {"line editor, cursor at the start", [&] { return edit(proposal, 41); }},
        {"line editor, cursor at the end", [&] { return edit(proposal, 41, -1, 12); }},
        {"text prompt", [&] { return prompt(false); }},
        {"text prompt, cursor left at the end", [&] { return prompt(true); }},
        {"text box", [&] {
             char text[30];
             std::memset(text, ' ', sizeof text);
             std::memcpy(text, proposal.data(), proposal.size());
             int16_t cursor = 1;
             edit_text_in_box(5, 10, cursor, " TITLE ", 7, text, 30);
             return trimmed(text, 30);
         }},
        {"file or job header", [&] {
             char header[80];
             std::memset(header, ' ', sizeof header);
             std::memcpy(header, proposal.data(), proposal.size());
             edit_file_header(10, header, header, nullptr);
             return trimmed(header, 80);
         }},
    };
    struct Keys {
        const char* keys;
        std::string result;
    };
    const Keys inputs[] = {
        {"2**3 TRIAL<Enter>", "2**3 TRIAL"},
        {"<Home>2**3 <Enter>", "2**3 PILOT PLANT"},
        {"<End> 2<Enter>", "PILOT PLANT 2"},
        {"<Home><Right>X<Enter>", "PXILOT PLANT"},
        {"<Home><Del>B<Enter>", "BILOT PLANT"},
        {"<End><BS>X<Enter>", "PILOT PLANX"},
    };
    // One script for all (the headless screen reads it once), the Ins case last.
    std::string keys;
    for (size_t f = 0; f < fields.size(); ++f)
        for (const Keys& k : inputs) keys += k.keys;
    begin(keys + "<Ins>B<Enter><Ins>");
    for (const Field& field : fields)
        for (const Keys& k : inputs) EXPECT_EQ(field.run(), k.result) << field.name << ": " << k.keys;
    // Ins first switches to overwriting and goes on with the proposal where a prompt goes on
    // after it.
    EXPECT_EQ(prompt(false), "BILOT PLANT");
    EXPECT_EQ(entry_field_state().insert_mode, 0);
    edit("", 11);  // Ins again: back to inserting
    EXPECT_EQ(entry_field_state().insert_mode, 1);
}

}  // namespace
