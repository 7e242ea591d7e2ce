// The results sheet on a headless screen: layout, cursor movement, paging, the results it
// hands back, Show, Edit, the row and column modes and the options that change the bar.
#include <cstring>
#include <string>

#include "modlib/core/output/output_device.h"
#include "host/key_words.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/stats/result_markers.h"
#include "tests/modlib/ui/sheet/sheet_fixture.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::Screen;
using sheet_test::expect_sheet_screen;
using sheet_test::Table;

// Gives the tests two tables whose numbers tell their own cell, and short names for the colours
// and the bottom line. A test queues its keys with start(), calls show_scrollsheet one or more
// times, then looks at the results in t.call, at the cell texts and at the screens dumped along
// the way. One screen is dumped for each key read, so screens[n] shows the effect of the first n
// keys. Consecutive calls share one key queue, and the sheet remembers its place and its Show flag
// between them. A result of 1 means Esc left the sheet; 0 means another key ended it, normally
// named in key_out.
class Sheet : public sheet_test::SheetScreen {
protected:
    // The small table: 3 runs by 2 columns, value 10 r + c + 0.5.
    static Table small() {
        Table t(3, 2);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 2; ++c) t.at(r, c) = float(r * 10 + c) + 0.5f;
        t.title(1, "Effects and coefficients");
        return t;
    }
    // The large table: 40 runs by 12 columns, value 100 c + r, narrow title.
    static Table large() {
        Table t(40, 12);
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 12; ++c) t.at(r, c) = float(100 * c + r);
        t.title(1, "Design in standard order");
        // Exactly the length of the title above; the two must change together.
        t.call.title_width = 24;
        return t;
    }
    // Looked up at each call, so it follows the colour table in force at that moment; the same
    // holds for normal().
    uint8_t bar() const { return colour_attribute(kColourBar); }
    uint8_t normal() const { return colour_attribute(kColourNormal); }
    // Takes the last row whatever the height, so it serves both 25 and 50 line screens. The screen
    // must have at least one row.
    static std::string bottom(const Screen& s) { return s.back(); }
};

TEST_F(Sheet, SmallTableLayoutAndEscape) {
    start("<Esc>");
    Table t = small();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    auto screens = dumped();
    // The single Esc is the only key read, hence the single screen.
    ASSERT_EQ(screens.size(), 1u);
    expect_sheet_screen(screens[0], "small.txt");
    // Esc leaves no key code behind; only the result of 1 tells it from an Enter that accepts a
    // selection, which also gives 0 here.
    EXPECT_EQ(t.call.key_out, 0);
    EXPECT_EQ(t.call.row, 1);
    EXPECT_EQ(t.call.column, 1);
    // Seven significant digits in the column's width.
    EXPECT_EQ(t.text(1, 1), "11.50000");
}

TEST_F(Sheet, TitlesStayWhenTheCellsAloneFillTheScreen) {
    // A 23-column label and five cells of 11: 78 columns without any widening for the title.
    start("<Esc>");
    Table t(3, 5);
    t.title(1, "Effect Sizes and Expected S/N Ratios");
    t.call.row_label_width = 23;
    t.call.title_width = 36;
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    bool shown = false;
    // Searches every row, so the test demands that the whole title is shown without fixing where.
    for (const auto& line : screens[0]) shown = shown || line.find("Effect Sizes and Expected S/N Ratios") != std::string::npos;
    EXPECT_TRUE(shown);
}

TEST_F(Sheet, CursorCellIsInTheBarColour) {
    // The cell texts end at screen column 11 + 10 + 21 = 42 and 64; the rows start at 15.
    start("<Down><Right><F1>");
    Table t = small();
    t.call.options = kSheetFunctionKeys;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    // 59 is the scan code of F1. The function keys count on from it: F2 is 60, F8 is 66 and F10 is
    // 68.
    EXPECT_EQ(t.call.key_out, 59);
    EXPECT_EQ(t.call.row, 2);
    EXPECT_EQ(t.call.column, 2);
    // The cursor went from row 1, column 1 to row 2, column 2. The next two checks take the
    // neighbour to the left and the one above, so a bar drawn over a whole row or column would
    // fail.
    EXPECT_EQ(attr_at(16, 64), bar());
    EXPECT_EQ(attr_at(16, 42), normal());
    EXPECT_EQ(attr_at(15, 64), normal());
}

