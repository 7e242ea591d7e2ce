// The frame of an analysis module: the start of its session and every way out of it.
// Every way out ends in end_session, which rewrites "conf_qrx", frees the memory blocks and
// ends the program with exit code 211.
#pragma once

#include <cstdint>

#include "modlib/core/session/module_descriptor.h"

namespace modlib {

constexpr int kSessionExitCode = 211;

// Takes the module's descriptor, sets up the session and reads "conf_qrx" into the
// SessionBlock: 0 when the file was read, 1 when the defaults were set.
int start_session(const ModuleDescriptor& module);

// The start of a module program: the data file on unit 3, start_session, then the report
// line characters and the plot-style defaults of the settings it read.
void start_module(const ModuleDescriptor& module);

// Stores `code` as the last module, shuts the session down and ends the program with 211.
[[noreturn]] void end_session(int16_t code);

// The shutdown without the screen and the exit: "conf_qrx" rewritten, units 1 to 9 closed,
// the break flag and the cursor shape restored, memory blocks freed, work files deleted.
void end_session_files();

// The system-error box: " QRX: system error no " and the number, a beep, "press any key"
// and one key; then end_session with code 0.
[[noreturn]] void show_system_error(int number);

// The tone and " INTERRUPT the program and return to QRX main menu? (Y/N)": 0 for no;
// yes ends the module with code 0.
int ask_interrupt_program();

}  // namespace modlib
