// The capability sample's frequency table and its tests of normality.
#include "pro/capability/frequency_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "modlib/core/output/number_format.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/normal_tail.h"
#include "modlib/stats/result_markers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_settings.h"
#include "pro/capability/capability_texts.h"
#include "pro/letter_menu.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/result_sheet.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// Sorts the sample into classes, sets a normal distribution's expected counts beside the observed
// ones, and tests how well they agree. normality_tests drives the work: build_frequency_table
// fills the one shared table, ks_statistic reads its cumulative percentages, chi_square_fit pools
// its small classes, and show_table puts the result on a sheet. The build must come first, because
// both tests read what it stored and the pooling uses up its working counts. For the histogram the
// run stops after the build and leaves the table for frequency_table() to hand out.
constexpr int kAutoDecimals = 8;
constexpr float kLeastExpected = 5.0f;
constexpr int kObserved = 0, kCumObserved = 1, kPercent = 2, kCumPercent = 3, kExpected = 4,
              kCumExpected = 5, kPercentExpected = 6, kCumPercentExpected = 7, kDifference = 8,
              kChiSquare = 9;
// Exactly 8 characters without a terminating zero, like the other class labels, which are copied
// and shown by length.
const char kInfinity[8] = {'+', '\xEC', ' ', ' ', ' ', ' ', ' ', ' '};

// Parallel arrays: value[i] is the critical value for level p[i]. The values must ascend, since
// ks_p_level searches them from the top down.
struct KsCriticalTable {
    float value[5];
    float p[5];
};
constexpr KsCriticalTable kKsCritical = {{1.07f, 1.14f, 1.22f, 1.36f, 1.63f},
                                         {0.20f, 0.15f, 0.10f, 0.05f, 0.01f}};

float empty_cell() { return std::bit_cast<float>(kEmptyBits); }

// The decimals of the boundary texts: the first j in 0..7 with 10^j w whole, else 8.
int16_t boundary_decimals(float w) {
    // A width of 0.25 gives 0.25, 2.5 and then 25, which is whole, so two decimals are used. A
    // width of 1/3 never becomes whole within these steps and falls through to automatic decimals.
    double scale = 1.0;
    for (int16_t j = 0; j <= 7; ++j, scale *= 10.0) {
        // Rounding the product back to float drops the error of the stored width: 0.1f times 10 is
        // slightly above 1 as a double but exactly 1 as a float.
        const float v = float(scale * w);
        if (v == std::trunc(v)) return j;
    }
    return kAutoDecimals;
}

// Formats by way of the shared output line, so anything held there is lost. out8 receives 8
// characters and no terminating zero.
void boundary_text(float b, int16_t decimals, char* out8) {
    clear_output_line();
    int16_t column = 1, written = 0;
    if (decimals == kAutoDecimals) put_real_auto(b, 8, column, kFlagOutputLine);
    else put_real_formatted(b, 8, decimals, written, column, kFlagOutputLine);
    line_copy(out8, 8);
}

// Stores the number and its 8-character text together, so that the two can't disagree.
// empty_contribution is the counterpart that blanks both.
void set_contribution(FrequencyTable& t, int i, float c) {
    t.cells[kChiSquare][i] = c;
    const std::string text = real_text(c, 8);
    std::memcpy(t.chi_texts[i], text.data(), 8);
}

void empty_contribution(FrequencyTable& t, int i) {
    t.cells[kChiSquare][i] = empty_cell();
    std::memset(t.chi_texts[i], ' ', 8);
}

// Divides by e, so callers check first that the expected count is above zero.
float contribution(float o, float e) { return (o - e) * (o - e) / e; }