TEST_F(Sheet, LargeTableScrollsAndPages) {
    start("<PgDn><PgDn><Right><Right><Right><Right><Right><Right><F2>");
    Table t = large();
    t.call.options = kSheetFunctionKeys;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    auto screens = dumped();
    // Two PgDn, six Right and the F2 make nine keys. The last screen is the one F2 was read on,
    // after all the movement.
    ASSERT_EQ(screens.size(), 9u);
    expect_sheet_screen(screens[0], "large_top.txt");
    expect_sheet_screen(screens[8], "large_paged.txt");
    // PgDn: to the last visible row (15), then a page of 14 more (29); six Rights pass the
    // sixth visible column and scroll one column.
    EXPECT_EQ(t.call.key_out, 60);
    EXPECT_EQ(t.call.row, 29);
    EXPECT_EQ(t.call.column, -7);  // on the last rows, right half: negated
}

TEST_F(Sheet, EndHomeAndWrapAtTheEdges) {
    struct Case {
        const char* keys;
        int row, column;
    };
    const Case cases[] = {
        {"<End>", 40, 12},
        {"<End><Home>", 1, 1},
        {"<End><Down>", 1, 1},        // past the last row of the last column: the first cell
        {"<Down><Up><Up>", 40, 12},   // past the first row of column 1: the last column
        {"<Right><Left><Left>", 40, 12},
        {"<End><Right>", 1, 1},
        {"<Up>", 40, 12},
        {"<C-Right>", 1, 6},          // to the last visible column
        {"<C-Right><C-Right>", 1, 11},
    };
    // All cases share one key file, written before the first call. Each case must use up exactly
    // its own keys, with F1 as the end mark, or every later case starts in the wrong place.
    std::string keys;
    for (const auto& c : cases) keys += std::string(c.keys) + "<F1>";
    start(keys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Without this a case would begin with the place remembered from the case before it.
        reset_scrollsheet_state();
        Table t = large();
        t.call.options = kSheetFunctionKeys;
        EXPECT_EQ(show_scrollsheet(t.call), 0);
        EXPECT_EQ(t.call.row, c.row);
        // The sign only reports the part of the screen the cursor is in, which is not what this
        // test is about.
        EXPECT_EQ(std::abs(t.call.column), c.column);
    }
}

TEST_F(Sheet, EdgeEndsTheSheetWithOption8000) {
    // Spread over three calls: Up ends the first, the second ignores Ins and leaves on Esc, and
    // the last Ins ends the third.
    start("<Up><Ins><Esc><Ins>");
    Table t = large();
    t.call.options = kSheetEdgeEnds;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    // 72 is the scan code of Up. From row 1 the key would otherwise wrap to the last cell; with
    // the option it is handed back and the cursor stays where it was.
    EXPECT_EQ(t.call.key_out, 72);
    EXPECT_EQ(t.call.row, 1);
    EXPECT_EQ(t.call.column, 1);

    // Any other extended key ends it too; without the option it is ignored.
    reset_scrollsheet_state();
    Table u = large();
    EXPECT_EQ(show_scrollsheet(u.call), 1);
    u.call.options = kSheetEdgeEnds;
    u.call.row = 1;
    u.call.column = 1;
    EXPECT_EQ(show_scrollsheet(u.call), 0);
    // 82 is the scan code of Ins.
    EXPECT_EQ(u.call.key_out, 82);
}

TEST_F(Sheet, RowAndColumnZeroResumeTheLastPlace) {
    start("<PgDn><PgDn><Right><F1><F1><F1>");
    Table t = large();
    t.call.options = kSheetFunctionKeys;
    ASSERT_EQ(show_scrollsheet(t.call), 0);
    auto first = dumped().back();
    // Zero in both asks for the remembered place. Comparing the whole screen also proves that the
    // window came back, not just the cursor.
    t.call.row = 0;
    t.call.column = 0;
    ASSERT_EQ(show_scrollsheet(t.call), 0);
    EXPECT_EQ(t.call.row, 29);
    EXPECT_EQ(t.call.column, 2);
    EXPECT_EQ(dumped().back(), first);

    // A given cell outside the window scrolls it only as far as needed.
    t.call.row = 35;
    // A column handed back negated can be passed in again as it is: -9 means column 9.
    t.call.column = -9;
    ASSERT_EQ(show_scrollsheet(t.call), 0);
    EXPECT_EQ(t.call.row, 35);
    EXPECT_EQ(std::abs(t.call.column), 9);
    auto s = dumped().back();
    // The window holds 15 rows, so bringing row 35 in at the bottom makes 35 - 14 = 21 the top
    // row. Screen indexes count from 0, so index 8 is screen row 9.
    EXPECT_NE(s[8].find("Run 21"), std::string::npos);  // rows 21 to 35 in view
    EXPECT_NE(s[22].find("Run 35"), std::string::npos);
}

