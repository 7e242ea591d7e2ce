// Connects the services that an analysis module's screens offer each other: the break
// question, the system-error box, F9 and the options screen, the file viewer of the file
// lists, and the disk-output file dialog. The module's main program calls it before
// start_session.
#pragma once

namespace modlib {

void install_module_services();

// The system-error box: " QRX: system error no " and the number, a beep, one key.
void show_system_error_box(int number);

}  // namespace modlib
