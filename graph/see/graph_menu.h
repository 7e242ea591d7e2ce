// The viewer's menu engine for graphics mode: menus described by lines of markup, rendered
// once into an off-screen pixel area, shown over the picture (the pixels under them kept)
// and hidden again; buttons, one-line text fields, choice lists, protected integers and
// pull-down menus, run from the key stream of the graph interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graph_see {

// Colour bytes: text colour in the low, background in the high nibble. 0 a field, 2 the
// current field, 4 a field being edited (and the cursor block, low nibble), 5 key letters
// ("^c[k]"), 6 normal text and the menu's background, 7 the frame ("^c[b]").
struct GraphMenuColours {
    uint8_t byte[8];
};

enum class GraphFieldKind : uint8_t { kPullDown, kChoice, kText, kInteger, kButton };

struct GraphMenu;

// A field as the program describes it, in the order of the markup's fields.
struct GraphMenuField {
    GraphFieldKind kind = GraphFieldKind::kButton;
    GraphMenu* sub = nullptr;              // pull-down
    int16_t* choice = nullptr;             // choice list: the index ...
    const char* const* choices = nullptr;  // ... into a list ended by nullptr
    char* buffer = nullptr;                // text: a zero-ended buffer of `room` bytes
    int room = 0;
    int16_t* integer = nullptr;            // integer
    const GraphMenuColours* colours = nullptr;  // none: the menu's

    // From the markup, at open.
    int position = 0, line = 0;  // position 0 is a line's first field
    int up = -1, down = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;            // the field's own copy of what it shows
    char hot = 0;
    int width = 0;
    int cursor = 0;
    bool is_protected = false;
};

// Called before the default navigation; nonzero when it took the key.
using GraphMenuKeyHook = int (*)(GraphMenu& menu, int field, uint16_t key);

// kMenuPulledDown while the menu runs as a pull-down of another.
enum GraphMenuFlags : uint8_t { kMenuOpen = 1, kMenuShown = 2, kMenuRunning = 4, kMenuPulledDown = 8 };

struct GraphMenu {
    std::vector<std::string> lines;
    std::vector<GraphMenuField> fields;
    GraphMenuKeyHook hook = nullptr;
    const GraphMenuColours* colours = nullptr;  // none: the default scheme

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // where it stands now (y2 the top)
    int image_x1 = 0, image_y1 = 0, image_x2 = 0, image_y2 = 0;
    int16_t image_area = 0, saved_area = 0;
    int result = 0, next = 0, current = 0;
    uint8_t flags = 0;
    uint16_t last_key = 0;
};

// The scheme of menus without their own.
void set_default_menu_colours(const GraphMenuColours& colours);
const GraphMenuColours& menu_colours(const GraphMenu& menu);

// Lays the menu out with its top-left corner at (x, y) and renders it; the frame's line
// width index, -1 for none. Nothing when it is open.
void open_graph_menu(GraphMenu& menu, int x, int y, int frame);
// At most 8 menus stand shown one over the other; one more is menu failure 4.
void show_graph_menu(GraphMenu& menu);
void hide_graph_menu(GraphMenu& menu);
void close_graph_menu(GraphMenu& menu);
// Moves the menu (and its fields) so that its top-left corner is at (x, top); 0 when that
// puts its right edge or top below 0 (not moved), else 1.
int move_graph_menu(GraphMenu& menu, int x, int top);
// Runs the menu until a field is chosen (its index; numbered on after the menu's own
// fields when chosen in a pull-down), -1 for Esc, -2 for a key that nothing takes.
int run_graph_menu_loop(GraphMenu& menu);
void draw_graph_field(const GraphMenu& menu, const GraphMenuField& field, uint8_t colour);

// The markup without its marks, as the menu shows it (fields with their texts).
std::string plain_line(const std::string& line);

}  // namespace graph_see
