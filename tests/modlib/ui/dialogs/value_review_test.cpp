// The value review over a small file built from byte tables, driven by key scripts; the
// sort, thinning and search of the collected values; the variable review's zoom into it.
#include "modlib/ui/dialogs/value_review.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/modlib/ui/screen/screen_support.h"
#include "tests/modlib/core/data/data_fixture.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/text_screen.h"

namespace {

using namespace modlib;
using fixture::Bytes;
using screen_test::expect_screen;

// Two single-precision variables over five cases:
//   V1 (SIZE):  3 1 3 2 1, no labels
//   V2 (LEVEL): 1 2 3 1 2, labels LOW = 1 (no text), HIGH = 2 (text "Very high"), or the
//               same labels in lower case
std::vector<uint8_t> review_file(bool lower_case_labels = false) {
    const int nv = 2;
    Bytes labels, texts;
    labels.f32(1).text(lower_case_labels ? "low" : "LOW", 8).i16(-1);
    labels.f32(2).text(lower_case_labels ? "high" : "HIGH", 8).i16(0);
    texts.u32(0).raw({1}).put("x", 1);          // V1's record, offset 0
    texts.u32(0).raw({9}).put("Very high", 9);  // V2's record, offset 6
    Bytes f;
    f.raw({'Q', 'R', 'X', ' '}).i32(-9876).i32(5).i32(nv).i32(4).i32(8);
    f.i16(20).i16(80).i16(8 * nv).i16(2 * nv).i16(4 * nv).i16(2 * nv).i16(4 * nv).i16(4 * nv + 4);
    f.i32(0).i32(int32_t(labels.b.size())).i32(int32_t(texts.b.size())).i32(0).i16(0).i16(0);
    f.text("Review fixture", 80);
    f.text("SIZE", 8).text("LEVEL", 8);
    f.i16(0x0208).i16(0x0208);
    f.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    f.i16(0).i16(2);
    f.i32(0).i32(0);
    f.i32(0).i32(6).i32(int32_t(texts.b.size()));
    f.put(labels.b.data(), labels.b.size());
    f.put(texts.b.data(), texts.b.size());
    f.pad_to((f.b.size() - 1) / 512 * 512 + 512);
    const float v1[] = {3, 1, 3, 2, 1}, v2[] = {1, 2, 3, 1, 2};
    for (int k = 0; k < 5; ++k) f.f32(v1[k]).f32(v2[k]);
    return f.b;
}

class ValueReview : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys, bool lower_case_labels = false) {
        start(keys);
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
        clear_screen_and_windows();
        session_key_word() = 0;
        auto& s = session_block();
        s.selection_on = 0;
        s.data_unit = 3;
        s.data_file_status = 3;
        weight_state().on = 0;
        file_layout() = FileLayout{};
        file_layout().value_size = 4;
        variable_list_variant() = VariableListVariant{};
        write("REV.QRX", review_file(lower_case_labels));
        BlockBuffers b{};
        b[0] = {&sizes_, sizeof sizes_};
        b[1] = {header_, sizeof header_};
        b[2] = {names_, sizeof names_};
        b[3] = {formats_, sizeof formats_};
        b[4] = {missing_, sizeof missing_};
        b[5] = {counts_, sizeof counts_};
        b[6] = {offsets_, sizeof offsets_};
        b[7] = {texts_, sizeof texts_};
        BlockTable table{};
        int16_t blocks = 8;
        int32_t cases = 0;
        int16_t variables = 0;
        int name_position = 0;
        std::string name = "REV.QRX";
        name.resize(41, ' ');
        ASSERT_EQ(open_data_file(DataFileRequest{.unit = 3, .file_name = name.c_str()}, cases,
                                 variables, name_position, blocks, table, b),
                  0);
        ASSERT_EQ(s.case_count, 5);
        open_file_names() = names_;
        area_ = dos_allocate(uint16_t((kArea + kReviewCaseBufferBytes + 15) / 16));
        ASSERT_NE(area_, 0u);
    }
    void TearDown() override {
        if (area_) dos_free(area_);
        close_all_units();
        open_file_names() = nullptr;
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        testing_support::write_file(path(name),
                                    std::string(bytes.begin(), bytes.end()));
    }
    uint8_t review(int variable, uint8_t choose = 1, uint8_t resume = 0, int32_t size = kArea) {
        uint32_t case_buffer = 0;
        uint8_t result = 0;
        review_all_values(choose, resume, int16_t(variable), names_ + 8 * (variable - 1),
                          case_buffer, area_, size, 5, 30, 20, result);
        EXPECT_EQ(case_buffer, area_ + uint32_t(size));
        return result;
    }
    void select(const char* text, uint8_t mode) {
        auto& sc = selection_condition();
        std::memset(sc.text, ' ', sizeof sc.text);
        std::memcpy(sc.text, text, std::strlen(text));
        sc.mode = mode;
        int position = 0;
        ASSERT_EQ(compile_selection_text(2, nullptr, position), 0);
        session_block().selection_on = 1;
    }

    static constexpr int32_t kArea = 4000;
    SizesRecord sizes_{};
    char header_[80]{};
    char names_[300 * 8]{};
    int16_t formats_[300]{};
    uint8_t missing_[300 * 4]{};
    int16_t counts_[300]{};
    int32_t offsets_[300]{};
    int32_t texts_[301]{};
    uint32_t area_ = 0;
};

