// The design work area over the library's lent area.
#include "exp/design_work_area.h"

#include "modlib/ui/graph/graph_output.h"

namespace design {

static_assert(sizeof(DesignWorkArea) == modlib::kDesignWorkAreaBytes);

DesignWorkArea* design_work() {
    return modlib::laid_over<DesignWorkArea>(modlib::design_work_area());
}

}  // namespace design
