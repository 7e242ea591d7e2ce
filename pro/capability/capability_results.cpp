// The capability analysis's results screen: the sample's summary, the specification
// settings and the menu of results and plots.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "pro/capability/capability_descriptives.h"
#include "pro/capability/capability_header.h"
#include "pro/capability/capability_histogram.h"
#include "pro/capability/capability_indices.h"
#include "pro/capability/capability_procedure.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_settings.h"
#include "pro/capability/capability_texts.h"
#include "pro/capability/frequency_table.h"
#include "pro/capability/normal_plot.h"
#include "pro/capability/tolerance_limits.h"
#include "pro/letter_menu.h"
#include "pro/line_text.h"
#include "pro/module_state.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

// Runs the results screen as a loop: the menu yields an item, the item edits a setting or opens a
// result, and its return value tells whether the screen must be drawn again. Entry prepares the
// shared sample and settings first, since the drawing and the results read them. Setting items
// change the shared settings in place and repaint their own rows, while the class layout is kept
// in the screen's own state from one item to the next. Esc at the menu is the way out.
constexpr int kFrameRows = 24;
constexpr int kMenuRow = 8;
constexpr int kProgressRow = 23;
constexpr float kLargest = 3.0e20f;
// The lower bound for delta and sigma, which keeps entered values above zero; sigma is a divisor
// in the indices.
constexpr float kSmallest = 3.0e-20f;

// Each value is the item's place in the menu counted from 1, so its row is kMenuRow + value - 1:
// the histogram, 14, stands on row 21. The gaps 6, 7 and 13 are the rows of separators and
// headings.
enum Item : uint8_t {
    kType = 1, kSpecifications = 2, kMean = 3, kSigma = 4, kLimits = 5,
    kDescriptives = 8, kFrequencies = 9, kIndices = 10, kBeyond = 11, kTolerance = 12,
    kHistogram = 14, kNormalPlot = 15,
};
// One letter for each menu row, with blanks where no item stands. It must stay in step with kCodes
// and the menu's texts, as all three are matched by position.
const char kLetters[] = "tsmgl  efcbo hn";
const uint8_t kCodes[15] = {kType, kSpecifications, kMean, kSigma, kLimits, 0, 0, kDescriptives,
                            kFrequencies, kIndices, kBeyond, kTolerance, 0, kHistogram, kNormalPlot};
const char kOutOfOrder[] = " Limits out of order; previous specifications kept.";
const char kEnterLimits[] = " Limits out of order for this type; enter them in order.";

struct ResultsScreen {
    LetterMenu menu;
    // Carries a key from the menu's key reading to the next run of the menu.
    PendingKey pending;
    // Set on entry and handed to the options of both the frequency table and the histogram.
    ClassLayout layout;
    bool printed = false;
};

void build_menu(ResultsScreen& screen) {
    screen.menu.build(kMenuRow, 1, 6,
                      {"t - Type:", "s - Specifications:", "m - Mean:", "g - siGma:", "l - sigma Limits:",
                       "", "", "e - dEscriptive statistics",
                       "f - Frequency distribution & tests of Normality",
                       "c - process Capability indices",
                       "b - number Beyond specs (estimated & observed)",
                       "o - tOlerance limits (normal & distribution free)", "",
                       "h - Histogram (summary of process capability)", "n - Normal probability plot"},
                      std::vector<uint8_t>(kCodes, kCodes + 15));
}

// Turns the N-1 deviation into the N one through sqrt((n - 1) / n): an sd of 4 from 16 values
// becomes about 3.87.
float sigma_n(const CapabilitySample& s) {
    return float(s.sd * std::sqrt(double(s.n - 1)) / std::sqrt(double(s.n)));
}

