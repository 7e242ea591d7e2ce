// The condition editor and the F8 selection screen driven by key scripts: a condition typed,
// compiled, saved and loaded back; the editor's errors and help; the silent compile.
#include "modlib/ui/dialogs/selection_screen.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/modlib/ui/screen/screen_support.h"
#include "modlib/ui/dialogs/aux_file_dialogs.h"
#include "modlib/core/data/aux_files.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/core/dos/units.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/text_screen.h"

namespace {

using namespace modlib;
using screen_test::expect_screen;

class SelectionScreen : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
        clear_screen_and_windows();
        session_key_word() = 0;
        entry_field_state() = EntryFieldState{};
        std::memset(global_file_name(), ' ', kGlobalNameLength);
        auto& s = session_block();
        s.selection_on = 0;
        s.second_file_status = 2;
        s.data_file_status = 3;
        s.variable_count = 12;
        s.case_count = 40;
        s.data_unit = 3;
        std::memset(s.data_file_name, ' ', 40);
        std::memcpy(s.data_file_name, "SURVEY.QRX", 10);
        std::memset(s.second_file_name, ' ', 40);
        std::memset(s.job_header, ' ', kJobHeaderLength);
        std::memcpy(s.job_header, "Survey of 1994", 14);
        weight_state().on = 0;
        file_layout() = FileLayout{};
        file_layout().value_size = 4;
        auto& sc = selection_condition();
        sc = SelectionCondition{};
        std::memset(sc.text, ' ', sizeof sc.text);
        sc.next_constant_code = 1001;
        sc.next_code_index = 1;
        for (int k = 1; k <= 12; ++k) {
            std::string n = "Q" + std::to_string(k);
            n.resize(8, ' ');
            std::memcpy(names_ + 8 * (k - 1), n.data(), 8);
        }
    }
    void TearDown() override { close_all_units(); }
    std::vector<int16_t> codes() const {
        const auto& sc = selection_condition();
        std::vector<int16_t> c(size_t(std::max(sc.next_code_index - 1, 0)));
        std::memcpy(c.data(), reinterpret_cast<const uint8_t*>(&sc) + offsetof(SelectionCondition, codes),
                    c.size() * 2);
        return c;
    }
    std::string text() const {
        std::string t(selection_condition().text, kSelectionTextLength);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
    char names_[12 * 8];
};

TEST_F(SelectionScreen, TheEditorOpensWithTheFirstHelpLine) {
    begin("<Esc>");
    compile_selection(12, names_);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "selection_editor.txt");
    EXPECT_EQ(selection_condition().modified, 0);
    EXPECT_EQ(selection_condition().next_code_index, 1);
}

TEST_F(SelectionScreen, AnErrorIsShownWithTheCursorAtTheFailingToken) {
    // "V1=<2": the "<" stands where an operand is expected; the cursor goes one left of it,
    // onto the "=", which is moved behind the "<".
    begin("V1=<<2<Enter><Del><Right>=<Enter>y");
    compile_selection(12, names_);
    auto screens = dumped();
    // Keys: 5 characters, Enter; the screen before Del shows the error.
    ASSERT_GE(screens.size(), 7u);
    EXPECT_EQ(screens[6][24], " Variable or constant expected   " + std::string(13, ' ') +
                                  "edit logical expression or ESCape");
    EXPECT_EQ(text(), "V1<=2");
    EXPECT_EQ(codes(), (std::vector<int16_t>{1, 1001, -5}));
    EXPECT_EQ(selection_condition().modified, 1);
}

TEST_F(SelectionScreen, HelpLinesCycleAndF8TogglesTheMode) {
    begin("<F1><F9><F8><Esc>");
    compile_selection(12, names_);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[1][24],
              "Example 1: V1=0 OR V1=1     Example 2: (V1=0 OR V2='Yes') AND V12=V1   [F1-more]");
    EXPECT_EQ(screens[2][24].substr(0, 68),
              "Variables are denoted by their number, preceded with letter V (or v)");
    EXPECT_NE(screens[3][20].find(" INCLUDE if: "), std::string::npos);
    EXPECT_NE(screens[2][20].find(" exclude IF: "), std::string::npos);
}

TEST_F(SelectionScreen, NoAnswerGoesBackToTheEditor) {
    begin("V0>100<Enter>n<C-BS>V1=1<Enter><Enter>");
    compile_selection(12, names_);
    EXPECT_EQ(text(), "V1=1");
    EXPECT_EQ(codes(), (std::vector<int16_t>{1, 1001, -1}));
}

