// The report title of start screens and the header editor.
#include "modlib/ui/dialogs/title_screens.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "modlib/core/dos/file_names.h"
#include "modlib/core/output/report_text.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

constexpr char kFileHeaderTitle[] = " Enter file header for ";
constexpr char kJobHeaderTitle[] = " Enter job header";
constexpr int kTitleColumn = 3;
constexpr int kDateColumn = 58;
constexpr int kFileHeaderLength = 80;
constexpr int kHeaderColumns = 78;
constexpr int kHeaderBoxRows = 4;  // the frame around two lines of the field

}  // namespace

void draw_title_box(int row, int height, int box_style) {
    draw_frame(row, 1, 80, std::max(height, 2), box_style);
}

void show_page_title(int row, int height, int box_style) {
    const auto& b = session_block();
    draw_title_box(row, height, box_style);
    set_colour_normal();
    const int length = std::clamp<int>(b.long_title_length, 0, kTitleLength);
    write_text_at(row + 1, kTitleColumn, std::min(length, kDateColumn - 1 - kTitleColumn),
                  b.long_title);
    char date[8], time[8];
    format_date_time(date, time);
    char stamp[17];
    std::memcpy(stamp, date, 8);
    stamp[8] = ' ';
    std::memcpy(stamp + 9, time, 8);
    write_text_at(row + 1, kDateColumn, int(sizeof stamp), stamp);
}

int edit_file_header(int row, const char* header_in, char* header_out, const char* name40) {
    const std::string name = name_in_field(name40);
    const std::string title =
        name.empty() ? std::string(kJobHeaderTitle) : std::string(kFileHeaderTitle) + name;
    // The 80 characters and the field's end marker in lines of the box's 78 columns: the
    // last two characters and the marker take the second line.
    open_box(row, 1, 80, kHeaderBoxRows, 1);
    set_colour_bar();
    write_text_at(row, 2, std::min(int(title.size()), kHeaderColumns), title.c_str());
    set_colour_normal();

    char field[kFileHeaderLength + 1];
    std::memcpy(field, header_in, kFileHeaderLength);
    for (char& c : field)
        if (c == '\0') c = ' ';
    int16_t cursor = 1;
    int16_t end = 1;
    for (int i = kFileHeaderLength; i > 0; --i)
        if (field[i - 1] != ' ') {
            end = int16_t(i + 1);
            break;
        }
    int exit_key = 0;
    int first = -1;
    do {
        field[kFileHeaderLength] = kFieldMarker;
        edit_text_field(first, exit_key, row + 1, 2, field, kFileHeaderLength + 1, kHeaderColumns,
                        cursor, end);
        first = 1;
    } while (exit_key != 13 && exit_key != 27);
    pop_window();
    set_colour_normal();
    if (exit_key == 27) return 1;
    std::memcpy(header_out, field, kFileHeaderLength);
    return 0;
}

}  // namespace modlib
