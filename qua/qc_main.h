// The control-chart module's main program: the session, the start screen, and for the
// procedure chosen there its definition dialog and specification screen, until the user
// leaves the start screen.
#pragma once

#include "modlib/ui/session/module_procedures.h"

namespace qua {

// The start screen's procedures by number (1 to 6): the hot letter, the definition dialog
// and the specification screen of each with their help pages; no screens for another number.
const modlib::ModuleProcedure& chart_procedure(int procedure);

// The window stack's save buffer and the charts' point buffer, each of its own in the data
// segment.
void place_chart_buffers();

// Never returns: ends through end_session with the module number 21.
[[noreturn]] void qc_main();

}  // namespace qua
