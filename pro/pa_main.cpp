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

// The help pages of each procedure's two screens.
struct HelpPages {
    int16_t specification;
    int16_t results;
};
constexpr HelpPages kHelpPages[4] = {{2, 3}, {2, 3}, {4, 4}, {5, 6}};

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

// One procedure from its specification screen until the user goes back to the start screen.
void run_procedure(int16_t procedure) {
    const int p = procedure == kProcedureCapability || procedure == kProcedureGageStudy
                      ? procedure
                      : kProcedureSamplingPlans;
    const ProcedureScreens& screens = procedure_screens(p);
    if (!screens.specification || !screens.results) {
        warning_tone();
        return;
    }
    for (;;) {
        help_context() = kHelpPages[p].specification;
        if (screens.specification() == 1) return;
        help_context() = kHelpPages[p].results;
        const int result = screens.results();
        // The gage study always comes back to its specification.
        if (p != kProcedureGageStudy && result != 1) return;
    }
}

}  // namespace

const ProcedureScreens& procedure_screens(int procedure) {
    // By procedure number.
    static const ProcedureScreens screens[4] = {
        {},
        {sampling_plan_specs, sampling_plan_results},
        {capability_variable_dialog, capability_results},
        {rr_specs, rr_results},
    };
    return screens[procedure >= 1 && procedure <= 3 ? procedure : 0];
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
        run_procedure(procedure);
    }
    end_session(kModulePro);
}

}  // namespace process