TEST_F(Sheet, ColumnIsNegatedInTheLowerRightOfTheScreen) {
    // 15 rows from screen row 9 to 23; the last 8 rows are 18 to 25.
    struct Case {
        const char* keys;
        int row, column;
    };
    // Both conditions are needed for the minus sign. Row 10 is on screen row 9 + 9 = 18, the first
    // of the last eight, yet column 1 stays positive there and column 4 is negated.
    const Case cases[] = {
        {"", 1, 1},
        {"<End>", 15, -12},
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down>", 10, 1},
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Right><Right><Right>", 10, -4},
    };
    std::string keys;
    for (const auto& c : cases) keys += std::string(c.keys) + "<F1>";
    start(keys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        reset_scrollsheet_state();
        Table t = large();
        // With only 15 rows in use the whole height fits, so the table row gives the screen row
        // directly and no scrolling interferes.
        t.call.rows_used = 15;
        t.call.options = kSheetFunctionKeys;
        EXPECT_EQ(show_scrollsheet(t.call), 0);
        EXPECT_EQ(t.call.row, c.row);
        EXPECT_EQ(t.call.column, c.column);
    }
}

TEST_F(Sheet, ShowLineFollowsTheCursor) {
    start("s<Down><Right>S<Esc>");
    Table t = small();
    // Replaces the 22.5 of the small table, so the digits on the line can only come from this
    // cell.
    t.at(2, 2) = 22.125f;
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 5u);
    // Screen 1 follows the "s", screen 3 follows Down and Right, and screen 4 follows the capital
    // "S", which switches the line off again.
    EXPECT_EQ(bottom(screens[1]).substr(0, 16),  " Cell: 11.50000 ");
    EXPECT_EQ(bottom(screens[3]).substr(0, 16),  " Cell: 22.12500 ");
    EXPECT_NE(bottom(screens[3]).find("r-Print cell"), std::string::npos);
    EXPECT_EQ(bottom(screens[4]).substr(0, 9), " g-Graph ");
}

TEST_F(Sheet, ShowFlagSurvivesAndF10SwitchesIt) {
    start("<F10><Esc><Esc>");
    Table t = small();
    show_scrollsheet(t.call);
    // There is no reset between the two calls: the F10 of the first must still show in the second,
    // which reads nothing but an Esc.
    show_scrollsheet(t.call);
    EXPECT_EQ(bottom(dumped().back()).substr(0, 7), " Cell: ");
}

TEST_F(Sheet, EditReplacesTheTextButNotTheNumber) {
    // Right goes to row 1, column 2, where "abc" is accepted. The next Right wraps to row 2,
    // column 1, where the first Esc drops "xyz" and the second leaves the sheet.
    start("<Right>eabc<Enter><Right>exyz<Esc><Esc>");
    Table t = small();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(t.text(1, 2), "abc     ");
    // The edit changes only the cell's text, padded with blanks to its 8 characters; the matrix
    // keeps 12.5.
    EXPECT_EQ(t.at(1, 2), 12.5f);
    auto screens = dumped();
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(bottom(screens[2]), std::string(20, ' ') + "Enter text into current cell (or <esc>)");
    // Esc leaves the text as it was (the cursor wrapped to row 2, column 1).
    EXPECT_EQ(t.text(2, 1), "21.50000");
}

