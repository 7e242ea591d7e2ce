// The X-chart specifications screen: its full display, field displays, menu and outputs.
#include "qua/shewhart/x_chart_screen.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_levels.h"
#include "qua/charts/chart_reports.h"
#include "qua/charts/control_chart_plot.h"
#include "qua/charts/oc_curves.h"
#include "qua/charts/two_chart_plot.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_notes.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/moving_average_dialog.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"
#include "qua/shewhart/variable_limits.h"

namespace qua {
namespace {

constexpr int kMessageRow = 23;
constexpr int kFirstMenuRow = 9;
constexpr int kSlots = 14;

// The field displays, each redrawn when flagged.
enum Field : int {
    kCentre1, kCentre2, kSigma, kUcl1, kUcl2, kLcl1, kLcl2, kWarning1, kWarning2,
    kUnequal1, kUnequal2, kSmoothing, kFields
};

// Item codes by slot, column after column (0: a slot the bar passes over).
constexpr uint8_t kCodes[2 * kSlots] = {1,  2, 3, 4, 5, 6, 0, 0, 9, 10, 11, 12, 13, 14,
                                        15, 0, 17, 18, 19, 20, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr char kHotLetters[2 * kSlots + 1] = "csulwn  pm12odCSULWN        ";

struct XScreen {
    int16_t kind = kRChart;
    bool flagged[kFields] = {};
    std::vector<uint8_t> descriptor;
    modlib::MenuState menu;
};

XScreen& screen() {
    static XScreen s;
    return s;
}

void flag(Field f) { screen().flagged[f] = true; }

const char* chart2_name(int16_t kind) {
    return kind == kSChart ? "S Chart" : kind == kS2Chart ? "S\xFD Chart" : "R Chart";
}

bool ranges_used() {
    return screen().kind == kRChart || chart_options().individuals == kIndividuals;
}

void build_menu() {
    XScreen& s = screen();
    static const char* const kChart2Items[3] = {"2 - plot chart 2 only (R chart) ",
                                                "2 - plot chart 2 only (S chart) ",
                                                "2 - plot chart 2 only (S\xFD chart)"};
    const std::vector<std::string> items = {
        "c - Center line:", "s - Sigma:", "u - UCL:", "l - LCL:", "w - Warning lines:",
        "n - if unequal N:", "", "", "p - Plot current charts", "m - Moving average line:",
        "1 - plot chart 1 only (X chart)", kChart2Items[std::clamp<int>(s.kind, 1, 3) - 1],
        "o - Operating characteristic curve", "d - display Descriptive stats (chart summary)",
        "C - Center line:", "", "U - UCL:", "L - LCL:", "W - Warning lines:",
        "N - if unequal N:"};
    s.descriptor = modlib::make_menu_descriptor(kFirstMenuRow, 1, {4, 43}, {kSlots, 6}, items);
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = kCodes;
    s.menu.grid_rows = kSlots;
    s.menu.grid_columns = 2;
}

void draw_lines() {
    modlib::set_colour_frame();
    modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, 15, 1, 80);
    modlib::draw_vertical_line(0xC2, 0xB3, 0xC1, 7, 40, 9);
    modlib::set_colour_normal();
}

void show_statistics() {
    const ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    std::string heading = "X Chart and ";
    heading += kind == kRChart && o.individuals == kIndividuals ? "Moving R Chart (N per sample=1)"
                                                                : chart2_name(kind);
    show_screen_heading(5, heading.c_str(), int(heading.size()));
    show_sample_summary(26, true, 40);
    const char* from_ranges = ranges_used() ? " (est. from ranges)" : "";
    modlib::write_at(5, 3, "(1) X Chart:");
    modlib::write_at(5, 19, "Process Mean: ");
    modlib::write_field_real(5, 33, o.process_mean, 8);
    modlib::write_at(5, 44, "Sigma: ");
    modlib::write_field_real(5, 51, estimated_sigma(kind), 8);
    modlib::write_at(5, 59, from_ranges);
    modlib::write_at(6, 3, "(2)");
    modlib::write_at(6, 7,
                     kind == kSChart    ? "S Chart:"
                     : kind == kS2Chart ? "S\xFD Chart:"
                                        : "R Chart:");
    if (kind == kSChart) modlib::write_at(6, 19, "Mean Std Dev: ");
    else if (kind == kS2Chart) modlib::write_at(6, 18, "Mean Variance: ");
    else modlib::write_at(6, 21, "Mean Range: ");
    modlib::write_field_real(6, 33, o.mean_dispersion, 8);
    modlib::write_at(6, 44, "Sigma: ");
    modlib::write_field_real(6, 51, o.dispersion_sigma, 8);
    modlib::write_at(6, 59, from_ranges);
    modlib::write_at(8, 7, "Specifications for X Chart");
    modlib::write_at(8, 46, "Specifications for");
    modlib::write_at(8, 65, chart2_name(kind));
    modlib::write_at(16, 7, "GENERAL OUTPUT OPTIONS");
}

void full_display() {
    ChartOptions& o = chart_options();
    modlib::reset_window_depth();
    modlib::clear_screen_and_windows();
    for (bool& f : screen().flagged) f = true;
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 24, 1);
    modlib::set_colour_frame();
    for (int row : {3, 7, 15}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::draw_vertical_line(0xC2, 0xB3, 0xC1, 7, 40, 9);
    modlib::set_colour_normal();
    show_statistics();
    // A later standard sigma starts from the estimate.
    if (!(o.sigma_standard > 0)) o.sigma_standard = estimated_sigma(screen().kind);
}

const char* unequal_text(int16_t setting) {
    static const char* const kTexts[3] = {"use average N", "use sep. limits", "normalize chart"};
    return kTexts[std::clamp<int>(setting, 1, 3) - 1];
}

void probability_display(int row, int column, float p) {
    modlib::clear_cells(row, column, 20);
    modlib::write_at(row, column, "p = ");
    modlib::write_field_real(row, column + 4, p, 6);
}

void warning_display(int row, int column, int cells, int16_t on, float lower, float upper) {
    modlib::clear_cells(row, column, cells);
    if (on == 1) {
        modlib::write_field_text(row, column, "NO");
        return;
    }
    modlib::write_field_real(row, column, lower, 6);
    modlib::write_at(row, column + 6, ",");
    modlib::write_field_real(row, column + 7, upper, 6);
    modlib::write_at(row, column + 13, "*S");
}

void draw_field(Field f) {
    ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    switch (f) {
    case kCentre1:
        modlib::clear_cells(9, 22, 18);
        if (o.centre_source_1 == kFromData) modlib::write_field_text(9, 22, "Process Mean");
        else modlib::write_field_real(9, 22, o.centre_standard_1, 8);
        break;
    case kCentre2:
        modlib::clear_cells(9, 61, 18);
        if (o.centre_source_2 == kFromData) modlib::write_field_text(9, 61, "Process Average");
        else modlib::write_field_real(9, 61, o.centre_standard_2, 8);
        break;
    case kSigma:
        modlib::clear_cells(10, 16, 20);
        if (o.sigma_source == kFromData) modlib::write_field_text(10, 16, "Computed from Data");
        else modlib::write_field_real(10, 16, o.sigma_standard, 8);
        break;
    case kUcl1: spec::show_sigma_multiple(11, 14, o.ucl_multiple_1); break;
    case kLcl1: spec::show_sigma_multiple(12, 14, o.lcl_multiple_1); break;
    case kUcl2:
        if (kind == kS2Chart) probability_display(11, 53, o.probability_lower);
        else spec::show_sigma_multiple(11, 53, o.ucl_multiple_2);
        break;
    case kLcl2:
        if (kind == kS2Chart) probability_display(12, 53, o.probability_upper);
        else spec::show_sigma_multiple(12, 53, o.lcl_multiple_2);
        break;
    case kWarning1:
        warning_display(13, 24, 15, o.warning_lines_1, o.lwl_multiple_1, o.uwl_multiple_1);
        break;
    case kWarning2:
        if (kind == kS2Chart) o.warning_lines_2 = 1;
        warning_display(13, 63, 16, o.warning_lines_2, o.lwl_multiple_2, o.uwl_multiple_2);
        break;
    case kUnequal1:
        if (o.equal_n == kEqualN) o.unequal_n_1 = kAverageN;
        modlib::clear_cells(14, 23, 16);
        modlib::write_field_text(14, 23, unequal_text(o.unequal_n_1));
        break;
    case kUnequal2:
        if (o.equal_n == kEqualN) o.unequal_n_2 = kAverageN;
        if (kind == kS2Chart && o.unequal_n_2 == kNormalized) o.unequal_n_2 = kAverageN;
        modlib::clear_cells(14, 62, 16);
        modlib::write_field_text(14, 62, unequal_text(o.unequal_n_2));
        break;
    case kSmoothing:
        draw_smoothing_line(18, 30);
        break;
    default:
        break;
    }
}

void draw_fields() {
    for (int f = 0; f < kFields; ++f)
        if (screen().flagged[f]) {
            draw_field(Field(f));
            screen().flagged[f] = false;
        }
    show_chart_notes(19, 51, screen().kind);
}

uint8_t fold_key(uint8_t key) {
    // The letters of the left column only; C, U, L, W and N name the right column's items.
    return key == 'P' || key == 'M' || key == 'O' || key == 'D' || key == 'S' ? uint8_t(key + 32)
                                                                                : key;
}

}  // namespace
}  // namespace qua

