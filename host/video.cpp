// The text adapter's state and its BIOS services (scroll, teletype, cursor, rows, mode).
#include "host/video.h"

#include <cstdlib>
#include <cstring>

#include "host/arena.h"
#include "host/headless.h"
#include "host/speaker.h"
#include "host/terminal.h"

namespace host {
namespace {

// Carries out BIOS-style text services on a buffer of character and attribute cells and a cursor,
// all held in v. video_memory sets this up on first use: it places the buffer, blanks it and picks
// the default cursor shape, so the functions that touch cells or the shape call it first.
// video_teletype writes at the cursor and hands the scrolling at the last row to video_scroll_up,
// which clips its window to v.rows. Cell changes stay in the buffer until video_refresh shows
// them; the bell asks for that through speaker_beep.
struct VideoState {
    uint8_t* memory = nullptr;
    int rows = 25;
    int cursor_column = 0;
    int cursor_row = 0;
    uint8_t shape_start = 6;
    uint8_t shape_end = 7;
    int monochrome = -1;  // not yet decided
};
VideoState v;

void blank_cells(uint8_t* p, int cells, uint8_t attribute) {
    for (int i = 0; i < cells; ++i) {
        p[2 * i] = ' ';
        p[2 * i + 1] = attribute;
    }
}

bool env_is(const char* name, const char* value) {
    const char* s = std::getenv(name);
    return s && std::strcmp(s, value) == 0;
}

// The environment is asked before the headless test, so a headless dump can be monochrome too.
// TERM counts only for a real screen.
bool decide_monochrome() {
    const char* no_color = std::getenv("NO_COLOR");
    if (no_color && *no_color) return true;
    if (env_is("QRX_MONO", "1")) return true;
    if (screen_is_headless()) return false;
    return !terminal_has_colours();
}

// A window clipped to the screen; false when nothing is left.
bool clip_window(int& left, int& top, int& right, int& bottom) {
    // Columns -3 to 90 become 0 to 79. A window wholly outside, such as 85 to 90, becomes 85 to 79
    // and is refused.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right >= kScreenColumns) right = kScreenColumns - 1;
    if (bottom >= v.rows) bottom = v.rows - 1;
    return left <= right && top <= bottom;
}

}  // namespace

uint8_t* video_memory() {
    if (!v.memory) {
        v.memory = static_cast<uint8_t*>(place_in_data_segment(kVideoMemoryBytes));
        if (!v.memory) {
            // The arena always has room for this at start-up; a static buffer keeps the
            // program drawing if it ever has not.
            static uint8_t fallback[kVideoMemoryBytes];
            v.memory = fallback;
        }
        blank_cells(v.memory, kMaxScreenRows * kScreenColumns, 0x07);
        // Inside the first-use block, so a shape set later is not overwritten.
        if (video_is_monochrome()) {
            v.shape_start = 11;
            v.shape_end = 12;
        }
    }
    return v.memory;
}

FarAddress video_far_address() { return far_address_of(video_memory()); }

int video_rows() { return v.rows; }

bool video_set_rows(int rows) {
    if (rows != 25 && rows != 43 && rows != 50) return false;
    v.rows = rows;
    // Blanks all 50 rows whatever the count, so nothing old remains below the last row shown.
    blank_cells(video_memory(), kMaxScreenRows * kScreenColumns, 0x07);
    v.cursor_column = 0;
    v.cursor_row = 0;
    return true;
}

int video_fit_rows() {
    if (screen_is_headless()) return 50;
    int columns = 0, rows = 0;
    if (!terminal_size(columns, rows)) return 25;
    if (rows >= 50) return 50;
    if (rows >= 43) return 43;
    return 25;
}

bool video_is_monochrome() {
    // Decided once; later changes to the environment have no effect.
    if (v.monochrome < 0) v.monochrome = decide_monochrome() ? 1 : 0;
    return v.monochrome == 1;
}

uint8_t video_mode() { return video_is_monochrome() ? 7 : 3; }

uint16_t bios_equipment_word() {
    // Only the initial-video-mode bits are set; nothing reads the others.
    uint16_t video_bits = video_is_monochrome() ? 3 : 2;
    // Gives 0x30 for monochrome and 0x20 for colour.
    return uint16_t(video_bits << 4);
}

void video_set_cursor(int column, int row) {
    if (column < 0) column = 0;
    if (column >= kScreenColumns) column = kScreenColumns - 1;
    if (row < 0) row = 0;
    // The row is not held to the screen, because a row past the last one is how the cursor is
    // hidden. video_teletype pulls it back before writing.
    if (row > 0xFF) row = 0xFF;
    v.cursor_column = column;
    v.cursor_row = row;
}

void video_get_cursor(int& column, int& row) {
    column = v.cursor_column;
    row = v.cursor_row;
}

void video_set_cursor_shape(uint8_t start, uint8_t end) {
    video_memory();  // settles the adapter's default shape first
    v.shape_start = start;
    v.shape_end = end;
}

void video_get_cursor_shape(uint8_t& start, uint8_t& end) {
    video_memory();
    start = v.shape_start;
    end = v.shape_end;
}

bool video_cursor_visible() {
    video_memory();
    return (v.shape_start & 0x20) == 0 && v.cursor_row < v.rows;
}

void video_scroll_up(int lines, uint8_t attribute, int left, int top, int right, int bottom) {
    uint8_t* m = video_memory();
    if (!clip_window(left, top, right, bottom)) return;
    int height = bottom - top + 1;
    int width = right - left + 1;
    // With top 2, bottom 10 and 3 lines, rows 5 to 10 move to 2 to 7 and rows 8 to 10 are blanked.
    // When lines equals the height, the copy loop does not run and the whole window is blanked.
    // Copying starts at the top so that no row is overwritten before it is read.
    if (lines <= 0 || lines > height) lines = height;
    for (int r = top; r + lines <= bottom; ++r)
        std::memmove(m + r * kRowBytes + left * 2, m + (r + lines) * kRowBytes + left * 2,
                     size_t(width) * 2);
    for (int r = bottom - lines + 1; r <= bottom; ++r)
        blank_cells(m + r * kRowBytes + left * 2, width, attribute);
}

void video_scroll_down(int lines, uint8_t attribute, int left, int top, int right, int bottom) {
    uint8_t* m = video_memory();
    if (!clip_window(left, top, right, bottom)) return;
    int height = bottom - top + 1;
    int width = right - left + 1;
    if (lines <= 0 || lines > height) lines = height;
    // Starts at the bottom for the same reason in the other direction: with top 2, bottom 10 and 3
    // lines, row 7 goes to row 10 first.
    for (int r = bottom; r - lines >= top; --r)
        std::memmove(m + r * kRowBytes + left * 2, m + (r - lines) * kRowBytes + left * 2,
                     size_t(width) * 2);
    for (int r = top; r < top + lines; ++r)
        blank_cells(m + r * kRowBytes + left * 2, width, attribute);
}

void video_teletype(uint8_t ch) {
    uint8_t* m = video_memory();
    int& c = v.cursor_column;
    int& r = v.cursor_row;
    if (r >= v.rows) r = v.rows - 1;
    switch (ch) {
        case 0x07: speaker_beep(); return;
        case 0x08: if (c > 0) --c; return;
        case 0x0D: c = 0; return;
        case 0x0A: break;
        default:
            m[r * kRowBytes + c * 2] = ch;
            // A character in column 79 goes on to the line feed below, so the wrap happens at once
            // and not with the next character.
            if (++c < kScreenColumns) return;
            c = 0;
            break;
    }
    // Line feed: the next row, scrolling the whole screen with the attribute of the cell
    // at the cursor, as the BIOS does.
    if (r + 1 < v.rows) {
        ++r;
        return;
    }
    // After a wrap c is already 0, so the attribute comes from the first cell of the last row;
    // after a plain line feed it comes from the cursor's own column.
    uint8_t attribute = m[r * kRowBytes + c * 2 + 1];
    video_scroll_up(1, attribute, 0, 0, kScreenColumns - 1, v.rows - 1);
}

}  // namespace host
