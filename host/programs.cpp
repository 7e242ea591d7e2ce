// Program execution: DOS-name lookup, start with wait, typed command lines.
#include "host/programs.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/arena.h"
#include "host/arena_layout.h"
#include "host/dos_memory.h"
#include "host/terminal.h"

namespace host {
namespace {


std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool is_directory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_runnable(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string join(const std::string& directory, const std::string& entry) {
    if (directory.empty()) return "./" + entry;
    if (directory.back() == '/') return directory + entry;
    return directory + "/" + entry;
}

// Finds in `directory` an entry that passes `accept` and whose name is one of `wanted`
// (in order of preference): first byte for byte, then ignoring case; among entries that
// differ only in case the one that sorts first wins, so the choice is repeatable.
template <class Accept>
bool find_entry(const std::string& directory, const std::vector<std::string>& wanted,
                Accept accept, std::string& found) {
    for (const std::string& name : wanted) {
        std::string path = join(directory, name);
        if (accept(path)) {
            found = path;
            return true;
        }
    }
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return false;
    std::vector<std::string> lowered;
    for (const std::string& name : wanted) lowered.push_back(lower(name));
    size_t best_rank = lowered.size();
    std::string best;
    while (dirent* e = readdir(dir)) {
        std::string entry = e->d_name;
        std::string key = lower(entry);
        for (size_t rank = 0; rank < lowered.size() && rank <= best_rank; ++rank) {
            if (key != lowered[rank]) continue;
            if ((rank < best_rank || entry < best) && accept(join(directory, entry))) {
                best_rank = rank;
                best = entry;
            }
            break;
        }
    }
    closedir(dir);
    if (best_rank == lowered.size()) return false;
    found = join(directory, best);
    return true;
}

// The program file names that a DOS name stands for: the name itself and, for a name
// ending in .EXE or .COM, the name without it.
std::vector<std::string> program_names(const std::string& name) {
    std::vector<std::string> names{name};
    std::string key = lower(name);
    if ((ends_with(key, ".exe") || ends_with(key, ".com")) && name.size() > 4)
        names.push_back(name.substr(0, name.size() - 4));
    return names;
}

// Resolves the directory part of a DOS path component by component, ignoring case where
// the exact name does not exist.
bool resolve_directory(const std::string& directory, std::string& resolved) {
    size_t pos = 0;
    resolved.clear();
    if (!directory.empty() && directory[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos < directory.size()) {
        size_t slash = directory.find('/', pos);
        if (slash == std::string::npos) slash = directory.size();
        std::string part = directory.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") {
            resolved = resolved.empty() ? part : join(resolved, part);
            continue;
        }
        std::string found;
        if (!find_entry(resolved, {part}, is_directory, found)) return false;
        resolved = found;
    }
    if (resolved.empty()) resolved = ".";
    return true;
}

int start_error(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return 2;
        case E2BIG:
            return 7;
        case ENOEXEC:
            return 8;
        case ENOMEM:
        case EAGAIN:
            return 12;
        case EACCES:
        case EPERM:
        case ETXTBSY:
        case EISDIR:
            return 13;
        default:
            return error;
    }
}

bool is_dos_interpreter(const std::string& comspec) {
    std::string key = lower(comspec);
    size_t cut = key.find_last_of("/\\:");
    std::string base = cut == std::string::npos ? key : key.substr(cut + 1);
    return ends_with(base, ".com") || ends_with(base, ".exe") || ends_with(base, ".bat") ||
           base == "command" || base == "cmd";
}

// The package's programs whose names systems also use ("view" is an editor's, "glance" a
// cloud tool's): never taken from PATH, so that no stranger stands in for ours.
bool is_package_program(const std::string& base) {
    std::string key = lower(base);
    for (const char* ext : {".exe", ".com"})
        if (ends_with(key, ext)) key.resize(key.size() - 4);
    return key == "view" || key == "glance";
}

// The folder of the running program.
std::string own_folder() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool search_folders(const std::vector<std::string>& folders, const std::vector<std::string>& names,
                    std::string& path) {
    for (const std::string& folder : folders)
        if (!folder.empty() && find_entry(folder, names, is_runnable, path)) return true;
    return false;
}

std::vector<std::string> split_list(const char* text) {
    std::vector<std::string> parts;
    if (!text) return parts;
    std::string_view rest = text;
    while (true) {
        const size_t colon = rest.find(':');
        parts.emplace_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) return parts;
        rest.remove_prefix(colon + 1);
    }
}

// The absolute folders of a list separated by ":" (PATH), in order; an empty entry, ".",
// "./", "bin" or "../x" would name the current directory or one below or beside it.
std::vector<std::string> absolute_folders(const char* list) {
    std::vector<std::string> folders;
    for (const std::string& folder : split_list(list))
        if (!folder.empty() && folder[0] == '/') folders.push_back(folder);
    return folders;
}

}  // namespace

namespace detail {
uint32_t g_child_runs = 0;
}

std::vector<std::string> package_program_folders() {
    std::vector<std::string> folders = split_list(std::getenv("QRX_PROGRAM_DIR"));
    const std::string own = own_folder();
    if (!own.empty()) {
        folders.push_back(own);
        folders.push_back(own + "/../libexec/qrx");
    }
    return folders;
}

