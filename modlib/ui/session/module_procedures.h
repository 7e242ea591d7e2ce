// A module's main menu as a table: for each procedure of its start screen the hot letter
// that chooses it, its two screens, and the state they run in (the help page of each, and
// where the second screen's results lead). One routine runs the procedure chosen.
#pragma once

#include <cstdint>

namespace modlib {

struct ModuleProcedure {
    char letter = 0;
    // The first screen (a definition or specification) and the second (a specification or
    // the results), each given what the start screen chose besides the procedure (a chart
    // kind, a design family), which the first may settle; each returns 1 for back.
    int (*first)(int16_t& choice) = nullptr;
    int (*second)(int16_t& choice) = nullptr;
    int16_t first_help = 0, second_help = 0;  // the help pages the screens run under
    bool second_back_always = false;  // every result of the second screen leads back to the first
    // One choice may have a help page of its own for both screens (0: none).
    int16_t help_choice = 0, choice_help = 0;
};

// A screen that needs no choice, as a screen of the table.
template <int (*Screen)()>
int without_choice(int16_t&) {
    return Screen();
}

// The procedure until the user goes back to the start screen: the first screen's 1 ends
// it; the second screen's 1 (any result, with second_back_always) shows the first again,
// its other results end it. The help page is set before each screen, by the choice the
// first screen left. A procedure without its screens answers with the warning tone.
void run_module_procedure(const ModuleProcedure& procedure, int16_t choice);

}  // namespace modlib
