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
    // A message of `length` characters on the message rows, then the wait for a key.
    void (*show_message_and_wait)(const char* text, int length) = nullptr;
};

LibraryHooks& library_hooks();

// The calls through the hooks, with the defaults described above.
int hooked_poll_break_key();
void hooked_beep_times(int times);
void hooked_show_notice(int number);
void hooked_show_message_and_wait(const char* text, int length);

}  // namespace modlib
