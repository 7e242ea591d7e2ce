// Saved boxes of the screen.
#include "graph/see/pixel_boxes.h"

#include <algorithm>

#include "graph/draw/device.h"
#include "graph/see/viewer.h"
#include "host/gfx_kit.h"

namespace graph_see {
namespace {

// A failed kit call ends the program as a failed picture does.
void kit(int16_t rc) {
    if (!graph_draw::kit_ok(rc)) check_drawing(graph_draw::device_error());
}

host::CgiBox kit_box(const SavedBox& b) {
    return {graph_draw::to_coordinate(b.x1), graph_draw::to_coordinate(b.y1),
            graph_draw::to_coordinate(b.x2), graph_draw::to_coordinate(b.y2)};
}

}  // namespace

void save_box(SavedBox& box, int x1, int y1, int x2, int y2) {
    const graph_draw::DeviceState& d = graph_draw::device_state();
    box.x1 = std::clamp(std::min(x1, x2), 0, d.largest_x);
    box.x2 = std::clamp(std::max(x1, x2), 0, d.largest_x);
    box.y1 = std::clamp(std::min(y1, y2), 0, d.largest_y);
    box.y2 = std::clamp(std::max(y1, y2), 0, d.largest_y);
    const host::CgiBox b = kit_box(box);
    kit(host::cgi_allocate_pixel_area(d.handle, b, box.area));
    kit(host::cgi_select_drawing_target(d.handle, box.area));
    kit(host::cgi_copy_pixels(d.handle, 0, b, b.x1, b.y1));
    kit(host::cgi_select_drawing_target(d.handle, 0));
}

void restore_box(SavedBox& box) {
    if (box.area == 0) return;
    const host::CgiBox b = kit_box(box);
    kit(host::cgi_copy_pixels(graph_draw::device_state().handle, box.area, b, b.x1, b.y1));
    drop_box(box);
}

void drop_box(SavedBox& box) {
    if (box.area == 0) return;
    kit(host::cgi_free_pixel_area(graph_draw::device_state().handle, box.area));
    box.area = 0;
}

}  // namespace graph_see
