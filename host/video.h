// The text adapter: 80 columns by 25, 43 or 50 rows of (code page 437 character, attribute)
// cells in this program's data segment, written as video memory is written; the cursor
// position and shape; the BIOS scroll and teletype services; the video mode and the
// adapter kind (monochrome where the terminal has no colours, NO_COLOR is set or
// QRX_MONO=1). Rows and columns here are 0-based, as the BIOS counts them.
#pragma once

#include <cstdint>

#include "host/far_address.h"

namespace host {

constexpr int kScreenColumns = 80;
constexpr int kMaxScreenRows = 50;
constexpr int kRowBytes = kScreenColumns * 2;
constexpr uint32_t kVideoMemoryBytes = uint32_t(kMaxScreenRows) * kRowBytes;

// Cell (column c, row r) is at byte r * 160 + c * 2: the character, then its attribute.
uint8_t* video_memory();
// Where video memory lies in the arena (segment and offset, for records that hold it).
FarAddress video_far_address();

// The rows the screen shows now: 25, 43 or 50.
int video_rows();
// Switches to 25, 43 or 50 rows, as a mode set does: the screen is cleared (blanks in
// attribute 7) and the cursor goes home. Other counts are refused (false).
bool video_set_rows(int rows);
// The most rows (50, 43 or 25) that the terminal shows; 50 without a terminal.
int video_fit_rows();

// Video mode: 3 (80-column colour text) or 7 (monochrome text).
uint8_t video_mode();
bool video_is_monochrome();
// The BIOS equipment word: bits 4-5 are the initial video mode, 3 for a monochrome
// adapter, 2 for 80-column colour.
uint16_t bios_equipment_word();

// The cursor of page 0; a row at or below the last screen row hides it.
void video_set_cursor(int column, int row);
void video_get_cursor(int& column, int& row);
// Cursor shape as scan lines; bit 5 of the start line hides the cursor.
void video_set_cursor_shape(uint8_t start, uint8_t end);
void video_get_cursor_shape(uint8_t& start, uint8_t& end);
bool video_cursor_visible();

// BIOS scroll of the window (left, top)-(right, bottom), inclusive: up or down by `lines`,
// the freed rows blank in `attribute`; 0 lines (or as many as the window has) clears it.
void video_scroll_up(int lines, uint8_t attribute, int left, int top, int right, int bottom);
void video_scroll_down(int lines, uint8_t attribute, int left, int top, int right, int bottom);

// BIOS teletype output at the cursor: bell, backspace, carriage return and line feed act;
// other characters are written (the cell keeps its attribute) and the cursor advances,
// wrapping and scrolling the screen up at the bottom.
void video_teletype(uint8_t ch);

// Shows the changed cells on the terminal; rate-limited unless forced. Nothing happens
// on a headless screen (it is dumped when a key is awaited).
void video_refresh(bool force = false);

}  // namespace host
