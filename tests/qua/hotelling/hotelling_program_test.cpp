// The Hotelling T² procedure in the real qrx_qua, run headless with key scripts on the demo's
// bored parts (three correlated measurements in 10 samples of 4): the definition dialog, the
// procedure screen with its UCL, the chart summary with its outliers, the tables, the chart
// handed over, the standards saved and charted against in a second session; and the faults
// of the procedure, each with its case. Expected T², UCLs, covariances and correlations
// come from R (cov, solve, qf) on the same data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/qua/qua_run.h"
#include "tests/support/program_files.h"

namespace {

using namespace qua_test;

// Variables 2 to 4 measured, variable 1 the samples' codes, all codes: the dialog complete.
const std::string kGroupsDefined = "hv2-4<Enter>1<Enter>c*<Enter><Enter>";
const std::string kGroups = kGroupsDefined + "<Enter>";
// Individual observations of variables 2 to 4.
const std::string kIndividuals = "hiv2-4<Enter><Enter>";
// From the procedure screen back to the dialog, the start screen and out.
const std::string kLeave = "<Esc><Esc><Esc>";

// The first screen from `from` on that holds the text; -1 when none does.
int find_screen(const std::vector<Screen>& all, const std::string& text, int from = 0) {
    for (size_t i = size_t(from); i < all.size(); ++i)
        if (contains(all[i], text)) return int(i);
    return -1;
}

bool dump_has(const TempDir& dir, const std::string& text) {
    return read_file(dir.file("dump.txt")).find(text) != std::string::npos;
}

// The listing's row of a sample: its label, T², N, F and p level as the sheet shows them.
std::string listing_row(const Screen& s, const std::string& label) {
    for (const std::string& r : s)
        if (r.find("\xE2\x94\x82     " + label + "  \xE2\x94\x82") != std::string::npos) return r;
    return "";
}

// ---- The main path ----

TEST(HotellingProgram, SamplesOfFourGiveT2PerSampleTheUclAndTheTables) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    ChildResult r = run_qua(dir, kGroups + "s<Esc><Esc>d<F1><Esc>c<F1><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int dialog = find_screen(all, "10 samples specified");
    ASSERT_GE(dialog, 0);
    expect_screen(all[size_t(find_screen(all, "press <cr> to continue"))], "hotelling_dialog.txt");
    const int spec = find_screen(all, "Select output or <Esc>");
    ASSERT_GE(spec, 0);
    // F(.05; 3, 1) = 215.7073, UCL = 3 · 3 / 1 · F = 1941.366.
    expect_screen(all[size_t(spec)], "hotelling_screen.txt");

    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    const Screen& l = all[size_t(listing)];
    EXPECT_TRUE(contains(l, "T\xC2\xB2 Chart: UCL: p=.05000 F(  3,    1)=215.71 T\xC2\xB2=1941.4"));
    EXPECT_TRUE(contains(l, "N per Sample:     4"));
    // T² of samples 1 and 7 (R: 1.244359, 64.823559); F(k) = T² / 9 and its p level.
    EXPECT_NE(listing_row(l, " 1").find("1.24435"), std::string::npos) << listing_row(l, " 1");
    EXPECT_NE(listing_row(l, " 7").find("64.8236"), std::string::npos) << listing_row(l, " 7");
    EXPECT_NE(listing_row(l, " 7").find("7.202625"), std::string::npos);
    EXPECT_NE(listing_row(l, " 7").find(".2657939"), std::string::npos);
    // None above the UCL.
    const int outliers = find_screen(all, "Number of Outliers");
    ASSERT_GT(outliers, listing);
    EXPECT_TRUE(contains(all[size_t(outliers)], " > UCL  \xE2\x94\x82                          0\xE2\x94\x82"));

    const int means = find_screen(all, "       Means       ");
    ASSERT_GT(means, outliers);
    EXPECT_TRUE(contains(all[size_t(means)], "\xE2\x94\x82 Average \xE2\x94\x82  25.19525\xE2\x94\x82  12.10575\xE2\x94\x82  40.20175\xE2\x94\x82         4\xE2\x94\x82"));
    const int deviations = find_screen(all, "Standard Deviations", means);
    ASSERT_GT(deviations, means);
    // √ of the average within-sample variances (R: .486444, .360568, .965038).
    EXPECT_TRUE(contains(all[size_t(deviations)], "\xE2\x94\x82 Average \xE2\x94\x82  .4864438\xE2\x94\x82  .3605680\xE2\x94\x82   .965039\xE2\x94\x82"));
    const int covariances = find_screen(all, "Average Within-Sample Covariances");
    ASSERT_GT(covariances, deviations);
    EXPECT_TRUE(contains(all[size_t(covariances)], "DIAMETER\xE2\x94\x82    .2366276\xE2\x94\x82    .1564642\xE2\x94\x82    .3755644"));
    const int correlations = find_screen(all, "Average Within-Sample Correlations");
    ASSERT_GT(correlations, covariances);
    EXPECT_TRUE(contains(all[size_t(correlations)], "DEPTH   \xE2\x94\x82     .892063\xE2\x94\x82    1.000000\xE2\x94\x82     .548300"));
    // Esc on the procedure screen: the dialog again, as it was left.
    EXPECT_EQ(all[all.size() - 2], all[size_t(find_screen(all, "press <cr> to continue"))]);
}

TEST(HotellingProgram, IndividualObservationsAndTheirOutlier) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    ChildResult r = run_qua(dir, kIndividuals + "s<F1><Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int spec = find_screen(all, "Select output or <Esc>");
    ASSERT_GE(spec, 0);
    // 40 observations: F(.05; 3, 37) = 2.858796, UCL = 39 · 3 / 37 · F = 9.039977.
    EXPECT_TRUE(contains(all[size_t(spec)], "F (  3,   37) = 2.8588T\xC2\xB2 = 9.0400"));
    EXPECT_TRUE(contains(all[size_t(spec)], "Samples:   40  Total N:      40"));
    const int listing = find_screen(all, "F1-Unmark Outliers");
    ASSERT_GE(listing, 0);
    EXPECT_NE(listing_row(all[size_t(listing)], " 1").find("4.63818"), std::string::npos);
    const int outliers = find_screen(all, "Number of Outliers");
    ASSERT_GT(outliers, listing);
    // Observation 26 (T² 12.92275) alone: 1 of 40.
    EXPECT_TRUE(contains(all[size_t(outliers)], "                          1\xE2\x94\x82                   2.500000"));
}

TEST(HotellingProgram, ThePlotIsHandedToTheGraphPrograms) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    auto env = graph_stubs(dir);
    ChildResult r = run_qua(dir, kIndividuals + "p" + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(charts_of(dir), 1);
    // The screen is built again after the chart.
    auto all = screens(dir);
    EXPECT_GE(find_screen(all, "Select output or <Esc>", find_screen(all, "Select output or <Esc>") + 1), 0);
}

TEST(HotellingProgram, TheReportIsPrintedOnceForEachEntryToTheScreen) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // The output to DISK in the SHORT style; the screen entered twice, a listing between.
    ChildResult r = run_qua(dir, "<F9><F5><F4><F5><Esc>report.txt<Enter><Enter>" + kGroups +
                                     "s<Esc><Esc><Esc><Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const std::string report = read_file(dir.file("report.txt"));
    int titles = 0;
    for (size_t at = 0; (at = report.find("HOTELLING T\xFD CHART (MULTIVARIATE CONTROL CHART)", at)) != std::string::npos; ++at)
        ++titles;
    EXPECT_EQ(titles, 2);
    EXPECT_NE(report.find("Variables with measurements: DIAMETER DEPTH    WALL"), std::string::npos);
    EXPECT_NE(report.find("        Variable with codes: SAMPLE"), std::string::npos);
    EXPECT_NE(report.find("Number of cases per sample:      4"), std::string::npos);
}

TEST(HotellingProgram, TheMovingAverageLineIsChosenAndPlotted) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    auto env = graph_stubs(dir);
    ChildResult r = run_qua(dir, kIndividuals + "mn<Enter>p" + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    EXPECT_GE(find_screen(all, "m - Moving average line:   5point moving average"), 0);
    EXPECT_EQ(charts_of(dir), 1);
}

// ---- The standards file ----

// The saved standards file's header words, kind and body.
struct SavedMatrix {
    int32_t type = 0, cases = 0, variables = 0, value_size = 0, blocks = 0;
    int16_t kind = 0;
    std::vector<std::string> names;
    std::vector<double> means, body;
};

SavedMatrix read_matrix(const std::string& bytes) {
    SavedMatrix m;
    if (bytes.size() < 24) return m;
    auto word = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    m.type = word(4);
    m.cases = word(8);
    m.variables = word(12);
    m.value_size = word(16);
    m.blocks = word(20);
    std::vector<int16_t> lengths(size_t(m.blocks));
    std::memcpy(lengths.data(), bytes.data() + 24, 2 * lengths.size());
    size_t at = 24 + 2 * lengths.size();
    std::memcpy(&m.kind, bytes.data() + at + 18, 2);
    const size_t names_at = at + size_t(lengths[0]) + size_t(lengths[1]);
    for (int v = 0; v < m.variables; ++v) m.names.push_back(bytes.substr(names_at + 8 * size_t(v), 8));
    for (int16_t length : lengths) at += size_t(length);
    for (int v = 0; v < m.variables; ++v) {
        double x;
        std::memcpy(&x, bytes.data() + at - size_t(lengths.back()) + 8 * size_t(v), 8);
        m.means.push_back(x);
    }
    const size_t body = (at + 511) / 512 * 512;
    for (size_t p = body; p + 8 <= bytes.size(); p += 8) {
        double x;
        std::memcpy(&x, bytes.data() + p, 8);
        m.body.push_back(x);
    }
    return m;
}

TEST(HotellingProgram, StandardsSavedAreChartedAgainstInASecondSession) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    ChildResult r = run_qua(dir, kIndividuals + "a<Enter><Enter><Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, "matrix is SAVED as BORES.m"));
    const SavedMatrix m = read_matrix(read_file(dir.file("BORES.m")));
    EXPECT_EQ(m.type, -9875);
    EXPECT_EQ(m.cases, 40);  // the observations
    EXPECT_EQ(m.variables, 3);
    EXPECT_EQ(m.value_size, 8);
    EXPECT_EQ(m.kind, 1);
    EXPECT_EQ(m.names, (std::vector<std::string>{"DIAMETER", "DEPTH   ", "WALL    "}));
    // R: colMeans, sd and cor of the 40 observations; the body row by row, correlations
    // below the diagonal and the standard deviations on it.
    const double means[3] = {25.19525, 12.10575, 40.20175};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.means[size_t(i)], means[i], 1e-4);
    const double body[6] = {0.5773546548, 0.8879415776, 0.4092199427, 0.7396369525, 0.5502143932, 0.9607579473};
    ASSERT_GE(m.body.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(m.body[size_t(k)], body[k], 1e-5) << k;

    // Session 2: the variables in another order, matched by their names; the file's 40
    // cases give the UCL; Esc and Enter run the pass again on the same file.
    r = run_qua(dir, "hiv4 2 3<Enter>m<C-BS>BORES.m<Enter><Enter>s<Esc><Esc><Esc><Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int spec = find_screen(all, "Select output or <Esc>");
    ASSERT_GE(spec, 0);
    EXPECT_TRUE(contains(all[size_t(spec)], "Standards from file: BORES.m"));
    EXPECT_TRUE(contains(all[size_t(spec)], "F (  3,   37) = 2.8588T\xC2\xB2 = 9.0400"));
    const int listing = find_screen(all, "F1-Mark Outliers");
    ASSERT_GE(listing, 0);
    EXPECT_TRUE(contains(all[size_t(listing)], "(Standard from file:BORES.m)"));
    EXPECT_NE(listing_row(all[size_t(listing)], " 1").find("4.63818"), std::string::npos)
        << listing_row(all[size_t(listing)], " 1");
    // The second pass leads to the screen again.
    EXPECT_GE(find_screen(all, "Select output or <Esc>", find_screen(all, "press <cr> to continue", listing)), 0);
    EXPECT_EQ(beeps(dir), 0);
}

TEST(HotellingProgram, IndividualsAgainstAStandardsFileLayout) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    run_qua(dir, kIndividuals + "a<Enter><Enter><Enter>" + kLeave);
    ChildResult r = run_qua(dir, "hiv2-4<Enter>m<C-BS>BORES.m<Enter><Enter>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int spec = find_screen(all, "Select output or <Esc>");
    ASSERT_GE(spec, 0);
    expect_screen(all[size_t(spec)], "hotelling_screen_file.txt");
    const int dialog = find_screen(all, "header of  MATRIX  file: BORES.m");
    ASSERT_GE(dialog, 0);
    EXPECT_TRUE(contains(all[size_t(dialog)], "m - input Matrix:  BORES.m 40"));
}

TEST(HotellingProgram, AStandardsFileWithoutAChosenVariableIsRefused) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    run_qua(dir, kIndividuals + "a<Enter><Enter><Enter>" + kLeave);
    // SAMPLE is not among the file's variables, though their count matches.
    ChildResult r = run_qua(dir, "hiv1 3 4<Enter>m<C-BS>BORES.m<Enter><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Variable SAMPLE is not in this matrix file. Press any key..."));
    auto all = screens(dir);
    EXPECT_TRUE(contains(all[all.size() - 2], "NONE (variances/covariances/means estimated from data)"));
}

