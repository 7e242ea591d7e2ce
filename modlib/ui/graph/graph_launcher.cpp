// The context route's state loop, its error reports and the driver loading around it.
#include "modlib/ui/graph/graph_launcher.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/arena.h"
#include "host/cgi_loader.h"
#include "host/dos_files.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "host/programs.h"
#include "host/video.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/launch_program.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/viewer_orientation.h"
#include "modlib/core/session/break_hook.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/graph/graph_file_route.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/window_stack.h"

namespace modlib {
namespace {

constexpr uint8_t kStateNotSet = 255;
constexpr int kLongestEnvironmentString = 80;

constexpr char kCgiPrompt[] = " Enter path to CGI.CFG: ";
constexpr int kCgiPathLength = 40;

// " Enter path to CGI.CFG: " with a 40-character field: 0 and the trimmed text with a NUL,
// -1 for Esc or an empty answer.
int ask_cgi_path_box(char* text41) {
    char field[kCgiPathLength];
    std::memset(field, ' ', sizeof field);
    int16_t cursor = 1;
    if (edit_text_in_box(23, 5, cursor, kCgiPrompt, int(sizeof kCgiPrompt - 1), field,
                         kCgiPathLength) != 0)
        return -1;
    int first = 0, last = kCgiPathLength;
    while (first < last && (field[first] == ' ' || field[first] == '\0')) ++first;
    while (last > first && (field[last - 1] == ' ' || field[last - 1] == '\0')) --last;
    if (first == last) return -1;
    std::memcpy(text41, field + first, size_t(last - first));
    text41[last - first] = '\0';
    return 0;
}

uint16_t paragraphs_for(uint32_t bytes) { return uint16_t((bytes + 15u) / 16u); }

// How a graph program's run ended, reported: not found, a failed start, or an exit other
// than 0 (exit code 1 and every other non-zero code; a killed child counts as 1).
void report_child_outcome(GraphContext& context, const LaunchOutcome& outcome) {
    if (!outcome.found) {
        report_graph_error(context, 2, true);
    } else if (outcome.result == -1) {
        report_graph_error(context, int16_t(launch_error_number()), true);
    } else if (outcome.result != 0) {
        report_graph_error(context, context.error_code, false);
    }
}

// Starts one graph program with the context argument and handles its failure. A program
// that is not found is reported as the failed start it is ("File not found"), so the error
// program never shows a code left over from an earlier child.
void run_graph_child(GraphContext& context, const char* program) {
    LauncherState& s = launcher_state();
    LaunchOutcome outcome = launch_program_checked(program, s.context_argument);
    s.last_result = int16_t(outcome.result);
    report_child_outcome(context, outcome);
}

char* environment_string(const GraphContext& context, int index, uint32_t bytes) {
    auto* table = host::resolve_as<EnvironmentTable>(context.environment);
    if (!table) return nullptr;
    return static_cast<char*>(host::resolve(table->strings[index], bytes));
}

// Writes `value` after the first `at` characters of a string of `size` bytes, terminated and
// with every byte after the value cleared.
void write_string_value(char* string, int at, int size, const char* value) {
    int room = size - at - 1;
    int n = int(std::strlen(value));
    if (n > room) n = room;
    std::memcpy(string + at, value, size_t(n));
    std::memset(string + at + n, 0, size_t(size - at - n));
}

void set_orientation_string(GraphContext& context) {
    auto* options = host::resolve_as<OutputOptions>(context.output_options);
    char* string = environment_string(context, 0, sizeof(EnvironmentStrings::orientation));
    if (string)
        write_string_value(string, kOrientationValueAt, sizeof(EnvironmentStrings::orientation),
                           viewer_orientation(options));
}

// The metafile name that METAOUTPUT= names, without its blank padding.
std::string metafile_name(const char* string) {
    std::string name;
    for (int i = kMetaNameAt; i < int(sizeof(EnvironmentStrings::metaoutput)) && string[i]; ++i)
        name += string[i];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

bool file_present(const std::string& name) {
    uint16_t attributes = 0;
    return !name.empty() && host::dos_get_attributes(name.c_str(), attributes) == 0;
}

// Moves the METAOUTPUT= name on to one that names no existing file. The search stops after
// every counter value was tried once; with all 10,000 names taken the value is cleared, so
// the driver makes no metafile rather than overwrite one.
void set_metafile_string(GraphContext& context) {
    constexpr int size = sizeof(EnvironmentStrings::metaoutput);
    char* string = environment_string(context, 1, size);
    if (!string) return;
    LauncherState& s = launcher_state();
    std::string name = metafile_name(string);
    for (int tries = 0; file_present(name); ++tries) {
        if (tries > kMetafileNames) {
            write_string_value(string, kMetaNameAt, size, "");
            return;
        }
        char text[16];
        std::snprintf(text, sizeof text, "meta%04u.cgm", unsigned(s.metafile_counter));
        s.metafile_counter = uint16_t((s.metafile_counter + 1) % kMetafileNames);
        name = text;
    }
    write_string_value(string, kMetaNameAt, size, name.c_str());
}

// Every table string that is in use goes into the module's environment, for the child.
void export_environment(GraphContext& context) {
    for (int i = 0; i < 5; ++i) {
        const char* string = environment_string(context, i, 1);
        if (!string || string[0] == '\0') continue;
        std::string text;
        bool terminated = false;
        for (int k = 0; k < kLongestEnvironmentString; ++k) {
            if (!host::arena_contains(string + k)) break;
            if (string[k] == '\0') {
                terminated = true;
                break;
            }
            text += string[k];
        }
        if (terminated) host::env_put(text.c_str());
    }
}

// The viewer's metafile memory and drivers, before qrg_see starts.
bool prepare_viewer_drivers(GraphContext& context) {
    LauncherState& s = launcher_state();
    host::CgiParameterBlock& block = launcher_records()->block;
    int16_t rc = host::cgi_query(block);
    if (rc != 0) return graph_error_exit(context, rc);
    if (s.needed_size != 0 && block.memory.is_null()) {
        uint32_t linear = dos_allocate(paragraphs_for(uint32_t(s.needed_size)));
        if (linear == 0) return graph_error_exit(context, -2);
        block.memory = host::linear_to_far(linear);
        s.allocated_here = true;
    }
    if (block.status == 0) {
        block.memory_size = s.needed_size;
        rc = host::cgi_load(block);
        if (rc != 0 && rc != host::kCgiNothingToLoad) return graph_error_exit(context, rc);
    } else if (block.status == 2) {
        rc = host::cgi_hand_memory(block, s.needed_size);
        if (rc != 0) return graph_error_exit(context, rc);
        s.handed_over = true;
    }
    return true;
}

void release_fresh_blocks(GraphContext& context) {
    LauncherState& s = launcher_state();
    for (uint32_t& linear : s.fresh_blocks) {
        if (linear == 0) continue;
        for (int i = 0; i < kPlotCount; ++i) {
            auto* plot = host::resolve_as<PlotRecord>(context.plots[i]);
            if (plot && to_linear(plot->first_block) == linear) {
                plot->first_block = FarAddress{};
                plot->stored_points = 0;
                plot->defined_points = 0;
            }
        }
        dos_free(linear);
        linear = 0;
    }
}

}  // namespace

LauncherState& launcher_state() {
    static LauncherState state{};
    return state;
}

LauncherRecords* launcher_records() {
    static LauncherRecords* records = host::place_record<LauncherRecords>();
    return records;
}

GraphRoute choose_graph_route() {
    switch (session_block().spawn_mode) {
        case 0: return free_memory_above(kContextRouteBytes) ? GraphRoute::kContext : GraphRoute::kFile;
        case 1: return GraphRoute::kFile;
        case 2: return GraphRoute::kContext;
        default: return GraphRoute::kNone;
    }
}

int route_graph(GraphContext& context) {
    switch (choose_graph_route()) {
        case GraphRoute::kFile:
            run_graph_file_route(context);
            return 0;
        case GraphRoute::kContext:
            init_graph_context(context, host::video_mode());
            return run_graph_module(context);
        case GraphRoute::kNone: break;
    }
    return session_block().spawn_mode;
}

bool graph_error_exit(GraphContext& context, int16_t code) {
    context.error_code = code;
    return false;
}

void show_graph_error_line(const char* text) {
    beep_times(1);
    std::string line = std::string(kGraphErrorPrefix) + text;
    show_message_wait_key(int(line.size()), line.c_str());
}

void report_graph_error(GraphContext& context, int16_t code, bool start_failure) {
    if (start_failure) {
        const char* text = code == 2    ? "File not found"
                           : code == 7  ? "Too big environment"
                           : code == 8  ? "Not executable file"
                           : code == 12 ? "Not enough memory"
                                        : nullptr;
        if (text) {
            show_graph_error_line(text);
            context.state = 4;
            return;
        }
    }
    context.state = code >= 600 && code <= 699 ? 23 : 9;
    int result = launch_program("qrg_err1.exe", launcher_state().context_argument);
    if (result == 0) return;
    show_graph_error_line("Insufficient DOS work space");
    context.state = 4;
}

bool run_layout_editor(GraphContext& context) {
    run_graph_child(context, "qrg_lay.exe");
    return true;
}

bool run_graph_utility(GraphContext& context) {
    run_graph_child(context, "qrg_util.exe");
    return true;
}

bool run_graph_help(GraphContext& context) {
    run_graph_child(context, "qrg_grhe.exe");
    return true;
}

bool run_viewer(GraphContext& context) {
    set_orientation_string(context);
    set_metafile_string(context);
    export_environment(context);
    if (!prepare_viewer_drivers(context)) return false;
    LauncherState& s = launcher_state();
    LaunchOutcome outcome = launch_program_checked("qrg_see.exe", s.context_argument);
    restore_user_orientation();
    s.last_result = int16_t(outcome.result);
    if (s.allocated_here) unload_cgi_drivers();
    report_child_outcome(context, outcome);
    return true;
}

bool reset_point_blocks(GraphContext& context) {
    LauncherState& s = launcher_state();
    for (int i = 0; i < kPlotCount; ++i) {
        auto* plot = host::resolve_as<PlotRecord>(context.plots[i]);
        if (!plot) continue;
        if (s.fresh_blocks[i] == 0) {
            uint32_t linear = dos_allocate(paragraphs_for(kFreshBlockBytes));
            if (linear == 0) return graph_error_exit(context, 2);
            s.fresh_blocks[i] = linear;
        }
        auto* block = static_cast<PointBlock*>(host::from_linear(s.fresh_blocks[i], kFreshBlockBytes));
        if (!block) return graph_error_exit(context, 2);
        std::memset(static_cast<void*>(block), 0xFF, kFreshBlockBytes);
        block->next = FarAddress{};
        block->used = kFreshBlockPoints;
        block->capacity = kFreshBlockPoints;
        plot->first_block = host::linear_to_far(s.fresh_blocks[i]);
        plot->defined_points = 0;
        plot->stored_points = kFreshBlockPoints;
    }
    return true;
}

int ask_cgi_directory() {
    char* directory = launcher_records()->cgi_directory;
    std::memset(directory, 0, 80);
    std::snprintf(directory, 80, "%s", host::cgi_default_directory().c_str());
    while (true) {
        uint16_t attributes = 0;
        if (directory[0] && host::dos_get_attributes(directory, attributes) == 0 &&
            (attributes & host::kAttrDirectory)) {
            std::string config = std::string(directory) + "\\cgi.cfg";
            int handle = host::dos_open(config.c_str(), host::OpenAccess::kRead);
            if (handle >= 0) {
                host::dos_close(handle);
                return 1;
            }
        }
        char typed[41] = {0};
        if (ask_cgi_path_box(typed) != 0) return 0;
        typed[40] = '\0';
        std::memset(directory, 0, 80);
        std::snprintf(directory, 80, "%s", typed);
    }
}

bool load_cgi_drivers(GraphContext& context) {
    LauncherRecords* records = launcher_records();
    LauncherState& s = launcher_state();
    host::CgiParameterBlock& block = records->block;
    block.directory = FarAddress{};
    block.memory = FarAddress{};
    block.memory_size = 0;
    s.needed_size = 0;
    int16_t rc = host::cgi_query(block);
    if (rc != 0) return graph_error_exit(context, rc);
    const int16_t status = block.status;
    if (status == 0) {
        rc = host::cgi_load(block);
        if (rc == host::kCgiConfigNotFound) {
            if (!ask_cgi_directory()) {
                context.state = 4;
                return true;
            }
            block.directory = host::far_address_of(records->cgi_directory);
            rc = host::cgi_load(block);
        }
        if (rc == host::kCgiNothingToLoad) return true;
        if (rc != 0) return graph_error_exit(context, rc);
    } else if (status == 2) {
        int32_t needed = 0;
        rc = host::cgi_metafile_size(block, needed);
        if (rc != 0) return graph_error_exit(context, rc);
        s.needed_size = needed;
    }
    if (s.needed_size > context.lent_size) return true;
    block.memory = context.lent_memory;
    block.memory_size = s.needed_size;
    if (status == 0) {
        rc = host::cgi_load(block);
        if (rc != 0 && rc != host::kCgiNothingToLoad) return graph_error_exit(context, rc);
    } else if (status == 2) {
        rc = host::cgi_hand_memory(block, s.needed_size);
        if (rc != 0) return graph_error_exit(context, rc);
        s.handed_over = true;
    }
    return true;
}

void unload_cgi_drivers() {
    LauncherState& s = launcher_state();
    host::CgiParameterBlock& block = launcher_records()->block;
    block.memory_size = 0;
    if (host::cgi_query(block) == 0) {
        if (block.status == 3 && s.handed_over) host::cgi_take_memory(block);
        if (block.status == 5) host::cgi_unload(block);
    }
    s.handed_over = false;
    if (s.allocated_here) {
        dos_free(to_linear(block.memory));
        block.memory = FarAddress{};
        s.allocated_here = false;
    }
}

void leave_graph_module(GraphContext& context) {
    unload_cgi_drivers();
    if (!context.point_buffer.is_null()) {
        dos_free(to_linear(context.point_buffer));
        context.point_buffer = FarAddress{};
    }
    release_fresh_blocks(context);
}

int run_graph_module(GraphContext& context) {
    LauncherState& s = launcher_state();
    std::snprintf(s.context_argument, sizeof s.context_argument, "%s",
                  host::format_far_address(host::far_address_of(&context)).c_str());
    s.in_setup = 1;
    bool ok = launcher_records() != nullptr && load_cgi_drivers(context);
    if (ok) {
        uint32_t linear = dos_allocate(paragraphs_for(kPointBufferBytes));
        if (linear == 0) {
            ok = graph_error_exit(context, -2);
        } else {
            context.point_buffer = host::linear_to_far(linear);
            context.point_buffer_size = kPointBufferBytes;
            context.point_buffer_used = 0;
        }
    }
    if (!ok) {
        report_graph_error(context, context.error_code, false);
        leave_graph_module(context);
        s.in_setup = 0;
        return 1;
    }
    if (context.state == kStateNotSet) context.state = 3;
    s.in_setup = 0;

    bool running = true;
    while (running) {
        bool fine = true;
        switch (context.state) {
            case 1: case 2: case 28:
                fine = run_viewer(context);
                break;
            case 3: case 5: case 6: case 7: case 8: case 12: case 19: case 20: case 23: case 25:
            case 29: case 30:
                fine = run_graph_utility(context);
                break;
            case 9: case 10: case 11:
                fine = run_layout_editor(context);
                break;
            case 13: case 14: case 15: case 16:
                fine = run_graph_help(context);
                break;
            case 22:
                fine = reset_point_blocks(context);
                if (fine) {
                    context.state = 10;
                    fine = run_layout_editor(context);
                }
                break;
            default:  // 4, and the states no program sets
                running = false;
                break;
        }
        if (!fine) report_graph_error(context, context.error_code, false);
    }
    leave_graph_module(context);
    return 0;
}

int start_graph_module() {
    push_whole_screen();
    show_window_with_text(15, 20, 22, 3, 5, 1, 16, 21, " Loading Loomscribe ");
    int result = 1;
    std::string path;
    if (host::find_program("VIEW.EXE", path)) {
        const bool hooked = break_hook_installed();
        remove_break_hook();
        set_swap_directories();
        host::ProgramResult r = host::run_program(path, {path, kNoGraphFileToken});
        if (hooked) install_break_hook();
        result = r.outcome == host::ProgramResult::Outcome::kExited ? r.exit_code
                 : r.started()                                       ? 1
                                                                     : -1;
    } else {
        show_graph_error_line("view.exe not found");
    }
    pop_window();
    return result;
}

}  // namespace modlib
