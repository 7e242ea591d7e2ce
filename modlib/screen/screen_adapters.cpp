// The screen routines behind the lower layers' hooks.
#include "modlib/screen/screen_adapters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/video.h"
#include "modlib/data/value_labels.h"
#include "modlib/dos/file_names.h"
#include "modlib/output/output_device.h"
#include "modlib/output/title_screens.h"
#include "modlib/screen/entry_fields.h"
#include "modlib/screen/file_dialogs.h"
#include "modlib/screen/frames.h"
#include "modlib/screen/key_reader.h"
#include "modlib/screen/key_source.h"
#include "modlib/screen/message_line.h"
#include "modlib/screen/text_screen.h"
#include "modlib/screen/view_file.h"
#include "modlib/screen/window_stack.h"
#include "modlib/session/session_block.h"

namespace modlib {
namespace {

// Turns the screen layer's own routines into the argument orders, result codes and text forms that
// other layers' hooks expect. Most functions only reorder arguments or map results. The prompts
// and the sheet editor also work on a local buffer and copy it to the caller after a successful
// answer, so a cancelled entry leaves the caller's text alone. install_screen_services hands these
// functions out.
constexpr char kCgiPrompt[] = " Enter path to CGI.CFG: ";
constexpr char kSystemError[] = " QRX: system error no ";
constexpr char kPressAnyKey[] = "press any key";
constexpr char kInterrupt[] = " INTERRUPT the program and return to QRX main menu? (Y/N)";
constexpr int kCgiPathLength = 40;

template <size_t N>
constexpr int text_length(const char (&)[N]) { return int(N - 1); }

}  // namespace

// A null text is shown as an empty one of length 0, so the wait for a key still happens.
void show_message_wait_text(const char* text) {
    show_message_wait_key(text ? int(std::strlen(text)) : 0, text ? text : "");
}

void save_whole_screen() { push_whole_screen(); }

// Takes back whatever is on top of the stack, so each window pushed after save_whole_screen must
// be popped before this call.
void restore_whole_screen() { pop_window(); }

void show_window_with_text(int row, int column, int width, int height, int colour, int frame,
                           int text_row, int text_column, const char* text) {
    draw_window(row, column, width, height, frame);
    set_colour(colour);
    // With a null text the window is still drawn, just left empty.
    if (text) write_text_at(text_row, text_column, int(std::strlen(text)), text);
    set_colour_normal();
}

int ask_cgi_path_box(char* text41) {
    char field[kCgiPathLength];
    std::memset(field, ' ', sizeof field);
    int16_t cursor = 1;
    if (edit_text_in_box(23, 5, cursor, kCgiPrompt, text_length(kCgiPrompt), field,
                         kCgiPathLength) != 0)
        return -1;
    // Blanks and NULs are trimmed from both ends, leaving the range first up to but not including
    // last. Two blanks, "ABCD" and 34 blanks give first 2 and last 6, so four characters are
    // copied.
    int first = 0, last = kCgiPathLength;
    while (first < last && (field[first] == ' ' || field[first] == '\0')) ++first;
    while (last > first && (field[last - 1] == ' ' || field[last - 1] == '\0')) --last;
    // In an all-blank field first runs up to 40 and meets last; text41 is not written then.
    if (first == last) return -1;
    std::memcpy(text41, field + first, size_t(last - first));
    // A full field puts the NUL at index 40, which is why the caller's buffer needs 41 bytes.
    text41[last - first] = '\0';
    return 0;
}

int keys_playing_back_now() { return macro_state().playing ? 1 : 0; }

// The hook passes row first, while set_hardware_cursor takes the column first.
void set_cursor_at(int row, int column) { set_hardware_cursor(column, row); }

void show_system_error_screen(int number) {
    draw_window(1, 1, 30, 4, 1);
    write_text_at(2, 3, text_length(kSystemError), kSystemError);
    char digits[8];
    // The limits keep the number within the five characters written below: 7 becomes four blanks
    // and "7", and 120000 is shown as 99999.
    std::snprintf(digits, sizeof digits, "%5d", std::clamp(number, -9999, 99999));
    write_text(5, digits);
    beep_times(1);
    write_text_at(3, 3, text_length(kPressAnyKey), kPressAnyKey);
    uint16_t word = 0;
    // read_key_code also takes the scan code of an extended key, so no second byte is left for the
    // next reader.
    read_key_code(word);
    set_colour_normal();
}

void clear_whole_screen() {
    fill_rect(1, 1, host::kScreenColumns, host::video_rows(), 0x07);
    set_hardware_cursor(1, 1);
}

// The key reader asks this while it reads a key, so the answer comes from the keyboard.
int ask_interrupt_question_line() {
    return ask_yes_no_line(text_length(kInterrupt), kInterrupt, 0);
}

int enter_device_output_file(char* name40, char* /*job_header79*/, const char* prompt,
                             int prompt_length) {
    char name[kFileNameLength + 1];
    if (enter_output_file(name, ' ', prompt, prompt_length, kDiskOutputUnit) != 0) return 1;
    // Exactly kFileNameLength characters are copied without the NUL; after a failed entry name40
    // keeps its old content.
    std::memcpy(name40, name, kFileNameLength);
    return 0;
}

int ask_session_job_header() {
    auto& b = session_block();
    return edit_file_header(screen_rows() - 4, b.job_header, b.job_header, nullptr);
}

int view_file_saving_screen(const char* name41) {
    save_whole_screen();
    set_attribute(0x07);
    int result = view_file(name41);
    set_colour_normal();
    // Keys still waiting from the viewer are dropped before the caller's screen returns, so they
    // cannot act on it.
    flush_input();
    restore_whole_screen();
    return result;
}

int edit_sheet_text(int row, int column, char* text, int capacity) {
    // A missing text or a capacity below 1 is answered as Esc, so the caller sees a cancelled
    // edit.
    if (!text || capacity < 1) return 27;
    // The text and the field's end marker after it.
    std::vector<char> field(text, text + capacity);
    field.push_back(kFieldMarker);
    const int size = capacity + 1;
    int16_t cursor = 1, end = 1;
    for (int i = capacity; i > 0; --i)
        if (field[size_t(i - 1)] != ' ' && field[size_t(i - 1)] != '\0') {
            // The end position is 1-based and one past the last used character: "AB" in a field of
            // four gives 3, and an empty field keeps 1.
            end = int16_t(i + 1);
            break;
        }
    int first = -1, exit_key = 0;
    do {
        // The size given to the editor includes the marker's cell, so the marker is renewed before
        // each round.
        field[size_t(capacity)] = kFieldMarker;
        edit_text_field(first, exit_key, row, column, field.data(), size, size, cursor, end);
        // Any exit key other than Enter or Esc reopens the field, with cursor and end kept from
        // the round before.
        first = 1;
    } while (exit_key != 13 && exit_key != 27);
    if (exit_key == 13) std::memcpy(text, field.data(), size_t(capacity));
    return exit_key;
}

int lookup_label_for_field(int variable, const char label[8], float& value) {
    char wanted[kLabelLength];
    std::memcpy(wanted, label, sizeof wanted);
    float found = 0;
    if (lookup_value_label(found, wanted, variable, 1) != 0) return 0;
    // The caller's value changes only on a hit; the lookup's 0 for success becomes the hook's 1
    // for found.
    value = found;
    return 1;
}

}  // namespace modlib
