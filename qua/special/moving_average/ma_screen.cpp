// The moving-average procedure's specifications screen: its displays, option fields, type
// dialog and outputs.
#include "qua/special/moving_average/ma_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_reports.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/screen_numbers.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"
#include "qua/special/moving_average/ma_plot.h"
#include "qua/special/moving_average/ma_table.h"

namespace qua {
namespace {

constexpr int kMessageRow = 19;
constexpr int kFirstMenuRow = 8;
constexpr int kMenuColumn = 6;
constexpr int kItems = 10;
constexpr int16_t kPlotItem = 9;
constexpr int16_t kSummaryItem = 10;
constexpr uint8_t kCodes[kItems] = {1, 2, 3, 4, 5, 6, 0, 0, 9, 10};

// One redraw flag per option field (c, s, then u/a, l/b, w/e, m/v by the chart kind).
enum Field : int { kCentre, kSigma, kThird, kFourth, kFifth, kSixth, kFields };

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
    s.descriptor = modlib::make_menu_descriptor(kFirstMenuRow, 1, {kMenuColumn}, {kItems}, items);
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = kCodes;
    s.menu.grid_rows = kItems;
    s.menu.grid_columns = 1;
}

void draw_lines() {
    modlib::set_colour_frame();
    modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, 14, 1, 80);
    modlib::set_colour_normal();
}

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
    for (bool& f : screen().flagged) f = true;
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 20, 1);
    for (int row : {3, 6, 14}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::set_colour_normal();
    static const char kCusumTitle[] = "Cumulative Sum (CUSUM) Chart";
    if (cusum()) show_screen_heading(6, kCusumTitle, int(sizeof kCusumTitle - 1));
    show_sample_summary(28, true, 42);
    write_at(5, 11, "Mean: ");
    write_field_real(5, 17, o.process_mean, 8);
    write_at(5, 30, "Sigma: ");
    write_field_real(5, 37, process_sigma(), 8);
    if (!(o.sigma_standard > 0)) o.sigma_standard = process_sigma();
    write_at(5, 45, sigma_basis());
    if (cusum()) {
        write_at(7, 10, "SPECIFICATIONS FOR ");
        write_at(7, 29, "CUSUM CHART");
    }
    write_at(15, 10, "GENERAL OUTPUT OPTIONS");
}

void multiple_display(int row, int column, float multiple) {
    modlib::clear_cells(row, column, 20);
    write_field_real(row, column, multiple, 6);
    write_at(row, column + 6, " * Sigma");
}

// The type field with the titles that name the chart.
void type_display() {
    const ChartOptions& o = chart_options();
    const bool ewma = o.smoothing_mode == kSmoothingEwma;
    modlib::clear_cells(13, 36, 44);
    if (ewma) {
        write_at(13, 36, "exp. smoothed average; lambda=");
        modlib::set_colour_field();
        show_real_fixed(13, 66, o.ewma_lambda, 6, 4);
        modlib::set_colour_normal();
    } else {
        write_field_integer(13, 36, o.moving_average_span, 2);
        write_at(13, 39, "point moving average ");
    }
    modlib::clear_cells(7, 29, 30);
    write_at(7, 10, "SPECIFICATIONS FOR ");
    write_at(7, 29, ewma ? "EWMA CHART" : "MOVING AVERAGE CHART");
    modlib::clear_cells(2, 6, 50);
    const char* title = ewma ? "Exponentially Weighted Moving Average Chart" : "Moving Aaverage(MA) Chart";
    show_screen_heading(6, title, int(std::strlen(title)));
}

void draw_cusum_field(Field f) {
    const ChartOptions& o = chart_options();
    switch (f) {
    case kThird:
        modlib::clear_cells(10, 65, 14);
        write_field_real(10, 65, o.cusum_alpha, 6);
        break;
    case kFourth:
        modlib::clear_cells(11, 70, 9);
        write_field_real(11, 70, o.cusum_beta, 6);
        break;
    case kFifth: multiple_display(12, 38, o.cusum_shift); break;
    case kSixth:
        modlib::clear_cells(13, 19, 60);
        if (o.vmask_sample == 0) {
            write_field_text(13, 19, "at first out-of-control sample (if any) or last sample");
        } else {
            write_field_text(13, 19, "place V-mask at point (sample) no.: ");
            write_field_integer(13, 55, o.vmask_sample, 4);
        }
        break;
    default: break;
    }
}

