// The limits and listings of the X, R, S and S² charts.
#include "qua/shewhart/variable_limits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/chi_square.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/status_boxes.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_listing.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Computes the rows of a control chart, one per sample, and either leaves them in the shared
// result table for plotting or shows them page by page with a count of outliers. The compute
// functions choose the chart and pass it to run_chart, which resolves the options into a Setup,
// writes titles and headings, and calls fill_row for each sample. The sample statistics and chart
// options must therefore be complete before the call. A table row holds the value, a companion
// statistic, the sample size and the two limits, with the missing value wherever a figure cannot
// be formed.
enum class Chart { kX, kRange, kDeviation, kVariance };

// What a chart's rows are formed from.
struct Setup {
    Chart chart = Chart::kX;
    int16_t kind = kRChart;   // the procedure's chart 2
    float centre = 0, sigma = 0;
    float m1 = -3, m2 = 3;    // the limit multiples (m1 negative)
    int16_t setting = kAverageN;
    float q_low = 0, q_high = 0;  // S²: the chi-square points of the average df
};

// Resolves the choice between data and standard values once, so that the row code need not ask
// again. The X chart reads the options of chart 1, the other charts those of chart 2.
Setup setup_of(Chart chart, int16_t kind) {
    const ChartOptions& o = chart_options();
    Setup c;
    c.chart = chart;
    c.kind = kind;
    if (chart == Chart::kX) {
        c.centre = o.centre_source_1 == kFromData ? o.process_mean : o.centre_standard_1;
        c.sigma = o.sigma_source == kFromData ? o.sigma_of_means : o.sigma_standard_1;
        c.m1 = o.lcl_multiple_1;
        c.m2 = o.ucl_multiple_1;
        c.setting = o.unequal_n_1;
        return c;
    }
    c.centre = o.centre_source_2 == kFromData ? o.mean_dispersion : o.centre_standard_2;
    c.sigma = o.chart2_standards == kFromData ? o.dispersion_sigma : o.sigma_standard_2;
    c.m1 = o.lcl_multiple_2;
    c.m2 = o.ucl_multiple_2;
    c.setting = o.unequal_n_2;
    if (chart == Chart::kVariance) {
        // The S² chart takes its limits from chi-square points and has no normalized form here, so
        // that setting is treated as separate limits.
        if (c.setting == kNormalized) c.setting = kSeparateLimits;
        // The degrees of freedom are whole: an average sample size of 4.6 gives 4 - 1 = 3.
        const int16_t df = int16_t(std::trunc(o.average_n) - 1);
        // The lower point is looked up with probability_upper and the higher one with
        // probability_lower. fill_row and the headings of columns 4 and 5 keep the same pairing,
        // so a change has to be made in all three places.
        c.q_low = modlib::chi_square_quantile(o.probability_upper, df);
        c.q_high = modlib::chi_square_quantile(o.probability_lower, df);
    }
    return c;
}

// Limits of one sample: one pair from the chart's sigma, or the sample's own sigma s_i
// (separate limits when it is above 0, else none), or the normalized value.
struct RowLimits {
    float value, lcl, ucl;
};

float missing() { return modlib::missing_single(); }

// With centre 10, s_i 2 and multiples -3 and 3, separate limits are 4 and 16. A value of 13
// normalizes to 1.5 and is held against -3 and 3 themselves. The clamp is for ranges and
// deviations, which cannot be negative: centre 5 would give -1 and gets 0. Normalized limits are
// not clamped, as their lower limit is meant to be negative.
RowLimits limits_from(const Setup& c, float value, float s_i, bool clamp_at_zero) {
    auto low = [&](float s) {
        // The lower multiple is negative, so it is added.
        const float l = c.centre + c.m1 * s;
        return clamp_at_zero ? std::max(0.0f, l) : l;
    };
    if (c.setting == kAverageN) return {value, low(c.sigma), c.centre + c.m2 * c.sigma};
    if (c.setting == kSeparateLimits) {
        if (s_i > 0) return {value, low(s_i), c.centre + c.m2 * s_i};
        return {value, missing(), missing()};
    }
    return {s_i > 0 ? (value - c.centre) / s_i : missing(), c.m1, c.m2};
}

// A chi-square point on df degrees of freedom, the last one kept.
float chi_point(float p, int df) {
    // The starting -1 is neither a probability nor a usable number of degrees of freedom, so the
    // first call computes its point. The kept values are static and carry over from one chart to
    // the next.
    static float last_p = -1, last = 0;
    static int last_df = -1;
    if (p != last_p || df != last_df) {
        last_p = p;
        last_df = df;
        last = modlib::chi_square_quantile(p, int16_t(df));
    }
    return last;
}

