// Running a graphics menu: the loop over its fields, the key dispatch with the menu's hook
// and the default navigation, each kind's wait, the line editor and the drawing of a field.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "graph/draw/device.h"
#include "graph/see/graph_menu.h"
#include "graph/see/viewer_keys.h"
#include "graph/ui/key_source.h"
#include "graph/ui/mouse_poll.h"
#include "host/gfx_screen.h"

namespace graph_see {
namespace {

using graph_draw::device_state;

enum : int { kNormal = 0, kCurrent = 2, kEditing = 4 };
constexpr int kEscape = -1, kNotTaken = -2;
constexpr int kClickedOutside = -3;  // a pull-down left for a click beside its fields

const GraphMenuColours& field_colours(const GraphMenu& m, const GraphMenuField& f) {
    return f.colours ? *f.colours : menu_colours(m);
}

void draw_in(const GraphMenu& m, const GraphMenuField& f, int which) {
    draw_graph_field(m, f, field_colours(m, f).byte[which]);
}

void leave_with(GraphMenu& m, int result) {
    m.result = result;
    m.next = -1;
}

// The neighbour on the same line in direction d, protected fields passed over; -1 none.
int same_line_neighbour(const GraphMenu& m, int from, int d) {
    const int line = m.fields[size_t(from)].line;
    for (int i = from + d; i >= 0 && i < int(m.fields.size()); i += d) {
        const GraphMenuField& f = m.fields[size_t(i)];
        if (f.line != line) return -1;
        if (!f.is_protected) return i;
    }
    return -1;
}

// Where the button of a single click (the key) went down, in device units; false for
// another key or a click beside the picture.
bool click_point(uint16_t key, int& x, int& y) {
    int column = 0, row = 0, px = 0, py = 0;
    if ((key != kMouseLeft && key != kMouseRight) || !graph_ui::last_click_cell(column, row) ||
        !host::graphics_point_at_cell(column, row, px, py))
        return false;
    const graph_draw::DeviceState& d = device_state();
    x = px * d.x_pixel;
    y = d.largest_y - py * d.y_pixel;
    return true;
}

bool inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) &&
           y <= std::max(y1, y2);
}

// The field of the menu (not protected) under a single click, or -1.
int clicked_field(const GraphMenu& m, uint16_t key) {
    int x = 0, y = 0;
    if (!click_point(key, x, y)) return -1;
    for (size_t i = 0; i < m.fields.size(); ++i) {
        const GraphMenuField& f = m.fields[i];
        if (!f.is_protected && inside(x, y, f.x1, f.y1, f.x2, f.y2)) return int(i);
    }
    return -1;
}

// A single click beside the menu's box.
bool clicked_beside(const GraphMenu& m, uint16_t key) {
    int x = 0, y = 0;
    return click_point(key, x, y) && !inside(x, y, m.x1, m.y1, m.x2, m.y2);
}

// The field with this hot key from the current one on, wrapping round; -1 none.
int find_hot_key(const GraphMenu& m, uint16_t key) {
    const char c = char(std::toupper(key_char(key)));
    const int n = int(m.fields.size());
    for (int k = 0; k < n; ++k) {
        const int i = (m.current + k) % n;
        if (m.fields[size_t(i)].hot == c) return i;
    }
    return -1;
}

// The menu's hook, then the default navigation; true when the key was taken.
bool dispatch(GraphMenu& m, uint16_t key) {
    m.last_key = key;
    // A click on another field makes it the current one, and does no more; beside a
    // pull-down it leaves the pull-down, for the menu it hangs from.
    if (const int clicked = clicked_field(m, key); clicked >= 0 && clicked != m.current) {
        m.next = clicked;
        return true;
    }
    if ((m.flags & kMenuPulledDown) && clicked_beside(m, key)) {
        leave_with(m, kClickedOutside);
        return true;
    }
    if (m.hook && m.hook(m, m.current, key)) return true;
    const GraphMenuField& f = m.fields[size_t(m.current)];
    int to = -1;
    switch (key) {
        case kKeyEsc:
        case kMouseBoth: leave_with(m, kEscape); return true;
        case kKeyEnter:
        case kMouseRight: leave_with(m, m.current); return true;
        case kKeyUp: to = f.up; break;
        case kKeyDown: to = f.down; break;
        case kKeyLeft: to = same_line_neighbour(m, m.current, -1); break;
        case kKeyRight: to = same_line_neighbour(m, m.current, 1); break;
        default: return false;
    }
    if (to >= 0) m.next = to;
    return true;
}

