// The stored squares shown to the user: the pop-up with the number of valid designs, one
// square's picture, and the window in which the user picks the squares of a design.
#include <algorithm>
#include <cstring>
#include <string>

#include "exp/latin/latin_panel.h"
#include "exp/latin/latin_table.h"
#include "host/key_words.h"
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

// The drawing, the click test and the hardware cursor all put square q at this column plus (q - 1)
// * (3 * order + 4), so they must change together.
constexpr int kFirstSquareColumn = 5;
constexpr const char* kKeysLine = "<space> or <ins> to de/select    <cr>-cont.  <esc>-prev.  F1-";
// refuse_count writes the wanted number over the x at index 16 and, for one square, replaces the
// last two characters, so rewording this text moves both places.
constexpr const char* kChooseExactly = " Choose exactly x designs.";

// The cursor of the window: the square under it, kept between calls.
int16_t& cursor_square() {
    static int16_t square = 1;
    return square;
}

// While letters are on, level 3 gives C for which 1, c for which 2 and the digit 3 otherwise; with
// letters off, which has no effect.
char level_char(int level, int which) {
    if (!level_letters()) return char(level + 48);
    if (which == 1) return char(level + 64);
    if (which == 2) return char(level + 96);
    return char(level + 48);
}

void draw_heading(int row, int k) {
    const char* lines[2] = {"", ""};
    if (k == 1) {
        lines[0] = "Select one from the following valid Latin Square designs.";
    } else if (k == 2) {
        lines[0] = "A 4-factor Greco Latin square design is produced by overlaying two";
        lines[1] = "Latin square designs.  Please select the two Latin Squares:";
    } else {
        lines[0] = "A 5-factor hyper-Greco Latin square design is produced by overlaying";
        lines[1] = "three Latin square designs.  Please select the three Latin Squares:";
    }
    for (int i = 0; i < 2; ++i) write_text_at(row + 1 + i, 6, int(std::strlen(lines[i])), lines[i]);
}

// marks points to the caller's array, so a toggle in the key loop shows at the next draw without
// rebuilding this struct.
struct SelectionWindow {
    int row;
    int frame_row;
    int order;
    int squares;
    const char* title;
    int title_length;
    const int8_t* marks;
};

void draw_squares(const SelectionWindow& w) {
    const uint8_t* f = frame_style(1);
    set_colour_frame();
    draw_frame(w.frame_row, 2, 78, w.order + 2, 1);
    draw_horizontal_line(f[kFrameBottomLeft], f[kFrameHorizontal], f[kFrameBottomRight], w.frame_row + w.order + 1, 2, 78);
    set_colour_normal();
    set_colour_bar();
    write_text_at(w.frame_row, 4, w.title_length, w.title);
    const int s = cursor_square();
    const std::string state = "Design " + std::to_string(s) + (w.marks[s - 1] > 0 ? " - selected     " : " - not selected ");
    write_text_at(w.frame_row, 50, int(state.size()), state.c_str());
    const std::string keys = std::string(kKeysLine) + (level_letters() ? "Numbers " : "Letters ");
    write_text_at(w.frame_row + w.order + 1, 4, int(keys.size()), keys.c_str());
    set_colour_normal();
    for (int q = 1; q <= w.squares; ++q) {
        // The cursor's colour wins over the selected colour, so for the square under the cursor
        // only the state text in the frame tells whether it is marked.
        if (q == s) set_colour_bar();
        else if (w.marks[q - 1] > 0) set_colour_field();
        const int column = kFirstSquareColumn + (q - 1) * (3 * w.order + 4);
        draw_stored_square(w.frame_row + 1, column, q);
        for (int i = 1; i <= w.order; ++i)
            register_pointable_item(w.frame_row + i, column, 3 * w.order, q == s);
        set_colour_normal();
    }
    // The column comes first here, unlike in write_text_at.
    set_hardware_cursor(kFirstSquareColumn + (s - 1) * (3 * w.order + 4), w.frame_row + 1);
}

// The square a click pointed at, or 0.
int pointed_square(const SelectionWindow& w) {
    int row = 0, column = 0;
    // Columns left of the first square must be refused before the division: at order 5, column 4
    // gives -1 / 19 + 1 = 1 and would count as square 1.
    if (!last_click_cell(row, column) || row <= w.frame_row || row > w.frame_row + w.order ||
        column < kFirstSquareColumn)
        return 0;
    const int step = 3 * w.order + 4, q = (column - kFirstSquareColumn) / step + 1;
    // The remainder rejects the four-column gap between squares. At order 5 the step is 19, so
    // columns 5 to 19 hit square 1, 20 to 23 nothing, and 24 starts square 2.
    return (column - kFirstSquareColumn) % step < 3 * w.order && q <= w.squares ? q : 0;
}

