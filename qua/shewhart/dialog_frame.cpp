// The frame, menu step and fields of the definition dialogs.
#include "qua/shewhart/dialog_frame.h"

#include <cstring>
#include <vector>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/reduction_messages.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua::dialog {
namespace {

constexpr char kAlreadySelected[] = " This variable already selected.";
constexpr char kComputing[] = " Computing... ";
constexpr int kHintColumn = 6;
constexpr int kHintCells = 72;
constexpr int kListRows[2] = {17, 20};
constexpr int kListLength = 12;

}  // namespace

void draw_page(int rows, const char* title) {
    const auto& s = modlib::session_block();
    modlib::clear_screen_and_windows();
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, rows, 1);
    modlib::set_colour_frame();
    modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, 3, 1, 80);
    modlib::set_colour_bar();
    modlib::write_text_at(2, 6, int(std::strlen(title)), title);
    modlib::write_text_at(2, 79 - s.short_title_length, s.short_title_length, s.short_title);
    modlib::set_colour_normal();
}

int menu_action(modlib::MenuState& menu, bool ready) {
    uint16_t key = 0;
    modlib::choose_from_menu(0, 1, 0, key, menu);
    const int top = modlib::MenuDescriptor(menu.descriptor).first_row();
    for (;;) {
        modlib::bracket_menu_item(top, 1, 2);
        key = 0;
        const int kind = modlib::read_key_code(key);
        modlib::mark_menu_item(top, 1, 2);
        if (kind == 2) return kLeave;
        if (kind == 1) {
            modlib::choose_from_menu(0, 0, 1, key, menu);
            continue;
        }
        if (key == 13 && ready) return kGo;
        if (key == 13 || key == ' ') return menu.current_item;
        uint8_t lower = 0;
        modlib::lower_case_char(uint8_t(key), lower);
        key = lower;
        if (modlib::choose_from_menu(0, 0, 0, key, menu) == modlib::kMenuHandled)
            return menu.current_item;
    }
}

int enter_variable_number(int row, int column, int16_t& variable, int16_t taken1,
                          int16_t taken2) {
    const auto& s = modlib::session_block();
    const int message_row = chart_message_row();
    auto& field_state = modlib::entry_field_state();
    const int32_t outer = field_state.variable_field;
    int16_t value = variable;
    int result = 1;
    for (;;) {
        // F10 in the field picks the variable by its name.
        field_state.variable_field = 1;
        int16_t cursor = 1, end = value > 0 ? 4 : 1;
        float real = 0;
        const modlib::NumberField field{row, column, 4, 0, 0, 0, 0, message_row, 50, 0};
        modlib::clear_cells(row, column, 8);
        if (modlib::enter_number_in_range(field, cursor, end, real, value) != 0) break;
        if (modlib::check_number_range(message_row, 50, value, 1, s.variable_count) != 0)
            continue;
        if ((taken1 > 0 && value == taken1) || (taken2 > 0 && value == taken2)) {
            refuse(kAlreadySelected);
            continue;
        }
        variable = value;
        result = 0;
        break;
    }
    field_state.variable_field = outer;
    modlib::clear_cells(message_row, 50, 20);
    return result;
}

int choose_two_variables(TwoVariables& t) {
    const int16_t nv = modlib::session_block().variable_count;
    const size_t room = size_t(nv > 0 ? nv : 1);
    std::vector<int16_t> candidates(room);
    for (int v = 1; v <= nv; ++v) candidates[size_t(v - 1)] = int16_t(v);
    // The dialog orders the names with their numbers in place: a copy of them.
    std::vector<char> names(room * 8, ' ');
    if (nv > 0) std::memcpy(names.data(), chart_data_file().names, size_t(nv) * 8);
    for (;;) {
        modlib::TwoListDialog d;
        d.names = names.data();
        d.name_count = nv;
        d.candidates = candidates.data();
        d.candidate_count = nv;
        for (int i = 0; i < 2; ++i)
            d.lists[i] = {int16_t(kListRows[i]), kListLength, t.titles[i],
                          int16_t(std::strlen(t.titles[i])), 1, &t.variables[i], 0};
        if (modlib::select_two_variable_lists(d) == 1) {
            t.counts[0] = t.counts[1] = 0;
            return 1;
        }
        for (int i = 0; i < 2; ++i) t.counts[i] = d.lists[i].count;
        if (t.counts[0] > 0 && t.counts[1] > 0) return 0;
        refuse(t.missing[t.counts[0] > 0 ? 1 : 0]);
    }
}

void show_name_or_none(int row, int column, bool chosen, int16_t variable) {
    modlib::clear_cells(row, column, 8);
    modlib::set_colour_field();
    if (chosen) modlib::write_text_at(row, column, 8, variable_name(variable));
    else modlib::write_at(row, column, "NONE");
    modlib::set_colour_normal();
}

void show_state_hint(const char* hint) {
    const int row = chart_message_row();
    modlib::clear_cells(row, kHintColumn, kHintCells);
    modlib::set_colour_bar();
    modlib::write_text_at(row, kHintColumn, int(std::strlen(hint)), hint);
    modlib::set_colour_normal();
}

void show_computing() { show_state_hint(kComputing); }

void refuse(const char* text) {
    modlib::beep_times(1);
    modlib::show_message_wait_key(int(std::strlen(text)), text);
}

int report_reduction(int16_t warning, int16_t error, const char* warning_text,
                     const char* error_text) {
    if (error != 0) {
        if (error_text) refuse(error_text);
        return 1;
    }
    if (warning != 0 && warning_text) refuse(warning_text);
    return 0;
}

}  // namespace qua::dialog