// On every entry: the sort, the silent statistics, the class layout and the settings from
// the sample.
void enter_screen(ResultsScreen& screen) {
    session_block().progress_rows_requested = kProgressRow;
    CapabilitySample& s = capability_sample();
    show_capability_message(" Sorting data ... ");
    // The case numbers move with their values, so each value still points to its case. The sort
    // comes before the descriptive statistics because the median and quartiles need ascending
    // values.
    heap_sort_with_tags(s.values, s.case_numbers, s.n);
    show_capability_message(" Computing descriptive stats ... ");
    capability_descriptives(true);
    ClassLayout& l = screen.layout;
    l.lower = float(s.minimum);
    l.upper = float(s.maximum);
    float step = 1.0f;
    scale_axis(l.lower, l.upper, step, 20, 16);
    // Rounding to the nearest whole number absorbs the small error of the float division; plain
    // truncation could lose a class. An axis from 10 to 30 in steps of 2 gives 10 classes.
    l.classes = int16_t(std::lround((l.upper - l.lower) / step));
    CapabilitySettings& c = capability_settings();
    // Each entry replaces the centre, sigma and limits by values from the sample, so earlier edits
    // of them are lost; the type and the width are not touched. A mean of 50 and an sd of 2 give
    // limits 48 and 52 around a nominal of 50.
    c.centre = float(s.mean);
    c.sigma = float(s.sd);
    c.lsl = float(s.mean - s.sd);
    c.nominal = float(s.mean);
    c.usl = float(s.mean + s.sd);
    c.delta = float(s.sd);
}

void show_label(int row, int column, const char* text) {
    set_colour_normal();
    write_text_at(row, column, int(std::strlen(text)), text);
}

void show_type_row() {
    const char* text = specification_type_text(capability_settings().type);
    // Cleared first, or a shorter text would leave the end of a longer one standing.
    clear_cells(8, 17, 60);
    show_field_text(8, 17, int(std::strlen(text)), text);
}

void show_specification_row() {
    const CapabilitySettings& c = capability_settings();
    clear_cells(9, 27, 53);
    switch (c.type) {
    // For this type the limits are derived from the nominal and delta, not taken from lsl and usl:
    // 10 and 0.5 show as 9.5 and 10.5.
    case kNominalDelta:
        show_real(9, 27, 8, c.nominal);
        show_field_text(9, 35, 1, "\xF1");
        show_real(9, 37, 8, c.delta);
        show_field_text(9, 45, 5, "(LSL=");
        show_real(9, 50, 7, c.nominal - c.delta);
        show_field_text(9, 57, 5, ",USL=");
        show_real(9, 62, 7, c.nominal + c.delta);
        show_field_text(9, 69, 1, ")");
        break;
    case kLowerNominalUpper:
    case kLowerNominal:
        show_field_text(9, 27, 6, "Lower=");
        show_real(9, 33, 8, c.lsl);
        show_field_text(9, 44, 8, "Nominal=");
        show_real(9, 52, 8, c.nominal);
        // Both types share the first two fields, and the one without an upper limit stops here.
        if (c.type == kLowerNominal) break;
        show_field_text(9, 63, 6, "Upper=");
        show_real(9, 69, 8, c.usl);
        break;
    default:
        show_field_text(9, 27, 8, "Nominal=");
        show_real(9, 35, 8, c.nominal);
        show_field_text(9, 46, 6, "Upper=");
        show_real(9, 52, 8, c.usl);
        break;
    }
}

void show_limits_row() {
    clear_cells(12, 25, 40);
    // Five characters for the number and seven for the text fill the field of 12.
    show_field_text(12, 25, 12, (fixed_text(capability_settings().width, 5, 2) + "* Sigma").c_str());
}

void show_setting_rows() {
    const CapabilitySettings& c = capability_settings();
    show_type_row();
    show_specification_row();
    clear_cells(10, 17, 20);
    // This is the centre the results use, which the user may change; the mean on row 5 stays that
    // of the sample.
    show_real(10, 17, 8, c.centre);
    clear_cells(11, 18, 20);
    show_real(11, 18, 8, c.sigma);
    show_limits_row();
}

