// The graphics menu engine on the display: fields from the markup (width, hot key, links),
// the box cut at the device's edge, moves, key scripts through buttons, text fields, choice
// lists and pull-downs, and the refusals that end the viewer with a menu failure.
#include <gtest/gtest.h>

#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/see/graph_menu.h"
#include "graph/see/viewer.h"
#include "graph/ui/ui_keys.h"
#include "host/environment.h"
#include "tests/graph/draw/draw_support.h"
#include "tests/host/test_files.h"

namespace {

using graph_see::GraphFieldKind;
using graph_see::GraphMenu;
using graph_see::GraphMenuField;

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        host::env_remove("QRX_GFX_RECORD");
        host::env_set("QRX_SCREEN", "headless");
        host::env_set("QRX_KEYS", (folder_.path() + "/keys.txt").c_str());
        host::env_set("QRX_SCREEN_DUMP", (folder_.path() + "/dump.txt").c_str());
        auto& s = draw_test::bare_chart({0, 10, 1}, {0, 80, 10});
        ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    }
    void keys(const std::string& script) {
        testing_support::write_file(folder_.path() + "/keys.txt", script);
    }

    testing_support::TempFolder folder_;
};

GraphMenu buttons(std::vector<std::string> lines, size_t count) {
    GraphMenu m;
    m.lines = std::move(lines);
    m.fields.assign(count, GraphMenuField{});
    return m;
}

// A menu of one text field over `buffer`, shown.
GraphMenu& shown_text_menu(GraphMenu& m, const char* line, char* buffer, int room) {
    m.lines = {line};
    GraphMenuField f;
    f.kind = GraphFieldKind::kText;
    f.buffer = buffer;
    f.room = room;
    m.fields = {f};
    graph_see::open_graph_menu(m, 0, 30000, 0);
    graph_see::show_graph_menu(m);
    return m;
}

TEST_F(Menus, AFieldTakesItsWidthAndHotKeyFromTheMarkup) {
    GraphMenu m = buttons({"^f[Printer ]", "    ^f[    Review/F1    ]", "^c[k]ins^c[t] ^^ ^f[___]"}, 3);
    graph_see::open_graph_menu(m, 1000, 20000, 0);
    ASSERT_EQ(m.fields.size(), 3u);
    EXPECT_EQ(m.fields[0].width, 8);
    EXPECT_EQ(m.fields[0].hot, 'P');
    EXPECT_EQ(m.fields[1].width, 17);
    EXPECT_EQ(m.fields[1].hot, 'R');
    EXPECT_EQ(m.fields[2].hot, 0);  // only blanks
    EXPECT_EQ(graph_see::plain_line(m.lines[2]), "ins ^    ");
    // Frame 51 units: margins 2 * 51 + 51 across and 51 + 68 up; three lines of 1088, the
    // widest 21 characters of 408 (4 blanks and the field of 17).
    EXPECT_EQ(m.x1, 1000);
    EXPECT_EQ(m.y2, 20000);
    EXPECT_EQ(m.y1, 20000 - 2 * 119 - 3 * 1088);
    EXPECT_EQ(m.x2, 1000 + 2 * 153 + 21 * 408);
    // The first field stands on the first line: 20000 - 51 - 34 - 1088; its text starts at
    // x1 + 153 + 51, its box a pixel before it.
    EXPECT_EQ(m.fields[0].y1, 20000 - 51 - 34 - 1088);
    EXPECT_EQ(m.fields[0].x1, 1000 + 204 - 51);
    EXPECT_EQ(m.fields[0].x2, 1000 + 204 + 8 * 408 + 51);
    graph_see::close_graph_menu(m);
}

TEST_F(Menus, UpFromALongerLineGoesToTheLastFieldAbove) {
    GraphMenu m = buttons({"^f[A] ^f[B]", "^f[C] ^f[D] ^f[E]", "^f[F]"}, 6);
    graph_see::open_graph_menu(m, 0, 30000, -1);
    EXPECT_EQ(m.fields[4].up, 1);    // E to B
    EXPECT_EQ(m.fields[3].up, 1);    // D to B
    EXPECT_EQ(m.fields[2].up, 0);    // C to A
    EXPECT_EQ(m.fields[0].down, 2);
    EXPECT_EQ(m.fields[1].down, 3);
    EXPECT_EQ(m.fields[3].down, 5);  // D and E down to F, the shorter line's last field
    EXPECT_EQ(m.fields[4].down, 5);
    EXPECT_EQ(m.fields[0].up, -1);
    EXPECT_EQ(m.fields[5].down, -1);
}

TEST_F(Menus, AMenuBeyondTheRightEdgeIsCutAndAMoveBelowZeroIsRefused) {
    GraphMenu m = buttons({"^f[A very long line of a menu that cannot fit]"}, 1);
    graph_see::open_graph_menu(m, 20000, 10000, 0);
    EXPECT_EQ(m.x2, 32640);
    EXPECT_EQ(graph_see::move_graph_menu(m, 1000, -1), 0);
    EXPECT_EQ(graph_see::move_graph_menu(m, -40000, 10000), 0);
    EXPECT_EQ(m.x1, 20000);
    EXPECT_EQ(graph_see::move_graph_menu(m, 1000, 5000), 1);
    EXPECT_EQ(m.x1, 1000);
    EXPECT_EQ(m.y2, 5000);
    EXPECT_EQ(m.fields[0].x1, 1000 + 204 - 51);
}

