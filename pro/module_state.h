// What the process module keeps for its whole run besides the procedures' own records: the
// blocks of the open data file (names, missing-data codes) and the work array whose top
// holds the window stack.
#pragma once

#include <cstdint>
#include <string>

#include "modlib/ui/session/start_panel.h"

namespace process {

// The buffers into which the start panel and the procedures open the data file.
modlib::DataFileWork& process_data_file_work();

// The 8-character name of the data file's variable (1-based) with its blanks removed; empty
// for a number outside the file.
std::string variable_name(int variable);

// The module's work array: 32,000 bytes in the data segment, placed on the first call; the
// window stack's save buffer ends 4 bytes below its top. Null when the segment has no room.
constexpr int kModuleWorkBytes = 32000;
constexpr int kWindowStackOffset = 15356;  // the save buffer's first byte in the work array
uint8_t* module_work_array();

}  // namespace process
