// The menu cycles, option fields and pop-up choices of the specifications screens.
#include "qua/shewhart/spec_screen.h"

#include <cstring>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"

namespace qua::spec {
namespace {

constexpr int kPromptColumn = 6;
constexpr int kMessageColumn = 50;
constexpr int kMessageCells = 29;
constexpr char kSelectOutput[] = " Select output or <Esc> ";
constexpr char kSelectOption[] = " Select option or <esc> ";
constexpr char kComputing[] = " Computing ...          ";
constexpr char kPrinting[] = " Printing ... ";

void write_bar(int row, int column, const char* text) {
    modlib::set_colour_bar();
    modlib::write_text_at(row, column, int(std::strlen(text)), text);
    modlib::set_colour_normal();
}

void show_refusal(const char* message) {
    modlib::beep_times(1);
    write_bar(chart_message_row(), kMessageColumn, message);
}

}  // namespace

void clear_message_row() { modlib::clear_cells(chart_message_row(), kPromptColumn, 72); }

void draw_options_rule() {
    modlib::set_colour_frame();
    modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, 14, 1, 80);
    modlib::set_colour_normal();
}

void show_sigma_multiple(int row, int column, float multiple) {
    modlib::clear_cells(row, column, 20);
    modlib::write_field_real(row, column, multiple, 6);
    modlib::write_at(row, column + 6, " * Sigma");
}

void show_warning_lines(int row, int cells, bool shown) {
    const ChartOptions& o = chart_options();
    modlib::clear_cells(row, 26, cells);
    if (!shown) {
        modlib::write_field_text(row, 26, "NO");
        return;
    }
    modlib::write_field_real(row, 26, o.lwl_multiple_1, 6);
    modlib::write_at(row, 32, ", ");
    modlib::write_field_real(row, 34, o.uwl_multiple_1, 6);
    modlib::write_at(row, 40, " * Sigma");
}

void refuse_option(const char* text) {
    modlib::beep_times(1);
    clear_message_row();
    modlib::show_message_wait_key(int(std::strlen(text)), text);
}

int run_screen(const Screen& p) {
    uint16_t key = 0;
    bool display_only = true, pending = false, first_pass = true;
    const int row = chart_message_row();
    p.full_display();
    for (;;) {
        p.build_menu();
        const int16_t result = modlib::choose_from_menu(0, display_only, pending, key, *p.menu);
        p.draw_lines();
        int16_t chosen = !display_only && !pending && result == modlib::kMenuHandled
                             ? int16_t(p.menu->current_item)
                             : int16_t(0);
        display_only = false;
        p.draw_fields();
        if (first_pass) {
            first_pass = false;
            const auto& s = modlib::session_block();
            if (p.first_report && s.output_device != modlib::kOutputOff &&
                s.report_style > modlib::kStyleBrief) {
                write_bar(row, kPromptColumn, kPrinting);
                p.first_report();
            }
        }
        if (chosen == 0) {
            clear_message_row();
            write_bar(row, kPromptColumn, kSelectOutput);
            modlib::bracket_menu_item(p.bracket_row, 1, p.bracket_height);
            key = 0;
            const int kind = modlib::read_key_code(key);
            if (kind == 1) {
                // The bar moves in the next cycle; nothing runs.
                pending = true;
                modlib::clear_to_bottom(25);
                continue;
            }
            if (kind == 2) return 1;
            modlib::mark_menu_item(p.bracket_row, 1, p.bracket_height);
            write_bar(row, kPromptColumn, kComputing);
            if (key == ' ' || key == 13) chosen = int16_t(p.menu->current_item);
            modlib::clear_to_bottom(25);
        }
        key = p.fold_key(uint8_t(key));
        pending = false;
        modlib::clear_to_bottom(25);
        // A letter typed at the prompt: the menu picks its item in the next cycle.
        if (chosen == 0) continue;
        if (p.dispatch(chosen) == After::kFullDisplay) p.full_display();
        display_only = true;
    }
}

namespace {

// One value in its field until `check` takes it: a real (the float) or a whole number.
int edit_value(int row, int column, int width, float& real, int16_t& whole, bool is_real,
               const std::function<const char*()>& check) {
    const int message_row = chart_message_row();
    int16_t end = int16_t(width);
    for (;;) {
        int16_t cursor = 1;
        // Opened with the value in as many decimals as fit, as the screen shows it.
        const int decimals = is_real ? modlib::fitting_decimals(real, width - 1) : 0;
        const modlib::NumberField field{row, column, width, uint8_t(is_real ? 1 : 0), 0, 0, 0,
                                        message_row, kMessageColumn, decimals};
        if (modlib::enter_number_in_range(field, cursor, end, real, whole) != 0) return 1;
        modlib::clear_cells(message_row, kMessageColumn, kMessageCells);
        const char* message = check();
        if (!message) return 0;
        show_refusal(message);
        end = int16_t(width);
    }
}

}  // namespace

int edit_option(int row, int column, int width, float& value,
                const std::function<const char*(float&)>& check) {
    float typed = value;
    int16_t whole = 0;
    if (edit_value(row, column, width, typed, whole, true, [&] { return check(typed); }) != 0)
        return 1;
    value = typed;
    return 0;
}

int edit_whole_option(int row, int column, int width, int16_t& value,
                      const std::function<const char*(int16_t)>& check) {
    float real = 0;
    int16_t typed = value;
    if (edit_value(row, column, width, real, typed, false, [&] { return check(typed); }) != 0)
        return 1;
    value = typed;
    return 0;
}

int popup_choice(modlib::MenuState& menu, int bracket_row, int bracket_column,
                 void (*after_draw)()) {
    uint16_t key = 0;
    bool display_only = true, pending = false;
    const int row = chart_message_row();
    for (;;) {
        const int16_t result = modlib::choose_from_menu(0, display_only, pending, key, menu);
        if (after_draw) after_draw();
        if (!display_only && !pending && result == modlib::kMenuHandled) return menu.current_item;
        display_only = false;
        pending = false;
        clear_message_row();
        write_bar(row, kPromptColumn, kSelectOption);
        modlib::bracket_menu_item(bracket_row, bracket_column, 1);
        key = 0;
        const int kind = modlib::read_key_code(key);
        if (kind == 1) {
            pending = true;
            continue;
        }
        modlib::mark_menu_item(bracket_row, bracket_column, 1);
        if (kind == 2) return 0;
        if (key == ' ' || key == 13) return menu.current_item;
        uint8_t lower = 0;
        modlib::lower_case_char(uint8_t(key), lower);
        key = lower;
    }
}

}  // namespace qua::spec