// "Test of Normality; Var.: ..." and the two lines of the tests, 62 characters each.
void test_titles(ResultSheet& sheet, float d, float ks_p, const ChiSquareFit& fit) {
    const CapabilitySettings& s = capability_settings();
    char text[kSheetTitleChars];
    clear_output_line();
    line_text(1, "Test of Normality; Var.:           Mean=        Sigma=");
    line_text(26, variable_name(capability_sample().variable).c_str());
    line_real(41, 7, s.centre);
    line_real(55, 7, s.sigma);
    line_copy(text, kSheetTitleChars);
    sheet.set_title(1, text, kSheetTitleChars);
    // The template is written first and the numbers go over its blanks: d fills columns 24 to 31,
    // just before the comma in column 32.
    line_text(1, "Kolmogorov-Smirnov d =         , p <");
    line_real(24, 8, d);
    if (ks_p == kNotSignificant) {
        // Starts at column 36 to overwrite the template's < sign, because no level was reached
        // that p could be below.
        line_text(36, "=   n.s.  ");
    } else {
        int16_t column = 38, written = 0;
        put_real_formatted(ks_p, 4, 2, written, column, kFlagOutputLine);
    }
    line_copy(text, kSheetTitleChars);
    sheet.set_title(2, text, kSheetTitleChars);
    line_text(1, "Chi-Square:           df =      p =");
    line_real(13, 6, fit.chi_square);
    // Heavy pooling can push the degrees of freedom below zero; the title then shows 0 while
    // fit.df keeps its value.
    line_integer(28, 3, fit.df < 0 ? 0 : fit.df);
    if (fit.p == kNotSignificant) line_text(37, "  n.s.  ");
    else line_real(37, 6, fit.p);
    line_copy(text, kSheetTitleChars);
    sheet.set_title(3, text, kSheetTitleChars);
}

void show_table(const FrequencyTable& t, float d, float ks_p, const ChiSquareFit& fit) {
    const int n = t.classes;
    ResultSheet sheet(n, kFrequencyColumns, 8, 8);
    const char* headings[kFrequencyColumns][2] = {
        {"observed", "freq-cy "}, {"cumulatv", "observed"}, {"percent ", "observed"},
        {"cumul. %", "observed"}, {"expected", "freq-cy "}, {"cumulatv", "expected"},
        {"percent ", "expected"}, {"cumul. %", "expected"}, {"observd-", "expected"},
        {"Chi-Sqr ", "(if N\xF2" "5)"}};
    for (int c = 1; c <= kFrequencyColumns; ++c) {
        sheet.set_heading(c, headings[c - 1][0], headings[c - 1][1]);
        // The sheet counts rows and columns from 1 and the table from 0, hence the shifts by one.
        for (int r = 1; r <= n; ++r) sheet.value(r, c) = t.cells[c - 1][r - 1];
    }
    for (int r = 1; r <= n; ++r) sheet.set_row_label(r, t.labels[r - 1], 8);
    sheet.set_column_flag(1, -8);
    sheet.set_column_flag(2, -8);
    sheet.set_label_heading("Upper   ", "Boundary");
    test_titles(sheet, d, ks_p, fit);
    if (sheet.show(kSheetNoGraph | kSheetFlagFormats) != 1) {
        uint8_t key = 0;
        get_key(key);
    }
}

// The number of classes edited in place until 4 < n <= 50: true when one was taken.
bool enter_class_count(int row, int16_t& classes) {
    const int message_row = capability_message_row();
    const NumberField field{row, 35, 4, 0, 0, 0, 0, message_row, kCheckColumn, 0};
    // The entry works on a copy, so leaving the field without a number keeps the caller's class
    // count as it was. A number out of range brings the message and another try.
    int16_t value = classes;
    for (;;) {
        int16_t cursor = 1, end = 4;
        float unused = 0.0f;
        if (enter_number_in_range(field, cursor, end, unused, value) != 0) return false;
        if (value > 4 && value <= kMostClasses) break;
        show_check_message(message_row, " 4 < n \xF3 50 ");
    }
    classes = value;
    return true;
}

}  // namespace

FrequencyTable& frequency_table() {
    static FrequencyTable table;
    return table;
}