// Row r of the table and sample i both count from 1, while the sample arrays count from 0. On
// later listing pages r and i differ.
void fill_row(const Setup& c, ChartResultTable& t, int r, int i) {
    const ChartOptions& o = chart_options();
    const SampleStatistics& s = sample_statistics();
    const float mean = s.sample_mean[i - 1], spread = s.sample_dispersion[i - 1];
    const float n = s.sample_n[i - 1];
    // A moving range needs a preceding observation, so the first individual has none.
    const bool first_moving = o.individuals == kIndividuals && i == 1;
    const int whole = int(std::trunc(n));
    RowLimits row{};
    if (c.chart == Chart::kX) {
        t.at(r, 1) = mean;
        t.at(r, 2) = first_moving ? missing() : spread;
        // Stays 0 when the sample gives no sigma, which limits_from turns into missing limits or a
        // missing normalized value. With the average-N setting it is not looked at.
        float s_i = 0;
        if (c.kind == kRChart) {
            if (n >= 2 && n <= 25)
                s_i = float(o.mean_dispersion / modlib::d2(whole) / std::sqrt(n));
        } else if (n > 0 && spread > 0) {
            // Here the sample's own spread counts: a standard deviation of 4 or a variance of 16
            // with n = 4 both give 2. A spread of 0 gives no sigma and so no separate limits.
            s_i = c.kind == kSChart ? spread / std::sqrt(n) : std::sqrt(spread / n);
        }
        row = first_moving ? RowLimits{mean, missing(), missing()}
                           : limits_from(c, mean, s_i, false);
    } else if (c.chart == Chart::kVariance) {
        t.at(r, 1) = spread;
        row = {spread, missing(), missing()};
        if (c.setting == kAverageN) {
            // The chi-square points for the average size were computed once in setup_of, so every
            // row gets the same pair.
            const float d = o.average_n - 1;
            row.lcl = std::max(0.0f, c.centre * c.q_low / d);
            row.ucl = std::max(0.0f, c.centre * c.q_high / d);
        } else if (n > 1 && whole - 1 >= 1) {
            // Each sample's limits on its own degrees of freedom.
            row.lcl = std::max(0.0f, c.centre * chi_point(o.probability_upper, whole - 1) / (n - 1));
            // With centre 2, n = 5 and a chi-square point of 9.488 on 4 degrees of freedom, the
            // limit is 2 * 9.488 / 4 = 4.744.
            row.ucl = std::max(0.0f, c.centre * chi_point(o.probability_lower, whole - 1) / (n - 1));
        }
    } else {
        const float value = first_moving ? missing() : spread;
        t.at(r, 1) = value;
        float s_i = 0;
        if (c.chart == Chart::kRange && n >= 2 && n <= 25)
            s_i = modlib::d3(whole) * o.mean_dispersion / modlib::d2(whole);
        if (c.chart == Chart::kDeviation && n >= 2 && n <= 70) {
            const float c4 = modlib::c4_factor(n);
            // The centre divided by c4 estimates sigma, and sqrt(1 - c4²) scales it to the
            // standard deviation of S. With c4 = 0.94 and centre 9.4 this is 10 * 0.341 = 3.41.
            s_i = (c.centre / c4) * std::sqrt(1 - c4 * c4);
        }
        row = first_moving && c.setting == kAverageN ? RowLimits{value, missing(), missing()}
                                                       : limits_from(c, value, s_i, true);
        // Normalizing would treat the missing code as a number and yield an ordinary-looking
        // value, so the value is set to missing once more.
        if (first_moving) row.value = missing();
    }
    // Replaces the value stored above, since with the normalized setting the row carries the
    // standardized figure. Column 2 keeps the spread on the X chart and gets the mean on the
    // others.
    t.at(r, 1) = row.value;
    if (c.chart != Chart::kX) t.at(r, 2) = mean;
    t.at(r, 3) = n;
    t.at(r, 4) = row.lcl;
    t.at(r, 5) = row.ucl;
}

// Title lines 1 and 2 and their fixed widths.
struct TitleTexts {
    const char* line1;
    const char* line2;
    int value_column;  // of the centre and the standard centre
    int sigma_column;  // 0: none
};

// The columns count from 1 and belong to the spacing of the texts: the first line for X has 23
// characters before its value, which starts in column 24. In the second line a number written at
// the same column covers the word "same", which otherwise stays.
TitleTexts title_texts(Chart chart) {
    switch (chart) {
    case Chart::kX:
        return {"X-Chart; Process Mean:           Sigma: ",
                "Standard:        Mean:   same    Sigma:   same  ", 24, 41};
    case Chart::kRange:
        return {"R-Chart; Average Range:           Sigma: ",
                "Standard:        Range:   same    Sigma:   same  ", 25, 42};
    case Chart::kDeviation:
        return {"S-Chart; Avrg. Std.Dev:           Sigma: ",
                "Standard:      Std.Dev:   same    Sigma:   same  ", 25, 42};
    default:
        // The hyphen ends the hexadecimal escape; a letter from A to F or a digit in its place
        // would be read as part of it.
        return {"S\xFD-Chart; Average Variance: ", "Standard: Average Variance:  Same    ", 29, 0};
    }
}

