// A program run on a pseudo-terminal: steps of bytes sent, each followed by a wait for a
// text in what the program wrote; the whole output kept for the checks.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

// Whether this machine can give a program a pseudo-terminal: a chroot or container without
// /dev/pts mounted cannot, and there the terminal tests are skipped rather than failed.
inline bool pseudo_terminals_available() {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return false;
    bool ok = grantpt(master) == 0 && unlockpt(master) == 0;
    const char* name = ok ? ptsname(master) : nullptr;
    int slave = name ? open(name, O_RDWR | O_NOCTTY) : -1;
    if (slave >= 0) close(slave);
    close(master);
    return slave >= 0;
}

// The first line of a test that runs a program on a pseudo-terminal.
#define QRX_NEED_PTY()                                                               \
    do {                                                                             \
        if (!testing_support::pseudo_terminals_available())                          \
            GTEST_SKIP() << "no pseudo-terminals here (is /dev/pts mounted?)";       \
    } while (0)

struct PtyRun {
    pid_t pid = -1;
    int master = -1;
    std::string output;

    struct Step {
        std::string send;
        const char* then_wait_for;  // nullptr: read to the end
        int resize_columns = 0, resize_rows = 0;  // before sending, when not 0
    };

    // The child's side before exec: the working folder and the variables (NAME=VALUE, or
    // NAME= alone to remove one). TERM is xterm's; the headless screen is switched off.
    struct Start {
        std::vector<std::string> argv;
        std::string folder;
        std::vector<std::string> env;
        int columns = 80, rows = 25;
        int pixel_width = 0, pixel_height = 0;  // the window in pixels, 0 when not told
    };

    explicit PtyRun(const Start& start) { spawn(start); }
    PtyRun(const Start& start, const std::vector<Step>& steps) {
        spawn(start);
        if (pid > 0) run(steps);
    }
    ~PtyRun() {
        if (master >= 0) close(master);
    }
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.resize_columns) {
                winsize size{};
                size.ws_col = uint16_t(step.resize_columns);
                size.ws_row = uint16_t(step.resize_rows);
                ioctl(master, TIOCSWINSZ, &size);
            }
            size_t from = output.size();
            send(step.send);
            read_until(step.then_wait_for, from);
        }
    }

    void send(const std::string& bytes) {
        if (bytes.empty()) return;
        ssize_t ignored = write(master, bytes.data(), bytes.size());
        (void)ignored;
    }

    // Reads until the text appears in the output from `from` on (or, for nullptr, until
    // the end); false when it never did.
    bool read_until(const char* text, size_t from = 0) {
        for (;;) {
            if (text && output.find(text, from) != std::string::npos) return true;
            pollfd pfd{master, POLLIN, 0};
            // A guard against a hang, not a timing check.
            if (poll(&pfd, 1, 30000) <= 0) return false;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return false;
            output.append(buffer, size_t(n));
        }
    }

    // Reads what comes for about `milliseconds` (so that a program writing a large picture
    // is not held on a full terminal while keys wait to be sent one by one).
    void drain(int milliseconds) {
        for (int waited = 0; waited < milliseconds; waited += 10) {
            pollfd pfd{master, POLLIN, 0};
            if (poll(&pfd, 1, 10) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return;
            output.append(buffer, size_t(n));
        }
    }

    int wait_status() {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

private:
    void spawn(const Start& start) {
        winsize ws{};
        ws.ws_col = uint16_t(start.columns);
        ws.ws_row = uint16_t(start.rows);
        ws.ws_xpixel = uint16_t(start.pixel_width);
        ws.ws_ypixel = uint16_t(start.pixel_height);
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid != 0) return;
        setenv("TERM", "xterm-256color", 1);
        unsetenv("QRX_SCREEN");
        unsetenv("QRX_ARENA_FD");
        for (const std::string& e : start.env) {
            size_t eq = e.find('=');
            if (eq == std::string::npos) continue;
            if (eq + 1 == e.size()) unsetenv(e.substr(0, eq).c_str());
            else setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
        }
        if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : start.argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
};

}  // namespace testing_support
