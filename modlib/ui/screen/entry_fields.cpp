// The line editor, its redraw and cursor shapes, the text prompt and the text box.
#include "modlib/ui/screen/entry_fields.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/key_words.h"
#include "host/video.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace modlib {
namespace {

constexpr char kGlobalPattern[] = "*.qrx";

// One past the last non-blank character among positions 1 to c - 1.
int text_end(const char* text, int capacity) {
    int end = 1;
    for (int p = 1; p <= capacity - 1; ++p)
        if (text[p - 1] != ' ') end = p + 1;
    return end;
}

void blank_text(char* text, int capacity) {
    if (capacity > 1) std::memset(text, ' ', size_t(capacity - 1));
}

// Removes the character at position p (1-based); a blank comes in at c - 1.
void remove_at(char* text, int capacity, int p) {
    for (int q = p; q <= capacity - 2; ++q) text[q - 1] = text[q];
    if (capacity >= 2) text[capacity - 2] = ' ';
}

// A file-name field starts from the global name: an empty field gets the name and "*.qrx",
// a field that starts with "*" gets the name in front of its first five characters.
void apply_global_name(char* text, int capacity) {
    int end = text_end(text, capacity);
    if (end != 1 && text[0] != '*') return;
    const char* global = global_file_name();
    int g = kGlobalNameLength;
    while (g > 0 && global[g - 1] == ' ') --g;
    char tail[5];
    int tail_length = 0;
    if (end == 1) {
        std::memcpy(tail, kGlobalPattern, 5);
        tail_length = 5;
    } else {
        tail_length = std::min(5, end - 1);
        std::memcpy(tail, text, size_t(tail_length));
    }
    blank_text(text, capacity);
    int room = capacity - 1;
    int n = std::min(g, room);
    std::memcpy(text, global, size_t(n));
    int m = std::min(tail_length, room - n);
    if (m > 0) std::memcpy(text + n, tail, size_t(m));
}

bool has_wildcard(const char* text, int end) {
    for (int p = 1; p < end; ++p)
        if (text[p - 1] == '*' || text[p - 1] == '?') return true;
    return false;
}

bool insertable(uint8_t c) {
    return (c >= 1 && c <= 6) || (c >= 14 && c <= 25) || c >= 32;
}

}  // namespace

EntryFieldState& entry_field_state() {
    static EntryFieldState state;
    return state;
}

void redraw_text_field(const char* text, int capacity, int width, int from, int end_position,
                       int row, int column) {
    if (!text || capacity < 1 || width < 1) return;
    // The lines that the characters need; a marker that would stand alone on a further
    // line takes the last cell of the last line instead.
    int lines = std::max((capacity - 1 + width - 1) / width, 1);
    int marker = std::min(capacity, lines * width);
    int lo = std::max(from - 1, 1);
    int hi = std::min(end_position + 1, capacity - 1);
    set_colour_field();
    for (int line = 0; line < lines; ++line) {
        int a = std::max(lo, line * width + 1);
        int b = std::min(hi, (line + 1) * width);
        if (a > b) continue;
        int col = column + (a - 1) % width;
        int n = std::min(b - a + 1, 81 - col);
        if (n > 0) write_text_at(row + line, col, n, text + a - 1);
    }
    int marker_column = column + (marker - 1) % width;
    if (marker_column <= 80) {
        set_colour_frame();
        write_char_at(row + (marker - 1) / width, marker_column, uint8_t(text[capacity - 1]));
    }
    set_colour_normal();
}

void set_cursor_kind(int kind) {
    bool monochrome = ((host::bios_equipment_word() >> 4) & 3) == 3;
    bool tall = screen_rows() > 25;
    int start = 0, end = 0;
    if (monochrome) {
        start = kind == 2 ? 9 : 12;
        end = 13;
    } else if (tall) {
        start = kind == 2 ? 1 : 4;
        end = kind == 2 ? 5 : 4;
    } else {
        start = kind == 2 ? 3 : 6;
        end = 7;
    }
    set_cursor_shape(start, end);
}

void cursor_normal() { set_cursor_kind(1); }
void cursor_overwrite() { set_cursor_kind(2); }
void cursor_for_mode(uint8_t insert_mode) {
    if (insert_mode != 0) cursor_normal();
    else cursor_overwrite();
}

namespace {

// One edit of a field: the text, its end and the cursor, and what each key does to them.
// A key that ends the edit gives its exit code; kGoOn keeps the edit going.
class LineEdit {
public:
    static constexpr int kGoOn = -1;

    LineEdit(int row, int column, char* text, int capacity, int width, int cursor,
             bool clear_on_first)
        : row_(row), column_(column), text_(text), capacity_(capacity), width_(width),
          pos_(cursor), clear_on_first_(clear_on_first), kept_(text, text + capacity) {
        start();
    }