TEST_F(Sheet, OptionsChangeTheBar) {
    struct Case {
        uint16_t options;
        const char* bar;
    };
    const Case cases[] = {
        {0, " g-Graph  e-Edit  p-Print  s-Show  <esc>  l-Lines:43/50"},
        {kSheetNoGraph, " e-Edit  p-Print  s-Show  <esc>  l-Lines:43/50"},
        {kSheetNoEditInBar, " g-Graph  p-Print  s-Show  <esc>  l-Lines:43/50"},
        {kSheetCallerTexts, " g-Graph  e-Edit  p-Print  <esc>  l-Lines:43/50"},
        {kSheetNoShow, " g-Graph  e-Edit  p-Print  <esc>  l-Lines:43/50"},
        {kSheetSelection, " g-Graph  e-Edit  <cr> - OK  <esc>  l-Lines:43/50"},
        {kSheetDoubleCells, " g-Graph  e-Edit  F8-width  p-Print  s-Show  <esc>  l-Lines:43/50"},
    };
    std::string keys;
    for (size_t i = 0; i < std::size(cases); ++i) keys += "<Esc>";
    start(keys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Table t = small();
        // The option describes how the cells are stored, so the table must really hold doubles
        // before the sheet reads them.
        if (c.options & kSheetDoubleCells) t.use_doubles();
        t.call.options = c.options;
        show_scrollsheet(t.call);
        // Compares only as many characters as the case lists; whatever follows on the line is left
        // open.
        EXPECT_EQ(bottom(dumped().back()).substr(0, std::strlen(c.bar)), c.bar);
    }
}

TEST_F(Sheet, NoEditInBarStillEdits) {
    start("eq<Enter><Esc>");
    Table t = small();
    t.call.options = kSheetNoEditInBar;
    // The option takes the choice off the bar, but the "e" key still works.
    show_scrollsheet(t.call);
    EXPECT_EQ(t.text(1, 1), "q       ");
}

TEST_F(Sheet, CallerTextsAreNotReformatted) {
    start("<Esc>");
    Table t = small();
    sheet_test::set_field(&t.texts[0], 8, "  given");
    t.call.options = kSheetCallerTexts;
    show_scrollsheet(t.call);
    EXPECT_EQ(t.text(1, 1), "  given ");
    // The number here is 21.5, yet the text stays blank: with this option the sheet formats no
    // cell, not even an empty one.
    EXPECT_EQ(t.text(2, 1), "        ");
}

TEST_F(Sheet, EnterAndSpaceOnlyInSelectionMode) {
    // The first call ignores Enter and the space and leaves on Esc. The second moves to row 2,
    // switches that cell with the space and accepts with Enter.
    start("<Enter> <Esc><Down> <Enter>");
    Table t = small();
    EXPECT_EQ(show_scrollsheet(t.call), 1);

    // Static, because the callback below captures nothing and hands out a pointer into this
    // storage that must outlive its return.
    static int switched = 0;
    static uint8_t selected[6] = {};
    static uint8_t normal_colour = 0;
    normal_colour = normal();
    switched = 0;
    std::memset(selected, normal_colour, sizeof selected);
    reset_scrollsheet_state();
    Table u = small();
    u.call.options = kSheetSelection;
    u.call.cell_routine = [](int16_t r, int16_t c, uint8_t, uint8_t toggle) -> const uint8_t* {
        // Cells lie column by column, three rows to a column, so row 2 of column 1 is index 1, the
        // one checked below.
        uint8_t& b = selected[(c - 1) * 3 + (r - 1)];
        if (toggle) {
            ++switched;
            // The exclusive or changes the low seven bits, so the result can never equal the
            // normal colour. A second switch would restore it.
            b = b == normal_colour ? uint8_t(normal_colour ^ 0x7F) : normal_colour;
        }
        return &b;
    };
    EXPECT_EQ(show_scrollsheet(u.call), 0);
    EXPECT_EQ(u.call.key_out, 0);
    // Drawing asks for the colour with toggle at zero; only the space may pass a nonzero value,
    // and just once.
    EXPECT_EQ(switched, 1);
    EXPECT_NE(selected[1], normal_colour);
    // The marker of the selected cell stands before its text.
    EXPECT_EQ(screen_test::char_at(16, 22), 0xFB);
    EXPECT_EQ(screen_test::char_at(15, 22), ' ');
}

TEST_F(Sheet, MouseButtonsAreCommands) {
    // The right button (an Enter) edits; both buttons (an Esc) leave.
    start("<Mouse 40 12 2><Mouse 40 12 0>zz<Enter><Mouse 40 12 3><Mouse 40 12 0>");
    reset_mouse();
    Table t = small();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(t.text(1, 1), "zz      ");
}

