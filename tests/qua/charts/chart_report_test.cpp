// The printed chart reports on a DISK output file: the variable-chart and attribute-chart
// reports against golden files laid out by hand from the report layout; the lines of the
// special charts' reports; the styles that print nothing or leave the code lists out; code
// lists wrapped at the line width with their value labels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/environment.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/display_settings.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "qua/charts/chart_reports.h"
#include "qua/charts/report_inputs.h"
#include "qua/shewhart/chart_kinds.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua;
using chart_test::ChartFile;

// Blank-fills the whole fixed-length field and then copies the text over it. Longer text is cut at
// the length, and no terminating NUL is written, so readers must go by the length.
void set_field(char* field, int length, const std::string& text) {
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(length)));
}

// Each test fills the shared blocks first: data_file, then the options and statistics, then
// open_disk. It then prints, and reads the result once through written or lines, which also close
// the output.
class Reports : public chart_test::ChartScreen {
protected:
    void SetUp() override {
        ChartScreen::SetUp();
        host::env_set("QRX_CLOCK", "2026-03-05T14:07:09");
        modlib::set_output_device_defaults();
        modlib::output_device().character_set = modlib::kCharSetPlain;
        modlib::reset_page_run_state();
        modlib::clear_output_line();
        auto& s = modlib::session_block();
        set_field(s.long_title, modlib::kTitleLength, "QRX/3: QUALITY CONTROL CHARTS");
        // Must equal the character count of the title above, because the field is blank-padded and
        // doesn't show where the text ends.
        s.long_title_length = 29;
        set_field(s.job_header, modlib::kJobHeaderLength, "");
        // The default for the tests here. Those that check a code list switch to MEDIUM after
        // this.
        s.report_style = modlib::kStyleShort;
        s.date_time_flags = 0;
        s.output_device = modlib::kOutputDisk;
        modlib::weight_state().on = 0;
    }
    // The data file of the report: its name, header, variables and their missing codes.
    void data_file(const std::string& name, const std::string& header, ChartFile file) {
        // Without codes of its own, a file gets -99 for its first variable and 0 for the rest, so
        // it needs at least one name.
        if (file.missing_codes.empty()) {
            file.missing_codes.assign(file.names.size(), 0);
            file.missing_codes[0] = -99;
        }
        // A failed ASSERT leaves only this helper. The calling test carries on with its next
        // statement.
        ASSERT_TRUE(chart_test::open_chart_file(name, file));
        auto& s = modlib::session_block();
        set_field(s.data_file_name, 40, name);
        set_field(s.data_file_header, modlib::kDataHeaderLength, header);
    }
    // The display settings are applied before the file is opened, so the tests that want the
    // graphic character set choose it before calling this. The name must stay the one that written
    // reads back.
    void open_disk() {
        modlib::apply_display_settings();
        char name[40];
        set_field(name, 40, "report.txt");
        ASSERT_EQ(modlib::open_disk_output(name), 0);
    }
    std::string written() {
        // Closing comes before reading so that everything printed has reached the file. A test
        // that prints again afterwards has to call open_disk first.
        modlib::close_unit(modlib::kDiskOutputUnit);
        return testing_support::read_file(folder_.path() + "/report.txt");
    }
    // The written lines without their CR LF.
    std::vector<std::string> lines() {
        const std::string text = written();
        std::vector<std::string> out;
        // Splits at each CR LF and skips both characters: "A\r\n\r\nB" gives "A" and an empty
        // line. A tail without CR LF, such as the B, is left out.
        for (size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos; at = next + 2)
            out.push_back(text.substr(at, next - at));
        return out;
    }
    // Compares whole lines, so leading blanks, column gaps and anything printed after the expected
    // text all count.
    static bool has(const std::vector<std::string>& l, const std::string& line) {
        for (const auto& x : l)
            if (x == line) return true;
        return false;
    }
    // The environment variable must be set before the run, since its value is used without a check
    // for null.
    static std::string golden(const std::string& name) {
        return testing_support::read_file(std::string(std::getenv("QRX_TEST_FIXTURES")) +
                                          "/fixtures/reports/" + name);
    }
    // Samples 1 to k named by their codes.
    static void codes(int k) {
        SampleCodeTable& t = sample_code_table();
        t.code_count = int16_t(k);
        for (int i = 0; i < k; ++i) t.codes[i] = int16_t(i + 1);
    }
    static ChartFile file_of(std::vector<std::string> names, int cases) {
        ChartFile f;
        f.names = std::move(names);
        // The cases are all 1.0 because the tests put the means and spreads to be printed straight
        // into the shared tables instead of computing them from the file.
        f.cases.assign(size_t(cases), std::vector<chart_test::Value>(f.names.size(), 1.0));
        return f;
    }
};

