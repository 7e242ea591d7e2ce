// The output line's writers, the date and time texts, the transliteration, the framed
// header and rule lines of the printed table, and the shapes that must neither divide by
// zero nor run without end: tiny pages, cells wider than the line, empty lists.
#include "tests/modlib/core/output/report_fixture.h"
#include "tests/modlib/support/labelled_file.h"

#include "modlib/core/data/data_file.h"
#include "modlib/core/output/report_headers.h"

namespace {

using report_test::ReportTest;
using report_test::set_field;

std::string line_text(int from, int n) {
    return std::string(modlib::output_line().text + from - 1, size_t(n));
}

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

TEST_F(ReportTest, TextWritersKeepToTheLine) {
    modlib::put_output_text(-2, 5, "abcde");  // columns -2 to 2: "de" lands in 1 and 2
    EXPECT_EQ(line_text(1, 3), "de ");
    modlib::put_output_text(218, 5, "VWXYZ");
    EXPECT_EQ(line_text(218, 3), "VWX");
    modlib::fill_output_columns(219, 10, '=');
    EXPECT_EQ(line_text(217, 4), " V==");
    modlib::clear_output_line();
    modlib::number_format().running_column = 5;
    modlib::append_output_text("ab", 2);
    modlib::append_output_text("cd", 2);
    EXPECT_EQ(line_text(5, 4), "abcd");
    EXPECT_EQ(modlib::number_format().running_column, 9);
}

TEST_F(ReportTest, TrimmedTextSkipsFillAndAdvancesPastTheLastCharacter) {
    int16_t column = 10;
    modlib::put_trimmed_text(column, 12, "  \x11TEMP A   ");
    EXPECT_EQ(line_text(10, 7), "TEMP A ");
    EXPECT_EQ(column, 16);
    column = 30;
    modlib::put_trimmed_text(column, 8, "        ");
    EXPECT_EQ(column, 30);
    modlib::number_format().running_column = 40;
    modlib::append_trimmed_text(" X ", 3);
    EXPECT_EQ(modlib::number_format().running_column, 41);
    EXPECT_EQ(line_text(40, 1), "X");
}

TEST_F(ReportTest, JobHeaderFromColumnOneOrCentred) {
    struct Case {
        int16_t width, flags;
        int column;
    };
    const Case cases[] = {{79, 0, 1}, {100, 0, 1}, {79, 4, 1}, {100, 4, 11}, {220, 4, 71}, {0, 4, 1}};
    auto& s = modlib::session_block();
    set_field(s.job_header, modlib::kJobHeaderLength, "JOB");
    for (const auto& c : cases) {
        modlib::clear_output_line();
        modlib::output_device().line_width = c.width;
        s.date_time_flags = c.flags;
        modlib::put_job_header();
        EXPECT_EQ(line_text(c.column, 3), "JOB") << c.width << " " << c.flags;
    }
}

TEST_F(ReportTest, DateAndTimeWithTheirFlags) {
    struct Case {
        int16_t flags;
        const char* date;
        const char* time;
    };
    const Case cases[] = {{0, "03-05-26", "14:07:09"},
                          {1, "        ", "14:07:09"},
                          {2, "03-05-26", "        "},
                          {3, "        ", "        "}};
    for (const auto& c : cases) {
        modlib::session_block().date_time_flags = c.flags;
        char date[8], time[8];
        modlib::format_date_time(date, time);
        EXPECT_EQ(std::string(date, 8), c.date);
        EXPECT_EQ(std::string(time, 8), c.time);
    }
}

TEST(Transliteration, UpperHalfOfCodePage437) {
    struct Case {
        unsigned char from;
        char to;
    };
    // e-acute, u-umlaut, pound, sharp s, mu, box corners and lines, block, nbsp.
    const Case cases[] = {{'A', 'A'},   {0x7F, 0x7F}, {0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'},
                          {0x9C, 'L'},  {0xA8, '?'},  {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'},
                          {0xCD, '-'},  {0xC5, '+'},  {0xDA, '+'}, {0xDB, 'O'}, {0xE1, 'b'},
                          {0xE6, 'm'},  {0xF8, '.'},  {0xFD, '2'}, {0xFE, 'o'}, {0xFF, ' '}};
    for (const auto& c : cases)
        EXPECT_EQ(modlib::to_ascii_text(char(c.from)), c.to) << int(c.from);
}

TEST_F(ReportTest, FramedHeaderLine) {
    open_disk();
    auto& d = modlib::output_device();
    modlib::choose_box_char_set(1);
    d.left_border_column = 10;
    d.title_column = 12;
    d.right_border_column = 46;
    modlib::put_framed_header(7, "qrx/3: ", 5, "TITLE");
    d.left_border_column = -5;  // outside the line: no bar there
    d.right_border_column = 400;
    modlib::put_framed_header(3, "abc", 0, "");
    EXPECT_EQ(d.lines_used, 3);
    EXPECT_EQ(written(),
              "| qrx/3: | TITLE                             |\r\n"
              "| abc\r\n");
}

struct RuleCase {
    std::string name;
    int16_t character_set;
    int style, ticks;
    int16_t left_border, cell_width, right_border;
    std::string expected;  // the written line, without CR LF
};
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

std::string rep(char c, int n) { return std::string(size_t(n), c); }

// Graphic characters: C0 bottom left, C3 left tee, DA top left, BF top right, B4 right tee,
// D9 bottom right, C2 top tee, C1 bottom tee, C5 cross, C4 horizontal.
std::vector<RuleCase> rule_cases() {
    const char h = '\xC4';
    const std::string h8 = rep(h, 8);
    return {
        {"TopOfFrame", 2, 1, 5, 10, 9, 46, "\xDA" + h8 + "\xC2" + rep(h, 35) + "\xBF"},
        {"HeadersWithTicks", 2, 3, 4, 10, 9, 46,
         "\xC3" + h8 + "\xC5" + h8 + "\xC5" + h8 + "\xC5" + h8 + "\xC5" + h8 + "\xB4"},
        {"NarrowerTableUnderWiderTitles", 2, 2, -4, 10, 9, 50,
         "\xC3" + h8 + "\xC5" + h8 + "\xC2" + h8 + "\xC2" + h8 + "\xC2" + h8 + "\xC2" +
             rep(h, 3) + "\xD9"},
        {"SameWidthTable", 2, 2, -4, 10, 9, 46,
         "\xC3" + h8 + "\xC5" + h8 + "\xC2" + h8 + "\xC2" + h8 + "\xC2" + h8 + "\xB4"},
        // Cells of 6 or less: the inner ticks vanish in the graphic set, the last one moves
        // one column right.
        {"NarrowCellsGraphic", 2, 4, 3, 10, 5, 26, "\xC0" + h8 + "\xC1" + rep(h, 15) + "\xD9"},
        {"NarrowCellsPlain", 1, 4, 3, 10, 5, 26, "+--------+----+----+-----+"},
        // Degenerate layouts: the line is drawn within its width and nothing runs on.
        {"ZeroCellWidth", 1, 3, 30000, 10, 0, 20, "+--------++"},
        {"NegativeCellWidth", 1, 3, 3, 30, -20, 40, "+--------+" + rep('-', 19) + "+" + rep('-', 49)},
        {"CellWiderThanTheLine", 1, 3, 2, 10, 500, 79, "+--------+" + rep('-', 69)},
        {"NoLayoutYet", 1, 2, 0, 0, 0, 0, "+" + rep('-', 78)},
    };
}

class TableRule : public ReportTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TableRule, Line) {
    const RuleCase& c = GetParam();
    auto& d = modlib::output_device();
    d.character_set = c.character_set;
    open_disk();
    d.left_border_column = c.left_border;
    d.cell_width = c.cell_width;
    d.right_border_column = c.right_border;
    modlib::put_table_rule(c.style, c.ticks);
    EXPECT_EQ(written(), c.expected + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableRule, ::testing::ValuesIn(rule_cases()),
                         [](const auto& info) { return info.param.name; });

// The lines a file writer adds to the report: the display name, " saved in: " and the name
// from the report column + 1, the file's header, a blank line; nothing in BRIEF style or
// for a report column of 0.
TEST_F(ReportTest, ANewFileIsReportedWithItsHeader) {
    struct Case {
        int16_t style, column;
        std::string report;
    };
    const std::string name = std::string("S.SEL") + std::string(35, ' ');
    const Case cases[] = {
        {modlib::kStyleShort, 8, "\"SELECT\" saved in: S.SEL\r\nDoses\r\n\r\n"},
        {modlib::kStyleShort, 0, ""},
        {modlib::kStyleBrief, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        modlib::session_block().report_style = c.style;
        open_disk();
        char header[80];
        set_field(header, 80, "Doses");
        uint8_t block1[20] = {};
        modlib::BlockBuffers buffers{};
        buffers[0] = {block1, 20};
        buffers[1] = {header, 80};
        modlib::BlockTable table{};
        table[0] = 20;
        table[1] = 80;
        int16_t blocks = 2;
        int status = 999;
        modlib::NewDataFile file;
        file.unit = 5;
        file.type = modlib::kSelectionFile;
        file.file_name = name.c_str();
        file.display_name = "\"SELECT\"";
        file.report_column = c.column;
        ASSERT_EQ(modlib::write_data_file_header(file, blocks, table, buffers, status), 0);
        modlib::close_unit(5);
        EXPECT_EQ(written(), c.report);
    }
}

// More labels than the list's label cache holds (40 variables of 10 labels, 5,600 bytes of
// entries): the cache is filled again for variable 40, and again for variable 41, which
// uses the labels of variable 1. A label value of 2.675 (a 4-byte real) reads as 2.675.
TEST_F(ReportTest, LabelsBeyondTheCacheAndSharedLabelsArePrinted) {
    auto& s = modlib::session_block();
    s.report_style = modlib::kStyleLong;
    modlib::output_device().character_set = 1;
    std::vector<testing_support::VariableSpec> vars;
    for (int v = 1; v <= 40; ++v) {
        testing_support::VariableSpec var{"V" + std::to_string(v), "", {}};
        for (int k = 1; k <= 10; ++k)
            var.labels.push_back({float(k), "L" + std::to_string(v) + "-" + std::to_string(k), ""});
        vars.push_back(var);
    }
    vars[0].labels[0].value = 2.675f;
    vars[39].labels[9].text = "last of forty";
    vars.push_back({"SHARED", "", {}});
    auto bytes = testing_support::labelled_file(vars);
    // Block 6 starts behind blocks 1 to 5 (140 + 14 per variable): variable 41 borrows from 1.
    const int16_t borrow = -1;
    std::memcpy(&bytes[140 + 14 * 41 + 2 * 40], &borrow, 2);
    testing_support::OpenedDataFile file;
    ASSERT_TRUE(file.open("MANY.QRX", bytes));
    open_disk();
    static char names[41][8];
    double codes[41];
    for (int v = 0; v < 41; ++v) {
        set_field(names[v], 8, vars[size_t(v)].name);
        codes[v] = 0;
    }
    const int16_t numbers[3] = {1, 40, 41};
    modlib::VariableListSource list;
    list.count = 3;
    list.numbers = numbers;
    list.slots = 41;
    list.names = names;
    list.missing_codes = codes;
    list.value_size = 8;
    modlib::print_variable_list(list);
    const std::string report = written();
    // Bar, the value in 8 columns at 17, the label at 27, its text at 38, the bar at 79.
    auto label_line = [](const std::string& value8, const std::string& label, const std::string& text) {
        std::string l = "|" + std::string(15, ' ') + value8 + "  " + label + std::string(8 - label.size(), ' ') +
                        "   " + text + std::string(40 - text.size(), ' ') + " |";
        return l + "\r\n";
    };
    EXPECT_NE(report.find(label_line("   2.675", "L1-1", "")), std::string::npos) << report;
    EXPECT_NE(report.find(label_line("      10", "L40-10", "last of forty")), std::string::npos) << report;
    // Variable 41's block: its own line, then the labels of variable 1.
    const size_t shared = report.find(": SHARED");
    ASSERT_NE(shared, std::string::npos) << report;
    EXPECT_NE(report.find(label_line("   2.675", "L1-1", ""), shared), std::string::npos) << report;
    EXPECT_NE(report.find(label_line("      10", "L1-10", ""), shared), std::string::npos) << report;
}

TEST_F(ReportTest, TinyPagesEndEveryLineWithAPageButNeverLoop) {
    for (int16_t lines : {int16_t(-5), int16_t(0), int16_t(3), int16_t(4), int16_t(5)}) {
        modlib::set_output_device_defaults();
        modlib::output_device().lines_per_page = lines;
        modlib::session_block().report_style = modlib::kStyleBrief;
        open_disk();
        for (int k = 0; k < 20; ++k) emit("row");
        modlib::skip_output_lines(30000);
        const std::string out = written();
        EXPECT_EQ(count_of(out, "row"), 20) << lines;
        EXPECT_EQ(count_of(out, "row\r"), 20) << lines;  // every line ended
        EXPECT_GE(count_of(out, "\r\f"), 17) << lines;
        EXPECT_LE(count_of(out, "\r\n"), 20 * 8) << lines;
        modlib::close_all_units();
    }
}

TEST_F(ReportTest, ListsOnTinyPagesAndEmptyLists) {
    const char names[3][8] = {{'A', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
                              {'B', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
                              {'C', ' ', ' ', ' ', ' ', ' ', ' ', ' '}};
    const float codes[3] = {1, 2, 3};
    const int16_t numbers[5] = {1, 2, 3, 0, 301};  // the last two name no variable
    modlib::VariableListSource list;
    list.numbers = numbers;
    list.slots = 3;
    list.names = names;
    list.missing_codes = codes;
    // A file whose variables have 40 labels each (and, for the medium list, long names).
    std::vector<testing_support::LabelSpec> forty;
    for (int i = 0; i < 40; ++i) forty.push_back({float(i), "L" + std::to_string(i), ""});
    testing_support::OpenedDataFile file;
    for (int16_t style : {modlib::kStyleShort, modlib::kStyleMedium, modlib::kStyleLong}) {
        for (int16_t lines : {int16_t(0), int16_t(3), int16_t(6)}) {
            modlib::set_output_device_defaults();
            modlib::output_device().lines_per_page = lines;
            modlib::session_block().report_style = style;
            const std::string long_name = style == modlib::kStyleMedium ? "a long name" : "";
            ASSERT_TRUE(file.open("FORTY.QRX", testing_support::labelled_file(
                                                    {{"A", long_name, forty},
                                                     {"B", long_name, forty},
                                                     {"C", long_name, forty}})));
            open_disk();
            list.count = 0;
            modlib::print_variable_list(list);
            list.count = 5;
            modlib::print_variable_list(list);
            const std::string out = written();
            EXPECT_EQ(count_of(out, "C       "), 1) << style << " " << lines;
            modlib::close_all_units();
        }
    }
}

TEST_F(ReportTest, GridOnTheWidestLine) {
    modlib::output_device().line_width = 220;
    modlib::output_device().character_set = 1;
    open_disk();
    char names[9][8];
    float codes[9];
    int16_t numbers[9];
    for (int k = 0; k < 9; ++k) {
        set_field(names[k], 8, std::string(1, char('A' + k)));
        codes[k] = float(k);
        numbers[k] = int16_t(k + 1);
    }
    modlib::VariableListSource list;
    list.count = 9;
    list.numbers = numbers;
    list.slots = 9;
    list.names = names;
    list.missing_codes = codes;
    modlib::print_variable_list(list);
    // (220 + 2) div 26 = 8 cells a row: the frame's right bar at 26 * 8 + 1.
    EXPECT_EQ(modlib::output_device().right_border_column, 209);
    const std::string out = written();
    EXPECT_EQ(out.find("\r\n"), 209u);
    EXPECT_EQ(count_of(out, "\r\n"), 5);  // top, two rows, bottom, blank line
}

TEST_F(ReportTest, LongDataFileNamePutsTheCountsOnTheirOwnLine) {
    auto& s = modlib::session_block();
    s.report_style = modlib::kStyleBrief;
    set_field(s.data_file_name, 40, "C:\\QUALITY\\MEASUREMENTS\\LINE_SEVEN\\A.QRX");
    set_field(s.data_file_header, modlib::kDataHeaderLength, "H");
    s.case_count = 1234567;
    s.variable_count = 300;
    open_disk();
    modlib::print_data_file_line();
    EXPECT_EQ(written(),
              "\r\f\r\n\r\n\r\n\r\n"  // BRIEF page start
              "\r\n"
              "data file: C:\\QUALITY\\MEASUREMENTS\\LINE_SEVEN\\A.QRX\r\n"
              "           [ 1234567 cases with 300 variables ]\r\n"
              "H\r\n"
              "\r\n");
}

TEST(OutputDeviceRecord, DefaultsAndClampedWidth) {
    modlib::set_output_device_defaults();
    const auto& d = modlib::output_device();
    EXPECT_EQ(d.line_width, 79);
    EXPECT_EQ(d.lines_used, 1);
    EXPECT_EQ(d.page_number, 1);
    EXPECT_EQ(std::string(d.page_end, 2), "\r\f");
    EXPECT_EQ(d.character_set, 2);
    EXPECT_EQ(d.lines_per_page, 60);
    EXPECT_EQ(std::string(d.row_label_word, 8), "POINT   ");
    EXPECT_EQ(std::string(d.column_label_word, 8), "    CASE");
    for (auto [width, used] : {std::pair{0, 79}, {79, 79}, {150, 150}, {220, 220}, {500, 220}}) {
        modlib::output_device().line_width = int16_t(width);
        EXPECT_EQ(modlib::output_line_width(), used);
    }
}

}  // namespace

namespace {

using report_test::ReportTest;

TEST_F(ReportTest, NulCharactersPrintAsBlanks) {
    open_disk();
    const char text[] = {'a', '\0', 'b', '\0', '\0', 'c'};
    modlib::put_output_text(1, 6, text);
    modlib::emit_output_line();
    EXPECT_EQ(written(), "a b  c\r\n");
}

}  // namespace
