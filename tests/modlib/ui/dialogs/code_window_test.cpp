// The sample codes window on a headless screen: the code language (codes, ranges, signs,
// its errors), moving between lists, and the codes read from the data file (the review
// window and "*").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modlib/ui/dialogs/sample_codes.h"
#include "tests/modlib/support/data_screen.h"

namespace {

using namespace modlib;
using screen_test::TestFile;

class CodeWindow : public screen_test::DataScreen {
protected:
    void SetUp() override {
        DataScreen::SetUp();
        lists_.variable_names = names_;
        lists_.list_count = 1;
        lists_.variables[0] = 1;
        for (auto& c : lists_.capacity) c = 500;
        std::memset(lists_.texts, ' ', sizeof lists_.texts);
    }
    int run(const std::string& keys_typed) {
        keys(keys_typed);
        return enter_sample_codes(lists_, scanned_);
    }
    // With a data file: the keys are written first, since opening the file already looks
    // ahead for a break key (and so reads the script).
    int run_on(const TestFile& f, const std::string& keys_typed) {
        keys(keys_typed);
        EXPECT_TRUE(screen_test::open_test_file("C.QRX", f));
        return enter_sample_codes(lists_, scanned_);
    }
    std::vector<int16_t> codes(int l = 0) const {
        return {lists_.codes[l], lists_.codes[l] + lists_.counts[l]};
    }
    // The 11-character message of list 1 on the screen of the last key wait.
    std::string message() const {
        const auto all = dumped();
        return all.empty() ? "" : screen_test::plain_cells(all.back(), 4, 69, 11);
    }
    std::string line() const { return std::string(lists_.texts[0], 55); }