TEST_F(Sheet, PendingCursorKeyActsAsF10) {
    start("");
    // An extended key has its scan code in the high byte and zero in the low byte.
    macro_state().key = KeyEvent(host::kScanDown << 8);
    Table t = small();
    t.call.options = kSheetPendingKey | kSheetFunctionKeys;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    // The Down is carried out first, which gives row 2, and the sheet then ends as if F10 had been
    // pressed.
    EXPECT_EQ(t.call.key_out, 68);
    EXPECT_EQ(t.call.row, 2);
    EXPECT_EQ(t.call.column, 1);
    EXPECT_TRUE(dumped().empty());  // no key was read
}

TEST_F(Sheet, NumberedRowsAndColumns) {
    start("<Esc>");
    Table t = small();
    output_device().row_numbering[0] = 1;
    output_device().column_numbering[0] = 1;
    sheet_headings().row_number_base = 100;
    show_scrollsheet(t.call);
    expect_sheet_screen(dumped().back(), "numbered.txt");
    // Esc clears both flags.
    EXPECT_EQ(output_device().row_numbering[0], 0);
    EXPECT_EQ(output_device().column_numbering[0], 0);
}

TEST_F(Sheet, HeadingsRulesAndTwoLineLabels) {
    start("<Esc>");
    Table t(4, 2);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) t.at(r, c) = float(r + c);
    // The marker is a bit pattern, not a value, so it must be copied bit for bit; a conversion to
    // float would store an ordinary number. Row 3 is marked in both columns, row 4 only in the
    // second.
    t.at(3, 1) = std::bit_cast<float>(kRuleBits);
    t.at(3, 2) = std::bit_cast<float>(kRuleBits);
    t.at(4, 2) = std::bit_cast<float>(kRuleBits);
    // First character of the label of row 3, at 8 characters a label.
    t.row_labels[2 * 8] = char(0xC4);
    // A double label is two lines of 8 characters in one field: "  Mean  " above "  Square".
    sheet_test::set_field(&t.labels1[0], 16, "  Mean    Square");
    sheet_test::set_field(&t.labels1[16], 16, "     F   p-level");
    sheet_test::set_field(sheet_headings().heading[2], 64, "Source");
    t.call.heading_mode = 1;
    t.call.options = kSheetRules | kSheetDoubleLabels;
    t.title(1, "Analysis of Variance");
    t.call.title_width = 20;
    show_scrollsheet(t.call);
    expect_sheet_screen(dumped().back(), "rules.txt");
}

TEST_F(Sheet, MoreLinesShowMoreRows) {
    start("l<F1><Esc>", 25);
    Table t = large();
    t.call.options = kSheetFunctionKeys;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    auto screens = dumped();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[0].size(), 25u);
    ASSERT_EQ(screens[1].size(), 50u);
    // 16 + 25 rows asked, 40 in use: all 40 rows show.
    EXPECT_NE(screens[1][8].find("Run 1 "), std::string::npos);
    // Row 1 is at index 8, so row 40 is at 8 + 39 = 47.
    EXPECT_NE(screens[1][47].find("Run 40"), std::string::npos);
    EXPECT_NE(bottom(screens[1]).find(" 25    l-Lines:43/50 "), std::string::npos);
    // Esc returns to 25 lines.
    show_scrollsheet(t.call);
    EXPECT_EQ(screen_rows(), 25);
}

TEST_F(Sheet, ColumnsOfZerosOrMissingGetTwoDecimals) {
    start("<Esc>");
    Table t(3, 3);
    t.at(1, 2) = std::bit_cast<float>(kMissingBits);
    t.at(2, 2) = std::bit_cast<float>(kMissingBits);
    t.at(3, 2) = std::bit_cast<float>(kMissingBits);
    t.at(1, 3) = -2.5f;
    t.at(2, 3) = 1234.5f;
    show_scrollsheet(t.call);
    // Column 1 is never filled and holds zeros. With no magnitude to derive the decimals from, it
    // gets two.
    EXPECT_EQ(t.text(1, 1), "    0.00");
    // Magnitude 1234.5: seven digits, three decimals.
    EXPECT_EQ(t.text(1, 3), "  -2.500");
    EXPECT_EQ(t.text(2, 3), "1234.500");
}

