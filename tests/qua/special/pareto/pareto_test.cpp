// The Pareto analysis on small data files laid out byte by byte: the tabulation of raw codes
// and of aggregated values with its warnings and errors, the
// ranked table with its running totals, percentages and row labels, and the Pareto chart's
// graph description, all against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/special/pareto/pareto_chart.h"
#include "qua/special/pareto/pareto_screens.h"
#include "qua/special/pareto/pareto_table.h"
#include "qua/special/pareto/pareto_tally.h"
#include "tests/qua/charts/chart_graphs.h"

namespace {

using namespace qua;
using namespace modlib;
using chart_test::ChartFile;
using chart_test::kGap;
using chart_test::Value;

// Fixture for the Pareto tests. A test chooses raw or aggregated input, opens a small file through
// open_values and then calls tabulate, or rank when it needs the sorted table. The tally, result
// table, chart options and code table are reached through global accessors, so the helpers pass
// data on through that shared state.
class Pareto : public chart_test::ChartGraphs {
protected:
    // One variable DEFECT with the values case by case.
    void open_values(const std::vector<Value>& values, std::vector<std::string> names = {}) {
        ChartFile f;
        f.names = {"DEFECT"};
        for (Value v : values) f.cases.push_back({v});
        f.case_names = std::move(names);
        // Labels have to be in file_ before this call, since they are copied into the file as it
        // is laid out. They belong to variable 1, which is DEFECT.
        if (!file_.labels.empty()) {
            f.labelled_variable = 1;
            f.labels = file_.labels;
        }
        // A failed ASSERT leaves just this helper and not the calling test, so the variable below
        // is then not selected.
        ASSERT_TRUE(chart_test::open_chart_file("PARETO.QRX", f));
        sample_statistics().measurement_variable = 1;
        chart_options().measurement_selected = 1;
    }
    // Switches to raw input, where the cases hold codes to be counted. The position of a code in
    // the list is its category slot, so the list order also settles which of two equal counts
    // ranks first.
    void raw_codes(const std::vector<int16_t>& codes) {
        chart_options().pareto_input = kRawInput;
        SampleCodeTable& t = sample_code_table();
        t.code_count = int16_t(codes.size());
        for (size_t i = 0; i < codes.size(); ++i) t.codes[i] = codes[i];
    }
    void tabulate() { tabulate_pareto_categories(warning_, error_); }
    // Tabulated and ranked as the results screen does on entry.
    void rank() {
        // The order array starts as 1, 2, 3 and so on, in 1-based category numbers, before
        // pareto_table does the ranking. The tally must exist first because its category count
        // sets how many entries are filled.
        tabulate();
        ASSERT_EQ(error_, 0);
        ParetoTally& t = pareto_tally();
        for (int r = 1; r <= t.categories; ++r) t.order[r - 1] = int16_t(r);
        pareto_table(kParetoForChart);
    }
    // Cuts row r by the table's label width, so expected strings must include the trailing blanks:
    // 8 characters for codes and value labels, 20 for case names.
    static std::string label(int r) {
        const ParetoTable& t = pareto_result_table();
        return std::string(t.label(r), size_t(t.label_width));
    }
    ChartFile file_;
    // Both start at -1 so that a later comparison with 0 shows that the tabulation wrote them.
    int16_t warning_ = -1, error_ = -1;
};

TEST_F(Pareto, RawCodesCountedWithTheUnseenCodeAsZero) {
    open_values({1, 1, 2, 5});
    raw_codes({1, 2, 3});
    tabulate();
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(warning_, 0);
    const ParetoTally& t = pareto_tally();
    EXPECT_EQ(t.categories, 3);
    EXPECT_EQ(t.tabulated, 3);  // 5 is not a code
    EXPECT_EQ(t.values[0], 2);
    EXPECT_EQ(t.values[1], 1);
    EXPECT_EQ(t.values[2], 0);
    // Counts 2, 1 and 0 average 3 / 3 = 1. The squared deviations 1, 0 and 1 are divided by the 3
    // categories, not by 2, so the unseen code counts in both figures.
    EXPECT_DOUBLE_EQ(t.mean, 1.0);
    EXPECT_NEAR(t.deviation, std::sqrt(2.0 / 3.0), 1e-12);
    // The printed report reads them from the grand slots.
    EXPECT_DOUBLE_EQ(sample_statistics().grand_mean[0], 1.0);
}

TEST_F(Pareto, AggregatedValuesSkipNegativesWithTheirWarning) {
    chart_options().pareto_input = kSummaryInput;
    open_values({4, -1, 6});
    tabulate();
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(warning_, kParetoNegative);
    const ParetoTally& t = pareto_tally();
    EXPECT_EQ(t.categories, 2);
    EXPECT_EQ(t.values[0], 4);
    EXPECT_EQ(t.values[1], 6);
    // The skipped case leaves no gap among the categories, but the case numbers still refer to the
    // file: the second category is case 3.
    EXPECT_EQ(t.case_numbers[0], 1);
    EXPECT_EQ(t.case_numbers[1], 3);
    // With aggregated input the code count is a result of the tabulation, whereas raw input
    // supplies it beforehand.
    EXPECT_EQ(sample_code_table().code_count, 2);
}

TEST_F(Pareto, AWeightOfTwoAndAHalfGivesThreeEqualCategories) {
    chart_options().pareto_input = kSummaryInput;
    // The file is built here because open_values lays out a single variable, and the weight needs
    // a second one.
    ChartFile f;
    f.names = {"DEFECT", "WEIGHT"};
    f.cases = {{5.0, 2.5}, {8.0, 1.0}};
    ASSERT_TRUE(chart_test::open_chart_file("PARETO.QRX", f));
    sample_statistics().measurement_variable = 1;
    weight_state().on = 1;
    weight_state().variable = 2;
    tabulate();
    EXPECT_EQ(error_, 0);
    const ParetoTally& t = pareto_tally();
    ASSERT_EQ(t.categories, 4);
    // The weight repeats a case as separate categories instead of multiplying its value: 2.5 gives
    // three categories of 5, all from case 1, and the weight 1 adds one category of 8.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t.values[k], 5) << k;
        EXPECT_EQ(t.case_numbers[k], 1) << k;
    }
    EXPECT_EQ(t.values[3], 8);
}

