// The charts and reports of qrx_qua as the program makes them: the specifications screens
// run headless on the demo data, each chart handed over on the graph-file route (so that the
// stand-in of the graph driver keeps a copy of the file) and its records read back from it,
// or drawn by the real graph programs on the context route and their graphics calls read;
// the first report of a screen printed to a disk file and compared line by line with a page
// laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "tests/qua/qua_run.h"

namespace {

using namespace qua_test;
using testing_support::GraphFileChart;

// The ring diameters: 25 samples of 5, codes 1 to 25 (variable 1 SAMPLE, 2 DIAMETER).
const std::string kRings = "vrv2<Enter>1<Enter>c1-25<Enter><Enter>";
// The packaging lots as a P chart: DEFECTIV (3) in lots of INSPECTD (2).
const std::string kPChart = "apv3<Enter>2<Enter><Enter>";
const std::string kLeave = "<Esc><Esc><Esc>";

// Worked out by hand from the demo's ring diameters: the grand mean, the mean range, and
// the limits x ± A2·R with d2(5) = 2.326.
constexpr double kRingMean = 74.001176;
constexpr double kRingMeanRange = 0.02548;
const double kRingSigmaOfMeans = kRingMeanRange / 2.326 / std::sqrt(5.0);
const double kRingUcl = kRingMean + 3 * kRingSigmaOfMeans;  // 74.015873
const double kRingLcl = kRingMean - 3 * kRingSigmaOfMeans;  // 73.986479
constexpr double kSample19Mean = 74.0214;                   // the one mean above the UCL

// The packaging lots: 203 defectives in 2,610 units, 104.4 a lot.
constexpr double kLotProportion = 203.0 / 2610.0;
constexpr double kLotSize = 104.4;
const double kLotSigma = std::sqrt(kLotProportion * (1 - kLotProportion) / kLotSize);

// The demo's configuration with `data_file`, the graph-file route, and when `report_style`
// is given the output to the disk file "REPORT.TXT" in that style.
std::vector<std::string> chart_run(const TempDir& dir, const std::string& data_file,
                                   int report_style = 0) {
    demo_with(dir, data_file);
    std::vector<std::string> env = graph_stubs(dir, 1);
    if (report_style > 0) {
        std::string conf = read_file(dir.file("conf_qrx"));
        const size_t words = 4 * 81;
        conf.replace(words + 5, 5, "    2");
        conf.replace(words + 25, 5, "    " + std::to_string(report_style));
        std::string unit_line = "REPORT.TXT";
        unit_line.resize(40, ' ');
        unit_line += "         0";
        unit_line.resize(79, ' ');
        conf = conf.substr(0, 6 * 81) + unit_line + "\r\n";
        write_file(dir.file("conf_qrx"), conf);
        write_file(dir.file("REPORT.TXT"), "");
    }
    return env;
}

GraphFileChart last_chart(const TempDir& dir) {
    return testing_support::read_graph_file(read_file(dir.file("LASTPLOT.QRG.copy")));
}

int graph_files_of(const TempDir& dir) {
    const std::string log = read_file(dir.file("log"));
    int n = 0;
    for (size_t at = 0; (at = log.find("glance LASTPLOT.QRG /7", at)) != std::string::npos; ++at) ++n;
    return n;
}

// The one chart of a run of the keys on the data file, as its graph file holds it.
GraphFileChart chart_of(const TempDir& dir, const std::string& data_file, const std::string& keys) {
    auto env = chart_run(dir, data_file);
    ChildResult r = run_qua(dir, keys, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(graph_files_of(dir), 1);
    return last_chart(dir);
}

bool gap(const modlib::GraphPoint& p) {
    return modlib::is_missing_real(p.x) && modlib::is_missing_real(p.y);
}

std::string table_text(const GraphFileChart& g, int axis, int slot) {
    return std::string(g.tables[axis].texts[slot]);
}

// The lines of a printed file without their CR LF.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

// The printed report against the page laid out by hand; the clock line of the page title
// only by its fixed parts, since the seconds may tick on during the run.
void expect_report(const TempDir& dir, const std::string& fixture) {
    const std::vector<std::string> got = lines_of(read_file(dir.file("REPORT.TXT")));
    const std::vector<std::string> want = lines_of(read_file(fixtures() + "/fixtures/reports/" + fixture));
    ASSERT_FALSE(want.empty()) << "missing fixture " << fixture;
    ASSERT_EQ(got.size(), want.size()) << read_file(dir.file("REPORT.TXT"));
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i].rfind("QRX/3: QUALITY CONTROL CHARTS", 0) == 0) {
            ASSERT_EQ(got[i].size(), want[i].size()) << "line " << i + 1;
            EXPECT_EQ(got[i].substr(0, 58), want[i].substr(0, 58)) << "line " << i + 1;
            EXPECT_EQ(got[i].substr(66), want[i].substr(66)) << "line " << i + 1;
            continue;
        }
        EXPECT_EQ(got[i], want[i]) << fixture << ", line " << i + 1;
    }
}

