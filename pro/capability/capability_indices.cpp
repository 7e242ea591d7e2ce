// Capability indices and the counts beyond the specifications.
#include "pro/capability/capability_indices.h"

#include <cmath>
#include <cstring>
#include <string>

#include "modlib/core/output/report_text.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/normal_tail.h"
#include "modlib/stats/result_markers.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_texts.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/result_sheet.h"

namespace process {
namespace {

using namespace modlib;

// Works out how well a process fits its specification limits and shows the figures on two sheets.
// The calculations take settings, limits and values as arguments and leave the screen alone. The
// sheet functions fetch the shared settings and sample, call the calculation, fill the rows and
// end through the same closing step. Both sheets read the sample's 4-byte sorted values, so these
// must be filled before a sheet is asked for.
constexpr int kIndexRows = 11;
constexpr int kIndexLabelChars = 30;
constexpr int kCellChars = 8;

// Where the sheet ends other than by its leave result, one key before the screen returns.
void finish_sheet(int16_t result) {
    // Result 1 returns at once; any other result waits for a key, so the screen is not replaced
    // unseen.
    if (result == 1) return;
    uint8_t key = 0;
    get_key(key);
}

// "k       *Sigma=" and k sigma + m, as the indices' title lines show a sigma limit.
std::string sigma_limit_line(float k, const CapabilitySettings& s) {
    // The output line is shared, so it is cleared before use. The text goes in first because its
    // leading blanks cover the columns where k is then written. With k = -3, sigma 2 and centre 10
    // the limit shown is 4.
    clear_output_line();
    line_text(1, "       *Sigma=");
    line_real(1, 6, k);
    line_real(15, 7, k * s.sigma + s.centre);
    char text[kSheetTitleChars];
    line_copy(text, kSheetTitleChars);
    return std::string(text, kSheetTitleChars);
}

}  // namespace

CapabilityIndices compute_capability_indices(const CapabilitySettings& s, SpecLimits limits,
                                             const float* values, int32_t n) {
    // Every index starts as missing, so each branch below sets only those its type of limits
    // defines.
    const float none = missing_real();
    CapabilityIndices r{none, none, none, none, none, none, none};
    const double m = s.centre, sigma = s.sigma, half = s.width / 2.0;
    const double lsl = limits.lsl, usl = limits.usl;
    if (two_sided(s.type)) {
        const double cp = (usl - lsl) / (s.width * sigma);
        const double zu = (usl - m) / sigma, zl = (m - lsl) / sigma;
        double q = 0.0;
        // A running mean of the squared distances from the nominal, not from the centre. Distances
        // 1 and 3 give q = 1, then 1 + (9 - 1) / 2 = 5. The next step turns it into a sum over n -
        // 1, here 10, so n must be at least 2.
        for (int32_t i = 1; i <= n; ++i) {
            const double d = double(s.nominal) - values[i - 1];
            q += (d * d - q) / i;
        }
        const double target_sigma = std::sqrt(n * q / (n - 1));
        r.cp = float(cp);
        r.cr = float(1.0 / cp);
        r.zu = float(zu);
        // The nearer limit decides. With limits 4 and 16, centre 11, sigma 1 and width 6, CP is 2,
        // zu is 5 and zl is 7, so CPK is 5 / 3 = 1.67.
        r.cpk = float((zl < zu ? zl : zu) / half);
        // The sign is turned so that ZL is negative while the centre lies above the lower limit.
        r.zl = float(-zl);
        // K keeps its sign: a centre of 11 against a nominal of 10, with limits 4 and 16, gives 1
        // / 6, and a centre below the nominal gives a negative value.
        r.k = float((m - s.nominal) / ((usl - lsl) * 0.5));
        r.cpm = float((usl - lsl) / (s.width * target_sigma));
    } else if (s.type == kLowerNominal) {
        const double zl = (m - lsl) / sigma;
        r.cpk = float(zl / half);
        r.zl = float(-zl);
    } else {
        // Only the upper limit counts here, so CPK rests on one distance and ZL stays missing.
        const double zu = (usl - m) / sigma;
        r.zu = float(zu);
        r.cpk = float(zu / half);
    }
    return r;
}

BeyondCounts count_beyond_specs(const CapabilitySettings& s, SpecLimits limits, const float* values,
                                int32_t n) {
    BeyondCounts c;
    const bool lower = has_lower_limit(s.type), upper = has_upper_limit(s.type);
    for (int32_t i = 0; i < n; ++i) {
        // A value equal to a limit counts as within it.
        if (upper && values[i] > limits.usl) c.observed_above += 1.0f;
        if (lower && values[i] < limits.lsl) c.observed_below += 1.0f;
    }
    float tail = 0.0f;
    if (upper) {
        // The tail area beyond the limit times n is the expected count: 200 values with the USL
        // two sigma above the centre give about 4.55. A side without a limit keeps its zero.
        normal_tail_p((limits.usl - s.centre) / s.sigma, 1, tail);
        c.expected_above = float(n) * tail;
    }
    if (lower) {
        normal_tail_p((limits.lsl - s.centre) / s.sigma, 0, tail);
        c.expected_below = float(n) * tail;
    }
    return c;
}

void capability_indices(float lsl, float usl) {
    show_capability_message(" Computing capability indices... ");
    const CapabilitySettings& s = capability_settings();
    const CapabilitySample& sample = capability_sample();
    const CapabilityIndices x = compute_capability_indices(s, {lsl, usl}, sample.sorted, sample.n);
    ResultSheet sheet(kIndexRows, 1, kIndexLabelChars, kCellChars);
    const char* labels[kIndexRows] = {"Lower Specification Limit", "Nominal Specification",
                                      "Upper Specification Limit", "",
                                      "CP  (potential capability)", "CR  (capability ratio)",
                                      "CPK (demonstrated excellence)", "ZL  (lower specification z)",
                                      "ZU  (upper specification z)", "K   (non-centering correction)",
                                      "CPM (potential capability II)"};
    const float none = missing_real();
    // The cells follow the order of the labels, and the fourth row is the rule between
    // specifications and indices. A limit the type does not use is shown as missing.
    const float cells[kIndexRows] = {has_lower_limit(s.type) ? lsl : none, s.nominal,
                                     has_upper_limit(s.type) ? usl : none, rule_value(),
                                     x.cp, x.cr, x.cpk, x.zl, x.zu, x.k, x.cpm};
    for (int r = 1; r <= kIndexRows; ++r) {
        sheet.set_row_label(r, labels[r - 1]);
        sheet.value(r, 1) = cells[r - 1];
    }
    set_rule_label(sheet, 4, kIndexLabelChars);
    sheet.set_title(1, ("Variable: " + variable_name(sample.variable)).c_str());
    const float half = s.width / 2.0f;
    // With only an upper limit, the single sigma line is the upper one; otherwise the lower comes
    // first and two-sided types add the upper below it.
    sheet.set_title(2, sigma_limit_line(s.type == kNominalUpper ? half : -half, s).c_str(), kSheetTitleChars);
    if (two_sided(s.type)) sheet.set_title(3, sigma_limit_line(half, s).c_str(), kSheetTitleChars);
    sheet.set_label_heading("", "Capability Index");
    finish_sheet(sheet.show(kSheetNoGraph | kSheetRules));
}

void beyond_specs(float lsl, float usl) {
    show_capability_message(" Searching for outliers ... ");
    const CapabilitySettings& s = capability_settings();
    const CapabilitySample& sample = capability_sample();
    const BeyondCounts c = count_beyond_specs(s, {lsl, usl}, sample.sorted, sample.n);
    ResultSheet sheet(4, 4, 10, kCellChars);
    sheet.set_row_label(1, "Above USL:");
    sheet.set_row_label(2, "Below LSL:");
    set_rule_label(sheet, 3, 10);
    sheet.set_row_label(4, "Total");
    // The zero in third place only keeps the arrays in step with the rows; the loop puts the rule
    // there instead.
    const float observed[4] = {c.observed_above, c.observed_below, 0.0f,
                               c.observed_above + c.observed_below};
    const float expected[4] = {c.expected_above, c.expected_below, 0.0f,
                               c.expected_above + c.expected_below};
    const float n = float(sample.n);
    for (int r = 1; r <= 4; ++r) {
        if (r == 3) {
            for (int col = 1; col <= 4; ++col) sheet.value(r, col) = rule_value();
            continue;
        }
        sheet.value(r, 1) = observed[r - 1];
        sheet.value(r, 2) = observed[r - 1] * 100.0f / n;
        sheet.value(r, 3) = expected[r - 1];
        sheet.value(r, 4) = expected[r - 1] * 100.0f / n;
    }
    sheet.set_heading(1, "", "Observed");
    sheet.set_heading(2, "Percent ", "Observed");
    sheet.set_heading(3, "", "Expected");
    sheet.set_heading(4, "Percent ", "Expected");
    sheet.set_column_flag(1, -kCellChars);
    sheet.set_title(1, ("Variable: " + variable_name(sample.variable)).c_str());
    sheet.set_title(2, specification_line(s, {lsl, usl}).c_str(), kSheetTitleChars);
    finish_sheet(sheet.show(kSheetNoGraph | kSheetRules | kSheetFlagFormats));
}

}  // namespace process
