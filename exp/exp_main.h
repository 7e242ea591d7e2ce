// The design module's main program: the family loop over the design start panel and the
// panels of the four design families.
#pragma once

#include <cstdint>

#include "modlib/ui/session/module_procedures.h"
#include "modlib/ui/session/start_panel.h"

namespace design {

constexpr int16_t kFamilyTwoLevel = 1;
constexpr int16_t kFamilyResponseSurface = 2;
constexpr int16_t kFamilyLatin = 3;
constexpr int16_t kFamilyRobust = 4;

// The design start panel's families by number (1 to 4): the hot letter, the specification
// panel and the summary (or results) screen that follows it with their help pages; the
// analysed variables are printed before the summary. A family without panels goes back to
// the design start panel with the warning tone.
const modlib::ModuleProcedure& family_panels(int family);

// The blocks of the open data file that the start panel read (names, formats, missing-data
// codes).
modlib::DataFileWork& data_file_work();

// Never returns: ends through end_session with the module number 23.
[[noreturn]] void exp_main();

// 0 with the family (1 to 4) when the user chose one; 1 when the user leaves (Esc).
int design_start_panel(int16_t& family);

// Prints the analysed variables with their missing-data codes to the output device.
void print_variable_list_block(int16_t family);

}  // namespace design