// ---- Single charts ----

TEST(ChartProgram, XChartOfTheRingsInItsGraphFile) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "RINGS.QRX", kRings + "1" + kLeave);
    ASSERT_TRUE(g.ok);
    // Five title lines of exactly 34 characters.
    EXPECT_EQ(g.titles[0], "X CHART:    Mean: 74.00117        ");
    EXPECT_EQ(g.titles[1], "        Standard: 74.00117        ");
    EXPECT_EQ(g.titles[2], "           Sigma: .0109550        ");
    EXPECT_EQ(g.titles[3], "        Standard: .0109550        ");
    EXPECT_EQ(g.titles[4], "    N per Sample:      5          ");
    EXPECT_EQ(g.titles[5], "Samples");
    EXPECT_EQ(g.titles[7], "DIAMETER ");
    EXPECT_EQ(g.titles[8], "");
    ASSERT_EQ(g.plots.size(), 10u);
    // Series 1: the centre line across the samples.
    EXPECT_EQ(g.plots[0].graph_type, modlib::kLine);
    EXPECT_EQ(g.plots[0].supplied_points, 10);
    EXPECT_FLOAT_EQ(g.points[0][0].x, 0.01f);
    EXPECT_NEAR(g.points[0][0].y, kRingMean, 2e-5);
    EXPECT_FLOAT_EQ(g.points[0][1].x, 25.99f);
    EXPECT_TRUE(gap(g.points[0][2]));
    // Series 7: 25 LCLs, a gap, 25 UCLs.
    EXPECT_EQ(g.plots[6].graph_type, modlib::kStep);
    ASSERT_EQ(g.points[6].size(), 51u);
    EXPECT_NEAR(g.points[6][0].y, kRingLcl, 2e-5);
    EXPECT_TRUE(gap(g.points[6][25]));
    EXPECT_FLOAT_EQ(g.points[6][26].x, 1.0f);
    EXPECT_NEAR(g.points[6][50].y, kRingUcl, 2e-5);
    // Series 9: the sample means; sample 1 holds 74.0008.
    ASSERT_EQ(g.points[8].size(), 25u);
    EXPECT_NEAR(g.points[8][0].y, 74.0008, 2e-5);
    EXPECT_NEAR(g.points[8][18].y, kSample19Mean, 2e-5);
    EXPECT_EQ(g.plots[8].line_style, 3);
    // Series 4: sample 19 alone lies out of limits.
    EXPECT_EQ(g.plots[3].graph_type, modlib::kScatter);
    EXPECT_EQ(g.plots[3].marker, 3);
    EXPECT_FLOAT_EQ(g.points[3][0].x, 19.0f);
    EXPECT_NEAR(g.points[3][0].y, kSample19Mean, 2e-5);
    EXPECT_TRUE(gap(g.points[3][1]));
    // Series 8: the last UCL and LCL at the right edge.
    EXPECT_FLOAT_EQ(g.points[7][0].x, 25.995f);
    EXPECT_NEAR(g.points[7][0].y, kRingUcl, 2e-5);
    EXPECT_NEAR(g.points[7][1].y, kRingLcl, 2e-5);
    // The right axis names the centre and the limits.
    EXPECT_EQ(table_text(g, modlib::kRightY, 0), "74.00117");
    EXPECT_EQ(table_text(g, modlib::kRightY, 1), "73.98648");
    EXPECT_EQ(table_text(g, modlib::kRightY, 2), "74.01587");
    EXPECT_NEAR(g.tables[modlib::kRightY].values[2], kRingUcl, 2e-5);
    EXPECT_EQ(g.axes.style[modlib::kRightY].scale_values, modlib::kValuesText);
    // The sample axis from 0.005 to 25.995; the lower labels name samples.
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLowerX].minimum, 0.005f);
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLowerX].maximum, 25.995f);
    const float step = g.tables[modlib::kLowerX].values[0];
    EXPECT_EQ(table_text(g, modlib::kLowerX, 0), std::to_string(int(step)));
}

