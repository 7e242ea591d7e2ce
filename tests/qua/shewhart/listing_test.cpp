// The chart listings in the results sheet: pages of 500 samples with one outlier table over
// all of them, F1 marking the rows out of control (whole rows, never parts), and the notice
// when every sample is within its limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modlib/stats/bit_matrix.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/variable_limits.h"
#include "tests/qua/shewhart/chart_files.h"

namespace {

using namespace qua;

class Listing : public chart_test::ChartScreen {
protected:
    // k samples of 4 with mean 10 and range 2 but the given ones at 20 (above the UCL).
    void samples(int k, const std::vector<int>& high) {
        auto& st = sample_statistics();
        for (int i = 0; i < k; ++i) {
            st.sample_mean[i] = 10;
            st.sample_dispersion[i] = 2;
            st.sample_n[i] = 4;
            sample_code_table().codes[i] = int16_t(i + 1);
        }
        for (int i : high) st.sample_mean[i - 1] = 20;
        auto& o = chart_options();
        o.sample_count = int16_t(k);
        o.average_n = 4;
        o.process_mean = 10;
        o.mean_dispersion = 2;
        o.sigma_of_means = 2.0f / 2.059f / 2.0f;
    }
    // A row of the screen from column col, every frame character as "#".
    static std::string cells(const screen_test::Screen& s, int r, int col, int n) {
        return chart_test::cells(s, r, col, n);
    }
    static bool has(const screen_test::Screen& s, const std::string& text) {
        for (const auto& r : s)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Listing, MoreThan500SamplesInPagesWithOneOutlierTable) {
    keys("<Esc><Esc><Esc>");
    samples(800, {100, 200, 600, 700, 799});
    compute_x_chart(kRequestListing, kRChart);
    const auto all = dumped();
    ASSERT_EQ(all.size(), 3u);
    // The second page starts with sample 501.
    EXPECT_TRUE(has(all[0], "│      1  │"));
    EXPECT_TRUE(has(all[1], "│    501  │"));
    EXPECT_FALSE(has(all[1], "│      1  │"));
    // Five samples above their UCL among 800: 0.625 %.
    const auto& table = all[2];
    ASSERT_TRUE(has(table, "Number of Outliers"));
    std::string above, total;
    for (const auto& r : table) {
        if (r.find("> UCL") != std::string::npos) above = r;
        if (r.find("Total:") != std::string::npos) total = r;
    }
    EXPECT_NE(above.find("│                        5│"), std::string::npos) << above;
    EXPECT_NE(above.find(".6250000"), std::string::npos) << above;
    EXPECT_NE(total.find("│                        5│"), std::string::npos) << total;
}

TEST_F(Listing, With501SamplesTheSecondPageHoldsTheLast) {
    keys("<Esc><Esc><Esc>");
    samples(501, {501});
    compute_x_chart(kRequestListing, kRChart);
    const auto all = dumped();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(has(all[1], "│    501  │"));
    EXPECT_FALSE(has(all[1], "│    502  │"));
    EXPECT_FALSE(has(all[1], "│      2  │"));
}

TEST_F(Listing, F1MarksWholeRowsOutOfControl) {
    keys("<F1><Esc><Esc>");
    samples(6, {3});
    compute_x_chart(kRequestListing, kRChart);
    for (int j = 1; j <= 5; ++j) {
        EXPECT_TRUE(modlib::matrix_bit_is_set(3, int16_t(j))) << j;
        EXPECT_FALSE(modlib::matrix_bit_is_set(2, int16_t(j))) << j;
    }
    const auto all = dumped();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(cells(all[0], 1, 1, 18), " F1-Mark Outliers ");
    EXPECT_EQ(cells(all[1], 1, 1, 20), " F1-Unmark Outliers ");
    EXPECT_EQ(listing_flags().outliers_marked, 1);
}

TEST_F(Listing, F1AgainRemovesTheMarks) {
    keys("<F1><F1><Esc><Esc>");
    samples(6, {3});
    compute_x_chart(kRequestListing, kRChart);
    for (int j = 1; j <= 5; ++j) EXPECT_FALSE(modlib::matrix_bit_is_set(3, int16_t(j)));
    EXPECT_EQ(listing_flags().outliers_marked, 0);
}

TEST_F(Listing, F1WithoutOutliersOnlyTellsSo) {
    keys("<F1> <Esc><Esc>");
    samples(6, {});
    compute_x_chart(kRequestListing, kRChart);
    EXPECT_EQ(testing_support::beeps_in(dump()), 1);
    EXPECT_NE(dump().find(" All samples are within current control limits."),
              std::string::npos);
    EXPECT_EQ(listing_flags().outliers_marked, 0);
    // The outlier table still shows: no sample out of control.
    EXPECT_NE(dump().find("Number of Outliers"), std::string::npos);
}

TEST_F(Listing, NoOutlierTableWithoutValues) {
    keys("<Esc>");
    samples(3, {});
    chart_options().unequal_n_1 = kNormalized;
    chart_options().equal_n = kUnequalN;
    // Samples of one have no sigma of their own: every normalized value is missing.
    for (int i = 0; i < 3; ++i) sample_statistics().sample_n[i] = 1;
    compute_x_chart(kRequestListing, kRChart);
    EXPECT_EQ(dumped().size(), 1u);
    EXPECT_EQ(dump().find("Number of Outliers"), std::string::npos);
}

}  // namespace
