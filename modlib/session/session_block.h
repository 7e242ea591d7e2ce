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
    int16_t output_device;       // 1 OFF, 2 DISK (unit 6), 3 PRINTER (unit 7)
    int16_t spawn_mode;          // 0 by free memory, 1 always swap, 2 never swap
};

enum OutputDeviceKind : int16_t { kOutputOff = 1, kOutputDisk = 2, kOutputPrinter = 3 };

SessionBlock& session_block();

}  // namespace modlib
