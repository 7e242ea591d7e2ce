// Graphics menus: the markup, the layout of lines and fields, the rendered image, and
// showing, hiding, moving and closing a menu.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graph/draw/device.h"
#include "graph/see/graph_menu.h"
#include "graph/see/viewer.h"
#include "graph/ui/mouse_poll.h"

namespace graph_see {
namespace {

using graph_draw::device_state;

// Colour bytes.
enum : int { kFieldColour = 0, kKeyColour = 5, kTextColour = 6, kFrameColour = 7 };

// Failures reported through the viewer's menu failure.
enum : int { kCannotPrepare = 3, kCannotShow = 4, kCannotHide = 5, kShownNotOpen = 6 };

GraphMenuColours g_default = {{0x07, 0x30, 0x30, 0x00, 0x02, 0x00, 0x06, 0x03}};

// Menus shown at once, one over the other; a menu beyond them is refused.
constexpr int kMostShown = 8;
int g_shown = 0;

// One piece of a markup line.
struct Run {
    enum Kind : uint8_t { kText, kColour, kField } kind = kText;
    std::string text;      // text, or a field's initial text ('_' shown as a blank)
    int colour = -1;       // a colour of its own, else the scheme byte below
    int scheme_byte = kTextColour;
    bool is_protected = false;
};

// The argument in brackets at `at` (on the '['): its text, and `at` after the ']'.
bool bracket_argument(const std::string& line, size_t& at, std::string& argument) {
    if (at >= line.size() || line[at] != '[') return false;
    const size_t end = line.find(']', at + 1);
    if (end == std::string::npos) return false;
    argument = line.substr(at + 1, end - at - 1);
    at = end + 1;
    return true;
}

Run colour_run(const std::string& argument) {
    Run r;
    r.kind = Run::kColour;
    const int n = std::atoi(argument.c_str());
    if (n != 0) r.colour = n & 15;
    else if (argument == "b") r.scheme_byte = kFrameColour;
    else if (argument == "k") r.scheme_byte = kKeyColour;
    return r;
}

std::vector<Run> parse_line(const std::string& line) {
    std::vector<Run> runs;
    std::string text;
    auto flush = [&] {
        if (!text.empty()) runs.push_back({Run::kText, text});
        text.clear();
    };
    for (size_t i = 0; i < line.size();) {
        if (line[i] != '^' || i + 1 >= line.size()) {
            text += line[i++];
            continue;
        }
        const char mark = line[i + 1];
        i += 2;
        if (mark == '^') {
            text += '^';
            continue;
        }
        std::string argument;
        const bool has_argument = bracket_argument(line, i, argument);
        flush();
        if (mark == 'c' && has_argument) {
            runs.push_back(colour_run(argument));
        } else if ((mark == 'f' || mark == 'p') && has_argument) {
            Run r;
            r.kind = Run::kField;
            r.text = argument;
            std::replace(r.text.begin(), r.text.end(), '_', ' ');
            r.is_protected = mark == 'p';
            runs.push_back(r);
        }
    }
    flush();
    return runs;
}

int line_width(const std::vector<Run>& runs) {
    int n = 0;
    for (const Run& r : runs) n += r.kind == Run::kColour ? 0 : int(r.text.size());
    return n;
}

char hot_key_of(const std::string& text) {
    for (char c : text)
        if (c != ' ') return char(std::toupper(static_cast<unsigned char>(c)));
    return 0;
}

// Up and down links between the fields of neighbouring lines; a field beyond the end of
// a shorter line links to its last field.
void link_fields(GraphMenu& m) {
    std::vector<std::vector<int>> by_line;
    for (size_t i = 0; i < m.fields.size(); ++i) {
        const int line = m.fields[i].line;
        if (by_line.empty() || m.fields[size_t(by_line.back().front())].line != line)
            by_line.emplace_back();
        by_line.back().push_back(int(i));
    }
    for (size_t k = 1; k < by_line.size(); ++k) {
        const std::vector<int>& above = by_line[k - 1];
        const std::vector<int>& below = by_line[k];
        for (size_t p = 0; p < below.size(); ++p)
            m.fields[size_t(below[p])].up = above[std::min(p, above.size() - 1)];
        for (size_t p = 0; p < above.size(); ++p)
            m.fields[size_t(above[p])].down = below[std::min(p, below.size() - 1)];
    }
}

int text_colour(const GraphMenuColours& c, const Run& r) {
    return r.colour >= 0 ? r.colour : c.byte[r.scheme_byte] & 15;
}

// The lines into the image: texts drawn, fields laid out (they are drawn when shown).
void render_lines(GraphMenu& m, int e, int g) {
    const graph_draw::DeviceState& d = device_state();
    const int cw = d.sizes.cell_width[0], ch = d.sizes.cell_height[0];
    const GraphMenuColours& c = menu_colours(m);
    graph_draw::set_text_alignment(host::kAlignLeft, host::kAlignBottom);
    int colour = c.byte[kTextColour] & 15;
    graph_draw::set_text_style(0, 0, colour);
    size_t next_field = 0;
    for (size_t i = 0; i < m.lines.size(); ++i) {
        const int y = m.y2 - e - d.y_pixel / 2 - int(i + 1) * ch;
        int x = m.x1 + g + e, position = 0;
        for (const Run& r : parse_line(m.lines[i])) {
            if (r.kind == Run::kColour) {
                colour = text_colour(c, r);
                graph_draw::set_text_style(0, 0, colour);
            } else if (r.kind == Run::kText) {
                graph_draw::draw_text(x, y, r.text.c_str());
                x += int(r.text.size()) * cw;
            } else {
                if (next_field >= m.fields.size()) m.fields.emplace_back();
                GraphMenuField& f = m.fields[next_field++];
                f.position = position++;
                f.line = int(i);
                f.up = f.down = -1;
                f.width = int(r.text.size());
                f.x1 = x - d.x_pixel;
                f.y1 = y;
                f.x2 = x + f.width * cw + d.x_pixel;
                f.y2 = y + ch - d.y_pixel / 2;
                f.text = r.text;
                f.hot = hot_key_of(r.text);
                f.is_protected = r.is_protected;
                f.cursor = 0;
                x += f.width * cw;
            }
        }
    }
    m.fields.resize(next_field);
    link_fields(m);
}

// Text fields show their value from the moment the menu is shown.
void load_texts(GraphMenu& m) {
    for (GraphMenuField& f : m.fields)
        if (f.kind == GraphFieldKind::kText && f.buffer) {
            f.text.assign(f.buffer, strnlen(f.buffer, size_t(std::max(f.room, 0))));
            while (!f.text.empty() && f.text.back() == ' ') f.text.pop_back();
        }
}

bool copy_screen_into(int16_t area, int x1, int y1, int x2, int y2) {
    const int16_t h = device_state().handle;
    const host::CgiBox box{graph_draw::to_coordinate(x1), graph_draw::to_coordinate(y1),
                           graph_draw::to_coordinate(x2), graph_draw::to_coordinate(y2)};
    return host::cgi_select_drawing_target(h, area) == 0 &&
           host::cgi_copy_pixels(h, 0, box, box.x1, box.y1) == 0 &&
           host::cgi_select_drawing_target(h, 0) == 0;
}

}  // namespace

void set_default_menu_colours(const GraphMenuColours& colours) { g_default = colours; }

const GraphMenuColours& menu_colours(const GraphMenu& menu) {
    return menu.colours ? *menu.colours : g_default;
}

std::string plain_line(const std::string& line) {
    std::string out;
    for (const Run& r : parse_line(line))
        if (r.kind != Run::kColour) out += r.text;
    return out;
}

void open_graph_menu(GraphMenu& m, int x, int y, int frame) {
    if (m.flags & kMenuOpen) return;
    const graph_draw::DeviceState& d = device_state();
    int widest = 0;
    for (const std::string& line : m.lines) widest = std::max(widest, line_width(parse_line(line)));
    const int lines = int(m.lines.size());
    const int e = frame >= 0 ? d.sizes.line_width[std::min(frame, graph_draw::kSizeSteps - 1)] : 0;
    const int g = 2 * d.x_pixel + e, v = e + d.y_pixel;
    m.x1 = std::max(x, 0);
    m.y2 = std::max(y, 0);
    m.y1 = std::max(y - 2 * v - lines * d.sizes.cell_height[0], 0);
    m.x2 = std::min(x + 2 * g + widest * d.sizes.cell_width[0], d.largest_x);
    m.image_x1 = m.x1, m.image_y1 = m.y1, m.image_x2 = m.x2, m.image_y2 = m.y2;
    const GraphMenuColours& c = menu_colours(m);
    graph_draw::set_background_colour(c.byte[kTextColour] >> 4);
    const host::CgiBox box{graph_draw::to_coordinate(m.x1), graph_draw::to_coordinate(m.y1),
                           graph_draw::to_coordinate(m.x2), graph_draw::to_coordinate(m.y2)};
    if (host::cgi_allocate_pixel_area(d.handle, box, m.image_area) != 0 ||
        host::cgi_select_drawing_target(d.handle, m.image_area) != 0)
        menu_failure(kCannotPrepare);
    if (frame >= 0) {
        graph_draw::set_line_style(0, frame, c.byte[kFrameColour] & 15);
        graph_draw::draw_rectangle(m.x1 + e, m.y1 + e, m.x2 - e, m.y2 - e);
    }
    render_lines(m, e, g);
    host::cgi_select_drawing_target(d.handle, 0);
    graph_ui::init_mouse();
    m.flags |= kMenuOpen;
}

void show_graph_menu(GraphMenu& m) {
    if (!(m.flags & kMenuOpen)) menu_failure(kShownNotOpen);
    if (m.flags & kMenuShown) return;
    if (g_shown >= kMostShown) menu_failure(kCannotShow);
    const graph_draw::DeviceState& d = device_state();
    const int background = d.background;
    graph_draw::set_background_colour(menu_colours(m).byte[kTextColour] >> 4);
    host::cgi_writing_mode(d.handle, host::kModeReplace);
    const host::CgiBox box{graph_draw::to_coordinate(m.x1), graph_draw::to_coordinate(m.y1),
                           graph_draw::to_coordinate(m.x2), graph_draw::to_coordinate(m.y2)};
    const host::CgiBox image{graph_draw::to_coordinate(m.image_x1), graph_draw::to_coordinate(m.image_y1),
                             graph_draw::to_coordinate(m.image_x2), graph_draw::to_coordinate(m.image_y2)};
    if (host::cgi_allocate_pixel_area(d.handle, box, m.saved_area) != 0 ||
        !copy_screen_into(m.saved_area, m.x1, m.y1, m.x2, m.y2) ||
        host::cgi_copy_pixels(d.handle, m.image_area, image, box.x1, box.y1) != 0)
        menu_failure(kCannotShow);
    load_texts(m);
    for (const GraphMenuField& f : m.fields) draw_graph_field(m, f, menu_colours(m).byte[kFieldColour]);
    graph_draw::set_background_colour(background);
    m.flags |= kMenuShown;
    ++g_shown;
}

void hide_graph_menu(GraphMenu& m) {
    if (!(m.flags & kMenuShown)) return;
    const graph_draw::DeviceState& d = device_state();
    const host::CgiBox box{graph_draw::to_coordinate(m.x1), graph_draw::to_coordinate(m.y1),
                           graph_draw::to_coordinate(m.x2), graph_draw::to_coordinate(m.y2)};
    if (host::cgi_copy_pixels(d.handle, m.saved_area, box, box.x1, box.y1) != 0 ||
        host::cgi_free_pixel_area(d.handle, m.saved_area) != 0)
        menu_failure(kCannotHide);
    m.saved_area = 0;
    m.flags &= uint8_t(~kMenuShown);
    --g_shown;
}

void close_graph_menu(GraphMenu& m) {
    if (!(m.flags & kMenuOpen)) return;
    hide_graph_menu(m);
    host::cgi_free_pixel_area(device_state().handle, m.image_area);
    m.image_area = 0;
    for (GraphMenuField& f : m.fields) f.text.clear();
    m.flags = 0;
}

int move_graph_menu(GraphMenu& m, int x, int top) {
    const int dx = x - m.x1, dy = top - m.y2;
    if (m.x2 + dx < 0 || top < 0) return 0;
    const bool shown = (m.flags & kMenuShown) != 0;
    if (shown) hide_graph_menu(m);
    m.x1 += dx, m.x2 += dx, m.y1 += dy, m.y2 += dy;
    for (GraphMenuField& f : m.fields) f.x1 += dx, f.x2 += dx, f.y1 += dy, f.y2 += dy;
    if (shown) show_graph_menu(m);
    return 1;
}

}  // namespace graph_see
