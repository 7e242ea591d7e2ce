// The results sheet printed to a DISK output file: the print prompt's choices, vertical
// strips of a table wider than the line, page breaks, rule rows, highlighted cells, one
// cell with its labels, and the refusal of an OFF device.
#include <bit>
#include <cstring>
#include <string>

#include "tests/modlib/ui/screen/screen_support.h"
#include "host/video.h"
#include "modlib/core/output/box_chars.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/stats/result_markers.h"
#include "tests/modlib/core/output/report_fixture.h"
#include "tests/modlib/ui/sheet/sheet_fixture.h"

namespace {

using namespace modlib;
using report_test::golden;
using sheet_test::Table;

class SheetPrint : public report_test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        reset_scrollsheet_state();
        session_block().spawn_mode = 3;  // a chart of the sheet goes to no graph program
        output_device().character_set = kCharSetPlain;
        choose_box_char_set(kCharSetPlain);
        auto& h = sheet_headings();
        std::memset(h.heading, ' ', sizeof h.heading);
        sheet_test::set_field(h.module_title, kSheetModuleTitleLength, "qrx/exp  design   sheet ");
        sheet_test::set_field(h.heading[2], kSheetHeadingLength, "Run");
    }
    void start(const std::string& keys) {
        testing_support::write_file(folder_.path() + "/keys.txt", keys);
        setenv("QRX_SCREEN", "headless", 1);
        setenv("QRX_KEYS", (folder_.path() + "/keys.txt").c_str(), 1);
        setenv("QRX_SCREEN_DUMP", (folder_.path() + "/dump.txt").c_str(), 1);
        host::video_set_rows(25);
        session_block().screen_rows = 25;
        auto* buffer = static_cast<uint8_t*>(host::place_in_data_segment(kWindowStackBytes));
        ASSERT_NE(buffer, nullptr);
        init_window_stack(host::far_address_of(buffer + kWindowStackBytes));
        set_colour_normal();
    }
    std::vector<screen_test::Screen> dumped() const {
        return screen_test::screens_of(testing_support::read_file(folder_.path() + "/dump.txt"));
    }
    // 5 runs by 12 columns of 100 c + r / 4.
    static Table wide() {
        Table t(5, 12);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 12; ++c) t.at(r, c) = float(100 * c) + float(r) / 4;
        t.title(1, "Design matrix");
        t.title(2, "Two-level factorial, 12 factors");
        t.call.title_width = 31;
        t.call.column_width = 9;
        t.call.heading_mode = 1;
        return t;
    }
};

TEST_F(SheetPrint, AllColumnsInVerticalStrips) {
    start("pa<Esc>");
    open_disk();
    Table t = wide();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(written(), golden("sheet_strips.txt"));
    // The prompt names the choices of a table larger than the screen.
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[1].back(), " PRINT:  s-Screen  c-Column  a-All  <cr>-All  <esc>");
}

TEST_F(SheetPrint, ScreenAndColumnChoices) {
    // The screen shows 6 columns; the cursor moves the window to columns 2 to 7.
    start("<End><Home><C-Right><Right>ps<Left><Left>pc<Esc>");
    open_disk();
    Table t = wide();
    t.call.rows_to_show = 3;
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(written(), golden("sheet_screen_columns.txt"));
}

TEST_F(SheetPrint, PrintAndLeaveOption) {
    start("");
    open_disk();
    Table t = wide();
    t.call.options = kSheetPrintAndLeave;
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(written(), golden("sheet_strips.txt"));
    EXPECT_EQ(t.call.key_out, 0);
}

TEST_F(SheetPrint, PagesRulesAndHighlights) {
    // 24 lines a page: 10 rows a page; a rule row does not start in the last three.
    start("p<Enter><Esc>");
    output_device().lines_per_page = 24;
    open_disk();
    Table t(12, 2);
    for (int r = 1; r <= 12; ++r) {
        t.at(r, 1) = float(r);
        t.at(r, 2) = float(r * r);
    }
    t.row_labels[size_t(8 * 8)] = box_char(kBoxHorizontal);
    t.at(9, 1) = std::bit_cast<float>(kRuleBits);
    t.at(9, 2) = std::bit_cast<float>(kRuleBits);
    t.at(3, 2) = std::bit_cast<float>(kRuleBits);
    t.call.options = kSheetRules | kSheetHighlight;
    t.call.cell_routine = [](int16_t r, int16_t c, uint8_t, uint8_t) -> const uint8_t* {
        static uint8_t colour;
        colour = (r == 2 && c == 2) ? 0x4F : colour_attribute(kColourNormal);
        return &colour;
    };
    t.title(1, "Squares");
    t.call.title_width = 7;
    output_device().row_numbering[0] = 1;
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(written(), golden("sheet_pages.txt"));
}

