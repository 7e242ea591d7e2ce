// The title strip of the panels and the header line of a file.
#include "modlib/screen/page_title.h"

#include <algorithm>

#include "modlib/output/report_text.h"
#include "modlib/screen/frames.h"
#include "modlib/screen/text_screen.h"
#include "modlib/session/session_block.h"

namespace modlib {

// Paints two headings as runs of writes, each placed by its first call and continued by the next,
// so the order of the writes fixes the layout.
void show_page_title(int row, int height, int style) {
    const auto& s = session_block();
    set_colour_frame();
    draw_frame(row, 1, 80, height, style);
    set_colour_bar();
    // A stored length below 0 writes no title characters, and one above kTitleLength is cut to it.
    int length = std::clamp(int(s.long_title_length), 0, kTitleLength);
    write_text_at(row + 1, 3, length, s.long_title);
    char date[8], time[8];
    format_date_time(date, time);
    set_colour_field();
    write_text_at(row + 1, 58, 8, date);
    write_text(1, " ");
    // The second blank completes the gap: date in columns 58 to 65, time from column 68.
    write_text(1, " ");
    write_text(8, time);
    set_colour_normal();
}

void show_file_header_line(int row, const char* kind8, const char* name40, const char* header80) {
    clear_rows(row, 2);
    set_colour_normal();
    write_text_at(row, 1, 10, "header of ");
    write_text(8, kind8);
    write_text(7, " file: ");
    set_colour_field();
    write_text(40, name40);
    set_colour_normal();
    write_text_at(row + 1, 1, 79, header80);
}

}  // namespace modlib