// Individuals on the X and R charts come first, whatever the setting for unequal sizes. The S and
// S² charts name the average N even with equal sizes, while X and R then have no remark.
const char* remark_of(Chart chart, int16_t setting) {
    const ChartOptions& o = chart_options();
    const bool x_or_r = chart == Chart::kX || chart == Chart::kRange;
    if (x_or_r && o.individuals == kIndividuals) return "(Sigma based on moving R)";
    if (setting == kAverageN)
        return !x_or_r || o.equal_n == kUnequalN ? "(Sigma based on average N)" : nullptr;
    if (setting == kSeparateLimits) return "(Variable Control Limits)";
    return "(Normalized/Stabilized Chart)";
}

void build_titles(const Setup& c, ChartResultTable& t) {
    const ChartOptions& o = chart_options();
    const bool chart1 = c.chart == Chart::kX;
    const TitleTexts texts = title_texts(c.chart);
    // Chart 1 works with the sigma of the means, but the title shows that of single observations:
    // 0.5 at an average size of 4 is shown as 1.
    const float root_n = std::sqrt(o.average_n);
    {
        LineText line;
        line.text(1, texts.line1).real(texts.value_column, chart1 ? o.process_mean : o.mean_dispersion);
        if (texts.sigma_column)
            line.real(texts.sigma_column, chart1 ? root_n * o.sigma_of_means : o.dispersion_sigma);
        line.copy_to(t.titles[0], kTitleLineLength);
    }
    {
        LineText line;
        line.text(1, texts.line2);
        const bool centre_standard = (chart1 ? o.centre_source_1 : o.centre_source_2) == kFromStandard;
        if (centre_standard)
            line.real(texts.value_column, chart1 ? o.centre_standard_1 : o.centre_standard_2);
        if (texts.sigma_column) {
            const bool sigma_standard = (chart1 ? o.sigma_source : o.chart2_standards) == kFromStandard;
            if (sigma_standard)
                line.real(texts.sigma_column, chart1 ? root_n * o.sigma_standard_1 : o.sigma_standard_2);
            // Written last so that it covers both the number and the word "same": with limits
            // varying by sample no single sigma applies.
            if ((chart1 ? o.unequal_n_1 : o.unequal_n_2) > kAverageN)
                line.text(texts.sigma_column, "variable");
        }
        line.copy_to(t.titles[1], kTitleLineLength);
    }
    const bool equal = o.equal_n == kEqualN;
    // The value follows its label directly: the labels have 14 and 11 characters, so it starts in
    // column 15 or 12.
    const int field = equal ? 15 : 12;
    const char* remark = remark_of(c.chart, chart1 ? o.unequal_n_1 : o.unequal_n_2);
    LineText line;
    line.text(1, equal ? "N per Sample: " : "Average N: ").real(field, o.average_n, 6);
    int end = 0;
    if (remark) {
        line.text(field + 9, remark);
        end = field + 9 + int(std::strlen(remark));
    }
    line.copy_to(t.titles[2], kTitleLineLength);
    // Title line 1 with its last value, and one column more.
    const int fixed = int(std::strlen(texts.line1)) + 8 + 1;
    t.title_width = int16_t(std::max({fixed, end, 10}));
}

// A multiple in 5 characters and "*S" as the heading of a limit column.
void multiple_heading(ChartResultTable& t, int column, float multiple, bool sign) {
    char text[kCellTextLength];
    LineText().real(1, multiple, 5, sign).text(6, "*S").copy_to(text, kCellTextLength);
    std::memset(t.headings_first[column - 1], ' ', kCellTextLength);
    // Headings are cells of fixed width, copied whole, and the table column counts from 1 while
    // the array counts from 0.
    std::memcpy(t.headings_second[column - 1], text, kCellTextLength);
}

// The number starts at position 4, so the prefix may have at most 3 characters.
void probability_heading(ChartResultTable& t, int column, const char* prefix, float p) {
    char text[kCellTextLength];
    LineText().text(1, prefix).real(4, p, 5).copy_to(text, kCellTextLength);
    std::memset(t.headings_first[column - 1], ' ', kCellTextLength);
    std::memcpy(t.headings_second[column - 1], text, kCellTextLength);
}

