// The loop of one procedure of a module's main menu.
#include "modlib/ui/session/module_procedures.h"

#include "modlib/core/session/module_options.h"
#include "modlib/ui/screen/message_line.h"

namespace modlib {

void run_module_procedure(const ModuleProcedure& procedure, int16_t choice) {
    // The first screen may settle the choice for the rest of the procedure.
    if (!procedure.first || !procedure.second) {
        warning_tone();
        return;
    }
    auto help = [&](int16_t page) {
        return procedure.help_choice != 0 && choice == procedure.help_choice ? procedure.choice_help : page;
    };
    for (;;) {
        help_context() = help(procedure.first_help);
        if (procedure.first(choice) == 1) return;
        help_context() = help(procedure.second_help);
        const int result = procedure.second(choice);
        if (!procedure.second_back_always && result != 1) return;
    }
}

}  // namespace modlib
