// The list language of the two-list dialog, the entry check, and the dialog itself driven
// by key scripts.
#include "host/key_words.h"
#include "modlib/ui/dialogs/variable_lists.h"

#include <cstring>
#include <string>
#include <vector>

#include "tests/modlib/ui/screen/screen_support.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/text_screen.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::expect_screen;
using screen_test::screen_now;

std::vector<int16_t> candidates(int n) {
    std::vector<int16_t> c;
    for (int k = 1; k <= n; ++k) c.push_back(int16_t(k));
    return c;
}

struct Read {
    ListReading r;
    std::vector<int16_t> list;
    std::string text;
};

// Reads `text` as list `current` (maximum `maximum`) beside the other list's entries.
Read read(const std::string& typed, int current, int maximum,
          const std::vector<int16_t>& other = {}, int candidate_count = 12) {
    const int length = 40;
    std::string text(size_t(length), ' ');
    text.replace(0, typed.size(), typed);
    text[size_t(length - 1)] = kFieldMarker;
    int16_t end = int16_t(typed.size() + 1);
    auto c = candidates(candidate_count);
    std::vector<int16_t> list(50, 0);
    int16_t count = 0;
    Read out;
    out.r = read_variable_list(text.data(), length, end, c.data(), int16_t(c.size()),
                               int16_t(current), int16_t(maximum), list.data(), count,
                               other.data(), int16_t(other.size()));
    out.list.assign(list.begin(), list.begin() + count);
    out.text = text.substr(0, size_t(end - 1));
    return out;
}

TEST(ListLanguage, ReadsNumbersAndRanges) {
    struct Case {
        const char* text;
        int list;
        int maximum;
        std::vector<int16_t> other;
        std::vector<int16_t> expected;
        bool warning;
    };
    const Case cases[] = {
        {"1-3 5", 1, 11, {}, {1, 2, 3, 5}, false},
        {"  7   2 ", 2, 11, {}, {7, 2}, false},
        {"10-12", 1, 11, {}, {10, 11, 12}, false},
        {"1 -3", 1, 11, {}, {1, 2, 3}, false},    // the range starts at the number before it
        {"1-3-5", 1, 11, {}, {1, 2, 3, 4, 5}, false},
        {"2-6", 1, 11, {4}, {2, 3, 5, 6}, true},  // 4 stands in list 2
        {"2-6", 2, 11, {4}, {2, 3, 5, 6}, true},
        {"1-4", 1, 11, {1}, {}, false},           // see below: 1 itself is refused
        {"", 1, 11, {}, {}, false},
        {"3", 1, 1, {}, {3}, false},
        {"3   ", 1, 1, {}, {3}, false},
    };
    for (const auto& c : cases) {
        Read got = read(c.text, c.list, c.maximum, c.other);
        if (std::string(c.text) == "1-4") {
            EXPECT_EQ(got.r.outcome, 1);
            EXPECT_EQ(std::string(got.r.message, 30), kListDuplicate1);
            continue;
        }
        EXPECT_EQ(got.r.outcome, 0) << c.text << ": " << std::string(got.r.message, 30);
        EXPECT_EQ(got.list, c.expected) << c.text;
        EXPECT_EQ(got.r.duplicate_warning, c.warning) << c.text;
    }
}

TEST(ListLanguage, ErrorsGiveTheirMessageAndPosition) {
    struct Case {
        const char* text;
        int maximum;
        std::vector<int16_t> other;
        const char* message;
        int position;
    };
    const Case cases[] = {
        {"3-1", 11, {}, " Invalid specification of list", 4},
        {"1--3", 11, {}, " Dash (-) not allowed here    ", 3},
        {"-3", 11, {}, " Dash (-) not allowed here    ", 1},
        {"1-", 11, {}, " Invalid specification of list", 3},
        {"05", 11, {}, "  0 is not a valid variable   ", 1},
        {"2 0", 11, {}, "  0 is not a valid variable   ", 3},
        {"1 a", 11, {}, "  Only numbers are allowed    ", 3},
        {"2 3", 1, {}, "      Too many variables      ", 3},
        {"1-5", 3, {}, "      Too many variables      ", 4},
        {"4", 11, {4}, " Duplicate variables in list 1", 2},
        {"3 3", 11, {}, "   Variable selected twice    ", 4},
        {"13", 11, {}, " This is not a valid variable ", 3},
        {"10-13", 11, {}, " This is not a valid variable ", 6},
        {"2-4", 11, {4}, " Duplicate variables in list 1", 4},  // the range's end refused
    };
    for (const auto& c : cases) {
        Read got = read(c.text, 1, c.maximum, c.other);
        EXPECT_EQ(got.r.outcome, 1) << c.text;
        EXPECT_EQ(std::string(got.r.message, 30), c.message) << c.text;
        EXPECT_EQ(got.r.position, c.position) << c.text;
    }
}

