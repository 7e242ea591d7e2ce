// The catalogue list of generate mode: the eleven arrays in one row, the table of the
// highlighted array's runs, factors and levels, and the keys that move, select and accept.
#include <cstring>
#include <string>

#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_panel_parts.h"
#include "exp/robust/robust_texts.h"
#include "host/key_words.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/report_text.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// Lets the user pick one orthogonal array by keyboard or mouse and records it in the shared
// catalogue. choose_orthogonal_array draws the fixed windows once, then in a loop redraws the box
// for the highlighted array and reads one key. The caller's selection array carries the marks:
// entry a - 1 holds a when array a is selected and -a when it is not. Moving the highlight leaves
// the marks alone, and only Enter with exactly one mark stores a new choice and accepts it.
constexpr int kBoxTop = 7;
constexpr int kBoxLeft = 9;
// Must equal the width of a table line: 1 + 10 + 1 + 12 + 1 + 37 + 1 = 63, as rule and row_of
// build it.
constexpr int kBoxWidth = 63;
constexpr int kBoxHeight = 15;
constexpr int kNamesRow = 10;
constexpr int kFirstNameColumn = 13, kNameStep = 5;  // each name 4 cells
constexpr int kLastArrayOfEnd = 8;  // End goes to L25
constexpr int kLevelColumns[4] = {2, 3, 4, 5};

// The table's lines: rules of the three columns, or texts between the bars.
constexpr char kVertical = char(0xB3);
constexpr char kHorizontal = char(0xC4);

std::string rule(char left, char middle, char right) {
    return left + std::string(10, kHorizontal) + middle + std::string(12, kHorizontal) + middle +
           std::string(37, kHorizontal) + right;
}

// An odd blank goes to the right: a two-character text in 9 cells gets 3 blanks before it and 4
// after. The text has to fit the width, because the left margin is converted to an unsigned size.
std::string centred(const std::string& text, int width) {
    const int left = (width - int(text.size())) / 2;
    std::string s(size_t(left), ' ');
    s += text;
    s.resize(size_t(width), ' ');
    return s;
}

std::string row_of(const std::string& runs, const std::string& factors, const std::string& levels) {
    return kVertical + runs + kVertical + factors + kVertical + levels + kVertical;
}

// An entry describes up to two groups of factors, each with one number of levels. Groups of 1
// factor at 2 levels and 7 at 3 levels give 1, 7 and then two cells of dashes; the leading blank
// plus four cells of 9 fills the 37-cell column.
std::string level_counts(int array) {
    const ArrayEntry& e = array_entry(array);
    std::string text = " ";
    for (int levels : kLevelColumns) {
        int count = 0;
        if (e.first_levels == levels) count = e.first_count;
        if (e.second_levels == levels) count = e.second_count;
        text += centred(count > 0 ? std::to_string(count) : std::string(2, kHorizontal), 9);
    }
    return text;
}

// Only row 20 depends on the array, but the entry is fetched for each row, so the array number
// must be valid throughout.
std::string table_line(int row, int array) {
    const ArrayEntry& e = array_entry(array);
    switch (row) {
    case 16: return rule(char(0xC3), char(0xC2), char(0xB4));
    case 17: return row_of("Number of ", " Max number ", " No. of factors with these levels:   ");
    case 18: return row_of("   Runs   ", " of Factors ", " " + centred("2", 9) + centred("3", 9) + centred("4", 9) + centred("5", 9));
    case 19: return rule(char(0xC3), char(0xC5), char(0xB4));
    case 20: return row_of(centred(std::to_string(e.runs), 10), centred(std::to_string(e.max_factors), 12), level_counts(array));
    default: return rule(char(0xC0), char(0xC1), char(0xD9));
    }
}

bool selected(const int8_t* selection, int array) { return selection[array - 1] > 0; }

void draw_names(const int8_t* selection, int current) {
    for (int a = 1; a <= kOrthogonalArrays; ++a) {
        if (a == current) set_colour_bar();
        else if (selected(selection, a)) set_colour_field();
        else set_colour_normal();
        write_text_at(kNamesRow, kFirstNameColumn + kNameStep * (a - 1), 4, array_name(a));
        register_pointable_item(kNamesRow, kFirstNameColumn + kNameStep * (a - 1), 4, a == current);
    }
    set_colour_normal();
}

// The array whose name a click pointed at, or 0.
int pointed_array() {
    int row = 0, column = 0;
    // Columns left of the first name must be refused before the division: at column 12 the offset
    // -1 divides to 0 and would count as array 1.
    if (!last_click_cell(row, column) || row != kNamesRow || column < kFirstNameColumn) return 0;
    // Inverts the column formula of draw_names. Column 30 gives 17 / 5 + 1 = 4 with remainder 2,
    // on the fourth name; column 32 leaves remainder 4, the gap between names, and yields 0.
    const int a = (column - kFirstNameColumn) / kNameStep + 1;
    const bool on_name = (column - kFirstNameColumn) % kNameStep < 4;
    return on_name && a <= kOrthogonalArrays ? a : 0;
}

