// The capability analysis as a program: headless runs of qrx_pro on the demo's filling
// weights. The variable dialog and its refusals, the results screen with its settings and
// their checks, the specification limits kept valid when an entry is left with Esc, every
// result and plot of the menu, and the printed header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pro/plan_data.h"
#include "tests/pro/pro_run.h"

namespace {

using namespace pro_test;

const char kResultsTitle[] = "Process Capability Analysis";

// The demo's filling line as the data file; output OFF and report style BRIEF.
void demo_weights(const TempDir& dir, int device = 1, int style = 1) {
    copy_demo(dir, "INSPECT.QRX");
    write_config(dir, "INSPECT.QRX", device, style);
}

// The message line's refusal at column 50.
std::string refusal(const Screen& s) { return cells(s, 25, 50, 11); }

bool refused_with(const std::vector<Screen>& all, const std::string& text) {
    for (const Screen& s : all)
        if (refusal(s) == text) return true;
    return false;
}

// ---- The variable dialog ----

TEST(CapabilityProgram, TheDialogAndTheResultsOfTheDemoWeights) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    ASSERT_EQ(all.size(), 6u);
    expect_screen(all[1], "capability_dialog.txt");
    expect_screen(all[3], "capability_results.txt");
    // Esc on the results goes back to the dialog, Esc there to the start screen.
    EXPECT_TRUE(contains(all[4], "DEFINING VARIABLE FOR CAPABILITY ANALYSIS"));
    EXPECT_TRUE(contains(all[5], "select ANALYSIS"));
}

TEST(CapabilityProgram, AVariableNumberOutsideTheFileIsEnteredAgain) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o4<Enter>1<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    bool refused = false;
    for (const Screen& s : all)
        if (cells(s, 7, 50, 12) == " TOO  LARGE ") refused = true;
    EXPECT_TRUE(refused);
    EXPECT_FALSE(with_text(all, kResultsTitle).empty());
}

