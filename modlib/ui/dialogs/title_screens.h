// The output layer's screens: the module's report title with the date and time at the top
// of a start screen, and the box that edits a file header or the job header.
#pragma once

namespace modlib {

// The frame of the title area: `height` rows from `row`, the full width, in the frame style.
void draw_title_box(int row, int height, int box_style);

// The module's report title (its stored length) at row + 1, column 3, the date and time at
// column 58 and the frame around them.
void show_page_title(int row, int height, int box_style);

// The 80-character header in a box at `row`, titled " Enter file header for " and the file
// name (" Enter job header" for a blank name), edited in lines of 78 columns (the last two
// characters on the second). 0 on Enter (the edited text in header_out), 1 on Esc
// (header_out unchanged). header_in and header_out may be the same; both hold 80 characters.
int edit_file_header(int row, const char* header_in, char* header_out, const char* name40);

}  // namespace modlib
