// The result tables of the Hotelling procedure.
#include "qua/hotelling/hotelling_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/key_words.h"
#include "modlib/core/output/box_chars.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/charts/chart_description.h"
#include "qua/charts/chart_levels.h"
#include "qua/charts/control_chart_plot.h"
#include "qua/charts/report_inputs.h"
#include "qua/shewhart/chart_listing.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/outliers.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Builds and shows the tables of the T² results: the chart listing with its outlier summary, the
// sample means or deviations, and the covariances or correlations. hotelling_chart_table fills the
// shared chart_result_table, which is either shown as a sheet or, in plot form, left for
// plot_hotelling_chart to draw. The other tables are refilled from the work area each time F1
// switches the view. The data pass must have run first, and listing_flags carries the state of the
// current view to the prompts and is put back to 0 on leaving.
constexpr char kAllWithin[] = " All samples are within current control limits.";
constexpr char kNotComputableText[] = " ----  ";

bool present(float v) { return modlib::single_not_missing(v) != 0; }

// Cuts the text to the cell or pads it with blanks; the field gets no terminating zero, so it must
// be read by its length.
void set_field(char* field, const std::string& text) {
    std::memset(field, ' ', kCellTextLength);
    std::memcpy(field, text.data(), std::min(text.size(), size_t(kCellTextLength)));
}

void set_line(char* line, const std::string& text) {
    std::memset(line, ' ', kTitleLineLength);
    std::memcpy(line, text.data(), std::min(text.size(), size_t(kTitleLineLength)));
}

// The width must fit the 16-byte buffer. The result is taken by count, so it keeps its padding and
// columns stay aligned.
std::string real_text(float v, int width) {
    char out[16];
    modlib::real_auto_text(v, width, out);
    return std::string(out, size_t(width));
}

std::string whole_text(int32_t v, int width) {
    char out[16];
    modlib::integer_text(v, width, out);
    return std::string(out, size_t(width));
}

std::string trimmed(const char* text, int n) {
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return std::string(text, size_t(n));
}

