// The gage study's statistics by operator and part and its analysis of variance.
#include "pro/gage/gage_tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "modlib/core/output/box_chars.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/settled_values.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "pro/gage/gage_study.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/result_sheet.h"

namespace process {
namespace {

using namespace modlib;

constexpr int kLabelChars = 8;
constexpr int kCellChars = 8;
constexpr int kAnovaLabelChars = 30;

// Running mean and sum of squares of the cells, with their extremes.
struct Running {
    double mean = 0.0, ss = 0.0;
    // The extremes start so far out that the first ordinary value replaces both.
    float minimum = 3e30f, maximum = -3e30f;
    int32_t n = 0;
    void add(float x) {
        ++n;
        // The deviation is taken before the mean moves and multiplied by the one after it;
        // swapping the lines would spoil the sum. For 2 and 4: the first gives mean 2 and ss 0;
        // the second gives d = 2, mean 3 and ss = 1 * 2 = 2, so the standard deviation is the root
        // of 2 / 1.
        const double d = x - mean;
        mean += d / n;
        ss += (x - mean) * d;
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
    }
};

// The mean of the cells of the first `count` numbers given by `cell_of(m)` (1-based).
template <class CellOf>
double mean_of(const float* x, int count, CellOf cell_of) {
    double mean = 0.0;
    for (int m = 1; m <= count; ++m) mean += (x[cell_of(m) - 1] - mean) / m;
    return mean;
}

// "Variable:           Mean=         Std.Dv.=" and "Operators:        Parts: ..." lines.
void study_titles(ResultSheet& sheet, const char* title) {
    const RRStudy& s = rr_study();
    const RRCellArray& c = rr_cells();
    char text[kSheetTitleChars];
    sheet.set_title(1, title);
    clear_output_line();
    // The columns below count from 1 and fit the gaps in this text: Mean= ends in column 25 and
    // its number starts in 26, Std.Dv.= ends in 42 and its number starts in 43. A changed text
    // needs changed columns.
    line_text(1, "Variable:           Mean=         Std.Dv.=");
    line_text(11, variable_name(s.measure_variable).c_str());
    line_real(26, 7, float(c.grand_mean));
    line_real(43, 7, float(c.sd));
    line_copy(text, kSheetTitleChars);
    sheet.set_title(2, text, kSheetTitleChars);
    line_text(1, "Operators:        Parts:        Trials:     ");
    line_integer(12, 4, s.operators);
    line_integer(26, 4, s.parts);
    line_integer(41, 4, s.trials);
    line_copy(text, kSheetTitleChars);
    sheet.set_title(3, text, kSheetTitleChars);
}

// One pass of the descriptive statistics: 1 when the user left the sheet.
int16_t show_levels(int factor) {
    const RRStudy& s = rr_study();
    const RRCellArray& c = rr_cells();
    const int levels = factor == kOperatorFactor ? s.operators : s.parts;
    open_progress_bar(int32_t(s.operators) * s.parts * s.trials);
    const std::vector<LevelStatistics> stats =
        rr_level_statistics(c.measurement, factor, s.operators, s.parts, s.trials, c.grand_mean);
    finish_progress_bar();
    ResultSheet sheet(levels, 5, kLabelChars, kCellChars);
    study_titles(sheet, factor == kOperatorFactor ? "Descriptive Statistics by Operators"
                                                  : "Descriptive Statistics by Parts");
    sheet.set_label_heading("", factor == kOperatorFactor ? "Operator" : "Part");
    const char* headings[5] = {"Mean", "Deviatn", "Minimum", "Maximum", "Std.Dv."};
    for (int col = 1; col <= 5; ++col) sheet.set_heading(col, "", headings[col - 1]);
    for (int g = 1; g <= levels; ++g) {
        char label[8];
        if (!rr_code_label(factor, g, label)) {
            // Without a label the code stands one column in, with a blank before its five
            // characters, unlike in rr_code_text.
            std::memset(label, ' ', 8);
            std::memcpy(label + 1, integer_text(rr_codes().code[factor][g - 1], 5).data(), 5);
        }
        sheet.set_row_label(g, label, 8);
        const LevelStatistics& l = stats[size_t(g - 1)];
        const float row[5] = {l.mean, l.deviation, l.minimum, l.maximum, l.sd};
        for (int col = 1; col <= 5; ++col) sheet.value(g, col) = row[col - 1];
    }
    return sheet.show(kSheetNoGraph);
}

}  // namespace

// Relies on the cell order with parts fastest: an operator's cells form one block, while a part's
// lie `parts` apart. With 2 operators, 10 parts and 2 trials, operator 2 has cells 21 to 40 and
// part 3 has cells 3, 13, 23 and 33. x has to be filled throughout, as missing cells are not
// skipped.
std::vector<LevelStatistics> rr_level_statistics(const float* x, int factor, int operators, int parts,
                                                 int trials, double grand_mean) {
    const bool by_operator = factor == kOperatorFactor;
    const int levels = by_operator ? operators : parts;
    const int m_cells = by_operator ? parts * trials : operators * trials;
    std::vector<LevelStatistics> out;
    for (int g = 1; g <= levels; ++g) {
        Running r;
        for (int m = 1; m <= m_cells; ++m) {
            const int32_t cell = by_operator ? int32_t(g - 1) * m_cells + m : int32_t(m - 1) * parts + g;
            r.add(x[cell - 1]);
        }
        LevelStatistics l;
        l.mean = float(r.mean);
        l.deviation = float(r.mean - grand_mean);
        l.minimum = r.minimum;
        l.maximum = r.maximum;
        // One cell per level would leave a divisor of 0, so the standard deviation is missing.
        l.sd = m_cells > 1 ? float(std::sqrt(r.ss / (m_cells - 1))) : missing_real();
        out.push_back(l);
    }
    return out;
}

// Sums the squared deviations of the marginal means from m, scales them by the number of cells
// under a mean, and finds the interactions by subtraction. This holds for a balanced study, with m
// and sd (divisor N - 1) taken from the same cells. With 2 operators, 2 parts, 1 trial and cells
// 1, 2, 3, 6: total 14, operators 9, parts 4, and their interaction 14 - 9 - 4 = 1.
RRAnova rr_anova_table(const float* x, int O, int P, int T, double m, double sd) {
    RRAnova a;
    const int32_t n = int32_t(O) * P * T;
    auto cell = [P, T](int i, int t, int p) { return rr_cell_number(i, t, p, P, T); };
    auto squared = [m](double v) { return (v - m) * (v - m); };
    double so = 0, sp = 0, st = 0, sop = 0, sot = 0, spt = 0;
    for (int i = 1; i <= O; ++i) so += squared(mean_of(x, T * P, [&](int k) { return int32_t(i - 1) * T * P + k; }));
    for (int p = 1; p <= P; ++p) sp += squared(mean_of(x, O * T, [&](int k) { return int32_t(k - 1) * P + p; }));
    // A trial's cells are not evenly spaced, so k is split into operator and part: with P = 10, k
    // = 13 is operator 2, part 3.
    for (int t = 1; t <= T; ++t)
        st += squared(mean_of(x, O * P, [&](int k) { return cell((k - 1) / P + 1, t, (k - 1) % P + 1); }));
    for (int i = 1; i <= O; ++i)
        for (int p = 1; p <= P; ++p) sop += squared(mean_of(x, T, [&](int t) { return cell(i, t, p); }));
    for (int i = 1; i <= O; ++i)
        for (int t = 1; t <= T; ++t) sot += squared(mean_of(x, P, [&](int p) { return cell(i, t, p); }));
    for (int p = 1; p <= P; ++p)
        for (int t = 1; t <= T; ++t) spt += squared(mean_of(x, O, [&](int i) { return cell(i, t, p); }));
    // Turns the standard deviation back into the total sum of squares, so no further pass over x
    // is needed.
    const double total = sd * sd * (n - 1);
    a.ss[0] = double(T) * P * so;
    a.ss[1] = double(T) * O * sp;
    // With one trial the trial mean is the grand mean and the terms with trials are 0; the
    // operators by parts term then takes up the whole remainder.
    a.ss[2] = T > 1 ? double(P) * O * st : 0.0;
    // The interactions and the residual by subtraction: in the balanced study none can be
    // below 0, so that a value rounding alone takes there is 0 (and a real negative, which
    // cannot arise, would stand as NaN, not computable).
    a.ss[3] = settled_sum_of_squares(T * sop - a.ss[0] - a.ss[1], total);
    a.ss[4] = T > 1 ? settled_sum_of_squares(P * sot - a.ss[0] - a.ss[2], total) : 0.0;
    a.ss[5] = T > 1 ? settled_sum_of_squares(O * spt - a.ss[1] - a.ss[2], total) : 0.0;
    a.ss[6] = T > 1 ? settled_sum_of_squares(
                          total - (a.ss[0] + a.ss[1] + a.ss[2] + a.ss[3] + a.ss[4] + a.ss[5]), total)
                    : 0.0;
    // Index 7 is skipped: rr_anova draws its rule in that row.
    a.ss[8] = total;
    // The first seven add up to n - 1: for 2 x 10 x 2 cells, 1 + 9 + 1 + 9 + 1 + 9 + 9 = 39.
    const int32_t df[kAnovaRows] = {O - 1, P - 1, T - 1, (O - 1) * (P - 1), (O - 1) * (T - 1),
                                    (P - 1) * (T - 1), (O - 1) * (P - 1) * (T - 1), 0, n - 1};
    std::copy(df, df + kAnovaRows, a.df);
    return a;
}

void rr_descriptives() {
    // The parts follow when the operators' sheet returns 1; another result ends the statistics
    // here.
    if (show_levels(kOperatorFactor) != 1) return;
    show_levels(kPartFactor);
}

void rr_anova() {
    const RRStudy& s = rr_study();
    const RRCellArray& c = rr_cells();
    open_progress_bar(int32_t(s.operators) * s.parts * s.trials);
    const RRAnova a = rr_anova_table(c.measurement, s.operators, s.parts, s.trials, c.grand_mean, c.sd);
    finish_progress_bar();
    ResultSheet sheet(kAnovaRows, 4, kAnovaLabelChars, kCellChars);
    sheet.set_title(1, "Analysis of Variance");
    sheet.set_title(2, ("Variable: " + variable_name(s.measure_variable)).c_str());
    sheet.set_label_heading("", "Source of Variance");
    auto role = [](const char* head, int variable) {
        return std::string(head) + variable_name(variable) + ")";
    };
    // The order has to match the indices of ss and df in rr_anova_table, with the rule as entry 7.
    const std::string labels[kAnovaRows] = {
        role("Operators (variable: ", s.operator_variable), role("Parts     (variable: ", s.part_variable),
        s.trial_chosen == 1 ? role("Trials    (variable: ", s.trial_variable) : std::string("Trials"),
        "Operators by Parts", "Operators by Trials", "Parts by  Trials", "Operators by Parts by Trials",
        std::string(size_t(kAnovaLabelChars), char(box_char(kBoxHorizontal))), "Total"};
    const float empty = std::bit_cast<float>(kEmptyBits);
    const double total = a.ss[8];
    for (int r = 1; r <= kAnovaRows; ++r) {
        sheet.set_row_label(r, labels[r - 1].c_str());
        if (r == 8) {
            for (int col = 1; col <= 4; ++col) sheet.value(r, col) = missing_real();
            continue;
        }
        const double ss = a.ss[r - 1];
        const int32_t df = a.df[r - 1];
        // NaN marks a sum of squares that could not be computed; its percentage and mean square
        // are missing too, while df is still shown.
        const bool known = !std::isnan(ss);
        sheet.value(r, 1) = known ? float(ss) : missing_real();
        sheet.value(r, 2) = known ? float(100.0 * ss / total) : missing_real();
        sheet.value(r, 3) = float(df);
        // A term with no degrees of freedom, such as trials when there is one trial, gets the
        // empty marker instead of 0 divided by 0.
        sheet.value(r, 4) = !known ? missing_real() : df > 0 ? float(ss / df) : empty;
    }
    sheet.set_heading(1, "Sums of", "Square");
    sheet.set_heading(2, "Percent", "of Total");
    sheet.set_heading(3, "", "df");
    sheet.set_heading(4, "Mean", "Square");
    sheet.set_column_flag(3, -8);
    sheet.show(kSheetNoGraph | kSheetRules | kSheetFlagFormats);
}

}  // namespace process
