// The six chart reports in their shared layout.
#include "qua/charts/chart_reports.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "qua/charts/report_frame.h"
#include "qua/charts/report_inputs.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_notes.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

using namespace report;

// Prints the text reports of the chart procedures from statistics that earlier steps have left in
// shared state: the chart options, the sample statistics, the case tally, the code table and the
// regression result. A report first asks whether it is wanted, then opens the page with its
// variable list, fills the current output line by column and sends it with emit. Little is
// computed here beyond sigma estimates, total counts and the regression's standard errors, t and
// p. The procedure must therefore have finished its data pass before it calls a report.
constexpr int kRegressionMeanSlot = 10;  // x-bar, y-bar from here; s_x, s_y, s_e likewise

// The report variables of a chart on sample data: raw input measurements and codes, summary
// input means, spreads and sizes.
std::vector<int16_t> sample_variables() {
    const SampleStatistics& s = sample_statistics();
    // Summary input has no code variable, since its samples are already formed; the spreads and
    // sizes take its place.
    if (chart_options().sample_input == kRawInput) return {s.measurement_variable, s.code_variable};
    return {s.measurement_variable, s.dispersion_variable, s.size_variable};
}

std::vector<int16_t> procedure_variables() {
    // The count is held between 0 and the variable limit before it is used as a pointer offset, so
    // a bad tally cannot make the copy run past that limit.
    const int n = std::clamp<int>(case_tally().code_list_count, 0, modlib::kMaxVariables);
    const int16_t* list = sample_statistics().variable_list;
    return std::vector<int16_t>(list, list + n);
}

// The variables of a variable chart or moving-average chart, with the code list of raw
// input; `dispersion` names the summary input's spreads (the caption at its column).
void sample_variable_lines(const char* dispersion, int dispersion_column) {
    const SampleStatistics& s = sample_statistics();
    if (chart_options().sample_input == kRawInput) {
        text(1, "Variable with measurements: ");
        name(29, s.measurement_variable);
        emit();
        text(8, "Variable with codes: ");
        name(29, s.code_variable);
        emit();
        code_list(8, 29, 15, s.code_variable);
        // Raw input ends here; the lines below name the summary variables, which this kind of
        // input does not use.
        return;
    }
    text(2, "Variable with sample means: ");
    name(30, s.measurement_variable);
    emit();
    text(dispersion_column, dispersion);
    name(30, s.dispersion_variable);
    emit();
    text(6, "Variable with sample N: ");
    name(30, s.size_variable);
    emit();
}

void total_cases_line(double cases) {
    text(1, "Total number of cases: ");
    // Callers pass average N times the number of samples, which may be slightly off a whole number
    // in floating point, so it is rounded and not cut.
    whole(24, nearest(cases), 7);
    emit();
}

// The measured cases that no sample took for their codes, when there are any.
void left_out_line() {
    const int32_t n = cases_left_out_for_codes();
    // With nothing left out the line is dropped altogether, so a report shows it just when it has
    // something to say.
    if (n <= 0) return;
    text(1, "Cases left out: ");
    whole(17, n, 7);
    text(25, "(coded outside -99 to 999)");
    emit();
}

void samples_line(const char* caption) {
    text(1, caption);
    whole(20, chart_options().sample_count, 4);
    emit();
}

}  // namespace

// One object shared by all callers, created on the first call. The regression procedure stores its
// intercept, slope and correlation here before print_regression_report reads them.
RegressionResult& regression_result() {
    static RegressionResult r;
    return r;
}

char (&hotelling_standards_file())[40] {
    static char name[40];
    // The blanking sits in the initialiser of a static, so it runs once, on the first call; later
    // calls keep the name stored since. The blanked field has no terminating zero, so readers must
    // go by its size of 40.
    static const bool blanked = (std::memset(name, ' ', sizeof name), true);
    (void)blanked;
    return name;
}