TEST_F(SheetPrint, PrintCellInShowMode) {
    start("<Down><Right>r sr<Esc>");
    open_disk();
    Table t = wide();
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    EXPECT_EQ(written(), "Run 2      Col2    200.5000\r\n");
}

TEST_F(SheetPrint, OffDeviceShowsNoticeAndOpensTheOptions) {
    // The notice waits for a key ("x"); the options screen leaves on Esc; the second Esc
    // leaves the sheet.
    start("px<Esc><Esc>");
    session_block().output_device = kOutputOff;
    Table t = wide();
    t.call.options = kSheetNoShow;
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    bool notice = false, options = false;
    for (const auto& s : dumped()) {
        notice = notice || s.back().find(" Set printer (or disk file) ") != std::string::npos;
        for (const auto& row : s) options = options || row.find(" M O U S E ") != std::string::npos;
    }
    EXPECT_TRUE(notice);
    EXPECT_TRUE(options);
    // The print prompt never showed.
    for (const auto& s : dumped()) EXPECT_EQ(s.back().find("PRINT:"), std::string::npos);
}

// Shapes that must neither divide by zero nor loop: every command on each of them ends.
struct Shape {
    const char* name;
    int rows, columns, text_length, label_length;
    int16_t row_label_width, column_width, lines_per_page;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class SheetShapes : public SheetPrint, public testing::WithParamInterface<Shape> {};

TEST_P(SheetShapes, EveryCommandEnds) {
    const Shape& shape = GetParam();
    start("<Down><Right><End><PgDn>cas<F10>ex<Enter>g<Enter>g <Enter>papspclr<Home><Esc>");
    output_device().lines_per_page = shape.lines_per_page;
    open_disk();
    Table t(shape.rows, shape.columns, shape.text_length);
    std::vector<char> labels(size_t(std::max(shape.rows, 1) * shape.label_length), 'L');
    if (shape.columns > 0)
        for (int r = 1; r <= shape.rows; ++r) t.at(r, 1) = float(r);
    t.call.row_labels = labels.data();
    t.call.row_label_length = int16_t(shape.label_length);
    t.call.row_label_width = shape.row_label_width;
    t.call.column_width = shape.column_width;
    t.call.columns_to_show = int16_t(std::max(shape.columns, 1));
    EXPECT_EQ(show_scrollsheet(t.call), 1);
    const std::string report = written();
    EXPECT_FALSE(report.empty());
    // No line is longer than the printer line.
    size_t at = 0;
    while (at < report.size()) {
        size_t end = report.find("\r\n", at);
        if (end == std::string::npos) end = report.size();
        EXPECT_LE(end - at, 79u);
        at = end + 2;
    }
    // The screen kept its 80 columns: the frame's right corner is on the screen.
    auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    bool corner = false;
    for (const auto& line : screens[0]) corner |= line.find("\u2510") != std::string::npos;
    EXPECT_TRUE(corner);
}

INSTANTIATE_TEST_SUITE_P(
    Degenerate, SheetShapes,
    testing::Values(Shape{"NoColumns", 4, 0, 8, 8, 10, 10, 60},
                    Shape{"NoRows", 0, 3, 8, 8, 10, 10, 60},
                    Shape{"NoRowsNoColumns", 0, 0, 8, 8, 10, 10, 60},
                    Shape{"LabelsAsWideAsTheScreen", 3, 2, 8, 80, 80, 10, 60},
                    Shape{"CellWiderThanTheLine", 3, 3, 150, 8, 10, 200, 60},
                    Shape{"PageShorterThanItsHeader", 30, 2, 8, 8, 10, 10, 5}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST_F(SheetPrint, CellWiderThanTheLinePrintsOneColumnPerStrip) {
    start("pa<Esc>");
    open_disk();
    Table t(2, 3, 100);
    t.call.column_width = 100;
    show_scrollsheet(t.call);
    const std::string report = written();
    int strips = 0;
    for (size_t at = report.find("| qrx/exp"); at != std::string::npos; at = report.find("| qrx/exp", at + 1))
        ++strips;
    EXPECT_EQ(strips, 3);
}

}  // namespace