TEST(ChartProgram, RangeChartOfTheRingsStartsAtZero) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "RINGS.QRX", kRings + "2" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "R CHART:    Mean: .0254813        ");
    EXPECT_EQ(g.titles[7], "Ranges (DIAMETER) ");
    // Sample 1: 74.010 - 73.990; the UCL D4·R with D4(5) = 1 + 3·0.8641/2.326.
    EXPECT_NEAR(g.points[8][0].y, 0.020, 2e-5);
    EXPECT_NEAR(g.points[6][50].y, kRingMeanRange * (1 + 3 * 0.8641 / 2.326), 2e-5);
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLeftY].minimum, 0.0f);
}

TEST(ChartProgram, VarianceChartOfTheRings) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "RINGS.QRX", "vv" + kRings.substr(1) + "2" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0].substr(0, 18), "S\xFD CHART:   Mean: ");
    EXPECT_EQ(g.titles[7], "Variances (DIAMETER) ");
    // The centre at the mean of the 25 variances, sample 1's variance 6.17E-5 (the file's
    // single reals near 74 leave some four digits of a spread of 0.01).
    EXPECT_NEAR(g.points[0][0].y, 1.19656e-4, 5e-8);
    EXPECT_NEAR(g.points[8][0].y, 6.17e-5, 5e-8);
}

TEST(ChartProgram, BothChartsOfTheRingsInTheirBands) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "RINGS.QRX", kRings + "p" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0].substr(0, 36), "X CHART:    Mean: 74.00117          ");
    EXPECT_EQ(g.titles[0].substr(36), " R CHART:     Mean: .0254813        ");
    EXPECT_EQ(g.titles[5], "SAMPLE (of variable: DIAMETER)");
    // The X band: from the LCL (the smallest value) to the mean of sample 19 (the largest);
    // 80 units over 0.035 magnify the data's own rounding (single reals near 74).
    const double sx = (kSample19Mean - kRingLcl) / 80;
    EXPECT_NEAR(g.points[0][0].y, (kRingMean - kRingLcl) / sx + 120, 0.05);
    EXPECT_FLOAT_EQ(g.points[0][0].x, 0.5f);
    EXPECT_NEAR(g.points[8][18].y, 200.0, 0.01);
    EXPECT_NEAR(g.points[6][0].y, 120.0, 0.01);
    // The two frames.
    EXPECT_FLOAT_EQ(g.points[5][1].x, 25.5f);
    EXPECT_FLOAT_EQ(g.points[5][2].y, 100.0f);
    EXPECT_FLOAT_EQ(g.points[5][8].y, 220.0f);
    // The chart names on the left axis, which is hidden.
    EXPECT_EQ(table_text(g, modlib::kLeftY, 0), "X CHART");
    EXPECT_FLOAT_EQ(g.tables[modlib::kLeftY].values[0], 220.0f);
    EXPECT_EQ(table_text(g, modlib::kLeftY, 1), "R CHART");
    EXPECT_EQ(g.axes.style[modlib::kLeftY].drawn, 0);
    EXPECT_EQ(g.axes.style[modlib::kLowerX].drawn, 0);
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLeftY].minimum, -11.0f);
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLeftY].maximum, 221.0f);
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLowerX].minimum, 0.2f);
}

