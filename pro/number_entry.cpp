// Typed numbers of the process module's screens.
#include "pro/number_entry.h"

#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/text_screen.h"
#include "pro/screen_text.h"

namespace process {

using namespace modlib;

bool edit_real(const RealEntry& entry, float& value, const RealCheck& check) {
    const NumberField field{entry.row, entry.column, entry.width, 1, 0, 0, 0,
                            entry.message_row, kCheckColumn, 4};
    float typed = value;
    for (;;) {
        if (entry.keep_cell_before) clear_cells(entry.row, entry.column, entry.width);
        else clear_cells(entry.row, entry.column - 1, entry.width + 1);
        int16_t cursor = 1, end = int16_t(entry.width), unused = 0;
        if (enter_number_in_range(field, cursor, end, typed, unused) != 0) return false;
        const char* refusal = check ? check(typed) : nullptr;
        if (!refusal) break;
        show_check_message(entry.message_row, refusal);
    }
    value = typed;
    return true;
}

bool enter_variable_number(int row, int column, int message_row, int16_t& variable) {
    const int16_t count = session_block().variable_count;
    auto& field_state = entry_field_state();
    const int32_t outer = field_state.variable_field;
    bool accepted = false;
    for (;;) {
        clear_cells(row, column, 20);
        field_state.variable_field = 1;
        const NumberField field{row, column, 5, 0, 0, 0, 0, message_row, kCheckColumn, 0};
        int16_t cursor = 1, end = 5;
        float unused = 0.0f;
        if (enter_number_in_range(field, cursor, end, unused, variable) != 0) break;
        if (check_number_range(message_row, kCheckColumn, variable, 1, count) != 0) continue;
        accepted = true;
        break;
    }
    field_state.variable_field = outer;
    return accepted;
}

}  // namespace process
