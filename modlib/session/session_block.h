// The module's session record. The fields that the file layer and the output device read
// are here so far; the session start and end fill the rest from "conf_qrx".
#pragma once

#include <cstdint>

#include "modlib/screen/colour_table.h"

namespace modlib {


// Output device words.
constexpr int16_t kOutputOff = 1;
constexpr int16_t kOutputDisk = 2;
constexpr int16_t kOutputPrinter = 3;

// Report styles.
constexpr int16_t kStyleBrief = 1;
constexpr int16_t kStyleShort = 2;
constexpr int16_t kStyleMedium = 3;
constexpr int16_t kStyleLong = 4;

// Bits of the date and time flags.
constexpr int16_t kDateFlagNoDate = 0x01;      // page headers leave the date out
constexpr int16_t kDateFlagNoTime = 0x02;      // page headers leave the time out
constexpr int16_t kDateFlagCentreJob = 0x04;   // the job header is centred on the line

constexpr int kJobHeaderLength = 79;
constexpr int kDataHeaderLength = 80;
constexpr int kTitleLength = 50;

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

    // Screen.
    ColourTable colours;
    uint8_t screen_rows;          // rows of the text screen in use: 25, 43 or 50
    uint8_t session_screen_rows;  // the rows of the session
    int16_t progress_row;         // where a screen wants the progress window (bar row)
    int16_t progress_bar_row;     // the bar row in use (15 when the wanted one is outside 3..20)
    int16_t progress_bar_column;  // 15
    float tone_factor;            // tone length digit / 9.0; 0 silences the warning tone

    int16_t output_device;       // kOutputOff, kOutputDisk or kOutputPrinter
    int16_t report_style;        // kStyleBrief .. kStyleLong
    int16_t date_time_flags;     // kDateFlag... (low byte used)
    int16_t printer_port;        // 0 for the first parallel port
    char job_header[kJobHeaderLength + 1];  // 79 characters, blank-padded (80 reserved)

    char data_file_header[kDataHeaderLength];  // header of the open data file

    char long_title[kTitleLength];  // the module's report title, blank-padded
    int16_t long_title_length;      // characters of it printed in page headers
    int16_t spawn_mode;          // 0 by free memory, 1 always swap, 2 never swap
};

SessionBlock& session_block();

}  // namespace modlib
