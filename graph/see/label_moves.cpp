// Point moves and the graphics cursor.
#include "graph/see/label_moves.h"

#include <algorithm>

#include "graph/draw/device.h"
#include "graph/see/viewer_keys.h"
#include "graph/see/viewer_menus.h"

namespace graph_see {
namespace {

// The step of an arrow key; false for another key.
bool arrow_step(uint16_t key, const CursorSteps& steps, int& dx, int& dy) {
    dx = dy = 0;
    switch (key) {
        case kKeyUp: dy = steps.y(); return true;
        case kKeyDown: dy = -steps.y(); return true;
        case kKeyLeft: dx = -steps.x(); return true;
        case kKeyRight: dx = steps.x(); return true;
        default: return false;
    }
}

}  // namespace

void place_cursor(int x, int y) {
    const graph_draw::DeviceState& d = graph_draw::device_state();
    host::cgi_place_graphics_cursor(d.handle, int16_t(std::clamp(x, 0, d.largest_x)),
                                    int16_t(std::clamp(y, 0, d.largest_y)));
}

void follow_with_hint(int y0, int y1) {
    const int middle = graph_draw::device_state().largest_y / 2;
    if (y0 < middle && y1 >= middle) hint_to_bottom();
    else if (y0 >= middle && y1 < middle) hint_to_top();
}

bool move_point(uint16_t key, const CursorSteps& steps, int& x, int& y) {
    int dx = 0, dy = 0;
    if (!arrow_step(key, steps, dx, dy)) return false;
    follow_with_hint(y, y + dy);
    x += dx;
    y += dy;
    return true;
}

bool move_point_within(uint16_t key, const CursorSteps& steps, int& x, int& y) {
    int dx = 0, dy = 0;
    if (!arrow_step(key, steps, dx, dy)) return false;
    const graph_draw::DeviceState& d = graph_draw::device_state();
    const int nx = x + dx, ny = y + dy;
    const bool inside = dy > 0 ? ny < d.largest_y : dy < 0 ? ny > 0
                        : dx < 0 ? nx > 0 : nx > 0 && nx < d.largest_x;
    if (inside) {
        follow_with_hint(y, ny);
        x = nx;
        y = ny;
    }
    return true;
}

}  // namespace graph_see