TEST_F(Pareto, MoreThan500AggregatedCasesKeepTheFirst500) {
    chart_options().pareto_input = kSummaryInput;
    std::vector<Value> values;
    // One case more than the limit. The values cycle through 0 to 6, so zeros are present while
    // the mean stays above 0, and the overflow is reported as a warning with the error still 0.
    for (int i = 1; i <= 501; ++i) values.push_back(double(i % 7));
    open_values(values);
    tabulate();
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(warning_, kParetoTooMany);
    EXPECT_EQ(pareto_tally().categories, 500);
}

// One failing data set: raw selects counting against the codes 1 and 2, otherwise the values are
// aggregated ones, and error is the code expected back.
struct Failure {
    const char* name;
    bool raw;
    std::vector<Value> values;
    int16_t error;
};

class ParetoFailures : public Pareto, public testing::WithParamInterface<Failure> {};

TEST_P(ParetoFailures, TheTabulationReportsIt) {
    const Failure& c = GetParam();
    if (c.raw) raw_codes({1, 2});
    else chart_options().pareto_input = kSummaryInput;
    open_values(c.values);
    tabulate();
    EXPECT_EQ(error_, c.error);
}

// In the first row both codes occur twice. In the second, 7 and 8 match no code, which leaves one
// observation. In the third the missing value drops out and leaves one category. Zeros are
// accepted as values, so the last row gets as far as the test of the mean.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParetoFailures,
    testing::Values(Failure{"EveryCodeEquallyOften", true, {1, 2, 2, 1}, kParetoAllEqual},
                    Failure{"OneObservationMatches", true, {1, 7, 8}, kParetoTooFew},
                    Failure{"OneMissingValueLeft", false, {3, chart_test::kMissing}, kParetoTooFew},
                    Failure{"AllValuesZero", false, {0, 0, 0}, kParetoMeanNotAbove0}),
    [](const testing::TestParamInfo<Failure>& i) { return std::string(i.param.name); });

// ---- The ranked table ----

