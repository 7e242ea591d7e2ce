// The title strip at the top of a module's panels and the two-row header line of a file.
#pragma once

namespace modlib {

// The module's report title (its stored length) at row + 1, column 3, the date and the time
// at row + 1 from column 58, and a frame of the style around rows row to row + height - 1.
void show_page_title(int row, int height, int style);

// Rows row and row + 1 blanked; at row "header of " + the 8-character kind word + " file: "
// in normal colour and the 40-character file name in field colour; at row + 1 the first 79
// characters of the 80-character header.
void show_file_header_line(int row, const char* kind8, const char* name40, const char* header80);

}  // namespace modlib
