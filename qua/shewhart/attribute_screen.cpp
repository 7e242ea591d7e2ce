// The attribute-chart specifications screen.
#include "qua/shewhart/attribute_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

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
#include "qua/shewhart/attribute_limits.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/moving_average_dialog.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"

namespace qua {
namespace {

constexpr int kMessageRow = 21;
constexpr int kFirstMenuRow = 8;
constexpr int kItems = 12;
constexpr char kHotLetters[kItems + 1] = "csulwn  pmod";

enum Field : int { kCentre, kSigma, kUcl, kLcl, kWarning, kUnequal, kSmoothing, kFields };

struct AttributeScreen {
    int16_t kind = kPChart;
    bool flagged[kFields] = {};
    uint8_t codes[kItems] = {1, 0, 3, 4, 5, 6, 0, 0, 9, 10, 11, 12};
    std::vector<uint8_t> descriptor;
    modlib::MenuState menu;
};

AttributeScreen& screen() {
    static AttributeScreen s;
    return s;
}

void flag(Field f) { screen().flagged[f] = true; }

const char* short_name(int16_t kind) {
    static const char* const kNames[4] = {" C", " U", "Np", " P"};
    return kNames[std::clamp<int>(kind, 1, 4) - 1];
}

bool counts_only() { return screen().kind == kCChart; }

void build_menu() {
    AttributeScreen& s = screen();
    s.codes[5] = counts_only() ? 0 : 6;
    const std::vector<std::string> items = {
        "c - Center line:", "    Sigma:", "u - UCL:", "l - LCL:", "w - Warning lines:",
        counts_only() ? "" : "n - if unequal N:", "", "", "p - Plot current chart",
        "m - Moving average line:", "o - Operating characteristic curve",
        "d - display Descriptive stats (chart summary)"};
    s.descriptor = modlib::make_menu_descriptor(kFirstMenuRow, 1, {6}, {kItems}, items);
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = s.codes;
    s.menu.grid_rows = kItems;
    s.menu.grid_columns = 1;
}

void show_statistics() {
    const ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    char heading[30];
    LineText().text(1, "Specifications for ").text(20, short_name(kind)).text(22, "-Chart")
        .copy_to(heading, 30);
    show_screen_heading(7, heading + 19, 8);
    modlib::collapse_blanks(heading, 30);
    modlib::write_text_at(7, 10, 30, heading);
    show_sample_summary(counts_only() ? 59 : 28, !counts_only(), 42);
    static const char* const kAverages[4] = {
        "Average number of defects: ", "Average rate of defects: ",
        "Average number defective: ", "Average proportion defective: "};
    const char* average = kAverages[std::clamp<int>(kind, 1, 4) - 1];
    modlib::write_at(5, 7, average);
    modlib::write_field_real(5, 7 + int(std::strlen(average)), o.process_mean, 8);
    modlib::write_at(5, 59, "Sigma: ");
    modlib::write_field_real(5, 66, o.sigma_of_means, 8);
    modlib::write_at(15, 7, "GENERAL OUTPUT OPTIONS");
}

void full_display() {
    modlib::reset_window_depth();
    modlib::clear_screen_and_windows();
    for (bool& f : screen().flagged) f = true;
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 22, 1);
    modlib::set_colour_frame();
    for (int row : {3, 6, 14}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::set_colour_normal();
    show_statistics();
}

void draw_field(Field f) {
    ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    switch (f) {
    case kCentre:
        modlib::clear_cells(8, 24, 18);
        flag(kSigma);
        if (o.centre_source_1 == kFromData) {
            modlib::write_field_text(8, 24, "Process Mean");
            o.sigma_source = kFromData;
        } else {
            modlib::write_field_real(8, 24, o.centre_standard_1, 8);
            o.sigma_source = kFromStandard;
            o.sigma_standard_1 = attribute_standard_sigma(kind, o.centre_standard_1, o.average_n);
        }
        break;
    case kSigma:
        modlib::clear_cells(9, 18, 20);
        if (o.sigma_source == kFromData) modlib::write_field_text(9, 18, "Computed from Data");
        else modlib::write_field_real(9, 18, o.sigma_standard_1, 8);
        break;
    case kUcl:
    case kLcl:
        spec::show_sigma_multiple(f == kUcl ? 10 : 11, 16,
                                  f == kUcl ? o.ucl_multiple_1 : o.lcl_multiple_1);
        break;
    case kWarning:
        spec::show_warning_lines(12, 50, o.warning_lines_1 != 1);
        break;
    case kUnequal: {
        if (counts_only()) {
            o.unequal_n_1 = kAverageN;
            break;
        }
        if (o.equal_n == kEqualN) o.unequal_n_1 = kAverageN;
        static const char* const kTexts[3] = {"use average N", "use sep. limits", "normalize chart"};
        modlib::clear_cells(13, 25, 16);
        modlib::write_field_text(13, 25, kTexts[std::clamp<int>(o.unequal_n_1, 1, 3) - 1]);
        break;
    }
    case kSmoothing:
        draw_smoothing_line(17, 32);
        break;
    default:
        break;
    }
}

void draw_fields() {
    for (int f = 0; f < kFields; ++f)
        if (screen().flagged[f]) {
            screen().flagged[f] = false;
            draw_field(Field(f));
        }
}

uint8_t fold_key(uint8_t key) {
    uint8_t lower = key;
    modlib::lower_case_char(key, lower);
    return lower;
}

// c: the centre computed, or a standard below the kind's bound.
void centre_option() {
    ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    for (;;) {
        flag(kCentre);
        o.centre_source_1 = o.centre_source_1 == kFromData ? kFromStandard : kFromData;
        if (o.centre_source_1 == kFromData) return;
        modlib::clear_cells(8, 24, 17);
        float v = o.centre_standard_1;
        const int rc = spec::edit_option(8, 24, 9, v, [kind](float& x) -> const char* {
            const float bound = kind == kNpChart ? chart_options().average_n
                                : kind == kPChart ? 1.0f
                                                  : 99999.0f;
            if (x > 0 && x < bound) return nullptr;
            return kind == kNpChart ? " 0 < c < N  " : kind == kPChart ? " 0 < c < 1  " : " 0 < c < \xEC  ";
        });
        if (rc == 0) {
            o.centre_standard_1 = v;
            return;
        }
    }
}

void print_report() { print_attribute_chart_report(screen().kind); }

spec::After dispatch(int16_t code) {
    ChartOptions& o = chart_options();
    const int16_t kind = screen().kind;
    switch (code) {
    case 1: centre_option(); break;
    case 3:
        flag(kUcl);
        edit_limit_multiple(10, 16, o.ucl_multiple_1, true);
        break;
    case 4:
        flag(kLcl);
        edit_limit_multiple(11, 16, o.lcl_multiple_1, false);
        break;
    case 5:
        flag(kWarning);
        edit_warning_lines(o.warning_lines_1, o.lwl_multiple_1, o.uwl_multiple_1, 11, 10);
        break;
    case 6:
        if (o.equal_n == kEqualN) {
            spec::refuse_option(" All samples have equal N; this option not applicable.");
            break;
        }
        flag(kUnequal);
        o.unequal_n_1 = int16_t(o.unequal_n_1 % 3 + 1);
        // The U chart is not normalized.
        if (kind == kUChart && o.unequal_n_1 == kNormalized) o.unequal_n_1 = kAverageN;
        break;
    case 10:
        flag(kSmoothing);
        redraw_attribute_options(screen().codes, code);
        moving_average_line_dialog();
        break;
    case 9:
        attribute_chart_summary(kRequestAttributePlot, kind);
        plot_control_chart(kPlotAttribute, o.sample_count, chart_result_table(), kind);
        return spec::After::kFullDisplay;
    case 11:
        plot_oc_curve(int16_t(kind + 10));
        return spec::After::kFullDisplay;
    case 12:
        attribute_chart_summary(kRequestAttributeListing, kind);
        return spec::After::kFullDisplay;
    default:
        break;
    }
    return spec::After::kMenu;
}

}  // namespace

float attribute_standard_sigma(int16_t kind, float c, float average_n) {
    switch (kind) {
    case kCChart: return std::sqrt(c);
    case kUChart: return std::sqrt(c / average_n);
    case kNpChart: {
        const float p = c / average_n;
        return std::sqrt((1 - p) * average_n * p);
    }
    default: return std::sqrt((1 - c) * c / average_n);
    }
}

void redraw_attribute_options(const uint8_t* codes, int16_t current) {
    modlib::set_colour_normal();
    for (int row = 0; row < kItems; ++row)
        if (codes[row] != 0 && codes[row] != current)
            modlib::write_char_at(kFirstMenuRow + row, 6, uint8_t(kHotLetters[row]));
}

int attribute_chart_specifications(int16_t chart_kind) {
    AttributeScreen& s = screen();
    s.kind = chart_kind;
    s.menu.current_item = 9;
    s.menu.row = 9;
    s.menu.column = 1;
    chart_message_row() = kMessageRow;
    return spec::run_screen({&s.menu, kFirstMenuRow, 1, build_menu, full_display,
                             spec::draw_options_rule, draw_fields, fold_key, dispatch,
                             print_report});
}

}  // namespace qua
