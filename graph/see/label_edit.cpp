// The cursor loop and the label editor.
#include "graph/see/label_edit.h"

#include <algorithm>
#include <cstring>

#include "graph/draw/axis_map.h"
#include "graph/draw/device.h"
#include "graph/draw/labels_marks.h"
#include "graph/see/label_moves.h"
#include "graph/see/pixel_boxes.h"
#include "graph/see/viewer.h"
#include "graph/see/viewer_keys.h"
#include "graph/see/viewer_menus.h"
#include "graph/ui/key_source.h"
#include "graph/ui/text_video.h"

namespace graph_see {
namespace {

using graph_draw::device_state;
using modlib::GraphLabel;

constexpr int kMostLabels = 11;     // of the 12 slots, as the viewer adds them
constexpr int kLabelTextRoom = 40;
constexpr int16_t kStartPoint = 16383;

int text_length_of(const GraphLabel& l) { return graph_draw::text_length(l.text, kLabelTextRoom); }

// The label's text box on the device, or false when it would leave the device.
bool label_box(const GraphLabel& l, SavedBox& box) {
    graph_draw::apply_text_style(graph_draw::label_style(l));
    char text[kLabelTextRoom + 1] = {};
    std::memcpy(text, l.text, size_t(text_length_of(l)));
    host::CgiTextExtent extent;
    if (host::cgi_text_extent(device_state().handle, l.x, l.y, text, extent) != 0) return false;
    for (int16_t on : extent.on_device)
        if (!on) return false;
    box.x1 = box.x2 = extent.corners[0].x;
    box.y1 = box.y2 = extent.corners[0].y;
    for (const host::CgiPoint& c : extent.corners) {
        box.x1 = std::min<int>(box.x1, c.x), box.x2 = std::max<int>(box.x2, c.x);
        box.y1 = std::min<int>(box.y1, c.y), box.y2 = std::max<int>(box.y2, c.y);
    }
    return true;
}

// The working label drawn over its saved background; 0 (and the last good state back, with
// the bell) when its text would leave the device.
int show_edited_label(GraphLabel& working, GraphLabel& backup, SavedBox& saved) {
    SavedBox box;
    if (!label_box(working, box)) {
        working = backup;
        graph_draw::apply_text_style(graph_draw::label_style(working));
        graph_ui::beep();
        return 0;
    }
    backup = working;
    update_hint(working.x, working.y);
    restore_box(saved);
    if (text_length_of(working) == 0) return 1;
    save_box(saved, box.x1, box.y1, box.x2, box.y2);
    graph_draw::set_background_colour(context().background_colour);
    graph_draw::draw_label_at(working, working.x, working.y);
    return 1;
}

GraphLabel* label_slot(int i) {
    if (i < 0 || i >= modlib::kLabelCount) return nullptr;
    return host::resolve_as<GraphLabel>(context().labels[i]);
}

// The label at its place: data values and page units from its device position.
void accept_label(int i, GraphLabel& working) {
    GraphLabel* slot = label_slot(i);
    if (!slot) return;
    working.data_x = float(graph_draw::unmap_x(working.x));
    working.data_y = float(graph_draw::unmap_y(working.y));
    const int x = working.x, y = working.y;
    working.x = int16_t(graph_draw::device_to_page_x(x));
    working.y = int16_t(graph_draw::device_to_page_y(y));
    *slot = working;
    if (i >= context().label_count) context().label_count = uint8_t(i + 1);
}

// One key of the label editor; false when it ends the editing (`accepted` for Enter).
bool label_key(uint16_t key, GraphLabel& w, CursorSteps& steps, bool& accepted) {
    const int n = text_length_of(w);
    switch (key) {
        case kKeyEsc:
        case kMouseBoth: accepted = false; return false;
        case kKeyEnter:
        case kMouseRight: accepted = true; return false;
        case kKeyBackspace: if (n > 0) w.text[n - 1] = '\0'; return true;
        case kKeyAltL: w.align_horizontal = 0; return true;
        case kKeyAltC: w.align_horizontal = 1; return true;
        case kKeyAltR: w.align_horizontal = 2; return true;
        case kKeyF6: w.position = uint8_t((w.position + 3) % 4); return true;
        case kKeyShiftF6: w.position = uint8_t((w.position + 1) % 4); return true;
        case kKeyF7: w.size = uint8_t((w.size + 1) % 10); return true;
        case kKeyShiftF7: w.size = uint8_t((w.size + 9) % 10); return true;
        case kKeyF8: w.colour = uint8_t((w.colour + 1) % 16); return true;
        case kKeyShiftF8: w.colour = uint8_t((w.colour + 15) % 16); return true;
        case kKeyF9: viewer_end(16);
        case kKeyIns: steps.fine = !steps.fine; return true;
        default: break;
    }
    int x = w.x, y = w.y;
    if (move_point(key, steps, x, y)) {
        w.x = graph_draw::to_coordinate(x);
        w.y = graph_draw::to_coordinate(y);
    } else if (is_typing_key(key)) {
        if (n < kLabelTextRoom) {
            w.text[n] = char(key_char(key));
            w.text[n + 1] = '\0';
        } else {
            graph_ui::beep();
        }
    }
    return true;
}

void edit_label(int i, GraphLabel& working) {
    const graph_draw::DeviceState& d = device_state();
    GraphLabel backup = working;
    host::cgi_graphics_cursor_form(d.handle, host::kCursorCorner);
    if (working.y > d.largest_y / 2) hint_to_bottom();
    else hint_to_top();
    show_graph_menu(viewer_menus().hint);
    CursorSteps steps{true};
    SavedBox saved;
    bool accepted = false;
    while (true) {
        show_edited_label(working, backup, saved);
        place_cursor(working.x - 2 * d.x_pixel, working.y - 2 * d.y_pixel);
        if (!label_key(graph_ui::wait_key(), working, steps, accepted)) break;
    }
    host::cgi_remove_graphics_cursor(d.handle);
    hide_graph_menu(viewer_menus().hint);
    if (accepted) {
        drop_box(saved);
        accept_label(i, working);
    } else {
        restore_box(saved);
        if (i < context().label_count)
            if (GraphLabel* slot = label_slot(i)) slot->text[0] = '\0';
    }
}

}  // namespace

void new_label(uint8_t kind) {
    if (context().label_count >= kMostLabels) return;
    const graph_draw::DeviceState& d = device_state();
    GraphLabel w{};
    w.kind = kind;
    w.x = w.y = kStartPoint;
    w.colour = 1;
    hint_to_bottom();
    show_graph_menu(viewer_menus().hint);
    host::cgi_graphics_cursor_form(d.handle, host::kCursorCrossHair);
    int x = w.x, y = w.y;
    CursorSteps steps;
    update_hint(x, y);
    const uint16_t key = position_cursor(x, y, steps);
    if (key != 0) w.text[0] = char(key_char(key));
    hide_graph_menu(viewer_menus().hint);
    w.x = graph_draw::to_coordinate(x);
    w.y = graph_draw::to_coordinate(y);
    edit_label(context().label_count, w);
}

void edit_caught_label() {
    const int i = context().caught_label;
    GraphLabel* slot = label_slot(i);
    if (!slot) return;
    GraphLabel w = *slot;
    const host::CgiPoint at = graph_draw::label_position(w);
    w.x = at.x;
    w.y = at.y;
    edit_label(i, w);
}

int CursorSteps::x() const {
    const graph_draw::DeviceState& d = device_state();
    return fine ? d.x_pixel : d.sizes.cell_width[0];
}

int CursorSteps::y() const {
    const graph_draw::DeviceState& d = device_state();
    return fine ? d.y_pixel : d.sizes.cell_height[0];
}

uint16_t position_cursor(int& x, int& y, CursorSteps& steps) {
    place_cursor(x, y);
    while (true) {
        const uint16_t key = graph_ui::wait_key();
        if (key == kKeyEnter || key == kMouseRight) return 0;
        if (key == kKeyF9) viewer_end(16);
        if (key == kKeyIns) {
            steps.fine = !steps.fine;
            continue;
        }
        if (!move_point_within(key, steps, x, y)) {
            if (is_typing_key(key)) return key;
            continue;
        }
        update_hint(x, y);
        place_cursor(x, y);
    }
}

}  // namespace graph_see