// "(<lead><file name>)" with runs of blanks collapsed.
std::string file_line(const char* lead) {
    std::string s = std::string(lead) + trimmed(hotelling_standards_file(), kFileNameChars) + ")";
    std::string out;
    for (char c : s)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

void print_headings(const char* first, const char* second, const char* third) {
    auto& h = modlib::sheet_headings();
    // All headings are blanked first, so nothing from the sheet shown before remains beside a
    // shorter or empty text.
    std::memset(h.heading, ' ', sizeof h.heading);
    std::memcpy(h.heading[0], first, std::strlen(first));
    std::memcpy(h.heading[1], second, std::strlen(second));
    std::memcpy(h.heading[2], third, std::strlen(third));
}

bool from_file() { return chart_options().hotelling_standards == kT2FromFile; }
bool groups() { return chart_options().hotelling_input != kT2Individuals; }

// The three title lines of the T² chart; the title width.
int chart_titles(const HotellingLimits& l, char (&titles)[3][kTitleLineLength]) {
    const ChartOptions& o = chart_options();
    const int p = hotelling_definition().measurement_count;
    const bool f_present = present(l.f);
    std::string line1 = "T\xFD Chart: UCL: p=" + real_text(o.hotelling_p, 6) + " F(" + whole_text(p, 3) +
                        "," + whole_text(l.df2, 5) + ")=" +
                        (f_present ? real_text(l.f, 6) : kNotComputableText) + " T\xFD=" +
                        (present(l.ucl) ? real_text(l.ucl, 6) : kNotComputableText);
    std::string lines[3] = {line1, "", ""};
    // The sample size line follows directly on the last line used: it is the third line when a
    // standards file is named and otherwise the second, leaving the third blank.
    int next = 1;
    if (from_file()) lines[next++] = file_line("(Standard from file:");
    if (o.equal_n == kEqualN)
        lines[next] = "N per Sample: " + whole_text(groups() ? int32_t(std::lround(o.average_n)) : 1, 5);
    else
        lines[next] = "Average N: " + real_text(o.average_n, 6);
    int width = 10;
    for (int t = 0; t < 3; ++t) {
        set_line(titles[t], lines[t]);
        // Measured after the lines were cut to their field, so an overlong file name cannot widen
        // the sheet beyond a title line.
        width = std::max(width, int(trimmed(titles[t], kTitleLineLength).size()));
    }
    return width;
}

// Rows 1 to k: label, T², N, F and its p level.
void fill_chart_rows(ChartResultTable& t, int k) {
    const HotellingWorkArea& w = hotelling_work();
    const int p = hotelling_definition().measurement_count;
    const float n = t2_reference_size();
    const SampleCodeTable& codes = sample_code_table();
    // Must exist before the labels are made, because it decides whether a code is labelled as a
    // case or by the identifier's value labels.
    HotellingSharedFields shared;
    modlib::open_progress_bar(k);
    for (int i = 1; i <= k; ++i) {
        modlib::advance_progress_bar(i);
        make_sample_label(codes.codes[i - 1], t.row_labels[i - 1], kCellTextLength);
        t.at(i, 1) = w.t2[i - 1];
        t.at(i, 2) = w.n[i - 1];
        const float f = t2_f_value(w.t2[i - 1], p, n);
        t.at(i, 3) = f;
        float level = modlib::missing_real();
        if (present(f)) {
            // A present F implies n > p, so the second degrees of freedom are positive. They are
            // passed unrounded, whereas the heading shows the rounded df2: with n = 5.4 and p = 2
            // the level uses 3.4 under the heading F(2,3).
            modlib::f_distribution_p(f, float(p), n - float(p), level);
            // The routine's own marker for a level it could not find is turned into the missing
            // value. Bit patterns are compared, so the test does not depend on the marker being an
            // ordinary number.
            if (std::bit_cast<uint32_t>(level) == std::bit_cast<uint32_t>(modlib::kNotComputable))
                level = modlib::missing_real();
        }
        t.at(i, 4) = level;
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
}

void chart_headings(ChartResultTable& t, const HotellingLimits& l) {
    const int p = hotelling_definition().measurement_count;
    t.set_heading(1, "", "   T\xFD   ");
    t.set_heading(2, "", "   N    ");
    const std::string f = "F(" + std::to_string(p) + "," + std::to_string(l.df2) + ")";
    // A heading too long for its cell would lose its closing part, so the plain F is shown
    // instead.
    t.set_heading(3, "", f.size() > size_t(kCellTextLength) ? "   F    " : f.c_str());
    t.set_heading(4, "", "  p     ");
    // The display codes count from 0 and the columns from 1, so this is the N column.
    t.display_codes[1] = kWholeNumbers;
}

void t2_outlier_summary(float ucl, int k, const ChartResultTable& listing, int16_t title_width) {
    int32_t valid = 0, above = 0;
    for (int i = 1; i <= k; ++i) {
        const float x = listing.at(i, 1);
        // Missing T² values count neither as outliers nor in the base of the percentage.
        if (!present(x)) continue;
        ++valid;
        above += beyond_one_limit(x, 0.0f, ucl, 1);
    }
    // With no valid sample there is nothing to show, and the percentage below would divide by 0.
    if (valid < 1) return;
    static ChartResultTable t;
    t.reset(1, 2);
    t.at(1, 1) = float(above);
    // With 40 valid samples and 3 above the limit this is 7.5.
    t.at(1, 2) = float(above) * 100.0f / float(valid);
    set_field(t.row_labels[0], " > UCL  ");
    t.set_heading(1, "No. of  ", "Outliers");
    t.set_heading(2, "% of all", "Samples ");
    t.display_codes[0] = kWholeNumbers;
    show_outlier_sheet(t, listing, title_width, 1);
}

void show_chart_listing(ChartResultTable& t, int k, const HotellingLimits& l, int16_t width) {
    ListingFlags& flags = listing_flags();
    flags.outliers_marked = 0;
    // The marks live in a bit matrix outside the table, so marks left by an earlier sheet have to
    // be cleared before this one is shown.
    modlib::clear_bit_matrix(t.rows, t.columns);
    modlib::ScrollSheetCall call = table_sheet_call(t, int16_t(k), width);
    const uint16_t base = modlib::kSheetFunctionKeys | modlib::kSheetFlagFormats | modlib::kSheetHighlight;
    call.options = base;
    call.key_hint = outlier_marking_prompt;
    call.cell_routine = mark_cell_colour;
    // A result of 1 leaves the sheet and F1 switches the outlier marks. After another key the
    // sheet is shown again with the pending-key option; resetting the options first keeps that
    // option from staying on for later rounds.
    while (modlib::show_scrollsheet(call) != 1) {
        call.options = base;
        if (call.key_out != host::kScanF1) {
            call.options |= modlib::kSheetPendingKey;
            continue;
        }
        flags.outliers_marked ^= 1;
        if (!flags.outliers_marked) {
            modlib::clear_bit_matrix(t.rows, t.columns);
            continue;
        }
        int16_t none = 1;
        mark_t2_outliers(l.ucl, t, k, none);
        if (none) {
            // Nothing was marked, so the switch is taken back, and the next F1 tries to mark again
            // instead of clearing.
            flags.outliers_marked = 0;
            modlib::beep_times(1);
            modlib::show_message_wait_key(int(sizeof kAllWithin) - 1, kAllWithin);
        }
    }
    flags.outliers_marked = 0;
}

// The results sheet's call for a HotellingTable, at most six columns across.
modlib::ScrollSheetCall wide_sheet_call(HotellingTable& t, int16_t title_width, uint16_t options) {
    modlib::ScrollSheetCall call = table_sheet_call(t, t.rows, title_width);
    // Narrower tables show just the columns they have; wider ones are left to scroll.
    call.columns_to_show = std::min<int16_t>(t.columns, 6);
    call.options = options;
    return call;
}

// The running mean of the values present, in sample order.
struct RunningMean {
    double value = 0;
    int count = 0;
    // The count is raised before dividing, so the first value becomes the mean itself: 4 and then
    // 6 give 4 and 5. With no values the count stays 0, which callers test before using the mean.
    void take(double x) { value += (x - value) / ++count; }
};

}  // namespace

// Sizes are held between 1 and the table's capacity, so even an empty result has one row. The
// numeric cells are not cleared: the caller must write each cell it shows, or values of the
// previous table reappear.
void HotellingTable::reset(int16_t rows_, int16_t columns_) {
    rows = std::clamp<int16_t>(rows_, 1, kRows);
    columns = std::clamp<int16_t>(columns_, 1, kColumns);
    std::memset(row_labels, ' ', sizeof row_labels);
    std::memset(titles, ' ', sizeof titles);
    std::memset(headings_first, ' ', sizeof headings_first);
    std::memset(headings_second, ' ', sizeof headings_second);
    std::memset(cell_texts, ' ', sizeof cell_texts);
    std::memset(display_codes, 0, sizeof display_codes);
}

// Has to run after fill_chart_rows, because it replaces the p levels in column 4. The table needs
// to have been reset to five columns, with the limit repeated on every sample's row.
void fill_t2_limit_columns(ChartResultTable& t, int k, float ucl) {
    for (int i = 1; i <= k; ++i) {
        t.at(i, 5) = ucl;
        t.at(i, 4) = -1.0f;
    }
}

void mark_t2_outliers(float ucl, const ChartResultTable& t, int k, int16_t& none_marked) {
    none_marked = 1;
    for (int i = 1; i <= std::min<int>(k, t.rows); ++i) {
        const float x = t.at(i, 1);
        // A sample is marked only when strictly above the limit, so T² equal to the UCL stays
        // unmarked. A missing T² or a missing limit marks nothing.
        if (!present(x) || !present(ucl) || !(x > ucl)) continue;
        // The whole row is marked, not just the T² cell.
        for (int j = 1; j <= t.columns; ++j) modlib::set_matrix_bit(int16_t(i), int16_t(j));
        none_marked = 0;
    }
}

// Fills the shared result table in either form. The listing form then shows the sheet and the
// outlier summary; the plot form stops after filling, with the limit column added and the titles
// copied to the chart description.
void hotelling_chart_table(int16_t item, const HotellingLimits& l) {
    const int k = std::min<int>(chart_options().sample_count, kT2Samples);
    ChartResultTable& t = chart_result_table();
    // The table keeps at least one row when there are no samples, though the loops over k then
    // fill none.
    t.reset(int16_t(std::max(k, 1)), int16_t(item == kT2PlotForm ? 5 : 4));
    auto& h = modlib::sheet_headings();
    std::memset(h.heading, ' ', sizeof h.heading);
    std::memcpy(h.heading[2], "Sample", 6);
    t.title_width = int16_t(chart_titles(l, t.titles));
    chart_headings(t, l);
    fill_chart_rows(t, k);
    if (item == kT2PlotForm) {
        fill_t2_limit_columns(t, k, l.ucl);
        ChartDescription& d = chart_description();
        for (int i = 0; i < 3; ++i) std::memcpy(d.hotelling_titles[i], t.titles[i], kHotellingTitleChars);
        return;
    }
    show_chart_listing(t, k, l, t.title_width);
    t2_outlier_summary(l.ucl, k, t, t.title_width);
}

void plot_hotelling_chart(const HotellingLimits& l) {
    hotelling_chart_table(kT2PlotForm, l);
    // The instance inside fill_chart_rows ended with that call, so the plot needs its own to have
    // the samples labelled correctly.
    HotellingSharedFields shared;
    modlib::clear_output_line();
    plot_control_chart(kPlotHotelling, chart_options().sample_count, chart_result_table(), 0);
}

void fill_sample_statistics_table(HotellingTable& t, int16_t kind) {
    const HotellingWorkArea& w = hotelling_work();
    const HotellingDefinition& d = hotelling_definition();
    const ChartOptions& o = chart_options();
    const int k = std::min<int>(o.sample_count, kT2Samples), p = d.measurement_count;
    const bool standard = from_file();
    // Rows 1 to k are the samples, k + 1 is a ruled line, k + 2 the average and k + 3 the
    // standard, present only for standards from a file. Labels are indexed from 0, so row k + 1
    // has its label at k.
    t.reset(int16_t(k + 2 + (standard ? 1 : 0)), int16_t(p + 1));
    const float missing = modlib::missing_real();
    const float rule = std::bit_cast<float>(modlib::kRuleBits);
    const SampleCodeTable& codes = sample_code_table();
    {
        // The inner block ends its life as soon as the labels are made, which puts the shared
        // records back before the rest of the table is filled.
        HotellingSharedFields shared;
        for (int s = 1; s <= k; ++s) make_sample_label(codes.codes[s - 1], t.row_labels[s - 1], kCellTextLength);
    }
    std::memset(t.row_labels[k], modlib::box_char(modlib::kBoxHorizontal), kCellTextLength);
    set_field(t.row_labels[k + 1], "Average ");
    if (standard) set_field(t.row_labels[k + 2], "Standard");
    for (int i = 1; i <= p; ++i) {
        std::memcpy(t.headings_second[i - 1], variable_name(d.measurements[i - 1]), kCellTextLength);
        RunningMean average;
        for (int s = 1; s <= k; ++s) {
            float x = w.mean[i - 1][s - 1];
            if (kind == 2) {
                const float n = w.n[s - 1], ss = w.ss[i - 1][s - 1];
                // A sample of one case, as with individual observations, or one without spread has
                // no deviation to show and is set missing.
                x = n > 1 && ss > 0 ? std::sqrt(ss / (n - 1)) : missing;
                // Variances are averaged, not deviations, and the root is taken at the end:
                // deviations 3 and 4 give √((9 + 16)/2), about 3.54, and not 3.5. Samples shown as
                // missing are left out of this average.
                if (present(x)) average.take(double(ss) / (n - 1));
            } else {
                // Each sample weighs the same whatever its size, as in the pooling of the mean
                // vector.
                average.take(x);
            }
            t.at(s, i) = x;
        }
        t.at(k + 1, i) = rule;
        if (kind == 2)
            t.at(k + 2, i) = average.count > 0 && average.value > 0 ? float(std::sqrt(average.value)) : missing;
        else
            t.at(k + 2, i) = average.count > 0 ? float(average.value) : missing;
        if (standard)
            t.at(k + 3, i) = kind == 2 ? (w.v[i - 1] > 0 ? float(std::sqrt(w.v[i - 1])) : missing)
                                       : float(w.m[i - 1]);
    }
    set_field(t.headings_second[p], "   N    ");
    for (int s = 1; s <= k; ++s) t.at(s, p + 1) = w.n[s - 1];
    t.at(k + 1, p + 1) = rule;
    // This is the average size for grouped data, rounded to a whole number, and the number of
    // observations for individual ones.
    t.at(k + 2, p + 1) = float(std::lround(o.average_n));
    if (standard) t.at(k + 3, p + 1) = float(d.matrix_cases);
    t.display_codes[p] = kWholeNumbers;
}

void covariance_to_matrix(const double* q, HotellingTable& t, int p, bool correlations) {
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j <= p; ++j) t.at(i, j) = float(q[packed(i, j)]);
    if (!correlations) return;
    const float missing = modlib::missing_real();
    float diagonal[kT2Variables];
    // The variances are set aside first, because the loop below overwrites the diagonal with 1
    // while later rows still need them.
    for (int i = 1; i <= p; ++i) diagonal[i - 1] = t.at(i, i);
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j <= p; ++j) {
            const float a = diagonal[i - 1], b = diagonal[j - 1];
            if (i == j) t.at(i, j) = 1.0f;
            else if (present(a) && present(b) && a > 0 && b > 0)
                t.at(i, j) = float(t.at(i, j) / (std::sqrt(double(a)) * std::sqrt(double(b))));
            else t.at(i, j) = missing;
        }
}

