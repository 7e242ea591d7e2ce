// The sample codes window: the lists on the screen and the editing loop over them.
#include <cstring>

#include "host/key_words.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/core/session/module_options.h"
#include "modlib/ui/dialogs/code_window_parts.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace modlib {
namespace codes {
namespace {

// Each pass of the loop in enter_sample_codes edits the current list's text, has read_code_line
// interpret it, and then acts on the outcome and on the key that ended the edit. Window refers to
// the caller's lists and scanned codes and adds the state of this one call, so texts and end
// positions survive in the caller's storage. The loop changes lists through make_current, which
// resets what belonged to the list being left. The window of scanned codes lies on the window
// stack, and codes_shown records whether it still has to be popped.
constexpr char kTitle[] = "Specify codes that identify each group (* = all codes)";
constexpr int kFrameWidth = 60;
constexpr int kMessageColumn = 69;
// A function key arrives as its scan code times 256, so its low byte is zero and it cannot be
// mistaken for 13 (Enter) or 27 (Esc).
constexpr int kExitF1 = 256 * host::kScanF1;
constexpr int kExitUp = 256 * host::kScanUp;
constexpr int kExitDown = 256 * host::kScanDown;
// Shift-F9 and Shift-F10 count as Down.
constexpr int kExitShiftF9 = 0x5C00;
constexpr int kExitShiftF10 = 0x5D00;

uint8_t frame_line() { return modlib::frame_style(2)[modlib::kFrameHorizontal]; }

// The scanned codes are closed before the message is written, because giving back the screen under
// them afterwards could wipe it out. The stored cursor makes the next pass of the loop resume at
// the error.
void show_entry_error(Window& w, int position, const char* message) {
    modlib::beep_times(1);
    close_codes_shown(w);
    w.cursor = int16_t(position);
    modlib::set_colour_bar();
    modlib::write_text_at(w.row() + 1, kMessageColumn, 11, message);
    modlib::set_colour_normal();
}

void make_current(Window& w, int l) {
    close_codes_shown(w);
    w.current = l;
    // Each list has its own variable, so codes read for the previous list must not be taken for
    // this one's.
    w.scanned_current = false;
    w.cursor = w.lists.end_positions[l];
    draw_list_hints(w);
}

}  // namespace

// Names lie end to end without terminators: variable 3 starts at offset 16. Number 0 or a missing
// table gives blanks, so a caller can write 8 cells in either case.
const char* Window::name(int l) const {
    static const char kBlank[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const int v = lists.variables[l];
    return lists.variable_names && v >= 1 ? lists.variable_names + 8 * (v - 1) : kBlank;
}

void draw_list(const Window& w, int l) {
    const int r = w.lists.rows[l];
    modlib::set_colour_frame();
    // The frame comes first, since the name is then written over its upper border.
    modlib::draw_frame(r - 1, 1, kFrameWidth, 3, 2);
    modlib::set_colour_bar();
    modlib::write_text_at(r - 1, 1, 8, w.name(l));
    modlib::set_colour_field();
    modlib::write_text_at(r, 3, kCodeLineCells, w.lists.texts[l]);
    modlib::set_colour_normal();
}

void draw_list_hints(const Window& w) {
    const uint8_t h = frame_line();
    const uint8_t a = modlib::colour_attribute(modlib::kColourFrame);
    // The borders of every list are redrawn first, which removes the hints from the list just
    // left. The upper line starts at column 10 to spare the name in columns 1 to 8.
    for (int l = 0; l < w.lists.list_count; ++l) {
        const int r = w.lists.rows[l];
        modlib::draw_horizontal_line_attr(h, h, h, r - 1, 10, 50, a);
        modlib::draw_horizontal_line_attr(h, h, h, r + 1, 2, 58, a);
    }
    const int r = w.row();
    modlib::set_colour_bar();
    if (w.lists.list_count > 1 || w.lists.window_hint_always) {
        modlib::write_text_at(r - 1, 10, 9, "  -window");
        modlib::write_char_at(r - 1, 10, 0x19);
        modlib::write_char_at(r - 1, 11, 0x18);
    }
    modlib::show_edit_keys_hint(r - 1, 20);
    modlib::set_colour_bar();
    modlib::write_text_at(r + 1, 43, 17, " F1-review codes ");
    modlib::set_colour_normal();
}

void close_codes_shown(Window& w) {
    // Without this test a second call would pop a window that is not this one.
    if (!w.codes_shown) return;
    modlib::pop_window();
    w.codes_shown = false;
}

void show_code_count(const Window& w, int count) {
    modlib::set_colour_normal();
    show_integer(w.row(), 76, count, 4);
}

}  // namespace codes

void clear_code_rows(int top, int bottom) {
    for (int r = top; r <= bottom; ++r) modlib::clear_cells(r, 62, 18);
}

int enter_sample_codes(SampleCodeLists& lists, ScannedCodes& scanned) {
    using namespace codes;
    // Both returns put this value back; a further exit would have to do the same.
    const int16_t saved_help = modlib::help_context();
    modlib::help_context() = 0;
    // At least one list is needed because editing starts at index 0, and more than eight would
    // overrun the arrays.
    if (lists.list_count < 1) lists.list_count = 1;
    if (lists.list_count > kCodeLists) lists.list_count = kCodeLists;
    for (int l = 0; l < kCodeLists; ++l) {
        // A text never typed (NUL characters) is a blank line.
        for (int k = 0; k < kCodeTextLength; ++k)
            if (lists.texts[l][k] == '\0') lists.texts[l][k] = ' ';
        lists.texts[l][kCodeLineCells - 1] = modlib::kFieldMarker;
        lists.counts[l] = 0;
        // The rows run 3, 6, 9 and so on to 24 for the eighth list, which leaves each a frame of
        // three rows.
        lists.rows[l] = int16_t(3 + 3 * l);
        // The end is one past the text, so a full text of 55 characters ends at 56, the cell of
        // the marker.
        if (lists.end_positions[l] < 1 || lists.end_positions[l] > kCodeLineCells)
            lists.end_positions[l] = 1;
        if (lists.capacity[l] > kCodeListRoom) lists.capacity[l] = kCodeListRoom;
    }
    modlib::clear_screen_and_windows();
    modlib::set_colour_normal();
    modlib::write_text_at(1, 1, int(sizeof kTitle) - 1, kTitle);
    Window w{lists, scanned};
    for (int l = 0; l < lists.list_count; ++l) draw_list(w, l);
    make_current(w, 0);

    // A list the cursor comes to offers its codes for replacing; after a refused line or a
    // review the same list goes on as it was.
    int last_list = -1;
    for (;;) {
        const int l = w.current;
        const int r = w.row();
        int first_key = l != last_list ? -1 : 0, exit_key = 0;
        last_list = l;
        lists.texts[l][kCodeLineCells - 1] = modlib::kFieldMarker;
        modlib::set_colour_field();
        modlib::edit_text_field(first_key, exit_key, r, 3, lists.texts[l], kCodeLineCells,
                                kCodeLineCells, w.cursor, lists.end_positions[l]);
        modlib::set_colour_normal();
        modlib::arrow_key_exit(exit_key);
        lists.texts[l][kCodeLineCells - 1] = modlib::kFieldMarker;
        if (lists.end_positions[l] > kCodeLineCells) lists.end_positions[l] = kCodeLineCells;
        // An error message stays up during the correction and is cleared once that edit ends.
        // While the scanned codes are shown, these cells belong to their window.
        if (!w.codes_shown) modlib::clear_cells(r + 1, 69, 11);
        // F1 is handled before the line is read, so a review is possible while the text is still
        // faulty.
        if (exit_key == kExitF1) {
            review_codes(w);
            continue;
        }
        if (exit_key == kExitShiftF9 || exit_key == kExitShiftF10) exit_key = kExitDown;
        if (exit_key == 27) {
            lists.counts[l] = 0;
            close_codes_shown(w);
            modlib::help_context() = saved_help;
            return 1;
        }
        // Up, Down and Enter all pass through this check, so a list with an error cannot be left
        // except by Esc.
        const LineReading reading = read_code_line(w);
        if (reading.outcome == LineReading::kError) {
            show_entry_error(w, reading.position, reading.message);
            continue;
        }
        if (reading.outcome == LineReading::kAllCodes) {
            write_all_codes(w);
            continue;
        }
        // A single code is refused but none is allowed, so an empty list can be left for later.
        if (lists.counts[l] == 1) {
            show_entry_error(w, lists.end_positions[l], kMore);
            continue;
        }
        if (exit_key == 13) {
            // Enter finishes only when no list is empty. Counts were cleared on entry, so a list
            // whose text was kept from an earlier call still has to be visited. With counts 4, 0,
            // 0 Enter moves to the second list, then to the third, and then returns 0.
            int empty = -1;
            for (int k = 0; k < lists.list_count && empty < 0; ++k)
                if (lists.counts[k] == 0) empty = k;
            if (empty < 0) {
                close_codes_shown(w);
                modlib::help_context() = saved_help;
                return 0;
            }
            if (empty != l) make_current(w, empty);
            else w.cursor = lists.end_positions[l];
            continue;
        }
        // The lists form a ring: Up from the first goes to the last. With a single list the edit
        // just resumes.
        if (lists.list_count > 1 && exit_key == kExitUp)
            make_current(w, l == 0 ? lists.list_count - 1 : l - 1);
        else if (lists.list_count > 1 && exit_key == kExitDown)
            make_current(w, l == lists.list_count - 1 ? 0 : l + 1);
    }
}

}  // namespace modlib
