// Printed reports on a DISK output file compared with golden files written from the layout
// rules: the page header, page breaks and the page number wrap, the BRIEF style, the
// variable grid in both character sets with the plain-printer transliteration, and the
// framed variable lists.
#include "tests/modlib/core/output/report_fixture.h"
#include "tests/modlib/support/labelled_file.h"

#include "modlib/core/output/report_headers.h"

namespace {

using report_test::ReportTest;
using report_test::set_field;

TEST_F(ReportTest, PageHeaderAndDataFileLine) {
    auto& s = modlib::session_block();
    set_field(s.job_header, modlib::kJobHeaderLength, "Job: weekly quality report");
    set_field(s.data_file_name, 40, "C:\\DATA\\PLANT.QRX");
    set_field(s.data_file_header, modlib::kDataHeaderLength, "Plant trial 1");
    s.case_count = 120;
    s.variable_count = 5;
    open_disk();
    modlib::print_data_file_line();
    emit("Effects estimated");
    emit("Blank line next");
    modlib::emit_output_line();
    emit("trailing   ");
    EXPECT_EQ(written(), report_test::golden("header.txt"));
}

TEST_F(ReportTest, PageBreaksWrapAfterPage999) {
    auto& s = modlib::session_block();
    auto& d = modlib::output_device();
    s.report_style = modlib::kStyleMedium;
    s.date_time_flags = modlib::kDateFlagCentreJob;
    set_field(s.job_header, modlib::kJobHeaderLength, "Centred job header");
    d.line_width = 100;
    d.lines_per_page = 10;
    d.page_number = 998;
    open_disk();
    modlib::page_eject();
    for (int k = 1; k <= 14; ++k) emit("line " + std::to_string(k));
    EXPECT_EQ(written(), report_test::golden("page_breaks.txt"));
    EXPECT_EQ(d.page_number, 2);
}

TEST_F(ReportTest, BriefPagesHaveNoTitle) {
    auto& s = modlib::session_block();
    s.report_style = modlib::kStyleBrief;
    s.date_time_flags = 3;
    modlib::output_device().lines_per_page = 7;
    open_disk();
    modlib::page_eject();
    for (int k = 1; k <= 5; ++k) emit("line " + std::to_string(k));
    EXPECT_EQ(written(), report_test::golden("brief.txt"));
}

struct GridCase {
    int16_t character_set;
    const char* golden;
};
void PrintTo(const GridCase& c, std::ostream* out) { *out << c.golden; }

class GridInCharacterSet : public ReportTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridInCharacterSet, BoxesAndUpperHalf) {
    modlib::output_device().character_set = GetParam().character_set;
    open_disk();  // chooses the box characters from the character-set word
    const char names[4][8] = {{'T', 'E', 'M', 'P', ' ', ' ', ' ', ' '},
                              {'P', 'R', 'E', 'S', 'S', 'U', 'R', 'E'},
                              {'Y', 'I', 'E', 'L', 'D', ' ', ' ', ' '},
                              {'P', 'H', ' ', ' ', ' ', ' ', ' ', ' '}};
    const float codes[4] = {-99.0f, 9.5f, 0.0f, 999999.0f};
    const int16_t numbers[4] = {1, 2, 3, 4};
    modlib::VariableListSource list;
    list.count = 4;
    list.numbers = numbers;
    list.slots = 4;
    list.names = names;
    list.missing_codes = codes;
    list.value_size = 4;
    modlib::print_variable_list(list);
    emit("Stra\xE1" "e caf\x82 \xC4\xC4 \xB3");
    EXPECT_EQ(written(), report_test::golden(GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Sets, GridInCharacterSet,
                         ::testing::Values(GridCase{1, "grid_plain.txt"},
                                           GridCase{2, "grid_graphic.txt"}),
                         [](const auto& info) {
                             return info.param.character_set == 1 ? std::string("Plain")
                                                                  : std::string("Graphic");
                         });

// The list's own names and missing-data codes (8-byte values), with the file whose long
// names and labels it prints.
struct Catalogue {
    char names[3][8];
    double codes[3];
};

modlib::VariableListSource source_of(Catalogue& c, const int16_t* numbers, int16_t count) {
    modlib::VariableListSource list;
    list.count = count;
    list.numbers = numbers;
    list.slots = 3;
    list.names = c.names;
    list.missing_codes = c.codes;
    list.value_size = 8;
    return list;
}

TEST_F(ReportTest, MediumListWithLongNames) {
    modlib::session_block().report_style = modlib::kStyleMedium;
    modlib::output_device().character_set = 1;
    testing_support::OpenedDataFile file;
    ASSERT_TRUE(file.open("LONG.QRX", testing_support::labelled_file(
                                          {{"TEMP", "Temperature of the bath", {}},
                                           {"PRESSURE", "", {}},
                                           {"YIELD", "Yield in percent", {}}})));
    open_disk();
    Catalogue c{{{'T', 'E', 'M', 'P', ' ', ' ', ' ', ' '},
                 {'P', 'R', 'E', 'S', 'S', 'U', 'R', 'E'},
                 {'Y', 'I', 'E', 'L', 'D', ' ', ' ', ' '}},
                {-99.0, 0.0, 9.5}};
    const int16_t numbers[3] = {1, 2, 3};
    modlib::print_variable_list(source_of(c, numbers, 3));
    EXPECT_EQ(written(), report_test::golden("list_medium.txt"));
}

TEST_F(ReportTest, LongListMovesAndBreaksLabelBlocks) {
    auto& s = modlib::session_block();
    s.report_style = modlib::kStyleLong;
    set_field(s.job_header, modlib::kJobHeaderLength, "Labelled list");
    modlib::output_device().character_set = 1;
    modlib::output_device().lines_per_page = 14;
    std::vector<testing_support::LabelSpec> machines;
    for (int k = 1; k <= 11; ++k)
        machines.push_back({float(k), "M" + std::to_string(k), "machine number " + std::to_string(k)});
    testing_support::OpenedDataFile file;
    ASSERT_TRUE(file.open(
        "LABELS.QRX",
        testing_support::labelled_file(
            {{"TEMP", "Temperature of the bath", {{1, "cold", "below 20 degrees"}, {2, "hot", ""}}},
             {"MACHINE", "", machines},
             {"SHIFT", "", {{1, "early", ""}, {2, "late", ""}, {3, "night", "night shift"},
                             {4, "day", ""}, {5, "spare", ""}}}})));
    open_disk();
    modlib::page_eject();
    Catalogue c{{{'T', 'E', 'M', 'P', ' ', ' ', ' ', ' '},
                 {'M', 'A', 'C', 'H', 'I', 'N', 'E', ' '},
                 {'S', 'H', 'I', 'F', 'T', ' ', ' ', ' '}},
                {-99.0, 0.0, 9.0}};
    const int16_t numbers[3] = {1, 2, 3};
    modlib::print_variable_list(source_of(c, numbers, 3));
    EXPECT_EQ(written(), report_test::golden("list_long.txt"));
}

}  // namespace