TEST(ListLanguage, StarNamesAllCandidates) {
    Read got = read("2 *", 1, 11);
    EXPECT_EQ(got.r.outcome, 2);
    EXPECT_EQ(got.text, "1-12");
    EXPECT_TRUE(got.list.empty());
}

TEST(ListLanguage, CheckListEntryTellsTheListsApart) {
    auto c = candidates(5);
    const int16_t list1[] = {1, 2};
    const int16_t list2[] = {3};
    char message[31] = {};
    uint8_t accepted = 9;
    check_list_entry(4, c.data(), 5, list1, list2, 2, 1, accepted, message, 1);
    EXPECT_EQ(accepted, 1);
    check_list_entry(3, c.data(), 5, list1, list2, 2, 1, accepted, message, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(std::string(message, 30), kListDuplicate1);
    check_list_entry(1, c.data(), 5, list1, list2, 2, 1, accepted, message, 2);
    EXPECT_EQ(std::string(message, 30), kListDuplicate2);
    check_list_entry(3, c.data(), 5, list1, list2, 2, 1, accepted, message, 2);
    EXPECT_EQ(std::string(message, 30), kListSelectedTwice);
    check_list_entry(6, c.data(), 5, list1, list2, 2, 1, accepted, message, 2);
    EXPECT_EQ(std::string(message, 30), kListNotValid);
    // Candidate numbers count by their absolute value.
    const int16_t negative[] = {-7};
    check_list_entry(7, negative, 1, list1, list2, 0, 0, accepted, message, 1);
    EXPECT_EQ(accepted, 1);
}

TEST(ListLanguage, ArrowKeyExit) {
    struct Case {
        int key;
        int16_t last;
        int expected;
    };
    const Case cases[] = {{13, 72, 256 * host::kScanUp}, {13, 80, 256 * host::kScanDown}, {13, 13, 13}, {27, 72, 27}};
    for (const auto& c : cases) {
        session_key_word() = c.last;
        int key = c.key;
        arrow_key_exit(key);
        EXPECT_EQ(key, c.expected);
    }
}

// The dialog as the two-level family calls it, over 20 variables.
class TwoLists : public screen_test::HeadlessScreen {
protected:
    void begin(const std::string& keys) {
        start(keys);
        clear_screen_and_windows();
        reset_variable_list_texts();
        variable_list_variant() = VariableListVariant{};
        session_key_word() = 0;
        entry_field_state() = EntryFieldState{};
        session_block().data_file_status = 3;
        for (int k = 1; k <= 20; ++k) {
            std::string n = "VAR" + std::to_string(k);
            n.resize(8, ' ');
            std::memcpy(names_ + 8 * (k - 1), n.data(), 8);
            numbers_[k - 1] = int16_t(k);
        }
    }
    int run(bool first_optional = false) {
        TwoListDialog dialog;
        dialog.first_list_optional = first_optional;
        dialog.names = names_;
        dialog.name_count = 20;
        dialog.candidates = numbers_;
        dialog.candidate_count = 20;
        dialog.lists[0] = {17, 20, "DEPENDENT VARIABLE: ", 20, 1, list1_, 0};
        dialog.lists[1] = {20, 76, "INDEPENDENT VARIABLES: ", 23, 11, list2_, 0};
        const int result = select_two_variable_lists(dialog);
        count1_ = dialog.lists[0].count;
        count2_ = dialog.lists[1].count;
        return result;
    }
    std::vector<int16_t> list1() const { return {list1_, list1_ + count1_}; }
    std::vector<int16_t> list2() const { return {list2_, list2_ + count2_}; }

    char names_[20 * 8];
    int16_t numbers_[20];
    int16_t list1_[11] = {}, list2_[11] = {};
    int16_t count1_ = -1, count2_ = -1;
};

TEST_F(TwoLists, ShowsTheOverviewAndTheTwoFields) {
    begin("<Esc>");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(count1_, 0);
    EXPECT_EQ(count2_, 0);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "lists_two_fields.txt");
    // The titles and the legend in colour 6, the texts in colour 2, the marker in colour 4.
    EXPECT_EQ(attr_at(16, 1), colour_attribute(kColourBar));
    EXPECT_EQ(attr_at(17, 3), colour_attribute(kColourField));
    EXPECT_EQ(attr_at(17, 22), colour_attribute(kColourFrame));
}