TEST(ChartProgram, PChartOfTheLotsMarksLotThirteen) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "PACKS.QRX", kPChart + "p" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "P CHART:    Mean: .0777778        ");
    EXPECT_EQ(g.titles[2], "           Sigma: .0262117        ");
    EXPECT_EQ(g.titles[4], "       Average N: 104.40          ");
    EXPECT_EQ(g.titles[7], "DEFECTIV (Proportion per Sample)");
    EXPECT_NEAR(g.points[0][0].y, kLotProportion, 1e-6);
    // Lot 1: 7 of 100; its limits from the average lot size.
    EXPECT_NEAR(g.points[8][0].y, 0.07, 1e-6);
    EXPECT_NEAR(g.points[6][26].y, kLotProportion + 3 * kLotSigma, 1e-6);
    // Lot 13, 20 of 100, is the one mark.
    EXPECT_FLOAT_EQ(g.points[3][0].x, 13.0f);
    EXPECT_NEAR(g.points[3][0].y, 0.2, 1e-6);
    EXPECT_TRUE(gap(g.points[3][1]));
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLeftY].minimum, 0.0f);
    // After the chart the specifications screen is built again, as it was.
    EXPECT_EQ(beeps(dir), 0);
    const auto all = screens(dir);
    int last = -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (contains(all[i], " P-Chart")) last = int(i);
    ASSERT_GE(last, 1);
    expect_screen(all[size_t(last)], "attribute_p.txt");
}

// ---- Drawn by the graph programs ----

// The graphics calls of a run of the real graph programs (context route) from qrx_qua, the
// viewer left at once (its menu bar, Esc and yes).
std::vector<std::string> drawn(const TempDir& dir, const std::string& data_file, const std::string& keys) {
    demo_with(dir, data_file);
    write_file(dir.file("conf_qrx"), testing_support::with_spawn_mode(read_file(dir.file("conf_qrx")), 2));
    write_file(dir.file("CGI.CFG"), "DISPLAY\nPRINTER\nPLOTTER\nMETAFILE\n");
    ChildResult r = run_qua(dir, keys, {"CGIPATH=.", "QRX_GFX_RECORD=" + dir.file("calls.txt"), "TZ=UTC"});
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    std::vector<std::string> calls;
    const std::string text = read_file(dir.file("calls.txt"));
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        calls.push_back(text.substr(at, end - at));
    return calls;
}

bool has(const std::vector<std::string>& calls, const std::string& line) {
    for (const auto& c : calls)
        if (c == line) return true;
    return false;
}

// The points of the first call that starts with "polymarker n ".
std::vector<std::string> markers(const std::vector<std::string>& calls, int n) {
    const std::string head = "polymarker " + std::to_string(n) + " ";
    for (const auto& c : calls) {
        if (c.rfind(head, 0) != 0) continue;
        std::vector<std::string> points;
        for (size_t at = head.size(), end; at < c.size(); at = end + 1) {
            end = c.find(' ', at);
            if (end == std::string::npos) end = c.size();
            points.push_back(c.substr(at, end - at));
        }
        return points;
    }
    return {};
}

TEST(ChartProgram, XChartOfTheRingsDrawnByTheViewer) {
    TempDir dir;
    const auto calls = drawn(dir, "RINGS.QRX", kRings + "1x<Esc>y" + kLeave);
    EXPECT_TRUE(has(calls, "open_workstation DISPLAY -> 1"));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("\"X CHART:    Mean: 74.00117        \"") != std::string::npos;
    }));
    for (const char* label : {"\"74.00117\"", "\"73.98648\"", "\"74.01587\""})
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("text ", 0) == 0 && c.find(label) != std::string::npos;
        })) << label;
    // The 25 means as markers, and the one out-of-limit mark on the mean of sample 19.
    const auto means = markers(calls, 25);
    ASSERT_EQ(means.size(), 25u);
    const auto outside = markers(calls, 1);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0], means[18]);
}

