// Lending the design work area around a graph run.
#include "modlib/graphlink/graph_output.h"

#include <string>

#include "host/arena.h"
#include "host/far_address.h"
#include "host/video.h"
#include "modlib/dos/dos_layer.h"
#include "modlib/dos/library_hooks.h"
#include "modlib/dos/units.h"
#include "modlib/graphlink/graph_launcher.h"
#include "modlib/graphlink/graph_store.h"
#include "modlib/session/session_block.h"
#include "modlib/output/report_page.h"

namespace modlib {
namespace {

void copy_ticks(AxisStyle& to, const AxisStyle& from) {
    to.major_ticks = from.major_ticks;
    to.minor_ticks = from.minor_ticks;
    to.major_tick_size = from.major_tick_size;
    to.minor_tick_size = from.minor_tick_size;
}

// Closes the graph work unit and deletes its work file.
void close_graph_work_unit() {
    close_unit(kGraphWorkUnit);
    std::string name(work_file_names()[kGraphWorkUnit - 1], 40);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) dos_delete(name.c_str());
    dos_error_word() = 0;
}

}  // namespace

uint8_t* design_work_area() {
    static uint8_t* area = static_cast<uint8_t*>(host::place_in_data_segment(kDesignWorkAreaBytes));
    return area;
}

int run_graph_output() {
    GraphStore* store = graph_store();
    uint8_t* area = design_work_area();
    if (!store || !area) return 1;
    GraphContext& context = store->context;
    context.lent_memory = host::far_address_of(area);
    context.lent_size = kLentBytes;
    copy_ticks(store->axes.style[kRightY], store->axes.style[kLeftY]);
    copy_ticks(store->axes.style[kTopX], store->axes.style[kLowerX]);

    UnitTable& units = unit_table();
    if (make_work_file(kGraphWorkUnit, kLentBytes) != 0) return 1;
    units.position[kGraphWorkUnit - 1] = 0;
    units.transfer_count = kLentBytes;
    if (write_unit_checked(kGraphWorkUnit, area) != 0) {
        close_graph_work_unit();
        return 1;
    }

    hooked_flush_input();
    hooked_set_hardware_cursor(1, 1);
    context.auto_output = 0;
    const bool playing = hooked_keys_playing_back() != 0;
    const int16_t device = session_block().output_device;
    if (playing && (device == kOutputDisk || device == kOutputPrinter)) {
        context.state = 25;
        context.auto_output = device == kOutputPrinter ? 1 : 3;
        if (device == kOutputPrinter) eject_page_before_graph();
    }
    route_graph(context);
    if (playing && device == kOutputPrinter) start_page_after_graph();

    int result = 0;
    units.position[kGraphWorkUnit - 1] = 0;
    units.transfer_count = kLentBytes;
    if (read_unit(kGraphWorkUnit, area) != 0) {
        hooked_show_notice(kNoticeInternalError);
        result = 2;
    } else {
        close_graph_work_unit();
    }
    hooked_set_hardware_cursor(host::video_rows() + 1, 1);
    hooked_flush_input();
    return result;
}

}  // namespace modlib
