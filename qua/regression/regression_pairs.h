// The regression control chart's data: the valid (x, y) pairs of one pass over the data
// file with the statistics of the least-squares line y = a + b·x fitted to them, the
// chart's own settings (entered intercept, slope and sigma, the confidence lines), and the
// values the chart and its summary draw with. Both records live for the module's run.
#pragma once

#include <cstdint>

namespace qua {

constexpr int kMaxPairs = 2500;
constexpr int kNumberedPairs = 200;  // pairs whose case numbers are kept (the summary's rows)
constexpr int16_t kSourceComputed = 1;
constexpr int16_t kSourceEntered = 2;
constexpr int16_t kSwitchOff = 1;
constexpr int16_t kSwitchOn = 2;

// Outcomes of the data pass.
constexpr int16_t kPairsReady = 0;
constexpr int16_t kPairsNoVariance = 1;
constexpr int16_t kPairsTooFew = 2;
constexpr int16_t kPairsStopped = 99;  // read error or user break

struct RegressionPairs {
    int16_t x_variable = 0;  // 1-based numbers of the data file's variables
    int16_t y_variable = 0;
    double x[kMaxPairs] = {};  // pair k at element k - 1, in file order
    double y[kMaxPairs] = {};
    int32_t n = 0;
    double mean_x = 0, mean_y = 0;
    double ss_x = 0, ss_y = 0;  // sums of squared deviations
    double sd_x = 0, sd_y = 0;  // standard deviations (divisor n - 1)
    double se = 0;              // standard error of estimate s_e
    int32_t case_numbers[kNumberedPairs] = {};
};

// The chart's settings; the three entered values are set to the computed ones whenever
// the specifications screen opens.
struct RegressionChartSpec {
    int16_t confidence_lines = kSwitchOn;
    float confidence_multiple = 2.0f;  // half width in sigmas
    float intercept_entered = 0.0f;
    float slope_entered = 0.0f;
    float sigma_entered = 0.0f;
    int16_t intercept_source = kSourceComputed;
    int16_t slope_source = kSourceComputed;
};

RegressionPairs& regression_pairs();
RegressionChartSpec& regression_chart_spec();

// One pass over the open data file (selection and weights applied, a case of weight w of 2
// or more taken ceil(w) times): pairs whose x and y are both usable (not the missing-data
// code, magnitude not above 1E30) are kept, the first 2500; then the fit. status is one of
// the outcomes above; more_pairs 1 when the file held more than 2500 valid pairs. The
// fit's r, a and b go to regression_result(). Returns 0.
int read_regression_pairs(int16_t& more_pairs, int16_t& status);

// The line the chart draws: the computed or entered intercept and slope, and s_e or the
// entered sigma.
struct ChartLine {
    double a = 0, b = 0, sigma = 0;
    double at(double x) const { return a + b * x; }
};
ChartLine chart_line();

// The tests of the computed intercept and slope: standard errors, t with n - 2 degrees of
// freedom and the upper-tail p of t². Without a standard error above 0, t and p are missing.
struct CoefficientTest {
    double value = 0, error = 0, t = 0;
    float p = 0;
    bool tested = false;
};
struct RegressionTests {
    CoefficientTest intercept, slope;
};
RegressionTests regression_tests();

// Half the width of the confidence band of the fitted line at x in units of sigma:
// sqrt(1/n + (x - mean_x)² / S_xx).
double confidence_factor(double x);

// The variables, means, spreads, count and fit where the printed report reads them.
void publish_regression_report_inputs();

}  // namespace qua
