// The analysis of a robust-design experiment, in-process on the demo's L8 with two
// replicates (TAGUCHI.QRX, larger-the-better over three noise conditions): S/N per run, sums
// of squares, the analysis of variance with an effect pooled, F and p, the expected S/N at
// the optimum and its standard error, checked against R's aov on the sixteen S/N values
// (computed once: R 4.2, aov(eta ~ A+B+C+D+E+F+G), then with C pooled); an empty level left
// out of the means and the degrees of freedom; and the level-means plot handed to stand-ins
// of the graph programs, its points checked in the graph description.
#include <bit>
#include <cmath>

#include "exp/robust/analysis_parts.h"
#include "exp/robust/effects_anova.h"
#include "exp/robust/robust_graph.h"
#include "exp/robust/sn_ratios.h"
#include "host/environment.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "tests/exp/exp_run.h"
#include "tests/exp/robust/robust_fixture.h"

namespace {

using namespace design;
using namespace robust_test;
using modlib::GraphPoint;

// R: tapply(eta, run, mean) and summary(aov(...)).
const double kRunSn[8] = {26.00703783, 27.46618916, 25.04752762, 26.73535319,
                          28.25203185, 29.48112234, 27.33668558, 28.81120404};
const double kFactorSs[7] = {18.597380, 2.682406, 0.002761, 8.557339, 0.049144, 0.056193, 0.000070};
constexpr double kResidualSs = 0.037158;
constexpr double kEtaMean = 27.39214395, kEtaSd = 1.413799881;

class Analysis : public RobustScreen {
protected:
    void SetUp() override {
        RobustScreen::SetUp();
        ASSERT_TRUE(modlib::place_graph_store());
        const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
        host::env_set("PATH", (stubs + ":" + std::getenv("PATH")).c_str());
        host::env_set("QRX_STUB_LOG", path("log").c_str());
        modlib::session_block().spawn_mode = 2;
        host::env_remove("CGIPATH");
        testing_support::write_file(path("CGI.CFG"), "DISPLAY\n");
    }
    // The demo's experiment with its seven factors and three noise values, type 3.
    void open_taguchi() {
        testing_support::write_file(path("TAGUCHI.QRX"), testing_support::read_file(exp_test::demo_file("TAGUCHI.QRX")));
        auto& s = modlib::session_block();
        std::memset(s.data_file_name, ' ', 40);
        std::memcpy(s.data_file_name, "TAGUCHI.QRX", 11);
        ASSERT_EQ(modlib::open_session_data_file(data_file_work()), 0);
        s.data_file_status = 3;
        DesignWorkArea& area = *design_work();
        std::memcpy(area.names, data_file_work().names, sizeof area.names);
        std::memcpy(area.missing, data_file_work().missing, sizeof area.missing);
        for (int f = 1; f <= 7; ++f) area.list1[f - 1] = int16_t(f);
        for (int d = 1; d <= 3; ++d) area.list2[d - 1] = int16_t(7 + d);
        design_case_block().independent_count = 7;
        robust_request().dependents = 3;
        robust_request().problem_type = kLargerBetter;
        design_spec().mode = kModeAnalyse;
        ASSERT_EQ(compute_sn_ratios().result, kSnDone);
    }
    bool statistics() {
        int16_t width = 28;
        uint8_t separators = 0;
        separators_ = 0;
        const bool ok = robust_effects_anova(kPlotStatistics, width, kCumulativePercent, separators);
        separators_ = separators;
        return ok;
    }
    static float cell(int column, int row) { return robust_analysis_tables().sheet_cells[column - 1][row - 1]; }
    int charts() const {
        const std::string text = testing_support::read_file(path("log"));
        int n = 0;
        for (size_t at = 0; (at = text.find("qrg_util", at)) != std::string::npos; ++at) ++n;
        return n;
    }
    static std::vector<GraphPoint> points(int n) {
        const modlib::PlotRecord& p = modlib::graph_store()->plots[n - 1];
        auto* block = host::resolve_as<modlib::PointBlock>(p.first_block);
        return std::vector<GraphPoint>(modlib::block_points(block), modlib::block_points(block) + p.supplied_points);
    }
    static bool missing(const GraphPoint& p) { return modlib::is_missing_real(p.x) && modlib::is_missing_real(p.y); }
    uint8_t separators_ = 0;
};

TEST_F(Analysis, RunSnAndSumsOfSquaresAgreeWithAov) {
    open_taguchi();
    EXPECT_EQ(robust_request().replicates, 2);
    for (int r = 1; r <= 8; ++r) EXPECT_NEAR(robust_run_table().run_sn[r - 1], kRunSn[r - 1], 2e-6) << r;
    EXPECT_NEAR(eta_mean(), kEtaMean, 1e-6);
    EXPECT_NEAR(eta_sd(), kEtaSd, 1e-6);
    ASSERT_TRUE(statistics());
    for (int f = 1; f <= 7; ++f) EXPECT_NEAR(robust_analysis_tables().factor_ss[f - 1], kFactorSs[f - 1], 2e-6) << f;
    EXPECT_NEAR(anova_model().residual, kResidualSs, 2e-6);
}

TEST_F(Analysis, AnalysisOfVarianceWithAPooledEffect) {
    open_taguchi();
    ASSERT_TRUE(statistics());
    reset_effect_states();
    AnovaModel& m = anova_model();
    m.interaction = false;
    ASSERT_EQ(build_anova_table(), 9);
    EXPECT_EQ(m.error_df, 8.0);
    // R: F and p of A and G.
    EXPECT_NEAR(cell(4, 1), 4003.91664, 0.05);
    EXPECT_NEAR(cell(5, 1), 4.3267e-12, 1e-14);
    EXPECT_NEAR(cell(4, 7), 0.01511, 1e-4);
    EXPECT_NEAR(cell(5, 7), 0.9052076, 1e-5);
    EXPECT_NEAR(cell(3, 9), 0.004645, 2e-6);  // the residual's mean square
    EXPECT_EQ(std::bit_cast<uint32_t>(cell(1, 8)), modlib::kRuleBits);
    // C (PRESS) pooled, as the effect menu pools it: R's aov(eta ~ A+B+D+E+F+G) with 9 df;
    // its residual is the two together, 0.039919.
    robust_run_table().effect_state[2] = -3;
    m.residual += robust_analysis_tables().factor_ss[2];
    build_anova_table();
    EXPECT_EQ(m.error_df, 9.0);
    EXPECT_NEAR(m.residual, kResidualSs + kFactorSs[2], 3e-6);
    EXPECT_NEAR(cell(4, 1), 18.597380 / ((kResidualSs + kFactorSs[2]) / 9.0), 0.1);
    EXPECT_EQ(std::bit_cast<uint32_t>(cell(3, 3)), modlib::kEmptyBits);
    EXPECT_EQ(std::string(robust_analysis_tables().group_labels[2], 12), "  *PRESS    ");
    EXPECT_EQ(std::string(robust_analysis_tables().group_labels[0], 12), "{1}TEMP     ");
}

TEST_F(Analysis, ExpectedSnAtTheOptimumWithTheReplicatedStandardError) {
    open_taguchi();
    ASSERT_TRUE(statistics());
    reset_effect_states();
    anova_model().interaction = false;
    build_anova_table();
    bool automatic = true;
    ASSERT_EQ(build_optimum_table(automatic), 9);
    // The best levels from R's level means: A 2, B 1, C 1, D 2, E 2, F 1, G 2.
    const int best[7] = {2, 1, 1, 2, 2, 1, 2};
    double expected = kEtaMean;
    for (int f = 1; f <= 7; ++f) {
        EXPECT_EQ(cell(1, f), float(best[f - 1])) << f;
        expected += cell(2, f);
        // Each level mean is a mean of 4 runs of 2 observations: sqrt(MSE / 8).
        EXPECT_NEAR(cell(3, f), std::sqrt(0.004645 / 8.0), 2e-5) << f;
    }
    EXPECT_NEAR(cell(2, 9), expected, 1e-5);
    EXPECT_NEAR(cell(2, 9), 29.74095, 2e-4);
    // A level set by hand stays until the levels are chosen again.
    robust_analysis_tables().chosen_level[0] = 1;
    build_optimum_table(automatic);
    EXPECT_EQ(cell(1, 1), 1.0f);
    EXPECT_NEAR(cell(2, 1), -1.07812, 1e-4);
}

TEST_F(Analysis, AnEmptyLevelIsLeftOutOfTheMeansAndTheDegreesOfFreedom) {
    // A is coded 1 and 3 only: level 2 has no runs.
    const std::vector<exp_test::DataColumn> columns = {{"A", 2, 0}, {"B", 2, 0}, {"Y", 8, 3}};
    const Rows rows = {{1, 1, 3}, {1, 2, 4}, {3, 1, 6}, {3, 2, 9}, {1, 1, 3.5}, {1, 2, 4.5}, {3, 1, 5}, {3, 2, 8}};
    open_data(columns, rows, {1, 2}, {3}, kUserDefined);
    ASSERT_EQ(compute_sn_ratios().result, kSnDone);
    ASSERT_TRUE(statistics());
    EXPECT_EQ(factor_degrees(1), 1);
    EXPECT_TRUE(modlib::is_missing_real(cell(2, 2)));  // level 2's mean
    EXPECT_TRUE(modlib::is_missing_real(cell(5, 2)));
    // A's sum of squares from its two levels only, by hand: level means 3.75 and 7.0 of four
    // observations each about their mean 5.375: 4 x 1.625^2 x 2 = 21.125.
    EXPECT_NEAR(robust_analysis_tables().factor_ss[0], 21.125, 1e-9);
    reset_effect_states();
    anova_model().interaction = false;
    build_anova_table();
    EXPECT_EQ(cell(2, 1), 1.0f);
    EXPECT_EQ(anova_model().error_df, 8.0 - 1.0 - 1.0 - 1.0);
}

// The L8 with its eighth run missing: four factors in columns 1, 2, 4 and 7, one or two
// observations a run. The level means' squares no longer add up (their residual would be
// -7.00487); the rows come from least squares instead, checked against an exact
// rational least-squares fit of the observations on the factors' level indicators (each
// row: what it adds after the others). Columns: level of each factor, then Y.
class SevenRuns : public Analysis {
protected:
    void open_seven_runs(bool twice) {
        static const char* const kL8[7] = {"1111111", "1112222", "1221122", "1222211", "2121212", "2122121", "2211221"};
        const double first[7] = {19.2, 23.4, 17.6, 21.9, 25.8, 29.7, 23.1};
        const double second[7] = {18.7, 22.9, 18.1, 21.2, 26.3, 30.1, 22.6};
        Rows rows;
        for (int replicate = 0; replicate < (twice ? 2 : 1); ++replicate)
            for (int r = 0; r < 7; ++r) {
                std::vector<std::optional<double>> row;
                for (int column : {0, 1, 3, 6}) row.push_back(double(kL8[r][column] - '0'));
                row.push_back(replicate == 0 ? first[r] : second[r]);
                rows.push_back(row);
            }
        open_data({{"TEMP", 2, 0}, {"TIME", 2, 0}, {"SPEED", 2, 0}, {"COOL", 2, 0}, {"Y", 8, 3}}, rows,
                  {1, 2, 3, 4}, {5}, kUserDefined, 8);
        ASSERT_EQ(compute_sn_ratios().result, kSnDone);
        ASSERT_TRUE(statistics());
        reset_effect_states();
        anova_model() = AnovaModel{};
    }
    // SS, df and MS of each row (factors, the interaction when given, the residual).
    static void expect_rows(const std::vector<std::vector<double>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = int(r) + 1 + (r + 1 == rows.size() ? 1 : 0);  // the rule before the residual
            for (size_t c = 0; c < rows[r].size(); ++c)
                EXPECT_NEAR(cell(int(c) + 1, row), rows[r][c], 2e-6 * std::max(1.0, rows[r][c])) << "row " << row << " column " << c + 1;
        }
    }
};