TEST(ChartProgram, PChartOfTheLotsDrawnByTheViewer) {
    TempDir dir;
    const auto calls = drawn(dir, "PACKS.QRX", kPChart + "px<Esc>y" + kLeave);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("\"P CHART:    Mean: .0777778        \"") != std::string::npos;
    }));
    const auto lots = markers(calls, 25);
    ASSERT_EQ(lots.size(), 25u);
    const auto outside = markers(calls, 1);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0], lots[12]);
}

// ---- Operating characteristic curves ----

// 1 - P(Z < zl) - P(Z > zu), worked with the library of the test's own language.
double inside(double zl, double zu) { return 0.5 * std::erfc(-zu / std::sqrt(2.0)) - 0.5 * std::erfc(-zl / std::sqrt(2.0)); }

TEST(ChartProgram, OcCurvesOfThePChart) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "PACKS.QRX", kPChart + "o" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Operating Characteristic Curve for P-CHART ");
    EXPECT_EQ(g.titles[1], "Control Limits: UCL = 3.0000 * Sigma     LCL = -3.000 * Sigma ");
    EXPECT_EQ(g.titles[2], "");
    EXPECT_EQ(g.titles[5], "Process Shift in Percent Defective (variable DEFECTIV)");
    EXPECT_EQ(g.titles[7], "Probability of Acceptance (\xE1 Error)");
    // The own curve comes after the further ones and carries the average size.
    int own = -1;
    for (int p = 0; p < 10; ++p)
        if (std::string(g.plots[size_t(p)].legend1) == "N=104.40") own = p;
    ASSERT_GE(own, 1);
    EXPECT_EQ(g.plots[size_t(own)].line_style, 0);
    EXPECT_EQ(g.plots[size_t(own)].line_colour, 1);
    ASSERT_EQ(g.points[size_t(own)].size(), 200u);
    // Every point against the normal approximation with N = 104 and the chart's own limits.
    // The LCL lies below 0 (-.000857), where no proportion falls: only the tail above the UCL
    // counts, so that at p = .003 the probability is 1.0 (not .764).
    const double ucl = kLotProportion + 3 * kLotSigma, lcl = kLotProportion - 3 * kLotSigma;
    ASSERT_LT(lcl, 0.0);
    EXPECT_NEAR(g.points[size_t(own)][1].x, 0.003015, 1e-6);
    EXPECT_NEAR(g.points[size_t(own)][1].y, 1.0, 1e-6);
    int checked = 0;
    for (const modlib::GraphPoint& pt : g.points[size_t(own)]) {
        const double p = pt.x;
        if (!(p > 0 && p < 1)) {
            EXPECT_TRUE(modlib::is_missing_real(pt.y)) << p;
            continue;
        }
        const double sp = std::sqrt(p * (1 - p) / 104);
        EXPECT_NEAR(pt.y, inside(-INFINITY, (ucl - p) / sp), 2e-4) << p;
        ++checked;
    }
    EXPECT_GE(checked, 199);
    // At the centre line nearly every lot is accepted.
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLeftY].maximum, 1.05f);
}

TEST(ChartProgram, OcCurveOfTheRangeChartAtItsOwnSize) {
    TempDir dir;
    // The chart choice: r for the R chart.
    const GraphFileChart g = chart_of(dir, "RINGS.QRX", kRings + "or" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Operating Characteristic Curve for R-CHART ");
    EXPECT_EQ(g.titles[5], "Ratio of New to Old Process Standard Deviation (variable DIAMETER)");
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLowerX].minimum, 0.5f);
    EXPECT_FLOAT_EQ(g.axes.scaling[modlib::kLowerX].maximum, 6.0f);
    // Samples of five: further sizes 2 to 9, the one of 5 without legend, then the own curve.
    EXPECT_EQ(std::string(g.plots[0].legend1), "N=   9");
    EXPECT_EQ(std::string(g.plots[7].legend1), "N=   2");
    EXPECT_EQ(std::string(g.plots[4].legend1), "");
    EXPECT_EQ(std::string(g.plots[8].legend1), "N=    5");
    // At lambda 1 the probability that the range of five stays below D4·R, that is below
    // (d2 + 3·d3) sigma = 4.9183 sigma: 0.99540 (range distribution integrated by Simpson's
    // rule in another tool).
    EXPECT_FLOAT_EQ(g.points[8][0].x, 1.0f);
    EXPECT_NEAR(g.points[8][0].y, 0.99540, 2e-4);
}

