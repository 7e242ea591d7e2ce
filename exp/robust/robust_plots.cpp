// The plots of the robust-design results: the level means of every factor with the mean
// line and the +-2 standard-error band, and the bar and line plots of an accumulation
// analysis's cumulative percent defective.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_dialogs.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/robust/analysis_parts.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_graph.h"
#include "exp/robust/robust_texts.h"
#include "exp/twolevel/sheet_texts.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"

namespace design {
namespace {

using namespace modlib;
using modlib::GraphPoint;

// Builds the three plots of the robust design results from the shared analysis tables. Each plot
// function collects series of points with a look per series, legends, axis limits and scale labels
// in a RobustGraph, fills the shared title lines, and passes the graph to draw_robust_graph; a
// false result becomes the message about too many points. The separators argument must match the
// way the analysis tables were laid out, because it decides whether a row is skipped after each
// factor. Positions on the x axis are computed separately for points and labels and have to agree.
constexpr int kMostFactors = 36;
constexpr const char* kCumulativeTitle = "Cumulative Proportion Defective";
constexpr const char* kTooManyPoints = " Too many factors/levels; brake design into smaller pieces ";

// Indexed by the number of factors, then by the factor from 0; the values are screen-style columns
// counting from 1. Entries not given are 0, which names_line takes as no column, so a single
// factor gets no name there.
const int kLevelNameColumns[8][7] = {{}, {}, {15, 48}, {10, 32, 56}, {9, 25, 41, 57},
                                     {5, 18, 31, 44, 58}, {2, 14, 26, 38, 50, 62},
                                     {1, 11, 21, 31, 41, 51, 61}};
const int kBarNameColumns[7][6] = {{}, {}, {19, 47}, {11, 31, 51}, {10, 24, 38, 52},
                                   {10, 21, 32, 43, 54}, {9, 18, 27, 37, 46, 56}};
constexpr uint8_t kBarFill[10] = {4, 12, 6, 14, 3, 11, 5, 13, 10, 15};
constexpr uint8_t kBarPattern[10] = {5, 6, 2, 3, 7, 4, 7, 3, 2, 6};
constexpr uint8_t kLineColours[10] = {10, 12, 5, 15, 13, 1, 14, 11, 7, 2};
// The leading NUL makes this an empty text, while all eight bytes of a legend are still present.
const char kNoLegend[8] = {'\0', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// A point with missing coordinates separates the pieces of a series, so that lines are not joined
// from one factor to the next.
GraphPoint gap() { return GraphPoint{missing_real(), missing_real()}; }
int k_factors() { return factor_count_of_analysis(); }
// Factors count from 1. The clamp gives a factor at least one level and keeps level indexes within
// tables sized by kMaxLevel.
int levels_of(int f) { return std::clamp<int>(robust_run_table().factor_levels[f - 1], 1, kMaxLevel); }

void preparing_graph(int column) {
    const int row = session_block().progress_rows_requested;
    clear_cells(row, column, 73);
    set_colour_bar();
    write_text_at(row, column, 21, " Preparing graph ... ");
    set_colour_normal();
}

// The factors' names on the X title at the columns of the table, a NUL at column 71.
void names_line(char* title80, const int* columns) {
    std::memset(title80, ' ', 80);
    for (int f = 1; f <= k_factors(); ++f) {
        if (columns[f - 1] < 1) continue;  // a table without a column for this many factors
        char name[8];
        factor_name(f, name);
        centre_name(name);
        std::memcpy(title80 + columns[f - 1] - 1, name, 8);
    }
    // The last name starts at column 62 at most and ends at column 69, so the NUL does not cut it.
    title80[70] = '\0';
}

// The row label of each level, walking the marginal means table.
std::vector<std::string> level_row_labels(uint8_t separators) {
    // The result has one label per level without entries for separator rows. With factors of 2 and
    // 3 levels and separators, table rows 0, 1, 3, 4 and 5 are taken and row 2 is passed over.
    const RobustAnalysisTables& a = robust_analysis_tables();
    std::vector<std::string> labels;
    int r = 0;
    for (int f = 1; f <= k_factors(); ++f) {
        for (int level = 1; level <= levels_of(f); ++level) labels.emplace_back(a.row_labels[r++], 8);
        if (separators) ++r;
    }
    return labels;
}

ScaleLabel scale_label(float position, const char* text8) {
    ScaleLabel l;
    l.position = position;
    // Copies eight bytes whatever they hold, so the source must be at least that long; a shorter C
    // string is not enough.
    std::memcpy(l.text, text8, 8);
    return l;
}

// One label per level with the names line, else one per factor at the middle of its
// levels with the factor's name; `gap` empty positions between the factors.
std::vector<ScaleLabel> factor_labels(bool with_names_line, uint8_t separators, int between) {
    // The value of between must equal the spacing used for the points: 0 for the level means, 1
    // for the bars. With 2 and then 3 levels and a spacing of 1, the second factor starts from x0
    // = 3, its levels stand at 4, 5 and 6, and its single label goes to 3 + 4 / 2 = 5.
    std::vector<ScaleLabel> labels;
    const std::vector<std::string> rows = level_row_labels(separators);
    int x0 = 0;
    size_t level_index = 0;
    for (int f = 1; f <= k_factors(); ++f) {
        const int n = levels_of(f);
        if (with_names_line) {
            for (int level = 1; level <= n; ++level) labels.push_back(scale_label(float(x0 + level), rows[level_index++].c_str()));
        } else {
            char name[8];
            factor_name(f, name);
            centre_name(name);
            labels.push_back(scale_label(float(x0) + float(n + 1) / 2.0f, name));
            level_index += size_t(n);
        }
        x0 += n + between;
    }
    return labels;
}

void too_many_points() {
    beep_times(1);
    show_message_wait_key(int(std::strlen(kTooManyPoints)), kTooManyPoints);
}

// The error term of the level means plot: the model of the last analysis of variance.
struct ErrorTerm {
    double df = 0.0;
    double ms = 0.0;
    bool exists = false;
};

ErrorTerm error_term() {
    const ModelSquares squares = model_squares(AnovaModel{});
    ErrorTerm e;
    e.df = squares.error_df;
    // A saturated model has no degrees of freedom left for error, and a zero residual gives no
    // usable variance. Then ms stays 0, the title shows dashes and no band is drawn. Otherwise a
    // residual of 12 on 4 degrees of freedom gives 3.
    e.exists = e.df > 0.0 && squares.residual > 0.0;
    if (e.exists) e.ms = squares.residual / e.df;
    return e;
}

// "µ=  σ=  MS Error=  df=" with the values, into title line 2.
void level_means_title(const ErrorTerm& e) {
    // The shared output line serves as a scratch buffer for the title, so it is cleared before use
    // and again after the copy; otherwise the text could turn up in later output.
    clear_output_line();
    // In code page 437 the two escapes are the mu and sigma signs. The blanks put the labels so
    // that the values start at columns 3, 16, 36 and 50; a change of the text must move those
    // columns too.
    const char line[50] = "\xE6=           \xE5=           MS Error=           df=";
    put_output_text(1, 49, line);
    int16_t column = 3;
    put_real_auto(float(eta_mean()), 8, column, ' ');
    column = 16;
    put_real_auto(float(eta_sd()), 8, column, ' ');
    column = 36;
    if (e.exists) put_real_auto(float(e.ms), 8, column, ' ');
    else put_output_text(37, 3, "---");
    const std::string df = right_aligned(int(e.df), 3);
    put_output_text(50, int16_t(df.size()), df.c_str());
    std::memcpy(sheet_text_block().titles[1], output_line().text, kTitleWidth);
    clear_output_line();
}

void set_legends(RobustGraph& g, int plots) {
    // The graph takes two legend entries per series; here all of them are empty.
    for (int s = 0; s < 2 * plots; ++s) g.legends.push_back(kNoLegend);
}

}  // namespace

// Plots the mean of each factor level, with the factors side by side on consecutive x positions
// from 1 to the total number of levels. The points come first, because their range fixes the y
// axis; separators, mean line and error band are then laid out against that axis. With more than
// 36 factors it returns without a plot.
void plot_level_means(uint8_t separators) {
    preparing_graph(6);
    const int k = k_factors();
    if (k > kMostFactors) return;
    const RobustAnalysisTables& a = robust_analysis_tables();
    int total = 0;
    for (int f = 1; f <= k; ++f) total += levels_of(f);
    static char y_title[80];
    int y_length = 22;
    std::memset(y_title, ' ', sizeof y_title);
    if (robust_request().problem_type == kUserDefined) std::memcpy(y_title, "User-defined S/N Ratio", 22);
    else y_length = eta_formula(robust_request().problem_type, y_title);
    static char x_title[80];
    std::memset(x_title, ' ', sizeof x_title);
    x_title[0] = '\0';
    int x_length = 1;
    // The column table reaches seven factors. Beyond that, or from 36 levels on, the scale labels
    // carry the factor names instead of the level names.
    const bool with_names = k <= 7 && total < kMostFactors;
    if (with_names) {
        names_line(x_title, kLevelNameColumns[k]);
        x_length = 71;
    }
    const ErrorTerm e = error_term();
    level_means_title(e);
    set_title_line(3, "");
    RobustGraph g;
    const double mean = eta_mean();
    // The level means, a gap after each factor.
    Series main;
    float low = 0, high = 0;
    bool any = false;
    int x = 0;
    for (int f = 1; f <= k; ++f) {
        for (int level = 1; level <= levels_of(f); ++level) {
            ++x;
            // A level without runs has no mean. Its place becomes a gap, but x has already
            // advanced, so later points still stand over their labels.
            if (a.level_count[f - 1][level - 1] <= 0.0f) {
                main.points.push_back(gap());
                continue;
            }
            const float y = float(a.level_mean[f - 1][level - 1]);
            main.points.push_back({float(x), y});
            low = any ? std::min(low, y) : y;
            high = any ? std::max(high, y) : y;
            any = true;
        }
        if (f < k) main.points.push_back(gap());
    }
    float step = 1.0f;
    // Kept because scale_axis changes high to a rounded limit, and the next test needs the largest
    // mean itself.
    const float largest = high;
    scale_axis(low, high, step, 15, 14);
    // Drops a top interval that holds no point. With a largest mean of 23, a step of 5 and a limit
    // of 30, the limit becomes 25; a mean of exactly 25 keeps 30, so the point does not lie on the
    // upper edge.
    if (high - step > largest) high -= step;
    Series separators_series, mean_lines, errors;
    int before = 0;
    bool band = false;
    double lowest = 0, highest = 0;
    for (int f = 1; f <= k; ++f) {
        // With 2 levels before it, a factor of 3 levels spans x 3 to 5 and its separator stands at
        // 2.5, halfway between the neighbouring levels.
        const float x1 = float(before + 1), x2 = float(before + levels_of(f));
        if (f > 1) {
            separators_series.points.push_back({float(before) + 0.5f, low});
            separators_series.points.push_back({float(before) + 0.5f, high});
            if (f < k) separators_series.points.push_back(gap());
        }
        mean_lines.points.push_back({x1, float(mean)});
        mean_lines.points.push_back({x2, float(mean)});
        if (f < k) mean_lines.points.push_back(gap());
        // The band about the mean: the first level's mean over its runs' observations.
        const double runs = a.level_count[f - 1][0];
        if (e.exists && runs > 0.0) {
            // Twice the standard error of a mean over runs times replicates observations. An error
            // mean square of 4 with 4 runs of 4 replicates gives 2 * sqrt(4 / 16) = 1. The lower
            // bound of 1 on the replicates prevents a division by zero.
            const double h = 2.0 * std::sqrt(e.ms / (runs * std::max<int>(robust_request().replicates, 1)));
            errors.points.push_back({x1, float(mean + h)});
            errors.points.push_back({x2, float(mean + h)});
            errors.points.push_back(gap());
            errors.points.push_back({x1, float(mean - h)});
            errors.points.push_back({x2, float(mean - h)});
            lowest = band ? std::min(lowest, mean - h) : mean - h;
            highest = band ? std::max(highest, mean + h) : mean + h;
            band = true;
        } else {
            // Five gaps stand for the two upper points, the gap and the two lower points of the
            // other branch, so a factor takes the same number of points with or without a band.
            for (int i = 0; i < 5; ++i) errors.points.push_back(gap());
        }
        if (f < k) errors.points.push_back(gap());
        before += levels_of(f);
    }
    // The axis is not widened for the band. On an axis from 10 to 20, a band from 8 to 22 would
    // lie wholly outside and is left out, while one from 8 to 15 is kept.
    const bool with_band = e.exists && band && !(lowest < low && highest > high);
    // The literal is split because a hexadecimal escape takes in all hex digits that follow, and
    // the 2 would become part of it. F1 is the plus-minus sign of code page 437.
    if (with_band) set_title_line(3, "(Dashed line indicates \xF1" "2*Standard Error)");
    g.title_lines = &sheet_text_block().titles[0][0];
    g.y_title = y_title;
    g.y_length = y_length;
    g.x_title = x_title;
    g.x_length = x_length;
    g.y_minimum = low;
    g.y_maximum = high;
    g.y_step = step;
    g.x_minimum = 0.5f;
    g.x_maximum = float(total) + 0.5f;
    // Series and looks correspond by position, so the band, when present, is appended to both.
    g.series = {main, separators_series, mean_lines};
    PlotLook means_look;
    means_look.option75 = 1;
    means_look.line_colour = 10;
    PlotLook separator_look;
    separator_look.line_colour = plot_style_defaults().colours[2];
    PlotLook line_look;
    line_look.line_colour = 1;
    g.looks = {means_look, separator_look, line_look};
    if (with_band) {
        PlotLook dashed = line_look;
        dashed.line_style = 1;
        g.series.push_back(errors);
        g.looks.push_back(dashed);
    }
    set_legends(g, int(g.series.size()));
    g.labels = factor_labels(with_names, separators, 0);
    if (!draw_robust_graph(g)) too_many_points();
}

namespace {

// The smallest plotted value, truncated to a multiple of 10 toward zero.
float floor_of_tens(const std::vector<Series>& series) {
    bool any = false;
    float low = 0.0f;
    for (const Series& s : series)
        for (const GraphPoint& p : s.points)
            if (single_not_missing(p.y)) {
                low = any ? std::min(low, p.y) : p.y;
                any = true;
            }
    // A smallest value of 37.5 gives 30. Gaps are passed over, and a graph without plotted values
    // starts at 0.
    return any ? std::trunc(low / 10.0f) * 10.0f : 0.0f;
}

// Returns a static buffer that the next call overwrites, so callers copy the eight bytes at once.
// The interval counts from 1 and is looked up in the list of dependents, whose entries are
// variable numbers from 1.
const char* interval_name(int interval) {
    static char name[8];
    std::memcpy(name, design_work()->names[design_work()->list2[interval - 1] - 1], 8);
    squeeze_name(name);
    return name;
}

}  // namespace

// Draws one series of bars per interval, with the bars of all series at the same x positions.
// Factors are separated by one empty position, which also takes the separator line. The graph's
// lower limit comes from the bars, so they must be complete before the separators are made.
void plot_factor_bars(uint8_t separators) {
    preparing_graph(7);
    const int k = k_factors(), n = dependent_count_of_analysis();
    if (k > kMostFactors) return;
    const RobustAnalysisTables& a = robust_analysis_tables();
    int total = 0;
    for (int f = 1; f <= k; ++f) total += levels_of(f);
    static char x_title[80];
    std::memset(x_title, ' ', sizeof x_title);
    x_title[0] = '\0';
    int x_length = 1;
    const bool with_names = k <= 6 && total < kMostFactors;
    if (with_names) {
        names_line(x_title, kBarNameColumns[k]);
        x_length = 71;
    }
    set_title_line(1, "Bar Plots of Factor Effects");
    set_title_line(2, "");
    set_title_line(3, "");
    RobustGraph g;
    static char names[kMaxIntervals][8];
    for (int j = 1; j <= n; ++j) {
        // The intervals run backwards: with four of them, the first series is interval 4.
        // Cumulative values do not fall from one interval to the next, so the tallest bars come
        // first and the shorter ones after them at the same place.
        const int interval = n - j + 1;
        Series s;
        int row = 0, x0 = 0;
        for (int f = 1; f <= k; ++f) {
            // The table row and the x position advance separately. With 2 and 3 levels the bars
            // stand at 1, 2, 4, 5 and 6, read from rows 0 to 4, or from rows 0, 1, 3, 4 and 5 when
            // the table has separator rows.
            for (int level = 1; level <= levels_of(f); ++level, ++row)
                s.points.push_back({float(x0 + level), a.sheet_cells[interval][row]});
            if (separators) ++row;
            x0 += levels_of(f) + 1;
        }
        g.series.push_back(s);
        PlotLook look;
        look.graph_type = kBarX;
        look.option79 = 1;
        look.bars = true;
        look.fill_colour = kBarFill[j - 1];
        look.fill_pattern = kBarPattern[j - 1];
        g.looks.push_back(look);
        std::memcpy(names[j - 1], interval_name(interval), 8);
        g.legends.push_back(names[j - 1]);
        g.legends.push_back(kNoLegend);
    }
    g.y_minimum = floor_of_tens(g.series);
    // The separators are one more series, added below ten intervals, so with them the graph has at
    // most ten.
    if (n < 10) {
        Series s;
        int x0 = 0;
        for (int f = 1; f <= k; ++f) {
            if (f > 1) {
                // After the step at the end of the loop, x0 is the empty position between two
                // factors: 3 when the first has 2 levels.
                s.points.push_back({float(x0), g.y_minimum});
                s.points.push_back({float(x0), 100.0f});
                if (f < k) s.points.push_back(gap());
            }
            x0 += levels_of(f) + 1;
        }
        g.series.push_back(s);
        PlotLook look;
        look.line_colour = plot_style_defaults().colours[2];
        look.fill_colour = plot_style_defaults().colours[2];
        g.looks.push_back(look);
        g.legends.push_back(kNoLegend);
        g.legends.push_back(kNoLegend);
    }
    g.title_lines = &sheet_text_block().titles[0][0];
    g.y_title = kCumulativeTitle;
    g.y_length = int(std::strlen(kCumulativeTitle));
    g.x_title = x_title;
    g.x_length = x_length;
    g.y_maximum = 100.0f;
    g.y_step = 10.0f;
    g.x_minimum = 0.0f;
    // One empty position is counted per factor, including the last, so 2 and 3 levels end the axis
    // at 7, one past the last bar.
    g.x_maximum = float(total + k);
    g.bar_axes = true;
    g.labels = factor_labels(with_names, separators, 1);
    if (!draw_robust_graph(g)) too_many_points();
}

// Draws one line per level of a single factor, with the intervals along the x axis. A factor
// number outside 1 to the number of factors returns without a plot.
void plot_cumulative_lines(int factor, uint8_t separators) {
    preparing_graph(6);
    const int k = k_factors(), n = dependent_count_of_analysis();
    if (factor < 1 || factor > k) return;
    const RobustAnalysisTables& a = robust_analysis_tables();
    int first_row = 0;
    // Finds the factor's first row in the table. For the third factor after 2 and 3 levels this is
    // row 5, or row 7 with separator rows.
    for (int f = 1; f < factor; ++f) first_row += levels_of(f) + (separators ? 1 : 0);
    static char x_title[8];
    factor_name(factor, x_title);
    centre_name(x_title);
    RobustGraph g;
    static char legends[kMaxLevel][8];
    for (int level = 1; level <= levels_of(factor); ++level) {
        Series s;
        for (int j = 1; j <= n; ++j) s.points.push_back({float(j), a.sheet_cells[j][first_row + level - 1]});
        g.series.push_back(s);
        PlotLook look;
        look.option75 = 1;
        // The remainder keeps the style between 0 and 6.
        look.line_style = uint8_t(level % 7);
        look.line_colour = kLineColours[level - 1];
        g.looks.push_back(look);
        // The label is squeezed in a copy, so the row labels of the analysis tables stay as they
        // are for the other plots.
        std::memcpy(legends[level - 1], a.row_labels[first_row + level - 1], 8);
        squeeze_name(legends[level - 1]);
        g.legends.push_back(legends[level - 1]);
        g.legends.push_back(kNoLegend);
    }
    for (int j = 1; j <= n; ++j) g.labels.push_back(scale_label(float(j), interval_name(j)));
    char name[8];
    // Fetched again because the copy in x_title has been centred for the axis.
    factor_name(factor, name);
    set_title_line(1, ("Cumulative Percent; Factor: " + trimmed_text(name, 8)).c_str());
    set_title_line(2, "");
    set_title_line(3, "");
    g.title_lines = &sheet_text_block().titles[0][0];
    g.y_title = kCumulativeTitle;
    g.y_length = int(std::strlen(kCumulativeTitle));
    g.x_title = x_title;
    g.x_length = 8;
    g.y_minimum = floor_of_tens(g.series);
    // Leaves a little room above 100, so that a line reaching 100 percent does not run along the
    // upper edge.
    g.y_maximum = 102.0f;
    g.y_step = 5.0f;
    g.x_minimum = 0.5f;
    g.x_maximum = float(n) + 0.5f;
    if (!draw_robust_graph(g)) too_many_points();
}

}  // namespace design
