// The help viewer: the general help "QRX.HLP" in six fixed pages, and the module's own help
// file, whose pages are found when it opens.
#include <algorithm>
#include <cstring>
#include <string>

#include "host/key_words.h"
#include "host/environment.h"
#include "host/programs.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/units.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/module_table.h"
#include "modlib/ui/session/options_screen.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

constexpr int kHelpUnit = 8;
constexpr int kPageLines = 24;
constexpr int kLineBytes = 82;
constexpr int kGeneralPageBytes = kPageLines * kLineBytes;  // 1,968
constexpr int kGeneralPages = 6;
constexpr int kMaxPages = 99;

const char kGeneralFile[] = "QRX.HLP";
const char kNotFound[] = " Help file not found     ";
const char kGeneralBottom[] =
    " QRX/HELP: F1,2,...6;  <PgUp>; <PgDn>;  <cr>-pgm/help;  F8-DOS;  <esc>-return ";

// Where each module-help page starts (page 1 at 0).
int32_t page_start[kMaxPages + 2];

// The help file as named, else the package's own (installed with the programs), else in
// the first PATH directory that holds it (a help file is no program, so it need not be
// runnable).
bool find_help_file(const char* name, std::string& full) {
    if (file_exists(name)) {
        full = name;
        return true;
    }
    if (host::find_package_file(name, full)) return true;
    const char* search = host::env_get("PATH");
    std::string rest = search ? search : "";
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string directory = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        if (directory.empty()) continue;
        std::string candidate = directory + "/" + name;
        if (file_exists(candidate.c_str())) {
            full = candidate;
            return true;
        }
    }
    return false;
}

// Opens the file as named or along PATH on the help unit: 0, or 1 when not found.
int open_help_file(const char* name) {
    std::string full;
    if (!find_help_file(name, full)) return 1;
    // A name found along PATH may be longer than a unit's 40-character name field: the
    // file is opened by its full name and bound to the unit as it is.
    close_unit(kHelpUnit);
    dos_error_word() = 0;
    int16_t handle = dos_open(full.c_str());
    if (handle < 0) return 1;
    auto& t = unit_table();
    t.handle[kHelpUnit - 1] = handle;
    t.position[kHelpUnit - 1] = 0;
    return 0;
}

void close_help_file() {
    close_unit(kHelpUnit);
    dos_error_word() = 0;
}

// Up to 82 bytes at the position: the count read (a short count is the end of the file).
int read_line_bytes(int32_t position, char* buffer) {
    int16_t handle = unit_table().handle[kHelpUnit - 1];
    if (handle < 0) return 0;
    uint16_t n = dos_read_at_pointer(handle, position, buffer, kLineBytes);
    if (dos_error_word() != 0) {
        dos_error_word() = 0;
        return 0;
    }
    return n;
}

// Reads the page that starts at `position`. With `display` its lines go to screen rows 1 to
// 24. Returns 1 when the page was complete (24 lines, or ended by a "HELP" line), 0 when the
// end of the file came first; `position` is left at the start of the next page.
int read_page(int32_t& position, bool display) {
    char buffer[kLineBytes];
    int line = 1;
    int complete = 1;
    for (; line <= kPageLines; ++line) {
        int n = read_line_bytes(position, buffer);
        if (n < kLineBytes) {
            complete = 0;
            // The lines that exist are still shown: the last, incomplete page. Each line
            // moves the position on, so the end of the file is always reached.
            if (!display || n <= 0) break;
        }
        if (line >= 2 && n >= 4 && std::memcmp(buffer, "HELP", 4) == 0) break;
        int length = 0;
        const int limit = std::min(n, 80);
        while (length < limit && buffer[length] != '\r' && buffer[length] != '\n') ++length;
        if (display) {
            clear_rows(line, 1);
            write_text_at(line, 1, length, buffer);
        }
        int32_t next = position + length;
        // A line of a full 80 characters may still have its end right behind it.
        const bool ended = length < limit || (length == 80 && n > 80 &&
                                              (buffer[80] == '\r' || buffer[80] == '\n'));
        if (ended) {
            // One line-end character, or two when the next one is also CR or LF.
            next += 1;
            if (length + 1 < n && (buffer[length + 1] == '\r' || buffer[length + 1] == '\n'))
                next += 1;
        }
        position = next;
    }
    if (display)
        for (int r = line; r < screen_rows(); ++r) clear_rows(r, 1);
    return complete;
}