std::string package_data_folder() {
    const std::string own = own_folder();
    if (own.empty()) return {};
    for (const char* up : {"/../share/qrx", "/../../share/qrx"}) {
        if (!is_directory(own + up)) continue;
        // Without the ".." steps, so that the name fits the 80 characters of a directory
        // field that holds it.
        char* real = ::realpath((own + up).c_str(), nullptr);
        std::string folder = real ? real : own + up;
        std::free(real);
        return folder;
    }
    return {};
}

bool find_package_file(const std::string& name, std::string& path) {
    const std::string folder = package_data_folder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos) return false;
    return find_entry(folder, {name}, [](const std::string& p) {
        struct stat st{};
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }, path);
}

bool find_program(const std::string& name, std::string& path) {
    std::string dos_name = name;
    std::replace(dos_name.begin(), dos_name.end(), '\\', '/');
    if (dos_name.size() >= 2 && dos_name[1] == ':' &&
        ((dos_name[0] >= 'A' && dos_name[0] <= 'Z') || (dos_name[0] >= 'a' && dos_name[0] <= 'z')))
        dos_name.erase(0, 2);
    if (dos_name.empty() || dos_name.back() == '/') return false;

    size_t slash = dos_name.rfind('/');
    if (slash != std::string::npos) {
        std::string directory;
        if (!resolve_directory(dos_name.substr(0, slash + 1), directory)) return false;
        return find_entry(directory, program_names(dos_name.substr(slash + 1)), is_runnable, path);
    }
    const std::vector<std::string> names = program_names(dos_name);
    if (search_folders(package_program_folders(), names, path)) return true;
    if (is_package_program(dos_name)) return false;
    return search_folders(absolute_folders(std::getenv("PATH")), names, path);
}

std::string find_command(const std::string& name) {
    if (name.find('/') != std::string::npos) return is_runnable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    for (const std::string& folder : absolute_folders(path ? path : "/usr/bin:/bin"))
        if (is_runnable(join(folder, name))) return join(folder, name);
    return {};
}

ProgramResult run_program(const std::string& path, const std::vector<std::string>& argv) {
    bool waited = false;
    return run_program(path, argv, nullptr, waited);
}

ProgramResult run_program(const std::string& path, const std::vector<std::string>& argv,
                          const char* wait_prompt, bool& waited) {
    waited = false;
    ProgramResult result;
    // Free memory must mean what this program really left free, and the child must find
    // the arena whatever became of the variable.
    arena_start();
    detail::seal_data_segment();
    setenv(kArenaFdVariable, std::to_string(arena_fd()).c_str(), 1);
    const uint16_t first_child_owner = arena_next_owner();

    std::vector<std::string> args = argv;
    if (args.empty()) args.push_back(path);
    std::vector<char*> arg_pointers;
    for (std::string& a : args) arg_pointers.push_back(a.data());
    arg_pointers.push_back(nullptr);

    std::fflush(nullptr);
    // The terminal goes to the child as it was found; the screen comes back after it.
    terminal_suspend();

    // While the child runs, Ctrl-C and Ctrl-\ at the terminal are the child's business: the
    // parent ignores them and the child starts with them at their defaults (as system()
    // does), unless the parent itself was started with them ignored.
    struct sigaction ignore{}, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    sigemptyset(&empty);
    if (old_int.sa_handler != SIG_IGN) sigaddset(&defaults, SIGINT);
    if (old_quit.sa_handler != SIG_IGN) sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &empty);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, &attributes, arg_pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        result.outcome = ProgramResult::Outcome::kNotStarted;
        result.error = start_error(rc);
    } else {
        int status = 0;
        pid_t waited;
        do {
            waited = waitpid(pid, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited < 0) {
            result.outcome = ProgramResult::Outcome::kNotStarted;
            result.error = errno;
        } else if (WIFEXITED(status)) {
            result.outcome = ProgramResult::Outcome::kExited;
            result.exit_code = WEXITSTATUS(status);
        } else {
            result.outcome = ProgramResult::Outcome::kKilled;
            result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    if (rc == 0) ++detail::g_child_runs;

    // Whatever the child and its children left in the arena (a crash skips their own
    // clean-up) goes back; their owner numbers are free for the next child.
    blocks_release_from(first_child_owner);
    detail::arena_header().next_owner = first_child_owner;

    if (wait_prompt) waited = terminal_wait_key_after_child(wait_prompt);
    terminal_resume();
    return result;
}

ProgramResult run_command_line(const std::string& command) {
    bool waited = false;
    return run_command_line(command, nullptr, waited);
}

ProgramResult run_command_line(const std::string& command, const char* wait_prompt,
                               bool& waited) {
    waited = false;
    const char* comspec = std::getenv("COMSPEC");
    if (comspec && *comspec) {
        std::string path;
        if (!find_program(comspec, path)) {
            ProgramResult result;
            result.error = 2;
            return result;
        }
        return run_program(path, {path, is_dos_interpreter(comspec) ? "/c" : "-c", command},
                           wait_prompt, waited);
    }
    return run_program("/bin/sh", {"sh", "-c", command}, wait_prompt, waited);
}

}  // namespace host
