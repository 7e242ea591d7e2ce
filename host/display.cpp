// Video memory to the terminal: the rate-limited flush, the redraw after a resize or a
// stop, and the notice for a terminal too small for the screen.
#include <time.h>

#include <string>

#include "host/display.h"
#include "host/gfx_screen.h"
#include "host/headless.h"
#include "host/renderer.h"
#include "host/terminal.h"
#include "host/video.h"

namespace host {
namespace {

// At most about 60 flushes a second unless forced.
constexpr long kMinFlushNanoseconds = 16'000'000;

struct DisplayState {
    ScreenRenderer renderer;
    std::string out;
    std::string queued;
    long long last_flush = -1;
    bool notice_shown = false;
    bool drawn = false;
    bool small_accepted = false;
    int notice_columns = 0;
    int notice_rows = 0;
};
DisplayState& d() {
    // Large: built on first use, not at load; never destroyed, since the terminal is given
    // back (and a kept screen drawn from it) by an exit handler that may run after statics
    // are gone.
    static DisplayState& state = *new DisplayState;
    return state;
}

long long now_nanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

}  // namespace

void display_invalidate() {
    d().renderer.invalidate();
    graphics_invalidate();
}

bool display_too_small() { return d().notice_shown; }

bool display_drawn() { return d().drawn; }

void display_accept_small() {
    d().small_accepted = true;
    d().notice_shown = false;
    d().renderer.invalidate();
}

void display_queue(const char* bytes) { d().queued += bytes; }

std::string display_as_lines() {
    TerminalView view;
    terminal_size(view.columns, view.rows);
    view.monochrome = video_is_monochrome();
    std::string out;
    ScreenRenderer lines;
    lines.render_as_lines(video_memory(), video_rows(), view, out);
    return out;
}

void video_refresh(bool force) {
    if (screen_is_headless()) return;
    terminal_start();
    // Given back (at the end, or to a child): the shell's screen is not ours to draw on.
    if (!terminal_active()) return;
    DisplayState& s = d();
    if (graphics_mode_active()) {
        // The display's picture stands in for the text screen (the bell still goes out).
        terminal_write(s.queued);
        s.queued.clear();
        graphics_refresh(force);
        return;
    }
    if (terminal_take_redraw()) {
        s.renderer.invalidate();
        force = true;
    }
    long long now = now_nanoseconds();
    if (!force && s.last_flush >= 0 && now - s.last_flush < kMinFlushNanoseconds) return;
    s.last_flush = now;

    TerminalView view;
    terminal_size(view.columns, view.rows);
    view.monochrome = video_is_monochrome();
    s.out.clear();
    s.out += s.queued;
    s.queued.clear();
    bool small = view.columns < kScreenColumns || view.rows < 25;
    if (!small) s.small_accepted = false;
    if (small && !s.small_accepted) {
        if (!s.notice_shown || s.notice_columns != view.columns || s.notice_rows != view.rows) {
            s.renderer.render_too_small(view, s.out);
            s.notice_shown = true;
            s.notice_columns = view.columns;
            s.notice_rows = view.rows;
        }
    } else {
        if (s.notice_shown) {
            s.notice_shown = false;
            s.renderer.invalidate();
        }
        CursorView cursor;
        video_get_cursor(cursor.column, cursor.row);
        cursor.visible = video_cursor_visible();
        uint8_t start = 0, end = 0;
        video_get_cursor_shape(start, end);
        // A shape from the top line, or reaching above the bottom half, is a block.
        cursor.block = (start & 0x1F) == 0 || (start & 0x1F) * 2 <= (end & 0x1F);
        s.renderer.render(video_memory(), video_rows(), cursor, view, s.out);
    }
    terminal_write(s.out);
    s.drawn = true;
}

}  // namespace host