TEST(HotellingProgram, TheMatrixKindOfAStandardsFile) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    run_qua(dir, kIndividuals + "a<Enter><Enter><Enter>" + kLeave);
    std::string bytes = read_file(dir.file("BORES.m"));
    // Block 1 starts behind the header and the table of six lengths; its tenth word.
    const size_t kind_at = 24 + 12 + 18;
    ASSERT_GT(bytes.size(), kind_at + 2);
    // Kind 0: told, and the file stays chosen.
    bytes[kind_at] = 0;
    write_file(dir.file("BORES.m"), bytes);
    ChildResult r = run_qua(dir, "hiv2-4<Enter>m<C-BS>BORES.m<Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " This is not a QRX correlation matrix file. Press any key..."));
    auto all = screens(dir);
    EXPECT_TRUE(contains(all[all.size() - 2], "m - input Matrix:  BORES.m 40"));
    // Kind 3: not a standard matrix; the name is asked again, Esc gives up the file.
    bytes[kind_at] = 3;
    write_file(dir.file("BORES.m"), bytes);
    r = run_qua(dir, "hiv2-4<Enter>m<C-BS>BORES.m<Enter> <Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Not a standard correlation matrix. Press any key..."));
    all = screens(dir);
    EXPECT_TRUE(contains(all[all.size() - 2], "NONE (variances/covariances/means estimated from data)"));
}

