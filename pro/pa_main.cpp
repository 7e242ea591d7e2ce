// The process-analysis module's main program: module records, the session and the
// procedure loop.
#include "pro/pa_main.h"

#include "host/far_address.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/module_table.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/session/session.h"
#include "pro/capability/capability_procedure.h"
#include "pro/gage/gage_procedure.h"
#include "pro/module_state.h"
#include "pro/sampling/plan_results_screen.h"
#include "pro/sampling/plan_specs_screen.h"

namespace process {
namespace {

using namespace modlib;

constexpr uint16_t kModuleOptionsMask = 895;

ModuleDescriptor pro_module_descriptor() {
    ModuleDescriptor d;
    d.module_number = kModulePro;
    d.option_mask = kModuleOptionsMask;
    d.long_title = "QRX/3: PROCESS ANALYSIS PROCEDURES";
    d.long_title_length = 34;
    d.short_title = "[qrx/3: process analysis]";
    d.lower_title = "qrx/3:  process analysis";
    d.upper_title = "QRX/3:  PROCESS ANALYSIS";
    return d;
}

}  // namespace

const ModuleProcedure& procedure_screens(int procedure) {
    // By procedure number: letter, specification and results screens, their help pages; the
    // gage study always comes back to its specification.
    static const ModuleProcedure procedures[4] = {
        {},
        {'s', without_choice<sampling_plan_specs>, without_choice<sampling_plan_results>, 2, 3},
        {'o', without_choice<capability_variable_dialog>, without_choice<capability_results>, 4, 4},
        {'g', without_choice<rr_specs>, without_choice<rr_results>, 5, 6, true},
    };
    const bool known = procedure == kProcedureCapability || procedure == kProcedureGageStudy;
    return procedures[known ? procedure : kProcedureSamplingPlans];
}

void pa_main() {
    set_wait_prompt_text(" Press any key... ");
    set_real_auto_blanks_missing(true);
    help_context() = 2;
    // The window stack's save buffer at the top of the module work array.
    if (uint8_t* work = module_work_array())
        init_window_stack(host::far_address_of(work + kWindowStackOffset + kWindowStackBytes));
    start_module(pro_module_descriptor());
    for (;;) {
        help_context() = 1;
        int16_t procedure = 0;
        if (pa_start_screen(procedure) == 1) break;
        run_module_procedure(procedure_screens(procedure), 0);
    }
    end_session(kModulePro);
}

}  // namespace process
