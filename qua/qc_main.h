// The control-chart module's main program: the session, the start screen, and for the
// procedure chosen there its definition dialog and specification screen, until the user
// leaves the start screen.
#pragma once

namespace qua {

// The window stack's save buffer and the charts' point buffer, each of its own in the data
// segment.
void place_chart_buffers();

// Never returns: ends through end_session with the module number 21.
[[noreturn]] void qc_main();

}  // namespace qua