// Finds the module help's pages: the number of complete pages.
int discover_pages() {
    int32_t position = 0;
    int pages = 0;
    page_start[1] = 0;
    while (pages < kMaxPages) {
        if (read_page(position, false) == 0) break;
        ++pages;
        page_start[pages + 1] = position;
    }
    return pages;
}

void show_bottom_line(const char* text) {
    set_colour_bar();
    char line[80];
    std::memset(line, ' ', sizeof line);
    std::memcpy(line, text, std::min<size_t>(std::strlen(text), sizeof line));
    write_text_at(screen_rows(), 1, 80, line);
    set_colour_normal();
}

uint8_t next_key(bool& extended) {
    uint8_t c = screen_get_key();
    extended = c == 0;
    return extended ? screen_get_key() : c;
}

}  // namespace

void show_help(int16_t h) {
    push_whole_screen();
    bool module_mode = h != 0;
    for (;;) {
        // Step 2: the file and the bottom line of the mode.
        char module_file[8] = {};
        std::string bottom = kGeneralBottom;
        const char* file = kGeneralFile;
        if (module_mode) {
            if (module_help_file_name(session_block().module_number, module_file) != 0) {
                module_mode = false;
            } else {
                file = module_file;
                bottom = std::string(" ") + std::string(module_file, 3) +
                         "/HELP:  Type page number, <PgUp>, <PgDn>, <cr>-qrx/help, F8-DOS, "
                         "<esc>-exit ";
            }
        }
        if (open_help_file(file) != 0) {
            show_message(int(sizeof kNotFound - 1), kNotFound);
            close_help_file();
            pop_window();
            return;
        }
        int highest = kGeneralPages;
        int page = 1;
        if (module_mode) {
            highest = discover_pages();
            if (highest == 0) {
                // Too short for one complete page: what it holds is page 1.
                highest = 1;
            } else if (h >= 2) {
                page = std::min<int>(h, highest);
            }
        }
        bool switch_mode = false;
        while (!switch_mode) {
            int32_t position =
                module_mode ? page_start[page] : int32_t(page - 1) * kGeneralPageBytes;
            read_page(position, true);
            show_bottom_line(bottom.c_str());
            for (;;) {
                bool extended = false;
                uint8_t key = next_key(extended);
                if (!extended && key == 27) {
                    close_help_file();
                    pop_window();
                    return;
                }
                if (!extended && key == 13) {
                    if (module_mode) {
                        module_mode = false;
                        switch_mode = true;
                        break;
                    }
                    if (h >= 1) {
                        module_mode = true;
                        switch_mode = true;
                        break;
                    }
                    if (h == 0) show_notice(Notice::kNoProgram);
                    page = 1;
                    break;
                }
                if (!extended && module_mode && h >= 0 && key - 48 >= 1 && key - 48 <= highest) {
                    page = key - 48;
                    break;
                }
                if (extended && !module_mode && key >= host::kScanF1 && key <= host::kScanF6) {
                    page = key - host::kScanF1 + 1;
                    break;
                }
                if (extended && key == host::kScanPgUp) {
                    page = std::max(page - 1, 1);
                    break;
                }
                if (extended && key == host::kScanPgDn) {
                    page = std::min(page + 1, highest);
                    break;
                }
                if (extended && key == host::kScanF8) {
                    clear_to_bottom(1);
                    char command[75];
                    std::memset(command, ' ', sizeof command);
                    int16_t cursor = 1, end = 1;
                    dos_command_dialog(cursor, end, command);
                    break;
                }
            }
        }
        close_help_file();
    }
}

}  // namespace modlib