// Makes one pass over the classes and the sorted values together. The values must ascend, and n
// and sigma must not be zero, since both are divisors. Everything in the table is overwritten,
// including the pooled counts that an earlier chi_square_fit changed.
void build_frequency_table(const ClassLayout& layout, const float* sorted, int32_t n, float centre,
                           float sigma, FrequencyTable& t) {
    // At least two classes keep the divisor below from being zero, and at most 50 keep each index
    // inside the table's arrays.
    const int classes = layout.classes < 2 ? 2 : layout.classes > kMostClasses ? kMostClasses : layout.classes;
    t.classes = int16_t(classes);
    // With limits 0 and 10 and 11 classes the width is 1: the first class ends at 0, the next ones
    // at 1, 2 and so on up to 9, and the last takes everything beyond 9.
    t.width = (layout.upper - layout.lower) / float(classes - 1);
    t.decimals = boundary_decimals(t.width);
    int32_t next = 0;
    float observed_sum = 0.0f, expected_sum = 0.0f;
    for (int i = 0; i < classes; ++i) {
        const float b = layout.lower + float(i) * t.width;
        t.boundary[i] = b;
        float o = 0.0f;
        if (i == classes - 1) {
            // Whatever hasn't been counted yet belongs to the open last class, even values above
            // the upper limit, so the observed counts add up to n.
            o = float(n - next);
            next = n;
        } else {
            // next carries on from class to class, so no value is counted twice. A value equal to
            // the boundary belongs to the lower class: with boundaries 1 and 2, a 1.0 is counted
            // in the class ending at 1.
            while (next < n && sorted[next] <= b) {
                ++next;
                o += 1.0f;
            }
        }
        float probability = 0.0f;
        if (i == 0) {
            // The first class has no lower boundary, so its probability is the whole area up to b.
            normal_tail_p((b - centre) / sigma, 0, probability);
        } else if (i < classes - 1) {
            float below = 0.0f, above = 0.0f;
            normal_tail_p((b - centre) / sigma, 0, above);
            normal_tail_p((b - t.width - centre) / sigma, 0, below);
            // The area between two neighbouring boundaries is the difference of the two areas
            // below them.
            probability = above - below;
        } else {
            // The last class gets what the earlier ones left over, so the expected counts add up
            // to n as the observed ones do. expected_sum doesn't yet include this class.
            probability = (float(n) - expected_sum) / float(n);
        }
        if (i == classes - 1) std::memcpy(t.labels[i], kInfinity, 8);
        else boundary_text(b, t.decimals, t.labels[i]);
        const float e = probability * float(n);
        observed_sum += o;
        expected_sum += e;
        t.cells[kObserved][i] = o;
        t.cells[kCumObserved][i] = observed_sum;
        t.cells[kPercent][i] = 100.0f * o / float(n);
        t.cells[kCumPercent][i] = 100.0f * observed_sum / float(n);
        t.cells[kExpected][i] = e;
        t.cells[kCumExpected][i] = expected_sum;
        t.cells[kPercentExpected][i] = 100.0f * e / float(n);
        t.cells[kCumPercentExpected][i] = 100.0f * expected_sum / float(n);
        t.cells[kDifference][i] = o - e;
        // The chi-square column stays blank until chi_square_fit runs, which it doesn't do for the
        // histogram.
        empty_contribution(t, i);
        // Pooling works on these copies, so the observed and expected columns of the sheet keep
        // the counts of the separate classes.
        t.pooled_observed[i] = o;
        t.pooled_expected[i] = e;
    }
}

// Compares the two distributions at the class boundaries only, not at each value, so d depends on
// the class layout. The cumulative columns are percentages, hence the division by 100.
void ks_statistic(const FrequencyTable& t, int32_t n, float& d, float& p) {
    d = 0.0f;
    for (int i = 0; i < t.classes; ++i)
        d = std::max(d, std::fabs(t.cells[kCumPercent][i] - t.cells[kCumPercentExpected][i]) / 100.0f);
    p = ks_p_level(d * std::sqrt(float(n)));
}

float ks_p_level(float statistic) {
    // Starts at the largest critical value, so the strictest level exceeded wins. For d = 0.13 and
    // n = 100 the statistic is 1.3: it isn't above 1.63 or 1.36 but is above 1.22, which gives p =
    // 0.10.
    for (int i = 4; i >= 0; --i)
        if (kKsCritical.value[i] < statistic) return kKsCritical.p[i];
    return kNotSignificant;
}

