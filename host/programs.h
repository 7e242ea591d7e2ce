// Program execution: finding a program by its DOS name, running it with wait, and running
// a typed command line through the command interpreter.
//
// Children inherit the environment and the arena (so "%x:%x" addresses mean the same bytes
// in them); after a child ends, the memory blocks that it and its own children left in the
// arena are freed. Programs are started directly (posix_spawn), never through a shell,
// except by run_command_line, whose job is to hand a typed command to the interpreter.
// While a child runs, the parent ignores SIGINT and SIGQUIT (Ctrl-C at the terminal is the
// child's); the child starts with them at their defaults and with no signal blocked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ProgramResult {
    enum class Outcome : uint8_t {
        kExited,      // started and ended with exit_code
        kKilled,      // started and ended by signal `signal`: always a failure
        kNotStarted,  // could not start; `error` as the C library reports it
    };
    Outcome outcome = Outcome::kNotStarted;
    int exit_code = 0;
    int signal = 0;
    // For kNotStarted: 2 file not found, 7 argument list or environment too big, 8 not
    // executable, 12 not enough memory, 13 access denied (other numbers as errno gives them).
    int error = 0;

    bool started() const { return outcome != Outcome::kNotStarted; }
    bool exited_with(int code) const { return outcome == Outcome::kExited && exit_code == code; }
};

// How many child programs have run so far in this process: a file read before may have
// been changed by one of them.
namespace detail {
extern uint32_t g_child_runs;
}
inline uint32_t child_runs() { return detail::g_child_runs; }

// Finds a program. A name with a directory part is taken as it stands (relative to the
// current directory). A bare name is looked for in the package's program folders (those
// named by QRX_PROGRAM_DIR, then the running program's own folder, then the install folder
// ../libexec/qrx beside it), and, unless it is "view" or "glance" (names that other
// programs of a system have too), in each absolute directory of PATH after them;
// never in the current directory or one relative to it, so that a file among the data never
// runs and no system program of the same name stands in for one of ours. DOS names map to ours: "\" separates
// like "/", a drive letter is dropped, the name matches case-insensitively with or without
// ".EXE"/".COM" ("QRG_SEE.EXE" finds qrg_see), and only regular files that we may execute
// count. True and the path found, or false.
bool find_program(const std::string& name, std::string& path);

// A command's program by its exact name (a command the user names, such as the printer's):
// as named when it has a "/", else in the absolute folders of PATH ("/usr/bin:/bin" when PATH
// is unset), never in the current directory or one named relative to it; empty when there
// is no regular file of that name that we may execute.
std::string find_command(const std::string& name);

// The package's program folders in the order find_program looks into them.
std::vector<std::string> package_program_folders();

// The folder of the package's own files that the programs read wherever they are started
// (the help files, "CGI.CFG"): share/qrx of the install prefix, found from the running
// program's folder (bin/ or libexec/qrx/); empty when there is none.
std::string package_data_folder();
// A file of that folder by its DOS name, matched ignoring case: true and its path.
bool find_package_file(const std::string& name, std::string& path);

// Runs the program at `path` with the argument vector as given (argv[0] included; an empty
// vector gives argv[0] = path) and waits for it. The terminal is the child's while it runs
// and the screen comes back after it; with `wait_prompt` the child's output stays on the
// normal screen with the prompt after it until a key is pressed (`waited` tells whether it
// did: not on a headless screen).
ProgramResult run_program(const std::string& path, const std::vector<std::string>& argv);
ProgramResult run_program(const std::string& path, const std::vector<std::string>& argv,
                          const char* wait_prompt, bool& waited);

// Runs a typed command line: through the interpreter named by COMSPEC when it is set
// ("/c" for a DOS-style interpreter, a name ending in .COM/.EXE/.BAT or called command or
// cmd; "-c" otherwise), else through /bin/sh -c. A COMSPEC that names no program gives
// kNotStarted with error 2.
ProgramResult run_command_line(const std::string& command);
// The same with the child's output kept on the normal screen until a key (see run_program).
ProgramResult run_command_line(const std::string& command, const char* wait_prompt,
                               bool& waited);

}  // namespace host