// Five samples of five ring diameters, raw input: the R chart's report in the MEDIUM style,
// whose code list wraps after the third code.
TEST_F(Reports, VariableChartReportLaidOutByHand) {
    data_file("RINGS.QRX", "Rings in samples of five", file_of({"DIAM", "SAMPLE"}, 5));
    modlib::session_block().report_style = modlib::kStyleMedium;
    ChartOptions& o = chart_options();
    o.sample_input = kRawInput;
    o.sample_count = 5;
    o.average_n = 5;
    o.equal_n = kEqualN;
    o.process_mean = 12.5f;
    o.mean_dispersion = 0.5f;   // sigma R-bar / d2(5) = 0.2149613
    o.dispersion_sigma = 0.25f;
    // Variables are numbered from 1 in the order of the file's names, so 1 is DIAM and 2 is
    // SAMPLE.
    sample_statistics().measurement_variable = 1;
    sample_statistics().code_variable = 2;
    codes(5);
    open_disk();
    print_variable_chart_report(kRChart);
    // Compares the complete output, line ends included. A deliberate change to the layout
    // therefore needs the golden file changed with it.
    EXPECT_EQ(written(), golden("variable_chart_r.txt"));
}

TEST_F(Reports, AttributeChartReportLaidOutByHand) {
    data_file("PACKS.QRX", "Packaging lots", file_of({"DEFECTIV", "INSPECTD"}, 20));
    ChartOptions& o = chart_options();
    o.sample_count = 20;
    // An average may be fractional when sizes are unequal. Here 48.5 over 20 samples makes 970
    // cases in all.
    o.average_n = 48.5f;
    o.equal_n = kUnequalN;
    o.process_mean = 0.1f;
    o.sigma_of_means = 0.04f;
    sample_statistics().measurement_variable = 1;
    sample_statistics().size_variable = 2;
    open_disk();
    print_attribute_chart_report(kPChart);
    EXPECT_EQ(written(), golden("attribute_chart_p.txt"));
}

TEST_F(Reports, NothingWhileTheDeviceIsOffOrTheStyleBrief) {
    data_file("RINGS.QRX", "Rings", file_of({"DIAM", "SAMPLE"}, 5));
    chart_options().sample_count = 5;
    open_disk();
    modlib::session_block().report_style = modlib::kStyleBrief;
    print_variable_chart_report(kRChart);
    print_attribute_chart_report(kCChart);
    // The style goes up to LONG so that only the switched-off device can account for the silence
    // of the next four reports.
    modlib::session_block().report_style = modlib::kStyleLong;
    modlib::session_block().output_device = modlib::kOutputOff;
    print_hotelling_report();
    print_moving_average_report(kEwmaChart);
    print_regression_report();
    print_pareto_report();
    // One check covers all six calls: a single byte from any of them makes it fail.
    EXPECT_EQ(written(), "");
}

