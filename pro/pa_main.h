// The process-analysis module's main program: its session, the start screen with the three
// procedures, and the loop over each procedure's specification and results screens.
#pragma once

#include <cstdint>

#include "modlib/ui/session/module_procedures.h"

namespace process {

constexpr int16_t kProcedureSamplingPlans = 1;
constexpr int16_t kProcedureCapability = 2;
constexpr int16_t kProcedureGageStudy = 3;

// The start screen's procedures by number: the specification screen and the results screen
// of each with their help pages. Any number other than 2 or 3 runs the sampling plans.
const modlib::ModuleProcedure& procedure_screens(int procedure);

// 0 with the procedure (1 to 3) chosen and the output device opened; 1 when the user leaves
// the module with Esc.
int pa_start_screen(int16_t& procedure);

// Never returns: ends through end_session with the module number 22.
[[noreturn]] void pa_main();

}  // namespace process
