// The viewer's menus and their hooks.
#include "graph/see/viewer_menus.h"

#include <algorithm>
#include <string>

#include "graph/draw/device.h"
#include "graph/draw/labels_marks.h"
#include "graph/see/viewer.h"
#include "graph/see/viewer_keys.h"
#include "host/gfx_kit.h"

namespace graph_see {
namespace {

using graph_draw::device_state;

constexpr int kFrame = 0;        // line width index of the menus' frames
constexpr int kQuestionFrame = 1;
constexpr int kQuestionX = 9000;
constexpr int kDeleteBoxX = 15000;
constexpr int kMenuColumns = 80;
constexpr int kLabelsColumn = 43, kMarksColumn = 52;

constexpr GraphMenuColours kTwoColours = {{0x01, 0x00, 0x10, 0x00, 0x01, 0x00, 0x01, 0x01}};

const char* const kOperations[] = {"Save", "Load", "Merge", nullptr};

ViewerMenus g_menus;
bool g_open = false;
GraphMenuColours g_scheme;

// Hooks: F9 and F1 end the program with the state of their help or review; Left and Right
// leave a menu of the bar so that the bar moves on.
int leave_with_key(GraphMenu& m, uint16_t key) {
    if (key != kKeyLeft && key != kKeyRight) return 0;
    m.result = key;
    m.next = -1;
    return 1;
}

int bar_hook(GraphMenu&, int, uint16_t key) {
    if (key == kKeyF9) viewer_end(13);
    return 0;
}

int print_hook(GraphMenu& m, int, uint16_t key) {
    if (key == kKeyF9) viewer_end(14);
    return leave_with_key(m, key);
}

int file_hook(GraphMenu& m, int, uint16_t key) {
    if (key == kKeyF1) viewer_end(5);
    if (key == kKeyF9) viewer_end(15);
    return leave_with_key(m, key);
}

int labels_marks_hook(GraphMenu& m, int, uint16_t key) {
    if (key == kKeyF9) viewer_end(16);
    return leave_with_key(m, key);
}

int help_hook(GraphMenu&, int, uint16_t key) {
    if (key == kKeyF9) viewer_end(16);
    return 0;
}

int question_hook(GraphMenu& m, int, uint16_t key) {
    const uint8_t c = key_char(key);
    if (key >= 0xFF00 || (c != 'y' && c != 'Y' && c != 'n' && c != 'N')) return 0;
    m.result = c == 'y' || c == 'Y' ? -1 : 0;
    m.next = -1;
    return 1;
}

GraphMenuField pull_down(GraphMenu& sub) {
    GraphMenuField f;
    f.kind = GraphFieldKind::kPullDown;
    f.sub = &sub;
    return f;
}

GraphMenuField button() { return GraphMenuField{}; }

void describe_menus(ViewerMenus& v) {
    v.bar.lines = {" ^f[Print]  ^f[File]  ^f[General/layout]  ^f[Data/layout]  ^f[Labels]   "
                   "^f[Marks]  ^f[Help/F9]  ^f[<esc>] "};
    v.bar.fields = {pull_down(v.print), pull_down(v.file), button(), button(),
                    pull_down(v.labels), pull_down(v.marks), button(), button()};
    v.bar.hook = bar_hook;
    v.print.lines = {"^f[Printer ]", "^f[ploTter ]", "^f[mEtafile]", "^f[Options ]"};
    v.print.fields.assign(4, button());
    v.print.hook = print_hook;
    GraphMenuField operation;
    operation.kind = GraphFieldKind::kChoice;
    operation.choice = &v.operation;
    operation.choices = kOperations;
    GraphMenuField name;
    name.kind = GraphFieldKind::kText;
    name.buffer = viewer().name;
    name.room = modlib::kGraphNameBytes;
    v.file.lines = {" Operation: ^f[_____]", " File: ^f[_____________________]",
                    "    ^f[    Review/F1    ]"};
    v.file.fields = {operation, name, button()};
    v.file.hook = file_hook;
    v.labels.lines = {"^f[enter Label]", "^f[enter Text ]", "^f[Edit/modify]"};
    v.labels.fields.assign(3, button());
    v.labels.hook = labels_marks_hook;
    v.marks.lines = {"^f[Enter ]", "^f[Cancel]"};
    v.marks.fields.assign(2, button());
    v.marks.hook = labels_marks_hook;
    GraphMenuField x, y;
    x.kind = y.kind = GraphFieldKind::kInteger;
    x.integer = &v.hint_x;
    y.integer = &v.hint_y;
    v.hint.lines = {" cursors <^c[k]ins^c[t]> <^c[k]cr^c[t]> ^c[k]F6^c[t]-position ^c[k] F7^c[t]-size  "
                    "^c[k]F8^c[t]-color  ^c[k]F9^c[t]-help  X=^p[_____]  Y=^p[_____] "};
    v.hint.fields = {x, y};
    v.hint.hook = help_hook;
    GraphMenuField number;
    number.kind = GraphFieldKind::kText;
    number.buffer = v.delete_number;
    number.room = sizeof v.delete_number;
    v.delete_box.lines = {"Delete mark no. ^f[___]"};
    v.delete_box.fields = {number};
    v.delete_box.hook = help_hook;
}

// The scheme of the context's colour table, each nibble through the colour index map.
GraphMenuColours table_scheme(const uint8_t* t) {
    GraphMenuColours c{};
    c.byte[0] = graph_draw::device_colours_of(t[1]);
    c.byte[2] = graph_draw::device_colours_of(t[5]);
    c.byte[4] = c.byte[5] = graph_draw::device_colours_of(t[2]);
    c.byte[6] = graph_draw::device_colours_of(t[0]);
    c.byte[7] = graph_draw::device_colours_of(t[3]);
    return c;
}

void choose_colours() {
    const auto* table = static_cast<const uint8_t*>(host::resolve(context().colours, 7));
    const bool two = context().colour_display == 0 || !device_state().colour || !table;
    g_scheme = two ? kTwoColours : table_scheme(table);
    set_default_menu_colours(g_scheme);
}

}  // namespace

ViewerMenus& viewer_menus() { return g_menus; }

void open_viewer_menus() {
    if (g_open) return;
    const graph_draw::DeviceState& d = device_state();
    const int cw = d.sizes.cell_width[0], ch = d.sizes.cell_height[0];
    const int x = std::max((d.largest_x - kMenuColumns * cw) / 2, 4 * d.x_pixel);
    const int bar_top = 8 * d.y_pixel + ch;
    if (g_menus.bar.lines.empty()) describe_menus(g_menus);
    choose_colours();
    open_graph_menu(g_menus.bar, x, bar_top, kFrame);
    open_graph_menu(g_menus.hint, x, bar_top, kFrame);
    open_graph_menu(g_menus.print, x, 7 * ch, kFrame);
    open_graph_menu(g_menus.file, x, 6 * ch, kFrame);
    open_graph_menu(g_menus.labels, x + kLabelsColumn * cw, 6 * ch, kFrame);
    open_graph_menu(g_menus.marks, x + kMarksColumn * cw, 5 * ch, kFrame);
    open_graph_menu(g_menus.delete_box, kDeleteBoxX, 2 * ch, kFrame);
    g_menus.print.fields[1].hot = 'T';
    g_menus.print.fields[2].hot = 'E';
    g_menus.labels.fields[0].hot = 'L';
    g_menus.labels.fields[1].hot = 'T';
    g_open = true;
}

void close_viewer_menus() {
    if (!g_open) return;
    for (GraphMenu* m : {&g_menus.bar, &g_menus.hint, &g_menus.print, &g_menus.file,
                         &g_menus.labels, &g_menus.marks, &g_menus.delete_box})
        close_graph_menu(*m);
    g_open = false;
}

int run_graph_menu() {
    show_graph_menu(g_menus.bar);
    const int result = run_graph_menu_loop(g_menus.bar);
    hide_graph_menu(g_menus.bar);
    return result;
}

int exit_question() {
    const graph_draw::DeviceState& d = device_state();
    GraphMenu question;
    question.lines = {"^f[ Exit QRX:LOOMSCRIBE? (y/n)  <esc>-exit ]"};
    question.fields = {button()};
    question.hook = question_hook;
    open_graph_menu(question, kQuestionX, 8 * d.y_pixel + d.sizes.cell_height[0], kQuestionFrame);
    show_graph_menu(question);
    const int result = run_graph_menu_loop(question);
    hide_graph_menu(question);
    close_graph_menu(question);
    return result == -1 ? -1 : 0;
}

namespace {
GraphMenu g_note;
}  // namespace

void show_output_note(int device) {
    hide_output_note();
    const std::string file = host::device_output_file(graph_draw::DeviceNameList[device]);
    if (file.empty()) return;
    const char* what = device == graph_draw::kPrinter   ? " PostScript added to "
                       : device == graph_draw::kPlotter ? " HP-GL/2 written to "
                                                        : " CGM metafile written to ";
    const graph_draw::DeviceState& d = device_state();
    g_note = GraphMenu{};
    g_note.lines = {what + file + " "};
    open_graph_menu(g_note, 2 * d.x_pixel, d.largest_y - 2 * d.y_pixel, kQuestionFrame);
    show_graph_menu(g_note);
}

void hide_output_note() {
    if (!(g_note.flags & kMenuOpen)) return;
    hide_graph_menu(g_note);
    close_graph_menu(g_note);
}

void update_hint(int x, int y) {
    g_menus.hint_x = int16_t(graph_draw::device_to_page_x(x));
    g_menus.hint_y = int16_t(graph_draw::device_to_page_y(y));
    if (!(g_menus.hint.flags & kMenuShown)) return;
    for (const GraphMenuField& f : g_menus.hint.fields)
        draw_graph_field(g_menus.hint, f, menu_colours(g_menus.hint).byte[0]);
}

void hint_to_bottom() {
    const graph_draw::DeviceState& d = device_state();
    move_graph_menu(g_menus.hint, 2 * d.x_pixel, 8 * d.y_pixel + d.sizes.cell_height[0]);
}

void hint_to_top() {
    const graph_draw::DeviceState& d = device_state();
    move_graph_menu(g_menus.hint, 2 * d.x_pixel, d.largest_y - 4 * d.y_pixel);
}

}  // namespace graph_see
