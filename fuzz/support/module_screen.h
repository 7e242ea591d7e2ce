// The text screen of a module as it stands before its session starts: the window stack's
// save buffer placed in the data segment and the stack started on it, once; every input then
// finds the stack empty again.
#pragma once

namespace fuzz {

void module_screen();

}  // namespace fuzz
