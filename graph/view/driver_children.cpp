// The graph driver's children and its reports of their failures.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graph/errors/error_box.h"
#include "graph/errors/error_table.h"
#include "graph/view/driver_run.h"
#include "host/arena.h"
#include "host/dos_files.h"
#include "host/environment.h"
#include "host/headless.h"
#include "host/programs.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/graph/viewer_orientation.h"

namespace graph_view {
namespace {

constexpr uint8_t kStateGeneralLayout = 9;
constexpr uint8_t kStateFileChoice = 23;
constexpr int kLongestEnvironmentString = 80;
constexpr int kMetafileNames = 10000;

// A program of the package, looked for only in the package's own folders.
bool find_child(const char* name, std::string& path) {
    for (const std::string& folder : host::package_program_folders())
        if (!folder.empty() && host::find_program(folder + "/" + name, path)) return true;
    return false;
}

struct ChildEnd {
    enum Kind { kExited, kCrashed, kNotStarted } kind = kNotStarted;
    int code = 2;  // exit code, or the DOS error number of a failed start
};

// Starts a child with the address (under the debugger when the debug digit is the child's,
// 1 to 4) and waits.
ChildEnd start_child(const char* program, int digit) {
    DriverRun& run = driver_run();
    const bool debugged = digit != 0 && run.debug_digit == digit;
    std::string path;
    if (!find_child(debugged ? "td" : program, path)) return {};
    const std::vector<std::string> argv =
        debugged ? std::vector<std::string>{"td", program, "", run.address}
                 : std::vector<std::string>{program, run.address};
    const host::ProgramResult r = host::run_program(path, argv);
    if (r.outcome == host::ProgramResult::Outcome::kExited)
        host::headless_end_if_child_ran_out(r.exit_code);
    switch (r.outcome) {
        case host::ProgramResult::Outcome::kExited: return {ChildEnd::kExited, r.exit_code};
        case host::ProgramResult::Outcome::kKilled: return {ChildEnd::kCrashed, 0};
        case host::ProgramResult::Outcome::kNotStarted: break;
    }
    return {ChildEnd::kNotStarted, r.error};
}

const char* start_error_text(int number) {
    switch (number) {
        case 12: return "Not enough memory";
        case 2: return "Program file not found";
        case 7: return "Too big environment";
        case 8: return "Not executable program file";
        default: return nullptr;
    }
}

void show_box(int code, const char* text) {
    graph_errors::show_error_box(graph_errors::kDriverErrorBox, code, {text, nullptr});
    driver_context().state = kStateEnd;
}

// A child that ended without an error but left the state it was started for (one that could
// not take the graph ends so) would do the same when started again, for good: it is not
// started again. The end is shown in the driver's own box, which needs nothing of the graph,
// and the driver ends.
bool ended_without_new_state(uint8_t started_for) {
    if (driver_context().state != started_for) return false;
    driver_context().error_code = kErrorChildEnded;
    show_box(kErrorChildEnded, graph_errors::error_text(kErrorChildEnded, graph_errors::ErrorProgram::kDriver).first);
    return true;
}

// The child's end: a failed start is reported with its error number, exit code 1 with the
// code the child stored, a crash once with the code of an abnormal end, an end without a new
// state as such; anything else is taken as it is.
bool react(const ChildEnd& end, uint8_t started_for) {
    switch (end.kind) {
        case ChildEnd::kNotStarted: show_driver_error(int16_t(end.code), true); return false;
        case ChildEnd::kCrashed:
            driver_context().error_code = kErrorChildEnded;
            show_driver_error(kErrorChildEnded, false);
            return false;
        case ChildEnd::kExited:
            if (end.code == 1) {
                show_driver_error(driver_context().error_code, false);
                return false;
            }
            return !ended_without_new_state(started_for);
    }
    return true;
}

char* environment_string(int index, uint32_t bytes) {
    auto* table = host::resolve_as<modlib::EnvironmentTable>(driver_context().environment);
    return table ? static_cast<char*>(host::resolve(table->strings[index], bytes)) : nullptr;
}

void set_orientation() {
    char* s = environment_string(0, sizeof(modlib::EnvironmentStrings::orientation));
    auto* options = host::resolve_as<modlib::OutputOptions>(driver_context().output_options);
    if (!s || !options) return;
    std::snprintf(s + modlib::kOrientationValueAt, sizeof(modlib::EnvironmentStrings::orientation) - modlib::kOrientationValueAt,
                  "%s", modlib::viewer_orientation(options));
}

std::string metafile_name(const char* s) {
    std::string name(s + modlib::kMetaNameAt, strnlen(s + modlib::kMetaNameAt, modlib::kMetaNameWidth));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

bool file_exists(const std::string& name) {
    uint16_t attributes = 0;
    return !name.empty() && host::dos_get_attributes(name.c_str(), attributes) == 0;
}

// A metafile name that the driver chose itself moves on to the next free "metaNNNN.cgm"
// once its file exists, so that no metafile is written over; a name the user gave on the
// output options screen, which asked before it took an existing file, stays.
void choose_metafile_name() {
    DriverRun& run = driver_run();
    char* s = environment_string(1, sizeof(modlib::EnvironmentStrings::metaoutput));
    if (!s) return;
    std::string name = metafile_name(s);
    if (name != run.own_metafile) return;
    for (int tries = 0; file_exists(name) && tries < kMetafileNames; ++tries) {
        char text[16];
        std::snprintf(text, sizeof text, "meta%04u.cgm", unsigned(run.metafile_counter));
        run.metafile_counter = uint16_t((run.metafile_counter + 1) % kMetafileNames);
        name = text;
    }
    run.own_metafile = name;
    std::snprintf(s + modlib::kMetaNameAt, modlib::kMetaNameWidth + 1, "%-22s", name.c_str());
}

// Every string of the table that is in use, without its trailing blanks, into the
// environment that the child inherits.
void export_environment() {
    for (int i = 0; i < 5; ++i) {
        const char* s = environment_string(i, 1);
        if (!s || !*s) continue;
        std::string text;
        for (int k = 0; k < kLongestEnvironmentString && host::arena_contains(s + k) && s[k]; ++k) text += s[k];
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.find('=') != std::string::npos) host::env_put(text.c_str());
    }
}

uint16_t paragraphs_for(uint32_t bytes) { return uint16_t((bytes + 15u) / 16u); }

// The metafile driver's memory and the drivers, before the viewer starts.
bool prepare_viewer_drivers() {
    DriverRun& run = driver_run();
    if (int16_t rc = host::cgi_query(run.cgi)) return driver_fail(rc);
    if (run.metafile_size != 0 && run.cgi.memory.is_null()) {
        const uint32_t linear = modlib::dos_allocate(paragraphs_for(uint32_t(run.metafile_size)));
        if (linear == 0) return driver_fail(-2);
        run.cgi.memory = host::linear_to_far(linear);
        run.reserved_here = true;
    }
    if (run.cgi.status == 0) {
        run.cgi.memory_size = run.metafile_size;
        const int16_t rc = host::cgi_load(run.cgi);
        if (rc != 0 && rc != host::kCgiNothingToLoad) return driver_fail(rc);
    } else if (run.cgi.status == 2) {
        if (int16_t rc = host::cgi_hand_memory(run.cgi, run.metafile_size)) return driver_fail(rc);
        run.handed_over = true;
    }
    return true;
}

void after_viewer_drivers() {
    DriverRun& run = driver_run();
    if (host::cgi_query(run.cgi) == 0) {
        if (run.cgi.status == 3 && run.handed_over) host::cgi_take_memory(run.cgi);
        if (run.cgi.status == 5) host::cgi_unload(run.cgi);
    }
    run.handed_over = false;
    if (run.reserved_here) {
        modlib::dos_free(host::to_linear(run.cgi.memory));
        run.cgi.memory = modlib::FarAddress{};
        run.reserved_here = false;
    }
}

}  // namespace

void show_driver_error(int16_t code, bool start_failed) {
    GraphContext& c = driver_context();
    if (start_failed)
        if (const char* text = start_error_text(code)) return show_box(code, text);
    c.state = code >= 600 && code <= 699 ? kStateFileChoice : kStateGeneralLayout;
    const ChildEnd end = start_child("qrg_erro", 0);
    if (end.kind == ChildEnd::kExited && end.code == 0) return;
    show_box(code, "Not enough memory to print error message");
}

bool spawn_viewer() {
    set_orientation();
    choose_metafile_name();
    export_environment();
    if (!prepare_viewer_drivers()) return false;
    const uint8_t started_for = driver_context().state;
    const ChildEnd end = start_child("qrg_see", 1);
    modlib::restore_user_orientation();
    after_viewer_drivers();
    react(end, started_for);
    return true;
}

bool spawn_layout_editor() {
    const uint8_t started_for = driver_context().state;
    react(start_child("qrg_lay", 2), started_for);
    return true;
}

bool spawn_utility(bool& succeeded) {
    const uint8_t started_for = driver_context().state;
    succeeded = react(start_child("qrg_util", 3), started_for);
    return true;
}

bool spawn_help() {
    const uint8_t started_for = driver_context().state;
    react(start_child("qrg_grhe", 4), started_for);
    return true;
}

// A fresh block of 15 missing points for each of the ten plots; the blocks are the
// driver's own, made once and used again by later calls.
bool reset_driver_point_blocks() {
    DriverRun& run = driver_run();
    constexpr uint32_t bytes = sizeof(modlib::PointBlock) + kDriverPlotPoints * sizeof(modlib::GraphPoint);
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        auto* plot = host::resolve_as<modlib::PlotRecord>(driver_context().plots[i]);
        if (!plot) continue;
        if (run.fresh_blocks[i] == 0) run.fresh_blocks[i] = modlib::dos_allocate(paragraphs_for(bytes));
        auto* block = static_cast<modlib::PointBlock*>(host::from_linear(run.fresh_blocks[i], bytes));
        if (!block) return driver_fail(2);
        std::memset(static_cast<void*>(block), 0xFF, bytes);
        *block = modlib::PointBlock{modlib::FarAddress{}, kDriverPlotPoints, kDriverPlotPoints};
        plot->first_block = host::linear_to_far(run.fresh_blocks[i]);
        plot->stored_points = kDriverPlotPoints;
        plot->defined_points = 0;
    }
    return true;
}

}  // namespace graph_view