    void redraw_all() { redraw_text_field(text_, capacity_, width_, 1, capacity_ - 1, row_, column_); }
    void place_cursor() const {
        set_hardware_cursor(column_ + (pos_ - 1) % width_, row_ + (pos_ - 1) / width_);
    }
    int end() const { return end_; }
    int position() const { return pos_; }

    int extended_key(uint8_t scan) {
        session_key_word() = scan;
        clear_on_first_ = false;
        switch (scan) {
            case 0:
                // The key reader may have put a variable number into the text.
                refind_end();
                redraw_all();
                return 13;
            case host::kScanIns: {
                auto& state = entry_field_state();
                state.insert_mode = state.insert_mode ? 0 : 1;
                cursor_for_mode(state.insert_mode);
                return kExitIns;
            }
            case host::kScanUp:
            case host::kScanDown: return 13;
            case host::kScanHome: pos_ = 1; return kGoOn;
            case host::kScanEnd: pos_ = end_; return kGoOn;
            case host::kScanLeft: if (pos_ > 1) --pos_; return kGoOn;
            case host::kScanRight: if (pos_ < end_) ++pos_; return kGoOn;
            case host::kScanDel:
                if (pos_ < end_) {
                    remove_at(text_, capacity_, pos_);
                    --end_;
                    redraw_from(pos_);
                }
                return kGoOn;
            default: return 256 * scan;
        }
    }

    int character_key(uint8_t c) {
        session_key_word() = c;
        if (c == 8) return backspace();
        if (c == 127) return erase_all();
        if (c == 27) return restore();
        if (insertable(c)) return insert(c);
        if (c == 10) return kExitCtrlEnter;
        if (c == 13 && entry_field_state().global_name_link > 0 && has_wildcard(text_, end_))
            return expand_name();
        return c;
    }

private:
    void start() {
        if (entry_field_state().global_name_link > 0) apply_global_name(text_, capacity_);
        refind_end();
    }
    void refind_end() {
        end_ = text_end(text_, capacity_);
        pos_ = std::max(std::min(pos_, end_), 1);
    }
    void redraw_from(int from) { redraw_text_field(text_, capacity_, width_, from, end_, row_, column_); }

    int backspace() {
        clear_on_first_ = false;
        if (pos_ > 1) {
            remove_at(text_, capacity_, pos_ - 1);
            --end_;
            --pos_;
            redraw_from(pos_);
        }
        return kGoOn;
    }
    // Ctrl-Backspace: the field starts again (from the global name in a file-name field).
    int erase_all() {
        clear_on_first_ = false;
        blank_text(text_, capacity_);
        pos_ = 1;
        start();
        redraw_all();
        return kGoOn;
    }
    // Esc: the text as it was.
    int restore() {
        std::memcpy(text_, kept_.data(), size_t(capacity_));
        end_ = text_end(text_, capacity_);
        pos_ = 1;
        redraw_all();
        return 27;
    }
    int insert(uint8_t c) {
        if (clear_on_first_ && c > 31) {
            blank_text(text_, capacity_);
            end_ = 1;
            pos_ = 1;
            redraw_all();
        }
        clear_on_first_ = false;
        if (pos_ >= capacity_) return kGoOn;
        if (entry_field_state().insert_mode) {
            for (int p = std::min(end_, capacity_ - 1); p > pos_; --p) text_[p - 1] = text_[p - 2];
            end_ = std::min(end_ + 1, capacity_);
        } else if (pos_ == end_) {
            // Overwriting inside the text leaves its end where it is.
            end_ = std::min(end_ + 1, capacity_);
        }
        text_[pos_ - 1] = char(c);
        ++pos_;
        redraw_from(pos_);
        return kGoOn;
    }
    // Enter on a pattern in a file-name field: the F1 list; a chosen file ends the edit.
    int expand_name() {
        const int outcome = expand_global_file_name();
        macro_state().read_new_key = 1;
        refind_end();
        redraw_all();
        return outcome == kExpandLoaded ? 13 : kGoOn;
    }

    int row_, column_;
    char* text_;
    int capacity_, width_;
    int end_ = 1;
    int pos_;
    bool clear_on_first_;
    std::vector<char> kept_;
};

}  // namespace