TEST_F(SevenRuns, RowsAreAdjustedSumsOfSquaresAndTheResidualIsTheFits) {
    open_seven_runs(false);
    ASSERT_EQ(build_anova_table(), 6);
    EXPECT_TRUE(anova_model().adjusted);
    expect_rows({{56.1204166667, 1, 56.1204166667, 300.645089},
                 {5.3204166667, 1, 5.3204166667, 28.5022321},
                 {27.9504166667, 1, 27.9504166667, 149.734375},
                 {0.0704166667, 1, 0.0704166667, 0.3772321},
                 {0.3733333333, 2, 0.1866666667}});
}

TEST_F(SevenRuns, PoolingAndAnInteractionRefitTheModel) {
    open_seven_runs(false);
    AnovaModel& m = anova_model();
    robust_run_table().effect_state[3] = -4;  // COOL pooled
    build_anova_table();
    expect_rows({{58.80625, 1, 58.80625}, {6.00625, 1, 6.00625}, {29.07025, 1, 29.07025},
                 {0.0704166667, 1}, {0.44375, 3, 0.1479166667}});
    // TEMP by TIME, as the product of their contrasts.
    m.interaction = true;
    m.first = 1;
    m.second = 2;
    ASSERT_EQ(build_anova_table(), 7);
    expect_rows({{52.8066666667, 1, 52.8066666667}, {6.4066666667, 1, 6.4066666667},
                 {25.6266666667, 1, 25.6266666667}, {0.0033333333, 1}, {0.4004166667, 1, 0.4004166667},
                 {0.0433333333, 2, 0.0216666667}});
}

