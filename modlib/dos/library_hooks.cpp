// Services of the upper layers, reached through hooks.
#include "modlib/dos/library_hooks.h"

namespace modlib {

LibraryHooks& library_hooks() {
    static LibraryHooks hooks;
    return hooks;
}

int hooked_poll_break_key() {
    auto& h = library_hooks();
    return h.poll_break_key ? h.poll_break_key() : 0;
}

void hooked_beep_times(int times) {
    auto& h = library_hooks();
    if (h.beep_times) h.beep_times(times);
}

void hooked_show_notice(int number) {
    auto& h = library_hooks();
    if (h.show_notice) h.show_notice(number);
}

void hooked_show_message_and_wait(const char* text, int length) {
    auto& h = library_hooks();
    if (h.show_message_and_wait) h.show_message_and_wait(text, length);
}

}  // namespace modlib
