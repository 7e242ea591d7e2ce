// What the process module keeps for its whole run besides the procedures' own records: the
// blocks of the open data file (names, missing-data codes) and the work array whose top
// holds the window stack.
#pragma once

#include <string>

#include "modlib/ui/session/start_panel.h"

namespace process {

// The buffers into which the start panel and the procedures open the data file.
modlib::DataFileWork& process_data_file_work();

// The 8-character name of the data file's variable (1-based) with its blanks removed; empty
// for a number outside the file.
std::string variable_name(int variable);

}  // namespace process