TEST_F(SevenRuns, LevelMeansPlotTakesTheFittedError) {
    open_seven_runs(false);
    plot_level_means(separators_);
    ASSERT_EQ(charts(), 1);
    // "µ=  σ=  MS Error=  df=": the error of the fit, 0.37333 on 2 degrees of freedom.
    const std::string second = modlib::graph_store()->titles[1].text;
    const size_t ms = second.find("MS Error="), df = second.find("df=");
    ASSERT_NE(ms, std::string::npos);
    ASSERT_NE(df, std::string::npos);
    EXPECT_NEAR(std::stod(second.substr(ms + 9, df - ms - 9)), 0.1866667, 1e-6) << second;
    EXPECT_EQ(std::stoi(second.substr(df + 3)), 2) << second;
}

TEST_F(SevenRuns, ReplicatedRunsKeepTheirSquaresWithinInTheResidual) {
    open_seven_runs(true);
    EXPECT_EQ(robust_request().replicates, 2);
    build_anova_table();
    expect_rows({{121.6033333333, 1, 121.6033333333, 386.496763},
                 {10.9252083333, 1, 10.9252083333, 34.7240288},
                 {54.6133333333, 1, 54.6133333333, 173.579753},
                 {0.7252083333, 1, 0.7252083333, 2.30495880},
                 {2.8316666667, 9, 0.3146296296}});
}

