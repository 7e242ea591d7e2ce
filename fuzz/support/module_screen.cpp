/*
 * Places the window stack's buffer on the first call and restarts the stack on it at every call,
 * passing the address just past its last byte.
 */
#include "fuzz/support/module_screen.h"

#include <cstdint>

#include "fuzz/support/fuzz_target.h"
#include "host/arena.h"
#include "host/far_address.h"
#include "modlib/ui/screen/window_stack.h"

namespace fuzz {

void module_screen() {
    static uint8_t* area = static_cast<uint8_t*>(host::place_in_data_segment(modlib::kWindowStackBytes));
    FUZZ_REQUIRE(area, "the window stack has room in the arena");
    modlib::init_window_stack(host::far_address_of(area + modlib::kWindowStackBytes));
}

}  // namespace fuzz