void build_headings(const Setup& c, ChartResultTable& t) {
    const ChartOptions& o = chart_options();
    const bool normal = c.setting == kNormalized;
    switch (c.chart) {
    case Chart::kX: {
        static const char* const kSpread[3] = {"Range  ", "St.Dev. ", "Variance"};
        t.set_heading(1, normal ? "Normal " : "", "Mean  ");
        t.set_heading(2, o.individuals == kIndividuals ? "Moving  " : "",
                      kSpread[std::clamp<int>(c.kind, 1, 3) - 1]);
        break;
    }
    case Chart::kRange:
        t.set_heading(1, o.individuals == kIndividuals ? "Mooving" : normal ? "Normal " : "",
                      "Range   ");
        break;
    case Chart::kDeviation:
        t.set_heading(1, normal ? "Normal " : "", "St.Dev. ");
        break;
    case Chart::kVariance:
        t.set_heading(1, o.unequal_n_2 == kNormalized ? "Normal " : "", "Variance");
        break;
    }
    if (c.chart != Chart::kX) t.set_heading(2, "", " Mean ");
    t.set_heading(3, "", "  N   ");
    // Index 2 is column 3, the sample size.
    t.display_codes[2] = kWholeNumbers;
    if (c.chart == Chart::kVariance) {
        probability_heading(t, 4, "p >", o.probability_upper);
        probability_heading(t, 5, "p <", o.probability_lower);
    } else {
        multiple_heading(t, 4, c.m1, false);
        multiple_heading(t, 5, c.m2, true);
    }
}

void run_chart(Chart chart, int16_t kind, bool plot) {
    const ChartOptions& o = chart_options();
    // One row less than the table holds is the most a chart can take; further samples are left
    // out.
    const int k = std::clamp<int>(o.sample_count, 0, kResultRows - 1);
    const Setup c = setup_of(chart, kind);
    ChartResultTable& t = chart_result_table();
    // When plotting, the room equals the number of samples, so the page break in the loop does not
    // occur and the table ends up holding the whole chart.
    const int room = std::min(plot ? kResultRows : kListingPageRows, k);
    modlib::open_progress_bar(k);
    t.reset(int16_t(room), kResultColumns);
    modlib::clear_bit_matrix(t.rows, t.columns);
    build_titles(c, t);
    build_headings(c, t);
    OutlierCounts counts;
    int r = 0;
    for (int i = 1; i <= k; ++i) {
        modlib::advance_progress_bar(i);
        // With room for 20 rows and 45 samples, r reaches 21 at samples 21 and 41. Each time the
        // full page is counted and shown before its rows are overwritten, and 5 rows remain for
        // the last page.
        if (++r > room) {
            // A full page: shown, then the next one from its first row.
            counts.add(t, 1, room, kLclColumn, kUclColumn);
            show_listing_page(t, int16_t(room), LimitColumns::kVariable);
            modlib::open_progress_bar(k);
            modlib::advance_progress_bar(i);
            r = 1;
        }
        make_sample_label(sample_code_table().codes[i - 1], t.row_labels[r - 1], kCellTextLength);
        fill_row(c, t, r, i);
    }
    // The filled table is the result for the plot, so nothing is listed or counted here.
    if (plot) {
        if (modlib::progress_bar_open()) modlib::finish_progress_bar();
        return;
    }
    // Rows after r were not refilled on a short last page, so counting and display stop at r.
    counts.add(t, 1, r, kLclColumn, kUclColumn);
    show_listing_page(t, int16_t(r), LimitColumns::kVariable);
    // Over all samples: the pages before the last were counted as they were filled.
    show_outlier_table(counts, t, t.title_width);
}

// A request for both charts or for this one means plotting; any other request gives the listing.
bool plot_request(int16_t request, int16_t own) {
    return request == kRequestBothCharts || request == own;
}

}  // namespace

// The kind of chart 2 is needed here too, because it decides how a sample's sigma is derived and
// how the spread column is headed.
void compute_x_chart(int16_t request, int16_t kind) {
    run_chart(Chart::kX, kind, plot_request(request, kRequestChart1));
}

void compute_r_chart(int16_t request) {
    run_chart(Chart::kRange, kRChart, plot_request(request, kRequestChart2));
}

void compute_s_chart(int16_t request) {
    run_chart(Chart::kDeviation, kSChart, plot_request(request, kRequestChart2));
}

void compute_s2_chart(int16_t request) {
    run_chart(Chart::kVariance, kS2Chart, plot_request(request, kRequestChart2));
}

// Kinds other than S and S² are computed as a range chart.
void compute_chart2(int16_t request, int16_t kind) {
    if (kind == kSChart) compute_s_chart(request);
    else if (kind == kS2Chart) compute_s2_chart(request);
    else compute_r_chart(request);
}

}  // namespace qua
