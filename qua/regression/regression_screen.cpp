// The specifications screen of the regression control chart: the fitted line's statistics
// with their tests above, the chart's settings as a menu below, and its two outputs.
#include <cmath>
#include <string>
#include <vector>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_reports.h"
#include "qua/charts/report_inputs.h"
#include "qua/regression/regression_chart.h"
#include "qua/regression/regression_pairs.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"

namespace qua {
namespace {

constexpr int kMessageRow = 22;
constexpr int kFirstMenuRow = 12;
constexpr int kSlots = 10;
constexpr int kEntryWidth = 9;
constexpr int16_t kPlotItem = 9;
constexpr int16_t kSummaryItem = 10;

enum Item : int16_t { kIntercept = 1, kSlope, kSigma, kUcl, kLcl, kWarnings, kConfidence };

constexpr uint8_t kCodes[kSlots] = {1, 2, 3, 4, 5, 6, 7, 0, kPlotItem, kSummaryItem};
constexpr char kTooManyPairs[] = " Too many samples; can only plot chart.";

struct RegressionScreen {
    std::vector<uint8_t> descriptor;
    modlib::MenuState menu;
};

RegressionScreen& screen() {
    static RegressionScreen s;
    return s;
}

void build_menu() {
    RegressionScreen& s = screen();
    const std::vector<std::string> items = {"i - Intercept:",
                                            "o - slOpe:",
                                            "s - Sigma (std. error of estimate):",
                                            "u - UCL:",
                                            "l - LCL:",
                                            "w - Warning lines:",
                                            "c - Confidence limits for regression line:",
                                            "",
                                            "p - Plot current chart",
                                            "d - Display chart summary"};
    s.descriptor = modlib::make_menu_descriptor(kFirstMenuRow, 1, {7}, {kSlots}, items);
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = kCodes;
    s.menu.grid_rows = kSlots;
    s.menu.grid_columns = 1;
}

// The menu crosses no line of the screen.
void draw_lines() {}

void variable_line(int row, const char* caption, int16_t variable, double mean, double sd) {
    modlib::write_at(row, 7, caption);
    modlib::set_colour_field();
    modlib::write_text_at(row, 33, 8, variable_name(variable));
    modlib::set_colour_normal();
    modlib::write_at(row, 44, "Mean: ");
    modlib::write_field_real(row, 50, float(mean), 8);
    modlib::write_at(row, 61, "Std.Dv.: ");
    modlib::write_field_real(row, 70, float(sd), 8);
}

void coefficient_line(int row, const char* caption, const CoefficientTest& c) {
    modlib::write_at(row, 7, caption);
    modlib::write_field_real(row, 22, float(c.value), 8);
    modlib::write_field_real(row, 36, float(c.error), 8);
    if (!c.tested) return;
    modlib::write_field_real(row, 50, float(c.t), 8);
    modlib::write_field_real(row, 64, c.p, 6);
}

void show_statistics() {
    const RegressionPairs& p = regression_pairs();
    const auto& session = modlib::session_block();
    modlib::set_colour_bar();
    modlib::write_at(2, 7, "Regression Control Chart");
    const int name_length = modlib::trimmed_length(session.data_file_name, 40) - 1;
    if (name_length > 0)
        modlib::write_text_at(2, 79 - name_length, name_length, session.data_file_name);
    modlib::set_colour_normal();
    variable_line(4, "X (independent) variable: ", p.x_variable, p.mean_x, p.sd_x);
    variable_line(5, "Y (dependent)   variable: ", p.y_variable, p.mean_y, p.sd_y);
    modlib::write_at(6, 7, "Number of valid cases: ");
    modlib::write_field_integer(6, 30, p.n, 6);
    modlib::write_at(7, 23, "Value        Std.Error     t (");
    modlib::show_integer(7, 53, p.n - 2, 5);
    modlib::write_at(7, 58, ")");
    modlib::write_at(7, 64, "p");
    const RegressionTests tests = regression_tests();
    coefficient_line(8, "Intercept", tests.intercept);
    coefficient_line(9, "Slope", tests.slope);
    modlib::write_at(10, 7, "Correlation");
    modlib::write_field_real(10, 22, float(regression_result().correlation), 8);
}

void full_display() {
    modlib::reset_window_depth();
    modlib::clear_screen_and_windows();
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 23, 1);
    modlib::set_colour_frame();
    for (int row : {3, 11}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::set_colour_normal();
    show_statistics();
}

void entered_or_computed(int row, int column, int16_t source, float entered) {
    modlib::clear_cells(row, column, 20);
    if (source == kSourceEntered) modlib::write_field_real(row, column, entered, kEntryWidth);
    else modlib::write_field_text(row, column, "Computed from data");
}

void draw_fields() {
    const RegressionChartSpec& s = regression_chart_spec();
    const ChartOptions& o = chart_options();
    entered_or_computed(12, 22, s.intercept_source, s.intercept_entered);
    entered_or_computed(13, 18, s.slope_source, s.slope_entered);
    modlib::clear_cells(14, 43, 36);
    if (o.sigma_source == kFromStandard) {
        modlib::write_field_real(14, 43, s.sigma_entered, kEntryWidth);
    } else {
        modlib::write_field_text(14, 43, "Computed from data = ");
        modlib::write_field_real(14, 64, float(regression_pairs().se), 8);
    }
    spec::show_sigma_multiple(15, 16, o.ucl_multiple_1);
    spec::show_sigma_multiple(16, 16, o.lcl_multiple_1);
    spec::show_warning_lines(17, 30, o.warning_lines_1 == kSwitchOn);
    modlib::clear_cells(18, 50, 29);
    if (s.confidence_lines == kSwitchOn) {
        modlib::write_field_text(18, 50, "\xF1 ");
        modlib::write_field_real(18, 52, s.confidence_multiple, 6);
        modlib::write_at(18, 58, " * Sigma");
    } else {
        modlib::write_field_text(18, 50, "NO");
    }
}

uint8_t fold_key(uint8_t key) { return key >= 'A' && key <= 'Z' ? uint8_t(key + 32) : key; }

const char* any_value(float&) { return nullptr; }
const char* positive(float& v) { return v > 0 ? nullptr : " must be >0 "; }

// i, o and s: computed from the data, or a value typed in its field; Esc in the field
// goes back to computed.
void source_option(int16_t& source, float& entered, int row, int column,
                   const char* (*check)(float&)) {
    for (;;) {
        source = source == kSourceComputed ? kSourceEntered : kSourceComputed;
        if (source == kSourceComputed) return;
        modlib::clear_cells(row, column, 36);
        float v = entered;
        if (spec::edit_option(row, column, kEntryWidth, v, check) == 0) {
            entered = v;
            return;
        }
    }
}

// c: the confidence lines off, or on with their half width typed after "Sigma * " (its
// absolute value, 0.5 to 10); Esc in the field switches them off again.
void confidence_option() {
    RegressionChartSpec& s = regression_chart_spec();
    s.confidence_lines = s.confidence_lines == kSwitchOn ? kSwitchOff : kSwitchOn;
    if (s.confidence_lines == kSwitchOff) return;
    modlib::clear_cells(18, 50, 29);
    modlib::write_at(18, 50, "Sigma * ");
    float v = s.confidence_multiple;
    const int rc = spec::edit_option(18, 58, 7, v, [](float& x) -> const char* {
        x = std::fabs(x);
        if (x < 0.5f) return " must be \xF2" "0.5 ";
        if (x > 10) return " max = 10.  ";
        return nullptr;
    });
    if (rc == 0) s.confidence_multiple = v;
    else s.confidence_lines = kSwitchOff;
}

spec::After dispatch(int16_t code) {
    RegressionChartSpec& s = regression_chart_spec();
    ChartOptions& o = chart_options();
    switch (code) {
    case kIntercept: source_option(s.intercept_source, s.intercept_entered, 12, 22, any_value); break;
    case kSlope: source_option(s.slope_source, s.slope_entered, 13, 18, any_value); break;
    case kSigma: source_option(o.sigma_source, s.sigma_entered, 14, 43, positive); break;
    case kUcl: edit_limit_multiple(15, 16, o.ucl_multiple_1, true); break;
    case kLcl: edit_limit_multiple(16, 16, o.lcl_multiple_1, false); break;
    case kWarnings:
        edit_warning_lines(o.warning_lines_1, o.lwl_multiple_1, o.uwl_multiple_1, 16, 26);
        break;
    case kConfidence: confidence_option(); break;
    case kPlotItem: plot_regression_chart(); break;
    case kSummaryItem:
        if (regression_pairs().n > kNumberedPairs) spec::refuse_option(kTooManyPairs);
        else regression_chart_table();
        break;
    default: break;
    }
    // The whole screen after every command.
    return spec::After::kFullDisplay;
}

}  // namespace

int regression_chart_specifications() {
    RegressionScreen& s = screen();
    RegressionChartSpec& spec = regression_chart_spec();
    const RegressionResult& r = regression_result();
    spec.intercept_entered = float(r.intercept);
    spec.slope_entered = float(r.slope);
    spec.sigma_entered = float(regression_pairs().se);
    s.menu.current_item = kPlotItem;
    s.menu.row = kPlotItem;
    s.menu.column = 1;
    chart_message_row() = kMessageRow;
    return spec::run_screen({&s.menu, kFirstMenuRow, 2, build_menu, full_display, draw_lines,
                             draw_fields, fold_key, dispatch, print_regression_report});
}

}  // namespace qua