// Reads keys until one is taken by the dispatch and moves or leaves; false (with the key)
// for a key that the dispatch left to the field.
bool read_key(GraphMenu& m, uint16_t& key) {
    while (true) {
        key = graph_ui::wait_key();
        if (!dispatch(m, key)) return false;
        if (m.next != m.current) return true;
    }
}

// A typed key that names a field: a button is chosen, another field becomes current.
void take_hot_key(GraphMenu& m, uint16_t key, int otherwise) {
    const int i = is_typing_key(key) ? find_hot_key(m, key) : -1;
    if (i < 0) {
        leave_with(m, otherwise);
    } else if (m.fields[size_t(i)].kind == GraphFieldKind::kButton) {
        leave_with(m, i);
    } else {
        m.result = i;
        m.next = i;
    }
}

void wait_button(GraphMenu& m) {
    uint16_t key = 0;
    if (read_key(m, key)) return;
    take_hot_key(m, key, kNotTaken);
}

// The number a pull-down's choice has in this menu: after this menu's fields and those of
// the pull-downs before it.
int numbered_on(const GraphMenu& m, int k) {
    int base = int(m.fields.size());
    for (int i = 0; i < m.current; ++i)
        if (m.fields[size_t(i)].kind == GraphFieldKind::kPullDown && m.fields[size_t(i)].sub)
            base += int(m.fields[size_t(i)].sub->fields.size());
    return k > base ? k : base + k;
}

void run_pull_down(GraphMenu& m, GraphMenuField& f) {
    GraphMenu& sub = *f.sub;
    sub.flags |= kMenuPulledDown;
    const int k = run_graph_menu_loop(sub);
    sub.flags &= uint8_t(~kMenuPulledDown);
    if (k == kClickedOutside) {
        // The click goes to the menu the pull-down hangs from.
        if (const int clicked = clicked_field(m, sub.last_key); clicked >= 0) m.next = clicked;
        return;
    }
    if (k == kKeyLeft || k == kKeyRight) {
        const int d = k == kKeyLeft ? -1 : 1;
        for (int i = m.current + d; i >= 0 && i < int(m.fields.size()); i += d)
            if (!m.fields[size_t(i)].is_protected) {
                m.next = i;
                return;
            }
        return;
    }
    if (k >= 0) leave_with(m, numbered_on(m, k));
    else if (is_typing_key(sub.last_key)) take_hot_key(m, sub.last_key, k);
    else leave_with(m, k);
}

void wait_choice(GraphMenu& m, GraphMenuField& f) {
    int count = 0;
    while (f.choices && f.choices[count]) ++count;
    uint16_t key = 0;
    while (!read_key(m, key)) {
        if (count > 0 && f.choice) {
            if (key == kKeyBackspace) *f.choice = int16_t((*f.choice + count - 1) % count);
            else if (key == kKeySpace || key == kMouseLeft) *f.choice = int16_t((*f.choice + 1) % count);
        }
        draw_in(m, f, kCurrent);
    }
}

int text_limit(const GraphMenuField& f) {
    return std::max(0, std::min(f.width - 1, f.room > 0 ? f.room - 1 : f.width - 1));
}

// The cursor at the end of the text, on its last character when the text fills the field.
int end_cursor(const GraphMenuField& f) {
    const int n = int(f.text.size());
    return n >= f.width ? std::max(0, f.width - 1) : n;
}

void draw_editing(const GraphMenu& m, const GraphMenuField& f) {
    const graph_draw::DeviceState& d = device_state();
    draw_in(m, f, kEditing);
    const int cw = d.sizes.cell_width[0], x = f.x1 + d.x_pixel + f.cursor * cw;
    graph_draw::set_fill_style(1, field_colours(m, f).byte[kEditing] & 15);
    graph_draw::draw_bar(x, f.y1, x + cw - d.x_pixel, f.y1 + d.sizes.cell_height[0] - d.y_pixel);
}

