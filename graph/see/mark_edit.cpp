// Marks: placing a new arrow or asterisk, and the "Delete mark no." dialog.
#include <algorithm>
#include <cstdlib>

#include "graph/draw/axis_map.h"
#include "graph/draw/device.h"
#include "graph/draw/labels_marks.h"
#include "graph/see/label_edit.h"
#include "graph/see/label_moves.h"
#include "graph/see/pixel_boxes.h"
#include "graph/see/viewer.h"
#include "graph/see/viewer_keys.h"
#include "graph/see/viewer_menus.h"
#include "graph/ui/key_source.h"

namespace graph_see {
namespace {

using graph_draw::device_state;
using modlib::GraphMark;

constexpr int16_t kStartPoint = 16383;
constexpr int kBoxMargin = 240;
constexpr int kNumberSize = 4;

// The type and colour of the last mark placed in this run.
uint8_t g_last_type = 0, g_last_colour = 1;

struct Box {
    int x1, y1, x2, y2;
};

int arrow_size(const GraphMark& m) {
    return 2 * device_state().sizes.marker_height[std::min<int>(m.style40, graph_draw::kSizeSteps - 1)];
}

// The tail of an arrow from its tip: the arrow points at the tip from its type's side.
void set_tail(GraphMark& m) {
    const int h = arrow_size(m), g = h - h / 4;
    static constexpr int kSides[8][2] = {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};
    const int t = m.kind % 8;
    const int reach = kSides[t][0] != 0 && kSides[t][1] != 0 ? g : h;
    m.screen[2] = graph_draw::to_coordinate(m.screen[0] + kSides[t][0] * reach);
    m.screen[3] = graph_draw::to_coordinate(m.screen[1] + kSides[t][1] * reach);
}

Box mark_box(const GraphMark& m) {
    const int x = m.screen[0], y = m.screen[1];
    if (m.kind == graph_draw::kAsteriskMark) {
        const int half = device_state().sizes.marker_height[std::min<int>(m.style40, 9)] / 2;
        return {x - half, y - half, x + half, y + half};
    }
    Box b{std::min<int>(x, m.screen[2]) - kBoxMargin, std::min<int>(y, m.screen[3]) - kBoxMargin,
          std::max<int>(x, m.screen[2]) + kBoxMargin, std::max<int>(y, m.screen[3]) + kBoxMargin};
    const int wide = arrow_size(m) / 4;
    if (m.kind == 3 || m.kind == 7) b.x1 -= wide, b.x2 += wide;
    if (m.kind == 1 || m.kind == 5) b.y1 -= wide, b.y2 += wide;
    return b;
}

bool on_device(const Box& b) {
    const graph_draw::DeviceState& d = device_state();
    return b.x1 >= 0 && b.y1 >= 0 && b.x2 <= d.largest_x && b.y2 <= d.largest_y;
}

// An arrow key moves the tip unless the mark's box would leave the device.
bool move_mark(uint16_t key, const CursorSteps& steps, GraphMark& m) {
    int x = m.screen[0], y = m.screen[1];
    const int y0 = y;
    GraphMark moved = m;
    int dx = 0, dy = 0;
    if (key == kKeyUp) dy = steps.y();
    else if (key == kKeyDown) dy = -steps.y();
    else if (key == kKeyLeft) dx = -steps.x();
    else if (key == kKeyRight) dx = steps.x();
    else return false;
    x += dx, y += dy;
    moved.screen[0] = graph_draw::to_coordinate(x);
    moved.screen[1] = graph_draw::to_coordinate(y);
    set_tail(moved);
    if (!on_device(mark_box(moved))) return true;
    follow_with_hint(y0, y);
    m = moved;
    return true;
}

void accept_mark(GraphMark& m) {
    modlib::GraphContext& c = context();
    auto* slot = host::resolve_as<GraphMark>(c.marks[std::min<int>(c.mark_count, modlib::kMarkCount - 1)]);
    if (!slot) return;
    m.start_x = float(graph_draw::unmap_x(m.screen[0]));
    m.start_y = float(graph_draw::unmap_y(m.screen[1]));
    m.end_x = float(graph_draw::unmap_x(m.screen[2]));
    m.end_y = float(graph_draw::unmap_y(m.screen[3]));
    *slot = m;
    ++c.mark_count;
    g_last_type = m.kind;
    g_last_colour = m.style39;
}

// One key of the mark editor; false when it ends (`accepted` for Enter).
bool mark_key(uint16_t key, GraphMark& m, CursorSteps& steps, bool& accepted) {
    switch (key) {
        case kKeyEsc:
        case kMouseBoth: accepted = false; return false;
        case kKeyEnter:
        case kMouseRight: accepted = true; return false;
        case kKeyF6: m.kind = uint8_t((m.kind + 1) % graph_draw::kMarkTypes); return true;
        case kKeyShiftF6: m.kind = uint8_t(m.kind == 0 ? graph_draw::kMarkTypes - 1 : m.kind - 1); return true;
        case kKeyF7: m.style40 = uint8_t((m.style40 + 1) % 10); return true;
        case kKeyShiftF7: m.style40 = uint8_t(m.style40 == 0 ? 9 : m.style40 - 1); return true;
        case kKeyF8: m.style39 = uint8_t((m.style39 + 1) % 16); return true;
        case kKeyShiftF8: m.style39 = uint8_t((m.style39 + 15) % 16); return true;
        case kKeyF9: viewer_end(16);
        case kKeyIns: steps.fine = !steps.fine; return true;
        default: move_mark(key, steps, m); return true;
    }
}

void edit_mark(GraphMark& m) {
    CursorSteps steps{true};
    SavedBox saved;
    bool accepted = false;
    while (true) {
        set_tail(m);
        const Box b = mark_box(m);
        restore_box(saved);
        save_box(saved, b.x1, b.y1, b.x2, b.y2);
        graph_draw::draw_arrow_or_star(m);
        place_cursor(m.screen[0], m.screen[1]);
        update_hint(m.screen[0], m.screen[1]);
        if (!mark_key(graph_ui::wait_key(), m, steps, accepted)) break;
    }
    if (accepted) {
        drop_box(saved);
        accept_mark(m);
    } else {
        restore_box(saved);
    }
}

}  // namespace

void new_mark() {
    if (context().mark_count >= modlib::kMarkCount) return;
    const graph_draw::DeviceState& d = device_state();
    GraphMark m{};
    m.screen[0] = m.screen[1] = kStartPoint;
    m.kind = g_last_type;
    m.style39 = g_last_colour;
    hint_to_bottom();
    show_graph_menu(viewer_menus().hint);
    host::cgi_graphics_cursor_form(d.handle, host::kCursorCrossHair);
    int x = m.screen[0], y = m.screen[1];
    CursorSteps steps;
    update_hint(x, y);
    position_cursor(x, y, steps);
    m.screen[0] = graph_draw::to_coordinate(x);
    m.screen[1] = graph_draw::to_coordinate(y);
    host::cgi_graphics_cursor_form(d.handle, host::kCursorCross);
    edit_mark(m);
    host::cgi_remove_graphics_cursor(d.handle);
    hide_graph_menu(viewer_menus().hint);
}

void delete_mark() {
    modlib::GraphContext& c = context();
    const int n = std::min<int>(c.mark_count, modlib::kMarkCount);
    if (n == 0) return;
    graph_draw::set_text_alignment(0, 0);
    for (int i = 0; i < n; ++i) {
        const auto* mark = host::resolve_as<GraphMark>(c.marks[i]);
        if (!mark) continue;
        graph_draw::set_text_style(0, kNumberSize, mark->style39);
        graph_draw::draw_text_format(mark->screen[0], mark->screen[1], "%d", i + 1);
    }
    ViewerMenus& v = viewer_menus();
    v.delete_number[0] = '\0';
    show_graph_menu(v.delete_box);
    const int result = run_graph_menu_loop(v.delete_box);
    hide_graph_menu(v.delete_box);
    if (result != 0) return;
    const int k = std::atoi(v.delete_number);
    if (k < 1 || k > n) return;
    for (int i = k - 1; i + 1 < n; ++i) {
        auto* to = host::resolve_as<GraphMark>(c.marks[i]);
        auto* from = host::resolve_as<GraphMark>(c.marks[i + 1]);
        if (to && from) *to = *from;
    }
    c.mark_count = uint8_t(n - 1);
    graph_draw::clear_device(c.background_colour);
}

}  // namespace graph_see
