// The modules' help files: the input as the design module's help "EXP.HLP" (pages found
// when it opens, each ended by a "HELP" line or after 24 lines) and as the general help
// "QRX.HLP" (six pages of fixed size), paged through as a user pages them: page numbers,
// PgDn past the last page, PgUp, Enter to the general help and its six pages, Enter back,
// Esc. Every page shown comes from the file, the help ends with Esc and its unit is closed.
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/module_screen.h"
#include "fuzz/support/session_files.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/module_table.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/session/options_screen.h"

namespace {

constexpr const char* kPaging =
    "123456789"
    "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
    "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
    "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
    "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
    "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
    "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
    "<PgDn><PgDn><PgDn><PgDn><PgUp><PgUp>"
    "<Enter><F1><F2><F3><F4><F5><F6><PgDn><PgUp><Enter>"
    "<Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input(kPaging);
    fuzz::fresh_session();
    fuzz::module_screen();
    fuzz::write_input("EXP.HLP", data, size);
    fuzz::write_input("QRX.HLP", data, size);
    modlib::session_block().module_number = modlib::kModuleExp;
    modlib::show_help(1);
    FUZZ_REQUIRE(modlib::unit_table().handle[7] < 0, "the help file's unit is closed after the help");
    return 0;
}
