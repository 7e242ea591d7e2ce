// The hooks that the lower layers reach the screen through.
#include "modlib/screen/screen_services.h"

#include "modlib/dos/library_hooks.h"
#include "modlib/output/number_format.h"
#include "modlib/graphlink/graph_output.h"
#include "modlib/output/output_device.h"
#include "modlib/output/scroll_sheet.h"
#include "modlib/screen/box_chars.h"
#include "modlib/screen/entry_fields.h"
#include "modlib/screen/file_dialogs.h"
#include "modlib/screen/key_reader.h"
#include "modlib/screen/key_reader_link.h"
#include "modlib/screen/key_source.h"
#include "modlib/screen/message_line.h"
#include "modlib/screen/number_fields.h"
#include "modlib/screen/screen_adapters.h"
#include "modlib/screen/status_boxes.h"
#include "modlib/screen/text_screen.h"
#include "modlib/session/session_hooks.h"
#include "modlib/data/value_review.h"
#include "modlib/data/variable_review.h"
#include "modlib/screen/number_fields.h"
#include "modlib/session/options_screen.h"

namespace modlib {

// Fills the service records of the library, number writers, output device, results sheet, fields,
// dialogs and session with screen routines. Nothing is drawn here: the routines run later, when a
// lower layer calls through its record. Most entries are plain function pointers, and small
// lambdas adapt those whose form differs. start_session runs this before it sets its own hooks,
// unless session_hooks names a replacement installer.
void install_screen_services() {
    auto& hooks = library_hooks();
    hooks.show_notice = show_notice;
    hooks.beep_times = beep_times;
    hooks.flush_input = flush_input;
    hooks.show_message_wait = show_message_wait_text;
    hooks.save_screen = save_whole_screen;
    hooks.restore_screen = restore_whole_screen;
    hooks.show_window_text = show_window_with_text;
    hooks.ask_cgi_path = ask_cgi_path_box;
    hooks.keys_playing_back = keys_playing_back_now;
    hooks.set_hardware_cursor = set_cursor_at;
    NumberScreen screen;
    // The number writers pass the text before its length, while write_text wants the length first.
    screen.write_text = [](const char* text, int length) { write_text(length, text); };
    screen.set_colour = set_colour;
    set_number_screen(screen);
    auto& output = output_hooks();
    // Here too the arguments change places between the hook and ask_yes_no_text.
    output.ask_yes_no = [](const char* question, int length) {
        return ask_yes_no_text(length, question);
    };
    output.close_progress_bar = finish_progress_bar;
    output.apply_display_settings = apply_display_settings;
    output.enter_output_file = enter_device_output_file;
    install_output_device_hooks();
    auto& sheet = sheet_services();
    sheet.run_graph_output = [] { run_graph_output(); };
    sheet.key_from_mouse = key_came_from_mouse;
    // The key is read from the macro state at each call, so the sheet gets the word current at
    // that moment, not the one at installation.
    sheet.pending_key_word = [] { return int16_t(macro_state().key); };
    number_field_services().review_all_values = review_values_for_field;
    options_screen_services().review_data_specs = show_variable_list_window;
    sheet.edit_text_field = edit_sheet_text;
    auto& dialogs = file_dialog_services();
    dialogs.view_file = view_file_saving_screen;
    dialogs.ask_job_header = ask_session_job_header;
    number_field_services().lookup_value_label = lookup_label_for_field;
    // The session's steps that draw on the screen.
    auto& session = session_hooks();
    // start_session calls this hook right after the connections are made, so it has to be set by
    // the time this function returns.
    session.set_normal_cursor = cursor_normal;
    session.clear_screen = clear_whole_screen;
    // Once this is set, show_system_error draws the box instead of only beeping.
    session.show_system_error_box = show_system_error_screen;
    session.ask_interrupt_question = ask_interrupt_question_line;
}

}  // namespace modlib