TEST_F(Reports, IndividualObservationsAndTheOtherSpreads) {
    data_file("PACKS.QRX", "Lots", file_of({"MOISTURE", "LOT", "SIGMA", "SIZE"}, 25));
    ChartOptions& o = chart_options();
    o.sample_input = kRawInput;
    o.sample_count = 25;
    o.average_n = 1;
    // With single observations the spread comes from moving ranges of two neighbours, hence d2(2)
    // in the expected sigma and MOVING in the heading.
    o.individuals = kIndividuals;
    o.mean_dispersion = 0.5f;
    sample_statistics().measurement_variable = 1;
    sample_statistics().code_variable = 2;
    codes(25);
    modlib::output_device().character_set = modlib::kCharSetGraphic;
    open_disk();
    print_variable_chart_report(kRChart);
    // Summary input of an S² chart.
    o.sample_input = kSummaryInput;
    o.individuals = kGroups;
    o.average_n = 4;
    o.mean_dispersion = 2.25f;
    sample_statistics().dispersion_variable = 3;
    sample_statistics().size_variable = 4;
    print_variable_chart_report(kS2Chart);
    const auto l = lines();
    EXPECT_TRUE(has(l, "X CHART and MOVING R CHART (N per sample=1)"));
    // The SHORT style lists no codes.
    for (const auto& x : l) EXPECT_EQ(x.find("Codes:"), std::string::npos) << x;
    // sigma = 0.5 / d2(2) = 0.4432624, both lines from ranges.
    EXPECT_TRUE(has(l, "X Chart:    Process mean: 0.000000   Sigma: .4432624 (est. from ranges)"));
    // The blank after \xFD matters in the source too: a hex escape takes in every hex digit that
    // follows, and the C of CHART is one.
    EXPECT_TRUE(has(l, "X CHART and S\xFD CHART"));
    // These three labels are right-aligned, each with its colon in column 28, so the leading
    // blanks differ with the length of the wording.
    EXPECT_TRUE(has(l, " Variable with sample means: MOISTURE"));
    EXPECT_TRUE(has(l, "    Variable with sample S\xFD: SIGMA"));
    EXPECT_TRUE(has(l, "     Variable with sample N: SIZE"));
    // The pooled variance's root.
    EXPECT_TRUE(has(l, "X Chart:    Process mean: 0.000000   Sigma: 1.500000"));
    EXPECT_TRUE(has(l, "S\xFD Chart:  Mean variance: 2.250000   Sigma: 0.000000"));
}

TEST_F(Reports, CChartHasNoSizes) {
    data_file("PACKS.QRX", "Lots", file_of({"DEFECTS"}, 10));
    ChartOptions& o = chart_options();
    o.sample_count = 10;
    o.average_n = 0;
    o.process_mean = 4;
    o.sigma_of_means = 2;
    sample_statistics().measurement_variable = 1;
    open_disk();
    print_attribute_chart_report(kCChart);
    const auto l = lines();
    EXPECT_TRUE(has(l, "C CHART"));
    EXPECT_TRUE(has(l, "Average number of defects: 4.000000"));
    // Searches inside each line, not for whole lines, so the size entries are caught whatever
    // number or spacing surrounds them.
    for (const auto& x : l) {
        EXPECT_EQ(x.find("sample sizes"), std::string::npos) << x;
        EXPECT_EQ(x.find("Total number of cases"), std::string::npos) << x;
    }
}