void draw_average_field(Field f) {
    const ChartOptions& o = chart_options();
    switch (f) {
    case kThird: multiple_display(10, 16, o.ucl_multiple_1); break;
    case kFourth: multiple_display(11, 16, o.lcl_multiple_1); break;
    case kFifth:
        modlib::clear_cells(12, 26, 40);
        if (o.warning_lines_1 == 1) {
            write_field_text(12, 26, "NO");
            break;
        }
        write_field_real(12, 26, o.lwl_multiple_1, 6);
        write_at(12, 32, ", ");
        write_field_real(12, 34, o.uwl_multiple_1, 6);
        write_at(12, 40, " * Sigma");
        break;
    case kSixth: type_display(); break;
    default: break;
    }
}

void draw_field(Field f) {
    const ChartOptions& o = chart_options();
    switch (f) {
    case kCentre:
        modlib::clear_cells(8, 24, 20);
        if (o.centre_source_1 == kFromData) write_field_text(8, 24, "Process Mean");
        else write_field_real(8, 24, o.centre_standard_1, 8);
        break;
    case kSigma:
        modlib::clear_cells(9, 18, 20);
        if (o.sigma_source == kFromData) write_field_text(9, 18, "Computed from Data");
        else write_field_real(9, 18, o.sigma_standard, 8);
        break;
    default:
        if (cusum()) draw_cusum_field(f);
        else draw_average_field(f);
        break;
    }
}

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

const char* accept_any(float&) { return nullptr; }

// The hot letters of the items but the chosen one in the normal colour.
void redraw_moving_average_options(int16_t chosen) {
    modlib::set_colour_normal();
    for (int k = 1; k <= kItems; ++k)
        if (kCodes[k - 1] != 0 && kCodes[k - 1] != chosen)
            modlib::write_char_at(kFirstMenuRow + k - 1, kMenuColumn, uint8_t(hot_letters()[k - 1]));
}

// c: the centre line computed or the standard typed in (Esc: computed again).
void centre_option() {
    ChartOptions& o = chart_options();
    flag(kCentre);
    o.centre_source_1 = o.centre_source_1 == kFromData ? kFromStandard : kFromData;
    if (o.centre_source_1 == kFromData) return;
    modlib::clear_cells(8, 24, 20);
    float v = o.centre_standard_1;
    if (spec::edit_option(8, 24, 9, v, accept_any) == 0) o.centre_standard_1 = v;
    else o.centre_source_1 = kFromData;
}

// s: sigma computed or a standard above 0, from which the sigma of the means follows.
void sigma_option() {
    ChartOptions& o = chart_options();
    flag(kSigma);
    o.sigma_source = o.sigma_source == kFromData ? kFromStandard : kFromData;
    if (o.sigma_source == kFromData) return;
    modlib::clear_cells(9, 18, 20);
    float v = o.sigma_standard;
    const float root_n = std::sqrt(std::max(0.0f, o.average_n));
    const int rc = spec::edit_option(9, 18, 9, v, [root_n](float& x) -> const char* {
        return root_n > 0 && x / root_n > 0 ? nullptr : " must be >0 ";
    });
    if (rc != 0) {
        o.sigma_source = kFromData;
        return;
    }
    o.sigma_standard = v;
    o.sigma_standard_1 = v / root_n;
}

void limit_option(bool upper) {
    ChartOptions& o = chart_options();
    const int row = upper ? 10 : 11;
    flag(upper ? kThird : kFourth);
    modlib::clear_cells(row, 16, 25);
    write_at(row, 16, "Sigma * ");
    float& multiple = upper ? o.ucl_multiple_1 : o.lcl_multiple_1;
    float v = multiple;
    const int rc = spec::edit_option(row, 24, 7, v, [upper](float& x) -> const char* {
        if (upper) return x <= 1 ? " must be >1 " : x > 10 ? " max = 10.0 " : nullptr;
        if (x > 0) x = -x;
        return x >= -1 ? " must be < -1 " : x < -10 ? " min = -10. " : nullptr;
    });
    if (rc == 0) multiple = v;
}