TEST_F(SelectionScreen, ATypedConditionIsSavedAndLoadedBack) {
    // Menu: Enter takes Edit. Editor: the condition, Enter, y. Then the save: the proposed
    // name SURVEY.s and the file's own header, typed (the SAVED message goes to the null
    // user port). Then the load of the proposed name.
    begin("<Enter>v1=0 or V1=1<Enter>y<Enter>Ages 20 to 30<Enter><Enter>");
    uint8_t changed = 0, ask = 0;
    case_selection_screen(20, names_, changed, ask);
    auto& s = session_block();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ask, 1);
    EXPECT_EQ(s.selection_on, 1);
    EXPECT_EQ(s.second_file_status, 3);
    const std::vector<int16_t> expected = {1, 1001, -1, 1, 1002, -1, -9};
    ASSERT_EQ(codes(), expected);

    std::memset(s.selection_file_header, ' ', sizeof s.selection_file_header);
    save_aux_file(kAuxUnit, kAuxSelection);
    ASSERT_TRUE(std::filesystem::exists(path("SURVEY.s")));
    EXPECT_EQ(std::string(s.job_header, 15), "Survey of 1994 ");  // not the file's header
    EXPECT_EQ(selection_condition().modified, 0);

    auto& sc = selection_condition();
    const SelectionCondition saved = sc;
    sc = SelectionCondition{};
    char name[40], header[80];
    ASSERT_EQ(open_aux_file(0, kAuxUnit, 20, kAuxSelection, name, header), 0);
    EXPECT_EQ(std::string(name, 8), "SURVEY.s");
    EXPECT_EQ(std::string(header, 14), "Ages 20 to 30 ");
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(std::memcmp(sc.constants, saved.constants, 8), 0);
    EXPECT_EQ(text(), "v1=0 or V1=1");
    EXPECT_EQ(sc.modified, 0);
    EXPECT_EQ(std::string(s.second_file_name, 8), "SURVEY.s");
    // The header line of the loaded file.
    EXPECT_EQ(screen_test::row_text(19).substr(0, 25), "header of \"SELECT\" file: ");
    EXPECT_EQ(screen_test::row_text(20), "Ages 20 to 30");
}

TEST_F(SelectionScreen, EscOnTheLoadPromptBlanksTheName) {
    begin("<Esc>");
    char name[40], header[80];
    std::memset(name, 'x', 40);
    EXPECT_EQ(open_aux_file(0, kAuxUnit, 20, kAuxSelection, name, header), 1);
    EXPECT_EQ(std::string(name, 40), std::string(40, ' '));
}

TEST_F(SelectionScreen, AMissingFileReportsTheOpen) {
    begin("<C-BS>NONE.S<Enter>");
    char name[40], header[80];
    EXPECT_EQ(open_aux_file(0, kAuxUnit, 20, kAuxSelection, name, header), 2);
}

TEST_F(SelectionScreen, F8SwitchesASelectionInForceOff) {
    begin("");
    auto& s = session_block();
    s.second_file_status = 3;
    s.selection_on = 1;
    uint8_t changed = 0, ask = 0;
    case_selection_screen(20, names_, changed, ask);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ask, 0);
    EXPECT_EQ(s.second_file_status, 2);
    EXPECT_EQ(s.selection_on, 0);
}

TEST_F(SelectionScreen, EscAtTheMenuLeavesSelectionOff) {
    begin("<Esc>");
    uint8_t changed = 0, ask = 0;
    case_selection_screen(20, names_, changed, ask);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][19], " CASE SELECTION:  e - enter Edit    l - Load from a file");
    EXPECT_EQ(session_block().second_file_status, 2);
    EXPECT_EQ(session_block().selection_on, 0);
}

TEST_F(SelectionScreen, AQuestionMarkInTheLastPlaceCompilesWithoutTheEditor) {
    begin("<Enter>");
    auto& sc = selection_condition();
    std::memcpy(sc.text, "V2>3", 4);
    sc.text[kSelectionTextLength - 1] = '?';
    uint8_t changed = 0, ask = 0;
    case_selection_screen(20, names_, changed, ask);
    EXPECT_EQ(codes(), (std::vector<int16_t>{2, 1001, -3}));
    EXPECT_EQ(session_block().selection_on, 1);
    EXPECT_EQ(text(), "V2>3");
}

}  // namespace