// Codes with value labels in 14 columns: "=" and the label after the code, the entries that
// would pass the 79 columns on the next line from the wrap column.
TEST_F(Reports, ParetoCodeListWithItsLabels) {
    ChartFile f = file_of({"DEFECT"}, 6);
    f.labelled_variable = 1;
    // Code 5 has a label of blanks only and is expected as a bare 5 without "=", just like codes
    // 3, 4 and 6, which have no label.
    f.labels = {{1, "Scratch"}, {2, "Dent"}, {5, "        "}};
    data_file("DEFECTS.QRX", "Defects by kind", f);
    modlib::session_block().report_style = modlib::kStyleMedium;
    ChartOptions& o = chart_options();
    o.pareto_input = 1;
    sample_statistics().measurement_variable = 1;
    sample_statistics().grand_mean[0] = 12.5;
    sample_statistics().grand_spread[0] = 3.25;
    codes(6);
    open_disk();
    print_pareto_report();
    const auto l = lines();
    EXPECT_TRUE(has(l, "PARETO CHART AND ANALYSIS"));
    EXPECT_TRUE(has(l, "Variable: DEFECT"));
    // Entries start in columns 14, 28, 42 and 56. A fifth would fill columns 70 to 83, past 79, so
    // code 5 opens the next line in column 14.
    EXPECT_TRUE(has(l, "   Codes:    1=Scratch     2=Dent        3             4"));
    EXPECT_TRUE(has(l, "             5             6"));
    EXPECT_TRUE(has(l, "Number of Categories:     6"));
    EXPECT_TRUE(has(l, "Mean Value per Category: 12.50000"));
    EXPECT_TRUE(has(l, "Standard Deviation: 3.250000"));
}

TEST_F(Reports, HotellingVariablesWrapAndTheStandardsFile) {
    data_file("MULTI.QRX", "Six measures", file_of({"A1", "A2", "A3", "A4", "A5", "A6", "GROUP"}, 40));
    ChartOptions& o = chart_options();
    o.hotelling_input = 1;
    o.hotelling_standards = 2;
    o.sample_count = 10;
    o.average_n = 4;
    o.equal_n = kEqualN;
    // Here the count is the number of measured variables in variable_list, not of sample codes.
    // The regression test uses it the same way for its pair.
    case_tally().code_list_count = 6;
    for (int v = 0; v < 6; ++v) sample_statistics().variable_list[v] = int16_t(v + 1);
    sample_statistics().code_variable = 7;
    // The blank after the last backslash is deliberate: the report is expected to print the path
    // without it.
    set_field(hotelling_standards_file(), 40, "C:\\STD\\ MEANS.QRX");
    codes(10);
    modlib::output_device().character_set = modlib::kCharSetGraphic;
    open_disk();
    print_hotelling_report();
    const auto l = lines();
    EXPECT_TRUE(has(l, "HOTELLING T\xFD CHART (MULTIVARIATE CONTROL CHART)"));
    // Five names in fields of nine columns after the 29-column label reach column 74. The sixth is
    // expected on the next line, from column 11.
    EXPECT_TRUE(has(l, "Variables with measurements: A1       A2       A3       A4       A5"));
    EXPECT_TRUE(has(l, "          A6"));
    EXPECT_TRUE(has(l, "        Variable with codes: GROUP"));
    EXPECT_TRUE(has(l, "Total number of cases:      40"));
    EXPECT_TRUE(has(l, "Number of cases per sample:      4"));
    EXPECT_TRUE(has(l, "Sigma/Averages: Standards from file: C:\\STD\\MEANS.QRX"));
    // Individual observations: the data pass leaves the number of cases in the average.
    o.hotelling_input = 2;
    o.hotelling_standards = 1;
    // sample_count is still 10, so multiplying as for grouped input would print 370. The expected
    // total is 37 itself.
    o.average_n = 37;
    // lines() closed the file, so it is opened again. It must start empty, or the first report's
    // "Variable with codes" line would fail the last check.
    open_disk();
    print_hotelling_report();
    const auto m = lines();
    EXPECT_TRUE(has(m, "Total number of cases:      37"));
    EXPECT_TRUE(has(m, "Sigma/Averages: Computed from data"));
    for (const auto& x : m) EXPECT_EQ(x.find("Variable with codes"), std::string::npos) << x;
}