void open_warning_box(const char* label) {
    modlib::push_window(11, 8, 26, 3);
    modlib::set_colour_frame();
    modlib::draw_frame(11, 8, 26, 3, 1);
    modlib::set_colour_normal();
    write_at(12, 10, label);
    write_at(12, 25, "* Sigma");
}

// w: the warning lines switched; switched on, both multiples typed (Esc: off again).
void warning_option() {
    ChartOptions& o = chart_options();
    flag(kFifth);
    for (;;) {
        o.warning_lines_1 = o.warning_lines_1 == 1 ? 2 : 1;
        if (o.warning_lines_1 == 1) return;
        open_warning_box("Lower:");
        float low = o.lwl_multiple_1;
        const int rc = spec::edit_option(12, 17, 7, low, [](float& x) -> const char* {
            return x > -10 && x < -0.25f ? nullptr : " -10<LWL<-.25 ";
        });
        modlib::pop_window();
        if (rc != 0) continue;
        open_warning_box("Upper:");
        float high = o.uwl_multiple_1;
        const int rc2 = spec::edit_option(12, 17, 7, high, [](float& x) -> const char* {
            return x > 0.25f && x < 10 ? nullptr : " .25<UWL<10.  ";
        });
        modlib::pop_window();
        if (rc2 != 0) continue;
        o.lwl_multiple_1 = low;
        o.uwl_multiple_1 = high;
        return;
    }
}

// a and b: an error probability strictly between 0 and 1 whose sum with the other one stays
// below 1, so that the V-mask's lead distance is a positive number.
void probability_option(bool alpha) {
    ChartOptions& o = chart_options();
    flag(alpha ? kThird : kFourth);
    const int row = alpha ? 10 : 11, column = alpha ? 65 : 70;
    float& p = alpha ? o.cusum_alpha : o.cusum_beta;
    const float other = alpha ? o.cusum_beta : o.cusum_alpha;
    const char* range = alpha ? " 0 < \xE0 < 1  " : " 0 < \xE1 < 1  ";
    float v = p;
    const int rc = spec::edit_option(row, column, 7, v, [range, other](float& x) -> const char* {
        if (!(x > 0 && x < 1)) return range;
        return x + other < 1 ? nullptr : " \xE0 + \xE1 must be < 1 ";
    });
    if (rc == 0) p = v;
}

void shift_option() {
    ChartOptions& o = chart_options();
    flag(kFifth);
    modlib::clear_cells(12, 38, 22);
    write_at(12, 38, "Sigma * ");
    float v = o.cusum_shift;
    if (spec::edit_option(12, 46, 7, v, [](float& x) -> const char* {
            return x > 0 ? nullptr : " must be >0 ";
        }) == 0)
        o.cusum_shift = v;
}

// v: a set point cleared; else a sample number typed (Esc: automatic placement).
void vmask_option() {
    ChartOptions& o = chart_options();
    flag(kSixth);
    if (o.vmask_sample != 0) {
        o.vmask_sample = 0;
        return;
    }
    modlib::clear_cells(13, 19, 60);
    write_at(13, 19, "place V-mask at point (sample) no.: ");
    const int row = chart_message_row();
    for (;;) {
        int16_t cursor = 1, end = 4, value = 0;
        float real = 0;
        const modlib::NumberField field{13, 55, 4, 0, 0, 0, 0, row, 50, 0};
        if (modlib::enter_number_in_range(field, cursor, end, real, value) != 0) {
            o.vmask_sample = 0;
            return;
        }
        if (modlib::check_number_range(13, 60, value, 1, o.sample_count) == 0) {
            o.vmask_sample = value;
            return;
        }
    }
}

spec::After option(int16_t code) {
    switch (code) {
    case 1: centre_option(); break;
    case 2: sigma_option(); break;
    case 3: cusum() ? probability_option(true) : limit_option(true); break;
    case 4: cusum() ? probability_option(false) : limit_option(false); break;
    case 5: cusum() ? shift_option() : warning_option(); break;
    case 6:
        if (cusum()) {
            vmask_option();
        } else {
            redraw_moving_average_options(code);
            moving_average_type_dialog();
            flag(kSixth);
        }
        break;
    default: break;
    }
    return spec::After::kMenu;
}

