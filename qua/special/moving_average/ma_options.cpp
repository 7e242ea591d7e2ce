// The option fields of the moving-average screen, each edited in place until its value
// passes (or the user leaves it), and the type dialog of the MA and EWMA charts.
#include "qua/special/moving_average/ma_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/spec_screen.h"

namespace qua {
namespace {

const char* accept_any(float&) { return nullptr; }

// c: the centre line computed or the standard typed in (Esc: computed again).
void centre_option() {
    ChartOptions& o = chart_options();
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
    modlib::clear_cells(row, 16, 25);
    modlib::write_at(row, 16, "Sigma * ");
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
    modlib::write_at(12, 10, label);
    modlib::write_at(12, 25, "* Sigma");
}

// w: the warning lines switched; switched on, both multiples typed (Esc: off again).
void warning_option() {
    ChartOptions& o = chart_options();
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
    modlib::clear_cells(12, 38, 22);
    modlib::write_at(12, 38, "Sigma * ");
    float v = o.cusum_shift;
    if (spec::edit_option(12, 46, 7, v, [](float& x) -> const char* {
            return x > 0 ? nullptr : " must be >0 ";
        }) == 0)
        o.cusum_shift = v;
}

// v: a set point cleared; else a sample number typed (Esc: automatic placement).
void vmask_option() {
    ChartOptions& o = chart_options();
    if (o.vmask_sample != 0) {
        o.vmask_sample = 0;
        return;
    }
    modlib::clear_cells(13, 19, 60);
    modlib::write_at(13, 19, "place V-mask at point (sample) no.: ");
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

// The type dialog's values beside its items, in the field colour.
void draw_type_values() {
    const ChartOptions& o = chart_options();
    modlib::write_at(11, 37, "n = ");
    modlib::write_field_integer(11, 41, o.moving_average_span, 2);
    modlib::write_at(12, 52, "lambda=");
    modlib::write_field_real(12, 59, o.ewma_lambda, 7);
}

}  // namespace

void edit_moving_average_option(int16_t code, bool cusum) {
    switch (code) {
    case 1: centre_option(); break;
    case 2: sigma_option(); break;
    case 3: cusum ? probability_option(true) : limit_option(true); break;
    case 4: cusum ? probability_option(false) : limit_option(false); break;
    case 5: cusum ? shift_option() : warning_option(); break;
    case 6: cusum ? vmask_option() : moving_average_type_dialog(); break;
    default: break;
    }
}

void moving_average_type_dialog() {
    ChartOptions& o = chart_options();
    modlib::push_window(9, 5, 66, 5);
    modlib::set_colour_frame();
    modlib::draw_frame(9, 5, 66, 5, 1);
    modlib::set_colour_normal();
    modlib::write_at(10, 8, "SPECIFY MOVING AVERAGE:");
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

}  // namespace qua