void draw_box(const int8_t* selection, int current) {
    const std::string title = " ARRAY: " + trimmed_text(array_name(current), 4) +
                              (selected(selection, current) ? " - selected " : " - not selected ");
    const uint8_t* f = frame_style(1);
    set_colour_frame();
    // The whole top edge is drawn again before the title, so the end of a longer earlier title
    // does not remain when "not selected" changes to "selected".
    draw_horizontal_line(f[kFrameTopLeft], f[kFrameHorizontal], f[kFrameTopRight], kBoxTop, kBoxLeft, kBoxWidth);
    set_colour_bar();
    write_text_at(kBoxTop, kBoxLeft + 3, int(title.size()), title.c_str());
    set_colour_normal();
    draw_names(selection, current);
    for (int row = 16; row <= 21; ++row) draw_catalogue_table_row(row, current);
}

void draw_fixed_texts() {
    set_colour_window();
    constexpr const char* kNote1 = "NOTE: All other design options (e.g., 2**(k-p), Response Surface Designs,";
    constexpr const char* kNote2 = "Latin Squares) will also generate orthogonal main effect arrays.";
    open_window(22, 1, 80, 4, 1);
    write_text_at(23, 3, int(std::strlen(kNote1)), kNote1);
    write_text_at(24, 9, int(std::strlen(kNote2)), kNote2);
    set_colour_normal();
    open_box(kBoxTop, kBoxLeft, kBoxWidth, kBoxHeight, 1);
    constexpr const char* kSelect = "Select one of the following orthogonal arrays:";
    constexpr const char* kHint = " <space> or <ins> to de/select    <cr>-cont.  <esc>-prev. ";
    constexpr const char* kCan1 = "This standard orthogonal array can accomodate the";
    constexpr const char* kCan2 = "following factors and levels:";
    write_text_at(8, 11, int(std::strlen(kSelect)), kSelect);
    set_colour_bar();
    write_text_at(12, 11, int(std::strlen(kHint)), kHint);
    set_colour_normal();
    write_text_at(13, 11, int(std::strlen(kCan1)), kCan1);
    write_text_at(14, 11, int(std::strlen(kCan2)), kCan2);
}

// The two pops match open_window and open_box in draw_fixed_texts, so each way out of the choice
// calls this once.
void close_windows() {
    pop_window();
    pop_window();
}

// With several marks, which ends as the highest one, and with none it is left untouched, so it
// means something only when the count is 1.
int selected_count(const int8_t* selection, int& which) {
    int n = 0;
    for (int a = 1; a <= kOrthogonalArrays; ++a)
        if (selected(selection, a)) {
            ++n;
            which = a;
        }
    return n;
}

// Clearing the others first keeps at most one array marked. With 2 marked, a toggle on 3 turns 2
// into -2 and -3 into 3; a second toggle leaves none marked.
void toggle(int8_t* selection, int current) {
    deselect_other_arrays(kOrthogonalArrays, selection, current);
    selection[current - 1] = int8_t(-selection[current - 1]);
}

}  // namespace

void write_framed_line(int length) {
    const char* text = output_line().text;
    for (int i = 0; i < length; ++i) {
        // The cast matters where char is signed: the line-drawing codes would be negative and
        // never exceed 126.
        if (uint8_t(text[i]) > 126) set_colour_frame();
        else set_colour_normal();
        write_char(uint8_t(text[i]));
    }
    set_colour_normal();
}

void draw_catalogue_table_row(int row, int array) {
    const std::string line = table_line(row, array);
    clear_output_line();
    put_output_text(1, int16_t(line.size()), line.c_str());
    set_text_position(row, kBoxLeft);
    write_framed_line(int(line.size()));
    clear_output_line();
}

void deselect_other_arrays(int count, int8_t* selection, int current) {
    for (int a = 1; a <= count; ++a)
        if (a != current && selection[a - 1] > 0) selection[a - 1] = int8_t(-selection[a - 1]);
}

int choose_orthogonal_array(int8_t* selection) {
    OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    // A number outside the catalogue falls back to the first array, which keeps the marks and the
    // highlight valid.
    if (c.chosen < 1 || c.chosen > kOrthogonalArrays) c.chosen = 1;
    for (int a = 1; a <= kOrthogonalArrays; ++a) selection[a - 1] = int8_t(a == c.chosen ? a : -a);
    robust_menu_step(1, 0, 0);
    draw_fixed_texts();
    int current = c.chosen;
    for (;;) {
        draw_box(selection, current);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) {
            close_windows();
            design_spec().mode = kModeAnalyse;
            return kArrayLeftWithEsc;
        }
        if (kind == 1) {
            if (key == host::kScanLeft && current > 1) --current;
            else if (key == host::kScanRight && current < kOrthogonalArrays) ++current;
            else if (key == host::kScanHome) current = 1;
            else if (key == host::kScanEnd) current = kLastArrayOfEnd;
            else if (key == host::kScanIns) toggle(selection, current);
            else if (key == kScanPointedItem && pointed_array() != 0) current = pointed_array();
            // Special keys end here, so a scan code is never compared with the character codes
            // below.
            continue;
        }
        if (key == ' ') {
            toggle(selection, current);
        } else if (key == 13) {
            int which = 0;
            // Enter takes the marked array, not the highlighted one. Since toggle allows one mark
            // at most, this test fails only when nothing is marked.
            if (selected_count(selection, which) == 1) {
                c.chosen = int16_t(which);
                close_windows();
                return kArrayAccepted;
            }
            beep_times(1);
            constexpr const char* kText = " Choose one orthogonal design.  ";
            show_message_wait_key(int(std::strlen(kText)), kText);
        } else if (key == 'a' || key == 'A') {
            close_windows();
            design_spec().mode = kModeAnalyse;
            return kArrayLeftForAnalysis;
        }
    }
}

}  // namespace design
