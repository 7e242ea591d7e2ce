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

#include "host/programs.h"

extern char** environ;

namespace host {
namespace {

struct Spool {
    bool open = false;
    bool to_command = false;
    int fd = -1;              // the file
    off_t job_start = 0;      // its size when the job began
    std::string bytes;        // for the command
    PrinterFault fault = PrinterFault::kNone;
    bool exit_hook = false;
};
Spool s;

PrinterFault fault_of(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? PrinterFault::kDiskFull
                                                                : PrinterFault::kWriteFault;
}

int fail(PrinterFault fault) {
    s.fault = fault;
    return -1;
}

// A write to the file failed: the job is cut off where it began, so that the file holds
// only whole jobs.
int fail_job(int error) {
    s.fault = fault_of(error);
    while (ftruncate(s.fd, s.job_start) != 0 && errno == EINTR) {
    }
    return -1;
}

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
    const std::string program = find_command(words[0]);
    pid_t pid = 0;
    int rc = program.empty() ? ENOENT
                             : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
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
    if (s.open) return s.fault != PrinterFault::kNone ? kPrinterIoError : kPrinterReady;
    std::vector<std::string> words = command_words();
    bool ready = words.empty() ? file_writable(file_name()) : !find_command(words[0]).empty();
    return ready ? kPrinterReady : kPrinterIoError;
}

PrinterFault printer_fault() { return s.fault; }

int printer_open() {
    if (s.open) return 0;
    s.fault = PrinterFault::kNone;
    std::vector<std::string> words = command_words();
    if (!words.empty()) {
        if (find_command(words[0]).empty()) return fail(PrinterFault::kNotReady);
        s.to_command = true;
        s.bytes.clear();
    } else {
        s.fd = open(file_name().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (s.fd < 0) return fail(PrinterFault::kNotReady);
        const off_t end = lseek(s.fd, 0, SEEK_END);
        s.job_start = end < 0 ? 0 : end;
        s.to_command = false;
    }
    s.open = true;
    if (!s.exit_hook) {
        s.exit_hook = true;
        std::atexit(close_at_exit);
    }
    return 0;
}

int printer_write(const void* bytes, size_t count) {
    if (printer_open() != 0 || s.fault != PrinterFault::kNone) return -1;
    if (s.to_command) {
        s.bytes.append(static_cast<const char*>(bytes), count);
        return 0;
    }
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t w = write(s.fd, p, count);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return fail_job(w == 0 ? ENOSPC : errno);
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
    if (s.to_command) {
        s.open = false;
        if (s.fault == PrinterFault::kNone && !s.bytes.empty() && run_command(command_words(), s.bytes) != 0)
            s.fault = PrinterFault::kNotReady;
        s.bytes.clear();
        return s.fault == PrinterFault::kNone ? 0 : -1;
    }
    // The job is committed before it counts as printed; a job that failed is taken back.
    if (s.fault == PrinterFault::kNone) {
        int synced;
        do {
            synced = fsync(s.fd);
        } while (synced != 0 && errno == EINTR);
        if (synced != 0 && errno != EINVAL && errno != EROFS) fail_job(errno);  // not a file: no commit
    }
    s.open = false;
    const int fd = s.fd;
    s.fd = -1;
    if (close(fd) != 0 && errno != EINTR && s.fault == PrinterFault::kNone) {
        s.fault = fault_of(errno);
        // The descriptor is gone: the job is cut off by the file's name.
        const bool cut = truncate(file_name().c_str(), s.job_start) == 0;
        (void)cut;
    }
    return s.fault == PrinterFault::kNone ? 0 : -1;
}

}  // namespace host