void refuse_count(int k) {
    std::string text = kChooseExactly;
    text[16] = char('0' + k);
    if (k == 1) text.replace(text.size() - 2, 2, ". ");
    beep_times(1);
    show_message(int(text.size()), text.c_str());
}

}  // namespace

void count_valid_latin_designs() {
    const int count = latin_square_table().valid_designs;
    open_box(6, 56, 21, 4, 1);
    const std::string first = std::string("There ") + (count == 1 ? "is " : "are ") + std::to_string(count) + " valid";
    const std::string second = std::string("design") + (count > 1 ? "s" : "") + " available";
    write_text_at(7, 58, int(first.size()), first.c_str());
    write_text_at(8, 58, int(second.size()), second.c_str());
}

// Each level takes three characters, so the picture is 3 * n wide and n rows high. It is written
// in the colour the caller has set, which is how the selection window highlights a square.
void draw_stored_square(int row, int column, int square) {
    const int n = latin_square_table().order;
    for (int i = 1; i <= n; ++i) {
        std::string line;
        for (int j = 1; j <= n; ++j) {
            line += ' ';
            line += level_char(square_cell(n, square, i, j), 1);
            line += ' ';
        }
        write_text_at(row + i - 1, column, int(line.size()), line.c_str());
    }
}

// Returns 0 with the k chosen squares stored in ascending order, or 1 on Esc with chosen_squares
// unchanged. marks needs room for every stored square of the order and is overwritten in both
// cases; k may be at most kMaxChosenSquares.
int select_latin_squares(int row, const char* title, int title_length, int k, int8_t* marks) {
    LatinSquareTable& t = latin_square_table();
    const int q = stored_squares(t.order);
    for (int s = 0; s < q; ++s) marks[s] = 0;
    // Choices outside 1 to q are skipped, such as the initial zeros or square 4 of order 5 once
    // the order is 3, which has two squares.
    for (int c = 0; c < k; ++c)
        if (t.chosen_squares[c] >= 1 && t.chosen_squares[c] <= q) marks[t.chosen_squares[c] - 1] = 1;
    int16_t& cursor = cursor_square();
    // The cursor outlives the call, and the order may now have fewer squares than at the last one.
    if (cursor < 1 || cursor > q) cursor = 1;
    const SelectionWindow w{row, row + 3, t.order, q, title, title_length, marks};
    push_window(row, 2, 78, t.order + 5);
    clear_rect(row, 2, 78, t.order + 5);
    draw_heading(row, k);
    int result = 1;
    for (;;) {
        draw_squares(w);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) break;
        if (kind == 1) {
            // The arrows stop at the first and last square. A click only moves the cursor; marking
            // still takes space or Ins. F1 flips the shared letter flag, so the choice outlasts
            // this window.
            if (key == host::kScanLeft && cursor > 1) --cursor;
            else if (key == host::kScanRight && cursor < q) ++cursor;
            else if (key == host::kScanHome) cursor = 1;
            else if (key == host::kScanEnd) cursor = int16_t(q);
            else if (key == host::kScanIns) marks[cursor - 1] = int8_t(marks[cursor - 1] > 0 ? 0 : 1);
            else if (key == host::kScanF1) level_letters() = level_letters() ? 0 : 1;
            else if (key == kScanPointedItem && pointed_square(w) != 0) cursor = int16_t(pointed_square(w));
            continue;
        }
        if (key == ' ') {
            marks[cursor - 1] = int8_t(marks[cursor - 1] > 0 ? 0 : 1);
            continue;
        }
        if (key != 13) continue;
        // Any number of squares can be marked while browsing; the count is checked only here, on
        // Enter.
        const int selected = int(std::count_if(marks, marks + q, [](int8_t m) { return m > 0; }));
        if (selected != k) {
            refuse_count(k);
            continue;
        }
        int c = 0;
        // Since the count equals k, c ends at k and stays within chosen_squares.
        for (int s = 1; s <= q; ++s)
            if (marks[s - 1] > 0) t.chosen_squares[c++] = int16_t(s);
        result = 0;
        break;
    }
    pop_window();
    return result;
}

}  // namespace design