// P(lower <= X <= upper) of a Poisson count of mean lambda, summed term by term.
double poisson_between(int lower, int upper, double lambda) {
    double term = std::exp(-lambda), sum = 0;
    for (int k = 0; k <= upper; ++k) {
        if (k >= lower) sum += term;
        term *= lambda / (k + 1);
    }
    return sum;
}

TEST(ChartProgram, OcCurveOfTheCChartOfTheDefects) {
    TempDir dir;
    const GraphFileChart g = chart_of(dir, "PACKS.QRX", "acv4<Enter><Enter>o" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Operating Characteristic Curve for C-CHART ");
    // The name as stored, its eighth character a blank.
    EXPECT_EQ(g.titles[5], "Process Shift in No. Defect (variable DEFECTS )");
    // One curve without legend; no tick labels, so the lower axis is numeric.
    EXPECT_EQ(g.plots[0].legend1[0], '\0');
    EXPECT_EQ(g.plots[0].supplied_points, 200);
    EXPECT_EQ(g.plots[1].supplied_points, 10);
    EXPECT_EQ(g.axes.style[modlib::kLowerX].scale_values, modlib::kValuesNumeric);
    // 186 defects in 25 lots: c = 7.44, limits 7.44 -+ 3 sqrt(7.44) = -0.743 and 15.623, so
    // counts 0 to 15 are inside.
    ASSERT_EQ(g.points[0].size(), 200u);
    EXPECT_FLOAT_EQ(g.points[0][0].x, 1.0f);
    for (int k : {0, 60, 120, 199}) {
        const modlib::GraphPoint& pt = g.points[0][size_t(k)];
        EXPECT_NEAR(pt.y, poisson_between(0, 15, pt.x), 1e-5) << pt.x;
    }
}

TEST(ChartProgram, OcCurveOfAMovingRangeChartCarriesItsNote) {
    TempDir dir;
    // One moisture reading a lot: an X and moving R chart; its R chart's curves.
    const GraphFileChart g = chart_of(dir, "PACKS.QRX", "vsv5<Enter>1<Enter>c1-25<Enter><Enter> or" + kLeave);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.titles[0], "Operating Characteristic Curve for R-CHART ");
    EXPECT_EQ(g.titles[2], "NOTE: Sigma estimated from moving ranges (adjacent samples) ");
    EXPECT_EQ(g.titles[5], "Ratio of New to Old Process Standard Deviation (variable MOISTURE)");
    // The own curve of size 2 after the further sizes 3 to 9 (the one of 2 without legend).
    EXPECT_EQ(std::string(g.plots[0].legend1), "N=   9");
    EXPECT_EQ(std::string(g.plots[7].legend1), "");
    EXPECT_EQ(std::string(g.plots[8].legend1), "N=    2");
}

// ---- What the screens and reports say of the data ----

// Codes 1, 2, 3 and 1000, 1001, 1002, four cases each, in the folder as CODES.QRX.
void codes_above_999(const TempDir& dir) {
    testing_support::Rows rows;
    for (double code : {1.0, 2.0, 3.0, 1000.0, 1001.0, 1002.0})
        for (int k = 0; k < 4; ++k) rows.push_back({code, 10.0 + 0.1 * ((int(code) * 7 + k * 3) % 5)});
    write_file(dir.file("CODES.QRX"), testing_support::data_file("CODES", {{"SAMPLE", 6, 0}, {"WIDTH"}}, rows));
}

