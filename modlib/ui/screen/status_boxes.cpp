// The computing box, the wait line and the progress bar.
#include "modlib/ui/screen/status_boxes.h"

#include <algorithm>
#include <cstdint>

#include "modlib/core/session/colour_table.h"
#include "modlib/core/session/user_port.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

constexpr int kBarCells = 50;
constexpr int kBarColumn = 15;
constexpr uint8_t kLightShade = 0xB0, kFullBlock = 0xDB, kLeftHalfBlock = 0xDD;

ProgressState ps;

// The data pass calls advance_progress_bar only from the count at which the bar moves next.
void gate_progress_bar() {
    case_gates().progress_next = ps.total < 0 ? INT32_MAX : std::max(ps.threshold, int32_t(0));
}

}  // namespace

void show_computing_box(int row, int column) {
    draw_window(row - 1, column - 2, 19, 3, 1);
    set_colour_window();
    write_text_at(row, column - 1, 17, " Computing...    ");
    set_colour_normal();
}

void show_output_wait_box(int row, int column, int output_device) {
    show_wait_line(row, column, 23,
                   output_device == 3 ? "printing ...           " : "data transmitting ...  ");
}

void show_wait_line(int row, int column, int length, const char* text) {
    set_colour_bar();
    write_text_at(row, column, 7, " WAIT: ");
    write_text(length, text);
    set_colour_normal();
}

void open_progress_bar(int32_t total) {
    auto& s = session_block();
    int row = s.progress_rows_requested;
    if (row < 3 || row > 20) row = 15;
    s.progress_rows_actual = int16_t(row);
    s.progress_bar_column = kBarColumn;
    open_window(row - 2, 13, 54, 4, 1);
    set_colour_window();
    write_text_at(row - 1, kBarColumn, 23, "Processing the data ...");
    set_text_position(row, kBarColumn);
    fill_cells(kBarCells, kLightShade, colour_attribute(kColourField));
    set_colour_normal();
    if (total < 0) total = 0;
    ps.total = total;
    ps.step = float(total) / 99.0f;
    ps.next_threshold = ps.step;
    ps.threshold = int32_t(ps.step);
    ps.step_counter = 1;
    ps.percent_factor = 1;
    ps.finished = 0;
    interactive_flag() = 0;
    gate_progress_bar();
}

void open_progress_bar_for_cases() { open_progress_bar(session_block().case_count); }

void advance_progress_bar(int32_t count) {
    if (ps.total < 0) return;
    const int row = session_block().progress_rows_actual;
    uint8_t field = colour_attribute(kColourField);
    while (count >= ps.threshold) {
        int percent = ps.percent_factor * ps.step_counter;
        if (percent > 100) percent = 100;
        if (percent > 1) {
            set_text_position(row, kBarColumn);
            fill_cells(percent / 2, kFullBlock, field);
        }
        if (percent % 2 == 1) {
            set_text_position(row, kBarColumn + percent / 2);
            fill_cells(1, kLeftHalfBlock, field);
            set_colour_normal();
        }
        ps.next_threshold += ps.step;
        if (ps.step_counter < 32767) ++ps.step_counter;
        ps.threshold = double(ps.next_threshold) >= double(ps.total)
                           ? ps.total
                           : int32_t(ps.next_threshold);
        if (count >= ps.total) {
            pop_window();
            ps.finished = 1;
            ps.total = -1;
            interactive_flag() = 1;
            ps.threshold = -1;
            ps.step_counter = 0;
            break;
        }
    }
    gate_progress_bar();
}

void finish_progress_bar() {
    if (ps.total >= 0) advance_progress_bar(ps.total);
}

const ProgressState& progress_state() { return ps; }
bool progress_bar_open() { return ps.total >= 0; }

}  // namespace modlib
