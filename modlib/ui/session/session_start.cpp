// The start of a module's session.
#include <cstring>

#include "host/interrupts.h"
#include "host/video.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/output/display_settings.h"
#include "modlib/core/session/break_hook.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/core/session/config_line.h"
#include "modlib/core/session/module_descriptor.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/graph/graph_launcher.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/session/config_file.h"
#include "modlib/ui/session/screen_port.h"
#include "modlib/ui/session/session.h"

namespace modlib {
namespace {

// The mouse driver reset, the pointer shown and its press and release counts cleared (a
// key script's first click is input made later, not a press to forget).
void start_mouse() {
    if (reset_mouse() != 0) return;
    show_mouse_pointer();
    drain_mouse_events();
}

// The records that the graph programs and the driver loader reach by far address, placed
// in the data segment before the first memory block is taken.
void place_static_records() {
    session_block();
    place_graph_store();
    launcher_records();
    design_work_area();
}

// What the module says of itself: its number, titles and offered options.
void take_module_descriptor(const ModuleDescriptor& module) {
    set_module_descriptor(module);
    auto& b = session_block();
    b.module_number = module.module_number;
    set_module_titles(module.long_title, module.short_title, module.lower_title,
                      module.upper_title);
    b.long_title_length = module.long_title_length;
    set_module_options(module.option_mask);
}

}  // namespace

int start_session(const ModuleDescriptor& module) {
    place_static_records();
    take_module_descriptor(module);
    install_screen_port();
    auto& b = session_block();
    auto& r = session_records();

    b.colours = default_colours(host::video_is_monochrome());
    r.stored_colours = default_colours(false);
    cursor_normal();

    b.screen_rows = 25;
    b.session_screen_rows = 25;
    r.stored_screen_rows = r.start_screen_rows = 25;
    r.stored_session_screen_rows = r.start_session_screen_rows = 25;
    host::video_set_cursor(0, host::video_rows());
    r.saved_break_flag = get_dos_break_flag() != 0;
    if (!r.cursor_saved) {
        host::video_get_cursor_shape(r.saved_cursor_start, r.saved_cursor_end);
        r.cursor_saved = true;
    }
    set_dos_break_flag(0);
    install_critical_error_handler();
    flush_input();

    start_mouse();
    dos_error_word() = 0;

    int result = read_config();
    if (result == 0) {
        // Weighting on exactly with a weight variable, else off with variable 1.
        auto& w = weight_state();
        w.on = b.weight_variable > 0 ? 1 : 0;
        w.variable = b.weight_variable > 0 ? b.weight_variable : int16_t(1);
    } else {
        set_config_defaults();
    }
    // The mouse digits of the configuration.
    mouse_state().sensitivity = r.mouse_sensitivity;
    mouse_state().double_click_wait = r.double_click_wait;
    close_unit(kConfigUnit);
    dos_error_word() = 0;
    if (!r.break_hook_installed_once) {
        install_break_hook();
        r.break_hook_installed_once = 1;
    }
    return result;
}

void start_module(const ModuleDescriptor& module) {
    session_block().data_unit = 3;
    start_session(module);
    apply_display_settings();
    init_plot_style_defaults();
}

}  // namespace modlib