// The chart that the outputs draw: CUSUM, or the average that the type dialog set.
int16_t chart_drawn() {
    if (cusum()) return kCusumChart;
    return chart_options().smoothing_mode == kSmoothingEwma ? kEwmaChart : kMaChart;
}

spec::After dispatch(int16_t code) {
    const int16_t kind = chart_drawn();
    MovingAverageResult r;
    if (code == kPlotItem) {
        modlib::clear_output_line();
        moving_average_chart_table(kComputeForChart, kind, r);
        if (r.status == 0) plot_moving_average_chart(moving_average_table(), kind, r);
        return spec::After::kFullDisplay;
    }
    if (code == kSummaryItem) {
        moving_average_chart_table(kComputeAndList, kind, r);
        return spec::After::kFullDisplay;
    }
    return option(code);
}

void print_report() { print_moving_average_report(chart_drawn()); }

// The type dialog's values beside its items, in the field colour.
void draw_type_values() {
    const ChartOptions& o = chart_options();
    write_at(11, 37, "n = ");
    write_field_integer(11, 41, o.moving_average_span, 2);
    write_at(12, 52, "lambda=");
    write_field_real(12, 59, o.ewma_lambda, 7);
}

}  // namespace

void moving_average_type_dialog() {
    ChartOptions& o = chart_options();
    modlib::push_window(9, 5, 66, 5);
    modlib::set_colour_frame();
    modlib::draw_frame(9, 5, 66, 5, 1);
    modlib::set_colour_normal();
    write_at(10, 8, "SPECIFY MOVING AVERAGE:");
    const std::vector<uint8_t> descriptor = modlib::make_menu_descriptor(
        11, 1, {8}, {2},
        {"n - N point moving average;  n = ", "e - Exponentially weighted moving average;  lambda="});
    static const uint8_t grid[2] = {1, 2};
    modlib::MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid;
    menu.grid_rows = 2;
    menu.grid_columns = 1;
    menu.current_item = uint8_t(std::clamp<int>(o.smoothing_mode - 1, 1, 2));
    menu.row = menu.current_item;
    for (;;) {
        const int item = spec::popup_choice(menu, 11, 5, draw_type_values);
        if (item == 0) break;
        const int half = o.sample_count / 2;
        if (item == 1) {
            int16_t span = o.moving_average_span;
            if (spec::edit_whole_option(11, 41, 3, span, [half](int16_t n) -> const char* {
                    static char most[24];
                    if (n <= 1 || n > 20) return " 1 < n \xF3 20 ";
                    if (n <= half) return nullptr;
                    std::snprintf(most, sizeof most, " max \xF3 %3d ", half);
                    return most;
                }) != 0)
                continue;
            o.moving_average_span = span;
            o.smoothing_mode = kSmoothingMoving;
            break;
        }
        float lambda = o.ewma_lambda;
        if (spec::edit_option(12, 60, 7, lambda, [](float& x) -> const char* {
                return x > 0 && x < 1 ? nullptr : " 0. < lambda < 1. ";
            }) != 0)
            continue;
        o.ewma_lambda = lambda;
        o.smoothing_mode = kSmoothingEwma;
        break;
    }
    modlib::pop_window();
}

int moving_average_chart_specifications(int16_t chart_kind) {
    MaScreen& s = screen();
    ChartOptions& o = chart_options();
    s.kind = std::clamp<int16_t>(chart_kind, kCusumChart, kEwmaChart);
    chart_message_row() = kMessageRow;
    s.menu.current_item = kPlotItem;
    s.menu.row = kPlotItem;
    s.menu.column = 1;
    s.smoothing_on_entry = o.smoothing_mode;
    if (s.kind != kCusumChart) o.smoothing_mode = s.kind;
    spec::run_screen({&s.menu, kFirstMenuRow, 1, build_menu, full_display, draw_lines,
                      draw_fields, fold_key, dispatch, print_report});
    modlib::mark_menu_item(kFirstMenuRow, 1, 1);
    o.smoothing_mode = s.smoothing_on_entry;
    return 1;
}

}  // namespace qua
