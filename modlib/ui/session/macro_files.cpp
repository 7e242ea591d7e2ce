// Macro files: the bytes on unit 9, the recording file, saving under Alt-Fn with the
// backup, opening a macro to play, and the macro list.
#include "modlib/ui/session/macro_files.h"

#include <cstdio>
#include <cstring>

#include "modlib/core/dos/read_ahead.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace modlib {
namespace {

constexpr char kOverwrite[] = " OVERWRITE? (y/n) ";
constexpr char kNotSaved[] = " Macro NOT saved ";
constexpr char kMacroTitle[] = " MACROS ";
constexpr char kNotDefined[] = " not defined ";
constexpr char kMore[] = " More ";
constexpr char kPressAnyKey[] = "press any key";
constexpr uint8_t kBlock = 0xDB;

constexpr int kFirstLineBytes = 63;
constexpr int kLineBytes = 76;
constexpr int kListTop = 2;     // first row of the list inside the box
constexpr int kListEnd = 23;    // the row at which the list goes on from the top

// The frame of the list (rows 1 to 24) with its title; inside blank.
void draw_list_box() {
    clear_rect(1, 1, 80, 24);
    set_colour_frame();
    draw_frame(1, 1, 80, 24, 1);
    set_colour_bar();
    write_text_at(1, 37, int(sizeof kMacroTitle - 1), kMacroTitle);
    set_colour_normal();
}

int16_t macro_handle() { return unit_table().handle[kMacroUnit - 1]; }

// The recording committed to the disk and closed (a no-op once it is): false when either
// failed (its last keys may not be on the disk).
bool close_recording() {
    dos_error_word() = 0;
    if (macro_handle() >= 0) dos_commit(macro_handle());
    const bool committed = dos_error_word() == 0;
    return close_unit(kMacroUnit) <= 0 && committed;
}

void name40(const char* name, char field[40]) {
    std::memset(field, ' ', 40);
    std::memcpy(field, name, std::strlen(name));
}

bool file_exists(const char* name) {
    int16_t h = dos_open(name);
    dos_error_word() = 0;
    if (h < 0) return false;
    dos_close(h);
    dos_error_word() = 0;
    return true;
}

// Renames; true when it worked. The error word is cleared either way.
bool rename_file(const char* from, const char* to) {
    dos_error_word() = 0;
    dos_rename(from, to);
    bool ok = dos_error_word() == 0;
    dos_error_word() = 0;
    return ok;
}

void delete_file(const char* name) {
    dos_delete(name);
    dos_error_word() = 0;
}

void message_with_wait(const char* text) {
    show_message_wait_key_line(int(std::strlen(text)), text, 0);
}

// The macro list, line by line inside the box.
class MacroListWriter {
public:
    void next_line() {
        if (++row_ >= kListEnd) {
            set_colour_bar();
            write_text_at(screen_rows(), 1, int(sizeof kMore - 1), kMore);
            set_colour_normal();
            read_keyboard();
            clear_cells(screen_rows(), 1, int(sizeof kMore - 1));
            draw_list_box();
            row_ = kListTop;
        }
    }
    int row() const { return row_; }

private:
    int row_ = kListTop - 1;
};

void write_bytes_at(int row, int column, const uint8_t* bytes, int n) {
    set_text_position(row, column);
    for (int i = 0; i < n; ++i) write_char(bytes[i]);
}

void list_one_macro(MacroListWriter& list, int n) {
    const uint8_t* frame = frame_style(1);
    list.next_line();
    set_colour_frame();
    draw_horizontal_line(frame[kFrameLeftTee], frame[kFrameHorizontal], frame[kFrameRightTee],
                         list.row(), 1, 80);
    list.next_line();
    char label[12];
    std::snprintf(label, sizeof label, "<Alt> F%-2d", n);
    set_colour_highlight();
    write_text_at(list.row(), 3, 9, label);
    set_colour_normal();

    char name[16];
    macro_file_name(n, ".mac", name);
    int16_t h = dos_open(name);
    dos_error_word() = 0;
    if (h < 0) {
        set_text_position(list.row(), 14);
        write_char(kBlock);
        write_text(int(sizeof kNotDefined - 1), kNotDefined);
        write_char(kBlock);
        return;
    }
    uint8_t bytes[kLineBytes];
    int32_t position = 0;
    int column = 14, room = kFirstLineBytes;
    for (;;) {
        uint16_t got = dos_read_at_pointer(h, position, bytes, uint16_t(room));
        dos_error_word() = 0;
        if (got == 0) break;
        write_bytes_at(list.row(), column, bytes, got);
        position += got;
        if (got < room) break;
        // Only a byte still to come starts another line.
        uint8_t probe;
        if (dos_read_at_pointer(h, position, &probe, 1) != 1) break;
        list.next_line();
        column = 3;
        room = kLineBytes;
    }
    dos_error_word() = 0;
    dos_close(h);
    dos_error_word() = 0;
}

}  // namespace