TEST_F(Reports, MovingAverageSigmaAndItsSource) {
    data_file("RINGS.QRX", "Rings", file_of({"MEAN", "SIGMA", "N"}, 5));
    ChartOptions& o = chart_options();
    o.sample_input = kSummaryInput;
    o.sample_count = 5;
    o.average_n = 5;
    o.equal_n = kEqualN;
    o.process_mean = 74;
    o.sigma_of_means = 1;
    sample_statistics().measurement_variable = 1;
    sample_statistics().dispersion_variable = 2;
    sample_statistics().size_variable = 3;
    open_disk();
    print_moving_average_report(kEwmaChart);
    const auto l = lines();
    EXPECT_TRUE(has(l, "EXPONENTIALLY WEIGHTED MOVING AVERAGE CHART"));
    EXPECT_TRUE(has(l, "Variable with sample sigmas: SIGMA"));
    EXPECT_TRUE(has(l, "Number of samples:    5"));
    EXPECT_TRUE(has(l, "Total number of cases:      25"));
    EXPECT_TRUE(has(l, "Mean:  74.00000"));
    // The sigma of the means is turned back into that of single cases by the root of the sample
    // size: 1 * sqrt(5) = 2.236068.
    EXPECT_TRUE(has(l, "Sigma: 2.236068  (estimated from average Std.Dv)"));
}

// Fifty pairs: x-bar 10, s_x 2, s_e 1.5; SE(a) = 1.5 sqrt(1/50 + 100 / (4 * 49)) = 1.092227,
// SE(b) = 1.5 / 14, t 4.577804 and 14 (p of the intercept 3.339E-5, by the incomplete beta
// function with mpmath).
TEST_F(Reports, RegressionEstimatesWithTheirStandardErrors) {
    data_file("PAIRS.QRX", "Pairs", file_of({"X", "Y"}, 50));
    case_tally().code_list_count = 2;
    case_tally().cases_used = 50;
    SampleStatistics& s = sample_statistics();
    s.variable_list[0] = 1;
    s.variable_list[1] = 2;
    // Slots 10 and 11 hold X and Y for both means and spreads. Slot 12 of the spreads holds s_e.
    s.grand_mean[10] = 10;
    s.grand_mean[11] = 20;
    s.grand_spread[10] = 2;
    s.grand_spread[11] = 3;
    s.grand_spread[12] = 1.5;
    // In order: correlation, intercept, slope. The line passes through the means: 5 + 1.5 * 10 =
    // 20.
    regression_result() = RegressionResult{0.9, 5, 1.5};
    open_disk();
    print_regression_report();
    const auto l = lines();
    EXPECT_TRUE(has(l, "REGRESSION CONTROL CHART"));
    EXPECT_TRUE(has(l, "X (independent) variable: X          Mean: 10.00000   Std.Dv.: 2.000000"));
    EXPECT_TRUE(has(l, "Y (dependent)   variable: Y          Mean: 20.00000   Std.Dv.: 3.000000"));
    EXPECT_TRUE(has(l, "Number of valid cases:     50"));
    EXPECT_TRUE(has(l, "                      Value        Std.Error     t (   48)     p"));
    std::string intercept, slope;
    for (const auto& x : l) {
        if (x.rfind("      Intercept", 0) == 0) intercept = x;
        if (x.rfind("      Slope", 0) == 0) slope = x;
    }
    // Stops the test on a wrong length, because substr throws when its start lies beyond the end,
    // as it would if no intercept line was found.
    ASSERT_EQ(intercept.size(), 69u) << intercept;
    EXPECT_EQ(intercept.substr(21, 8), "5.000000");
    EXPECT_EQ(intercept.substr(35, 8), "1.092227");
    EXPECT_EQ(intercept.substr(49, 8), "4.577804");
    // p of F = t^2 = 20.956 on 1 and 48 degrees of freedom.
    EXPECT_NEAR(std::stod(intercept.substr(63, 6)), 3.339e-5, 1e-5);
    EXPECT_EQ(slope.substr(21, 8), "1.500000");
    // Below 1 the leading zero is dropped, which leaves room for seven figures in the eight
    // characters.
    EXPECT_EQ(slope.substr(35, 8), ".1071429");
    EXPECT_EQ(slope.substr(49, 8), "14.00000");
    EXPECT_TRUE(has(l, "      Correlation    .9000000"));
}

}  // namespace
