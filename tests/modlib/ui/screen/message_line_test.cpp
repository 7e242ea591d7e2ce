// Notices, questions, prompts and the tone on the message line of a headless screen.
#include <cstring>
#include <ostream>

#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;
using screen_test::attr_at;
using screen_test::char_at;
using screen_test::expect_screen;
using screen_test::screen_now;

class MessageLine : public screen_test::HeadlessScreen {};

TEST_F(MessageLine, NoticeShowsItsTextAndPromptAndRestoresTheLine) {
    start("x");
    paint_background();
    auto before = screen_now();
    uint8_t line_attr = attr_at(25, 10);
    show_notice(Notice(1));
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "notice_01.txt");
    EXPECT_EQ(screen_now(), before);
    EXPECT_EQ(attr_at(25, 10), line_attr);
    EXPECT_EQ(current_attribute(), 0x70);
}

TEST_F(MessageLine, LongNoticeEndsWithEllipsisAtColumn76) {
    start("x");
    paint_background();
    show_notice(Notice(16));
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "notice_16.txt");
}

TEST_F(MessageLine, NoticeTextsKeepTheirBlanks) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {
        {3, " This file is not a standard QRX data file"},
        {7, " First select a data file  "},
        {19, " Insufficient space for next window "},
        {21, " File operation error"},
        {25, " 25"},
        {23, " Insufficient disk space for next file.  Save current file and try again "},
        {33, " No valid cases in the file "},
    };
    for (const auto& c : cases) EXPECT_STREQ(notice_text(Notice(c.n)), c.text) << c.n;
    EXPECT_EQ(notice_text(Notice(0)), nullptr);
    EXPECT_EQ(notice_text(Notice(34)), nullptr);
    EXPECT_STREQ(question_text(Question(4)), " \"Rename\" not executed. Copy");
    EXPECT_EQ(question_text(Question(12)), nullptr);
}

TEST_F(MessageLine, NoticesOf62CharactersOrMoreUseTheEllipsis) {
    // Notices 16, 23, 29 and 32 are the long ones.
    for (int n = 1; n <= kNoticeCount; ++n) {
        bool long_one = n == 16 || n == 23 || n == 29 || n == 32;
        EXPECT_EQ(std::strlen(notice_text(Notice(n))) >= 62, long_one) << n;
    }
}

TEST_F(MessageLine, OutOfRangeNoticeShowsNothingAndWaitsForNothing) {
    start("");
    show_notice(Notice(0));
    show_notice(Notice(34));
    EXPECT_TRUE(dump().empty());
}

TEST_F(MessageLine, QuestionShowsTextAndAsksUntilAnAnswer) {
    // F1 is read whole and ignored, then Enter answers yes.
    start("<F1>q<Enter>");
    paint_background();
    auto before = screen_now();
    EXPECT_EQ(ask_yes_no(Question(5)), 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 3u);
    expect_screen(screens[0], "question_05.txt");
    EXPECT_EQ(screen_now(), before);
}

struct AnswerCase {
    const char* name;
    const char* keys;
    int answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.keys; }

class QuestionAnswers : public screen_test::HeadlessScreen,
                        public testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswers, ThroughTheKeyReader) {
    start(GetParam().keys);
    EXPECT_EQ(ask_yes_no(Question(1)), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionAnswers,
                         testing::Values(AnswerCase{"LowerY", "y", 1},
                                         AnswerCase{"UpperY", "Y", 1},
                                         AnswerCase{"Enter", "<Enter>", 1},
                                         AnswerCase{"LowerN", "n", 0},
                                         AnswerCase{"UpperN", "N", 0},
                                         AnswerCase{"Esc", "<Esc>", 0},
                                         AnswerCase{"OtherKeysThenN", "<F1><Up>an", 0},
                                         AnswerCase{"AltYThenY", "<A-y>y", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageLine, QuestionStraightFromTheKeyboardDoesNotUseTheKeyReader) {
    start("zY");
    EXPECT_EQ(ask_yes_no_line(5, " Stop", 0), 1);
}

TEST_F(MessageLine, MessageWaitKeyShowsThePromptAfterTheText) {
    start("<F2>");
    paint_background();
    auto before = screen_now();
    show_message_wait_key(5, "Saved");
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);  // the extended key is read whole
    expect_screen(screens[0], "message_wait_key.txt");
    EXPECT_EQ(screen_now(), before);
}

TEST_F(MessageLine, MessageWaitKeyPromptOfTheChartModules) {
    start("x");
    set_wait_prompt_text(" Press any key... ");
    show_message_wait_key(5, "Saved");
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][24], "Saved Press any key...");
}

