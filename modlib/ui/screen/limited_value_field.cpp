// The bounded value entry field.
#include "modlib/ui/screen/limited_value_field.h"

#include <algorithm>

#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"

namespace modlib {
namespace {

void show_value(const LimitedValueField& f, float real_value, int16_t whole_value) {
    modlib::clear_cells(f.row, f.column, f.width + 1);
    if (f.real) show_real_auto(f.row, f.column, real_value, f.width);
    else show_integer(f.row, f.column, whole_value, f.width);
}

}  // namespace

int enter_limited_value(const LimitedValueField& f, float& real_value, int16_t& whole_value) {
    float real = real_value;
    int16_t whole = whole_value;
    const int blank = f.row == 5 ? 8 : std::max(f.width + 1, 9);
    modlib::clear_cells(f.row, f.column, blank);
    int16_t end = int16_t(f.width + 1);
    for (;;) {
        int16_t cursor = 1;
        const modlib::NumberField field{f.row, f.column, f.width + 1, uint8_t(f.real ? 1 : 0),
                                        1, f.legend_row, f.legend_column, f.message_row,
                                        f.message_column, f.real ? 4 : 0};
        if (modlib::enter_number_in_range(field, cursor, end, real, whole) != 0) {
            modlib::set_colour_normal();
            show_value(f, real_value, whole_value);
            return 1;
        }
        modlib::clear_cells(f.message_row, f.message_column, 12);
        const float v = f.real ? real : float(whole);
        const char* message = f.lower >= v ? " too small " : v > f.upper ? " too large " : nullptr;
        if (!message) break;
        modlib::beep_times(1);
        modlib::set_colour_bar();
        modlib::write_text_at(f.message_row, f.message_column, 11, message);
        modlib::set_colour_normal();
        end = int16_t(f.width + 1);
    }
    if (f.real) real_value = real;
    else whole_value = whole;
    modlib::set_colour_field();
    show_value(f, real_value, whole_value);
    modlib::set_colour_normal();
    return 0;
}

}  // namespace modlib
