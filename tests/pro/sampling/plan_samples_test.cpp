// The sequential plan's samples from the data file: one per case in file order, weighted
// cases repeated as often as the weight rounded up, skipped cases left out, missing and
// out-of-range values as missing samples, the codes of proportions, case names, the limit
// of 400 and the count at that limit, and a failed read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "modlib/core/data/file_layout.h"
#include "modlib/stats/missing_value.h"
#include "pro/sampling/plan_options.h"
#include "pro/sampling/plan_samples.h"
#include "pro/sampling/plan_selections.h"
#include "tests/pro/process_screen.h"

namespace {

using namespace process;
using pro_test::PlanData;
using pro_test::Value;

// Opens a small data file, chooses a variable, reads it into the shared sample table and checks
// that table together with the returned status or fault. The read is handed only the table to
// fill, so the selections, the options with their codes and the weighting are shared state that
// must be in place before it runs. Tests that read several files in a loop close the units at the
// end of each round.
class PlanSamplesRead : public pro_test::ProcessScreen {
protected:
    PlanSampleRead read(const PlanData& data, int variable = 1) {
        // EXPECT, not ASSERT: a fatal assertion cannot stand in a function that returns a value. A
        // failed open is therefore reported and the read still runs.
        EXPECT_TRUE(open_data(data));
        sampling_plan_selections().variable = int16_t(variable);
        sampling_plan_selections().variable_chosen = 1;
        return read_plan_samples(plan_samples());
    }
    // X and its weight W, weighting on while the samples are read.
    PlanSampleRead read_weighted(const std::vector<std::vector<Value>>& rows) {
        PlanData d;
        d.names = {"X", "W"};
        d.rows = rows;
        EXPECT_TRUE(open_data(d));
        modlib::WeightState& w = modlib::weight_state();
        w.on = 1;
        // Variables are numbered from 1, so 2 is W, the second name.
        w.variable = 2;
        sampling_plan_selections().variable = 1;
        const PlanSampleRead r = read_plan_samples(plan_samples());
        // Weighting goes off before the caller checks anything, so that it does not stay on in the
        // shared state for a later read.
        w.on = 0;
        return r;
    }
    static bool missing(int i) { return modlib::single_not_missing(plan_samples().values[i]) == 0; }
};

TEST_F(PlanSamplesRead, OneSamplePerCaseInFileOrder) {
    const PlanSampleRead r = read(pro_test::column_data("WEIGHT", {501.5, 499.0, 500.25}));
    EXPECT_EQ(r.status, kSamplesRead);
    EXPECT_EQ(r.fault, 0);
    const PlanSamples& s = plan_samples();
    ASSERT_EQ(s.count, 3);
    EXPECT_FLOAT_EQ(s.values[0], 501.5f);
    EXPECT_FLOAT_EQ(s.values[2], 500.25f);
    // Case numbers count from 1 while the table's index counts from 0, so index 1 holds case 2.
    EXPECT_EQ(s.case_numbers[1], 2);
    EXPECT_FALSE(s.has_case_names);
    // The element after the last sample reads as missing.
    EXPECT_TRUE(missing(3));
}

TEST_F(PlanSamplesRead, WeightsRepeatCasesAndAWeightOfZeroSkipsOne) {
    const PlanSampleRead r = read_weighted({{1.0, 2.5}, {2.0, 1.7}, {3.0, 0.0}, {4.0, 1.0}});
    EXPECT_EQ(r.status, kSamplesRead);
    const PlanSamples& s = plan_samples();
    // 2.5 counts three times, 1.7 once, 0 not at all.
    ASSERT_EQ(s.count, 5);
    // Case numbers are positions in the file, not in the table: the skipped third case leaves 2
    // followed directly by 4.
    const int cases[5] = {1, 1, 1, 2, 4};
    const float values[5] = {1, 1, 1, 2, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.case_numbers[i], cases[i]) << i;
        EXPECT_FLOAT_EQ(s.values[i], values[i]) << i;
    }
}

TEST_F(PlanSamplesRead, MissingAndOutOfRangeValuesAreMissingSamples) {
    const PlanSampleRead r =
        read(pro_test::column_data("X", {1.0, std::nullopt, 2e30, -3e31, 1e30, 5.0}));
    EXPECT_EQ(r.status, kSamplesRead);
    const PlanSamples& s = plan_samples();
    // A missing sample still takes its place in the table, unlike a case of weight zero: six
    // values in, six samples out.
    ASSERT_EQ(s.count, 6);
    EXPECT_FALSE(missing(0));
    EXPECT_TRUE(missing(1));
    EXPECT_TRUE(missing(2));
    EXPECT_TRUE(missing(3));
    EXPECT_FLOAT_EQ(s.values[4], 1e30f);  // not beyond 1e30
    EXPECT_FLOAT_EQ(s.values[5], 5.0f);
}