// Changes the pooled counts in place, so a second call needs a freshly built table. With expected
// counts 2, 4, 10 and 3, the 2 moves on to make 6, the 10 stands, and the last 3 joins the 10 to
// make 13. Two groups remain.
ChiSquareFit chi_square_fit(FrequencyTable& t, int parameters) {
    ChiSquareFit fit;
    const int n = t.classes;
    // Sixteen classes and two parameters start with 13 degrees of freedom; each class pooled away
    // below takes off one more.
    fit.df = int16_t(n - parameters - 1);
    int kept = -1;
    float kept_contribution = 0.0f;
    for (int i = 0; i < n; ++i) {
        empty_contribution(t, i);
        float& o = t.pooled_observed[i];
        float& e = t.pooled_expected[i];
        if (e >= kLeastExpected) {
            // Remembers the latest class that stands by itself, in case the last class has to be
            // merged back into it.
            kept = i;
            kept_contribution = contribution(o, e);
            set_contribution(t, i, kept_contribution);
            fit.chi_square += kept_contribution;
        } else if (i < n - 1) {
            --fit.df;
            // The small class's counts travel on to the next class, which is judged by the sum, so
            // a run of small classes builds up until it reaches 5.
            t.pooled_observed[i + 1] += o;
            t.pooled_expected[i + 1] += e;
        } else {
            --fit.df;
            // The last class goes back into the last kept one; without one it stands alone.
            if (kept >= 0) {
                // The kept class's own contribution is taken out of the sum first, because the
                // merged class replaces it; otherwise its counts would enter twice.
                fit.chi_square -= kept_contribution;
                // o and e refer to the last class's pooled counts, so the merged group is stored
                // and shown in the last row while the kept row goes blank.
                o += t.pooled_observed[kept];
                e += t.pooled_expected[kept];
                empty_contribution(t, kept);
            }
            // With no kept class to join, the expected count may still be zero, which contribution
            // can't divide by.
            if (e > 0.0f) {
                const float c = contribution(o, e);
                set_contribution(t, i, c);
                fit.chi_square += c;
            }
        }
    }
    // A chi-square level needs at least one degree of freedom. The sum is still reported, but
    // marked as not significant.
    if (fit.df <= 0) {
        fit.p = kNotSignificant;
    } else {
        chi_square_p(fit.chi_square, fit.df, fit.p);
    }
    return fit;
}

// Edits the layout in place. Esc in the box returns 1 with the layout unchanged, because an
// accepted entry leaves the loop at once and an abandoned one changes nothing.
int frequency_table_options(int row, ClassLayout& layout, float lowest, float highest) {
    open_box(row, 5, 34, 5, 1);
    LetterMenu menu;
    menu.build(row + 1, 1, 7, {"l - Lower limit:", "u - Upper limit:", "n - Number of categories:"},
               {1, 2, 3});
    const int message_row = capability_message_row();
    auto show_values = [&] {
        show_real(row + 1, 26, 8, layout.lower);
        show_real(row + 2, 26, 8, layout.upper);
        set_colour_field();
        write_text_at(row + 3, 35, 3, integer_text(layout.classes, 3).c_str());
        set_colour_normal();
    };
    PendingKey pending;
    for (;;) {
        show_values();
        show_message_row_text(message_row, " <cr> - execute   <esc> - prev. ");
        int item = menu.run(pending);
        if (item == 0) {
            uint16_t key = 0;
            const int kind = read_key_code(key);
            if (kind == 2) {
                pop_window();
                return 1;
            }
            if (kind == 1) {
                // The key is handed back to the menu, which receives it in its next run.
                pending = PendingKey{true, true, key};
                continue;
            }
            if (key == 13) break;
            if (key == ' ') {
                item = menu.current();
            } else {
                uint8_t lower = 0;
                // Letters are lowered so that a capital works like the small letter shown in the
                // menu.
                lower_case_char(uint8_t(key), lower);
                pending = PendingKey{true, false, lower};
                continue;
            }
        }
        // An accepted entry ends with Enter, which executes.
        if (item == 1 && capability_option_value(row + 1, 26, 8, layout.lower, lowest, layout.upper) == 0) break;
        if (item == 2 && capability_option_value(row + 2, 26, 8, layout.upper, layout.lower, highest) == 0) break;
        if (item == 3 && enter_class_count(row + 3, layout.classes)) break;
    }
    pop_window();
    return 0;
}

void normality_tests(const ClassLayout& layout, int item) {
    const CapabilitySample& sample = capability_sample();
    const CapabilitySettings& s = capability_settings();
    show_capability_message(" Computing expected frequencies... ");
    open_progress_bar(layout.classes);
    FrequencyTable& t = frequency_table();
    build_frequency_table(layout, sample.sorted, sample.n, s.centre, s.sigma, t);
    finish_progress_bar();
    // The histogram needs only the counts, which stay in the shared table after the return.
    if (item == kItemHistogram) return;
    show_capability_message(" Computing Kolmogorov-Smirnov test... ");
    float d = 0.0f, p = 0.0f;
    ks_statistic(t, sample.n, d, p);
    show_capability_message(" Computing Chi-square test ... ");
    // Runs after the Kolmogorov-Smirnov test but doesn't disturb it, since pooling leaves the
    // cumulative columns alone. Two parameters are charged against the degrees of freedom.
    const ChiSquareFit fit = chi_square_fit(t, 2);
    show_table(t, d, p, fit);
}

}  // namespace process
