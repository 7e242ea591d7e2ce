// The module's own answers in the hooks of the library's layers.
#include "modlib/session/module_services.h"

#include <cstdio>
#include <cstring>

#include "modlib/output/output_device.h"
#include "modlib/screen/file_dialogs.h"
#include "modlib/screen/key_reader.h"
#include "modlib/screen/message_line.h"
#include "modlib/screen/text_screen.h"
#include "modlib/session/module_options.h"
#include "modlib/session/options_screen.h"
#include "modlib/session/session.h"
#include "modlib/session/session_hooks.h"

namespace modlib {
namespace {

const char kInterruptQuestion[] = " INTERRUPT the program and return to QRX main menu? (Y/N)";

int ask_interrupt_question() {
    return ask_yes_no_text(int(sizeof kInterruptQuestion - 1), kInterruptQuestion);
}

int option_offered(int option) {
    if (option < 1 || option > 10) return 0;
    return module_option_flags().option[option - 1] != 0 ? 1 : 0;
}

int enter_disk_output_file(char* name40, char* /*job_header79*/, const char* prompt,
                           int prompt_length) {
    char name[41];
    if (enter_output_file(name, ' ', prompt, prompt_length, kDiskOutputUnit) != 0) return 1;
    std::memcpy(name40, name, 40);
    return 0;
}

}  // namespace

void show_system_error_box(int number) {
    char text[40];
    int n = std::snprintf(text, sizeof text, " QRX: system error no %d ", number);
    beep_times(1);
    show_message_wait_key(n, text);
    set_colour_normal();
}

void install_module_services() {
    auto& keys = key_reader_hooks();
    keys.ask_interrupt_program = ask_interrupt_program;
    keys.end_session = [](int code) { end_session(int16_t(code)); };
    keys.option_offered = option_offered;
    keys.extended_key = options_key_hook;
    auto& session = session_hooks();
    session.ask_interrupt_question = ask_interrupt_question;
    session.show_system_error_box = show_system_error_box;
    file_dialog_services().view_file = view_file;
    output_hooks().enter_output_file = enter_disk_output_file;
}

}  // namespace modlib
