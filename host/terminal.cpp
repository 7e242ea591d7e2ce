// Raw mode, the alternate screen, the restore routine and the signals that need it.
#include "host/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/display.h"
#include "host/headless.h"
#include "host/video.h"
#include "host/programs.h"

namespace host {
namespace {

// Passes the terminal between this program, the shell and child programs. terminal_start saves the
// modes it finds and derives raw ones; take_terminal and terminal_restore then switch between the
// two, and t.active tells whether the program holds the terminal. Signal handlers share this state
// with the main flow: they set t.redraw and write to a pipe that terminal_wait_input polls beside
// the keyboard, and terminal_take_redraw clears the flag. terminal_wait_key_after_child and
// terminal_resume work only after terminal_suspend has set t.suspended.
constexpr int kIn = 0;
constexpr int kOut = 1;

// Alternate screen, no autowrap (the last cell must not scroll), cursor hidden until drawn.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
constexpr char kMouseOnSequence[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
// Colours, mouse, cursor shape and wrapping back; the normal screen; the cursor shown.
constexpr char kRestoreSequence[] =
    "\x1b[0m\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0 q\x1b[?7h\x1b[?1049l\x1b[?25h";

// A signal's position here is also its index in t.previous, which is how on_crash finds the action
// that install_handlers saved for it.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                 SIGTERM, SIGHUP, SIGINT, SIGQUIT};

struct TerminalState {
    bool started = false;
    bool have_termios = false;
    termios original{};
    termios raw{};
    volatile sig_atomic_t active = 0;      // raw mode and alternate screen are on
    volatile sig_atomic_t suspended = 0;   // given to a child
    volatile sig_atomic_t mouse = 0;
    volatile sig_atomic_t redraw = 0;
    bool keep_screen = false;              // the last screen stays on the normal screen
    // Read end, then write end. While they are -1, wake_up writes nothing and terminal_wait_input
    // polls the keyboard alone.
    int wake[2] = {-1, -1};
    struct sigaction previous[sizeof(kCrashSignals) / sizeof(int)]{};
};
TerminalState t;

// Repeats until all n bytes are out, since one write may take only a part. An interrupted call is
// tried again, a full non-blocking descriptor is polled for up to 100 ms before the next try, and
// any other failure drops the rest silently. Signal handlers get here through terminal_restore, so
// it must keep to calls that are allowed in a handler.
void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= size_t(w);
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else if (w < 0 && errno == EAGAIN) {
            pollfd pfd{fd, POLLOUT, 0};
            poll(&pfd, 1, 100);
        } else {
            return;
        }
    }
}

// Async-signal-safe: raw mode and the alternate screen on.
void take_terminal() {
    if (t.have_termios) tcsetattr(kIn, TCSANOW, &t.raw);
    write_all(kOut, kEnterSequence, sizeof(kEnterSequence) - 1);
    // The restore sequence switches the reports off but leaves t.mouse set, so they are asked for
    // again at each taking.
    if (t.mouse) write_all(kOut, kMouseOnSequence, sizeof(kMouseOnSequence) - 1);
    t.active = 1;
}

// The flag alone would not end a poll that starts just after the flag was tested; the byte in the
// pipe does. A full pipe may refuse the byte without harm, because the bytes already in it wake
// the poll.
void wake_up() {
    if (t.wake[1] >= 0) {
        char c = 1;
        ssize_t ignored = write(t.wake[1], &c, 1);
        (void)ignored;
    }
}

void on_crash(int sig) {
    int saved = errno;
    terminal_restore();
    // Whatever handled the signal before (the default action, a sanitizer) takes it now.
    for (size_t i = 0; i < sizeof(kCrashSignals) / sizeof(int); ++i)
        if (kCrashSignals[i] == sig) sigaction(sig, &t.previous[i], nullptr);
    errno = saved;
    raise(sig);
}

void on_resize(int) {
    int saved = errno;
    t.redraw = 1;
    wake_up();
    errno = saved;
}

void on_stop(int) {
    int saved = errno;
    bool was_active = t.active;
    terminal_restore();
    // SIGTSTP is blocked while its own handler runs, so it needs both the default action and the
    // unblocking for raise to stop the process right here. The lines below run once it is
    // continued.
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Continued: the terminal back in raw mode, everything redrawn.
    struct sigaction sa{};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    // on_continue may have run by now, but it found t.active at 0 and left the taking to this
    // line. A terminal that was with a child stays there.
    if (was_active && !t.active && !t.suspended) take_terminal();
    t.redraw = 1;
    wake_up();
    errno = saved;
}

void on_continue(int) {
    int saved = errno;
    // A stop we did not see (SIGSTOP), or the shell changed the modes meanwhile.
    if (t.active) take_terminal();
    t.redraw = 1;
    wake_up();
    errno = saved;
}

void install_handlers() {
    for (size_t i = 0; i < sizeof(kCrashSignals) / sizeof(int); ++i) {
        struct sigaction sa{};
        sa.sa_handler = on_crash;
        // SA_NODEFER leaves the signal unblocked inside on_crash, so its raise reaches the action
        // just put back at once. SA_RESETHAND removes the handler on entry, so a second signal of
        // the same kind does not enter it again.
        sa.sa_flags = SA_NODEFER | SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        sigaction(kCrashSignals[i], &sa, &t.previous[i]);
    }
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = on_resize;
    sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = on_continue;
    sigaction(SIGCONT, &sa, nullptr);
    sa.sa_flags = 0;
    sa.sa_handler = on_stop;
    sigaction(SIGTSTP, &sa, nullptr);
}

// At the normal end; a kept screen is written again on the normal screen below what was
// there, where it stays when the shell takes over.
void restore_at_exit() {
    // Read before terminal_restore clears t.active. If the terminal was given back earlier, as
    // tell_user_after_screen does, the screen is not written a second time.
    const bool keep = t.keep_screen && t.active;
    if (t.active) video_refresh(true);
    terminal_restore();
    if (keep) {
        const std::string lines = display_as_lines();
        write_all(kOut, lines.data(), lines.size());
    }
}

}  // namespace