    char names_[16] = {'C', 'O', 'D', 'E', ' ', ' ', ' ', ' ', 'O', 'T', 'H', 'E', 'R', ' ', ' ', ' '};
    SampleCodeLists lists_;
    ScannedCodes scanned_;
};

std::vector<int16_t> range(int a, int b) {
    std::vector<int16_t> v;
    for (int i = a; i <= b; ++i) v.push_back(int16_t(i));
    return v;
}

// Each case runs in a process of its own (the key script is read once per process), named
// by its number.
template <class T>
std::string numbered(const testing::TestParamInfo<T>& info) {
    return "case" + std::to_string(info.index);
}

struct Accepted {
    const char* text;
    std::vector<int16_t> codes;
};

class CodesAccepted : public CodeWindow, public testing::WithParamInterface<Accepted> {};

TEST_P(CodesAccepted, InTheOrderEntered) {
    const Accepted& c = GetParam();
    ASSERT_EQ(run(std::string(c.text) + "<Enter>"), 0) << c.text;
    EXPECT_EQ(codes(), c.codes) << c.text;
    EXPECT_EQ(line().substr(0, std::strlen(c.text)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CodesAccepted,
    testing::Values(Accepted{"3 1 2", {3, 1, 2}}, Accepted{"1-5", range(1, 5)},
                    Accepted{"2 5-7", {2, 5, 6, 7}}, Accepted{"2 5 - 7", {2, 5, 6, 7}},
                    Accepted{"~5 ~12", {-5, -12}}, Accepted{"~~5 6", {5, 6}},
                    Accepted{"~3-~1", {-3, -2, -1}}, Accepted{"999 998", {999, 998}}),
    numbered<Accepted>);

struct Refused {
    const char* text;
    const char* message;
};

class CodesRefused : public CodeWindow, public testing::WithParamInterface<Refused> {};

TEST_P(CodesRefused, WithTheirMessage) {
    const Refused& c = GetParam();
    EXPECT_EQ(run(std::string(c.text) + "<Enter><Esc>"), 1) << c.text;
    EXPECT_EQ(message(), c.message) << c.text;
    EXPECT_EQ(lists_.counts[0], 0) << c.text;
    EXPECT_EQ(testing_support::beeps_in(dump()), 1) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CodesRefused,
    testing::Values(Refused{"5-5", "b<a IN: a-b"}, Refused{"7-3", "b<a IN: a-b"},
                    Refused{"-3", " - after -d"}, Refused{"1--3", " - after - "},
                    Refused{"1-3-5", " - after -d"}, Refused{"5", "  MORE?    "},
                    Refused{"1 2 1", "dupl. codes"}, Refused{"1-3 2", "dupl. codes"},
                    Refused{"1000", " TOO LARGE "}, Refused{"4 a", " character "},
                    Refused{"4,5", " character "}, Refused{"1-501", " TOO MANY  "},
                    Refused{"1-500 7", " TOO MANY  "}, Refused{"~32001 5", " TOO SMALL "},
                    Refused{"3 4-", " - at end  "}),
    numbered<Refused>);

TEST_F(CodeWindow, ThePlaceOfTheErrorTakesTheCursor) {
    // The duplicate 1 is found at its end: a digit typed there makes it 19.
    ASSERT_EQ(run("1 2 1<Enter>9<Enter>"), 0);
    EXPECT_EQ(codes(), (std::vector<int16_t>{1, 2, 19}));
}

TEST_F(CodeWindow, AFullListIsAcceptedWithTrailingBlanks) {
    ASSERT_EQ(run("1-500   <Enter>"), 0);
    EXPECT_EQ(codes().size(), 500u);
    EXPECT_EQ(codes().back(), 500);
}

TEST_F(CodeWindow, OneCodeAsksForMoreAlsoOnUpAndDown) {
    EXPECT_EQ(run("5<Up><Esc>"), 1);
    EXPECT_EQ(message(), "  MORE?    ");
}

TEST_F(CodeWindow, EnterOnAnEmptyLineStaysThere) {
    EXPECT_EQ(run("<Enter><Enter>4 5<Enter>"), 0);
    EXPECT_EQ(codes(), (std::vector<int16_t>{4, 5}));
    EXPECT_EQ(testing_support::beeps_in(dump()), 0);
}

TEST_F(CodeWindow, EnterGoesToTheFirstListWithoutCodes) {
    lists_.list_count = 2;
    lists_.variables[1] = 2;
    // List 1, then Enter moves to list 2; Up back to list 1 keeps its codes.
    ASSERT_EQ(run("1 2<Enter>7-9<Up><Enter>"), 0);
    EXPECT_EQ(codes(0), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(codes(1), (std::vector<int16_t>{7, 8, 9}));
    EXPECT_EQ(lists_.rows[1], 6);
}

TEST_F(CodeWindow, EscClearsTheCurrentList) {
    // Up reads the line (one list: it stays current), Esc then leaves.
    EXPECT_EQ(run("1 2<Up><Esc>"), 1);
    EXPECT_EQ(lists_.counts[0], 0);
    // The text is kept for the next call.
    EXPECT_EQ(line().substr(0, 3), "1 2");
}

class CodesFromTheFile : public CodeWindow {
protected:
    static TestFile codes_file(const std::vector<double>& values) {
        TestFile f;
        f.names = {"CODE"};
        for (double v : values) f.cases.push_back({v});
        f.cases.push_back({screen_test::kMissing});
        return f;
    }
    void open(const std::vector<double>& values) {
        ASSERT_TRUE(screen_test::open_test_file("C.QRX", codes_file(values)));
    }
};

TEST_F(CodesFromTheFile, ScanTruncatesAndKeepsTheRange) {
    open({5.9, -99.0, 999.0, -99.5, 999.7, 5.0, 3.0});
    ASSERT_EQ(scan_sample_codes(3, 1, scanned_), 0);
    ASSERT_EQ(scanned_.count, 4);
    EXPECT_EQ(scanned_.codes[0], 5);
    EXPECT_EQ(scanned_.codes[1], -99);
    EXPECT_EQ(scanned_.codes[2], 999);
    EXPECT_EQ(scanned_.codes[3], 3);
    EXPECT_FALSE(scanned_.stopped_at_limit);
    // -99.5 and 999.7 are counted; the missing value is no number.
    EXPECT_EQ(scanned_.outside_range, 2);
}

TEST_F(CodesFromTheFile, ScanStopsAtItsLimit) {
    std::vector<double> values;
    for (int i = 1; i <= 520; ++i) values.push_back(i % 900);
    open(values);
    ASSERT_EQ(scan_sample_codes(3, 1, scanned_), 0);
    EXPECT_EQ(scanned_.count, 500);
    EXPECT_TRUE(scanned_.stopped_at_limit);
}

TEST_F(CodesFromTheFile, StarWritesAllCodesAscending) {
    ASSERT_EQ(run_on(codes_file({4, 2, 10, 1, 3, 5, 7, 6, 9, 8, 2}), "*<Enter><Enter>"), 0);
    EXPECT_EQ(line().substr(0, 22), "1 2 3 4 5 6 7 8 9 10  ");
    EXPECT_EQ(codes(), range(1, 10));
}

TEST_F(CodesFromTheFile, StarWritesARangeWhenTheCodesDoNotFit) {
    std::vector<double> values;
    for (int i = 40; i >= 1; --i) values.push_back(i);
    ASSERT_EQ(run_on(codes_file(values), "*<Enter> <Enter>"), 0);
    EXPECT_EQ(line().substr(0, 6), "1-40  ");
    EXPECT_EQ(codes(), range(1, 40));
    EXPECT_NE(dump().find("Too many codes to fit in window; use \"-\" convention"), std::string::npos);
}

// Six codes in the file, three of them above 999: "*" writes the three it can, and says how
// many cases it leaves out (one key takes the notice away).
TEST_F(CodesFromTheFile, StarSaysHowManyCasesItLeavesOut) {
    ASSERT_EQ(run_on(codes_file({1, 1000, 2, 1001, 3, 1002, 1000}), "*<Enter> <Enter>"), 0);
    EXPECT_EQ(line().substr(0, 6), "1 2 3 ");
    EXPECT_EQ(codes(), range(1, 3));
    EXPECT_NE(dump().find(" 4 cases coded outside -99 to 999 are left out. "), std::string::npos);
}

TEST_F(CodesFromTheFile, CodesInRangeNeedNoNotice) {
    ASSERT_EQ(run_on(codes_file({1, 2, 3}), "*<Enter><Enter>"), 0);
    EXPECT_EQ(dump().find("left out"), std::string::npos);
}

TEST_F(CodesFromTheFile, ReviewShowsTheCodesWithTheirLabels) {
    TestFile f;
    f.names = {"CODE"};
    f.cases = {{3.0}, {1.0}, {2.0}, {1.0}};
    f.labelled_variable = 1;
    f.labels = {{1.0f, "north"}, {3.0f, "south"}};
    ASSERT_EQ(run_on(f, "<F1>1 3<Enter>"), 0);
    const auto all = dumped();
    ASSERT_GE(all.size(), 2u);
    const auto& s = all[1];
    // Three codes around the list's row 3: rows 1 to 5 from column 62.
    auto cells = [&](int r) { return screen_test::plain_cells(s, r, 62, 18); };
    EXPECT_EQ(cells(1), "##################");
    EXPECT_EQ(cells(2), "#   1 - north    #");
    EXPECT_EQ(cells(3), "#   2            #");
    EXPECT_EQ(cells(4), "#   3 - south    #");
    EXPECT_EQ(cells(5), "##################");
}

TEST_F(CodesFromTheFile, AWindowWithoutCodesSaysNone) {
    ASSERT_EQ(run_on(codes_file({}), "<F1><Esc>"), 1);
    EXPECT_NE(dumped().back()[1].find("NONE"), std::string::npos);
}

}  // namespace