namespace qua {
namespace {

// c: the X chart's centre line computed or the standard typed in.
void centre1_option() {
    ChartOptions& o = chart_options();
    for (;;) {
        flag(kCentre1);
        o.centre_source_1 = o.centre_source_1 == kFromData ? kFromStandard : kFromData;
        if (o.centre_source_1 == kFromData) return;
        modlib::clear_cells(9, 22, 17);
        float v = o.centre_standard_1;
        if (spec::edit_option(9, 22, 9, v, [](float&) { return static_cast<const char*>(nullptr); }) == 0) {
            o.centre_standard_1 = v;
            return;
        }
    }
}

const char* positive(float& v) { return v > 0 ? nullptr : " must be >0 "; }

// C and s: chart 2's centre line or the process sigma, computed or a standard (above 0),
// from which the other standards follow. Switched back to computed, both are.
struct StandardOption {
    int16_t ChartOptions::*source;
    float ChartOptions::*value;
    Field field, other;
    int row, column, blank;
    void (*derive)(int16_t kind);
};

void standard_option(const StandardOption& s) {
    ChartOptions& o = chart_options();
    for (;;) {
        flag(s.field);
        int16_t& source = o.*s.source;
        source = source == kFromData ? kFromStandard : kFromData;
        if (source == kFromData) {
            o.sigma_source = kFromData;
            o.centre_source_2 = kFromData;
            o.chart2_standards = kFromData;
            flag(s.other);
            return;
        }
        modlib::clear_cells(s.row, s.column, s.blank);
        float v = o.*s.value;
        if (spec::edit_option(s.row, s.column, 9, v, positive) == 0) {
            o.*s.value = v;
            flag(s.other);
            o.sigma_source = kFromStandard;
            o.centre_source_2 = kFromStandard;
            o.chart2_standards = kFromStandard;
            s.derive(screen().kind);
            return;
        }
    }
}

const StandardOption kCentre2Option{&ChartOptions::centre_source_2, &ChartOptions::centre_standard_2,
                                    kCentre2, kSigma, 9, 61, 17, standards_from_centre2};
const StandardOption kSigmaOption{&ChartOptions::sigma_source, &ChartOptions::sigma_standard,
                                  kSigma, kCentre2, 10, 16, 23, standards_from_sigma};

// U and L of the S² chart: its probabilities.
void probability_option(bool upper_limit) {
    ChartOptions& o = chart_options();
    const int row = upper_limit ? 11 : 12;
    modlib::clear_cells(row, 57, 23);
    float v = upper_limit ? o.probability_lower : o.probability_upper;
    const int rc = spec::edit_option(row, 57, 7, v, [upper_limit](float& x) -> const char* {
        if (upper_limit) {
            x = std::fabs(x);
            return x > 0.25f ? "must be <.25" : nullptr;
        }
        return x < 0.75f ? "must be >.75" : nullptr;
    });
    if (rc != 0) return;
    (upper_limit ? o.probability_lower : o.probability_upper) = v;
}

bool all_sizes_equal() {
    if (chart_options().equal_n != kEqualN) return false;
    spec::refuse_option(" All samples have equal N; this option not applicable.");
    return true;
}

spec::After option(int16_t code) {
    ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    switch (code) {
    case 1: centre1_option(); break;
    case 15: standard_option(kCentre2Option); break;
    case 2: standard_option(kSigmaOption); break;
    case 3:
        flag(kUcl1);
        edit_limit_multiple(11, 14, o.ucl_multiple_1, true);
        break;
    case 4:
        flag(kLcl1);
        edit_limit_multiple(12, 14, o.lcl_multiple_1, false);
        break;
    case 17:
        flag(kUcl2);
        if (kind == kS2Chart) probability_option(true);
        else edit_limit_multiple(11, 53, o.ucl_multiple_2, true);
        break;
    case 18:
        flag(kLcl2);
        if (kind == kS2Chart) probability_option(false);
        else edit_limit_multiple(12, 53, o.lcl_multiple_2, false);
        break;
    case 5:
        flag(kWarning1);
        edit_warning_lines(o.warning_lines_1, o.lwl_multiple_1, o.uwl_multiple_1, 12, 8);
        break;
    case 19:
        if (kind == kS2Chart) {
            spec::refuse_option(" This option not available for S\xFD chart.");
            break;
        }
        flag(kWarning2);
        edit_warning_lines(o.warning_lines_2, o.lwl_multiple_2, o.uwl_multiple_2, 12, 47);
        break;
    case 6:
        if (all_sizes_equal()) break;
        flag(kUnequal1);
        o.unequal_n_1 = int16_t(o.unequal_n_1 % 3 + 1);
        break;
    case 20:
        if (all_sizes_equal()) break;
        flag(kUnequal2);
        o.unequal_n_2 = int16_t(o.unequal_n_2 % 3 + 1);
        break;
    case 10:
        redraw_x_chart_options(kCodes, code);
        flag(kSmoothing);
        redraw_x_chart_options(kCodes, code);
        moving_average_line_options();
        break;
    default:
        break;
    }
    return spec::After::kMenu;
}

spec::After output(int16_t code) {
    const int16_t kind = screen().kind;
    const int k = chart_options().sample_count;
    int16_t which = 1;
    // Limits of no width would flag every sample: no chart while its sigma is 0.
    if (refused_without_sigma(code == kRequestBothCharts || code == kRequestChart1,
                              code == kRequestBothCharts || code == kRequestChart2))
        return spec::After::kMenu;
    switch (code) {
    case kRequestBothCharts:
        compute_x_chart(kRequestBothCharts, kind);
        second_result_table() = chart_result_table();
        compute_chart2(kRequestBothCharts, kind);
        modlib::clear_output_line();
        plot_two_charts(k, second_result_table(), chart_result_table(), kind);
        break;
    case kRequestChart1:
        modlib::clear_output_line();
        compute_x_chart(kRequestChart1, kind);
        plot_control_chart(kPlotXChart, k, chart_result_table(), kind);
        break;
    case kRequestChart2:
        modlib::clear_output_line();
        compute_chart2(kRequestChart2, kind);
        plot_control_chart(kPlotChart2, k, chart_result_table(), kind);
        break;
    case 13:
        // The S and S² charts always get the X chart's curves.
        if (kind == kRChart && choose_chart_for_output(which, kind, 13) == 1)
            return spec::After::kMenu;
        if (refused_without_sigma(which == 1, which == 2)) return spec::After::kMenu;
        plot_oc_curve(which == 2 ? kOcRChart : kOcXChart);
        break;
    case kRequestListing:
        if (choose_chart_for_output(which, kind, kRequestListing) == 1) return spec::After::kMenu;
        if (refused_without_sigma(which == 1, which == 2)) return spec::After::kMenu;
        if (which == 1) compute_x_chart(kRequestListing, kind);
        else compute_chart2(kRequestListing, kind);
        break;
    default:
        return spec::After::kMenu;
    }
    return spec::After::kFullDisplay;
}

void print_report() { print_variable_chart_report(screen().kind); }

spec::After dispatch(int16_t code) {
    return code == kRequestBothCharts || (code >= kRequestChart1 && code <= kRequestListing)
               ? output(code)
               : option(code);
}

}  // namespace

void redraw_x_chart_options(const uint8_t* codes, int16_t current) {
    modlib::set_colour_normal();
    for (int slot = 0; slot < 2 * kSlots; ++slot) {
        if (codes[slot] == 0 || codes[slot] == current) continue;
        const int row = kFirstMenuRow + slot % kSlots;
        const int column = slot < kSlots ? 4 : 43;
        modlib::write_char_at(row, column, uint8_t(kHotLetters[slot]));
    }
}

int choose_chart_for_output(int16_t& which, int16_t chart_kind, int16_t code) {
    static uint8_t current = 1;
    modlib::push_window(18, 3, 28, 5);
    modlib::set_colour_frame();
    modlib::draw_frame(18, 3, 28, 5, 1);
    modlib::set_colour_normal();
    modlib::write_at(19, 6, code == kRequestListing ? "Display stats for:" : "Plot OC curve for:");
    static const char* const kChart2[3] = {"r - R chart ", "s - S chart ", "s - S\xFD chart"};
    const std::vector<uint8_t> descriptor = modlib::make_menu_descriptor(
        20, 1, {7}, {2}, {"x - X chart", kChart2[std::clamp<int>(chart_kind, 1, 3) - 1]});
    static const uint8_t grid[2] = {1, 2};
    modlib::MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid;
    menu.grid_rows = 2;
    menu.grid_columns = 1;
    menu.current_item = current;
    menu.row = current;
    const int item = spec::popup_choice(menu, 20, 3);
    modlib::pop_window();
    if (item == 0) return 1;
    current = uint8_t(item);
    which = int16_t(item);
    return 0;
}

int x_chart_specifications(int16_t chart_kind) {
    XScreen& s = screen();
    s.kind = chart_kind;
    s.menu.current_item = kRequestBothCharts;
    s.menu.row = kRequestBothCharts;
    s.menu.column = 1;
    chart_message_row() = kMessageRow;
    return spec::run_screen({&s.menu, kFirstMenuRow, 2, build_menu, full_display, draw_lines,
                             draw_fields, fold_key, dispatch, print_report});
}

}  // namespace qua
