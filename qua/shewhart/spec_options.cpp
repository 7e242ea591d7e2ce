// Option handlers shared by the specifications screens.
#include "qua/shewhart/spec_options.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/session/session_block.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_screen.h"

namespace qua {
namespace {

constexpr int kBoxWidth = 26, kBoxHeight = 3;

void open_box(int top, int left, const char* label) {
    modlib::push_window(top, left, kBoxWidth, kBoxHeight);
    modlib::set_colour_frame();
    modlib::draw_frame(top, left, kBoxWidth, kBoxHeight, 1);
    modlib::set_colour_normal();
    modlib::write_text_at(top + 1, left + 17, 7, "* Sigma");
    modlib::write_text_at(top + 1, left + 2, 6, label);
}

}  // namespace

int range_table_n() { return std::max(int(std::lround(chart_options().average_n)), 2); }

float estimated_sigma(int16_t kind) {
    const ChartOptions& o = chart_options();
    if (kind == kRChart) return o.mean_dispersion / modlib::d2(range_table_n());
    if (kind == kSChart) return o.mean_dispersion / modlib::c4_factor(o.average_n);
    return std::sqrt(o.mean_dispersion);
}

void standards_from_centre2(int16_t kind) {
    ChartOptions& o = chart_options();
    const float m = o.centre_standard_2, root_n = std::sqrt(o.average_n);
    const int n = range_table_n();
    if (kind == kRChart) {
        o.sigma_standard_1 = (m / modlib::d2(n)) / root_n;
        o.sigma_standard_2 = modlib::d3(n) * m / modlib::d2(n);
    } else if (kind == kSChart) {
        const float c4 = modlib::c4_factor(o.average_n);
        o.sigma_standard_1 = m / (c4 * root_n);
        o.sigma_standard_2 = (m / c4) * std::sqrt(1 - std::pow(c4, 2.0f));
    } else {
        o.sigma_standard_1 = std::sqrt(m) / root_n;
    }
    o.sigma_standard = root_n * o.sigma_standard_1;
    if (kind == kS2Chart) o.chart2_standards = kFromData;
}

void standards_from_sigma(int16_t kind) {
    ChartOptions& o = chart_options();
    const float sigma = o.sigma_standard, root_n = std::sqrt(o.average_n);
    const int n = range_table_n();
    if (kind == kRChart) {
        o.centre_standard_2 = modlib::d2(n) * sigma;
        o.sigma_standard_2 = modlib::d3(n) * o.centre_standard_2 / modlib::d2(n);
    } else if (kind == kSChart) {
        const float c4 = modlib::c4_factor(o.average_n);
        o.centre_standard_2 = c4 * sigma;
        o.sigma_standard_2 = (o.centre_standard_2 / c4) * std::sqrt(1 - std::pow(c4, 2.0f));
    } else {
        o.centre_standard_2 = sigma * sigma;
    }
    o.sigma_standard_1 = sigma / root_n;
    if (kind == kS2Chart) o.chart2_standards = kFromData;
}

void edit_limit_multiple(int row, int label_column, float& multiple, bool upper) {
    modlib::clear_cells(row, label_column, 25);
    modlib::write_text_at(row, label_column, 8, "Sigma * ");
    float v = multiple;
    const int rc = spec::edit_option(row, label_column + 8, 7, v, [upper](float& x) -> const char* {
        if (upper) {
            x = std::fabs(x);
            if (x < 1) return " must be >1 ";
            if (x > 10) return " max = 10.0 ";
        } else {
            x = -std::fabs(x);
            if (x > -1) return " must be < -1 ";
            if (x < -10) return " min = -10. ";
        }
        return nullptr;
    });
    if (rc == 0) multiple = v;
}

void edit_warning_lines(int16_t& on, float& lower, float& upper, int top, int left) {
    for (;;) {
        on = on == 1 ? 2 : 1;
        if (modlib::window_depth() > 1) modlib::pop_window();
        if (on == 1) return;
        open_box(top, left, "Lower:");
        float low = lower;
        if (spec::edit_option(top + 1, left + 9, 7, low, [](float& x) -> const char* {
                x = -std::fabs(x);
                return x > -0.25f || x < -10 ? " -10<LWL<-.25 " : nullptr;
            }) != 0)
            continue;
        lower = low;
        modlib::pop_window();
        open_box(top, left, "Upper:");
        float high = upper;
        if (spec::edit_option(top + 1, left + 9, 7, high, [](float& x) -> const char* {
                x = std::fabs(x);
                return x < 0.25f || x > 10 ? " .25<UWL<10.  " : nullptr;
            }) != 0)
            continue;
        modlib::pop_window();
        upper = high;
        return;
    }
}

void show_screen_heading(int column, const char* heading, int length) {
    const auto& session = modlib::session_block();
    modlib::set_colour_bar();
    modlib::write_text_at(2, column, length, heading);
    modlib::write_text_at(2, 79 - session.short_title_length, session.short_title_length,
                          session.short_title);
    modlib::set_colour_normal();
}

void show_sample_summary(int samples_column, bool sizes, int total_column) {
    const ChartOptions& o = chart_options();
    char name[8];
    std::memcpy(name, variable_name(sample_statistics().measurement_variable), 8);
    modlib::squeeze_name(name);
    modlib::write_at(4, 7, "Variable: ");
    modlib::set_colour_field();
    modlib::write_text_at(4, 17, 8, name);
    modlib::set_colour_normal();
    modlib::write_at(4, samples_column, "Samples: ");
    modlib::write_field_integer(4, samples_column + 9, o.sample_count, 4);
    if (!sizes) return;
    modlib::write_at(4, total_column, "Total N: ");
    modlib::write_field_integer(4, total_column + 9,
                                int32_t(std::lround(o.average_n * o.sample_count)), 7);
    if (o.equal_n == kUnequalN) {
        modlib::write_at(4, 59, "Average N: ");
        modlib::write_field_real(4, 70, o.average_n, 6);
    } else {
        modlib::write_at(4, 59, "N per sample: ");
        modlib::write_field_integer(4, 73, int32_t(std::lround(o.average_n)), 6);
    }
}

void draw_smoothing_line(int row, int column) {
    const ChartOptions& o = chart_options();
    modlib::clear_cells(row, column, 39);
    modlib::set_colour_field();
    if (o.smoothing_mode == kSmoothingMoving) {
        modlib::show_integer(row, column, o.moving_average_span, 2);
        modlib::set_colour_normal();
        modlib::write_text_at(row, column + 2, 20, "point moving average");
    } else if (o.smoothing_mode == kSmoothingEwma) {
        modlib::set_colour_normal();
        modlib::write_text_at(row, column, 30, "exp. smoothed average; lambda=");
        modlib::set_colour_field();
        modlib::show_real_fixed(row, column + 30, o.ewma_lambda, 6, 4);
    } else {
        modlib::write_text_at(row, column, 2, "NO");
    }
    modlib::set_colour_normal();
}

}  // namespace qua