TEST(HotellingProgram, AStandardDeviationOf0InTheFileIsRefused) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    run_qua(dir, kIndividuals + "a<Enter><Enter><Enter>" + kLeave);
    std::string bytes = read_file(dir.file("BORES.m"));
    // The body's first value, DIAMETER's standard deviation, from byte 512.
    ASSERT_GE(bytes.size(), 520u);
    const double zero = 0;
    std::memcpy(&bytes[512], &zero, 8);
    write_file(dir.file("BORES.m"), bytes);
    ChildResult r = run_qua(dir, "hiv2-4<Enter>m<C-BS>BORES.m<Enter><Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Average variability for at least one variable equal to 0. Press any key..."));
    EXPECT_FALSE(dump_has(dir, "Select output or <Esc>"));
}

// ---- Refusals and faults ----

TEST(HotellingProgram, MatrixNeedsTwoVariablesAndGroupsNeedCodes) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    ChildResult r = run_qua(dir, "hm c <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " First select variables. Press any key..."));
    EXPECT_TRUE(dump_has(dir, " First select variables.  Press any key..."));
    EXPECT_EQ(beeps(dir), 2);
    auto all = screens(dir);
    EXPECT_TRUE(contains(all[all.size() - 2], "NONE (variances/covariances/means estimated from data)"));
}

