// The chart summary of the regression control chart: every pair with its predicted value,
// difference and limits in the results sheet, F1 marking the pairs outside their limits,
// and the count of outliers after it.
#include <algorithm>
#include <cstring>

#include "host/key_words.h"
#include "modlib/core/data/case_names.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/charts/report_inputs.h"
#include "qua/regression/regression_chart.h"
#include "qua/regression/regression_pairs.h"
#include "qua/regression/regression_titles.h"
#include "qua/shewhart/chart_listing.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

constexpr int kObservedY = 2;
constexpr int kLcl = 5;
constexpr int kUcl = 6;
constexpr int kNamedRows = 20;  // up to this many pairs the rows carry the case names
constexpr int16_t kSummaryTitleWidth = 62;
constexpr char kAllWithin[] = " All displayed samples fall within control limits.";

bool present(float v) { return modlib::single_not_missing(v) != 0; }

// The case's name (its first 8 characters), or the case number when it has none.
void row_label(int32_t case_number, bool named, char* label) {
    std::memset(label, ' ', kCellTextLength);
    if (named) {
        char name[modlib::kCaseNameLength];
        modlib::read_case_name(case_number, name);
        bool blank = true;
        for (char c : name) blank = blank && (c == ' ' || c == '\0');
        if (!blank) {
            std::memcpy(label, name, kCellTextLength);
            return;
        }
    }
    modlib::integer_text(case_number, 5, label);
}

void multiple_heading(ChartResultTable& t, int column, const char* first, float multiple) {
    char second[kCellTextLength + 1];
    std::memset(second, ' ', sizeof second);
    modlib::real_auto_text(multiple, 5, second);
    std::memcpy(second + 5, "*S", 2);
    second[kCellTextLength] = '\0';
    t.set_heading(column, first, second);
}

void headings(ChartResultTable& t) {
    const RegressionPairs& p = regression_pairs();
    const ChartOptions& o = chart_options();
    char x_name[kCellTextLength + 1] = {}, y_name[kCellTextLength + 1] = {};
    std::memcpy(x_name, variable_name(p.x_variable), kCellTextLength);
    std::memcpy(y_name, variable_name(p.y_variable), kCellTextLength);
    t.set_heading(1, x_name, "Observed");
    t.set_heading(2, y_name, "Observed");
    t.set_heading(3, y_name, "Predictd");
    t.set_heading(4, "", "Differnc");
    multiple_heading(t, kLcl, "  LCL   ", o.lcl_multiple_1);
    multiple_heading(t, kUcl, "  UCL   ", o.ucl_multiple_1);
    auto& h = modlib::sheet_headings();
    std::memset(h.heading, ' ', sizeof h.heading);
    std::memcpy(h.heading[2], "Sample", 6);
}

void titles(ChartResultTable& t) {
    const ChartLine line = chart_line();
    LineText()
        .text(1, "Regression Control Chart; Std. Err. of Est.: ")
        .real(46, float(line.sigma), 8)
        .copy_to(t.titles[0], kTitleLineLength);
    regression_equation(t.titles[1], kTitleLineLength);
    LineText()
        .text(1, "Correlation:")
        .real(14, float(regression_result().correlation), 8)
        .text(30, "N =")
        .integer(34, regression_pairs().n, 6)
        .copy_to(t.titles[2], kTitleLineLength);
}

// The rows of the first n pairs by the chart's line and limits.
void fill_rows(ChartResultTable& t, int n) {
    const RegressionPairs& p = regression_pairs();
    const ChartOptions& o = chart_options();
    const ChartLine line = chart_line();
    modlib::open_progress_bar(n);
    for (int i = 1; i <= n; ++i) {
        modlib::advance_progress_bar(i);
        const double x = p.x[i - 1], y = p.y[i - 1], predicted = line.at(x);
        t.at(i, 1) = float(x);
        t.at(i, 2) = float(y);
        t.at(i, 3) = float(predicted);
        t.at(i, 4) = float(y - predicted);
        t.at(i, 5) = float(predicted + o.lcl_multiple_1 * line.sigma);
        t.at(i, 6) = float(predicted + o.ucl_multiple_1 * line.sigma);
        row_label(p.case_numbers[i - 1], n <= kNamedRows, t.row_labels[i - 1]);
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
}

// The sheet until the user leaves it; F1 marks the outliers or clears the marks.
void show_summary_sheet(ChartResultTable& t, int16_t n) {
    ListingFlags& flags = listing_flags();
    flags.outliers_marked = 0;
    modlib::clear_bit_matrix(t.rows, t.columns);
    modlib::ScrollSheetCall call = table_sheet_call(t, n, kSummaryTitleWidth);
    const uint16_t options = modlib::kSheetFunctionKeys | modlib::kSheetFlagFormats | modlib::kSheetHighlight;
    call.options = options;
    call.key_hint = outlier_marking_prompt;
    call.cell_routine = mark_cell_colour;
    while (modlib::show_scrollsheet(call) != 1) {
        call.options = options;
        if (call.key_out != host::kScanF1) {
            // Another function key: the sheet acts on it itself.
            call.options |= modlib::kSheetPendingKey;
            continue;
        }
        flags.outliers_marked ^= 1;
        if (!flags.outliers_marked) {
            modlib::clear_bit_matrix(t.rows, t.columns);
            continue;
        }
        int16_t all_within = 1;
        mark_regression_outliers(t, t.rows, t.columns, n, all_within);
        if (all_within) {
            flags.outliers_marked = 0;
            modlib::beep_times(1);
            modlib::show_message_wait_key(int(sizeof kAllWithin) - 1, kAllWithin);
        }
    }
}

}  // namespace

void mark_regression_outliers(const ChartResultTable& t, int16_t rows, int16_t columns,
                              int16_t row_count, int16_t& all_within) {
    all_within = 1;
    const int n = std::min<int>(row_count, std::min<int>(rows, t.rows));
    for (int i = 1; i <= n; ++i) {
        const float y = t.at(i, kObservedY), lcl = t.at(i, kLcl), ucl = t.at(i, kUcl);
        if (!(present(y) && present(lcl) && present(ucl)) || !(y > ucl || y < lcl)) continue;
        all_within = 0;
        for (int j = 1; j <= columns; ++j) modlib::set_matrix_bit(int16_t(i), int16_t(j));
    }
}

void regression_outlier_summary(int16_t rows, const ChartResultTable& t, int16_t title_width) {
    OutlierCounts counts;
    for (int i = 1; i <= std::min<int>(rows, t.rows); ++i) {
        const float y = t.at(i, kObservedY), lcl = t.at(i, kLcl), ucl = t.at(i, kUcl);
        if (!present(y)) continue;
        ++counts.valid;
        counts.below += beyond_one_limit(y, lcl, ucl, 0);
        counts.above += beyond_one_limit(y, lcl, ucl, 1);
    }
    show_outlier_table(counts, t, title_width);
}

void regression_chart_table() {
    const int16_t n = int16_t(std::clamp<int32_t>(regression_pairs().n, 0, kNumberedPairs));
    ChartResultTable& t = chart_result_table();
    t.reset(n, kSummaryColumns);
    fill_rows(t, n);
    titles(t);
    headings(t);
    show_summary_sheet(t, n);
    regression_outlier_summary(n, t, kSummaryTitleWidth);
}

}  // namespace qua