TEST_F(Analysis, LevelMeansPlotWithItsMeanLineAndBand) {
    open_taguchi();
    ASSERT_TRUE(statistics());
    reset_effect_states();
    plot_level_means(separators_);
    ASSERT_EQ(charts(), 1);
    const auto& a = robust_analysis_tables();
    // 14 level means and 6 gaps between the 7 factors.
    const auto main = points(1);
    ASSERT_EQ(main.size(), 20u);
    EXPECT_EQ(main[0].x, 1.0f);
    EXPECT_FLOAT_EQ(main[0].y, float(a.level_mean[0][0]));
    EXPECT_TRUE(missing(main[2]));
    EXPECT_EQ(main[3].x, 3.0f);
    // R: mean eta at A = 1 and A = 2.
    EXPECT_NEAR(main[0].y, (26.00703783 + 27.46618916 + 25.04752762 + 26.73535319) / 4, 2e-5);
    const auto mean_line = points(3);
    ASSERT_EQ(mean_line.size(), 20u);
    EXPECT_NEAR(mean_line[0].y, kEtaMean, 2e-5);
    EXPECT_EQ(mean_line[1].x, 2.0f);
    // The band: h = 2 sqrt(MSE / (4 runs x 2 replicates)).
    const auto band = points(4);
    ASSERT_EQ(band.size(), 41u);
    const double h = 2.0 * std::sqrt(kResidualSs / 8.0 / 8.0);
    EXPECT_NEAR(band[0].y - kEtaMean, h, 2e-5);
    EXPECT_NEAR(kEtaMean - band[3].y, h, 2e-5);
    EXPECT_EQ(modlib::graph_store()->plots[3].line_style, 1);
    const auto separators = points(2);
    EXPECT_EQ(separators.size(), 17u);
    EXPECT_EQ(separators[0].x, 2.5f);
    EXPECT_EQ(std::string(modlib::graph_store()->titles[0].text), "Average Eta by Factor Levels");
    const std::string second = modlib::graph_store()->titles[1].text;
    EXPECT_EQ(second.substr(0, 2), "\xE6=");
    EXPECT_NE(second.find("MS Error="), std::string::npos);
    EXPECT_EQ(std::string(modlib::graph_store()->titles[2].text), "(Dashed line indicates \xF1" "2*Standard Error)");
    EXPECT_EQ(std::string(modlib::graph_store()->titles[7].text), "ETA = -10*log10(1/N*\xE4(1/y\xFD))");
    const auto& axes = modlib::graph_store()->axes;
    EXPECT_EQ(axes.scaling[modlib::kLowerX].minimum, 0.5f);
    EXPECT_EQ(axes.scaling[modlib::kLowerX].maximum, 14.5f);
    EXPECT_LE(axes.scaling[modlib::kLeftY].minimum, main[0].y);
    // Seven factors of two levels: the names line, one scale label per level.
    EXPECT_STREQ(modlib::graph_store()->tables[modlib::kLowerX].texts[0], "1");
    EXPECT_EQ(std::string(modlib::graph_store()->titles[5].text).substr(0, 8), "  TEMP  ");
}

