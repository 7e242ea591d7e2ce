// The hooks that the lower layers reach the screen through.
#include "modlib/screen/screen_services.h"

#include "modlib/dos/library_hooks.h"
#include "modlib/output/number_format.h"
#include "modlib/screen/message_line.h"
#include "modlib/screen/text_screen.h"

namespace modlib {

void install_screen_services() {
    auto& hooks = library_hooks();
    hooks.show_notice = show_notice;
    hooks.beep_times = beep_times;
    NumberScreen screen;
    screen.write_text = [](const char* text, int length) { write_text(length, text); };
    screen.set_colour = set_colour;
    set_number_screen(screen);
}

}  // namespace modlib
