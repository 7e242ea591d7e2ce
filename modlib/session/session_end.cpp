// Every way out of a module's session.
#include <cstring>
#include <string>

#include "host/interrupts.h"
#include "host/video.h"
#include "modlib/dos/dos_layer.h"
#include "modlib/dos/library_hooks.h"
#include "modlib/dos/memory_pool.h"
#include "modlib/dos/text_utils.h"
#include "modlib/dos/units.h"
#include "modlib/screen/machine_services.h"
#include "modlib/screen/screen_adapters.h"
#include "modlib/session/break_hook.h"
#include "modlib/session/config_file.h"
#include "modlib/session/session.h"
#include "modlib/session/session_block.h"
#include "modlib/session/session_hooks.h"

namespace modlib {
namespace {

// Takes the session down in a fixed order: configuration, units, machine state, memory and work
// files, then screen, break hook and program exit. The system-error and interrupt paths both lead
// into end_session. Session hooks can replace the screen, question and exit steps, and each has a
// fallback here.
void clear_screen_at_end() {
    if (auto f = session_hooks().clear_screen) return f();
    clear_whole_screen();
}

// Work files left on disk by units 2 and 4 after they were closed.
void delete_work_files() {
    for (int unit : {2, 4}) {
        // Slots are indexed from 0, so units 2 and 4 use entries 1 and 3.
        auto& slot = work_file_names()[unit - 1];
        char name[41];
        int n = trimmed_copy(40, slot, name);
        if (n == 0) continue;
        name[n] = '\0';
        dos_delete(name);
        // A blanked slot trims to length 0, so a second shutdown skips it.
        std::memset(slot, ' ', sizeof slot);
    }
    // A failed delete must not leave its error for later code.
    dos_error_word() = 0;
}

void end_program(int code) {
    if (auto f = session_hooks().exit_program) return f(code);
    exit_program(code);
}

}  // namespace

void end_session_files() {
    auto& r = session_records();
    write_config();
    close_all_units();
    set_dos_break_flag(r.saved_break_flag ? 1 : 0);
    // Without a shape saved by start_session there is nothing valid to put back.
    if (r.cursor_saved) host::video_set_cursor_shape(r.saved_cursor_start, r.saved_cursor_end);
    free_all_blocks();
    free_work_area();
    delete_work_files();
}

void end_session(int16_t code) {
    auto& b = session_block();
    b.last_module = code;
    int16_t keep_screen = b.keep_screen;
    // Cleared before write_config runs; the local copy still decides about this exit's screen.
    b.keep_screen = 0;
    end_session_files();
    if (keep_screen == 0) clear_screen_at_end();
    remove_break_hook();
    end_program(kSessionExitCode);
}

void show_system_error(int number) {
    if (auto f = session_hooks().show_system_error_box) f(number);
    else hooked_beep_times(1);
    end_session(0);
}

int ask_interrupt_program() {
    hooked_beep_times(1);
    auto ask = session_hooks().ask_interrupt_question;
    // No hook, or any answer but 1, lets the module go on.
    if (!ask || ask() != 1) return 0;
    end_session(0);
    return 1;
}

}  // namespace modlib
