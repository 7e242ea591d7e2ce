// Services that the file and memory layer needs from the layers above it (keys, notices,
// the output device). Those layers set them when the module starts; until then a break is
// never confirmed, notices and tones go nowhere and an output failure is given up.
#pragma once

namespace modlib {

struct LibraryHooks {
    // Looks ahead for Ctrl-C or Ctrl-Break and asks; 1 when the user confirmed a break.
    int (*poll_break_key)() = nullptr;
    // The warning tone, `times` times.
    void (*beep_times)(int times) = nullptr;
    // A numbered notice on the message line.
    void (*show_notice)(int number) = nullptr;
    // The output recovery after a failed write on unit 6 or 7: 0 when the output was
    // redirected (`unit` then names the new output unit), 1 to give up.
    int (*handle_output_failure)(int& unit) = nullptr;
    // Closes the output device (it becomes OFF).
    void (*close_output_device)() = nullptr;

    // The message line: shows the text and waits for a key.
    void (*show_message_wait)(const char* text) = nullptr;
    // The module's Ctrl-C/Ctrl-Break hook, taken away while a child runs and put back.
    void (*remove_break_hook)() = nullptr;
    void (*install_break_hook)() = nullptr;
    // The whole screen saved and restored around a child that draws its own.
    void (*save_screen)() = nullptr;
    void (*restore_screen)() = nullptr;
    // A filled window (colour index, frame style) with one text in it, and back to the
    // normal colour.
    void (*show_window_text)(int row, int column, int width, int height, int colour, int frame,
                             int text_row, int text_column, const char* text) = nullptr;
    // The entry box for the directory of "CGI.CFG": 0 and the trimmed text with a NUL
    // (at most 40 characters), or -1 for Esc or an empty answer.
    int (*ask_cgi_path)(char* text41) = nullptr;
    // 1 while keys are played back from a macro or the command file.
    int (*keys_playing_back)() = nullptr;
    // Keyboard flush and the hardware cursor (row, column 1-based; a row below the screen
    // hides it) around a graph run.
    void (*flush_input)() = nullptr;
    void (*set_hardware_cursor)(int row, int column) = nullptr;
};

LibraryHooks& library_hooks();

// The calls through the hooks, with the defaults described above.
int hooked_poll_break_key();
void hooked_beep_times(int times);
void hooked_show_notice(int number);
void hooked_show_message_wait(const char* text);  // default: nothing shown
// The same for a counted text.
void hooked_show_message_and_wait(const char* text, int length);
void hooked_remove_break_hook();
void hooked_install_break_hook();
void hooked_save_screen();
void hooked_restore_screen();
void hooked_show_window_text(int row, int column, int width, int height, int colour, int frame,
                             int text_row, int text_column, const char* text);
int hooked_ask_cgi_path(char* text41);  // default: -1, as Esc
int hooked_keys_playing_back();         // default: 0
void hooked_flush_input();
void hooked_set_hardware_cursor(int row, int column);

}  // namespace modlib