void show_sample_statistics() {
    static HotellingTable t;
    const bool g = groups();
    ListingFlags& flags = listing_flags();
    int16_t kind = 1;
    // Function keys are offered for grouped data only: an individual observation has no deviation
    // within its sample, so there is no second view worth switching to.
    const uint16_t options = g ? uint16_t(modlib::kSheetFunctionKeys | modlib::kSheetFlagFormats | modlib::kSheetRules)
                               : uint16_t(modlib::kSheetFlagFormats | modlib::kSheetRules);
    for (;;) {
        fill_sample_statistics_table(t, kind);
        set_line(t.titles[0], kind == 1 ? "       Means       " : "Standard Deviations");
        print_headings("", "", "Group");
        flags.hotelling_view = uint8_t(kind);
        // Both titles are 19 characters long, so the width holds for either view.
        modlib::ScrollSheetCall call = wide_sheet_call(t, 19, options);
        if (g) call.key_hint = means_view_prompt;
        int16_t rc = modlib::show_scrollsheet(call);
        while (rc != 1 && call.key_out != host::kScanF1) {
            // Keys other than F1 are handed back to the sheet as pending, without refilling the
            // table; F1 falls out of the loop to switch the view.
            call.options = uint16_t(options | modlib::kSheetPendingKey);
            rc = modlib::show_scrollsheet(call);
        }
        if (rc == 1) break;
        kind = kind == 1 ? 2 : 1;
    }
    flags.hotelling_view = 0;
}