void draw_screen(ResultsScreen& screen) {
    const CapabilitySample& s = capability_sample();
    clear_screen_and_windows();
    draw_capability_frame(kFrameRows, 7, "Process Capability Analysis");
    draw_frame_separator(6);
    draw_frame_separator(13);
    show_label(4, 7, "Variable: ");
    const std::string name = variable_name(s.variable);
    show_field_text(4, 17, int(name.size()), name.c_str());
    show_label(4, 28, "Number of cases: ");
    show_field_text(4, 45, 6, integer_text(s.n, 6).c_str());
    show_label(5, 11, "Mean: ");
    show_real(5, 17, 8, float(s.mean));
    show_label(5, 28, "Sigma (N-1): ");
    show_real(5, 41, 8, float(s.sd));
    show_label(5, 53, "Sigma (N): ");
    show_real(5, 64, 8, sigma_n(s));
    show_label(7, 33, "SPECIFICATIONS:");
    show_label(14, 33, "RESULTS:");
    show_label(20, 33, "PLOTS:");
    // A separate empty key is used for drawing, so a key waiting in screen.pending is left for the
    // main loop.
    PendingKey none;
    screen.menu.run(none);
    show_setting_rows();
    // The header is printed at the first drawing only, not each time a result returns here.
    if (!screen.printed) {
        screen.printed = true;
        print_capability_header();
    }
}

// Only the chosen item's hot letter stays marked while a box is open.
void redraw_option_letters(uint8_t chosen) {
    set_colour_normal();
    for (int k = 0; k < 15; ++k)
        if (kCodes[k] != 0 && kCodes[k] != chosen) write_text_at(kMenuRow + k, 6, 1, kLetters + k);
}

// s: the limits of the type edited in place; an Esc that would leave them out of order
// brings back the ones it began with (said). True when the limits end in order.
bool edit_specifications() {
    CapabilitySettings& c = capability_settings();
    // The fields below write straight into the settings, so the old values must be copied before
    // the first one opens.
    const CapabilitySettings kept = c;
    bool done = false;
    switch (c.type) {
    case kNominalDelta:
        clear_cells(9, 27, 53);
        // A nonzero return ends the editing, but fields already entered keep their new values
        // until the check below.
        if (capability_option_value(9, 27, 8, c.nominal, -kLargest, kLargest) != 0) break;
        show_field_text(9, 35, 1, "\xF1");
        done = capability_option_value(9, 37, 8, c.delta, kSmallest, kLargest) == 0;
        break;
    case kLowerNominalUpper:
        if (capability_option_value(9, 33, 8, c.lsl, -kLargest, kLargest) != 0) break;
        // Each value entered becomes the lowest allowed for the next, which keeps the limits in
        // order: after an LSL of 4 the nominal cannot be set below 4.
        if (capability_option_value(9, 52, 8, c.nominal, c.lsl, kLargest) != 0) break;
        done = capability_option_value(9, 69, 8, c.usl, c.nominal, kLargest) == 0;
        break;
    case kLowerNominal:
        if (capability_option_value(9, 33, 8, c.lsl, -kLargest, kLargest) != 0) break;
        done = capability_option_value(9, 52, 8, c.nominal, c.lsl, kLargest) == 0;
        break;
    default:
        if (capability_option_value(9, 35, 8, c.nominal, -kLargest, kLargest) != 0) break;
        done = capability_option_value(9, 52, 8, c.usl, c.nominal, kLargest) == 0;
        break;
    }
    // Leaving early is accepted if the limits still fit together. With 5, 10 and 15, changing the
    // LSL to 12 and then leaving puts it above the nominal, so all the old values return.
    if (!done && !specifications_valid(c)) {
        c.lsl = kept.lsl;
        c.nominal = kept.nominal;
        c.usl = kept.usl;
        c.delta = kept.delta;
        beep_times(1);
        show_message_wait_key(int(sizeof kOutOfOrder - 1), kOutOfOrder);
    }
    show_specification_row();
    // Checked again because the restored limits may themselves be out of order when the type has
    // just changed; next_type relies on this to go back to the old type.
    return specifications_valid(c);
}