TEST_F(Pareto, RankedByCountWithEqualCountsInCodeOrder) {
    file_.labels = {{30.0f, "Scratch"}};
    // Code 10 occurs 2 times, 20 and 30 occur 5 times, and 40 once, 13 in total. The tie goes to
    // 20 because it stands before 30 in the code list, giving the order 20, 30, 10, 40.
    open_values({10, 10, 20, 20, 20, 20, 20, 30, 30, 30, 30, 30, 40});
    raw_codes({10, 20, 30, 40});
    rank();
    const ParetoTable& t = pareto_result_table();
    ASSERT_EQ(t.rows, 4);
    const double counts[] = {5, 5, 2, 1}, totals[] = {5, 10, 12, 13};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t.at(r, 1), counts[r - 1]) << r;
        EXPECT_EQ(t.at(r, 2), totals[r - 1]) << r;
        // Both percentages are based on the 13 tabulated cases: row 2 has 5 * 100 / 13 = 38.46 of
        // its own and 10 * 100 / 13 = 76.92 accumulated.
        EXPECT_NEAR(t.at(r, 3), counts[r - 1] * 100 / 13, 1e-9) << r;
        EXPECT_NEAR(t.at(r, 4), totals[r - 1] * 100 / 13, 1e-9) << r;
    }
    // The chart's labels: the codes left-aligned, the value label where there is one.
    EXPECT_EQ(label(1), "20      ");
    EXPECT_EQ(label(2), "Scratch ");
    EXPECT_EQ(label(3), "10      ");
    // Whole numbers in the two count columns of raw data.
    EXPECT_EQ(t.display_codes[0], kWholeNumbers);
    EXPECT_EQ(t.display_codes[1], kWholeNumbers);
    EXPECT_EQ(t.display_codes[2], 0);
    EXPECT_EQ(std::string(t.headings_second[0], 8), " Count  ");
}

TEST_F(Pareto, ANeverObservedCodeRanksLastWithZeroPercent) {
    // Code 3 comes first in the code list but has count 0, so ranking has to move it behind 2 (two
    // cases) and 1 (one case). It keeps its row, and the running percentage stays at the 100
    // already reached.
    open_values({1, 2, 2});
    raw_codes({3, 1, 2});
    rank();
    const ParetoTable& t = pareto_result_table();
    EXPECT_EQ(label(3), "3       ");
    EXPECT_EQ(t.at(3, 1), 0);
    EXPECT_EQ(t.at(3, 3), 0);
    EXPECT_NEAR(t.at(3, 4), 100, 1e-9);
}

TEST_F(Pareto, AggregatedCasesWithNamesAreLabelledByThem) {
    chart_options().pareto_input = kSummaryInput;
    open_values({3, 9, 6}, {"Late delivery", "Wrong size", "Damaged in transit"});
    rank();
    const ParetoTable& t = pareto_result_table();
    // Case names widen the labels from 8 to 20 characters. The names follow their values through
    // the ranking 9, 6, 3, so the second case comes first.
    EXPECT_EQ(t.label_width, 20);
    EXPECT_EQ(label(1), "Wrong size          ");
    EXPECT_EQ(label(2), "Damaged in transit  ");
    EXPECT_EQ(t.display_codes[0], 0);
    EXPECT_EQ(std::string(t.headings_second[1], 8), " Value  ");
}

TEST_F(Pareto, NoSummaryOfMoreThan200NamedAggregatedCategories) {
    chart_options().pareto_input = kSummaryInput;
    std::vector<Value> values;
    std::vector<std::string> names;
    for (int i = 1; i <= 201; ++i) {
        values.push_back(double(i));
        names.push_back("Lot " + std::to_string(i));
    }
    // The keys are queued before pareto_results runs, as it reads them while it is active.
    keys("d <Esc>");
    open_values(values, names);
    tabulate();
    // 201 categories are within the tabulation's limit of 500, so the refusal below comes from the
    // results step and its own limit of 200 named categories.
    ASSERT_EQ(error_, 0);
    EXPECT_EQ(pareto_results(), 1);
    EXPECT_NE(dump().find(" Too many samples; can only plot chart."), std::string::npos);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
    // No results sheet was shown.
    EXPECT_EQ(dump().find("Pareto Chart & Analysis"), std::string::npos);
}

// ---- The chart ----