TEST_F(TwoLists, EnterOnAnEmptyFirstListGoesBackToIt) {
    // list 1 empty -> list 2; Enter on list 2 -> back to list 1; then 3 and 1-2 in list 2.
    begin("<Enter><Enter>3<Enter>1-2<Enter>");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list1(), std::vector<int16_t>{3});
    EXPECT_EQ(list2(), (std::vector<int16_t>{1, 2}));
    // The texts are kept for the next call.
    EXPECT_EQ(std::string(variable_list_text(1), 1), "3");
    EXPECT_EQ(std::string(variable_list_text(2), 3), "1-2");
}

TEST_F(TwoLists, ListTwoMayStayEmpty) {
    begin("5<Enter><Enter>");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list1(), std::vector<int16_t>{5});
    EXPECT_TRUE(list2().empty());
}

TEST_F(TwoLists, WhereListOneIsOptionalListTwoAloneEndsTheDialog) {
    // Enter on the empty list 1 -> list 2; 4 there ends the dialog.
    begin("<Enter>4<Enter>");
    EXPECT_EQ(run(true), 0);
    EXPECT_TRUE(list1().empty());
    EXPECT_EQ(list2(), std::vector<int16_t>{4});
}

TEST_F(TwoLists, WhereListOneIsOptionalAnEmptyListTwoStillGoesBack) {
    begin("<Enter><Enter>6<Enter><Enter>");
    EXPECT_EQ(run(true), 0);
    EXPECT_EQ(list1(), std::vector<int16_t>{6});
    EXPECT_TRUE(list2().empty());
}

TEST_F(TwoLists, TheQualityModuleWantsBothLists) {
    // Enter on an empty list 2 goes back to list 1 although list 1 holds 5.
    begin("5<Enter><Enter><Enter>7<Enter>");
    variable_list_variant().both_lists_required = true;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list1(), std::vector<int16_t>{5});
    EXPECT_EQ(list2(), std::vector<int16_t>{7});
}

TEST_F(TwoLists, AnErrorIsShownAndTheListEditedAgain) {
    // "2 3" with maximum 1: too many; the cursor at the 3, which Del removes.
    begin("2 3<Enter><Del><Enter><Enter>");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list1(), std::vector<int16_t>{2});
    auto screens = dumped();
    ASSERT_GE(screens.size(), 5u);
    EXPECT_EQ(screens[4][23], "      Too many variables");
    EXPECT_EQ(screen_test::beeps_in(dump()), 1);
}

TEST_F(TwoLists, DuplicatesInARangeAreWarnedAbout) {
    // list 1 = 4; the range 2-6 in list 2 skips the 4 and warns.
    begin("4<Enter>2-6<Enter>x<Enter>");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list2(), (std::vector<int16_t>{2, 3, 5, 6}));
    auto screens = dumped();
    ASSERT_GE(screens.size(), 7u);
    EXPECT_EQ(screens[6][23], " WARNING: Duplicate variables in variable list 2 are ignored");
}

TEST_F(TwoLists, StarFillsTheFieldWithAllVariables) {
    begin("<Down>*<Enter><Esc>");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(std::string(variable_list_text(2), 5), "1-20 ");
    EXPECT_EQ(dumped().back()[19].substr(0, 8), "\u2551 1-20");
}

}  // namespace