TEST(CapabilityProgram, SamplesThatCannotServeAreRefused) {
    struct Case {
        const char* what;
        std::vector<Value> values;
        const char* message;
    };
    std::vector<Value> many;
    for (int k = 0; k < 5001; ++k) many.push_back(double(k % 17));
    const Case cases[] = {
        {"six values", {1, 2, 3, 4, 5, 6}, " Valid N < 7; cannot estimate process capability."},
        {"equal values", {2, 2, 2, 2, 2, 2, 2}, " No variability, all values are the same."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_data(dir, "X.QRX", column_data("X", c.values));
        write_config(dir, "X.QRX", 1, 1);
        ChildResult r = run_pro(dir, "o1<Enter> <Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << c.what << r.err;
        const auto all = screens(dir);
        const auto told = with_text(all, c.message);
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(row(told[0], 25).substr(0, std::string(c.message).size()), c.message);
        EXPECT_EQ(beeps(dir), 1) << c.what;
        // Back on the start screen.
        EXPECT_TRUE(contains(all.back(), "select ANALYSIS")) << c.what;
    }
    // More than 5000 values: the notice, then the results of the first 5000.
    TempDir dir;
    write_data(dir, "X.QRX", column_data("X", many));
    write_config(dir, "X.QRX", 1, 1);
    ChildResult r = run_pro(dir, "o1<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(with_text(all, " Too many data points (max=5000); will use first 5000 only.").size(), 1u);
    const auto results = with_text(all, kResultsTitle);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(cells(results[0], 4, 28, 23), "Number of cases:   5000");
}

// ---- The settings ----

TEST(CapabilityProgram, TheTypeCyclesThroughItsFourForms) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter>ttttt<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = with_text(screens(dir), kResultsTitle);
    ASSERT_EQ(all.size(), 6u);
    const char* types[6] = {"Nominal ± delta", "Lower, Nominal, Upper", "Lower, Nominal",
                            "Nominal, Upper", "Nominal ± delta", "Lower, Nominal, Upper"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(cells(all[size_t(k)], 8, 17, 21).find(types[k]), 0u) << k;
    // The specification row of each type.
    EXPECT_EQ(cells(all[1], 9, 27, 50), "Lower=499.1513   Nominal=501.7175   Upper=504.2837");
    EXPECT_EQ(cells(all[2], 9, 27, 33), "Lower=499.1513   Nominal=501.7175");
    EXPECT_EQ(cells(all[2], 9, 60, 10), "          ");
    EXPECT_EQ(cells(all[3], 9, 27, 33), "Nominal=501.7175   Upper=504.2837");
}

TEST(CapabilityProgram, TheLimitsMustAscend) {
    TempDir dir;
    demo_weights(dir);
    // Type 2: LSL 500; a nominal of 500 is too small, 501 taken; an USL of 501 too small,
    // 502 taken.
    ChildResult r = run_pro(dir, "o1<Enter>ts500<Enter>500<Enter>501<Enter>501<Enter>502<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_TRUE(refused_with(all, " too small "));
    EXPECT_EQ(beeps(dir), 2);
    const auto results = with_text(all, kResultsTitle);
    EXPECT_EQ(cells(results.back(), 9, 27, 50), "Lower=500.0000   Nominal=501.0000   Upper=502.0000");
}

TEST(CapabilityProgram, EscLeavesNoLimitsOutOfOrder) {
    TempDir dir;
    demo_weights(dir);
    // Type 2: an LSL of 510 lies above the nominal and the USL; Esc at the nominal brings
    // the last valid limits back.
    ChildResult r = run_pro(dir, "o1<Enter>ts510<Enter><Esc> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const auto told = with_text(all, " Limits out of order; previous specifications kept.");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(beeps(dir), 1);
    const auto results = with_text(all, kResultsTitle);
    EXPECT_EQ(cells(results.back(), 9, 27, 50), "Lower=499.1513   Nominal=501.7175   Upper=504.2837");
    // An Esc that leaves them in order keeps what was typed.
    TempDir again;
    demo_weights(again);
    r = run_pro(again, "o1<Enter>ts490<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(beeps(again), 0);
    EXPECT_EQ(cells(with_text(screens(again), kResultsTitle).back(), 9, 27, 14), "Lower=490.0000");
}

// A nominal of 510 +- 1 (type 1), then t: type 2 keeps its own LSL 499.1513 and USL 504.2837,
// below that nominal. The limits are asked for at once; in order they stand and the indices
// come from them, Esc brings type 1 back with its limits.
TEST(CapabilityProgram, AChangeOfTypeLeavesNoLimitsOutOfOrder) {
    constexpr const char* kEnter = " Limits out of order for this type; enter them in order.";
    constexpr const char* kKept = " Limits out of order; previous specifications kept.";
    TempDir dir;
    demo_weights(dir);
    // The LSL and the nominal taken as they are, an USL of 512 typed.
    ChildResult r = run_pro(dir, "o1<Enter>s510<Enter>1<Enter>t <Enter><Enter>512<Enter>c<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_EQ(with_text(all, kEnter).size(), 1u);
    EXPECT_EQ(beeps(dir), 1);
    EXPECT_EQ(cells(with_text(all, kResultsTitle).back(), 9, 27, 50), "Lower=499.1513   Nominal=510.0000   Upper=512.0000");
    // K = (mean - nominal) / ((USL - LSL) / 2) = (501.7175 - 510) / 6.42435.
    bool shown = false;
    for (const std::string& line : testing_support::screen_with(all, "K   (non-centering correction)"))
        if (line.find("K   (non-centering correction)") != std::string::npos) shown = line.find("-1.2892") != std::string::npos;
    EXPECT_TRUE(shown);
    // Esc instead: the limits stay out of order, so type 1 and its limits come back.
    TempDir again;
    demo_weights(again);
    r = run_pro(again, "o1<Enter>s510<Enter>1<Enter>t <Esc> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    all = screens(again);
    EXPECT_EQ(with_text(all, kEnter).size(), 1u);
    EXPECT_EQ(with_text(all, kKept).size(), 1u);
    EXPECT_EQ(beeps(again), 2);
    const Screen last = with_text(all, kResultsTitle).back();
    EXPECT_EQ(cells(last, 8, 17, 15), "Nominal \xC2\xB1 delta");
    EXPECT_EQ(cells(last, 9, 27, 8), "510.0000");
}

TEST(CapabilityProgram, RefusedSettings) {
    struct Case {
        const char* what;
        const char* keys;  // after the variable, ending with the refused value
        const char* message;
    };
    const Case cases[] = {
        {"delta 0", "s<Enter>0<Enter>", " too small "},
        {"sigma 0", "g0<Enter>", " too small "},
        {"L 0.5", "l0.5<Enter>", " too small "},
        {"L 15.01", "l15.01<Enter>", " too large "},
        {"mean 4e20", "m4e20<Enter>", " too large "},
    };
    for (const Case& c : cases) {
        TempDir dir;
        demo_weights(dir);
        ChildResult r = run_pro(dir, std::string("o1<Enter>") + c.keys + "<Esc><Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << c.what << r.err;
        EXPECT_TRUE(refused_with(screens(dir), c.message)) << c.what;
    }
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter>l15<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(cells(with_text(screens(dir), kResultsTitle).back(), 12, 25, 12), "15.00* Sigma");
}

TEST(CapabilityProgram, AVariableReadAgainRestoresTheLimitsButKeepsTypeAndWidth) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter>tts490<Enter>495<Enter>l4<Enter>m500<Enter><Esc>1<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto results = with_text(screens(dir), kResultsTitle);
    ASSERT_FALSE(results.empty());
    const Screen& last = results.back();
    EXPECT_EQ(cells(last, 8, 17, 14), "Lower, Nominal");
    EXPECT_EQ(cells(last, 9, 27, 33), "Lower=499.1513   Nominal=501.7175");
    EXPECT_EQ(cells(last, 10, 17, 8), "501.7175");
    EXPECT_EQ(cells(last, 12, 25, 12), " 4.00* Sigma");
}

// ---- Results and plots ----

TEST(CapabilityProgram, EveryResultOfTheMenu) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter>e<Esc>f<Enter><Esc>c<Esc>b<Esc>on<Esc>od<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const std::pair<const char*, const char*> shown[] = {
        {"Descriptive Statistics", "Median"},
        {"Test of Normality; Var.: WEIGHT", "Chi-Square:"},
        {"Capability Index", "CPK (demonstrated excellence)"},
        {"Above USL:", "Below LSL:"},
        {"Normal Tolerance Limits", "Lower Interval Limit"},
        {"Distribution-Free", "Upper Interval Limit"},
    };
    for (const auto& [title, line] : shown) {
        const auto found = with_text(all, title);
        ASSERT_FALSE(found.empty()) << title << "\n" << read_file(dir.file("dump.txt"));
        EXPECT_TRUE(contains(found[0], line)) << title;
    }
    // The descriptive statistics of the forty weights (computed by hand): the median 502.05,
    // the quartiles 500.0 and 503.7 (x10 and x30 for N = 40: (x10 + x11) / 2 and
    // (x30 + x31) / 2).
    const auto sheets = with_text(all, "Descriptive Statistics");
    ASSERT_FALSE(sheets.empty());
    const Screen& d = sheets[0];
    EXPECT_TRUE(contains(d, "502.0500"));
    EXPECT_TRUE(contains(d, "500.0000"));
    EXPECT_TRUE(contains(d, "503.7000"));
    // Distribution-free, two-sided, n = 40 and P = 95 %: the confidence reached, 60.09 %.
    EXPECT_TRUE(contains(with_text(all, "Distribution-Free")[0], "60.0873%"));
}

TEST(CapabilityProgram, TheToleranceParametersAndTheDerivedProportion) {
    TempDir dir;
    demo_weights(dir);
    // Distribution-free, F1 c: 90 % confidence, the proportion derived; then normal limits
    // with that proportion and confidence for N changed to 21 (F1 n).
    ChildResult r = run_pro(dir, "o1<Enter>od<F1>c90<Enter><Esc>on<F1>n21<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_FALSE(with_text(all, " Change parameter or <esc> ").empty());
    // Two-sided, n = 40, 90 %: chi-square(4) at 0.90 = 7.7794, c = 4 x 39.5 / 7.7794,
    // P = 1 - 2 / (1 + c) = 90.6147 %.
    const auto free = with_text(all, "Distribution-Free");
    ASSERT_FALSE(free.empty());
    EXPECT_TRUE(contains(free.back(), "90.0000%"));
    EXPECT_TRUE(contains(free.back(), "90.6147%"));
    // Normal, n = 21: k = z(0.953) (1 + 1/42) sqrt(20 / chi-square(20) at 0.10) = 2.174706
    // (R: qnorm, qchisq), limits 501.7175 -/+ 2.174706 x 2.566236.
    const auto normal = with_text(all, "Normal Tolerance Limits");
    ASSERT_FALSE(normal.empty());
    const Screen& last = normal.back();
    EXPECT_TRUE(contains(last, "                       21"));
    EXPECT_TRUE(contains(last, "90.6147%"));
    EXPECT_TRUE(contains(last, "496.1367"));
    EXPECT_TRUE(contains(last, "507.2983"));
}

TEST(CapabilityProgram, TheHistogramAndTheNormalPlotAreHandedOver) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter>h<Enter>n<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts(dir), 2);
    // Esc in the class box hands over nothing.
    TempDir none;
    demo_weights(none);
    r = run_pro(none, "o1<Enter>h<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts(none), 0);
}

TEST(CapabilityProgram, TheNumberOfClassesIsChecked) {
    TempDir dir;
    demo_weights(dir);
    ChildResult r = run_pro(dir, "o1<Enter>fn4<Enter>51<Enter>5<Enter><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    int refused = 0;
    for (const Screen& s : all)
        if (cells(s, 25, 50, 12) == " 4 < n ≤ 50 ") ++refused;
    EXPECT_GE(refused, 2);
    // Five classes: the fifth row is the open class.
    const auto table = with_text(all, "Test of Normality");
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(contains(table[0], "+∞"));
}

// ---- The printed header ----

TEST(CapabilityProgram, TheHeaderIsPrintedOnceInTheMediumStyle) {
    TempDir dir;
    demo_weights(dir, 3, 4);
    ChildResult r = run_pro(dir, "o1<Enter>c<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string printed = read_file(dir.file("printed.txt"));
    const char* const lines[] = {
        "PROCESS CAPABILITY ANALYSIS:",
        "Number of cases:   40",
        "           Mean: 501.7175",
        "    Sigma (N-1): 2.566236",
        "      Sigma (N): 2.533955",
    };
    for (const char* line : lines) EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    EXPECT_EQ(printed.find("PROCESS CAPABILITY ANALYSIS:"), printed.rfind("PROCESS CAPABILITY ANALYSIS:"));
    EXPECT_NE(printed.find("WEIGHT"), std::string::npos);
    // The style is LONG again afterwards.
    EXPECT_EQ(option_word(config_lines(dir), testing_support::kWordReportStyle), 4);
}

TEST(CapabilityProgram, NothingIsPrintedInTheBriefStyle) {
    TempDir dir;
    demo_weights(dir, 3, 1);
    ChildResult r = run_pro(dir, "o1<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("printed.txt")).find("CAPABILITY"), std::string::npos);
    for (const Screen& s : screens(dir)) EXPECT_FALSE(contains(s, " Printing ... "));
}

}  // namespace
