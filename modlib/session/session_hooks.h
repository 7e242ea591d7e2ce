// Steps of the session start and end that belong to the screen, key and output layers and
// that only the session asks for, reached through hooks. Those layers set them before
// start_session; until then each has the default described here, which needs no screen.
// Services that the lower layers call as well (the break hook taken away and put back, the
// input flush, the display settings, the system error) are the library's and the output
// layer's hooks (library_hooks, output_hooks); start_session sets the session's own there.
#pragma once

namespace modlib {

struct SessionHooks {
    // Connects the screen layer to the lower layers' hooks (notices, tones, the output
    // device's questions and display settings). Default: install_screen_services().
    void (*install_screen_services)() = nullptr;
    // Normal cursor shape of the entry fields. Default: nothing.
    void (*set_normal_cursor)() = nullptr;
    // Resets the mouse; shows its pointer and clears its buttons when there is one.
    // Default: the host mouse driver directly.
    void (*reset_mouse)() = nullptr;
    // The critical-error box with Retry and Fail. Default: the screen layer's
    // install_critical_error_handler().
    void (*install_critical_error_handler)() = nullptr;
    // Stops any playback or recording of keys. Default: the key reader's macro state off.
    void (*stop_playback)() = nullptr;
    // Reads this module's record of the command file on unit 9. Default:
    // read_command_record().
    void (*read_command_record)() = nullptr;
    // Fills the screen with blanks in attribute 07, cursor at row 1, column 1. Default: the
    // screen layer's clear_whole_screen.
    void (*clear_screen)() = nullptr;
    // The system-error box: the number, a beep, "press any key" and one key, normal colour.
    // Default: one beep through the library hooks.
    void (*show_system_error_box)(int number) = nullptr;
    // Asks " INTERRUPT the program and return to QRX main menu? (Y/N)" on the message line;
    // 1 for yes. Default: 0 (the module goes on).
    int (*ask_interrupt_question)() = nullptr;
    // Ends the program with the exit code. Default: the machine services' exit_program. Tests replace it so that
    // end_session runs in-process (end_session then returns).
    void (*exit_program)(int code) = nullptr;
};

SessionHooks& session_hooks();

}  // namespace modlib