void show_covariance_tables() {
    static HotellingTable t;
    const int p = hotelling_definition().measurement_count;
    ListingFlags& flags = listing_flags();
    bool correlations = false;
    const uint16_t options = modlib::kSheetFunctionKeys | modlib::kSheetFlagFormats;
    for (;;) {
        t.reset(int16_t(p), int16_t(p));
        // Refilled from w.q in every round: the correlations replace the covariances in the table
        // but never touch w.q, so switching back loses no precision.
        covariance_to_matrix(hotelling_work().q, t, p, correlations);
        for (int i = 1; i <= p; ++i) {
            const char* name = variable_name(hotelling_definition().measurements[i - 1]);
            std::memcpy(t.row_labels[i - 1], name, kCellTextLength);
            std::memcpy(t.headings_second[i - 1], name, kCellTextLength);
        }
        // The covariance title carries a trailing blank so that both titles are 34 characters, the
        // starting width below.
        set_line(t.titles[0], correlations ? "Average Within-Sample Correlations"
                                           : "Average Within-Sample Covariances ");
        int width = 34;
        if (from_file()) {
            const std::string line = file_line("(From file: ");
            set_line(t.titles[1], line);
            // Widened for a long file line, but not beyond the title field that set_line cuts the
            // text to.
            width = std::max<int>(width, int(std::min<size_t>(line.size(), kTitleLineLength)));
        }
        print_headings("", "", "Variable");
        flags.hotelling_view = correlations ? 1 : 0;
        modlib::ScrollSheetCall call = wide_sheet_call(t, int16_t(width), options);
        call.key_hint = correlation_view_prompt;
        int16_t rc = modlib::show_scrollsheet(call);
        while (rc != 1 && call.key_out != host::kScanF1) {
            call.options = uint16_t(options | modlib::kSheetPendingKey);
            rc = modlib::show_scrollsheet(call);
        }
        if (rc == 1) break;
        correlations = !correlations;
    }
    // The flag is shared with other listings, so it must not keep the last view after the sheet
    // closes.
    flags.hotelling_view = 0;
}

}  // namespace qua