int edit_text_field(int& first_key, int& exit_key, int row, int column, char* text,
                    int capacity, int width, int16_t& cursor, int16_t& end_position) {
    auto& state = entry_field_state();
    if (!text || capacity < 1) {
        exit_key = 13;
        return exit_key;
    }
    if (width < 1) width = capacity;
    cursor_for_mode(state.insert_mode);
    // A field's first edit shows its text as a proposal: the first character typed replaces
    // it, wherever the cursor stands; a cursor key, Backspace or Del first keeps it for
    // editing. Called again for the same text after a key that stays in the field (Ins, a
    // function key), the edit goes on as it was.
    static const char* last_text = nullptr;
    static int last_exit = 0;
    const bool goes_on = text == last_text && last_exit != 13 && last_exit != 27;
    const bool clear_on_first = first_key < 0 && !goes_on;
    first_key = std::max(first_key, 0);
    // The field is published while it is edited, and only then: the key reader must never
    // write into a text whose field has ended.
    char* const outer_text = state.field_text;
    const int16_t outer_capacity = state.field_capacity;
    state.field_text = text;
    state.field_capacity = int16_t(capacity);

    LineEdit edit(row, column, text, capacity, width, cursor, clear_on_first);
    if (first_key == 0) edit.redraw_all();
    int result = LineEdit::kGoOn;
    while (result == LineEdit::kGoOn) {
        edit.place_cursor();
        const uint8_t c = screen_get_key();
        if (c == kFakeKey) continue;
        result = c == 0 ? edit.extended_key(screen_get_key()) : edit.character_key(c);
    }
    state.field_text = outer_text;
    state.field_capacity = outer_capacity;
    last_text = text;
    last_exit = result;
    set_hardware_cursor(1, screen_rows() + 1);
    const int end = std::max(edit.end(), 1);
    end_position = int16_t(end);
    cursor = int16_t(std::max(std::min(edit.position(), end), 1));
    exit_key = result;
    return result;
}

int prompt_text_entry(const TextPrompt& p, char* text, int16_t& cursor,
                      int16_t& end_position) {
    const int row = p.row, field_column = p.field_column, width = p.width, capacity = p.capacity;
    const int label_column = p.label_column, label_length = p.label_length;
    const int hint_row = p.hint_row, hint_column = p.hint_column, hint_length = p.hint_length;
    if (!text || capacity < 1) return 1;
    end_position = int16_t(std::max(std::min(int(end_position), capacity), 1));
    cursor = int16_t(std::max(std::min(cursor, end_position), int16_t(1)));
    if (hint_length > 0) write_text_at(hint_row, hint_column, hint_length, p.hint);
    show_edit_keys_hint(p.legend_row, p.legend_column);
    int column = field_column;
    if (label_length > 0) {
        write_text_at(row, label_column, label_length, p.label);
        write_text(2, ": ");
        column = label_column + label_length + 2;
    }
    for (int k = end_position; k <= capacity; ++k) text[k - 1] = ' ';
    int exit_key = 0;
    do {
        text[capacity - 1] = kFieldMarker;
        int first = -1;
        edit_text_field(first, exit_key, row, column, text, capacity, width, cursor, end_position);
        text[capacity - 1] = ' ';
    } while (exit_key != 13 && exit_key != 27);
    if (hint_length > 0) clear_cells(hint_row, hint_column, hint_length);
    clear_cells(p.legend_row, p.legend_column, 40);
    int from = label_length > 0 ? label_column : field_column;
    int cells = std::min(label_length + 2 + width, 81 - from);
    if (cells > 0) clear_cells(row, from, cells);
    entry_field_state().global_name_link = 0;
    return exit_key == 27 ? 1 : 0;
}

int edit_text_in_box(int row, int column, int16_t& cursor, const char* title,
                     int title_length, char* text, int text_length) {
    // Up to 150 characters are edited (two lines of 76); the rest of a longer text stays.
    int n = std::min(text_length, 150);
    if (!text || n < 1) return 1;
    int width = n <= 75 ? n + 1 : n / 2 + 1;
    int lines = (n + 1 + width - 1) / width;
    open_box(row, column, width + 4, lines + 2, 2);
    set_colour_bar();
    write_text_at(row, column + 1, std::max(std::min(title_length, width + 2), 0), title);
    set_colour_normal();
    std::vector<char> scratch(text, text + n);
    scratch.push_back(' ');
    int16_t end = int16_t(text_end(scratch.data(), n + 1));
    int exit_key = 0;
    do {
        scratch[size_t(n)] = kFieldMarker;
        int first = -1;
        edit_text_field(first, exit_key, row + 1, column + 2, scratch.data(), n + 1, width,
                        cursor, end);
        scratch[size_t(n)] = ' ';
        if (exit_key == 27 || text_end(scratch.data(), n + 1) == 1) {
            pop_window();
            return 1;
        }
    } while (exit_key != 13);
    std::memcpy(text, scratch.data(), size_t(n));
    pop_window();
    return 0;
}

}  // namespace modlib
