// Services of the upper layers, reached through hooks.
#include "modlib/dos/library_hooks.h"

#include <string>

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

void hooked_show_message_wait(const char* text) {
    auto& h = library_hooks();
    if (h.show_message_wait) h.show_message_wait(text);
}

void hooked_remove_break_hook() {
    auto& h = library_hooks();
    if (h.remove_break_hook) h.remove_break_hook();
}

void hooked_install_break_hook() {
    auto& h = library_hooks();
    if (h.install_break_hook) h.install_break_hook();
}

void hooked_save_screen() {
    auto& h = library_hooks();
    if (h.save_screen) h.save_screen();
}

void hooked_restore_screen() {
    auto& h = library_hooks();
    if (h.restore_screen) h.restore_screen();
}

void hooked_show_window_text(int row, int column, int width, int height, int colour, int frame,
                             int text_row, int text_column, const char* text) {
    auto& h = library_hooks();
    if (h.show_window_text)
        h.show_window_text(row, column, width, height, colour, frame, text_row, text_column, text);
}

int hooked_ask_cgi_path(char* text41) {
    auto& h = library_hooks();
    return h.ask_cgi_path ? h.ask_cgi_path(text41) : -1;
}

int hooked_keys_playing_back() {
    auto& h = library_hooks();
    return h.keys_playing_back ? h.keys_playing_back() : 0;
}

void hooked_flush_input() {
    auto& h = library_hooks();
    if (h.flush_input) h.flush_input();
}

void hooked_show_message_and_wait(const char* text, int length) {
    std::string message(text, size_t(length < 0 ? 0 : length));
    hooked_show_message_wait(message.c_str());
}

void hooked_set_hardware_cursor(int row, int column) {
    auto& h = library_hooks();
    if (h.set_hardware_cursor) h.set_hardware_cursor(row, column);
}

}  // namespace modlib