// "*" can list codes from -99 to 999 only: the three samples it lists are charted, and the
// twelve cases of the others are counted in its notice, on the screen and in the report.
TEST(ChartProgram, CasesWithCodesAbove999AreCountedWhereverTheSamplesAre) {
    TempDir dir;
    auto env = chart_run(dir, "CODES.QRX", 3);
    codes_above_999(dir);
    ChildResult r = run_qua(dir, "vrv2<Enter>1<Enter>c*<Enter> <Enter><Enter>" + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    EXPECT_EQ(with_text(all, " 12 cases coded outside -99 to 999 are left out. ").size(), 1u);
    const Screen spec = last_with(all, "X Chart and R Chart");
    ASSERT_FALSE(spec.empty());
    EXPECT_EQ(cells(spec, 4, 26, 13), "Samples:    3");
    EXPECT_EQ(cells(spec, 19, 51, 27), "Left out: 12 cases         ");
    EXPECT_EQ(cells(spec, 20, 51, 27), "coded outside -99 to 999.  ");
    const std::vector<std::string> report = lines_of(read_file(dir.file("REPORT.TXT")));
    const auto counts = std::find_if(report.begin(), report.end(),
                                     [](const std::string& l) { return l.rfind("No. of samples:    3", 0) == 0; });
    ASSERT_NE(counts, report.end());
    ASSERT_NE(counts + 1, report.end());
    EXPECT_EQ(counts[1], "Cases left out:      12 (coded outside -99 to 999)");
}

// Five samples of four equal values: every range is 0, and so is the sigma. The screen says
// so, every output that needs the sigma is refused with its message, and a standard sigma
// gives the charts their limits.
TEST(ChartProgram, SamplesWithoutRangeGetNoChartsUntilASigmaIsGiven) {
    TempDir dir;
    auto env = chart_run(dir, "CONST.QRX", 3);
    testing_support::Rows rows;
    for (int code = 1; code <= 5; ++code)
        for (int k = 0; k < 4; ++k) rows.push_back({double(code), 10.0 + 0.5 * code});
    write_file(dir.file("CONST.QRX"), testing_support::data_file("CONSTANT", {{"SAMPLE", 6, 0}, {"WIDTH"}}, rows));
    ChildResult r = run_qua(dir, "vrv2<Enter>1<Enter>c1-5<Enter><Enter>p 1 2 o<Enter> d<Enter> s.5<Enter>p" + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    const auto all = screens(dir);
    // p, 1, 2, o (X chart) and d (X chart): five refusals, one beep each.
    EXPECT_EQ(with_text(all, " Sigma 0: no sample varies; give a standard sigma (s).").size(), 5u);
    EXPECT_EQ(beeps(dir), 5);
    const Screen first = screen_with(all, "X Chart and R Chart");
    EXPECT_EQ(cells(first, 6, 21, 20), "Mean Range: 0.000000");
    EXPECT_EQ(cells(first, 19, 51, 27), "Every sample has range 0:  ");
    EXPECT_EQ(cells(first, 20, 51, 27), "sigma 0, no control limits.");
    // With the standard sigma the note goes and the charts are drawn: one graph file.
    const Screen last = last_with(all, "X Chart and R Chart");
    EXPECT_EQ(cells(last, 10, 4, 22), "s - Sigma:  .5000000  ");
    EXPECT_EQ(cells(last, 19, 51, 27), std::string(27, ' '));
    EXPECT_EQ(graph_files_of(dir), 1);
    const std::string report = read_file(dir.file("REPORT.TXT"));
    EXPECT_NE(report.find("R Chart:      Mean range: 0.000000   Sigma: 0.000000 (est. from ranges)\r\n"
                          "NOTE: every sample has range 0: sigma 0, no control limits.\r\n"),
              std::string::npos)
        << report;
}

// ---- Printed reports ----

TEST(ChartProgram, VariableChartReportGoesToTheDiskFile) {
    TempDir dir;
    auto env = chart_run(dir, "RINGS.QRX", 3);
    ChildResult r = run_qua(dir, kRings + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    expect_report(dir, "program_rings_x_r.txt");
}

TEST(ChartProgram, AttributeChartReportGoesToTheDiskFile) {
    TempDir dir;
    // SHORT: the report without code lists.
    auto env = chart_run(dir, "PACKS.QRX", 2);
    ChildResult r = run_qua(dir, kPChart + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    expect_report(dir, "program_packs_p.txt");
}

TEST(ChartProgram, BriefStylePrintsNoReport) {
    TempDir dir;
    auto env = chart_run(dir, "RINGS.QRX", 1);
    ChildResult r = run_qua(dir, kRings + kLeave, env);
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("REPORT.TXT")).find("X CHART"), std::string::npos);
}

// A report file chosen with F4 and named at the prompt: on a UTF-8 system in UTF-8 with LF
// line ends, else, or when QRX_REPORT_ENCODING asks for it, in code page 437 with CR LF.
TEST(ChartProgram, ADiskReportIsUtf8OnAUtf8SystemAndCodePage437WhereAsked) {
    // Code page 437's line-drawing characters of the report's frames, from its published table.
    const std::pair<std::string, std::string> kFrames[] = {
        {"\xDA", "\u250C"}, {"\xC4", "\u2500"}, {"\xC2", "\u252C"}, {"\xBF", "\u2510"},
        {"\xB3", "\u2502"}, {"\xC0", "\u2514"}, {"\xC1", "\u2534"}, {"\xD9", "\u2518"},
        {"\xC3", "\u251C"}, {"\xC5", "\u253C"}, {"\xB4", "\u2524"}};
    struct Case {
        std::vector<std::string> env;
        bool utf8;
    };
    const Case cases[] = {
        {{"QRX_REPORT_ENCODING=", "LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"}, true},
        {{"QRX_REPORT_ENCODING=", "LC_ALL=", "LC_CTYPE=", "LANG=C"}, false},
        {{"QRX_REPORT_ENCODING=cp437", "LC_ALL=", "LC_CTYPE=", "LANG=en_GB.utf8"}, false},
    };
    std::string reports[3];
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        TempDir dir;
        auto env = chart_run(dir, "RINGS.QRX");
        std::string conf = read_file(dir.file("conf_qrx"));
        conf.replace(4 * 81 + 25, 5, "    3");  // MEDIUM
        write_file(dir.file("conf_qrx"), conf);
        env.insert(env.end(), c.env.begin(), c.env.end());
        ChildResult r = run_qua(dir, "<F4><PgUp>vrring.txt<Enter><Enter>v2<Enter>1<Enter>c1-25<Enter><Enter>" + kLeave, env);
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        EXPECT_NE(read_file(dir.file("dump.txt")).find("\u250C Enter name of output for DISK\u2500"), std::string::npos);
        reports[i] = read_file(dir.file("ring.txt"));
        ASSERT_NE(reports[i].find("X CHART and R CHART"), std::string::npos) << i;
    }
    const std::string& utf8 = reports[0];
    EXPECT_EQ(utf8.find('\r'), std::string::npos);
    EXPECT_NE(utf8.find("\nVARIABLE LIST and missing data values:\n\u250C\u2500\u2500"), std::string::npos);
    for (int i : {1, 2}) {
        const std::string& cp437 = reports[i];
        EXPECT_NE(cp437.find("\r\nVARIABLE LIST and missing data values:\r\n\xDA\xC4\xC4"), std::string::npos) << i;
        // Every line ends in CR LF; with the CRs left out and the frames as their characters
        // the report reads as the UTF-8 one (the time in the page headers aside).
        std::string converted;
        for (size_t k = 0; k < cp437.size(); ++k) {
            const char ch = cp437[k];
            if (ch == '\n') {
                EXPECT_TRUE(k > 0 && cp437[k - 1] == '\r') << "byte " << k;
            }
            if (ch == '\r') continue;
            if (uint8_t(ch) < 0x80) {
                converted += ch;
                continue;
            }
            const auto* frame = std::find_if(std::begin(kFrames), std::end(kFrames),
                                             [&](const auto& f) { return f.first[0] == ch; });
            ASSERT_NE(frame, std::end(kFrames)) << "code " << int(uint8_t(ch));
            converted += frame->second;
        }
        auto lf_lines = [](const std::string& text) {
            std::vector<std::string> lines;
            size_t at = 0;
            for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
                lines.push_back(text.substr(at, end - at));
            return lines;
        };
        const std::vector<std::string> want = lf_lines(utf8), got = lf_lines(converted);
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k)
            if (want[k].rfind("QRX/3:", 0) != 0) {
                EXPECT_EQ(got[k], want[k]) << "line " << k + 1;
            }
    }
}

}  // namespace