TEST_F(Menus, AKeyThatNoFieldTakesLeavesWithMinusTwoAndAHotKeyChooses) {
    keys("xb");
    GraphMenu m = buttons({"^f[Alpha] ^f[Beta]"}, 2);
    graph_see::open_graph_menu(m, 0, 30000, 0);
    graph_see::show_graph_menu(m);
    EXPECT_EQ(graph_see::run_graph_menu_loop(m), -2);
    EXPECT_EQ(graph_see::run_graph_menu_loop(m), 1);
}

TEST_F(Menus, ATextFieldOfThreeTakesTwoCharactersAndTheSecondEnterChooses) {
    keys("123<Enter><Enter>");
    char buffer[4] = {};
    GraphMenu m;
    shown_text_menu(m, "Delete mark no. ^f[___]", buffer, sizeof buffer);
    EXPECT_EQ(graph_see::run_graph_menu_loop(m), 0);
    EXPECT_STREQ(buffer, "12");
}

TEST_F(Menus, TheLineEditorMovesDeletesAndInserts) {
    keys("<End><Left><Left><Del>Z<Home>Y<C-BS>Q<Enter><Enter>");
    char buffer[12] = "abcdef";
    GraphMenu m;
    shown_text_menu(m, "^f[__________]", buffer, sizeof buffer);
    // End starts the editor at the end; two left, delete "e", insert "Z"; Home, "Y"; then
    // Ctrl-Backspace clears all and "Q" is left.
    EXPECT_EQ(graph_see::run_graph_menu_loop(m), 0);
    EXPECT_STREQ(buffer, "Q");
}

TEST_F(Menus, AChoiceListStepsRoundItsTexts) {
    keys("<BS><Enter> <Enter>");
    const char* const choices[] = {"Save", "Load", "Merge", nullptr};
    int16_t index = 0;
    GraphMenu m;
    m.lines = {"^f[_____]"};
    GraphMenuField f;
    f.kind = GraphFieldKind::kChoice;
    f.choice = &index;
    f.choices = choices;
    m.fields = {f};
    graph_see::open_graph_menu(m, 0, 30000, 0);
    graph_see::show_graph_menu(m);
    EXPECT_EQ(graph_see::run_graph_menu_loop(m), 0);
    EXPECT_EQ(index, 2);  // Backspace from the first wraps to the last
    EXPECT_EQ(graph_see::run_graph_menu_loop(m), 0);
    EXPECT_EQ(index, 0);  // the blank from the last wraps to the first
}

TEST_F(Menus, AChoiceInAPullDownIsNumberedOnAfterTheMenusFields) {
    keys("<Right><Down><Enter>");
    GraphMenu first = buttons({"^f[One]", "^f[Two]"}, 2);
    GraphMenu second = buttons({"^f[Three]", "^f[Four]", "^f[Five]"}, 3);
    GraphMenu bar;
    bar.lines = {"^f[First] ^f[Second] ^f[Go]"};
    GraphMenuField a, b;
    a.kind = b.kind = GraphFieldKind::kPullDown;
    a.sub = &first;
    b.sub = &second;
    bar.fields = {a, b, GraphMenuField{}};
    // The menus' Left and Right leave them so that the bar moves on.
    auto leave = [](GraphMenu& menu, int, uint16_t key) -> int {
        if (key != graph_ui::kKeyLeft && key != graph_ui::kKeyRight) return 0;
        menu.result = key;
        menu.next = -1;
        return 1;
    };
    first.hook = second.hook = leave;
    graph_see::open_graph_menu(bar, 0, 3000, 0);
    graph_see::open_graph_menu(first, 0, 9000, 0);
    graph_see::open_graph_menu(second, 4000, 9000, 0);
    graph_see::show_graph_menu(bar);
    // Right in the first menu moves to the second; Down, Enter chooses "Four": 3 + 2 + 1.
    EXPECT_EQ(graph_see::run_graph_menu_loop(bar), 6);
    EXPECT_EQ(bar.current, 1);
}

TEST_F(Menus, AMenuShownBeforeItIsOpenIsMenuFailureSix) {
    GraphMenu m = buttons({"^f[A]"}, 1);
    EXPECT_EXIT(graph_see::show_graph_menu(m), ::testing::ExitedWithCode(1), "");
}

TEST_F(Menus, MoreMenusThanTheStackHoldsAreRefused) {
    std::vector<GraphMenu> menus(9, buttons({"^f[A]"}, 1));
    for (size_t i = 0; i < menus.size(); ++i) graph_see::open_graph_menu(menus[i], int(i) * 1000, 30000, -1);
    for (size_t i = 0; i < 8; ++i) graph_see::show_graph_menu(menus[i]);
    EXPECT_EXIT(graph_see::show_graph_menu(menus[8]), ::testing::ExitedWithCode(1), "");
}

}  // namespace
