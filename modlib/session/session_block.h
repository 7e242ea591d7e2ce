// The module's session record. Only the fields that the library's lower layers read are
// here so far; the session start and end fill the rest from "conf_qrx".
#pragma once

#include <cstdint>

#include "modlib/screen/colour_table.h"

namespace modlib {

constexpr int kPrinterWords = 6;
constexpr int kPrinterCharacterSetWord = 4;  // index of the character-set word (the fifth)

struct SessionBlock {
    char data_file_name[40];     // blank-padded
    int16_t work_file_setting;   // 1 data file's directory, 2 work directory, 3 current directory
    char work_directory[10];     // blank-padded
    int16_t data_unit;           // the unit of the open data file (3)
    int16_t data_file_status;    // 1 no usable data file, 2 to be opened, 3 open
    int16_t second_file_status;  // 2 selection off or none, 3 a condition in force
    uint8_t selection_on;        // 1 while a case selection is in force
    int16_t variables;           // of the open data file
    int32_t cases;               // of the open data file
    char data_directory[30];     // blank-padded: default directory of data files

    // Keys and panels.
    uint8_t scroll_lock;         // Scroll Lock state as the key reader last saw it
    int16_t panel_row;           // the row of the panel's current choice field

    // Screen.
    ColourTable colours;
    uint8_t screen_rows;          // rows of the text screen in use: 25, 43 or 50
    uint8_t session_screen_rows;  // the rows of the session
    int16_t progress_row;         // where a screen wants the progress window (bar row)
    int16_t progress_bar_row;     // the bar row in use (15 when the wanted one is outside 3..20)
    int16_t progress_bar_column;  // 15
    float tone_factor;            // tone length digit / 9.0; 0 silences the warning tone

    // Printer words: line width, lines used, page number, page end, character set,
    // lines per page.
    int16_t printer_words[kPrinterWords];
};

SessionBlock& session_block();

}  // namespace modlib
