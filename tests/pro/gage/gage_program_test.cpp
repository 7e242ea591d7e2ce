// The gage study as a program: headless runs of qrx_pro. The specification dialog in both
// modes with its states and refusals, the duplicated role, the codes, the design of
// 3 operators x 10 parts x 2 trials generated, randomised and saved (read back), the save
// that would overwrite the open data file refused, a save that cannot be written leaving
// nothing, the analysis of the demo study with every table and plot of its menu, the
// empty cell named, and the printed header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/pro/gage/high_resolution_study.h"
#include "tests/pro/plan_data.h"
#include "tests/pro/pro_run.h"

namespace {

using namespace pro_test;

const char kResultsTitle[] = "Gage Repeatability and Reproducibility Results";
// Analyse the demo study: its four variables and all codes of the three factors.
const char kAnalyseDemo[] = "gao1<Enter>p2<Enter>t3<Enter>m4<Enter>c*<Enter><Enter>*<Enter><Enter>*<Enter><Enter><Enter>";

void demo_gage(const TempDir& dir, int device = 1, int style = 1) {
    copy_demo(dir, "GAGE.QRX");
    write_config(dir, "GAGE.QRX", device, style);
}

// The values of a data file's cases (4-byte values), after its header and blocks.
struct ReadBack {
    int32_t cases = 0, variables = 0, value_size = 0;
    std::vector<std::string> names;
    std::vector<int16_t> formats;
    std::vector<float> missing;
    std::vector<std::vector<float>> rows;
};

ReadBack read_back(const std::string& bytes) {
    ReadBack r;
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    r.cases = i32(8);
    r.variables = i32(12);
    r.value_size = i32(16);
    const int32_t blocks = i32(20);
    std::vector<int16_t> lengths(static_cast<size_t>(blocks));
    std::memcpy(lengths.data(), bytes.data() + 24, size_t(2 * blocks));
    size_t at = 24 + size_t(2 * blocks);
    std::vector<size_t> starts;
    for (int16_t l : lengths) {
        starts.push_back(at);
        at += size_t(l);
    }
    for (int v = 0; v < r.variables; ++v) r.names.push_back(bytes.substr(starts[2] + size_t(8 * v), 8));
    r.formats.resize(size_t(r.variables));
    std::memcpy(r.formats.data(), bytes.data() + starts[3], size_t(2 * r.variables));
    r.missing.resize(size_t(r.variables));
    std::memcpy(r.missing.data(), bytes.data() + starts[4], size_t(4 * r.variables));
    const size_t data = (at + 511) / 512 * 512;
    for (int32_t c = 0; c < r.cases; ++c) {
        std::vector<float> row(size_t(r.variables));
        std::memcpy(row.data(), bytes.data() + data + size_t(c * r.variables * 4), size_t(4 * r.variables));
        r.rows.push_back(row);
    }
    return r;
}

// ---- The specification dialog ----

TEST(GageProgram, TheDialogOpensOnAGeneratedDesignOfFortyRuns) {
    TempDir dir;
    ChildResult r = run_pro(dir, "g<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    // 2 x 10 x 2 is within 1800 cells: " change parameters or <cr>" at once.
    expect_screen(all[1], "gage_generate.txt");
}

TEST(GageProgram, AnalysingNeedsADataFile) {
    TempDir dir;
    ChildResult r = run_pro(dir, "ga <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto told = with_text(screens(dir), " To analyze data first select data file (prev. menu).");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(beeps(dir), 1);
    // With the demo file it switches to the analysis of a study.
    TempDir demo;
    demo_gage(demo);
    r = run_pro(demo, "ga<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    expect_screen(screens(demo).at(2), "gage_analyse.txt");
}

TEST(GageProgram, TheDesignsSizeIsLimited) {
    TempDir dir;
    // 100 x 500 x 100: too large; then 3 x 600 is not taken (at most 500 parts); 3 x 600 x 1
    // stays 3 x 500 x 1 = 1500, which is accepted; then 4 x 450 x 1 = 1800 exactly.
    ChildResult r = run_pro(dir, "gt100<Enter>p500<Enter>o100<Enter>o3<Enter>t1<Enter>p600<Enter>"
                                 "<Esc>o4<Enter>p450<Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const auto large = with_text(all, " Design too large; change parameters");
    ASSERT_FALSE(large.empty());
    EXPECT_EQ(row(large[0], 14),
              " Design too large; limit: N Operators * N Parts * N Trials ≤ 1800.");
    bool refused = false;
    for (const Screen& s : all)
        if (cells(s, 11, 50, 11) == " too large ") refused = true;
    EXPECT_TRUE(refused);
    const Screen& last = all[all.size() - 2];
    EXPECT_EQ(cells(last, 7, 32, 3), "  4");
    EXPECT_EQ(cells(last, 8, 28, 3), "450");
    EXPECT_EQ(cells(last, 9, 29, 3), "  1");
    EXPECT_TRUE(contains(last, " change parameters or <cr>"));
}

TEST(GageProgram, AVariableInTwoRolesKeepsTheNewOne) {
    TempDir dir;
    demo_gage(dir);
    // Operators 1, then parts 1 as well: the operators' role is emptied.
    ChildResult r = run_pro(dir, "gao1<Enter>p1<Enter><Down><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const auto told = with_text(all, " This variable already selected; duplication ignored.");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(row(told[0], 14).substr(0, 54), " This variable already selected; duplication ignored.");
    EXPECT_EQ(beeps(dir), 1);
    const Screen& last = all[all.size() - 2];
    EXPECT_EQ(cells(last, 7, 53, 4), "NONE");
    EXPECT_EQ(cells(last, 8, 49, 8), "Operator");
    EXPECT_TRUE(contains(last, " select VARIABLES"));
}

TEST(GageProgram, ATrialVariableIsRemovedByItsItem) {
    TempDir dir;
    demo_gage(dir);
    ChildResult r = run_pro(dir, "gat3<Enter>t<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(cells(all[all.size() - 3], 9, 50, 6), "Trials");
    EXPECT_EQ(cells(all[all.size() - 2], 9, 50, 4), "NONE");
}

TEST(GageProgram, CodesOfMoreThan1800CellsAreEnteredAgain) {
    TempDir dir;
    demo_gage(dir);
    // 30 x 31 x 2 = 1860: refused, the window again; 30 x 30 x 2 = 1800 taken.
    ChildResult r = run_pro(dir, "gao1<Enter>p2<Enter>t3<Enter>m4<Enter>c1-30<Enter>1-31<Enter>1 2<Enter>"
                                 " <Down><End><BS><BS><BS><BS>1-30<Enter><Enter><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(with_text(all, " Design too large; max: N Oper. * N Parts * N Trials ≤ 1800.").size(), 1u);
    const auto dialog = with_text(all, "Specifying Repeatability and Reproducibility Analysis");
    ASSERT_FALSE(dialog.empty());
    EXPECT_TRUE(contains(dialog.back(), "Selected"));
    EXPECT_TRUE(contains(dialog.back(), " press <cr> to continue"));
}

// ---- The design ----

TEST(GageProgram, ADesignOfThreeOperatorsGeneratedRandomisedAndSaved) {
    TempDir dir;
    // 3 x 10 x 2, F1 r (random order), F1 s, the name and the header.
    ChildResult r = run_pro(dir, "go3<Enter><Enter><F1>r<F1>sSTUDY.QRX<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const auto sheets = with_text(all, "Summary of Design for R & R Study");
    ASSERT_FALSE(sheets.empty());
    EXPECT_TRUE(contains(sheets[0], "Operators:   3   Parts:  10   Trials:   2"));
    EXPECT_TRUE(contains(sheets[0], " F1-Options "));
    EXPECT_FALSE(with_text(all, "a - stAndard order").empty());
    const ReadBack file = read_back(read_file(dir.file("STUDY.QRX")));
    ASSERT_EQ(file.cases, 60);
    ASSERT_EQ(file.variables, 4);
    EXPECT_EQ(file.value_size, 4);
    const char* names[4] = {"Operator", "    Part", "  Trials", " Measure"};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(file.names[size_t(v)], names[v]) << v;
        EXPECT_FLOAT_EQ(file.missing[size_t(v)], -9999.0f) << v;
        EXPECT_EQ(file.formats[size_t(v)], v < 3 ? 4 : 520) << v;
    }
    // Every block of ten rows: one operator and trial (in standard order), the parts 1 to 10
    // once each; the measurement empty.
    bool shuffled = false;
    for (int block = 0; block < 6; ++block) {
        std::vector<int> parts;
        for (int k = 0; k < 10; ++k) {
            const auto& c = file.rows[size_t(10 * block + k)];
            EXPECT_FLOAT_EQ(c[0], float(block / 2 + 1));
            EXPECT_FLOAT_EQ(c[2], float(block % 2 + 1));
            EXPECT_FLOAT_EQ(c[3], -9999.0f);
            parts.push_back(int(c[1]));
            if (int(c[1]) != k + 1) shuffled = true;
        }
        std::sort(parts.begin(), parts.end());
        for (int k = 0; k < 10; ++k) EXPECT_EQ(parts[size_t(k)], k + 1);
    }
    EXPECT_TRUE(shuffled);
    // The order comes from the clock's seconds: under the same clock the same file again.
    TempDir again;
    r = run_pro(again, "go3<Enter><Enter><F1>r<F1>sSTUDY.QRX<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(again.file("STUDY.QRX")), read_file(dir.file("STUDY.QRX")));
}

TEST(GageProgram, RandomisedTwiceTheStandardOrderComesBack) {
    TempDir dir;
    ChildResult r = run_pro(dir, "g<Enter><F1>r<F1>a<F1>sSTD.QRX<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const ReadBack file = read_back(read_file(dir.file("STD.QRX")));
    ASSERT_EQ(file.cases, 40);
    for (int k = 0; k < 40; ++k) EXPECT_FLOAT_EQ(file.rows[size_t(k)][1], float(k % 10 + 1)) << k;
    EXPECT_FALSE(with_text(screens(dir), "r - Randomize trials").empty());
}

TEST(GageProgram, ThePrintedReportSaysWhereTheRunListWent) {
    TempDir dir;
    write_config(dir, "", 3, 3);
    ChildResult r = run_pro(dir, "g<Enter><F1>sRUNS.QRX<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_back(read_file(dir.file("RUNS.QRX"))).cases, 40);
    const std::string printed = read_file(dir.file("printed.txt"));
    // The display name at column 1, " saved in: " at column 8, the name after it.
    EXPECT_NE(printed.find("DESIGN  saved in: RUNS.QRX"), std::string::npos) << printed;
    // Not in the brief style.
    TempDir brief;
    write_config(brief, "", 3, 1);
    r = run_pro(brief, "g<Enter><F1>sRUNS.QRX<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(brief.file("printed.txt")).find("saved in"), std::string::npos);
}

TEST(GageProgram, TheOpenDataFileIsNotOverwritten) {
    TempDir dir;
    demo_gage(dir);
    const std::string before = read_file(dir.file("GAGE.QRX"));
    // The name offered is the data file's: refused, then another one.
    ChildResult r = run_pro(dir, "g<Enter><F1>s<Enter> NEW.QRX<Enter><Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("GAGE.QRX")), before);
    EXPECT_FALSE(with_text(screens(dir), "Do not overwrite").empty());
    EXPECT_EQ(read_back(read_file(dir.file("NEW.QRX"))).cases, 40);
}

TEST(GageProgram, ASaveThatCannotBeWrittenLeavesNothing) {
    TempDir dir;
    ChildResult r = run_pro(dir, "g<Enter><F1>sNODIR/DESIGN.QRX<Enter><Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("NODIR/DESIGN.QRX")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("DESIGN.QRX")));
    // Nothing else either: no work file of the writer left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        if (entry.path().filename().string().find("DESIGN") != std::string::npos) ++files;
    EXPECT_EQ(files, 0);
}

// ---- The analysis ----

TEST(GageProgram, TheDemoStudyWithEveryTableAndPlot) {
    TempDir dir;
    demo_gage(dir);
    ChildResult r = run_pro(dir, std::string(kAnalyseDemo) + "d<Esc><Esc>a<Esc>corpsbr<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    const auto results = with_text(all, kResultsTitle);
    ASSERT_FALSE(results.empty());
    expect_screen(results[0], "gage_results.txt");
    const std::pair<const char*, const char*> shown[] = {
        {"Descriptive Statistics by Operators", "  .8500000"},
        {"Descriptive Statistics by Parts", "-.295833"},
        {"Analysis of Variance", "Operators by Parts by Trials"},
    };
    for (const auto& [title, line] : shown) {
        const auto found = with_text(all, title);
        ASSERT_FALSE(found.empty()) << title;
        EXPECT_TRUE(contains(found[0], line)) << title;
    }
    // The sums of squares of R's aov of the study (operators .00925, parts 1.650208, total
    // 1.750125 with 59 degrees of freedom), their share of the total and the mean squares.
    expect_screen(with_text(all, "Analysis of Variance")[0], "gage_anova.txt");
    // c, o (range), p (sigma), b and r: five charts.
    EXPECT_EQ(charts(dir), 5);
    EXPECT_FALSE(with_text(all, "r - plot Range chart").empty());
}

// The high-resolution study in its file of 8-byte values: the analysis of variance of the
// 4-byte values the study keeps,
// as exact arithmetic on them gives it (a short script): operators 1.42578, parts 1016.2583
// (99.8411 %), the three-way interaction .1036458 on 8 df, the total 1017.8762 on 29.
TEST(GageProgram, HighResolutionMeasuresGiveTheAnovaOfTheirKeptValues) {
    TempDir dir;
    write_data(dir, "HIRES.QRX", high_resolution_study());
    write_config(dir, "HIRES.QRX", 1, 1);
    ChildResult r = run_pro(dir, std::string(kAnalyseDemo) + "a<Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const Screen anova = testing_support::screen_with(screens(dir), "Analysis of Variance");
    ASSERT_FALSE(anova.empty());
    const std::pair<const char*, const char*> rows[] = {
        {"Operators (variable: OPER)", "    1.426\xE2\x94\x82    .1401\xE2\x94\x82        2\xE2\x94\x82    .7129\xE2\x94\x82"},
        {"Parts     (variable: PART)", " 1016.258\xE2\x94\x82  99.8411\xE2\x94\x82        4\xE2\x94\x82 254.0646\xE2\x94\x82"},
        {"Trials    (variable: TRIAL)", " .1172E-2\xE2\x94\x82 .1151E-3\xE2\x94\x82        1\xE2\x94\x82 .1172E-2\xE2\x94\x82"},
        {"Operators by Parts          ", " .7292E-1\xE2\x94\x82 .7164E-2\xE2\x94\x82        8\xE2\x94\x82 .9115E-2\xE2\x94\x82"},
        {"Operators by Trials", " .7031E-2\xE2\x94\x82 .6908E-3\xE2\x94\x82        2\xE2\x94\x82 .3516E-2\xE2\x94\x82"},
        {"Parts by  Trials", " .7292E-2\xE2\x94\x82 .7164E-3\xE2\x94\x82        4\xE2\x94\x82 .1823E-2\xE2\x94\x82"},
        {"Operators by Parts by Trials", "     .104\xE2\x94\x82 .1018E-1\xE2\x94\x82        8\xE2\x94\x82 .1296E-1\xE2\x94\x82"},
        {"Total", " 1017.876\xE2\x94\x82 100.0000\xE2\x94\x82       29\xE2\x94\x82  35.0992\xE2\x94\x82"},
    };
    for (const auto& [label, values] : rows) {
        int found = 0;
        for (int row = 1; row <= 25; ++row)
            if (cells(anova, row, 4, int(std::strlen(label))) == label) found = row;
        ASSERT_GT(found, 0) << label;
        EXPECT_EQ(cells(anova, found, 35, 40), values) << label;
    }
}

// Up to 25 trials o asks for the range or the sigma chart; with 26 it takes the sigma chart
// without asking, so the r typed next is the menu's summary plot: two charts.
TEST(GageProgram, TheChartTypeIsAskedUpTo25Trials) {
    for (int trials : {25, 26}) {
        SCOPED_TRACE(trials);
        TempDir dir;
        PlanData d;
        d.names = {"OPER", "PART", "TRIAL", "Y"};
        for (int o = 1; o <= 2; ++o)
            for (int p = 1; p <= 3; ++p)
                for (int t = 1; t <= trials; ++t) d.rows.push_back({double(o), double(p), double(t), 10.0 * p + 0.1 * (t % 3)});
        write_data(dir, "TRIALS.QRX", d);
        write_config(dir, "TRIALS.QRX", 1, 1);
        // The trial codes do not fit in the code window: a key for the notice, then 1-25.
        ChildResult r = run_pro(dir, "gao1<Enter>p2<Enter>t3<Enter>m4<Enter>c*<Enter><Enter>*<Enter><Enter>"
                                     "*<Enter> <Enter><Enter>or<Esc><Esc><Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        const auto all = screens(dir);
        const auto results = with_text(all, kResultsTitle);
        ASSERT_FALSE(results.empty());
        EXPECT_TRUE(contains(results[0], "Trials (TRIAL):    " + std::to_string(trials)));
        EXPECT_EQ(with_text(all, "r - plot Range chart").empty(), trials > 25);
        EXPECT_EQ(charts(dir), trials > 25 ? 2 : 1);
    }
}

TEST(GageProgram, OneTrialHasNoRangeOrSigmaChart) {
    TempDir dir;
    demo_gage(dir);
    // No trial variable: one trial, the first trial's measurements are the cells and the
    // second trial's cases duplicates.
    ChildResult r = run_pro(dir, "gao1<Enter>p2<Enter>m4<Enter>c*<Enter><Enter>*<Enter><Enter><Enter> o p c<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(with_text(all, " Multiple references to a cell in design (ignored).").size(), 1u);
    EXPECT_EQ(with_text(all, " This plot not available when No. of trials = 1.").size(), 2u);
    const auto results = with_text(all, kResultsTitle);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(cells(results[0], 5, 57, 9), "Trials: 1");
    EXPECT_EQ(charts(dir), 1);
}

TEST(GageProgram, AnEmptyCellIsNamed) {
    TempDir dir;
    // 2 operators x 3 parts x 1 trial: operator 2's part 3 has no measurement.
    PlanData d;
    d.names = {"OPER", "PART", "Y"};
    for (int o = 1; o <= 2; ++o)
        for (int p = 1; p <= 3; ++p) d.rows.push_back({double(o), double(p), o == 2 && p == 3 ? Value{} : Value{1.0 * p}});
    write_data(dir, "HOLE.QRX", d);
    write_config(dir, "HOLE.QRX", 1, 1);
    ChildResult r = run_pro(dir, "gao1<Enter>p2<Enter>m3<Enter>c*<Enter><Enter>*<Enter><Enter><Enter>  <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(with_text(all, " Some cells in design are empty; design not balanced.").size(), 1u);
    EXPECT_EQ(with_text(all, " No measurement in the cell of operator 2, part 3, trial 1.").size(), 1u);
    EXPECT_TRUE(with_text(all, kResultsTitle).empty());
}

TEST(GageProgram, WithoutAVariableOfMeasuresNothingIsAnalysed) {
    TempDir dir;
    demo_gage(dir);
    // Operators, parts, trials and their codes, but no measures: Enter asks for them.
    ChildResult r = run_pro(dir, "gao1<Enter>p2<Enter>t3<Enter>c*<Enter><Enter>*<Enter><Enter>*<Enter><Enter>"
                                 "<Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(with_text(all, " First select variables.").size(), 1u);
    EXPECT_TRUE(with_text(all, " Some cells in design are empty; design not balanced.").empty());
    EXPECT_TRUE(with_text(all, kResultsTitle).empty());
}

TEST(GageProgram, TheReportHeader) {
    TempDir dir;
    demo_gage(dir, 3, 3);
    ChildResult r = run_pro(dir, std::string(kAnalyseDemo) + "<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string printed = read_file(dir.file("printed.txt"));
    const char* const lines[] = {
        "GAGE REPEATABILITY AND REPCODUCIBILITY ANALYSIS",
        "Variable with measurements: Measure",
        "                      Mean: .832500",
        "        Standard deviation: .172230",
        "           Number of cases:    60",
        "       Number of operators: 3  (variable: Operator)",
        "                     Codes:    1             2             3",
        "           Number of parts: 10 (variable: Part)",
        "          Number of trials: 2  (variable: Trials)",
        "                               4             5             6",
    };
    for (const char* line : lines) EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    // Nothing in the brief style.
    TempDir brief;
    demo_gage(brief, 3, 1);
    r = run_pro(brief, std::string(kAnalyseDemo) + "<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(brief.file("printed.txt")).find("GAGE"), std::string::npos);
}

}  // namespace