void edit_text(GraphMenu& m, GraphMenuField& f) {
    std::string& t = f.text;
    while (true) {
        t.resize(std::min<size_t>(t.size(), size_t(std::max(f.width, 0))));
        f.cursor = std::clamp(f.cursor, 0, int(t.size()));
        draw_editing(m, f);
        const uint16_t key = graph_ui::wait_key();
        const int n = int(t.size());
        if (key == kKeyBackspace) {
            if (f.cursor > 0) t.erase(size_t(--f.cursor), 1);
        } else if (key == kKeyCtrlBackspace) {
            t.clear();
            f.cursor = 0;
        } else if (key == kKeyHome) {
            f.cursor = 0;
        } else if (key == kKeyLeft) {
            if (f.cursor == 0) break;
            --f.cursor;
        } else if (key == kKeyRight) {
            if (f.cursor >= n) break;
            ++f.cursor;
        } else if (key == kKeyEnd) {
            f.cursor = end_cursor(f);
        } else if (key == kKeyDel) {
            if (f.cursor < n) t.erase(size_t(f.cursor), 1);
        } else if (key == kKeyEsc || key == kKeyEnter || key == kKeyUp || key == kKeyDown ||
                   key == kMouseRight || key == kMouseBoth) {
            break;
        } else if (is_typing_key(key) && f.cursor < f.width - 1 && n < text_limit(f)) {
            t.insert(size_t(f.cursor++), 1, char(key_char(key)));
        }
    }
    draw_in(m, f, kCurrent);
}

void wait_text(GraphMenu& m, GraphMenuField& f) {
    uint16_t key = 0;
    while (!read_key(m, key)) {
        const uint8_t c = key_char(key);
        if (is_typing_key(key) && c != ' ') {
            f.text.assign(1, char(c));
            f.cursor = 1;
        } else {
            f.cursor = end_cursor(f);
        }
        edit_text(m, f);
    }
}

void wait(GraphMenu& m, GraphMenuField& f) {
    switch (f.kind) {
        case GraphFieldKind::kPullDown:
            if (f.sub) run_pull_down(m, f);
            else wait_button(m);
            break;
        case GraphFieldKind::kChoice: wait_choice(m, f); break;
        case GraphFieldKind::kText: wait_text(m, f); break;
        case GraphFieldKind::kButton: wait_button(m); break;
        case GraphFieldKind::kInteger: leave_with(m, kNotTaken); break;
    }
}

// What a field shows, padded to its width.
std::string shown_text(const GraphMenuField& f) {
    std::string t = f.text;
    if (f.kind == GraphFieldKind::kChoice && f.choices && f.choice) {
        int count = 0;
        while (f.choices[count]) ++count;
        if (*f.choice >= 0 && *f.choice < count) t = f.choices[*f.choice];
    } else if (f.kind == GraphFieldKind::kInteger && f.integer) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", int(*f.integer));
        t = number;
    }
    t.resize(size_t(std::max(f.width, 0)), ' ');
    return t;
}

// Text fields: the text back into the value when the menu ends.
void finish_texts(GraphMenu& m) {
    for (GraphMenuField& f : m.fields)
        if (f.kind == GraphFieldKind::kText && f.buffer && f.room > 0) {
            const size_t n = std::min(f.text.size(), size_t(f.room - 1));
            std::copy_n(f.text.begin(), n, f.buffer);
            f.buffer[n] = '\0';
        }
}

}  // namespace

int run_graph_menu_loop(GraphMenu& m) {
    if (m.fields.empty()) return kEscape;
    m.flags |= kMenuRunning;
    m.current = std::clamp(m.current, 0, int(m.fields.size()) - 1);
    while (true) {
        GraphMenuField& f = m.fields[size_t(m.current)];
        if (f.kind == GraphFieldKind::kPullDown && f.sub) show_graph_menu(*f.sub);
        draw_in(m, f, kCurrent);
        m.next = m.current;
        wait(m, f);
        draw_in(m, f, kNormal);
        if (f.kind == GraphFieldKind::kPullDown && f.sub) hide_graph_menu(*f.sub);
        if (m.next < 0) break;
        m.current = m.next;
    }
    finish_texts(m);
    m.flags &= uint8_t(~kMenuRunning);
    return m.result;
}

void draw_graph_field(const GraphMenu& m, const GraphMenuField& f, uint8_t colour) {
    (void)m;
    graph_draw::DeviceState& d = device_state();
    const int background = d.background;
    graph_draw::set_background_colour(colour >> 4);
    graph_draw::set_text_style(0, 0, colour & 15);
    graph_draw::set_text_alignment(host::kAlignLeft, host::kAlignBottom);
    graph_draw::draw_text(f.x1 + d.x_pixel, f.y1, shown_text(f).c_str());
    graph_draw::set_background_colour(background);
}

}  // namespace graph_see