TEST(HotellingProgram, SamplesNeedTwoMeasurementsAndTheModeKeepsTheVariables) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // One measurement and the codes' variable: refused, the lists open again (Esc empties
    // them); then three, and i to individual observations.
    ChildResult r = run_qua(dir, "hv2<Enter>1<Enter> <Esc>v<C-BS>2-4<Enter><C-BS>1<Enter>i<Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Select at least 2 variables with measurements. Press any key..."));
    auto all = screens(dir);
    const Screen& individuals = all[all.size() - 2];
    EXPECT_TRUE(contains(individuals, "i - Input data:  individual observations"));
    EXPECT_TRUE(contains(individuals, "measurements:   3: DIAMETER DEPTH WALL"));
    EXPECT_FALSE(contains(individuals, "c - Codes"));
    EXPECT_FALSE(contains(individuals, "sample identifiers:"));
    // Individual observations need no codes.
    EXPECT_TRUE(contains(individuals, " press <cr> to continue "));
}

TEST(HotellingProgram, AVariableListedTwiceIsRefusedByName) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    ChildResult r = run_qua(dir, "hiv2 2 3<Enter><Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Variable DIAMETER is listed twice; list each variable once. Press any key..."));
    EXPECT_FALSE(dump_has(dir, "Select output or <Esc>"));
}

