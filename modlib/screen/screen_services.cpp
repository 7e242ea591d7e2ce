// The hooks that the lower layers reach the screen through.
#include "modlib/screen/screen_services.h"

#include "modlib/dos/library_hooks.h"
#include "modlib/output/number_format.h"
#include "modlib/graphlink/graph_output.h"
#include "modlib/output/output_device.h"
#include "modlib/output/scroll_sheet.h"
#include "modlib/screen/box_chars.h"
#include "modlib/screen/key_reader.h"
#include "modlib/screen/key_reader_link.h"
#include "modlib/screen/key_source.h"
#include "modlib/screen/message_line.h"
#include "modlib/screen/status_boxes.h"
#include "modlib/screen/text_screen.h"

namespace modlib {

void install_screen_services() {
    auto& hooks = library_hooks();
    hooks.show_notice = show_notice;
    hooks.beep_times = beep_times;
    hooks.flush_input = flush_input;
    NumberScreen screen;
    screen.write_text = [](const char* text, int length) { write_text(length, text); };
    screen.set_colour = set_colour;
    set_number_screen(screen);
    auto& output = output_hooks();
    output.ask_yes_no = [](const char* question, int length) {
        return ask_yes_no_text(length, question);
    };
    output.close_progress_bar = finish_progress_bar;
    output.apply_display_settings = apply_display_settings;
    install_output_device_hooks();
    auto& sheet = sheet_services();
    sheet.run_graph_output = [] { run_graph_output(); };
    sheet.key_from_mouse = key_came_from_mouse;
    sheet.pending_key_word = [] { return int16_t(macro_state().key); };
}

}  // namespace modlib
