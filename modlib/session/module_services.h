// Connects what the module's key reader asks of the session: which options are offered,
// and F9 for the options screen. The module's main program calls it before start_session;
// the screen layer connects the rest (the break question, the system-error box, the file
// viewer and the output file dialog).
#pragma once

namespace modlib {

void install_module_services();

}  // namespace modlib