TEST_F(PlanSamplesRead, EightByteValuesAndTheirMissingCode) {
    PlanData d = pro_test::column_data("X", {2.75, std::nullopt, -1.5});
    d.value_size = 8;
    read(d);
    const PlanSamples& s = plan_samples();
    ASSERT_EQ(s.count, 3);
    EXPECT_FLOAT_EQ(s.values[0], 2.75f);
    EXPECT_TRUE(missing(1));
    EXPECT_FLOAT_EQ(s.values[2], -1.5f);
}

TEST_F(PlanSamplesRead, ProportionsCountTheirTwoCodesAsOneAndZero) {
    sampling_plan_options().distribution = kBinomialProportions;
    auto& codes = sampling_plan_selections().codes;
    struct Case {
        int16_t a, b;
        float expected[4];
    };
    // Values 1, 0, 2, 5: the default codes 1 and 0, then 5 and 2.
    const Case cases[] = {{1, 0, {1, 0, 2, 5}}, {5, 2, {1, 0, 0, 1}}};
    for (const Case& c : cases) {
        // A value equal to the first code reads as 1, one equal to the second as 0, and other
        // values pass unchanged. With 5 and 2, the file's 5 becomes 1 and its 2 becomes 0, while
        // its 1 and 0 stay as they are.
        codes = PlanCodes{2, c.a, c.b};
        read(pro_test::column_data("DEFECT", {1, 0, 2, 5}));
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(plan_samples().values[i], c.expected[i]) << c.a << i;
        modlib::close_all_units();
    }
}

TEST_F(PlanSamplesRead, CaseNamesAreKeptWithTheirSamples) {
    PlanData d = pro_test::column_data("X", {1, 2});
    d.case_name_size = 12;
    d.case_names = {"FIRST LOT", "SECOND LOT"};
    read(d);
    const PlanSamples& s = plan_samples();
    ASSERT_TRUE(s.has_case_names);
    // The name is compared over 20 characters: the ten of the text and ten blanks, although the
    // file's names are only 12 wide.
    EXPECT_EQ(std::string(s.case_names[1], 20), "SECOND LOT          ");
    EXPECT_FLOAT_EQ(s.values[1], 2.0f);
}

TEST_F(PlanSamplesRead, FourHundredSamplesAtTheMost) {
    struct Case {
        int cases;
        int16_t status;
    };
    // Exactly 400 samples is no overflow; 401 keeps 400 and says so.
    for (const Case& c : {Case{400, kSamplesRead}, Case{401, kSampleLimitReached}}) {
        std::vector<Value> values;
        for (int i = 1; i <= c.cases; ++i) values.push_back(double(i));
        const PlanSampleRead r = read(pro_test::column_data("X", values));
        EXPECT_EQ(r.status, c.status) << c.cases;
        // Both rounds end with a full table, so the status is what tells 400 cases from 401.
        EXPECT_EQ(plan_samples().count, kMostPlanSamples) << c.cases;
        EXPECT_EQ(plan_samples().case_numbers[399], 400) << c.cases;
        modlib::close_all_units();
    }
}

TEST_F(PlanSamplesRead, AHeavyWeightStopsAtTheLimit) {
    // The first case alone would repeat far beyond the table, so the limit has to hold inside the
    // repeats of one case, not just between cases.
    const PlanSampleRead r = read_weighted({{7.0, 1e9}, {8.0, 1.0}});
    EXPECT_EQ(r.status, kSampleLimitReached);
    EXPECT_EQ(plan_samples().count, kMostPlanSamples);
}

TEST_F(PlanSamplesRead, NoCaseLeftIsNoSample) {
    // A negative weight leaves its case out just as zero does.
    const PlanSampleRead r = read_weighted({{1.0, 0.0}, {2.0, -1.0}});
    EXPECT_EQ(r.status, kNoSamples);
    EXPECT_EQ(plan_samples().count, 0);
}

TEST_F(PlanSamplesRead, AFailedReadIsAFault) {
    ASSERT_TRUE(open_data(pro_test::column_data("X", {1, 2, 3})));
    sampling_plan_selections().variable = 1;
    // The unit is closed between a good open and the read, so the fault can only come from
    // reading. The fixture's helper opens and reads in one call and leaves no room for this step.
    modlib::close_unit(3);
    const PlanSampleRead r = read_plan_samples(plan_samples());
    EXPECT_EQ(r.fault, kSampleReadFault);
}

}  // namespace
