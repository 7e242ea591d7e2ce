// The global name, the invalid-name message, the output-file dialog and the F1 file list.
#include "modlib/ui/screen/file_dialogs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/arena.h"
#include "host/dos_files.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/memory_pool.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/user_port.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/pick_lists.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/view_file.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/dialogs/title_screens.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/session_files.h"

namespace modlib {
namespace {

constexpr char kInvalidName[] = " invalid file name:  ";           // 21 characters
constexpr char kOverwrite[] = " OVERWRITE? (Y/N) ";                 // 18
constexpr char kViewerMissing[] = " QRX: VIEWER cannot be loaded";   // 29
constexpr char kWrongDisk[] = " Wrong disk specification or invalid path  ";
constexpr char kNoFiles[] = " No specified files or invalid path  ";
constexpr char kNoTypableNames[] = " The matching files have no names that can be typed here ";
constexpr char kNameTooLong[] = " Directory and name do not fit the field ";
constexpr char kWaitText[] = "reading directory ...  ";             // 23
constexpr char kHintReview[] = " <space>-review/edit ";
constexpr char kHintLoad[] = " <cr>-load ";
constexpr int kListColumn = 36;  // where the list's own notes start on its last row

template <size_t N>
constexpr int text_length(const char (&)[N]) { return int(N - 1); }

void set_interactive(uint8_t value) {
    interactive_flag() = value;
}

// A text of up to `length` characters without the blanks and NULs at its end.
std::string trimmed_text(const char* text, int length) {
    int n = trimmed_length(text, length) - 1;
    return std::string(text, size_t(std::max(n, 0)));
}

// The search pattern: one with "*" or "?" as it is; otherwise the name part becomes "*" and
// the extension of the typed name (up to four characters with its dot), or "*.*".
std::string search_pattern(const std::string& text) {
    if (text.find_first_of("*?") != std::string::npos) return text;
    size_t cut = text.find_last_of("/:\\");
    std::string directory = cut == std::string::npos ? "" : text.substr(0, cut + 1);
    std::string rest = text.substr(directory.size());
    size_t dot = rest.rfind('.');
    return directory + (dot == std::string::npos ? "*.*" : "*" + rest.substr(dot, 4));
}

// Fills the list: the number of entries, -1 for a drive letter that is not A to Z. Names
// that do not fit an entry or that a name field refuses are counted in `left_out`; `more` tells that the list was full.
int list_matching_files(const std::string& pattern, uint8_t* list, int& left_out, bool& more) {
    left_out = 0;
    more = false;
    if (pattern.size() >= 2 && pattern[1] == ':') {
        char drive = upper_char(pattern[0]);
        if (drive < 'A' || drive > 'Z') return -1;
    }
    host::FindData found;
    int rc = host::dos_find_first(pattern.c_str(), 0, found);
    if (rc == -15) return -1;
    int count = 0;
    for (; rc == 0; rc = host::dos_find_next(found)) {
        const std::string& name = found.name;
        bool dotted = name.find('.') != std::string::npos;
        size_t need = name.size() + (dotted ? 0 : 1);
        // Only names the name fields take are offered: no longer than the list's entry,
        // and valid as a file name (no blanks, no "~", ...).
        char field[kFileNameLength + 1];
        std::memset(field, ' ', sizeof field);
        std::memcpy(field, name.data(), std::min(name.size(), size_t(kFileNameLength)));
        int end = 0, extension = 0;
        if (need > size_t(kFileEntryBytes) || name.find('\0') != std::string::npos ||
            check_file_name(field, end, extension) != 0) {
            ++left_out;
            continue;
        }
        if (count == kFileListEntries) {
            more = true;
            break;
        }
        uint8_t* entry = list + size_t(count) * kFileEntryBytes;
        std::memset(entry, 0, kFileEntryBytes);
        std::memcpy(entry, name.data(), name.size());
        if (!dotted) entry[name.size()] = '.';
        ++count;
    }
    return count;
}

std::string entry_name(const uint8_t* list, int n) {
    const char* entry = reinterpret_cast<const char*>(list) + size_t(n - 1) * kFileEntryBytes;
    size_t length = 0;
    while (length < size_t(kFileEntryBytes) && entry[length] != '\0') ++length;
    return std::string(entry, length);
}

// 1 for yes (y or Enter), 0 for no (n or Esc); extended keys are ignored.
int read_yes_no() {
    for (;;) {
        uint16_t key = 0;
        int kind = read_key_code(key);
        if (kind == 1) continue;
        uint8_t c = uint8_t(key);
        lower_case_char(c, c);
        if (c == 'y' || c == 13) return 1;
        if (c == 'n' || c == 27) return 0;
    }
}

// Frees the list's own pool block. (The highest occupied slot need not be it: the block
// takes the lowest free slot, and a block taken earlier may sit above it.)
void free_list_block(uint32_t linear) {
    for (auto& slot : memory_pool().block_slots)
        if (slot == int32_t(linear)) {
            dos_free(linear);
            slot = 0;
            break;
        }
    dos_error_word() = 0;
}

}  // namespace

char* global_file_name() {
    static char name[kGlobalNameLength] = {};
    static bool blank = [] {
        std::memset(name, ' ', sizeof name);
        return true;
    }();
    (void)blank;
    return name;
}

int report_invalid_file_name(char* name) {
    if (normalize_file_name(name) == 0) return 0;
    std::string line = kInvalidName + trimmed_text(name, kFileNameLength);
    show_message(int(line.size()), line.c_str());
    return 1;
}

int enter_output_file(char* name, const OutputFileRequest& request) {
    const char extension_letter = request.extension_letter;
    const char* prompt_text = request.prompt;
    const int prompt_length = request.prompt_length;
    const int unit = request.unit;
    for (;;) {
        const char* start_name = request.start_name;
        std::memcpy(name, start_name ? start_name : session_block().data_file_name, kFileNameLength);
        name[kFileNameLength] = ' ';
        if (extension_letter != ' ') {
            int after_dot = 0;
            put_extension_dot(name, kFileNameLength, after_dot);
            for (int p = after_dot; p <= after_dot + 2 && p <= kFileNameLength; ++p)
                if (p >= 1) name[p - 1] = p == after_dot ? extension_letter : ' ';
        }
        const int top = screen_rows() - 5;
        const int left = 18;
        int16_t cursor = 1, end = kFileNameLength + 1;
        for (;;) {
            open_box(top, left, 45, 3, 1);
            set_colour_bar();
            write_text_at(top, left + 1, std::max(std::min(prompt_length, 43), 0), prompt_text);
            set_colour_normal();
            entry_field_state().global_name_link = 1;
            TextPrompt prompt;
            prompt.row = top + 1;
            prompt.field_column = left + 2;
            prompt.width = prompt.capacity = kFileNameLength + 1;
            prompt.legend_row = top + 2;
            prompt.legend_column = left + 2;
            int cancelled = prompt_text_entry(prompt, name, cursor, end);
            entry_field_state().global_name_link = 0;
            pop_window();
            if (cancelled) return 1;
            if (report_invalid_file_name(name) != 0) continue;
            // A file the session works on (the data file above all) is never written over.
            if (!names_a_session_file(name)) break;
            warn_with_notice(Notice::kDoNotOverwrite);
        }
        if (request.header &&
            edit_file_header(screen_rows() - 4, request.header, request.header,
                             request.header_of_file ? name : nullptr) != 0)
            continue;
        if (open_unit(unit, name) != 0) {
            dos_error_word() = 0;
            return 0;
        }
        close_unit(unit);
        std::string shown = trimmed_text(name, kFileNameLength);
        int width = int(shown.size()) + text_length(kOverwrite) + 4;
        int left_column = std::max((80 - width) / 2 + 1, 1);
        open_box(top, left_column, width, 3, 1);
        set_colour_field();
        write_text_at(top + 1, left_column + 2, int(shown.size()), shown.c_str());
        set_colour_bar();
        write_text(text_length(kOverwrite), kOverwrite);
        set_colour_normal();
        int yes = read_yes_no();
        pop_window();
        if (yes) return 0;
    }
}

int expand_global_file_name() {
    auto& field = entry_field_state();
    const bool load = field.field_text != nullptr && field.field_capacity > 1;
    set_interactive(0);
    open_window(11, 25, 32, 3, 1);
    show_wait_line(12, 26, text_length(kWaitText), kWaitText);
    set_hardware_cursor(1, screen_rows() + 1);
    // The wait box goes as soon as the directory is read, before the list is shown.
    bool waiting = true;
    auto end_wait = [&] {
        if (waiting) pop_window();
        waiting = false;
    };
    auto finish = [&](int result) {
        end_wait();
        set_interactive(1);
        return result;
    };

    std::string text;
    if (load) text = trimmed_text(field.field_text, field.field_capacity - 1);
    if (text.size() <= 1)
        text = trimmed_text(session_records().data_directory, int(sizeof session_records().data_directory));
    const std::string pattern = search_pattern(text);

    uint32_t linear = 0;
    if (alloc_pool_block(kFileListBytes, linear) != 0) return finish(kExpandReadKey);
    auto* list = static_cast<uint8_t*>(host::from_linear(linear, kFileListBytes));
    if (!list) {
        free_list_block(linear);
        return finish(kExpandReadKey);
    }
    int left_out = 0;
    bool more = false;
    int count = list_matching_files(pattern, list, left_out, more);
    end_wait();
    if (count < 1) {
        beep_times(1);
        if (count < 0) show_message(text_length(kWrongDisk), kWrongDisk);
        else if (left_out > 0) show_message(text_length(kNoTypableNames), kNoTypableNames);
        else show_message(text_length(kNoFiles), kNoFiles);
        free_list_block(linear);
        return finish(kExpandFakeKey);
    }
    sort_file_list(count, linear, kFileEntryBytes);

    int height = (count - 1) / 6 + 3;
    if (height > 24) height = 25;
    const int top = std::max(screen_rows() - height + 1, 1);
    open_window(top, 1, 80, height, 1);
    std::string title = " " + pattern.substr(0, 76) + " ";
    set_colour_bar();
    write_text_at(top, 1 + (80 - int(title.size())) / 2, int(title.size()), title.c_str());
    const int last_row = top + height - 1;
    write_text_at(last_row, 3, text_length(kHintReview), kHintReview);
    if (load) write_text(text_length(kHintLoad), kHintLoad);
    std::string note;
    if (more) note = " more files than the list holds: " + std::to_string(count) + " shown ";
    else if (left_out > 0) note = " names that cannot be typed, not listed: " + std::to_string(left_out) + " ";
    if (!note.empty()) write_text_at(last_row, kListColumn, int(note.size()), note.c_str());
    set_colour_normal();

    const std::string directory = pattern.substr(0, size_t(directory_prefix_length(
                                                            pattern.c_str(), int(pattern.size()))));
    int result = kExpandFakeKey;
    int16_t choice = 0;
    for (;;) {
        int picked = pick_from_list(top, 1, 80, height, linear, kFileEntryBytes, count, choice);
        if (picked == 0) break;
        std::string name = directory + entry_name(list, picked < 0 ? -picked : picked);
        if (picked < 0) {
            char name41[kFileNameLength + 1];
            std::memset(name41, ' ', sizeof name41);
            std::memcpy(name41, name.data(), std::min(name.size(), sizeof name41));
            if (view_file_saving_screen(name41) != 0)
                show_message(text_length(kViewerMissing), kViewerMissing);
            choice = int16_t(-picked);
            continue;
        }
        if (!load) {
            result = kExpandReadKey;
            break;
        }
        int room = field.field_capacity - 1;
        if (int(name.size()) > room) {
            beep_times(1);
            show_message(text_length(kNameTooLong), kNameTooLong);
            choice = int16_t(picked);
            continue;
        }
        std::memset(field.field_text, ' ', size_t(room));
        std::memcpy(field.field_text, name.data(), name.size());
        result = kExpandLoaded;
        break;
    }
    free_list_block(linear);
    pop_window();
    return finish(result);
}

}  // namespace modlib
