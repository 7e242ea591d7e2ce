// Entry fields: the line editor behind every typed value, its redraw and cursor shapes, the
// labelled text prompt and the framed text box; the state that tells the key reader which
// field is being edited (so that it can serve F1 and F10 for it).
#pragma once

#include <cstdint>

#include "host/key_words.h"

namespace modlib {

// One per program.
struct EntryFieldState {
    // The text of the field being edited and its capacity; set by edit_text_field on entry.
    // The key reader writes a chosen file name or variable number into it, never past the
    // capacity.
    char* field_text = nullptr;
    int16_t field_capacity = 0;
    // Above 0 while the field is a file-name field that accepts a global file name; set by
    // the file-name dialogs, cleared by prompt_text_entry when it ends.
    int32_t global_name_link = 0;
    // Above 0 while the field asks for a variable number (F10 offers the variable list).
    int32_t variable_field = 0;
    uint8_t hint_line = 129;   // 0 while a field's hint occupies the message line
    uint8_t insert_mode = 1;   // 1 insert, 0 overwrite; kept from field to field
};

EntryFieldState& entry_field_state();

// The end marker that callers put at a field's last position while it is edited.
constexpr char kFieldMarker = 0x11;
// The key the reader leaves after serving F1 or F10 itself; the editor ignores it.
constexpr uint8_t kFakeKey = 0xFF;

// Exit keys besides characters: 256 * scan code.
constexpr int kExitIns = host::kKeyIns;
constexpr int kExitCtrlEnter = 256 * 10;

// One field of capacity c (the last position holds the marker, so c - 1 characters) shown
// in lines of width w from (row, column). first_key: -1 the field's first edit, drawn first:
// its text is a proposal that the first character typed replaces, wherever the cursor
// stands, while a cursor key, Backspace or Del first keeps it for editing (a call for the
// same text right after an exit key that stays in the field, such as Ins or a function key,
// goes on with the edit instead); 0 the edit goes on, the field drawn first; above 0 it goes
// on undrawn. Cursor and end position
// are 1-based (end: one past the text). The result (also in exit_key): 13 Enter (also Up,
// Down and a file loaded from the F1 list), 27 Esc (text restored), another control
// character, or 256 * scan code for an extended key that ends the edit (Ins toggles the
// insert mode and ends with 256 * host::kScanIns).
int edit_text_field(int& first_key, int& exit_key, int row, int column, char* text,
                    int capacity, int width, int16_t& cursor, int16_t& end_position);

// Redraws positions from one before `from` up to one past the end, then the marker cell.
void redraw_text_field(const char* text, int capacity, int width, int from, int end_position,
                       int row, int column);

void cursor_normal();
void cursor_overwrite();
// 1 normal (insert mode), 2 block (overwrite mode), by the adapter and the screen rows.
void set_cursor_kind(int kind);
void cursor_for_mode(uint8_t insert_mode);

// A labelled text entry as its dialog places it: the field's row, the column it starts at
// without a label, its visible width and capacity; the label and ": " before it (none for a
// length of 0); the hint and the legend of the editing keys.
struct TextPrompt {
    int row = 0;
    int field_column = 0;
    int width = 0;
    int capacity = 0;
    int label_column = 0;
    const char* label = nullptr;
    int label_length = 0;
    int hint_row = 0;
    int hint_column = 0;
    const char* hint = nullptr;
    int hint_length = 0;
    int legend_row = 0;
    int legend_column = 0;
};

// The hint, the legend, the label, then the field until Enter (0) or Esc (1); other exit
// keys keep the edit going.
int prompt_text_entry(const TextPrompt& prompt, char* text, int16_t& cursor,
                      int16_t& end_position);

// A boxed editor for a text of n characters, titled on its top frame line: one line for n
// up to 76, else two. 0 Enter (text taken over), 1 Esc or an empty text (text unchanged).
int edit_text_in_box(int row, int column, int16_t& cursor, const char* title,
                     int title_length, char* text, int text_length);

}  // namespace modlib