bool terminal_start() {
    if (screen_is_headless()) return false;
    if (t.started) return true;
    t.started = true;
    // When input is no terminal, have_termios stays false and modes are never touched, but the
    // screen sequences and signal handlers are still used.
    if (isatty(kIn) && tcgetattr(kIn, &t.original) == 0) {
        t.have_termios = true;
        t.raw = t.original;
        t.raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                   IXON | IXOFF);
        t.raw.c_oflag &= ~tcflag_t(OPOST);
        t.raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        t.raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
        t.raw.c_cflag |= CS8;
        t.raw.c_cc[VMIN] = 1;
        t.raw.c_cc[VTIME] = 0;
    }
    // Non-blocking ends let the drain loop in terminal_wait_input stop when the pipe is empty and
    // keep a handler from hanging on a full one. Close-on-exec keeps the pipe out of programs that
    // are executed.
    if (pipe(t.wake) == 0) {
        for (int fd : t.wake) {
            fcntl(fd, F_SETFD, FD_CLOEXEC);
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    // The handlers come before take_terminal, so there is no moment when the terminal is raw and a
    // crash would leave it so. A signal before the taking finds t.active at 0 and restores
    // nothing.
    install_handlers();
    std::atexit(restore_at_exit);
    take_terminal();
    display_invalidate();
    return true;
}

void terminal_restore() {
    if (!t.active) return;
    // Cleared before the writing, so a handler that breaks in and calls this again returns at
    // once.
    t.active = 0;
    write_all(kOut, kRestoreSequence, sizeof(kRestoreSequence) - 1);
    if (t.have_termios) tcsetattr(kIn, TCSADRAIN, &t.original);
}

bool terminal_active() { return t.active != 0; }

void terminal_keep_screen_at_exit() { t.keep_screen = true; }

void tell_user_after_screen(const std::string& line) {
    if (t.active) video_refresh(true);
    terminal_restore();
    const std::string text = line + "\n";
    write_all(STDERR_FILENO, text.data(), text.size());
}

void terminal_suspend() {
    if (!t.active) return;
    video_refresh(true);
    terminal_restore();
    // Set only when the terminal was held; otherwise the matching terminal_resume does nothing
    // either.
    t.suspended = 1;
}

bool terminal_wait_key_after_child(const char* prompt) {
    if (!t.suspended || !t.have_termios) return false;
    termios keys = t.original;
    // Starts from the original modes, not the raw ones, so output processing stays as the child
    // had it. With ISIG off, Ctrl-C counts as a key.
    keys.c_lflag &= ~tcflag_t(ECHO | ICANON | ISIG | IEXTEN);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    tcsetattr(kIn, TCSADRAIN, &keys);
    const std::string text = std::string("\r\n") + (prompt ? prompt : "");
    write_all(kOut, text.data(), text.size());
    char c = 0;
    while (read(kIn, &c, 1) < 0 && errno == EINTR) {
    }
    // The rest of an escape sequence (a function key) goes with it.
    for (pollfd pfd{kIn, POLLIN, 0}; poll(&pfd, 1, 40) > 0;) {
        char rest[64];
        if (read(kIn, rest, sizeof rest) <= 0) break;
    }
    tcsetattr(kIn, TCSADRAIN, &t.original);
    return true;
}

void terminal_resume() {
    if (!t.suspended) return;
    t.suspended = 0;
    take_terminal();
    display_invalidate();
    video_refresh(true);
}

bool terminal_size(int& columns, int& rows) {
    winsize ws{};
    if ((ioctl(kOut, TIOCGWINSZ, &ws) == 0 || ioctl(kIn, TIOCGWINSZ, &ws) == 0) &&
        ws.ws_col > 0 && ws.ws_row > 0) {
        columns = ws.ws_col;
        rows = ws.ws_row;
        return true;
    }
    columns = 80;
    rows = 25;
    return false;
}

bool terminal_pixel_size(int& width, int& height) {
    winsize ws{};
    if (ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_xpixel == 0 || ws.ws_ypixel == 0) return false;
    width = ws.ws_xpixel;
    height = ws.ws_ypixel;
    return true;
}

// Input was tested once in terminal_start, so this is false before that call; output is tested
// each time.
bool terminal_is_tty() { return t.have_termios && isatty(kOut); }

bool terminal_device(uint64_t& device) {
    struct stat st {};
    if (!isatty(kOut) || fstat(kOut, &st) != 0) return false;
    device = uint64_t(st.st_rdev);
    return true;
}

bool terminal_has_colours() {
    const char* term = std::getenv("TERM");
    if (!term || !*term) return false;
    static const char* const kMono[] = {"dumb", "vt52", "vt100", "vt102", "vt220", "vt320"};
    for (const char* name : kMono)
        if (std::strcmp(term, name) == 0) return false;
    size_t len = std::strlen(term);
    // Compares only the end of the name: "xterm-mono" has 10 characters, so the test below looks
    // from index 5 on and finds "-mono".
    if (len >= 2 && std::strcmp(term + len - 2, "-m") == 0) return false;
    if (len >= 5 && std::strcmp(term + len - 5, "-mono") == 0) return false;
    return true;
}

TerminalDialect terminal_dialect() {
    // Looked up once: every key read asks.
    static const TerminalDialect dialect = [] {
        const char* term = std::getenv("TERM");
        return term && std::strncmp(term, "linux", 5) == 0 ? TerminalDialect::kLinuxConsole
                                                            : TerminalDialect::kXterm;
    }();
    return dialect;
}

uint8_t terminal_erase_byte() {
    if (t.have_termios) {
        cc_t erase = t.original.c_cc[VERASE];
        if (erase == 0x08 || erase == 0x7F) return uint8_t(erase);
    }
    return 0x7F;
}

void terminal_set_mouse_reports(bool on) {
    if (bool(t.mouse) == on) return;
    t.mouse = on ? 1 : 0;
    // While the terminal is away only the wish is recorded, and take_terminal sends it later.
    if (!t.active) return;
    if (on) {
        write_all(kOut, kMouseOnSequence, sizeof(kMouseOnSequence) - 1);
    } else {
        static constexpr char kOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
        write_all(kOut, kOff, sizeof(kOff) - 1);
    }
}

void terminal_write(const std::string& bytes) {
    if (!bytes.empty()) write_all(kOut, bytes.data(), bytes.size());
}

int terminal_wait_input(int timeout_ms) {
    if (t.redraw) return 2;
    pollfd fds[2] = {{kIn, POLLIN, 0}, {t.wake[0], POLLIN, 0}};
    int n = poll(fds, t.wake[0] >= 0 ? 2 : 1, timeout_ms);
    // An interrupted wait reports 2 so that the caller looks at the redraw flag; other poll
    // failures look like a timeout.
    if (n < 0) return errno == EINTR ? 2 : 0;
    if (n == 0) return 0;
    // Without a pipe this entry is not polled and its revents keeps the initial 0.
    if (fds[1].revents & POLLIN) {
        char drain[16];
        while (read(t.wake[0], drain, sizeof drain) > 0) {
        }
        if (t.redraw) return 2;
    }
    // A hang-up or error counts as input, so that the caller's read meets the end of the input.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return 1;
    // A wake byte left over from a redraw already taken ends the wait early with 0, before the
    // timeout is up.
    return t.redraw ? 2 : 0;
}

long terminal_read(uint8_t* buffer, size_t size) {
    pollfd pfd{kIn, POLLIN, 0};
    // The raw modes make read wait for one byte, so readiness is tested first with a zero timeout.
    if (poll(&pfd, 1, 0) <= 0) return -1;
    for (;;) {
        ssize_t n = read(kIn, buffer, size);
        if (n >= 0) return long(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN ? -1 : 0;
    }
}

bool terminal_take_redraw() {
    if (!t.redraw) return false;
    // Several signals before this point merge into one redraw.
    t.redraw = 0;
    return true;
}

}  // namespace host
