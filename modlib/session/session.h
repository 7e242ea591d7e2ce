// The frame of an analysis module: the start of its session and every way out of it.
// Every way out ends in end_session, which rewrites "conf_qrx" and ends the program with
// exit code 211.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kSessionExitCode = 211;

// Sets up the module and reads "conf_qrx" into the SessionBlock: 0 when the file was read,
// 1 when the defaults were set.
int start_session();

// Stores `code` as the last module, shuts the session down and ends the program with 211.
// It returns only when a test has replaced the exit hook.
void end_session(int16_t code);

// The shutdown without the screen and the exit: "conf_qrx" rewritten, units 1 to 9 closed,
// the break flag and the cursor shape restored, memory blocks freed, work files deleted.
void end_session_files();

// The system-error box, then end_session with code 0.
void show_system_error(int number);

// The tone and " INTERRUPT the program and return to QRX main menu? (Y/N)": 0 for no;
// yes ends the module with code 0 (1 only where a test's exit hook returned).
int ask_interrupt_program();

// The recovery after a failed write on output unit 6 (disk) or 7 (printer): the user may
// redirect the output (0, `unit` then names the unit to write again), give it up (1, the
// device closed) or end the module. 1 at once when the output is OFF.
int handle_output_failure(int& unit);

}  // namespace modlib