// A column of magnitude 1870.5625 takes three decimals; its small numbers take the exponent
// form with as many digits as the cell holds beside the sign, the point and the exponent.
TEST_F(Sheet, SmallNumbersOfAColumnKeepTheDigitsTheirCellHolds) {
    start("<Esc>");
    Table t(5, 1);
    t.at(1, 1) = 1870.5625f;
    t.at(2, 1) = 0.0625f;
    t.at(3, 1) = 0.002444988f;
    t.at(4, 1) = -0.0619f;
    t.at(5, 1) = 4.6e-12f;
    show_scrollsheet(t.call);
    EXPECT_EQ(t.text(1, 1), "1870.563");
    // Three decimals would leave only 0.063. In 8 characters the point and "E-1" take four,
    // leaving four digits; the minus sign below costs one of them, and so does the longer "E-11".
    EXPECT_EQ(t.text(2, 1), ".6250E-1");
    EXPECT_EQ(t.text(3, 1), ".2445E-2");
    EXPECT_EQ(t.text(4, 1), "-.619E-1");
    EXPECT_EQ(t.text(5, 1), ".460E-11");
}

TEST_F(Sheet, FlagShapedFormats) {
    start("<Esc>");
    Table t(2, 3);
    t.at(1, 1) = 12.75f;
    t.at(1, 2) = 3.14159f;
    t.at(1, 3) = 9.0f;
    t.flags[0] = -4;    // whole numbers in 4 columns
    t.flags[1] = 2;     // at most 2 decimals
    t.flags[2] = -100;  // the caller's text stays
    // Row 1 of column 3: two full columns of two rows come before it, so four texts of 8
    // characters.
    sheet_test::set_field(&t.texts[size_t(4 * 8)], 8, " keep me");
    t.call.options = kSheetFlagFormats;
    show_scrollsheet(t.call);
    // The 12.75 is rounded, not cut, and still set to the right of the 8 character text.
    EXPECT_EQ(t.text(1, 1), "      13");
    EXPECT_EQ(t.text(1, 2), "    3.14");
    EXPECT_EQ(t.text(1, 3), " keep me");
}

TEST_F(Sheet, ExpandShowsTheFullPrecision) {
    // The first call expands one cell with "c" and leaves. The second tries "a" on column 2, then
    // on column 1.
    start("c<Esc><Right>a<Left>a<Esc>");
    Table t(2, 2);
    t.at(1, 1) = 0.125f;
    t.at(2, 1) = 100.0f;
    t.at(1, 2) = 0.125f;
    t.at(2, 2) = 100.0f;
    // Flags count from 0, so this is column 2.
    t.flags[1] = -1;
    show_scrollsheet(t.call);
    EXPECT_EQ(t.text(1, 1), ".1250000");
    EXPECT_EQ(t.text(2, 1), "100.0000");
    // Magnitude 100 leaves 7 - 3 = 4 decimals, so 0.125 normally shows as .1250; expanding gives
    // it seven. The 100 already has its seven digits and looks the same either way.
    EXPECT_EQ(t.text(1, 2), "   .1250");

    // A: the whole column; not for a negatively flagged one.
    t.call.row = 1;
    t.call.column = 1;
    show_scrollsheet(t.call);
    EXPECT_EQ(t.text(1, 2), "   .1250");
    EXPECT_EQ(t.text(1, 1), ".1250000");
    EXPECT_EQ(t.text(2, 1), "100.0000");
}

TEST_F(Sheet, EightByteCellsAndF8) {
    start("<F8>");
    Table t(2, 1, 16, 8);
    t.use_doubles();
    t.at8(1, 1) = 1.0 / 3.0;
    t.at8(2, 1) = 2.0;
    t.call.column_width = 16;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    EXPECT_EQ(t.call.key_out, 66);
    // Magnitude 2: thirteen decimals.
    EXPECT_EQ(t.text(1, 1), "  .3333333333333");
}

TEST_F(Sheet, RowsInUseBeyondTheDeclaredRowsStayInTheMatrix) {
    // The "c" rewrites the text of the cell End has reached, so a cursor that trusted the counts
    // below would write outside the table.
    start("<End>c<F1>");
    Table t = small();
    t.call.rows_used = 9;
    t.call.columns_used = 5;
    t.call.options = kSheetFunctionKeys;
    EXPECT_EQ(show_scrollsheet(t.call), 0);
    // The limits are the declared 3 rows and 2 columns, not the 9 and 5 said to be in use.
    EXPECT_EQ(t.call.row, 3);
    EXPECT_EQ(std::abs(t.call.column), 2);
}

}  // namespace