void print_variable_chart_report(int16_t chart_kind) {
    // The test comes before begin_report, so an unwanted report does not even start a page.
    if (!report_wanted()) return;
    const ChartOptions& o = chart_options();
    begin_report(sample_variables());
    const bool moving = chart_kind == kRChart && o.individuals == kIndividuals;
    static const char* const kCharts[3] = {"R CHART", "S CHART", "S\xFD CHART"};
    // Used as a table index below, so a kind outside 1 to 3 is moved to the nearest valid one.
    const int kind = std::clamp<int>(chart_kind, 1, 3);
    text(1, "X CHART and ");
    text(13, moving ? "MOVING R CHART (N per sample=1)" : kCharts[kind - 1]);
    emit();
    static const char* const kSpreads[3] = {"Variable with sample ranges:", "Variable with sample sigmas:",
                                            "Variable with sample S\xFD: "};
    sample_variable_lines(kSpreads[kind - 1], kind == kS2Chart ? 5 : 1);
    blank_line();
    text(1, "No. of samples: ");
    whole(17, o.sample_count, 4);
    text(22, "Total N: ");
    // Total N is rebuilt from the average: 25 samples with an average N of 4.8 print 120.
    whole(31, nearest(double(o.average_n) * o.sample_count), 7);
    if (o.equal_n == kUnequalN) {
        text(44, "Average N: ");
        real(55, o.average_n, 6);
    } else {
        text(41, "N per sample: ");
        whole(55, nearest(o.average_n), 6);
    }
    emit();
    left_out_line();
    // This is the S² case, the root of the mean variance, with a floor against a negative value.
    // The R and S charts replace it below.
    double sigma = std::sqrt(std::max(0.0f, o.mean_dispersion));
    // The mean range is divided by d2, with N held at 2 or more because a single value has no
    // range. For N 1, d2(2) is about 1.128, so a mean range of 2.256 gives a sigma of 2.
    if (kind == kRChart)
        sigma = o.mean_dispersion / modlib::d2(std::max(2, int(nearest(o.average_n))));
    if (kind == kSChart) {
        const float c4 = modlib::c4_factor(o.average_n);
        // c4 corrects the bias of the mean standard deviation. Where the factor is not positive
        // the result is set to missing, which avoids a division by zero.
        sigma = c4 > 0 ? o.mean_dispersion / c4 : modlib::missing_double();
    }
    // Single observations count as range-based whatever the chart kind, and the remark then
    // follows both sigma lines.
    const bool from_ranges = kind == kRChart || o.individuals == kIndividuals;
    static const char* const kChart2[3] = {"R Chart:      Mean range: ", "S Chart:    Mean Std Dev: ",
                                           "S\xFD Chart:  Mean variance: "};
    const struct {
        const char* caption;
        // The X line carries the process sigma estimated above, while the second line carries the
        // sigma of the dispersion statistic itself, taken from the options.
        double value, sigma;
    } lines[2] = {{"X Chart:    Process mean: ", o.process_mean, sigma},
                  {kChart2[kind - 1], o.mean_dispersion, o.dispersion_sigma}};
    for (const auto& line : lines) {
        text(1, line.caption);
        real(27, line.value, 8);
        text(38, "Sigma: ");
        real(45, line.sigma, 8);
        if (from_ranges) text(54, "(est. from ranges)");
        emit();
    }
    if (ranges_all_zero(chart_kind)) {
        text(1, "NOTE: every sample has range 0: sigma 0, no control limits.");
        emit();
    }
    blank_line();
}

void print_attribute_chart_report(int16_t attribute_kind) {
    if (!report_wanted()) return;
    const ChartOptions& o = chart_options();
    const SampleStatistics& s = sample_statistics();
    const int kind = std::clamp<int>(attribute_kind, 1, 4);
    // A C chart has no sample-size variable, so the page heading, the size lines and the case
    // totals all leave it out.
    const bool c_chart = kind == kCChart;
    begin_report(c_chart ? std::vector<int16_t>{s.measurement_variable}
                         : std::vector<int16_t>{s.measurement_variable, s.size_variable});
    static const char* const kTitles[4] = {"C CHART", "U CHART", "Np CHART", "P CHART"};
    text(1, kTitles[kind - 1]);
    emit();
    text(1, "Variable with counts (number defective):");
    name(42, s.measurement_variable);
    emit();
    if (!c_chart) {
        text(14, "Variable with sample sizes:");
        name(42, s.size_variable);
        emit();
    }
    blank_line();
    samples_line("Number of samples:");
    if (!c_chart) {
        total_cases_line(double(o.average_n) * o.sample_count);
        cases_per_sample();
    }
    static const char* const kCentres[4] = {"Average number of defects: ", "Average rate of defects: ",
                                            "Average number defective: ", "Average proportion defective: "};
    // Each column is one past the end of its caption: the first caption has 27 characters, so its
    // value starts at 28. Change a caption and its column together.
    static const int kCentreColumns[4] = {28, 26, 27, 31};
    text(1, kCentres[kind - 1]);
    real(kCentreColumns[kind - 1], o.process_mean, 8);
    emit();
    text(1, "Sigma: ");
    real(8, o.sigma_of_means, 8);
    emit();
    blank_line();
}