TEST_F(Analysis, WithoutErrorDegreesOfFreedomThereIsNoBand) {
    // One observation per run and every factor estimated: df = 0.
    const std::vector<exp_test::DataColumn> columns = {{"A", 2, 0}, {"B", 2, 0}, {"C", 2, 0}, {"Y", 8, 3}};
    const Rows rows = {{1, 1, 1, 3}, {1, 2, 2, 4}, {2, 1, 2, 6}, {2, 2, 1, 9}};
    open_data(columns, rows, {1, 2, 3}, {4}, kUserDefined);
    ASSERT_EQ(compute_sn_ratios().result, kSnDone);
    ASSERT_TRUE(statistics());
    reset_effect_states();
    plot_level_means(separators_);
    ASSERT_EQ(charts(), 1);
    const std::string second = modlib::graph_store()->titles[1].text;
    EXPECT_EQ(second.substr(35, 4), " ---");
    EXPECT_EQ(std::string(modlib::graph_store()->titles[2].text), "");
    EXPECT_EQ(modlib::graph_store()->plots[3].graph_type, modlib::kPlotNotInUse);
}

}  // namespace

namespace {

using namespace design;
using namespace robust_test;
using modlib::GraphPoint;

// The demo's accumulation analysis (CRACKS.QRX, an L9 with four intervals). Mean cumulative
// percent per level from R: colMeans of 100 cumsum(counts) / total over the level's runs.
class Accumulation : public Analysis {
protected:
    void open_cracks() {
        testing_support::write_file(path("CRACKS.QRX"), testing_support::read_file(exp_test::demo_file("CRACKS.QRX")));
        auto& s = modlib::session_block();
        std::memset(s.data_file_name, ' ', 40);
        std::memcpy(s.data_file_name, "CRACKS.QRX", 10);
        ASSERT_EQ(modlib::open_session_data_file(data_file_work()), 0);
        DesignWorkArea& area = *design_work();
        std::memcpy(area.names, data_file_work().names, sizeof area.names);
        std::memcpy(area.missing, data_file_work().missing, sizeof area.missing);
        for (int f = 1; f <= 4; ++f) area.list1[f - 1] = int16_t(f);
        for (int d = 1; d <= 4; ++d) area.list2[d - 1] = int16_t(4 + d);
        design_case_block().independent_count = 4;
        robust_request().dependents = 4;
        robust_request().problem_type = kAccumulation;
        design_spec().mode = kModeAnalyse;
        ASSERT_EQ(compute_sn_ratios().result, kSnDone);
    }
};

TEST_F(Accumulation, BarsOfEveryLevelAndIntervalFromTheLastIntervalOn) {
    open_cracks();
    ASSERT_TRUE(statistics());
    EXPECT_EQ(separators_, 1);
    plot_factor_bars(separators_);
    ASSERT_EQ(charts(), 1);
    const auto* store = modlib::graph_store();
    // Series 1 is interval 4 (100 % everywhere), series 4 interval 1.
    const auto last = points(1);
    ASSERT_EQ(last.size(), 12u);
    EXPECT_FLOAT_EQ(last[0].y, 100.0f);
    const auto first = points(4);
    // Bars at 1 2 3, 5 6 7, 9 10 11, 13 14 15.
    EXPECT_EQ(first[0].x, 1.0f);
    EXPECT_EQ(first[3].x, 5.0f);
    EXPECT_EQ(first[11].x, 15.0f);
    EXPECT_NEAR(first[0].y, 5.738706, 1e-4);   // CURE 1
    EXPECT_NEAR(first[2].y, 16.001401, 1e-4);  // CURE 3
    EXPECT_NEAR(first[11].y, 8.928571, 1e-4);  // FILLER 3
    EXPECT_EQ(store->plots[0].graph_type, modlib::kBarX);
    EXPECT_EQ(store->plots[0].fill_colour, 4);
    EXPECT_EQ(store->plots[3].fill_colour, 14);
    EXPECT_FLOAT_EQ(store->plots[0].bar_width, 0.8f);
    EXPECT_EQ(std::string(store->plots[0].legend1), "WEEK4   ");
    // The separators at the empty positions 4, 8 and 12.
    // Eight points in the plot's block of ten.
    const auto separators = points(5);
    ASSERT_EQ(separators.size(), 10u);
    EXPECT_EQ(separators[0].x, 4.0f);
    EXPECT_TRUE(missing(separators[2]));
    EXPECT_EQ(separators[6].x, 12.0f);
    EXPECT_TRUE(missing(separators[8]));
    EXPECT_EQ(store->axes.scaling[modlib::kLeftY].minimum, 0.0f);
    EXPECT_EQ(store->axes.scaling[modlib::kLeftY].maximum, 100.0f);
    EXPECT_EQ(store->axes.scaling[modlib::kLowerX].maximum, 16.0f);
    EXPECT_EQ(std::string(store->titles[0].text), "Bar Plots of Factor Effects");
    EXPECT_EQ(std::string(store->titles[7].text), "Cumulative Proportion Defective");
}

TEST_F(Accumulation, LinesOfOneFactorsLevelsAcrossTheIntervals) {
    open_cracks();
    ASSERT_TRUE(statistics());
    plot_cumulative_lines(2, separators_);
    ASSERT_EQ(charts(), 1);
    const auto* store = modlib::graph_store();
    const double mold[3][4] = {{13.818861, 38.912232, 72.128852, 100.0},
                               {10.239541, 33.282726, 65.176563, 100.0},
                               {11.215539, 36.918686, 65.135060, 100.0}};
    for (int level = 1; level <= 3; ++level) {
        const auto line = points(level);
        ASSERT_EQ(line.size(), 10u);  // four points in a block of ten
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(line[size_t(j - 1)].x, float(j));
            EXPECT_NEAR(line[size_t(j - 1)].y, mold[level - 1][j - 1], 1e-4);
        }
        EXPECT_EQ(store->plots[level - 1].line_style, level % 7);
    }
    EXPECT_EQ(store->plots[0].line_colour, 10);
    EXPECT_EQ(store->plots[2].line_colour, 5);
    EXPECT_EQ(store->plots[3].graph_type, modlib::kPlotNotInUse);
    EXPECT_EQ(std::string(store->titles[0].text), "Cumulative Percent; Factor: MOLD");
    EXPECT_EQ(store->axes.scaling[modlib::kLeftY].minimum, 10.0f);
    EXPECT_EQ(store->axes.scaling[modlib::kLeftY].maximum, 102.0f);
    EXPECT_STREQ(store->tables[modlib::kLowerX].texts[0], "WEEK1");
    // Any other factor number draws nothing.
    plot_cumulative_lines(5, separators_);
    EXPECT_EQ(charts(), 1);
}

}  // namespace