TEST(HotellingProgram, TheVariableListLineAndItsErrors) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // "*" becomes 1-4 for the user to confirm; 7 is beyond the file's 4 variables.
    ChildResult r = run_qua(dir, "hiv*<Enter><C-BS>7<Enter><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int star = find_screen(all, "\xE2\x95\x91 1-4 ");
    ASSERT_GE(star, 0);
    EXPECT_EQ(row(all[size_t(star)], 20), "Enter variable list (eg: 5 7-9 2 <cr>)");
    const int large = find_screen(all, " TOO LARGE");
    ASSERT_GT(large, star);
    EXPECT_EQ(row(all[size_t(large)], 25).substr(0, 19), "    F10 - var.names");
    EXPECT_EQ(row(all[size_t(large)], 25).substr(68), " TOO LARGE");
    EXPECT_EQ(beeps(dir), 1);
    // Esc leaves the list empty.
    EXPECT_TRUE(contains(all[all.size() - 2], "measurements: NONE"));
}

TEST(HotellingProgram, ASampleWithoutSpreadIsReportedAndTheChartFollows) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // Three samples of three; sample 2 has the same DEPTH three times.
    std::vector<std::vector<std::optional<double>>> rows = {
        {1, 10.1, 5.2, 3.3}, {1, 10.4, 5.0, 3.1}, {1, 9.8, 5.5, 3.4},
        {2, 10.0, 5.1, 3.0}, {2, 10.6, 5.1, 3.5}, {2, 10.2, 5.1, 3.2},
        {3, 9.9, 4.8, 3.6}, {3, 10.3, 5.4, 3.2}, {3, 10.5, 5.3, 2.9}};
    write_file(dir.file("BORES.QRX"),
               testing_support::data_file("SPREAD", {{"SAMPLE"}, {"A"}, {"B"}, {"C"}}, rows));
    ChildResult r = run_qua(dir, "hv2-3<Enter>1<Enter>c*<Enter><Enter><Enter> " + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Some samples have no variability. Press any key..."));
    EXPECT_TRUE(dump_has(dir, "Select output or <Esc>"));
}

TEST(HotellingProgram, WithoutAnFValueTheUclIsNotComputableAndNothingIsAnOutlier) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // 1 is refused; .00001 has no F value with 3 and 1 degrees of freedom.
    ChildResult r = run_qua(dir, kGroups + "u<C-BS>1<Enter><C-BS>.00001<Enter> <Esc>s<F1> <Esc><Esc>" + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " 0 < p < 1  "));
    EXPECT_TRUE(dump_has(dir, " Cannot compute F value for this p value. Press any key..."));
    auto all = screens(dir);
    const int spec = find_screen(all, "p = .00001      F (  3,    1) =  ---- T\xC2\xB2 =  ----");
    ASSERT_GE(spec, 0);
    const int listing = find_screen(all, "F1-Mark Outliers", spec);
    ASSERT_GE(listing, 0);
    EXPECT_TRUE(contains(all[size_t(listing)], "F(  3,    1)= ----   T\xC2\xB2= ----"));
    EXPECT_TRUE(dump_has(dir, " All samples are within current control limits. Press any key..."));
    const int outliers = find_screen(all, "Number of Outliers", listing);
    ASSERT_GE(outliers, 0);
    EXPECT_TRUE(contains(all[size_t(outliers)], "                          0\xE2\x94\x82"));
}

