// Every way out of a module's session.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/interrupts.h"
#include "host/printer.h"
#include "host/terminal.h"
#include "host/video.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/memory_pool.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/session/break_hook.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/session/config_file.h"
#include "modlib/ui/session/session.h"

namespace modlib {
namespace {

constexpr char kSystemError[] = " QRX: system error no ";
constexpr char kPressAnyKey[] = "press any key";
constexpr char kInterrupt[] = " INTERRUPT the program and return to QRX main menu? (Y/N)";

template <size_t N>
constexpr int text_length(const char (&)[N]) { return int(N - 1); }

// Work files left on disk by units 2 and 4 after they were closed.
void delete_work_files() {
    for (int unit : {2, 4}) {
        auto& slot = work_file_names()[unit - 1];
        char name[41];
        int n = trimmed_copy(40, slot, name);
        if (n == 0) continue;
        name[n] = '\0';
        dos_delete(name);
        std::memset(slot, ' ', sizeof slot);
    }
    dos_error_word() = 0;
}

void show_system_error_box(int number) {
    draw_window(1, 1, 30, 4, 1);
    write_text_at(2, 3, text_length(kSystemError), kSystemError);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%5d", std::clamp(number, -9999, 99999));
    write_text(5, digits);
    beep_times(1);
    write_text_at(3, 3, text_length(kPressAnyKey), kPressAnyKey);
    uint16_t word = 0;
    read_key_code(word);
    set_colour_normal();
}

}  // namespace

void end_session_files() {
    auto& r = session_records();
    // The settings of the session would be lost without a word: the user is told once the
    // screen is given back.
    if (write_config() != 0)
        host::tell_user_after_screen(std::string(" QRX: \"") + kConfigFileName +
                                     "\" could not be written; the settings of this session are "
                                     "not kept");
    // So would a report or print job that its close could not put on the disk whole.
    if (close_unit(kDiskOutputUnit) > 0)
        host::tell_user_after_screen(" QRX: the report \"" + name_in_field(output_file_name()) +
                                     "\" could not be written; the file is as it was before");
    if (close_unit(kPrinterOutputUnit) > 0)
        host::tell_user_after_screen(host::printer_fault() == host::PrinterFault::kDiskFull
                                         ? " QRX: the printer output is lost: disk full"
                                         : " QRX: the printer output could not be written");
    close_all_units();
    set_dos_break_flag(r.saved_break_flag ? 1 : 0);
    if (r.cursor_saved) host::video_set_cursor_shape(r.saved_cursor_start, r.saved_cursor_end);
    free_all_blocks();
    free_work_area();
    delete_work_files();
}

void end_session(int16_t code) {
    auto& b = session_block();
    b.last_module = code;
    int16_t keep_screen = b.keep_screen;
    b.keep_screen = 0;
    end_session_files();
    if (keep_screen == 0) clear_whole_screen();
    else host::terminal_keep_screen_at_exit();
    remove_break_hook();
    exit_program(kSessionExitCode);
}

void show_system_error(int number) {
    show_system_error_box(number);
    end_session(0);
}

int ask_interrupt_program() {
    beep_times(1);
    // The key reader asks this while it reads a key, so the answer comes from the keyboard.
    if (ask_yes_no_line(text_length(kInterrupt), kInterrupt, 0) != 1) return 0;
    end_session(0);
}

}  // namespace modlib
