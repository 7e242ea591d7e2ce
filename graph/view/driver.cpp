// The graph driver's start, its state loop and its end.
#include "graph/view/driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graph/program/program_context.h"
#include "graph/ui/text_video.h"
#include "graph/view/critical_window.h"
#include "graph/view/driver_run.h"
#include "host/far_address.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/graph/graph_context.h"

namespace graph_view {
namespace {

constexpr int kLongestGraphFile = modlib::kGraphNameBytes - 1;
constexpr int kFirstHardCopyMode = 7;
constexpr int kPrintAtOnce = 8;
constexpr int16_t kAutoPrinter = 1;
constexpr int16_t kAutoMetafile = 3;
constexpr uint8_t kStateLoad = 7;
constexpr uint8_t kStateHardCopy = 25;
constexpr uint8_t kStateFileChoice = 23;
constexpr uint8_t kStateDataLayout = 10;
constexpr const char* kProcessing = " ...processing...          ";
constexpr const char* kUsage =
    "usage: view [GRAPHFILE] [/1../4 debug a program | /7 interactive | /8 print | /9 metafile]";

void clear_on_exit() { graph_ui::clear_screen(7); }

void release_on_exit() {
    DriverRun& run = driver_run();
    release_driver_cgi();
    if (run.point_buffer) modlib::dos_free(run.point_buffer);
    run.point_buffer = 0;
}

// The graph's image with the command line's file and the colours; false when the arena has
// no room for it.
bool set_up_image(const DriverArguments& args) {
    DriverRun& run = driver_run();
    run.image = place_driver_image();
    if (!run.image) return false;
    DriverImage& d = *run.image;
    install_critical_error_window(30, 10, d.critical_error);
    d.critical_error.abort_allowed = 1;
    d.critical_error.exit_code = uint8_t(kExitCode);  // Abort ends the driver as every end does
    std::memset(&d.options, 0xFF, sizeof d.options);
    if (!args.graph_file.empty()) {
        std::memset(d.graph_name, 0, sizeof d.graph_name);
        std::memcpy(d.graph_name, args.graph_file.data(), args.graph_file.size());
        d.context.state = kStateLoad;
    }
    if (args.mode >= kFirstHardCopyMode) run.hard_copy = args.mode;
    else run.debug_digit = args.mode;
    d.context.colour_display = graph_ui::monochrome_adapter() ? 0 : 1;
    read_colour_config(d.colours);
    graph_program::use_colour_table(&d.colours, d.context.colour_display != 0,
                                    graph_program::TitleColour::kInverseFrame);
    run.own_metafile = "metafile.cgm";
    run.address = host::format_far_address(host::far_address_of(&d.context));
    return true;
}

// The drivers and the point buffer; false after driver_fail.
bool set_up_run() {
    DriverRun& run = driver_run();
    GraphContext& c = run.image->context;
    if (!load_driver_cgi()) return false;
    run.point_buffer = modlib::dos_allocate(uint16_t(kPointBufferBytes / 16));
    if (run.point_buffer == 0) return driver_fail(2);
    c.point_buffer = host::linear_to_far(run.point_buffer);
    c.point_buffer_size = uint16_t(kPointBufferBytes);
    c.point_buffer_used = 0;
    if (c.state == 0) c.state = kStateFileChoice;
    return true;
}

// One turn of the loop: the program that the state names. False when the loop ends.
bool run_state() {
    GraphContext& c = driver_context();
    DriverRun& run = driver_run();
    graph_ui::put_text_attr_at(kProcessing, 7, 0, 24);
    bool fine = true;
    switch (c.state) {
        case 1: case 2: case 28:
            fine = spawn_viewer();
            break;
        case 3: case 5: case 6: case 7: case 8: case 12: case 19: case 20: case 23: case 25: case 29: case 30: {
            const uint8_t before = c.state;
            bool succeeded = false;
            fine = spawn_utility(succeeded);
            if (succeeded && before == kStateLoad && run.hard_copy > kFirstHardCopyMode) {
                c.auto_output = run.hard_copy == kPrintAtOnce ? kAutoPrinter : kAutoMetafile;
                c.state = kStateHardCopy;
            }
            break;
        }
        case 9: case 10: case 11:
            fine = spawn_layout_editor();
            break;
        case 13: case 14: case 15: case 16:
            fine = spawn_help();
            break;
        case 22:
            fine = reset_driver_point_blocks();
            if (fine) {
                c.state = kStateDataLayout;
                fine = spawn_layout_editor();
            }
            break;
        default:  // 4, and the states that no program sets: the end
            return false;
    }
    if (!fine) show_driver_error(c.error_code, false);
    return true;
}

}  // namespace

DriverRun& driver_run() {
    static DriverRun run;
    return run;
}

GraphContext& driver_context() { return driver_run().image->context; }

bool driver_fail(int16_t code) {
    driver_context().error_code = code;
    return false;
}

bool parse_driver_arguments(const std::vector<std::string>& args, DriverArguments& parsed, std::string& message) {
    parsed = DriverArguments{};
    for (size_t i = args.size(); i-- > 0;) {
        const std::string& a = args[i];
        if (!a.empty() && a[0] == '/') {
            if (a.size() != 2 || a[1] < '0' || a[1] > '9') {
                message = "view: unknown switch " + a + "\n" + kUsage;
                return false;
            }
            parsed.mode = a[1] - '0';
        } else if (a != modlib::kNoGraphFileToken) {
            if (a.empty() || a.size() > size_t(kLongestGraphFile)) {
                message = "view: the graph file name " + a + " is longer than 21 characters\n" + kUsage;
                return false;
            }
            parsed.graph_file = a;
            break;
        }
    }
    return true;
}

int driver_main(int argc, char** argv) {
    DriverArguments args;
    std::string message;
    if (!parse_driver_arguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), args, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return kExitCode;
    }
    graph_ui::clear_screen(7);
    std::atexit(clear_on_exit);
    std::atexit(release_on_exit);
    if (!set_up_image(args)) {
        std::fprintf(stderr, "view: no memory for the graph\n");
        return kExitCode;
    }
    DriverRun& run = driver_run();
    run.in_setup = true;
    const bool ready = set_up_run();
    run.in_setup = false;
    if (!ready) {
        show_driver_error(driver_context().error_code, false);
        return kExitCode;
    }
    while (run_state()) {
    }
    return kExitCode;
}

}  // namespace graph_view