TEST_F(MessageLine, PromptIsCutToTheColumnsLeft) {
    start("xyz");
    wait_key_at_prompt(10, 70, 1);
    wait_key_at_prompt(11, 80, 1);
    wait_key_with_prompt_at(12, 1);
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0][9], std::string(69, ' ') + "press any k");
    EXPECT_EQ(screens[1][10], "");
    EXPECT_EQ(screens[2][11], "press any key to continue");
    EXPECT_EQ(screen_now()[11], "");  // erased after the key
}

TEST_F(MessageLine, BeepTimesZeroSoundsNothingButMarksTheBeep) {
    start("x");
    beep_times(0);
    EXPECT_EQ(beeped_flag(), 1);
    EXPECT_EQ(screen_test::beeps_in(dump()), 0);
}

TEST_F(MessageLine, BeepTimesSoundsTheToneThatOften) {
    start("x");
    beep_times(3);
    EXPECT_EQ(screen_test::beeps_in(dump()), 3);
}

TEST_F(MessageLine, ToneFactorZeroSilencesTheTone) {
    start("x");
    session_records().tone_factor = 0.0f;
    beep_times(2);
    EXPECT_EQ(screen_test::beeps_in(dump()), 0);
    session_records().tone_factor = 1.0f;
}

TEST_F(MessageLine, BeepBeforeAWaitMarksTheCommandFileErrorOnce) {
    start("xy");
    beep_times(1);
    EXPECT_EQ(beeped_flag(), 1);
    show_notice(Notice(2));
    EXPECT_EQ(beeped_flag(), 0);
    show_notice(Notice(2));
    EXPECT_EQ(beeped_flag(), 0);
}

TEST_F(MessageLine, HintLineAndEditLegend) {
    start("");
    show_edit_keys_hint(20, 5);
    show_hint_line(1);
    expect_screen(screen_now(), "edit_legend_and_hint_1.txt");
    EXPECT_EQ(attr_at(20, 5), 0x07);    // colour 6
    EXPECT_EQ(attr_at(25, 80), 0x47);   // the whole line reversed colour 3
    EXPECT_EQ(current_attribute(), 0x70);
}

TEST_F(MessageLine, AskOkAnswersAndClearsBelowTheRow) {
    struct Case {
        const char* keys;
        int result;
    };
    const Case cases[] = {{"<F3>y", 0}, {"<Enter>", 0}, {"n", 1}, {"<Esc>", 1}};
    std::string all;
    for (const auto& c : cases) all += c.keys;
    start(all);
    for (const auto& c : cases) {
        paint_background();
        EXPECT_EQ(ask_ok(20), c.result) << c.keys;
        EXPECT_EQ(screen_now()[19], "");
        EXPECT_EQ(screen_now()[24], "");
    }
    auto screens = dumped();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0][19], " OK?  (y/n)");
}

TEST_F(MessageLine, ReadKeyCodeKinds) {
    start("<Esc><F1>a<PgDn>");
    uint16_t key = 0;
    EXPECT_EQ(read_key_code(key), 2);
    EXPECT_EQ(key, 27);
    EXPECT_EQ(read_key_code(key), 1);
    EXPECT_EQ(key, 59);
    EXPECT_EQ(read_key_code(key), 0);
    EXPECT_EQ(key, 97);
    EXPECT_EQ(read_key_code(key), 1);
    EXPECT_EQ(key, 81);
}

TEST_F(MessageLine, NoticeOnA50RowScreenUsesRow50) {
    start("x", 50);
    paint_background();
    show_notice(Notice(19));
    auto screens = dumped();
    ASSERT_EQ(screens.size(), 1u);
    expect_screen(screens[0], "notice_19_rows50.txt");
}

}  // namespace