// t: the next type. Its limits are those last set for it, which need not fit the limits
// set since under another type (a nominal moved beyond them): then they are entered now, in
// order, or the type and its limits stay as they were.
void next_type() {
    CapabilitySettings& c = capability_settings();
    const CapabilitySettings kept = c;
    // Cycles through 1, 2, 3, 4 and back to 1.
    c.type = int16_t(c.type % 4 + 1);
    show_type_row();
    show_specification_row();
    if (specifications_valid(c)) return;
    beep_times(1);
    show_message_wait_key(int(sizeof kEnterLimits - 1), kEnterLimits);
    if (edit_specifications()) return;
    // Restores the type along with the limits; edit_specifications puts back only the limits.
    c = kept;
    show_type_row();
    show_specification_row();
}

void edit_limits_width() {
    clear_cells(12, 25, 40);
    show_label(12, 25, "Sigma * ");
    // The lower bound of 0.5 keeps the width above zero, as the indices divide by it.
    capability_option_value(12, 33, 8, capability_settings().width, 0.5f, 15.0f);
    show_limits_row();
}

// One item; true when the whole screen is to be drawn again.
bool run_item(ResultsScreen& screen, uint8_t item) {
    CapabilitySettings& c = capability_settings();
    // Taken anew for each item, so a result uses the latest edits.
    const SpecLimits limits = limits_in_use(c);
    switch (item) {
    case kType:
        next_type();
        return false;
    case kSpecifications:
        edit_specifications();
        return false;
    case kMean:
        capability_option_value(10, 17, 8, c.centre, -kLargest, kLargest);
        return false;
    case kSigma:
        capability_option_value(11, 18, 8, c.sigma, kSmallest, kLargest);
        return false;
    case kLimits:
        edit_limits_width();
        return false;
    case kDescriptives:
        capability_descriptives(false);
        return true;
    case kFrequencies:
        redraw_option_letters(item);
        // A nonzero return means no table was asked for, and the present screen stays.
        if (frequency_table_options(15, screen.layout, -kLargest, kLargest) != 0) return false;
        normality_tests(screen.layout, kItemFrequency);
        return true;
    case kIndices:
        capability_indices(limits.lsl, limits.usl);
        return true;
    case kBeyond:
        beyond_specs(limits.lsl, limits.usl);
        return true;
    case kTolerance: {
        redraw_option_letters(item);
        int16_t kind = kNormalLimits;
        if (tolerance_kind_menu(kind) != 0) return false;
        tolerance_limits(limits.lsl, limits.usl, kind);
        return true;
    }
    case kHistogram:
        redraw_option_letters(item);
        if (frequency_table_options(19, screen.layout, -kLargest, kLargest) != 0) return false;
        // Must come before the histogram, which draws the frequency table last built.
        normality_tests(screen.layout, kItemHistogram);
        capability_histogram(limits.lsl, limits.usl, screen.layout.classes);
        return true;
    case kNormalPlot:
        capability_normal_plot();
        return true;
    default:
        return false;
    }
}

}  // namespace

int capability_results() {
    reset_window_depth();
    ResultsScreen screen;
    build_menu(screen);
    // Has to precede the first drawing, which shows the statistics and settings made here.
    enter_screen(screen);
    screen.menu.set_current(kType);
    bool redraw = true;
    for (;;) {
        if (redraw) draw_screen(screen);
        redraw = false;
        int item = screen.menu.run(screen.pending);
        // Zero means that no item was picked yet, so a key is read. Esc leaves, a pending key goes
        // back to the menu, and any other outcome runs the current item.
        if (item == 0) {
            show_capability_message(" Select output or <Esc> ");
            const MenuKey key = read_menu_key(kMenuRow, screen.pending);
            if (key == MenuKey::kEscape) return 1;
            if (key == MenuKey::kPending) continue;
            show_capability_message(" Computing ... ");
            item = screen.menu.current();
        }
        redraw = run_item(screen, uint8_t(item));
    }
}

}  // namespace process