TEST_F(Pareto, ChartOfThreeCategoriesBarsAndTheirRunningTotal) {
    chart_options().pareto_input = kSummaryInput;
    open_values({3, 9, 6});
    rank();
    plot_pareto_chart(pareto_result_table(), 3);
    ASSERT_EQ(charts(), 1);
    // The values 3, 9, 6 are ranked 9, 6, 3. Plot 1 draws them as bars at ranks 1 to 3, and plot 2
    // draws their running total 9, 15, 18.
    expect_points(1, {{1, 9}, {2, 6}, {3, 3}});
    expect_points(2, {{1, 9}, {2, 15}, {3, 18}});
    const PlotRecord& bars = plot(1);
    EXPECT_EQ(bars.graph_type, kBarX);
    // Three categories still give ten points, since short series are padded to that length.
    EXPECT_EQ(bars.supplied_points, 10);
    EXPECT_EQ(bars.stored_points, 10);
    EXPECT_EQ(bars.figures, 2);
    EXPECT_EQ(bars.drawn_as, 1);
    EXPECT_EQ(bars.fill_pattern, 6);
    EXPECT_EQ(bars.fill_colour, 10);
    EXPECT_EQ(bars.option79, 1);
    EXPECT_FLOAT_EQ(bars.bar_width, 0.8f);
    EXPECT_EQ(std::string(bars.legend1), "Value   ");
    const PlotRecord& line = plot(2);
    EXPECT_EQ(line.graph_type, kLine);
    EXPECT_EQ(line.figures, 0);
    EXPECT_EQ(line.option75, 1);
    EXPECT_EQ(line.line_colour, 1);
    EXPECT_EQ(line.marker_colour, 1);
    EXPECT_EQ(line.option79, 0);
    // Carried over from the bars in the template.
    EXPECT_EQ(line.drawn_as, 1);
    EXPECT_EQ(line.fill_pattern, 6);
    EXPECT_FLOAT_EQ(line.bar_width, 0.8f);
    EXPECT_EQ(std::string(line.legend1), "Cumul.  ");
    EXPECT_EQ(std::string(line.legend2), "Value   ");
    EXPECT_TRUE(in_point_buffer(bars));
    EXPECT_FALSE(in_point_buffer(plot(3)));
    const AxesRecord& a = store().axes;
    // The total 18 at 105 % of the left axis, 100 on the right one.
    EXPECT_FLOAT_EQ(a.scaling[kLeftY].maximum, 18.9f);
    EXPECT_GE(a.scaling[kLeftY].minimum, 0.0f);
    // The same factor 100 / 18 converts both ends of the left axis, so a height reads as its
    // percentage on the right: 18 is level with 100, and 18.9 with 105.
    EXPECT_FLOAT_EQ(a.scaling[kRightY].minimum, a.scaling[kLeftY].minimum * 100 / 18);
    EXPECT_FLOAT_EQ(a.scaling[kRightY].maximum, 105);
    EXPECT_FLOAT_EQ(a.scaling[kRightY].step, 10);
    EXPECT_EQ(a.scaling[kRightY].scaling, kManual0);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].minimum, 0);
    EXPECT_FLOAT_EQ(a.scaling[kLowerX].maximum, 4);
    EXPECT_EQ(a.grid_lines, 2);
    EXPECT_EQ(a.style[kRightY].scale_values, kValuesNumeric);
    EXPECT_EQ(a.style[kLowerX].scale_values, kValuesText);
    EXPECT_EQ(title(1), "Pareto Chart & Analysis");
    EXPECT_EQ(title(2), "Variable: DEFECT       ");
    EXPECT_EQ(title(6), "Categories (variable: DEFECT )");
    EXPECT_EQ(title(8), "Values");
    EXPECT_EQ(title(10), "Percent");
    // The case numbers name the categories, in ranked order.
    EXPECT_EQ(table_text(kLowerX, 0), "2");
    EXPECT_EQ(table_text(kLowerX, 2), "1");
}

TEST_F(Pareto, ThirtySevenCategoriesTakeEverySecondLabel) {
    chart_options().pareto_input = kSummaryInput;
    std::vector<Value> values;
    // The values fall from 99 to 63, so ranking leaves the cases in file order.
    for (int i = 1; i <= 37; ++i) values.push_back(double(100 - i));
    open_values(values);
    rank();
    plot_pareto_chart(pareto_result_table(), 37);
    ASSERT_EQ(charts(), 1);
    EXPECT_FLOAT_EQ(store().axes.scaling[kLowerX].step, 2);
    // With a step of 2 the labels stand at 1, 3, 5 up to 37, which makes 19 entries. The missing
    // value in the next slot marks where the list ends.
    for (int k = 0; k < 19; ++k) EXPECT_FLOAT_EQ(table_value(kLowerX, k), float(1 + 2 * k)) << k;
    EXPECT_TRUE(is_missing_real(table_value(kLowerX, 19)));
}

}  // namespace
