// The viewer program: the parent's context in and back, the interrupt hooks, the automatic
// hard copy, the picture on the display and the loop of the menu bar.
#include <cstdlib>
#include <cstring>

#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/draw/labels_marks.h"
#include "graph/program/program_context.h"
#include "graph/see/activity_clocks.h"
#include "graph/see/label_edit.h"
#include "graph/see/metafile_name.h"
#include "graph/see/viewer.h"
#include "graph/see/viewer_menus.h"
#include "graph/ui/key_source.h"
#include "host/gfx_kit.h"
#include "host/interrupts.h"
#include "modlib/core/graph/graph_file.h"

namespace graph_see {
namespace {

constexpr uint8_t kStateAutomatic = 28;
constexpr uint8_t kStateLabel = 2;
constexpr int kIndicatorByte = 3;
constexpr uint8_t kNoLabel = 0xFF;

Viewer g_viewer;
host::InterruptHandler g_divide_before = nullptr;
host::CriticalErrorHandler g_critical_before = nullptr;

// At every exit: the clocks stopped, the display back in text mode, the divide-error
// vector restored and the 312 bytes back to the parent.
void copy_back_viewer_context() {
    stop_activity_clocks();
    graph_draw::leave_graphics();
    host::set_interrupt_handler(host::Interrupt::kDivideError, g_divide_before);
    if (g_viewer.parent) std::memcpy(static_cast<void*>(g_viewer.parent), &g_viewer.context,
                                     sizeof(modlib::GraphContext));
}

void on_divide_error() { viewer_fail(kDivideErrorCode); }

void on_float_fault() {
    context().state = kStateError;
    viewer_fail(graph_draw::kFloatingPointFault);
}

// A disk or device failure while printing: the handler before this one answers; Retry goes
// on with the clocks turning, anything else ends the program as the failure it is.
host::CriticalAnswer on_critical_error(const host::CriticalError& error) {
    const bool clocks = activity_clocks_running();
    stop_activity_clocks();
    const host::CriticalAnswer answer =
        g_critical_before ? g_critical_before(error) : host::CriticalAnswer::kFail;
    if (answer == host::CriticalAnswer::kRetry) {
        if (clocks) start_activity_clocks();
        return answer;
    }
    graph_draw::leave_graphics();
    graph_draw::device_state().open = false;
    context().state = kStateError;
    viewer_fail(error.disk ? host::kCgiInternalError : host::kCgiPrinterNotReady);
}

void install_hooks() {
    g_divide_before = host::set_interrupt_handler(host::Interrupt::kDivideError, on_divide_error);
    g_critical_before = host::set_critical_error_handler(on_critical_error);
    host::set_interrupt_handler(host::Interrupt::kFloatingPoint, on_float_fault);
    std::atexit(copy_back_viewer_context);
}

void take_context(modlib::GraphContext& parent) {
    g_viewer.context = parent;
    g_viewer.parent = &parent;
    modlib::GraphContext& c = g_viewer.context;
    c.graph_present = 1;
    if (const char* name = static_cast<const char*>(host::resolve(c.graph_name, modlib::kGraphNameBytes)))
        std::memcpy(g_viewer.name, name, modlib::kGraphNameBytes);
    g_viewer.name[modlib::kGraphNameBytes - 1] = '\0';
    if (const auto* colours = static_cast<const uint8_t*>(host::resolve(c.colours, kIndicatorByte + 1)))
        g_viewer.indicator = colours[kIndicatorByte];
}

// The automatic output's device: 1-3, or 0 for the display.
int automatic_device() {
    const int device = context().auto_output;
    return device >= graph_draw::kPrinter && device <= graph_draw::kMetafile ? device : graph_draw::kDisplay;
}

// The picture on the display, the menus ready, and the label that byte 70 names in editing.
void draw_on_display() {
    check_drawing(graph_draw::draw_graph(context(), graph_draw::kDisplay));
    open_viewer_menus();
    if (context().caught_label != kNoLabel) edit_caught_label();
    context().caught_label = kNoLabel;
}

void hard_copy(int device) {
    close_viewer_menus();
    graph_draw::close_device();
    print_graph(device);
    draw_on_display();
    show_output_note(device);
}

// The File menu's operation: the edited name to the parent, then save, load or merge.
[[noreturn]] void file_operation() {
    if (char* name = static_cast<char*>(host::resolve(context().graph_name, modlib::kGraphNameBytes)))
        std::memcpy(name, viewer().name, modlib::kGraphNameBytes);
    viewer_end(uint8_t(6 + viewer_menus().operation));
}

// One result of the menu bar; the program ends or goes back to waiting for a key.
void act_on(int result) {
    switch (result) {
        case -1:
        case kBarEsc:
            if (exit_question() == -1) viewer_end(kStateEnd);
            break;
        case kBarGeneral: viewer_end(9);
        case kBarData: viewer_end(10);
        case kBarHelp: viewer_end(13);
        case kPrintPrinter: hard_copy(graph_draw::kPrinter); break;
        case kPrintPlotter: hard_copy(graph_draw::kPlotter); break;
        case kPrintMetafile: hard_copy(graph_draw::kMetafile); break;
        case kPrintOptions: viewer_end(12);
        case kFileOperation:
        case kFileName: file_operation();
        case kFileReview: viewer_end(5);
        case kLabelsLabel: new_label(graph_draw::kDataLabel); break;
        case kLabelsText: new_label(graph_draw::kFreeText); break;
        case kLabelsEdit: viewer_end(11);
        case kMarksEnter: new_mark(); break;
        case kMarksCancel:
            delete_mark();
            draw_on_display();
            break;
        default: break;  // a key that no item takes, or a bar item that opens a menu
    }
}

}  // namespace

Viewer& viewer() { return g_viewer; }

void viewer_fail(int code) {
    if (code == -1) code = host::cgi_last_error();
    // A hard copy's file on a full disk: the graph programs' own code for a full disk.
    if (code == host::kCgiDiskFull) code = modlib::kGraphDiskFull;
    context().error_code = int16_t(code);
    std::exit(1);
}

void viewer_end(uint8_t state) {
    context().state = state;
    std::exit(0);
}

void menu_failure(int n) {
    context().state = kStateError;
    viewer_fail(kMenuFailureBase + n);
}

void check_drawing(int result) {
    if (result == 0) return;
    if (result < 0 || result == graph_draw::kFloatingPointFault) context().state = kStateError;
    viewer_fail(result);
}

int viewer_main(int argc, char** argv) {
    if (argc != 2) return 0;
    install_hooks();
    modlib::GraphContext* parent = graph_program::parent_context(argc, argv);
    if (!parent) return 0;
    take_context(*parent);
    modlib::GraphContext& c = context();
    const int device = automatic_device();
    c.auto_output = 0;  // the request is done with this run, whatever happens
    if (c.state == kStateAutomatic) {
        if (device != graph_draw::kDisplay) print_graph(device);
        else draw_on_display();
        viewer_end(kStateEnd);
    }
    if (device != graph_draw::kDisplay) {
        name_the_metafile(device);
        check_drawing(graph_draw::draw_graph(c, device));
        std::exit(0);
    }
    draw_on_display();
    int result = c.state == kStateLabel ? int(kLabelsLabel) : -2;
    while (true) {
        if (result == -2) {
            graph_ui::wait_key();
            hide_output_note();
            result = run_graph_menu();
        }
        act_on(result);
        result = -2;
    }
}

}  // namespace graph_see