TEST_F(ValueReview, DistinctValuesInOrderInASmallWindow) {
    begin("<Esc>");
    EXPECT_EQ(review(1), kReviewNothingChosen);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "review_values_size.txt");
    // The window is gone afterwards.
    EXPECT_EQ(screen_test::row_text(6), "");
}

TEST_F(ValueReview, LabelsStandBesideTheirValues) {
    begin("<Esc>");
    EXPECT_EQ(review(2), kReviewNothingChosen);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "review_values_level.txt");
}

TEST_F(ValueReview, ChoosingGivesTheValueAndWhatItsLabelHolds) {
    struct Case {
        const char* keys;
        uint8_t result;
        float value;
        const char* label;
    };
    const Case cases[] = {
        {"<Enter>", 3, 1, "LOW     "},
        {"<Down><Enter>", 7, 2, "HIGH    "},
        {"<Down><Down><Enter>", 1, 3, "        "},
        {"<Down><Down><Down><Enter>", 1, 3, "        "},  // no wrap past the last value
    };
    std::string keys;
    for (const auto& c : cases) keys += c.keys;
    begin(keys);
    for (const auto& c : cases) {
        EXPECT_EQ(review(2), c.result) << c.keys;
        EXPECT_EQ(value_review_choice().value, c.value) << c.keys;
        EXPECT_EQ(std::string(value_review_choice().label, 8), c.label) << c.keys;
    }
}

TEST_F(ValueReview, TheLongTextOfAChosenLabelIsRead) {
    begin("<Down><Enter>");
    EXPECT_EQ(review(2), 7);
    const auto& c = value_review_choice();
    EXPECT_EQ(c.text_item[4], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.text_item + 5), 9), "Very high");
}

TEST_F(ValueReview, ResumeKeepsTheListAndItsCursor) {
    begin("<Down><Enter><Enter>");
    EXPECT_EQ(review(1), 1);
    EXPECT_EQ(value_review_choice().value, 2.0f);
    // The values are not collected again: the area is reused as it was left.
    EXPECT_EQ(review(1, 1, 1), 1);
    EXPECT_EQ(value_review_choice().value, 2.0f);
}

TEST_F(ValueReview, OnlySelectedCasesCount) {
    begin("<Esc>");
    select("V1=3", 0);  // exclude cases 1 and 3
    EXPECT_EQ(review(2), kReviewNothingChosen);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    auto line = [](const char* value) {
        return std::string(29, ' ') + "\u2502 " + value + " \u2502";
    };
    EXPECT_EQ(screens[0][6], line("        1   LOW      "));
    EXPECT_EQ(screens[0][7], line("        2   HIGH     "));
    // Two lines: the window is 6 high.
    EXPECT_EQ(screens[0][9].substr(29, 3), "\u2514");
}

TEST_F(ValueReview, NoCaseInTheSubsetIsANotice) {
    begin("x");
    select("V1=9", 1);  // include none
    EXPECT_EQ(review(1), kReviewNoList);
    EXPECT_EQ(screen_test::beeps_in(dump()), 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0][24].find(" NO CASES in this subset "), std::string::npos);
}

TEST_F(ValueReview, AFullAreaIsThinnedAndCollectingGoesOn) {
    // Room for three values: 3 1 3 thin to 1 3, which leaves too little room to go on; the
    // list is shortened and the warning shown.
    begin("x<Esc>");
    EXPECT_EQ(review(1, 0, 0, 12), kReviewNothingChosen);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_NE(screens[0][24].find(" Insufficient DOS work space to review ALL values of variable SIZE"),
              std::string::npos);
}

