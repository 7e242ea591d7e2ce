// The terminal: raw mode (Ctrl-C and Ctrl-\ arrive as bytes, not signals), the alternate
// screen, the mouse reports, the window size, and the one routine that gives the terminal
// back on every way out: normal exit, crash signals (restore, then the signal goes on),
// a stop (Ctrl-Z from outside, SIGTSTP) and a child program run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/key_decode.h"

namespace host {

// Takes the terminal (raw mode, alternate screen, signal handlers, restore at exit).
// Does nothing under a headless screen or when already started; false when headless.
bool terminal_start();

// The program's last screen stays visible after it ends (written on the normal screen once
// the terminal is given back), instead of going with the alternate screen.
void terminal_keep_screen_at_exit();

// A line for the user on standard error once the terminal is given back (the program's
// screen is left first, so that the line stays visible after the program ends).
void tell_user_after_screen(const std::string& line);

// Gives the terminal back as it was found. Safe inside a signal handler; calling it again
// does nothing until the terminal is taken again.
void terminal_restore();
// Whether the terminal is the program's now (taken, not given back to the shell or to a
// child): the screen is drawn only then, so that nothing lands on the normal screen.
bool terminal_active();

// Around a child program: give the terminal back, then take it again and redraw everything.
// The program launcher calls these around every child it runs.
void terminal_suspend();
void terminal_resume();
// While a child's output stands on the normal screen (after terminal_suspend): the prompt
// after it and one key, read raw; true when it waited (a terminal was given to the child),
// false with nothing done (headless, or no terminal).
bool terminal_wait_key_after_child(const char* prompt);

// The window size; false (and 80 by 25) when there is no terminal to ask.
bool terminal_size(int& columns, int& rows);
// The window's size in pixels, where the terminal tells it; false otherwise.
bool terminal_pixel_size(int& width, int& height);
// Whether input and output are a terminal (so that a query to it gets an answer).
bool terminal_is_tty();
// The output terminal's device number, the same in every program on it; false when the
// output is no terminal.
bool terminal_device(uint64_t& device);
// Whether the terminal shows colours (by TERM: "dumb", "vt100"-style and "-m" names not).
bool terminal_has_colours();
TerminalDialect terminal_dialect();
// The byte the terminal sends for Backspace (its erase character, 0x7F or 0x08).
uint8_t terminal_erase_byte();

// Switches the xterm mouse reports (button and drag events, SGR form) on or off; kept
// across suspend and resume.
void terminal_set_mouse_reports(bool on);

// Writes the bytes with one write (repeated only when the terminal takes part).
void terminal_write(const std::string& bytes);

// Waits up to `timeout_ms` (-1 for ever) for input: 1 input is ready, 0 timed out, 2 a
// signal needs attention (window size changed, continued after a stop).
int terminal_wait_input(int timeout_ms);
// Reads what is there: bytes read, 0 at the end of the input, -1 when nothing is ready.
long terminal_read(uint8_t* buffer, size_t size);

// True once after the window size changed or the program was continued after a stop:
// the screen must be drawn again.
bool terminal_take_redraw();

}  // namespace host
