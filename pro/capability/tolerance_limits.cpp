// Normal and distribution-free tolerance limits of the capability sample.
#include "pro/capability/tolerance_limits.h"

#include <cmath>
#include <cstring>
#include <string>

#include "host/key_words.h"
#include "modlib/stats/chi_square.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/limited_value_field.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "pro/box_menu.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_settings.h"
#include "pro/capability/capability_texts.h"
#include "pro/line_text.h"
#include "pro/result_sheet.h"

namespace process {
namespace {

using namespace modlib;

// Computes limits that hold a given share of the population with a given confidence, either from
// the normal distribution or from the sample's extremes, and shows them in a sheet whose
// parameters can be changed. tolerance_limits loops: it builds the sheet, fill_rows computes and
// writes the results, and F1 opens a parameter box whose answer leads to a new sheet. Confidence
// and proportion live in the shared settings and outlast the call, while the number of cases and
// the choice of given parameter live in the run. The parameter fields lie directly over sheet
// cells, so the row constants must follow the sheet's layout.
constexpr int kRows = 13;
constexpr int kLabelChars = 25;
constexpr int kCellChars = 8;
constexpr int16_t kDegreesOfFour = 4;
constexpr int16_t kProportionGiven = 1;
constexpr int16_t kConfidenceGiven = 2;
// Where the sheet shows its rows 1, 9 and 10 (the cells the parameter boxes edit in place).
constexpr int kSizeRow = 10, kConfidenceRow = 18, kProportionRow = 19, kValueColumn = 49;
constexpr uint16_t kSheetOptions = kSheetCallerTexts | kSheetRules | kSheetNoGraph | kSheetFunctionKeys;

const char kNotAvailable[] = "  N/A   ";
const char kOneSidedRefused[] = " Too few cases for one-sided limits at this confidence.";

double z_of(double p) {
    int16_t fault = 0;
    double z = 0.0;
    inverse_normal(p, fault, z);
    return z;
}

// Carries the state from one sheet to the next within a single call. n is a copy, so a changed
// number of cases tries out another size without touching the sample.
struct ToleranceRun {
    int16_t kind = kNormalLimits;
    int32_t n = 0;
    int16_t mode = kProportionGiven;
    bool refused = false;  // the one-sided factor could not be formed
};

int key_hint(uint8_t show) { return draw_key_hint(show, " F1-Parameters "); }

// Number and text are set together, because the sheet is shown with the caller's texts.
void set_value(ResultSheet& sheet, int r, float value) {
    sheet.value(r, 1) = value;
    sheet.set_text(r, 1, real_text(value, kCellChars).c_str());
}

void set_percent(ResultSheet& sheet, int r, float fraction) {
    sheet.value(r, 1) = 100.0f * fraction;
    sheet.set_text(r, 1, (real_text(100.0f * fraction, 7) + "%").c_str());
}

// Computes as well as displays: in the distribution-free case it writes the derived confidence or
// proportion back into the shared settings.
void fill_rows(ResultSheet& sheet, ToleranceRun& run, SpecLimits limits) {
    CapabilitySettings& s = capability_settings();
    const CapabilitySample& sample = capability_sample();
    const char* labels[kRows] = {"Number of Cases", "Mean", "Sigma", "", "Lower Specification Limit",
                                 "Nominal Specification", "Upper Specification Limit", "",
                                 "Confidence Level", "% of Population Included", "",
                                 "Lower Interval Limit", "Upper Interval Limit"};
    // Each row starts as missing and N/A; the steps below overwrite just the rows that apply. A
    // one-sided type or a failed factor thus leaves its limits as N/A.
    for (int r = 1; r <= kRows; ++r) {
        sheet.set_row_label(r, labels[r - 1]);
        sheet.value(r, 1) = missing_real();
        sheet.set_text(r, 1, kNotAvailable);
    }
    for (int r : {4, 8, 11}) {
        set_rule_label(sheet, r, kLabelChars);
        sheet.value(r, 1) = rule_value();
    }
    const bool both = two_sided(s.type);
    // The distribution-free limits are the sample's own extremes, so they go with its real size.
    // Only the normal limits accept a changed N.
    const int32_t n = run.kind == kNormalLimits ? run.n : sample.n;
    sheet.value(1, 1) = float(n);
    sheet.set_text(1, 1, ("  " + integer_text(n, 6)).c_str());
    set_value(sheet, 2, s.centre);
    set_value(sheet, 3, s.sigma);
    if (has_lower_limit(s.type)) set_value(sheet, 5, limits.lsl);
    set_value(sheet, 6, s.nominal);
    if (has_upper_limit(s.type)) set_value(sheet, 7, limits.usl);
    float lower = missing_real(), upper = missing_real();
    run.refused = false;
    if (run.kind == kNormalLimits) {
        double k = 0.0;
        if (normal_tolerance_factor(both, n, s.confidence, s.proportion, k)) {
            lower = float(s.centre - k * s.sigma);
            upper = float(s.centre + k * s.sigma);
        } else {
            // A failed two-sided factor shows N/A without a message, since the message speaks of
            // one-sided limits.
            run.refused = !both;
        }
    } else {
        // With the limits fixed at the extremes, confidence and proportion determine each other:
        // the one entered last is kept and the other is computed from it.
        if (run.mode == kProportionGiven) s.confidence = distribution_free_confidence(both, n, s.proportion);
        else s.proportion = distribution_free_proportion(both, n, s.confidence);
        // Takes the first and last of the ascending values, so the sample must not be empty.
        lower = sample.sorted[0];
        upper = sample.sorted[sample.n - 1];
    }
    set_percent(sheet, 9, s.confidence);
    set_percent(sheet, 10, s.proportion);
    if (has_lower_limit(s.type) && !is_missing_real(lower)) set_value(sheet, 12, lower);
    if (has_upper_limit(s.type) && !is_missing_real(upper)) set_value(sheet, 13, upper);
}

// A field of the parameter box at the value column, lower < value <= upper: true when one
// was taken.
bool enter_parameter(int row, int width, bool real, float lower, float upper, float& real_value,
                     int16_t& whole_value) {
    // Fills either real_value or whole_value according to real; callers pass a dummy for the other
    // one.
    modlib::LimitedValueField f;
    f.row = row;
    f.column = kValueColumn;
    f.width = width;
    f.real = real;
    f.lower = lower;
    f.upper = upper;
    f.message_row = capability_message_row();
    f.message_column = 50;
    return modlib::enter_limited_value(f, real_value, whole_value) == 0;
}

// 100 gamma or 100 P, 10 < value <= 99.9, stored as a fraction.
bool enter_percent(int row, float& fraction) {
    // Shown and entered as a percentage but stored as a fraction: 0.95 appears as 95, and an entry
    // of 99 is stored as 0.99. The upper bound of 99.9 keeps the fraction below 1, where the
    // logarithms and quantiles stay finite.
    float percent = 100.0f * fraction;
    int16_t unused = 0;
    if (!enter_parameter(row, 7, true, 10.0f, 99.9f, percent, unused)) return false;
    fraction = percent / 100.0f;
    return true;
}

bool enter_size(int32_t& n) {
    float unused = 0.0f;
    int16_t size = int16_t(n);
    // The bounds accept 3 to 32000, which fits the 16-bit field and keeps n - 1 above zero in the
    // factor.
    if (!enter_parameter(kSizeRow, 5, false, 2.0f, 32000.0f, unused, size)) return false;
    n = size;
    return true;
}

// The parameter box's frame, its items and hint, and the rule on row 23 redrawn.
int parameter_choice(bool normal) {
    BoxMenu m;
    m.row = 1;
    m.column = 1;
    m.width = 35;
    // The box is one row lower without the N item, and the hint's row follows the number of items.
    m.height = normal ? 7 : 6;
    if (normal) {
        m.items = {"n - change N", "c - change Confidence level", "p - change Percent population"};
        m.codes = {1, 2, 3};
    } else {
        m.items = {"c - change Confidence level", "p - change Percent population"};
        m.codes = {1, 2};
    }
    m.hint = " Change parameter or <esc> ";
    m.hint_inside_row = m.row + int(m.items.size()) + 2;
    clear_cells(23, 1, 80);
    set_colour_frame();
    draw_horizontal_line(0xC4, 0xC4, 0xC4, 23, 12, 55);
    set_colour_normal();
    const int chosen = choose_in_box(m);
    // The same numbers for both boxes: 1 N, 2 confidence, 3 proportion.
    return normal || chosen == 0 ? chosen : chosen + 1;
}

void normal_tolerance_parameters(int32_t& n) {
    CapabilitySettings& s = capability_settings();
    switch (parameter_choice(true)) {
    case 1: enter_size(n); break;
    case 2: enter_percent(kConfidenceRow, s.confidence); break;
    case 3: enter_percent(kProportionRow, s.proportion); break;
    default: break;
    }
}

void distribution_free_parameters(int16_t& mode) {
    CapabilitySettings& s = capability_settings();
    switch (parameter_choice(false)) {
    case 2:
        // The mode changes only when a number was taken; after Esc the same parameter remains the
        // given one.
        if (enter_percent(kConfidenceRow, s.confidence)) mode = kConfidenceGiven;
        break;
    case 3:
        if (enter_percent(kProportionRow, s.proportion)) mode = kProportionGiven;
        break;
    default: break;
    }
}

}  // namespace

// Forms the k of the limits centre - k sigma and centre + k sigma. On false k is left unset and
// must not be used. The parameter two_sided hides the function of the same name here.
bool normal_tolerance_factor(bool two_sided, int32_t n, float confidence, float proportion,
                             double& k) {
    // Both formulas divide by n or n - 1, or use n - 1 as degrees of freedom, so one case isn't
    // enough.
    if (n < 2) return false;
    const double p = proportion, g = confidence;
    if (two_sided) {
        // The uncovered share is split between both tails: a proportion of 0.95 looks up 0.975,
        // which gives about 1.96.
        const double zp = z_of(1.0 - (1.0 - p) * 0.5);
        const double chi2 =
            modlib::chi_square_quantile(float(g), int16_t(std::min<int32_t>(n - 1, 32767)));
        if (!(chi2 > 0.0)) return false;
        k = zp * (1.0 + 1.0 / (2.0 * n)) * std::sqrt((n - 1) / chi2);
        return true;
    }
    const double zp = z_of(p), zg = z_of(g);
    const double a = 1.0 - zg * zg / (2.0 * (n - 1));
    // Fails when the confidence is too high for the number of cases. At 0.95 zg is about 1.645: n
    // = 2 gives 1 - 2.706/2 = -0.35 and is refused, while n = 3 gives 1 - 2.706/4 = 0.32 and
    // passes.
    if (!(a > 0.0)) return false;
    k = (zp + zg * std::sqrt(a / n + zp * zp / (2.0 * (n - 1)))) / a;
    return true;
}

float distribution_free_confidence(bool two_sided, int32_t n, float proportion) {
    const double p = proportion;
    if (two_sided) {
        // For n = 100 and a proportion of 0.95, x is 4 * 99.5 * 0.05 / 1.95 = 10.2. The tail
        // beyond it with 4 degrees of freedom is about 0.037, so the confidence is about 0.963.
        const double x = 4.0 * (n - 0.5) * (1.0 - p) / (1.0 + p);
        float tail = 0.0f;
        chi_square_p(float(x), kDegreesOfFour, tail);
        return 1.0f - tail;
    }
    // This is 1 - p^n, the chance that at least one of n cases falls outside the share p: 59 cases
    // at 0.95 give about 0.951.
    return float(1.0 - std::exp(n * std::log(p)));
}

// The inverse of distribution_free_confidence, branch by branch, so a change to one formula needs
// the matching change here.
float distribution_free_proportion(bool two_sided, int32_t n, float confidence) {
    const double g = confidence;
    if (two_sided) {
        const double chi2 = modlib::chi_square_quantile(float(1.0 - g), kDegreesOfFour);
        const double c = 4.0 * (n - 0.5) / chi2;
        // c stands for (1 + p) / (1 - p), and this solves it for p: c = 39 gives 1 - 2/40 = 0.95.
        return float(1.0 - 2.0 / (1.0 + c));
    }
    // Solves 1 - p^n = g for p: 59 cases at a confidence of 0.95 give about 0.950.
    return float(std::exp(std::log(1.0 - g) / n));
}

int tolerance_kind_menu(int16_t& kind) {
    BoxMenu m;
    m.row = 18;
    m.column = 5;
    m.width = 33;
    m.height = 4;
    m.items = {"n - Normal tolerance limits", "d - Distribution-free limits"};
    m.codes = {1, 2};
    m.hint = " Select option or <esc> ";
    const int chosen = choose_in_box(m);
    // After Esc kind keeps its old value, so the caller must look at the result first.
    if (chosen == 0) return 1;
    kind = int16_t(chosen);
    return 0;
}

void tolerance_limits(float lsl, float usl, int16_t kind) {
    ToleranceRun run;
    // Anything but the distribution-free kind is treated as normal, so fill_rows and the titles
    // have just two cases to tell apart.
    run.kind = kind == kDistributionFree ? kDistributionFree : kNormalLimits;
    run.n = capability_sample().n;
    for (;;) {
        show_capability_message(" Computing tolerance limits ... ");
        ResultSheet sheet(kRows, 1, kLabelChars, kCellChars);
        if (run.kind == kNormalLimits) {
            sheet.set_title(1, "Normal Tolerance Limits");
        } else {
            sheet.set_title(1, " Distribution-Free");
            sheet.set_title(2, " Tolerance Limits ");
        }
        sheet.set_heading(1, "", " Value  ");
        fill_rows(sheet, run, {lsl, usl});
        // The message waits for a key before the sheet appears; the sheet then still opens, with
        // N/A for the limits, so that F1 can change the parameters.
        if (run.refused) {
            beep_times(1);
            show_message_wait_key(int(sizeof kOneSidedRefused - 1), kOneSidedRefused);
        }
        for (;;) {
            // A result of 1 ends the whole run. Keys other than F1 show the same sheet again
            // without computing anew.
            if (sheet.show(kSheetOptions, key_hint) == 1) return;
            if (sheet.key() == host::kScanF1) break;
        }
        // The next pass builds a new sheet from the changed values; after Esc in the box it simply
        // computes the same results again.
        if (run.kind == kNormalLimits) normal_tolerance_parameters(run.n);
        else distribution_free_parameters(run.mode);
    }
}

}  // namespace process