TEST_F(ValueReview, TheVariableReviewZoomsAndReviewsValues) {
    // Grid, Enter: detail mode; Down, Enter: the values of V2; Esc, Esc: grid; Esc: end.
    begin("<Enter><Down><Enter><Esc><Esc><Esc>");
    review_variable_list(1, 10, names_, 2, 0);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_EQ(screens[0][1], "\u2502  1-SIZE       2-LEVEL" + std::string(56, ' ') + "\u2502");
    EXPECT_EQ(screens[0][9].substr(screens[0][9].size() - 24), "\u2500 <cr>-Zoom  <esc> \u2518");
    EXPECT_EQ(screens[1][1], "\u2502  Variable number   1: SIZE" + std::string(51, ' ') + "\u2502");
    EXPECT_EQ(screens[1][2], "\u2502  Variable number   2: LEVEL" + std::string(50, ' ') + "\u2502");
    // The value window from row 2 at column 55, as high as its three values need.
    EXPECT_NE(screens[3][1].find("\u250c V2  : LEVEL    values \u2510"), std::string::npos);
    EXPECT_NE(screens[3][5].find("        3"), std::string::npos);
    // Back in grid mode after the second Esc; the bottom line is plain at the end.
    EXPECT_EQ(screens[5][1], screens[0][1]);
    EXPECT_EQ(screen_test::row_text(9), "\u2514" + [] {
        std::string s;
        for (int k = 0; k < 78; ++k) s += "\u2500";
        return s;
    }() + "\u2518");
}

TEST_F(ValueReview, TheOptionsScreenListSavesAndRestoresTheScreen) {
    begin("<Esc>");
    paint_background();
    const auto before = screen_test::screen_now();
    show_variable_list_window();
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][1], "\u2551" + std::string(26, ' ') + "V A R I A B L E  L I S T" +
                                 std::string(28, ' ') + "\u2551");
    EXPECT_EQ(screens[0][4], "\u2502  1-SIZE       2-LEVEL" + std::string(56, ' ') + "\u2502");
    EXPECT_EQ(screen_test::screen_now(), before);
}

TEST(ValueSort, ShellSortThinningAndSearch) {
    std::vector<float> a = {5, 3, 9, 1, 3, 7, 1, 2, 8, 5, 0, -4};
    sort_values(a.data(), int32_t(a.size()));
    EXPECT_EQ(a, (std::vector<float>{-4, 0, 1, 1, 2, 3, 3, 5, 5, 7, 8, 9}));
    int32_t bytes = drop_repeated_values(a.data(), int32_t(a.size()));
    ASSERT_EQ(bytes, 4 * 9);
    a.resize(9);
    EXPECT_EQ(a, (std::vector<float>{-4, 0, 1, 2, 3, 5, 7, 8, 9}));
    for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(find_value(a[size_t(i - 1)], a.data(), 9), i);
    EXPECT_EQ(find_value(4, a.data(), 9), 0);
    EXPECT_EQ(find_value(10, a.data(), 9), 0);
    EXPECT_EQ(find_value(-5, a.data(), 9), 0);
    EXPECT_EQ(find_value(1, a.data(), 0), 0);
}

TEST(ValueSort, MissingValuesGoLastAndMerge) {
    float missing;
    uint32_t bits = 0xFFFFFFFFu;
    std::memcpy(&missing, &bits, 4);
    std::vector<float> a = {3, missing, 1, missing, 2};
    sort_values(a.data(), 5);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);
    EXPECT_TRUE(std::isnan(a[3]) && std::isnan(a[4]));
    EXPECT_EQ(drop_repeated_values(a.data(), 5), 16);
    EXPECT_EQ(find_value(missing, a.data(), 4), 0);
}

// The numeric field of a variable's value: a label between apostrophes (lower-cased, as the
// labels of this file are) and the F1 review look the value up in the open data file.
class ValueField : public ValueReview {
protected:
    // A real field of 9 cells at (6, 20) naming variable `variable`; 0 Enter, 1 Esc.
    static int field(float& value, int32_t& record) {
        int16_t cursor = 1, end = 1;
        return edit_number_field({6, 20, 9, 1, 0, 0, 0, 6, 40, 1}, cursor, end, value, record);
    }
};

TEST_F(ValueField, ValueLabelBetweenApostrophesGivesItsValue) {
    begin("'LOW'<Enter>", true);
    float value = 0;
    int32_t record = 2;  // LEVEL
    EXPECT_EQ(field(value, record), 0);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(ValueField, UnknownLabelMustBeCorrected) {
    begin("'none'<Enter><Esc>", true);
    float value = 3;
    int32_t record = 2;
    EXPECT_EQ(field(value, record), 1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_NE(dumped().back()[5].find(" CORRECT IT"), std::string::npos);
}

TEST_F(ValueField, F1ReviewsTheVariableAndTakesTheChosenValue) {
    begin("<F1><Down><Enter>");
    float value = 0;
    int32_t record = 2;
    EXPECT_EQ(field(value, record), 0);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(record, -2);  // the value came from the review
    // The hint was on the message line while the field waited, and is gone afterwards.
    EXPECT_EQ(dumped()[0][24].substr(0, 30), " Use F1 key to review ALL valu");
    EXPECT_EQ(screen_test::screen_now()[24], "");
    EXPECT_EQ(entry_field_state().hint_line, 129);
}

}  // namespace
