// The start of a module's session.
#include <cstring>

#include "host/interrupts.h"
#include "host/mouse.h"
#include "host/video.h"
#include "modlib/dos/dos_layer.h"
#include "modlib/dos/library_hooks.h"
#include "modlib/dos/units.h"
#include "modlib/graphlink/graph_launcher.h"
#include "modlib/graphlink/graph_output.h"
#include "modlib/graphlink/graph_store.h"
#include "modlib/output/output_device.h"
#include "modlib/screen/colour_table.h"
#include "modlib/screen/machine_services.h"
#include "modlib/screen/screen_services.h"
#include "modlib/session/break_hook.h"
#include "modlib/session/config_file.h"
#include "modlib/session/config_line.h"
#include "modlib/screen/key_reader.h"
#include "modlib/screen/mouse_keys.h"
#include "modlib/session/session.h"
#include "modlib/session/session_block.h"
#include "modlib/session/session_hooks.h"

namespace modlib {
namespace {

// The mouse driver reset, the pointer shown and its press and release counts cleared.
void start_mouse() {
    // A replacement hook takes over the whole step, including the pointer and the button counts.
    if (auto f = session_hooks().reset_mouse) return f();
    // A non-zero result skips the pointer and button calls.
    if (reset_mouse() != 0) return;
    show_mouse_pointer();
    uint16_t count = 0, held = 0;
    int x = 0, y = 0;
    // The driver resets a button's count when it is asked for, so the values returned here are
    // dropped.
    for (int button = 0; button < 3; ++button) {
        host::mouse_press_info(button, count, x, y, held);
        host::mouse_release_info(button, count, x, y, held);
    }
}

void call(void (*hook)()) {
    if (hook) hook();
}

// The records that the graph programs and the driver loader reach by far address, placed
// in the data segment before the first memory block is taken.
void place_static_records() {
    // The result is not needed; the call itself builds the record with its starting values.
    session_block();
    place_graph_store();
    launcher_records();
    design_work_area();
}

// The session's own services in the hooks of the lower layers.
void connect_lower_layers() {
    auto& hooks = session_hooks();
    // The screen services go in first, so a library or output hook that is also assigned below
    // ends up with the session's own function.
    if (hooks.install_screen_services) hooks.install_screen_services();
    else install_screen_services();
    install_key_reader();
    auto& library = library_hooks();
    library.remove_break_hook = remove_break_hook;
    library.install_break_hook = install_break_hook;
    library.handle_output_failure = handle_output_failure;
    output_hooks().show_system_error = show_system_error;
    auto& keys = key_reader_hooks();
    keys.ask_interrupt_program = ask_interrupt_program;
    // The key reader passes an int, which is narrowed to the 16-bit code stored as the last
    // module.
    keys.end_session = [](int code) { end_session(int16_t(code)); };
}

}  // namespace

int start_session() {
    place_static_records();
    // Has to precede the hook calls below: the cursor hook, for one, is set in here.
    connect_lower_layers();
    auto& b = session_block();
    auto& r = session_records();
    const auto& hooks = session_hooks();

    // Replaces the colours chosen when the record was built, now that the display type is known,
    // and before the configuration is read.
    b.colours = default_colours(host::video_is_monochrome());
    call(hooks.set_normal_cursor);

    b.screen_rows = 25;
    b.session_screen_rows = 25;
    host::video_set_cursor(0, host::video_rows());
    // Read before the flag is switched off below, so that end_session_files can restore the user's
    // setting.
    r.saved_break_flag = get_dos_break_flag() != 0;
    // Only the first start saves the shape; a later one in the same process would otherwise record
    // a shape the module had changed.
    if (!r.cursor_saved) {
        host::video_get_cursor_shape(r.saved_cursor_start, r.saved_cursor_end);
        r.cursor_saved = true;
    }
    set_dos_break_flag(0);
    if (hooks.install_critical_error_handler) hooks.install_critical_error_handler();
    else install_critical_error_handler();
    // Keys typed before the session started are thrown away so that they do not answer its first
    // screen.
    hooked_flush_input();

    start_mouse();
    // Errors left by the setup steps are cleared before the configuration is read.
    dos_error_word() = 0;

    int result = read_config();
    if (result == 0) {
        // Weight variable 5 gives weighting on and number 5; 0 or a negative value gives weighting
        // off and number 1, so the number stays at least 1 here.
        r.weighting_on = b.weight_variable > 0 ? 1 : 0;
        r.weight_variable_number = b.weight_variable > 0 ? b.weight_variable : int16_t(1);
    } else {
        // Any non-zero result leads to the defaults, and the caller still receives that result.
        set_config_defaults();
    }
    // The mouse digits of the configuration.
    mouse_state().sensitivity = r.mouse_sensitivity;
    mouse_state().double_click_wait = r.double_click_wait;
    // Closed after a failed read as well, with any error from it cleared next.
    close_unit(kConfigUnit);
    dos_error_word() = 0;
    // The flag keeps a repeated start from installing the hook twice. On a first start it goes in
    // last, after the configuration has been read and its unit closed.
    if (!r.break_hook_installed_once) {
        install_break_hook();
        r.break_hook_installed_once = 1;
    }
    return result;
}

}  // namespace modlib
