// The places of the window stack's save buffer.
#include "exp/rsm/window_places.h"

#include <cstdint>

#include "exp/design_spec.h"
#include "host/far_address.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

// The buffer ends here in the design work area, in the upper part of its texts.
constexpr int kDesignAreaStackEnd = 94996;

}  // namespace

void window_stack_into_design_area() {
    modlib::init_window_stack(host::far_address_of(modlib::design_work_area() + kDesignAreaStackEnd));
}

void window_stack_to_module_array() {
    modlib::init_window_stack(
        host::far_address_of(module_work_array() + kWindowStackOffset + modlib::kWindowStackBytes));
}

}  // namespace design