void macro_number_digits(int n, char digits[2]) {
    digits[0] = char('0' + (n / 10) % 10);
    digits[1] = char('0' + n % 10);
}

void macro_file_name(int n, const char* extension, char name[16]) {
    char digits[2];
    macro_number_digits(n, digits);
    std::snprintf(name, 16, "qrxAlt%c%c%.4s", digits[0], digits[1], extension);
}

int append_macro_key(uint8_t key) {
    const auto& t = unit_table();
    int16_t h = macro_handle();
    if (h < 0) return 1;
    uint16_t n = dos_write_at_pointer(h, t.position[kMacroUnit - 1], &key, 1);
    bool failed = n != 1 || dos_error_word() != 0;
    dos_error_word() = 0;
    return failed ? 1 : 0;
}

int read_macro_key(uint8_t& key) {
    auto& t = unit_table();
    int16_t h = macro_handle();
    if (h < 0) return 1;
    // Through the unit's read-ahead: a long macro is not a read per key.
    uint32_t n = read_through(kMacroUnit, h, t.position[kMacroUnit - 1], &key, 1);
    bool failed = n != 1 || dos_error_word() != 0;
    dos_error_word() = 0;
    if (failed) return 1;
    ++t.position[kMacroUnit - 1];
    return 0;
}

int open_recording_file() {
    auto& m = macro_state();
    name40(kRecordingFileName, m.file_name);
    // A new file: an old, longer recording must not leave its tail in the new macro.
    int failed = create_unit(kMacroUnit, m.file_name);
    dos_error_word() = 0;
    return failed;
}

void discard_recording_file() {
    close_unit(kMacroUnit);
    delete_file(kRecordingFileName);
}

SaveResult save_recording_as(int n) {
    char name[16], backup[16];
    macro_file_name(n, ".mac", name);
    macro_file_name(n, ".~ac", backup);
    const bool replacing = file_exists(name);
    if (replacing) {
        if (!ask_yes_no_line(int(sizeof kOverwrite - 1), kOverwrite, 0)) return SaveResult::kKept;
        delete_file(backup);
        if (!rename_file(name, backup)) {
            message_with_wait(kNotSaved);
            return SaveResult::kFailed;
        }
    }
    // A recording whose commit or close failed may have lost its last keys: it is no macro.
    // It is dropped and the old macro gets its name back.
    if (!close_recording()) {
        discard_recording_file();
        if (replacing) rename_file(backup, name);
        message_with_wait(kNotSaved);
        return SaveResult::kLost;
    }
    if (!rename_file(kRecordingFileName, name)) return SaveResult::kFailed;
    char text[24];
    char digits[2];
    macro_number_digits(n, digits);
    std::snprintf(text, sizeof text, " Macro AltF%c%c saved ", digits[0], digits[1]);
    message_with_wait(text);
    return SaveResult::kSaved;
}

int open_macro_for_playing(int n) {
    auto& m = macro_state();
    char name[16];
    macro_file_name(n, ".mac", name);
    char field[40];
    name40(name, field);
    if (open_unit(kMacroUnit, field) != 0) {
        dos_error_word() = 0;
        char text[40];
        std::snprintf(text, sizeof text, " Macro %s not found ", name);
        message_with_wait(text);
        return 1;
    }
    std::memcpy(m.file_name, field, 40);
    macro_number_digits(n, m.macro_number);
    return 0;
}

void show_macro_list() {
    push_whole_screen();
    clear_rect(1, 1, 80, screen_rows());
    draw_list_box();
    MacroListWriter list;
    for (int n = 1; n <= 10; ++n) list_one_macro(list, n);
    set_colour_bar();
    write_text_at(screen_rows(), 1, int(sizeof kPressAnyKey - 1), kPressAnyKey);
    set_colour_normal();
    read_keyboard();
    pop_window();
}

}  // namespace modlib
