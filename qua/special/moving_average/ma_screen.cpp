// The moving-average procedure's specifications screen: its displays, its menu and its
// outputs.
#include "qua/special/moving_average/ma_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_reports.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_notes.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"
#include "qua/special/moving_average/ma_options.h"
#include "qua/special/moving_average/ma_plot.h"
#include "qua/special/moving_average/ma_table.h"

namespace qua {
namespace {

// Runs one interactive screen whose state sits in a single static MaScreen, while the edited
// parameters live in the shared chart options. The entry function prepares the menu and hands
// spec::run_screen a set of callbacks; a chosen code reaches dispatch, which edits an option or
// computes the shared table and outputs it. An edit raises a redraw flag, and draw_fields repaints
// the flagged fields and lowers their flags. The smoothing mode can change during the run, so the
// outputs take their kind from chart_drawn. That mode is borrowed from the options and put back at
// the end.
constexpr int kMessageRow = 19;
constexpr int kFirstMenuRow = 8;
constexpr int kMenuColumn = 6;
constexpr int kItems = 10;
constexpr int16_t kPlotItem = 9;
constexpr int16_t kSummaryItem = 10;
constexpr uint8_t kCodes[kItems] = {1, 2, 3, 4, 5, 6, 0, 0, 9, 10};

// One redraw flag per option field (c, s, then u/a, l/b, w/e, m/v by the chart kind).
enum Field : int { kCentre, kSigma, kThird, kFourth, kFifth, kSixth, kFields };

// `menu` keeps a raw pointer into `descriptor`, so both live together in the static object and the
// pointer is taken afresh whenever the vector is replaced.
struct MaScreen {
    int16_t kind = kCusumChart;
    int16_t smoothing_on_entry = kSmoothingNone;
    bool flagged[kFields] = {};
    std::vector<uint8_t> descriptor;
    modlib::MenuState menu;
};

MaScreen& screen() {
    static MaScreen s;
    return s;
}

bool cusum() { return screen().kind == kCusumChart; }

// One letter for each of the ten menu lines, blank for the empty ones, so the string is indexed
// like kCodes. The letters must agree with the item texts in build_menu.
const char* hot_letters() { return cusum() ? "csabev  pd" : "csulwm  pd"; }

void build_menu() {
    MaScreen& s = screen();
    std::vector<std::string> items = {"c - Center line:", "s - Sigma:"};
    if (cusum()) {
        items.insert(items.end(),
                     {"a - Alpha (type I) error prob. (false alarm probability):",
                      "b - Beta (type II) error prob. (false acceptance probability):",
                      "e - dEtect shift greater than:", "v - V mask:"});
    } else {
        items.insert(items.end(), {"u - UCL:", "l - LCL:", "w - Warning lines:",
                                   "m - type of Moving average:"});
    }
    items.insert(items.end(), {"", "", "p - Plot current chart",
                               "d - display Descriptive stats (chart summary)"});
    // The assignment may move the vector's storage, so data() is read only after it.
    s.descriptor = modlib::make_menu_descriptor(kFirstMenuRow, 1, {kMenuColumn}, {kItems}, items);
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = kCodes;
    s.menu.grid_rows = kItems;
    s.menu.grid_columns = 1;
}

// Turns the sigma of the sample means back into the sigma of single values: with an average size
// of 4 and a sigma of the means of 0.5 the result is 2 * 0.5 = 1. A negative size counts as 0,
// which keeps the root defined.
float process_sigma() {
    const ChartOptions& o = chart_options();
    return std::sqrt(std::max(0.0f, o.average_n)) * o.sigma_of_means;
}

const char* sigma_basis() {
    const ChartOptions& o = chart_options();
    if (o.individuals == kIndividuals) return " (estimated from moving ranges) ";
    if (o.average_n <= 1.0f) return " (estimated from Std.Dv)";
    if (o.average_n <= 70.0f) return " (estimated from average Std.Dv)";
    return " (estimated from average variance)";
}

void full_display() {
    ChartOptions& o = chart_options();
    modlib::reset_window_depth();
    modlib::clear_screen_and_windows();
    // Clearing the screen wiped the field values too, so every field must be drawn again by
    // draw_fields.
    for (bool& f : screen().flagged) f = true;
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 20, 1);
    for (int row : {3, 6, 14}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::set_colour_normal();
    static const char kCusumTitle[] = "Cumulative Sum (CUSUM) Chart";
    if (cusum()) show_screen_heading(6, kCusumTitle, int(sizeof kCusumTitle - 1));
    show_sample_summary(28, true, 42);
    modlib::write_at(5, 11, "Mean: ");
    modlib::write_field_real(5, 17, o.process_mean, 8);
    modlib::write_at(5, 30, "Sigma: ");
    modlib::write_field_real(5, 37, process_sigma(), 8);
    // A standard sigma that is not above 0 is replaced by the sigma from the data. This writes to
    // the shared options, not just to the screen.
    if (!(o.sigma_standard > 0)) o.sigma_standard = process_sigma();
    modlib::write_at(5, 45, sigma_basis());
    if (cusum()) {
        modlib::write_at(7, 10, "SPECIFICATIONS FOR ");
        modlib::write_at(7, 29, "CUSUM CHART");
    }
    modlib::write_at(15, 10, "GENERAL OUTPUT OPTIONS");
    show_chart_notes(16, 53, kSChart);
}

// The type field with the titles that name the chart.
void type_display() {
    const ChartOptions& o = chart_options();
    const bool ewma = o.smoothing_mode == kSmoothingEwma;
    // The two texts differ in length, so the whole field is blanked before either is written;
    // otherwise the tail of the EWMA text would stay behind the shorter one. The chart titles
    // below are cleared for the same reason.
    modlib::clear_cells(13, 36, 44);
    if (ewma) {
        modlib::write_at(13, 36, "exp. smoothed average; lambda=");
        modlib::set_colour_field();
        modlib::show_real_fixed(13, 66, o.ewma_lambda, 6, 4);
        modlib::set_colour_normal();
    } else {
        modlib::write_field_integer(13, 36, o.moving_average_span, 2);
        modlib::write_at(13, 39, "point moving average ");
    }
    modlib::clear_cells(7, 29, 30);
    modlib::write_at(7, 10, "SPECIFICATIONS FOR ");
    modlib::write_at(7, 29, ewma ? "EWMA CHART" : "MOVING AVERAGE CHART");
    modlib::clear_cells(2, 6, 50);
    const char* title = ewma ? "Exponentially Weighted Moving Average Chart" : "Moving Aaverage(MA) Chart";
    show_screen_heading(6, title, int(std::strlen(title)));
}

void draw_cusum_field(Field f) {
    const ChartOptions& o = chart_options();
    switch (f) {
    case kThird:
        modlib::clear_cells(10, 65, 14);
        modlib::write_field_real(10, 65, o.cusum_alpha, 6);
        break;
    case kFourth:
        modlib::clear_cells(11, 70, 9);
        modlib::write_field_real(11, 70, o.cusum_beta, 6);
        break;
    case kFifth: spec::show_sigma_multiple(12, 38, o.cusum_shift); break;
    case kSixth:
        modlib::clear_cells(13, 19, 60);
        // Sample 0 stands for automatic placement, which place_vmask resolves by its search;
        // another value is shown as the sample number itself.
        if (o.vmask_sample == 0) {
            modlib::write_field_text(13, 19,
                                     "at first out-of-control sample (if any) or last sample");
        } else {
            modlib::write_field_text(13, 19, "place V-mask at point (sample) no.: ");
            modlib::write_field_integer(13, 55, o.vmask_sample, 4);
        }
        break;
    default: break;
    }
}

void draw_average_field(Field f) {
    const ChartOptions& o = chart_options();
    switch (f) {
    case kThird: spec::show_sigma_multiple(10, 16, o.ucl_multiple_1); break;
    case kFourth: spec::show_sigma_multiple(11, 16, o.lcl_multiple_1); break;
    case kFifth:
        spec::show_warning_lines(12, 40, o.warning_lines_1 != 1);
        break;
    case kSixth: type_display(); break;
    default: break;
    }
}

void draw_field(Field f) {
    const ChartOptions& o = chart_options();
    switch (f) {
    case kCentre:
        // Twenty cells are cleared because the words are wider than the eight places of a number,
        // and either may replace the other.
        modlib::clear_cells(8, 24, 20);
        if (o.centre_source_1 == kFromData) modlib::write_field_text(8, 24, "Process Mean");
        else modlib::write_field_real(8, 24, o.centre_standard_1, 8);
        break;
    case kSigma:
        modlib::clear_cells(9, 18, 20);
        if (o.sigma_source == kFromData) modlib::write_field_text(9, 18, "Computed from Data");
        else modlib::write_field_real(9, 18, o.sigma_standard, 8);
        break;
    default:
        if (cusum()) draw_cusum_field(f);
        else draw_average_field(f);
        break;
    }
}

// Draws only what is flagged and lowers the flag afterwards, so a second call without an edit
// between writes nothing.
void draw_fields() {
    for (int f = 0; f < kFields; ++f)
        if (screen().flagged[f]) {
            draw_field(Field(f));
            screen().flagged[f] = false;
        }
}

uint8_t fold_key(uint8_t key) {
    uint8_t lower = 0;
    modlib::lower_case_char(key, lower);
    return lower;
}

void flag(Field f) { screen().flagged[f] = true; }

// The hot letters of the items but the chosen one in the normal colour.
void redraw_moving_average_options(int16_t chosen) {
    modlib::set_colour_normal();
    for (int k = 1; k <= kItems; ++k)
        if (kCodes[k - 1] != 0 && kCodes[k - 1] != chosen)
            modlib::write_char_at(kFirstMenuRow + k - 1, kMenuColumn, uint8_t(hot_letters()[k - 1]));
}

// Codes outside 1 to 6, such as the 0 of an empty line, change nothing. The flag is raised whether
// or not the edit alters the value, which costs one redraw at most.
spec::After option(int16_t code) {
    if (code < 1 || code > kFields) return spec::After::kMenu;
    // Each item edits the field of its own number.
    flag(Field(code - 1));
    if (code == 6 && !cusum()) redraw_moving_average_options(code);
    edit_moving_average_option(code, cusum());
    return spec::After::kMenu;
}

// The chart that the outputs draw: CUSUM, or the average that the type dialog set.
int16_t chart_drawn() {
    // The kind on entry decides only between CUSUM and the averages; MA or EWMA follows the
    // smoothing mode in force now.
    if (cusum()) return kCusumChart;
    return chart_options().smoothing_mode == kSmoothingEwma ? kEwmaChart : kMaChart;
}

spec::After dispatch(int16_t code) {
    const int16_t kind = chart_drawn();
    MovingAverageResult r;
    if (code == kPlotItem) {
        modlib::clear_output_line();
        // The table is a single shared object, so it is filled immediately before plotting. A
        // nonzero status means that the computation has already shown its message, and the plot is
        // skipped.
        moving_average_chart_table(kComputeForChart, kind, r);
        if (r.status == 0) plot_moving_average_chart(moving_average_table(), kind, r);
        // The output has used the screen, so the frame and all fields are asked for again.
        return spec::After::kFullDisplay;
    }
    if (code == kSummaryItem) {
        moving_average_chart_table(kComputeAndList, kind, r);
        return spec::After::kFullDisplay;
    }
    return option(code);
}

void print_report() { print_moving_average_report(chart_drawn()); }

}  // namespace

// Works on the shared options directly, so parameter edits outlast the call; the smoothing mode is
// the exception.
int moving_average_chart_specifications(int16_t chart_kind) {
    MaScreen& s = screen();
    ChartOptions& o = chart_options();
    // Out-of-range kinds go to the nearest end: 0 becomes CUSUM and 7 becomes EWMA.
    s.kind = std::clamp<int16_t>(chart_kind, kCusumChart, kEwmaChart);
    chart_message_row() = kMessageRow;
    s.menu.current_item = kPlotItem;
    s.menu.row = kPlotItem;
    s.menu.column = 1;
    s.smoothing_on_entry = o.smoothing_mode;
    // Relies on the chart numbers of MA and EWMA also being their smoothing modes. For CUSUM the
    // mode is left alone.
    if (s.kind != kCusumChart) o.smoothing_mode = s.kind;
    spec::run_screen({&s.menu, kFirstMenuRow, 1, build_menu, full_display,
                      spec::draw_options_rule, draw_fields, fold_key, dispatch, print_report});
    modlib::mark_menu_item(kFirstMenuRow, 1, 1);
    // Undoes the assignment above and whatever mode was set while the screen ran.
    o.smoothing_mode = s.smoothing_on_entry;
    return 1;
}

}  // namespace qua
