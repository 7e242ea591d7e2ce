// The module's session record. Only the fields that the file layer reads are here so far;
// the session start and end fill the rest from "conf_qrx".
#pragma once

#include <cstdint>

namespace modlib {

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
    // Auxiliary files.
    char second_file_name[41];           // the selection-condition file, blank-padded
    char selection_file_header[79];
    char transformation_file_name[40];
    char transformation_file_header[79];
    int16_t aux_file_type;               // the auxiliary-file type word
};

SessionBlock& session_block();

}  // namespace modlib
