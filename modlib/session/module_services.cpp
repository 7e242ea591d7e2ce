// The session's answers to the key reader: offered options and F9.
#include "modlib/session/module_services.h"

#include "modlib/screen/key_reader.h"
#include "modlib/session/module_options.h"
#include "modlib/session/options_screen.h"

namespace modlib {
namespace {

int option_offered(int option) {
    if (option < 1 || option > 10) return 0;
    return module_option_flags().option[option - 1] != 0 ? 1 : 0;
}

}  // namespace

void install_module_services() {
    auto& keys = key_reader_hooks();
    keys.option_offered = option_offered;
    keys.extended_key = options_key_hook;
}

}  // namespace modlib
