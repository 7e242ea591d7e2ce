// The message of a data file that its opener refused, on the rows the opener names.
#pragma once

#include "modlib/core/session/user_port.h"

namespace modlib {

// "File " and the name (in the bar colour) at the refusal's row and column, its text on the
// next row, the tone when asked for, the wait for a key (its prompt on the bottom row, at
// column 1 for a message two or more rows above it, at column 67 for one on the row above
// it; no wait for a lower row), and the rows from the message row down blanked.
void show_file_refusal(const FileRefusal& refusal);

}  // namespace modlib
