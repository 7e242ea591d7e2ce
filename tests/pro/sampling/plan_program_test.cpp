// The sampling plans in the real qrx_pro, run headless with key scripts: the specification
// screen with its checks and the criterion's resets, the results screen with the fixed
// plan's table, a sample size of the user's, the sequential plan's table, a data variable
// and its codes, the printed header, and the charts handed to the graph programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/pro/plan_data.h"
#include "tests/pro/pro_run.h"

namespace {

using namespace pro_test;

// The message row of the specification screen and of the results screen, from column 50.
std::string refusal(const Screen& s, int message_row) { return cells(s, message_row, 50, 12); }

// The first screen of the run that shows the text (`all` outlives the answer).
const Screen* first_with(const std::vector<Screen>& all, const std::string& text) {
    // The search stops at the first match, so a text that stays up over several key strokes gives
    // the screen where it appeared. Callers that read from the answer assert that it is not null
    // beforehand.
    for (const Screen& s : all)
        if (contains(s, text)) return &s;
    return nullptr;
}

// ---- The specification screen ----

TEST(ProProgram, SamplingPlansOpenOnTheirSpecificationAndEscGoesBack) {
    // With single-key scripts the run leaves one screen for each key, the one that key found: here
    // all[0] is the menu that gets "s", all[1] the specification that gets Esc, and all[2] the
    // menu again. The indexes and screen counts in the tests below follow the same rule.
    TempDir dir;
    ChildResult r = run_pro(dir, "s<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    expect_screen(all[1], "plan_specs.txt");
    EXPECT_EQ(cells(all[2], 5, 1, 7), "  ↑  s ");
}

// Each case runs the program afresh in its own directory, so a value stored or a criterion chosen
// by one case cannot carry over to the next.
TEST(ProProgram, TypedValuesAreCheckedAndRefusedOnesEditedAgain) {
    struct Case {
        const char* what;
        const char* keys;  // after "s", ending with the refused value and Enter
        const char* message;
    };
    // The keys first bring up the setting that the check depends on: "d" once for proportions,
    // twice for Poisson rates, "t" once for right-sided, twice for left-sided. In the last three,
    // Enter keeps H0 at 0 so that the typed 0 for H1 equals it. The literal after \xA5 is split
    // because a hex escape takes in the hex digits that follow it, here the 1. Messages are 12
    // columns wide, with the sign counted as one column.
    const Case cases[] = {
        {"alpha 0", "a0<Enter>", " must be >0 "},
        {"alpha 1.5", "a1.5<Enter>", " must be <1 "},
        {"beta -1", "b-1<Enter>", " must be >0 "},
        {"sigma 0", "s0<Enter>", " must be >0 "},
        {"proportion 1.5", "dm1.5<Enter>", " 0 < p < 1  "},
        {"rate 0.5", "ddm0.5<Enter>", " must be \xE2\x89\xA5" "1 "},
        {"two tailed H1 = H0", "m<Enter>0<Enter>", "must be <>H0"},
        {"right H1 = H0", "tm<Enter>0<Enter>", "must be > H0"},
        {"left H1 = H0", "ttm<Enter>0<Enter>", "must be < H0"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Three Escs are enough to leave the value, the specification and the menu. The spare ones
        // do no harm here, as the number of screens is not checked.
        ChildResult r = run_pro(dir, std::string("s") + c.keys + "<Esc><Esc><Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << c.what << r.err;
        const auto all = screens(dir);
        // The pointer leads into `all`, so the list has to be kept in a variable. Which matching
        // screen it ends on does not matter, only that there is one.
        const Screen* refused = nullptr;
        for (const Screen& s : all)
            if (refusal(s, 13) == c.message) refused = &s;
        EXPECT_NE(refused, nullptr) << c.what;
        EXPECT_GE(beeps(dir), 1) << c.what;
    }
}

TEST(ProProgram, ARefusedValueIsNotStored) {
    TempDir dir;
    ChildResult r = run_pro(dir, "sa2<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // This guards the index below, which would wrap round on an empty list.
    ASSERT_GE(all.size(), 3u);
    // The last Esc but one finds the specification with the edit closed. It shows the default
    // alpha again, not the refused 2.
    EXPECT_EQ(cells(all[all.size() - 2], 6, 63, 6), ".05000");
}

TEST(ProProgram, TheLeftSidedCriterionResetsTheNormalMeans) {
    TempDir dir;
    // Two tailed, right, left: 0 and 1 become 0 and -1.
    ChildResult r = run_pro(dir, "stt<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 5u);
    // The first "t" makes the test right-sided, which 0 and 1 already satisfy, so there is no
    // message. An empty row compares equal to "" because `row` gives it without blanks, while
    // `cells` keeps the blanks of its columns.
    EXPECT_EQ(row(all[2], 16), "");
    const Screen& left = all[3];
    EXPECT_EQ(cells(left, 11, 27, 31), "one-sided (left) test criterion");
    EXPECT_EQ(row(left, 16),
              " Mean for H0 must be greater than mean for H1; means were reset by program.");
    // H1 is mirrored about H0 by the distance of the two means: 0 - |0 - 1| = -1.
    EXPECT_EQ(cells(left, 9, 40, 9), "-1.00000 ");
}

TEST(ProProgram, MeansLeftEqualAreSetApartAndThePlanIsFound) {
    // Under one-sided (right), H0 := 1 and Esc on H1 leave both means at 1: the criterion is
    // checked at once and moves H1 up by a tenth of H0, and the results screen finds its N
    // (equal means left the search without an end).
    TempDir dir;
    // The Enter after the Esc accepts the specification and opens the results. The three closing
    // Escs then leave the results, the specification and the menu.
    ChildResult r = run_pro(dir, "stm1<Enter><Esc><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen* reset = first_with(all, "means were reset by program");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(row(*reset, 16),
              " Mean for H0 must be less than mean for H1; means were reset by program.");
    EXPECT_EQ(cells(*reset, 8, 40, 8), "1.000000");
    // The distance of equal means is 0 and cannot move H1, so a tenth of H0 is used: 1 + 1/10 =
    // 1.1.
    EXPECT_EQ(cells(*reset, 9, 40, 8), "1.100000");
    // d = 0.1: N = ((1.644854 + 1.281552) / 0.1)^2 = 856.39 (within the search's 0.03),
    // rounded up 857.
    const Screen* results = first_with(all, "Sampling Plans - Results");
    ASSERT_NE(results, nullptr);
    // The compared text stops at the decimal point, since the search is exact only to about 0.03
    // and the decimals may differ from the worked value.
    EXPECT_EQ(cells(*results, 14, 24, 11), "   857(856.");
}

TEST(ProProgram, ProportionsUnderTheLeftCriterionAreSetAnew) {
    TempDir dir;
    ChildResult r = run_pro(dir, "sttd<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 6u);
    // Screen 4 is the one after "d". Mirroring the default 0.1 and 0.2 would give 0.1 - 0.1 = 0,
    // which is no valid proportion, so both are replaced by 0.2 and 0.1.
    const Screen& s = all[4];
    EXPECT_EQ(cells(s, 5, 25, 20), "Binomial proportions");
    EXPECT_EQ(cells(s, 8, 40, 8), ".2000000");
    EXPECT_EQ(cells(s, 9, 40, 8), ".1000000");
}

TEST(ProProgram, EachDistributionKeepsItsMeansAndOnlyNormalMeansHaveASigma) {
    TempDir dir;
    ChildResult r = run_pro(dir, "sdsdd<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // The screens after the keys: 2 after the first "d" (binomial), 3 after the "s" that has no
    // item to act on, 4 after the second "d" (Poisson), 5 after the third, 6 the menu.
    ASSERT_EQ(all.size(), 7u);
    // Binomial: no sigma row, and "s" chooses nothing.
    for (int k : {2, 3}) {
        EXPECT_EQ(cells(all[size_t(k)], 10, 2, 60), std::string(60, ' ')) << k;
        EXPECT_EQ(cells(all[size_t(k)], 8, 40, 8), ".1000000") << k;
    }
    EXPECT_EQ(cells(all[4], 5, 25, 19), "Poisson frequencies");
    EXPECT_EQ(cells(all[4], 8, 40, 8), "10.00000");
    EXPECT_EQ(cells(all[4], 9, 40, 8), "15.00000");
    // The third "d" comes round to normal means. The whole default screen must be back, with means
    // 0 and 1 and the sigma row, untouched by the other distributions.
    expect_screen(all[5], "plan_specs.txt");
}

TEST(ProProgram, TheAcceptedSpecificationIsPrinted) {
    TempDir dir;
    // The last argument decides here: with 3 the plan is printed, with 1, as in the next test, it
    // is not.
    write_config(dir, "", 3, 3);
    ChildResult r = run_pro(dir, "s<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string printed = read_file(dir.file("printed.txt"));
    // Each line is looked for on its own, so neither their order nor what is printed between them
    // is checked.
    const char* const lines[] = {
        "FIXED & SEQUENTIAL SAMPLING PLAN:",
        "Distribution: Normal means",
        " (alpha) error (rejecting H0 when it is correct): .05000",
        "  (beta) error (rejecting H1 when it is correct): .10000",
        "Hypothesized means:   for H0: 0.000000  (hypothesis or specification)",
        "                      for H1: 1.000000  (alternative hypothesis)",
        "Assumed sigma (standard deviation): 1.000000",
        "Test criterion: two tailed",
    };
    for (const char* line : lines) EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
}

TEST(ProProgram, NothingIsPrintedInTheBriefStyle) {
    TempDir dir;
    write_config(dir, "", 3, 1);
    ChildResult r = run_pro(dir, "s<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    // The text is part of the heading "FIXED & SEQUENTIAL SAMPLING PLAN:" that the fuller style
    // prints.
    EXPECT_EQ(read_file(dir.file("printed.txt")).find("SAMPLING PLAN"), std::string::npos);
}

TEST(ProProgram, ProportionsPrintNoSigma) {
    TempDir dir;
    write_config(dir, "", 3, 3);
    ChildResult r = run_pro(dir, "sd<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string printed = read_file(dir.file("printed.txt"));
    // Finding the distribution first shows that the plan was printed at all. Otherwise the missing
    // sigma line below would prove nothing.
    EXPECT_NE(printed.find("Distribution: Binomial proportions"), std::string::npos);
    EXPECT_EQ(printed.find("Assumed sigma"), std::string::npos);
}

// ---- The results screen ----

TEST(ProProgram, TheResultsOfTheDefaultPlanAndBackToTheSpecification) {
    TempDir dir;
    ChildResult r = run_pro(dir, "s<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // Menu, specification, results, specification, menu: Esc goes back one level at a time, and
    // the specification must return unchanged.
    ASSERT_EQ(all.size(), 5u);
    expect_screen(all[2], "plan_results.txt");
    expect_screen(all[3], "plan_specs.txt");
}

TEST(ProProgram, TheFixedPlansTable) {
    TempDir dir;
    ChildResult r = run_pro(dir, "s<Enter>f<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // The sheet takes one Esc more than the results: all[3] is the table and all[4] the results
    // screen beneath it.
    ASSERT_EQ(all.size(), 7u);
    const Screen& sheet = all[3];
    EXPECT_TRUE(contains(sheet, "Fixed Sampling Plan"));
    EXPECT_TRUE(contains(sheet, "Estimate"));
    // 1.959964 / sqrt(10.507) = 0.6046.
    const std::pair<const char*, const char*> lines[] = {
        {"Distribution        │", "Normal means"},
        {"N (computed from ß) │", "11(10.507)"},
        {"Mean for  H1        │", "1.0000000"},
        {"α Error (two-sided) │", ".05000000"},
        {"ß Error             │", ".10000000"},
        {"Lower conf. limit H0│", "-.6046"},
        {"Upper conf. limit H0│", ".6046"},
    };
    // Label and value must stand in the same row, as ".6046" alone would also match inside
    // "-.6046". N is ((1.959964 + 1.281552) / 1)^2 = 10.507, rounded up to 11. The limits come
    // from the unrounded 10.507; with 11 they would be 0.5910.
    for (const auto& [label, cell] : lines) {
        bool found = false;
        for (const auto& text : sheet)
            if (text.find(label) != std::string::npos && text.find(cell) != std::string::npos) found = true;
        EXPECT_TRUE(found) << label;
    }
    expect_screen(all[4], "plan_results.txt");
}

TEST(ProProgram, AUserDefinedSampleSizeAndItsBeta) {
    TempDir dir;
    // N = 11: beta = Phi(1.96 - sqrt(11)) = 0.087444. Leaving and coming back shows the
    // computed N again.
    ChildResult r = run_pro(dir, "s<Enter>s11<Enter><Esc><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen* user = first_with(all, "User defined:");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(cells(*user, 14, 24, 52), "User defined: 11.000      Resultant ß (Beta): .08744");
    // The third screen from the end is the results screen reopened by the second Enter, before the
    // three closing Escs. It must match the default plan, with no trace of the 11.
    expect_screen(all[all.size() - 3], "plan_results.txt");
}

TEST(ProProgram, ASampleSizeBelowOneIsRefused) {
    TempDir dir;
    ChildResult r = run_pro(dir, "s<Enter>s0.5<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    bool refused = false;
    // Refusals on the results screen appear in row 22, on the specification screen in row 13.
    for (const Screen& s : screens(dir))
        if (refusal(s, 22) == " must be \xE2\x89\xA5" "1 ") refused = true;
    EXPECT_TRUE(refused);
}

TEST(ProProgram, AShiftTooSmallForAnySampleSizeGoesBackToTheSpecification) {
    TempDir dir;
    // With d = 0.00001 the plan would need about 10.507 / d^2, or 10^11 samples. The blank in the
    // script answers the message, which leaves two Escs for the specification and the menu.
    ChildResult r = run_pro(dir, "sm<Enter>0.00001<Enter><Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen* message = first_with(all, "Cannot compute sample size for these parameters.");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(row(*message, 25).substr(0, 49), " Cannot compute sample size for these parameters.");
    EXPECT_TRUE(contains(all[all.size() - 2], "adjust parameters or press <cr>"));
}

TEST(ProProgram, TheSequentialPlansTable) {
    TempDir dir;
    // 4 and 401 are refused; then 5.
    ChildResult r = run_pro(dir, "s<Enter>d4<Enter>401<Enter>5<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // This counts screens that show the message, not refused entries. A message can stay up while
    // the next number is typed, hence "at least 2" below.
    int refused = 0;
    for (const Screen& s : all)
        if (refusal(s, 22) == "  5\xE2\x89\xA4N\xE2\x89\xA4" "400   ") ++refused;
    EXPECT_GE(refused, 2);
    const Screen* sheet = first_with(all, "Rej.Lim.");
    ASSERT_NE(sheet, nullptr);
    // Two tailed: accept right 0.5 - ln 9.75, reject right 0.5 + ln 36 in row 1; the
    // average sample numbers 4.2615 and 5.9949.
    EXPECT_TRUE(contains(*sheet, "Normal Means;     Means: H0=0.0000  H1=1.0000"));
    // The text breaks off inside the number for H1, so its last digits are left open.
    EXPECT_TRUE(contains(*sheet, "Exp. sample sizes: under H0=4.2615  H1= 5.994"));
    EXPECT_TRUE(contains(*sheet, "Sigma=1.0000    α=.0500 (two-sided)  ß=.10000"));
    // Two tailed halves alpha to 0.025, which gives the ratios 9.75 = (1 - 0.025) / 0.1 and 36 =
    // (1 - 0.1) / 0.025. The 0.5 is the midpoint of the means times row number 1.
    bool first_row = false;
    for (const auto& text : *sheet)
        if (text.find("-1.77728") != std::string::npos && text.find("4.08354") != std::string::npos)
            first_row = true;
    EXPECT_TRUE(first_row);
}

TEST(ProProgram, TheDemoWeightsAgainstTheSequentialPlan) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    write_config(dir, "INSPECT.QRX", 1, 1);
    // H0 500 g, H1 502 g, sigma 2 g, one-sided (right); the variable WEIGHT; its 40 samples.
    ChildResult r = run_pro(
        dir, "sm500<Enter>502<Enter>s2<Enter>t<Enter>v1<Enter>d<Enter><Esc>p<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen* sheet = first_with(all, "Recomm.");
    ASSERT_NE(sheet, nullptr);
    // Case names label the rows; 499.5 - 500 is the first deviation, inside the lines.
    bool first_row = false;
    for (const auto& text : *sheet)
        if (text.find("LOT 01") != std::string::npos && text.find("-.5") != std::string::npos &&
            text.find("continue") != std::string::npos)
            first_row = true;
    EXPECT_TRUE(first_row);
    EXPECT_EQ(charts(dir), 1);
    const Screen* result = first_with(all, "v - Variable");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(cells(all[all.size() - 3], 20, 60, 6), "WEIGHT");
}

TEST(ProProgram, TheOcCurveIsHandedToTheGraphPrograms) {
    TempDir dir;
    ChildResult r = run_pro(dir, "s<Enter>o<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts(dir), 1);
    auto all = screens(dir);
    // The script has no key for closing the chart: the results screen must be back by itself,
    // unchanged, for the first of the three Escs.
    expect_screen(all[all.size() - 3], "plan_results.txt");
}

TEST(ProProgram, CodesOfProportionsAreCheckedAndShown) {
    TempDir dir;
    PlanData d = column_data("DEFECT", {1, 0, 0, 1});
    write_data(dir, "DEFECTS.QRX", d);
    write_config(dir, "DEFECTS.QRX", 1, 1);
    // The codes' item comes with a variable of proportions: too large, too small, not whole,
    // then 7; code B equal to A, then 3.
    ChildResult r = run_pro(dir,
                            "sd<Enter>cv1<Enter>c1000<Enter>-100<Enter>1.5<Enter>7<Enter>7<Enter>"
                            "3<Enter><Esc><Esc><Esc>");
    // The "c" typed before "v1" finds no codes' item yet and must do nothing. Were it to open
    // something, the keys after it would go astray.
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    // A message may last over several screens, so only changes are collected, and twelve blanks
    // count as no message. The order is not checked, only that each expected text turned up.
    std::vector<std::string> seen;
    for (const Screen& s : all) {
        const std::string m = refusal(s, 22);
        if (m != std::string(12, ' ') && (seen.empty() || seen.back() != m)) seen.push_back(m);
    }
    const std::vector<std::string> expected = {" too large  ", " too small  ", "not integer ",
                                               " same code  "};
    for (const std::string& m : expected)
        EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << m;
    const Screen& last = all[all.size() - 3];
    EXPECT_EQ(cells(last, 21, 6, 10), "c - Codes:");
    EXPECT_EQ(cells(last, 21, 18, 7), "Accept:");
    // The new codes replace the data values 1 and 0, but their weights stay: +1 for the first
    // code, 0 for the second.
    EXPECT_EQ(cells(last, 21, 26, 8), "   7(+1)");
    EXPECT_EQ(cells(last, 21, 45, 7), "Reject:");
    EXPECT_EQ(cells(last, 21, 53, 7), "   3(0)");
}

TEST(ProProgram, CodesAreShownByTheirValueLabels) {
    TempDir dir;
    PlanData d = column_data("DEFECT", {1, 0});
    // The labels belong to variable 1, the only column. The codes are left at their defaults, 1
    // and 0, so these two values are the ones that need labels.
    d.labelled_variable = 1;
    d.labels = {{1.0f, "bad"}, {0.0f, "good"}};
    write_data(dir, "LABELS.QRX", d);
    write_config(dir, "LABELS.QRX", 1, 1);
    ChildResult r = run_pro(dir, "sd<Enter>v1<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const Screen& s = all[all.size() - 3];
    EXPECT_EQ(cells(s, 21, 26, 9), "'bad'(+1)");
    EXPECT_EQ(cells(s, 21, 53, 9), "'good'(0)");
}

TEST(ProProgram, NoCodesForNormalMeans) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    write_config(dir, "INSPECT.QRX", 1, 1);
    ChildResult r = run_pro(dir, "s<Enter>v2<Enter>c<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    // With normal means the item must be absent from the whole run, also after a variable is
    // chosen and "c" is pressed.
    for (const Screen& s : screens(dir)) EXPECT_FALSE(contains(s, "c - Codes:"));
}

TEST(ProProgram, AVariableOfALargeFileSetsThePlanTo400Samples) {
    TempDir dir;
    // 2000 samples are well above the 400 rows that the table accepts, so the number offered has
    // to be cut to that limit.
    std::vector<Value> values(2000, 1.0);
    write_data(dir, "LARGE.QRX", column_data("X", values));
    write_config(dir, "LARGE.QRX", 1, 1);
    ChildResult r = run_pro(dir, "s<Enter>v1<Enter>d<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const Screen* dialog = first_with(all, "Display summary for samples of size 1 through:");
    ASSERT_NE(dialog, nullptr);
    // Nothing was typed into the dialog, so this is the number it offers.
    EXPECT_EQ(cells(*dialog, 19, 53, 3), "400");
}

TEST(ProProgram, AVariableNumberOutsideTheFileIsRefused) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    write_config(dir, "INSPECT.QRX", 1, 1);
    // The 4 is one more than the file's last variable. After the refusal the number is asked for
    // again, and 3 is taken.
    ChildResult r = run_pro(dir, "s<Enter>v4<Enter>3<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    bool refused = false;
    for (const Screen& s : screens(dir))
        if (cells(s, 22, 50, 12) == " TOO  LARGE ") refused = true;
    EXPECT_TRUE(refused);
    const auto all = screens(dir);
    EXPECT_EQ(cells(all[all.size() - 3], 20, 60, 5), "FLAWS");
}

TEST(ProProgram, TheVariableItemAsksForADataFileWhenNoneIsNamed) {
    TempDir dir;
    copy_demo(dir, "INSPECT.QRX");
    // No configuration is written, so "v" asks for the file name before the variable's number. The
    // name is typed in lower case and must still find INSPECT.QRX.
    ChildResult r = run_pro(dir, "s<Enter>vinspect.qrx<Enter>2<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_NE(first_with(all, "Enter DATA filename:"), nullptr);
    // The name of variable 2 on the results screen shows that the file was opened and the number
    // was then taken from it.
    EXPECT_EQ(cells(all[all.size() - 3], 20, 60, 6), "DEFECT");
}

}  // namespace
