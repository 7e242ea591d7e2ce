// The terminal renderer against a memory sink: what a change sends, colours, the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/renderer.h"

namespace {

using host::CursorView;
using host::ScreenRenderer;
using host::TerminalView;

struct Screen {
    std::vector<uint8_t> cells = std::vector<uint8_t>(host::kVideoMemoryBytes);
    Screen() {
        for (size_t i = 0; i < cells.size(); i += 2) {
            cells[i] = ' ';
            cells[i + 1] = 0x07;
        }
    }
    void put(int column, int row, const char* text, uint8_t attribute) {
        for (int i = 0; text[i]; ++i) {
            cells[size_t(row * 160 + (column + i) * 2)] = uint8_t(text[i]);
            cells[size_t(row * 160 + (column + i) * 2 + 1)] = attribute;
        }
    }
};

CursorView hidden_cursor() {
    CursorView c;
    c.visible = false;
    return c;
}

TEST(Renderer, FirstRenderClearsAndSendsEveryCell) {
    Screen s;
    ScreenRenderer r;
    std::string out;
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // 25 rows of 80 blanks, one cursor move per row.
    size_t blanks = 0, moves = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == ' ') ++blanks;
        if (out[i] == 'H') ++moves;
    }
    EXPECT_EQ(blanks, 25u * 80u);
    EXPECT_EQ(moves, 25u);
}

TEST(Renderer, SmallChangeSendsOnlyTheChangedCells) {
    Screen s;
    ScreenRenderer r;
    std::string out;
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);

    // Two runs on row 3 (columns 10-12 and 20), one cell on row 24.
    s.put(10, 3, "abc", 0x07);
    s.put(20, 3, "d", 0x07);
    s.put(79, 24, "z", 0x07);
    out.clear();
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    // The colours were left at 07h by the first render, so no colour change is sent.
    EXPECT_EQ(out, "\x1b[4;11Habc\x1b[4;21Hd\x1b[25;80Hz");
    int first = 0, last = 0;
    r.changed_range(3, first, last);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 20);
    r.changed_range(4, first, last);
    EXPECT_GT(first, last);

    out.clear();
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    EXPECT_EQ(out, "");
}

TEST(Renderer, ColoursFollowTheAdapterOrderAndBlinkIsBrightBackground) {
    struct ColourCase {
        uint8_t attribute;
        const char* sgr;
    };
    // Adapter colours 1 blue, 4 red, 6 brown, 14 yellow; background 7 grey, 9 bright blue.
    const ColourCase cases[] = {
        {0x17, "\x1b[0;37;44m"}, {0x70, "\x1b[0;30;47m"}, {0x1E, "\x1b[0;93;44m"},
        {0x04, "\x1b[0;31;40m"}, {0x06, "\x1b[0;33;40m"}, {0x9F, "\x1b[0;97;104m"},
        {0xCE, "\x1b[0;93;101m"},
    };
    for (const ColourCase& c : cases) {
        Screen s;
        ScreenRenderer r;
        std::string out;
        r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
        s.put(0, 0, "x", c.attribute);
        out.clear();
        r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
        EXPECT_EQ(out, std::string("\x1b[1;1H") + c.sgr + "x") << std::hex << int(c.attribute);
    }
}

TEST(Renderer, MonochromeAttributes) {
    struct MonoCase {
        uint8_t attribute;
        const char* sgr;
        char shown;
    };
    const MonoCase cases[] = {
        {0x0F, "\x1b[0;1m", 'x'}, {0x70, "\x1b[0;7m", 'x'}, {0x01, "\x1b[0;4m", 'x'},
        {0x00, "\x1b[0m", ' '},   {0x17, "\x1b[0m", 'x'},
    };
    TerminalView mono;
    mono.monochrome = true;
    for (const MonoCase& c : cases) {
        Screen s;
        s.put(0, 0, "y", 0x07);
        ScreenRenderer r;
        std::string out;
        r.render(s.cells.data(), 25, hidden_cursor(), mono, out);
        s.put(0, 0, "x", c.attribute);
        out.clear();
        r.render(s.cells.data(), 25, hidden_cursor(), mono, out);
        EXPECT_EQ(out, std::string("\x1b[1;1H") + c.sgr + c.shown) << std::hex << int(c.attribute);
    }
}

TEST(Renderer, GlyphsGoOutAsUtf8) {
    Screen s;
    ScreenRenderer r;
    std::string out;
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    s.put(0, 1, "\xC9\xCD\x01", 0x07);
    out.clear();
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    EXPECT_EQ(out, "\x1b[2;1H\xe2\x95\x94\xe2\x95\x90\xe2\x98\xba");
}

TEST(Renderer, CursorPlaceShapeAndVisibility) {
    Screen s;
    ScreenRenderer r;
    std::string out;
    CursorView cursor;
    cursor.column = 5;
    cursor.row = 2;
    r.render(s.cells.data(), 25, cursor, TerminalView{}, out);
    EXPECT_NE(out.find("\x1b[4 q"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 12), "\x1b[3;6H\x1b[?25h");

    out.clear();
    r.render(s.cells.data(), 25, cursor, TerminalView{}, out);
    EXPECT_EQ(out, "");  // nothing moved

    cursor.column = 6;
    cursor.block = true;
    out.clear();
    r.render(s.cells.data(), 25, cursor, TerminalView{}, out);
    EXPECT_EQ(out, "\x1b[2 q\x1b[3;7H");

    cursor.row = 25;  // below the screen: hidden
    out.clear();
    r.render(s.cells.data(), 25, cursor, TerminalView{}, out);
    EXPECT_EQ(out, "\x1b[?25l");
}

TEST(Renderer, CellsOutsideASmallerTerminalAreLeftOut) {
    Screen s;
    ScreenRenderer r;
    std::string out;
    TerminalView wide;
    wide.rows = 30;
    r.render(s.cells.data(), 25, hidden_cursor(), wide, out);
    s.put(0, 40, "q", 0x07);  // row 40 of a 50-row screen
    out.clear();
    r.render(s.cells.data(), 50, hidden_cursor(), wide, out);
    // A new row count redraws everything, but only the 30 rows the terminal has.
    EXPECT_EQ(out.find("\x1b[31;1H"), std::string::npos);
    EXPECT_NE(out.find("\x1b[30;1H"), std::string::npos);
}

TEST(Renderer, TooSmallNoticeThenFullRedraw) {
    Screen s;
    ScreenRenderer r;
    std::string out;
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    TerminalView small;
    small.columns = 60;
    small.rows = 20;
    out.clear();
    r.render_too_small(small, out);
    EXPECT_NE(out.find("The terminal must be at least 80 columns by 25 rows; it has 60 by 20."),
              std::string::npos);
    out.clear();
    r.render(s.cells.data(), 25, hidden_cursor(), TerminalView{}, out);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
}

}  // namespace
