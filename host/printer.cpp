// The print spool behind "prn".
#include "host/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace host {
namespace {

struct Spool {
    bool open = false;
    bool to_command = false;
    int fd = -1;              // the file
    std::string bytes;        // for the command
    bool failed = false;
    bool exit_hook = false;
};
Spool s;

std::vector<std::string> command_words() {
    std::vector<std::string> words;
    const char* text = std::getenv("QRX_PRINTER");
    if (!text) return words;
    std::string word;
    for (const char* p = text;; ++p) {
        if (*p == '\0' || *p == ' ' || *p == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return words;
}

std::string file_name() {
    const char* name = std::getenv("QRX_PRN_FILE");
    return name && *name ? name : "qrx_prn.txt";
}

// The command's program: as named when it has a "/", else along PATH.
bool command_runnable(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string full = (dir.empty() ? "." : dir) + "/" + program;
        struct stat st{};
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool file_writable(const std::string& name) {
    if (access(name.c_str(), F_OK) == 0) return access(name.c_str(), W_OK) == 0;
    size_t slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

void close_at_exit() { printer_close(); }

// Runs the command with the bytes on its standard input; its own output is dropped so
// that it cannot write over the screen.
int run_command(const std::vector<std::string>& words, const std::string& bytes) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    fcntl(pipe_fds[1], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[0]);
    if (rc != 0) {
        close(pipe_fds[1]);
        return -1;
    }
    // A command that stops reading must not end this program with SIGPIPE.
    struct sigaction ignore{}, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    bool write_failed = false;
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0) {
        ssize_t w = write(pipe_fds[1], p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            write_failed = true;
            break;
        }
        p += w;
        n -= size_t(w);
    }
    close(pipe_fds[1]);
    sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ok && !write_failed ? 0 : -1;
}

}  // namespace

std::string printer_spool_file() { return command_words().empty() ? file_name() : std::string(); }

uint8_t printer_status() {
    if (s.open) return s.failed ? kPrinterIoError : kPrinterReady;
    std::vector<std::string> words = command_words();
    bool ready = words.empty() ? file_writable(file_name()) : command_runnable(words[0]);
    return ready ? kPrinterReady : kPrinterIoError;
}

int printer_open() {
    if (s.open) return 0;
    std::vector<std::string> words = command_words();
    if (!words.empty()) {
        if (!command_runnable(words[0])) return -1;
        s.to_command = true;
        s.bytes.clear();
    } else {
        s.fd = open(file_name().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (s.fd < 0) return -1;
        s.to_command = false;
    }
    s.open = true;
    s.failed = false;
    if (!s.exit_hook) {
        s.exit_hook = true;
        std::atexit(close_at_exit);
    }
    return 0;
}

int printer_write(const void* bytes, size_t count) {
    if (printer_open() != 0) return -1;
    if (s.to_command) {
        s.bytes.append(static_cast<const char*>(bytes), count);
        return 0;
    }
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t w = write(s.fd, p, count);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            s.failed = true;
            return -1;
        }
        p += w;
        count -= size_t(w);
    }
    return 0;
}

uint8_t printer_put_char(uint8_t ch) {
    if (printer_write(&ch, 1) != 0) return kPrinterIoError;
    return kPrinterReady;
}

int printer_close() {
    if (!s.open) return 0;
    s.open = false;
    int rc = s.failed ? -1 : 0;
    if (s.to_command) {
        if (!s.bytes.empty() && run_command(command_words(), s.bytes) != 0) rc = -1;
        s.bytes.clear();
    } else {
        if (close(s.fd) != 0) rc = -1;
        s.fd = -1;
    }
    return rc;
}

}  // namespace host