void print_hotelling_report() {
    if (!report_wanted()) return;
    const ChartOptions& o = chart_options();
    const std::vector<int16_t> variables = procedure_variables();
    begin_report(variables);
    text(1, "HOTELLING T\xFD CHART (MULTIVARIATE CONTROL CHART)");
    emit();
    text(1, "Variables with measurements: ");
    int column = 30;
    const int width = modlib::output_line_width();
    for (int16_t v : variables) {
        // A name takes 9 columns. At a width of 80 the first line holds five names, at 30 to 66;
        // the sixth would need 75 + 9 = 84, so it moves to column 11 of a new line.
        if (column + 9 > width) {
            emit();
            column = 11;
        }
        name(column, v);
        column += 9;
    }
    emit();
    // Input 2 stands for individual observations, which have no code variable and no grouping to
    // list.
    const bool groups = o.hotelling_input != 2;
    if (groups) {
        const int16_t code = sample_statistics().code_variable;
        text(9, "Variable with codes: ");
        name(30, code);
        emit();
        code_list(9, 30, 16, code);
    }
    blank_line();
    samples_line("Number of samples:");
    // For individual observations the data pass leaves the number of cases in average_n.
    total_cases_line(groups ? double(o.average_n) * o.sample_count : double(o.average_n));
    cases_per_sample();
    text(1, "Sigma/Averages: ");
    if (o.hotelling_standards == 1) {
        text(17, "Computed from data");
    } else {
        text(17, "Standards from file: ");
        char file[40];
        // The name is squeezed in a local copy, so the shared field stays as it was stored.
        std::memcpy(file, hotelling_standards_file(), sizeof file);
        modlib::squeeze_text(file, int16_t(sizeof file));
        modlib::put_output_text(38, int16_t(sizeof file), file);
    }
    emit();
    blank_line();
}

void print_moving_average_report(int16_t chart_type) {
    if (!report_wanted()) return;
    const ChartOptions& o = chart_options();
    begin_report(sample_variables());
    static const char* const kTitles[3] = {"CUMULATIVE SUM (CUSUM) CHART", "MOVING AVERAGE (MA) CHART",
                                           "EXPONENTIALLY WEIGHTED MOVING AVERAGE CHART"};
    text(1, kTitles[std::clamp<int>(chart_type, 1, 3) - 1]);
    emit();
    // This procedure's summary input always carries standard deviations.
    sample_variable_lines("Variable with sample sigmas:", 1);
    blank_line();
    samples_line("Number of samples: ");
    total_cases_line(double(o.average_n) * o.sample_count);
    cases_per_sample();
    left_out_line();
    text(1, "Mean: ");
    real(8, o.process_mean, 8);
    emit();
    text(1, "Sigma: ");
    // Multiplying by the root of N turns the sigma of means back into that of single observations:
    // N 4 and 1.5 print 3.
    real(8, std::sqrt(std::max(0.0f, o.average_n)) * o.sigma_of_means, 8);
    // The tests run in order, so single observations are caught before the test for N up to 1. An
    // average N of exactly 70 still reads as average Std.Dv; anything above it reads as average
    // variance.
    const char* source = o.individuals == kIndividuals ? " (estimated from moving ranges) "
                         : o.average_n <= 1.0f         ? " (estimated from Std.Dv)"
                         : o.average_n <= 70.0f        ? " (estimated from average Std.Dv)"
                                                       : " (estimated from average variance)";
    text(17, source);
    emit();
    blank_line();
}