TEST(HotellingProgram, OnlyTheFirst200IndividualObservationsAreCharted) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    std::vector<std::vector<std::optional<double>>> rows;
    for (int c = 1; c <= 250; ++c) rows.push_back({double(c), double(c % 13), double(c % 17), double((c * 7) % 11)});
    write_file(dir.file("BORES.QRX"), testing_support::data_file("MANY", {{"CASE"}, {"A"}, {"B"}, {"C"}}, rows));
    ChildResult r = run_qua(dir, kIndividuals + " " + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Too many samples; will analyze only first 200. Press any key..."));
    auto all = screens(dir);
    const int spec = find_screen(all, "Select output or <Esc>");
    ASSERT_GE(spec, 0);
    EXPECT_TRUE(contains(all[size_t(spec)], "Samples:  200  Total N:     200"));
}

TEST(HotellingProgram, ASampleOfOneStopsThePooling) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    std::vector<std::vector<std::optional<double>>> rows = {
        {1, 10.1, 5.2, 3.3}, {1, 10.4, 5.0, 3.1}, {1, 9.8, 5.5, 3.4}, {1, 9.9, 5.1, 3.0},
        {2, 10.0, 5.1, 3.0}};
    write_file(dir.file("BORES.QRX"), testing_support::data_file("ONE", {{"SAMPLE"}, {"A"}, {"B"}, {"C"}}, rows));
    ChildResult r = run_qua(dir, "hv2-3<Enter>1<Enter>c*<Enter><Enter><Enter> <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Some samples have N<2; cannot compute w/in SS matrix. Press any key..."));
    EXPECT_FALSE(dump_has(dir, "Select output or <Esc>"));
}

TEST(HotellingProgram, AnObservationBeyondCase32000IsReported) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // Only cases 32,001 to 32,005 have all their measurements: they cannot be named by a
    // 16-bit code.
    std::vector<std::vector<std::optional<double>>> rows;
    for (int c = 1; c <= 32005; ++c)
        rows.push_back({double(c), double(c % 13), double(c % 17),
                        c > 32000 ? std::optional<double>((c * 7) % 11) : std::nullopt});
    write_file(dir.file("BORES.QRX"), testing_support::data_file("LATE", {{"CASE"}, {"A"}, {"B"}, {"C"}}, rows));
    ChildResult r = run_qua(dir, kIndividuals + " <Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_TRUE(dump_has(dir, " Too many (>32,000) samples in data file. Press any key..."));
    EXPECT_FALSE(dump_has(dir, "Select output or <Esc>"));
}

TEST(HotellingProgram, CasesBeyond32767AreCounted) {
    TempDir dir;
    demo_with(dir, "BORES.QRX");
    // 33,000 cases in three samples of 16,000, 16,000 and 1,000.
    std::vector<std::vector<std::optional<double>>> rows;
    for (int c = 1; c <= 33000; ++c) {
        const int sample = c <= 16000 ? 1 : c <= 32000 ? 2 : 3;
        rows.push_back({double(sample), double(c % 13), double(c % 17), double((c * 7) % 11)});
    }
    write_file(dir.file("BORES.QRX"), testing_support::data_file("MANY", {{"SAMPLE"}, {"A"}, {"B"}, {"C"}}, rows));
    ChildResult r = run_qua(dir, kGroups + kLeave);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    const int spec = find_screen(all, "Select output or <Esc>");
    ASSERT_GE(spec, 0);
    EXPECT_TRUE(contains(all[size_t(spec)], "Samples:    3  Total N:   33000    Average N: 11000."));
}

}  // namespace
