// Starting child programs.
#include "modlib/core/dos/launch_program.h"

#include <cstring>

#include "host/dos_memory.h"
#include "host/headless.h"
#include "host/programs.h"
#include "modlib/core/session/break_hook.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

int g_error_number = 0;
char g_swap_text[16] = {0};

// The result of a finished start in launch_program's terms.
int result_of(const host::ProgramResult& r) {
    switch (r.outcome) {
        case host::ProgramResult::Outcome::kExited: return r.exit_code;
        case host::ProgramResult::Outcome::kKilled: return 1;
        case host::ProgramResult::Outcome::kNotStarted: break;
    }
    g_error_number = r.error != 0 ? r.error : 1;
    return -1;
}

}  // namespace

int free_memory_above(uint32_t threshold) {
    uint32_t bytes = uint32_t(host::largest_free_block()) * 16u;
    return bytes > threshold ? 1 : 0;
}

StartKind launch_start_kind() {
    switch (session_block().spawn_mode) {
        case 0: return free_memory_above(kPlainStartBytes) ? StartKind::kPlain : StartKind::kSwapped;
        case 1: return StartKind::kSwapped;
        case 2: return StartKind::kPlain;
        default: return StartKind::kNone;
    }
}

LaunchOutcome launch_program_checked(const char* name, const char* argument) {
    LaunchOutcome outcome;
    std::string path;
    if (!name || !host::find_program(name, path)) return outcome;
    outcome.found = true;
    StartKind kind = launch_start_kind();
    if (kind == StartKind::kNone) {
        g_error_number = 1;
        outcome.result = -1;
        return outcome;
    }
    // The child gets the keys as DOS would give them; the module's hook comes back after.
    const bool hooked = break_hook_installed();
    remove_break_hook();
    if (kind == StartKind::kSwapped) set_swap_directories();
    host::ProgramResult r = host::run_program(path, {path, argument ? argument : ""});
    if (r.outcome == host::ProgramResult::Outcome::kExited)
        host::headless_end_if_child_ran_out(r.exit_code);
    if (hooked) install_break_hook();
    outcome.result = result_of(r);
    return outcome;
}

int launch_program(const char* name, const char* argument, uint32_t) {
    return launch_program_checked(name, argument).result;
}

int launch_error_number() { return g_error_number; }

void set_swap_directories() {
    const SessionBlock& session = session_block();
    if (session.work_file_setting != 2) return;
    size_t n = 0;
    while (n < sizeof session.work_directory && uint8_t(session.work_directory[n]) > ' ') ++n;
    std::memcpy(g_swap_text, session.work_directory, n);
    std::memcpy(g_swap_text + n, ";.", 3);
}

const char* swap_directory_text() { return g_swap_text; }

int run_dos_command(const uint8_t* counted_text, const char* wait_prompt, bool& waited) {
    char command[80] = {0};
    if (counted_text) {
        int length = counted_text[0] >= 4 ? counted_text[0] - 4 : 0;
        if (length > 75) length = 75;
        std::memcpy(command, counted_text + 4, size_t(length));
        command[length] = '\0';
        command[std::strlen(command)] = '\0';
    }
    set_swap_directories();
    return result_of(host::run_command_line(command, wait_prompt, waited));
}

}  // namespace modlib