void print_regression_report() {
    if (!report_wanted()) return;
    const std::vector<int16_t> variables = procedure_variables();
    begin_report(variables);
    const SampleStatistics& s = sample_statistics();
    // The coefficients come from here and the means and spreads from the sample statistics, so
    // both must belong to the same fit.
    const RegressionResult& r = regression_result();
    const double n = case_tally().cases_used;
    const double mean_x = s.grand_mean[kRegressionMeanSlot], mean_y = s.grand_mean[kRegressionMeanSlot + 1];
    const double sx = s.grand_spread[kRegressionMeanSlot], sy = s.grand_spread[kRegressionMeanSlot + 1];
    const double se = s.grand_spread[kRegressionMeanSlot + 2];
    text(1, "REGRESSION CONTROL CHART");
    emit();
    const struct {
        const char* caption;
        int entry;
        double mean, spread;
    } axes[2] = {{"X (independent) variable: ", 0, mean_x, sx}, {"Y (dependent)   variable: ", 1, mean_y, sy}};
    for (const auto& a : axes) {
        text(1, a.caption);
        // With fewer than two variables in the list the name stays blank instead of reading past
        // the end.
        if (size_t(a.entry) < variables.size()) name(27, variables[size_t(a.entry)]);
        text(38, "Mean: ");
        real(44, a.mean, 8);
        text(55, "Std.Dv.: ");
        real(64, a.spread, 8);
        emit();
    }
    text(1, "Number of valid cases: ");
    whole(24, int32_t(n), 6);
    emit();
    blank_line();
    text(23, "Value        Std.Error     t (");
    whole(53, int32_t(n) - 2, 5);
    text(58, ")");
    text(64, "p");
    emit();
    // Standard errors, t and p where the fit allows them; blank fields otherwise.
    const double sxx = sx * sx * (n - 1);
    const double missing = modlib::missing_double();
    // The t test needs n - 2 degrees of freedom above zero, and both errors divide by sxx, which
    // is zero when x does not vary.
    const bool fit = n > 2 && sxx > 0;
    const double se_a = fit ? se * std::sqrt(1.0 / n + mean_x * mean_x / sxx) : missing;
    // With n 10 and sx 2, sxx is 4 * 9 = 36; a residual error of 3 then gives the slope an error
    // of 3 / 6 = 0.5.
    const double se_b = fit ? se / std::sqrt(sxx) : missing;
    const struct {
        const char* caption;
        double value, error;
    } terms[2] = {{"Intercept", r.intercept, se_a}, {"Slope", r.slope, se_b}};
    for (const auto& term : terms) {
        text(7, term.caption);
        real(22, term.value, 8);
        real(36, term.error, 8);
        // An error of zero, as in a perfect fit, would make t a division by zero, so t and p stay
        // blank.
        if (fit && term.error > 0) {
            const double t = term.value / term.error;
            float p = 0.0f;
            // The square of t with n - 2 degrees of freedom follows the F distribution with 1 and
            // n - 2, so the F routine supplies the two-sided p.
            modlib::f_distribution_p(float(t * t), 1.0f, float(n - 2), p);
            real(50, t, 8);
            real(64, p, 6);
        }
        emit();
    }
    text(7, "Correlation");
    real(22, r.correlation, 8);
    emit();
    blank_line();
}

void print_pareto_report() {
    if (!report_wanted()) return;
    const ChartOptions& o = chart_options();
    const SampleStatistics& s = sample_statistics();
    begin_report({s.measurement_variable});
    text(1, "PARETO CHART AND ANALYSIS");
    emit();
    text(1, "Variable: ");
    name(11, s.measurement_variable);
    emit();
    // Codes are listed for pareto_input 1 alone; other input goes straight to the category count.
    if (o.pareto_input == 1) code_list(4, 11, 11, s.measurement_variable);
    blank_line();
    text(1, "Number of Categories: ");
    whole(23, sample_code_table().code_count, 5);
    emit();
    text(1, "Mean Value per Category: ");
    // The Pareto figures lie in slot 0 of the grand arrays, apart from the regression slots that
    // start at 10.
    real(26, s.grand_mean[0], 8);
    emit();
    text(1, "Standard Deviation: ");
    real(21, s.grand_spread[0], 8);
    emit();
    blank_line();
}

}  // namespace qua
