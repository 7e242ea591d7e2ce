// The module side of the readers of the session's files: a session in its first state, as a
// module has it before "conf_qrx" is read (no units open, no selection or weight, the null
// user port that answers every question no and shows nothing), and the 40-character name
// fields that the readers take.
#pragma once

#include <string>

namespace fuzz {

// Every unit closed, and the session block, its records, the file layout and the selection
// condition back at their first values.
void fresh_session();

// The name blank-padded to a 40-character field (41 with the padding blank some fields keep).
std::string name_field(const char* name);

}  // namespace fuzz
